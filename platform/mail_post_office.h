#pragma once
// The local post office: every address has a maildir under one shared
// folder, and sending is delivering straight into the recipient's one. Two
// players on one machine (or on machines sharing the folder) need no mail
// server at all. It is the program's mail service whenever no internet
// account is set.

#include "platform/mail_maildir.h"
#include "store/mail_service.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

namespace MailSupport {

class PostOfficeMailService : public MailService {
public:
    PostOfficeMailService(std::filesystem::path sharedFolder, std::string ownAddress,
                          std::string ownName);

    bool SignOn() override;
    void SignOff() override;
    bool IsSignedOn() const override { return signedOn_; }
    bool ListInbox(InboxScope scope, std::vector<InboxMessage>& messages) override;
    bool ReadBody(const std::string& id, std::string& body) override;
    bool Delete(const std::string& id) override;
    bool Send(const OutgoingMail& mail) override;
    std::string LastError() const override { return lastError_; }

    // The maildir of an address under the shared folder; empty for an
    // address that cannot name a folder.
    std::filesystem::path MaildirOf(const std::string& address) const;

private:
    bool Fail(const std::string& what);
    // The own mailbox of the pass: opened by the listing that began it (or
    // by the first call after it when none did) and held until the next
    // listing or signing off, so that what the pass reads and deletes is
    // in the folder it listed, whatever is renamed in the meantime.
    const Maildir::OpenMaildir* PassMailbox();
    // Removes what deliveries killed half-way left in the own tmp/, at
    // most once an hour.
    void SweepTemporaries();
    // The message's file in the pass's mailbox; sets the failure when none.
    std::optional<Maildir::Entry> Find(const std::string& id);

    // What a listing read of a message file, and which file it was: a file
    // that has not changed since is not opened again, so a poll costs a
    // look at each name, however large the files behind them.
    struct Listed {
        HeldFile File;
        InboxMessage Message;
    };

    std::filesystem::path shared_;
    std::optional<Maildir::OpenMaildir> pass_;
    // By folder and name, "new/..." or "cur/...".
    std::map<std::string, Listed> listed_;
    std::string address_;
    std::string name_;
    bool signedOn_ = false;
    std::string lastError_;
    std::optional<std::chrono::system_clock::time_point> lastSweep_;
};

} // namespace MailSupport

#pragma once
// The local post office: every address has a maildir under one shared
// folder, and sending is delivering straight into the recipient's one. Two
// players on one machine (or on machines sharing the folder) need no mail
// server at all. It is the program's mail service whenever no internet
// account is set.
//
// Signing on, a pass and a send make the mailboxes they need (the player's
// own, the recipient's) inside the post office folder, never that folder:
// one that is not there (a shared disk not mounted, a folder renamed) is
// only made by the player's Create in the mail account dialog, so that no
// player writes into a post office the other never reads. Until then they
// fail, naming the folder and what to do.

#include "platform/mail_maildir.h"
#include "store/mail_service.h"
#include "store/waiting_moves.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

namespace MailSupport {

// A folder's path as one names it everywhere: absolute, without "." or
// ".." steps, and without a slash at its end, so that "/srv/chess/" and
// "/srv/chess" are one folder.
std::filesystem::path WholeFolderPath(const std::filesystem::path& folder);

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
    bool PlaceMissing() const override { return placeMissing_; }
    std::string InboxPlace() const override;
    // "the file /srv/chess/ann_example.org/new/1700000000.M1P2.host": the
    // mailbox holds other moves beside it under names alike.
    std::string MessagePlace(const std::string& id) const override;
    // Known from the step that delivers on (OutgoingMail::Delivered).
    std::string SendNotice() const override { return sendNotice_; }
    std::string PostOfficeFolder() const override { return WholeFolderPath(shared_).string(); }
    std::string OwnAddress() const override { return address_; }

    // The maildir of an address under the shared folder; empty for an
    // address that cannot name a folder.
    std::filesystem::path MaildirOf(const std::string& address) const;

private:
    bool Fail(const std::string& what);
    // The last sign-on found no post office folder.
    bool placeMissing_ = false;
    // The own mailbox of the pass: opened by the listing that began it (or
    // by the first call after it when none did) and held until the next
    // listing or signing off, so that what the pass reads and deletes is
    // in the folder it listed, whatever is renamed in the meantime.
    const Maildir::OpenMaildir* PassMailbox();
    // Removes what deliveries killed half-way left in the own tmp/, at
    // most once an hour.
    void SweepTemporaries();

    // A file the last listing saw, and what it read of it: a file that has
    // not changed since is not opened again, so a poll costs a look at
    // each name, however large or many the files behind them. Of a file
    // that is no move mail only its names and identity are kept.
    struct Listed {
        Maildir::Entry Entry;
        // The move mail's listing; none for any other file.
        std::unique_ptr<InboxMessage> Message;
    };
    // The last listing's move mail `id`; sets the failure when none. Reads
    // and deletes of a pass find their mail here, never by a new scan.
    const Listed* Find(const std::string& id);
    // The last listing's move mail `id` of the mailbox the pass holds.
    const Listed* Listing(const std::string& id) const;
    // The listed file `entry` names, when the last listing saw that very
    // file under that name.
    Listed* Unchanged(const Maildir::Entry& entry);

    std::filesystem::path shared_;
    std::optional<Maildir::OpenMaildir> pass_;
    // The last listing, in Maildir::ListingOrder.
    std::vector<Listed> listed_;
    // listed_ is the listing of the mailbox the pass holds.
    bool passListed_ = false;
    std::string address_;
    std::string name_;
    bool signedOn_ = false;
    std::string lastError_;
    // Set by a send that had to make the recipient's mailbox: nobody has
    // signed on to it (signing on makes one's own), so nobody reads it yet.
    std::string sendNotice_;
    std::optional<std::chrono::system_clock::time_point> lastSweep_;
};

// What a look into a post office folder found of the mailbox of an
// address, into which moves were delivered: not there, opened since by its
// player's program, or still unopened (it keeps the mark a send that made
// it left) with the moves its move mails hold; or the folder or the
// mailbox could not be reached to say.
struct MailboxSeen {
    MailboxFound Found = MailboxFound::OutOfReach;
    // While unopened: the moves it holds, as their senders' games name them.
    std::vector<UnsentMove> Moves;
    // What it holds of `move`: an unopened mailbox without its mail holds
    // none of it.
    MailboxFound Of(const UnsentMove& move) const;
};

// Looks at the mailbox of `address` in the post office folder
// `postOffice`, making nothing.
MailboxSeen LookAtMailbox(const std::filesystem::path& postOffice, const std::string& address);

} // namespace MailSupport

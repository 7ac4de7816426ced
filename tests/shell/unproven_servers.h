#pragma once
// An account store in memory and mail servers whose certificates no
// authority vouches for, for the tests of signing on through an account.

#include "platform/certificate_verifier.h"
#include "shell/account_mail_service.h"
#include "tests/mail/fake_mail_service.h"

#include <map>
#include <optional>
#include <string>

namespace ShellTesting {

using MailSupport::CertificateFault;
using MailSupport::CertificateVerdict;
using MailSupport::MailAccount;

// Keeps the account saved last; `keyringSilent` saves as a keyring that
// does not answer would: a password given is then kept in the file, which
// `passwordInFile` tells. A save of the trust alone leaves that as it is.
class MemoryAccountStore : public MailSupport::MailAccountStore {
public:
    std::optional<MailAccount> Load() override { return kept; }
    MailSupport::SavedMailAccount Save(const MailAccount& account) override
    {
        kept = account;
        MailSupport::SavedMailAccount saved;
        saved.Written = true;
        saved.PasswordInFile = keyringSilent && !account.Password.empty();
        passwordInFile = saved.PasswordInFile;
        return saved;
    }
    bool SaveTrust(const std::map<std::string, std::string>& trusted) override
    {
        if (!kept)
            return false;
        kept->TrustedServerCertificates = trusted;
        return true;
    }
    std::optional<MailAccount> kept;
    bool keyringSilent = false;
    bool passwordInFile = false;
};

// A mail service whose servers present certificates no authority vouches
// for: the user's trust judges each as it does for the internet mail
// service, which refuses it unless the account trusts it, and a server
// asked anew takes the one trusted at its host's other port.
class UnprovenServers : public MailTesting::FakeMailService, public MailSupport::CertificateRefusals {
public:
    // `presented`: each server's certificate by its key, "imap.test:993" for
    // the inbox and "smtp.test:465" for sending unless `inbox` and `sending`
    // name others.
    UnprovenServers(MailTesting::FakeMailSystem& system, const MailAccount& account,
                    std::map<std::string, std::string> presented, std::string inbox = "imap.test:993",
                    std::string sending = "smtp.test:465")
        : FakeMailService(system, "alice@marrowdale.test", "Alice"), account_(account),
          presented_(std::move(presented)), inbox_(std::move(inbox)), sending_(std::move(sending))
    {
    }
    bool SignOn() override { return Proven(inbox_) && FakeMailService::SignOn(); }
    bool Send(const MailSupport::OutgoingMail& mail) override
    {
        return Proven(sending_) && FakeMailService::Send(mail);
    }
    std::string LastError() const override
    {
        return refused_ ? MailSupport::RefusalText(*refused_) : FakeMailService::LastError();
    }
    std::optional<CertificateVerdict> RefusedCertificate() const override { return refused_; }
    std::map<std::string, std::string> CertificatesTakenFromHost() const override { return taken_; }
    // The servers' certificates from now on, by server key.
    void Present(std::map<std::string, std::string> presented) { presented_ = std::move(presented); }

private:
    bool Proven(const std::string& server)
    {
        refused_.reset();
        const std::string::size_type colon = server.rfind(':');
        const std::string host = server.substr(0, colon);
        const int port = std::stoi(server.substr(colon + 1));
        std::map<std::string, std::string> trusted = account_.TrustedServerCertificates;
        for (const auto& [taken, fingerprint] : taken_)
            MailSupport::KeepTrustedFingerprint(trusted, taken, fingerprint);
        MailSupport::CertificateTrust trust;
        MailSupport::AddTrustedFingerprints(trust, trusted, host, port);
        CertificateVerdict verdict;
        verdict.Fault = CertificateFault::SelfSigned;
        verdict.Server = server;
        verdict.Fingerprint = presented_.at(server);
        MailSupport::JudgeByUserTrust(verdict, trust);
        if (verdict.TakenFromHost)
            taken_[server] = verdict.Fingerprint;
        if (verdict.Trusted())
            return true;
        refused_ = verdict;
        return false;
    }
    MailAccount account_;
    std::map<std::string, std::string> presented_;
    std::string inbox_;
    std::string sending_;
    std::optional<CertificateVerdict> refused_;
    std::map<std::string, std::string> taken_;
};

} // namespace ShellTesting

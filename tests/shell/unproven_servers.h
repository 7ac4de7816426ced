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
// does not answer would: a password given is then kept in the file.
class MemoryAccountStore : public MailSupport::MailAccountStore {
public:
    std::optional<MailAccount> Load() override { return kept; }
    MailSupport::SavedMailAccount Save(const MailAccount& account) override
    {
        kept = account;
        MailSupport::SavedMailAccount saved;
        saved.Written = true;
        saved.PasswordInFile = keyringSilent && !account.Password.empty();
        return saved;
    }
    std::optional<MailAccount> kept;
    bool keyringSilent = false;
};

// A mail service whose servers present certificates no authority vouches
// for: it refuses each the way the internet mail service does, unless the
// account trusts that very certificate.
class UnprovenServers : public MailTesting::FakeMailService, public MailSupport::CertificateRefusals {
public:
    UnprovenServers(MailTesting::FakeMailSystem& system, const MailAccount& account,
                    std::map<std::string, std::string> presented)
        : FakeMailService(system, "alice@marrowdale.test", "Alice"), account_(account),
          presented_(std::move(presented))
    {
    }
    bool SignOn() override { return Proven("imap.test:993") && FakeMailService::SignOn(); }
    bool Send(const MailSupport::OutgoingMail& mail) override
    {
        return Proven("smtp.test:465") && FakeMailService::Send(mail);
    }
    std::string LastError() const override
    {
        return refused_ ? MailSupport::RefusalText(*refused_) : FakeMailService::LastError();
    }
    std::optional<CertificateVerdict> RefusedCertificate() const override { return refused_; }

private:
    bool Proven(const std::string& server)
    {
        refused_.reset();
        CertificateVerdict verdict{CertificateFault::SelfSigned, server, presented_.at(server), {}, {}};
        // An empty fingerprint: to be asked about anew.
        const auto trusted = account_.TrustedServerCertificates.find(server);
        if (trusted != account_.TrustedServerCertificates.end() && !trusted->second.empty()) {
            if (trusted->second == verdict.Fingerprint)
                return true;
            verdict.Fault = CertificateFault::Changed;
            verdict.TrustedFingerprint = trusted->second;
        }
        refused_ = verdict;
        return false;
    }
    MailAccount account_;
    std::map<std::string, std::string> presented_;
    std::optional<CertificateVerdict> refused_;
};

} // namespace ShellTesting

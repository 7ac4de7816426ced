#include "shell/account_mail_service.h"

#include "platform/mail_account_settings.h"
#include "platform/password_keyring.h"
#include "shell/certificate_question.h"
#include "shell/mail_account_dialog.h"
#include "shell/mail_worker.h"
#include "shell/status_window.h"

#include <QFile>

namespace MailSupport {

namespace {

// The status window stays out of the way of the log-on dialog and the
// certificate question, which are windows: they run on the window thread
// whichever thread signs on.
std::optional<MailAccount>
AskWithoutStatus(const MailAccount& current, const std::string& failure,
                 const std::function<bool(const QString&, FolderRenewal)>& madeAnew)
{
    return SysTraySupport::OnWindowThread([&] {
        Support::StatusStepsAside aside;
        return AskForMailAccount(current, QString::fromStdString(failure), madeAnew);
    });
}

bool AskTrustWithoutStatus(const CertificateVerdict& refused)
{
    return SysTraySupport::OnWindowThread([&] {
        Support::StatusStepsAside aside;
        return AskToTrustCertificate(refused);
    });
}

void TellWithoutStatus()
{
    SysTraySupport::OnWindowThread([] {
        Support::StatusStepsAside aside;
        TellPasswordKeptInFile();
    });
}

} // namespace

AccountMailService::AccountMailService(MailAccountStore& store, AskAccount ask, MakeService make,
                                       AskTrust trust, TellPasswordInFile tell)
    : store_(store),
      ask_(ask ? std::move(ask)
               : AskAccount([this](const MailAccount& current, const std::string& failure) {
                     return AskWithoutStatus(
                         current, failure, [this](const QString& folder, FolderRenewal step) {
                             return !madeAnew_
                                    || madeAnew_(QFile::encodeName(folder).toStdString(), step);
                         });
                 })),
      make_(make ? std::move(make)
                 : MakeService([](const MailAccount& account) { return CreateMailService(account); })),
      trust_(trust ? std::move(trust) : AskTrust(AskTrustWithoutStatus)),
      tell_(tell ? std::move(tell) : TellPasswordInFile(TellWithoutStatus))
{
}

bool AccountMailService::KeepConfirmed(const MailAccount& account)
{
    const std::optional<MailAccount> before = replaced_ ? store_.LoadPlaces() : std::nullopt;
    // Where a password never read was left, the settings file alone says:
    // nothing here keeps a copy of it for a later save to go by.
    const SavedMailAccount saved = store_.Save(account);
    if (saved.Written && before)
        replaced_(*before, account);
    // An account read while no keyring answered had the dialog say so,
    // unless its password was never read: then the dialog asked for it.
    // Nor does trusting a certificate say so, so it is told here too.
    if (saved.PasswordInFile && (!account.NoKeyringAnswered || account.PasswordUnread))
        tell_();
    return saved.Written;
}

std::string AccountMailService::MissingPassword(const MailAccount& account) const
{
    // The post office logs on nowhere; a password typed is known.
    if (!account.IsInternetAccountSet() || !account.Password.empty() || !account.PasswordUnread)
        return {};
    // The keyring may answer by now, but not under the new key.
    return account.PasswordLeftBehind ? PasswordLeftBehindFailure : PasswordNotReadFailure;
}

AccountMailService::Trust AccountMailService::TrustRefusedCertificate(MailAccount& account)
{
    const auto* refusals = dynamic_cast<const CertificateRefusals*>(inner_.get());
    const std::optional<CertificateVerdict> refused =
        refusals ? refusals->RefusedCertificate() : std::nullopt;
    // The program's own tries never ask.
    if (!refused || !refused->MayTrust() || quiet_)
        return Trust::NotAsked;
    if (!trust_(*refused)) {
        // For this call only: the user's next one asks again.
        lastError_ = RefusalText(*refused) + " You did not trust it.";
        return Trust::Declined;
    }
    KeepTrustedFingerprint(account.TrustedServerCertificates, refused->Server, refused->Fingerprint);
    KeepConfirmed(account);
    return Trust::Trusted;
}

void AccountMailService::KeepCertificatesTakenFromHost()
{
    const auto* refusals = dynamic_cast<const CertificateRefusals*>(inner_.get());
    if (!refusals)
        return;
    bool changed = false;
    for (const auto& [server, fingerprint] : refusals->CertificatesTakenFromHost())
        changed =
            KeepTrustedFingerprint(account_.TrustedServerCertificates, server, fingerprint) || changed;
    // Nothing was asked: the certificate is the one the player trusted at
    // the host's other port. No step of his confirmed the account, so its
    // trust alone is kept: a save of the whole account would move the
    // password into the settings file were the keyring silent just now.
    if (changed)
        store_.SaveTrust(account_.TrustedServerCertificates);
}

MailAccount AccountMailService::CurrentAccount()
{
    std::optional<MailAccount> stored = store_.Load();
    return stored ? *stored : store_.NewAccount();
}

bool AccountMailService::ChangeAccount(const MailAccount& account)
{
    if (!KeepConfirmed(account))
        return false;
    if (inner_)
        inner_->SignOff();
    inner_.reset();
    userDeclined_ = false;
    return true;
}

bool AccountMailService::SignOn()
{
    // An earlier refusal must not stand for what goes wrong later.
    lastError_.clear();
    cancelled_ = false;
    placeMissing_ = false;
    if (inner_)
        return SignOnAgain();
    std::optional<MailAccount> account = store_.Load();
    if (!account) {
        if (quiet_) {
            lastError_ = "No mail account was given.";
            return false;
        }
        account = ask_(store_.NewAccount(), std::string());
        if (!account) {
            userDeclined_ = true;
            lastError_ = "No mail account was given.";
            return false;
        }
        KeepConfirmed(*account);
    }
    while (true) {
        if (const std::string missing = MissingPassword(*account); !missing.empty()) {
            // Never a log-on with a password that is only not known: the
            // server would refuse it as a wrong one.
            lastError_ = missing;
            if (quiet_)
                return false;
        } else {
            inner_ = make_(*account);
            if (inner_->SignOn()) {
                account_ = *account;
                userDeclined_ = false;
                KeepCertificatesTakenFromHost();
                return true;
            }
            lastError_ = inner_->LastError();
            cancelled_ = inner_->Cancelled();
            placeMissing_ = inner_->PlaceMissing();
            // The user broke the sign-on off: nothing to correct.
            if (cancelled_) {
                inner_.reset();
                return false;
            }
            // Tried by the program itself: no question, no dialog.
            if (quiet_) {
                inner_.reset();
                return false;
            }
            const Trust trust = TrustRefusedCertificate(*account);
            inner_.reset();
            if (trust == Trust::Trusted) {
                lastError_.clear();
                continue;
            }
        }
        // The account that failed, offered to correct; Cancel stays off-line.
        account = ask_(*account, lastError_);
        if (!account) {
            userDeclined_ = !placeMissing_;
            return false;
        }
        KeepConfirmed(*account);
        // A password never read may have been moved as the account was
        // kept; the account as kept has it then.
        if (account->PasswordUnread)
            if (std::optional<MailAccount> kept = store_.Load())
                account = std::move(kept);
        lastError_.clear();
    }
}

bool AccountMailService::SignOnAgain()
{
    if (inner_->IsSignedOn() || inner_->SignOn()) {
        KeepCertificatesTakenFromHost();
        return true;
    }
    // The next sign-on reads the account again.
    lastError_ = inner_->LastError();
    cancelled_ = inner_->Cancelled();
    inner_.reset();
    return false;
}

void AccountMailService::SignOff()
{
    if (inner_)
        inner_->SignOff();
}

bool AccountMailService::IsSignedOn() const
{
    return inner_ && inner_->IsSignedOn();
}

bool AccountMailService::NotSignedOn()
{
    lastError_ = "Not signed on to the mail system.";
    return false;
}

bool AccountMailService::ListInbox(InboxScope scope, std::vector<InboxMessage>& messages)
{
    lastError_.clear();
    if (!inner_)
        return NotSignedOn();
    const bool listed = inner_->ListInbox(scope, messages);
    KeepCertificatesTakenFromHost();
    return listed;
}

bool AccountMailService::ReadBody(const std::string& id, std::string& body)
{
    lastError_.clear();
    return inner_ ? inner_->ReadBody(id, body) : NotSignedOn();
}

MailPresence AccountMailService::StillInInbox(const InboxMessage& message)
{
    lastError_.clear();
    if (!inner_) {
        NotSignedOn();
        return MailPresence::Unknown;
    }
    // It may connect anew, as a listing does.
    const MailPresence presence = inner_->StillInInbox(message);
    KeepCertificatesTakenFromHost();
    return presence;
}

bool AccountMailService::Delete(const std::string& id)
{
    lastError_.clear();
    return inner_ ? inner_->Delete(id) : NotSignedOn();
}

bool AccountMailService::Send(const OutgoingMail& mail)
{
    lastError_.clear();
    if (!inner_)
        return NotSignedOn();
    const bool sent = inner_->Send(mail);
    KeepCertificatesTakenFromHost();
    if (sent)
        return true;
    // The outgoing server's certificate is first met here.
    MailAccount account = account_;
    if (TrustRefusedCertificate(account) != Trust::Trusted)
        return false;
    account_ = account;
    inner_->SignOff();
    inner_ = make_(account_);
    if (!inner_->SignOn()) {
        lastError_ = inner_->LastError();
        inner_.reset();
        return false;
    }
    const bool sentAfterTrust = inner_->Send(mail);
    KeepCertificatesTakenFromHost();
    return sentAfterTrust;
}

bool AccountMailService::Cancelled() const
{
    return inner_ ? inner_->Cancelled() : cancelled_;
}

std::string AccountMailService::InboxPlace() const
{
    return inner_ ? inner_->InboxPlace() : MailService::InboxPlace();
}

std::string AccountMailService::MessagePlace(const std::string& id) const
{
    return inner_ ? inner_->MessagePlace(id) : MailService::MessagePlace(id);
}

std::string AccountMailService::SendNotice() const
{
    return inner_ ? inner_->SendNotice() : std::string();
}

std::string AccountMailService::PostOfficeFolder() const
{
    return inner_ ? inner_->PostOfficeFolder() : std::string();
}

std::string AccountMailService::OwnAddress() const
{
    return inner_ ? inner_->OwnAddress() : std::string();
}

std::string AccountMailService::LastError() const
{
    if (!lastError_.empty() || !inner_)
        return lastError_;
    return inner_->LastError();
}

} // namespace MailSupport

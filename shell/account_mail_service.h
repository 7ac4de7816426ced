#pragma once
// The mail service the program signs on through: at each sign-on it reads
// the user's account, asks for one with the mail log-on dialog when none is
// set, and opens internet mail or the local post office accordingly. When
// the sign-on with an account fails, the dialog offers that account to
// correct, as a mail system's own log-on dialog would; signing on again
// after a dropped connection asks nothing. A cancelled dialog is a refused
// sign-on: the program stays off-line; so is a sign-on the user cancelled
// in the status window, which asks nothing either.
//
// A server certificate that cannot be verified (at sign-on, or for SMTP at
// sending) is put to the user: trusted, the account remembers exactly that
// certificate for that server and the call is made again; declined, the
// call fails, saying so, and the next call the user makes asks again.
// Quiet tries never ask. A certificate other than the one trusted for its
// host is never asked about: only the player's own step in the log-on
// dialog forgets the old one. After that step each server of the account
// asks anew once, unless it shows the certificate just trusted at another
// port of its host: either way it ends holding a certificate of its own.
//
// An account whose password is in a keyring that did not answer is never
// signed on with an empty password: the sign-on fails, saying why, and the
// log-on dialog offers the account with its password field to fill.

#include "platform/certificate_verifier.h"
#include "platform/mail_account.h"
#include "platform/mail_account_settings.h"
#include "shell/mail_account_fields.h"
#include "store/mail_service.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace MailSupport {

// Why a sign-on was not tried: the password is in a keyring that did not
// answer, or stayed there under the account's old user name or server.
inline const std::string PasswordNotReadFailure =
    "Marrowdale could not read your mail password because no keyring answered, so it did not "
    "log on.";
inline const std::string PasswordLeftBehindFailure =
    "Type your mail password again: no keyring answered to keep it for the new user name or "
    "inbox server.";

// Where the account is kept between runs.
class MailAccountStore {
public:
    virtual ~MailAccountStore() = default;
    // The stored account; nothing when none was ever stored.
    virtual std::optional<MailAccount> Load() = 0;
    // The stored account without asking a keyring for its password: where
    // it sends and receives, not how it logs on.
    virtual std::optional<MailAccount> LoadPlaces() { return Load(); }
    virtual SavedMailAccount Save(const MailAccount& account) = 0;
    // Keeps the servers' trusted certificates of the stored account and
    // nothing else of it: where its password lives stays as it is.
    virtual bool SaveTrust(const std::map<std::string, std::string>& trusted) = 0;
    // The account the log-on dialog starts from when none is stored yet:
    // empty, but knowing whether a keyring would keep its password.
    virtual MailAccount NewAccount() { return {}; }
};

class AccountMailService : public MailService {
public:
    // The log-on dialog over `current`; `failure` says why the last
    // sign-on with it failed (empty when none was tried).
    using AskAccount = std::function<std::optional<MailAccount>(const MailAccount& current,
                                                                const std::string& failure)>;
    using MakeService = std::function<std::unique_ptr<MailService>(const MailAccount& account)>;
    // Whether the user trusts the refused certificate.
    using AskTrust = std::function<bool(const CertificateVerdict& refused)>;
    // Tells the user that the password of the account he confirmed is in
    // the settings file: no keyring answered when it was kept, although
    // one had when the dialog opened, so the dialog did not say so.
    using TellPasswordInFile = std::function<void()>;
    // The account stored until now (`before`) and the one the player's
    // step has just kept in its place: so that what was left behind in the
    // old post office folder is seen to.
    using AccountReplaced = std::function<void(const MailAccount& before, const MailAccount& now)>;
    // The log-on dialog's Create is about to make anew the post office
    // folder (its whole path) of the stored account, which went (Making),
    // or has made it (Made); false at Making when the moves that waited
    // in it could not be marked, so that nothing is made.
    using FolderMadeAnew = std::function<bool(const std::string& folder, FolderRenewal step)>;

    // ask: the log-on dialog (AskForMailAccount by default); make: opens the
    // service for an account (internet or post office by default); trust:
    // the certificate question (AskToTrustCertificate by default); tell:
    // the program's message (TellPasswordKeptInFile by default).
    explicit AccountMailService(MailAccountStore& store, AskAccount ask = {}, MakeService make = {},
                                AskTrust trust = {}, TellPasswordInFile tell = {});
    // The default log-on dialog calls back into this service.
    AccountMailService(const AccountMailService&) = delete;
    AccountMailService& operator=(const AccountMailService&) = delete;

    // The account the next sign-on uses: the stored one, or an empty one.
    MailAccount CurrentAccount();
    // Where the stored account sends and receives (no keyring asked);
    // nothing when none is stored.
    std::optional<MailAccount> StoredPlaces() { return store_.LoadPlaces(); }
    // Keeps the account the user confirmed and signs off, so that the next
    // sign-on uses it. False when it could not be kept.
    bool ChangeAccount(const MailAccount& account);
    // Called whenever an account the player confirmed replaces a stored
    // one: in the log-on dialog a failed sign-on offers, by ChangeAccount,
    // or by trusting a certificate. On the thread that keeps it.
    void SetAccountReplaced(AccountReplaced replaced) { replaced_ = std::move(replaced); }
    // Called, on the window thread, from the log-on dialog a sign-on
    // offers (the default one), while that sign-on waits for it.
    void SetFolderMadeAnew(FolderMadeAnew madeAnew) { madeAnew_ = std::move(madeAnew); }
    // While quiet, a failed sign-on or send asks nothing: it only fails.
    // For the tries the program makes by itself (its polls).
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    // The last sign-on ended with the user's no: the log-on dialog
    // cancelled, or the sign-on broken off. The dialog closed over a post
    // office folder that is not there is no such no: the folder (a disk
    // not mounted) may come back, and the program signs on by itself then.
    bool Declined() const { return userDeclined_ || cancelled_; }

    bool SignOn() override;
    void SignOff() override;
    bool IsSignedOn() const override;
    bool ListInbox(InboxScope scope, std::vector<InboxMessage>& messages) override;
    bool ReadBody(const std::string& id, std::string& body) override;
    MailPresence StillInInbox(const InboxMessage& message) override;
    bool Delete(const std::string& id) override;
    bool Send(const OutgoingMail& mail) override;
    std::string LastError() const override;
    bool Cancelled() const override;
    std::string InboxPlace() const override;
    std::string MessagePlace(const std::string& id) const override;
    std::string SendNotice() const override;
    std::string PostOfficeFolder() const override;
    std::string OwnAddress() const override;

private:
    enum class Trust { NotAsked, Trusted, Declined };

    bool NotSignedOn();
    bool SignOnAgain();
    // After a failed call of the inner service: whether the user was asked
    // about the certificate that made it fail and trusts it, `account`
    // then remembering it.
    Trust TrustRefusedCertificate(MailAccount& account);
    // Why the account must not be signed on with: its password is not
    // known; empty when it may.
    std::string MissingPassword(const MailAccount& account) const;
    // Keeps an account the user confirmed in the log-on dialog or by
    // trusting a certificate, telling him where its password went when
    // the dialog did not.
    bool KeepConfirmed(const MailAccount& account);
    // Keeps as its own the certificate a server asked anew took from
    // another port of its host, so that its mark to ask anew ends there:
    // that trust alone, as no step of the player's confirmed the account.
    void KeepCertificatesTakenFromHost();

    MailAccountStore& store_;
    AskAccount ask_;
    MakeService make_;
    AskTrust trust_;
    TellPasswordInFile tell_;
    AccountReplaced replaced_;
    FolderMadeAnew madeAnew_;
    std::unique_ptr<MailService> inner_;
    // The account the inner service was opened with.
    MailAccount account_;
    std::string lastError_;
    bool cancelled_ = false;
    // The last sign-on failed for want of the place the mail is kept.
    bool placeMissing_ = false;
    bool quiet_ = false;
    bool userDeclined_ = false;
};

} // namespace MailSupport

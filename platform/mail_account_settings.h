#pragma once
// The mail account in the settings store, under its own key beside the
// program's settings ("Software\Tallowmere\Marrowdale\Mail"), and the mail
// service it calls for.

#include "platform/mail_account.h"
#include "platform/mail_wait.h"
#include "store/mail_service.h"

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace MailSupport {

// The key's subkey below the settings prefix.
inline const QString MailAccountSubkey = QStringLiteral("Marrowdale\\Mail");

class PasswordKeyring;

// The stored account; missing values read as MailAccount's defaults.
// With a keyring, its password is read from there; one still in the
// settings file (kept by an older Marrowdale, or while no keyring
// answered) is moved into the keyring, and out of the file once the
// keyring has confirmed it. Without one, the file's password is read.
MailAccount LoadMailAccount(PasswordKeyring* keyring = nullptr);
// What saving the account came to.
struct SavedMailAccount {
    // False when the settings store could not be written.
    bool Written = false;
    // The keyring was asked to keep the password and did not answer, so
    // the (owner-only) settings file holds it.
    bool PasswordInFile = false;
    // The account's user name or inbox server changed while its password,
    // never read, was still in the keyring under the old ones, and the
    // keyring did not answer: that entry is kept, and the password must be
    // typed again. The settings file notes where it was left, for the next
    // start or save to move it from.
    bool PasswordLeftBehind = false;
};

// With a keyring, the password goes there and the file holds none; while
// no keyring answers it is kept in the (owner-only) file. The keyring's
// entry follows the account: one under the account's old user name or
// server is removed once the password is safe under the new ones, and the
// entry of an account saved without a password is removed. A password
// never read (PasswordUnread) is not taken for none: it is moved to the
// account's new user name or server when the keyring answers, and left
// where it is when it does not. Where it is, is what the settings file
// says (the account as last saved), never what an account read earlier
// remembers of it.
SavedMailAccount SaveMailAccount(const MailAccount& account, PasswordKeyring* keyring = nullptr);

// Keeps the servers' trusted certificates (by server key) in the stored
// account and nothing else of it: a password is neither written nor moved,
// and stays where the settings file says it is. False when no account is
// stored or the settings store could not be written.
bool SaveTrustedServerCertificates(const std::map<std::string, std::string>& trusted);

// The post office every player of this machine shares when the account
// names none: <data home>/Tallowmere/Post Office.
std::filesystem::path DefaultPostOfficeFolder();
// The post office folder the account signs on to, whole and plain (the
// default one when it names none); nothing for an internet account.
std::optional<std::filesystem::path> PostOfficeFolderOf(const MailAccount& account);
// The address the user has in the post office without an account:
// the login name at "localhost".
std::string DefaultPostOfficeAddress();

// The name the user's mails carry, so the name the opponent's program
// stores for them: the account's own name, else the address's part before
// the "@" (the post office's address when the account names none).
std::string OwnDisplayName(const MailAccount& account);

// Internet mail when an internet account is set, the local post office
// otherwise (with the account's own address and name where it has them).
// Internet mail shows its waits and takes the user's Cancel through `wait`.
std::unique_ptr<MailService> CreateMailService(const MailAccount& account,
                                               std::shared_ptr<MailWait> wait = nullptr);

} // namespace MailSupport

#include "platform/mail_account_settings.h"

#include "platform/mail_internet.h"
#include "platform/mail_post_office.h"
#include "platform/password_keyring.h"
#include "platform/registry.h"

#include <QStandardPaths>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace MailSupport {
namespace {

const char* ProtocolText(InboxProtocol protocol)
{
    return protocol == InboxProtocol::Pop3 ? "POP3" : "IMAP";
}

const char* SecurityText(ConnectionSecurity security)
{
    switch (security) {
    case ConnectionSecurity::None:
        return "None";
    case ConnectionSecurity::StartTls:
        return "STARTTLS";
    case ConnectionSecurity::Tls:
        break;
    }
    return "TLS";
}

ConnectionSecurity SecurityFrom(const QString& text, ConnectionSecurity fallback)
{
    if (text.compare("None", Qt::CaseInsensitive) == 0)
        return ConnectionSecurity::None;
    if (text.compare("STARTTLS", Qt::CaseInsensitive) == 0)
        return ConnectionSecurity::StartTls;
    if (text.compare("TLS", Qt::CaseInsensitive) == 0)
        return ConnectionSecurity::Tls;
    return fallback;
}

Registry::Value Read(const char* name)
{
    return Registry::QueryValue(MailAccountSubkey, QString::fromLatin1(name));
}

std::string Text(const char* name)
{
    return Read(name).ToText().toStdString();
}

int Number(const char* name)
{
    return Read(name).ToNumber().value_or(0);
}

bool Write(const char* name, const std::string& text)
{
    return Registry::SetKeyValue(MailAccountSubkey, QString::fromLatin1(name),
                                 Registry::Value::Text(QString::fromStdString(text)));
}

bool Write(const char* name, int number)
{
    return Registry::SetKeyValue(MailAccountSubkey, QString::fromLatin1(name),
                                 Registry::Value::Number(number));
}

// "host:port=fingerprint" entries, separated by spaces; "host:port=" marks
// a server whose certificate the player chose to be asked about anew.
std::map<std::string, std::string> FingerprintsFrom(const std::string& text)
{
    std::map<std::string, std::string> fingerprints;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        const std::size_t eq = line.rfind('=');
        if (eq != std::string::npos && eq > 0)
            fingerprints[line.substr(0, eq)] = line.substr(eq + 1);
        from = end + 1;
    }
    return fingerprints;
}

std::string FingerprintsText(const std::map<std::string, std::string>& fingerprints)
{
    std::string text;
    for (const auto& [server, fingerprint] : fingerprints)
        text += (text.empty() ? "" : " ") + server + "=" + fingerprint;
    return text;
}

// What became of a password never read when its account's key changed.
enum class CarriedPassword {
    Moved,      // now under the new key: the old entry may go
    InFile,     // read, but the keyring took nothing: kept in the file
    None,       // the keyring holds none under the old key
    LeftBehind, // the keyring is still silent: the old entry stays
};

// The password of an account read while no keyring answered, still under
// `oldKey`, moved to `key` once the keyring answers; what was read goes
// into `password`.
CarriedPassword CarryPassword(PasswordKeyring& keyring, const std::string& oldKey,
                              const std::string& key, std::string& password)
{
    switch (keyring.Read(oldKey, password)) {
    case KeyringAnswer::NotFound:
        return CarriedPassword::None;
    case KeyringAnswer::NoAnswer:
        return CarriedPassword::LeftBehind;
    case KeyringAnswer::Done:
        break;
    }
    return keyring.Write(key, password) == KeyringAnswer::Done ? CarriedPassword::Moved
                                                               : CarriedPassword::InFile;
}

// Reads the keyring's password into an account read from the file.
void ReadPassword(MailAccount& account, PasswordKeyring& keyring)
{
    const std::string key = PasswordKeyFor(account);
    if (key.empty())
        return;
    if (!account.Password.empty()) {
        // Still in the file: moved, and taken out of the file only once
        // the keyring has it (a failed rewrite of the file just moves it
        // again next time).
        if (keyring.Write(key, account.Password) == KeyringAnswer::Done)
            Write("Password", std::string());
        else
            account.NoKeyringAnswered = true;
        return;
    }
    std::string password;
    // A password left under the account's old key while the keyring was
    // silent is the one last used: it moves to the account's key first.
    const std::string leftUnder = Text("PasswordLeftUnder");
    if (!leftUnder.empty() && leftUnder != key) {
        switch (CarryPassword(keyring, leftUnder, key, password)) {
        case CarriedPassword::Moved:
            keyring.Remove(leftUnder);
            account.Password = password;
            Write("PasswordLeftUnder", std::string());
            return;
        case CarriedPassword::InFile:
            // Read, but not kept under the new key: used, and left there.
            account.Password = password;
            account.NoKeyringAnswered = true;
            return;
        case CarriedPassword::LeftBehind:
            account.NoKeyringAnswered = true;
            account.PasswordUnread = true;
            account.PasswordLeftBehind = true;
            return;
        case CarriedPassword::None:
            Write("PasswordLeftUnder", std::string());
            break;
        }
    }
    switch (keyring.Read(key, password)) {
    case KeyringAnswer::Done:
        account.Password = password;
        break;
    case KeyringAnswer::NotFound:
        break;
    case KeyringAnswer::NoAnswer:
        account.NoKeyringAnswered = true;
        account.PasswordUnread = true;
        break;
    }
}

} // namespace

MailAccount LoadMailAccount(PasswordKeyring* keyring)
{
    MailAccount account;
    account.Protocol = Read("InboxProtocol").ToText().compare("POP3", Qt::CaseInsensitive) == 0
                           ? InboxProtocol::Pop3
                           : InboxProtocol::Imap;
    account.InboxServer = Text("InboxServer");
    account.InboxPort = Number("InboxPort");
    account.InboxSecurity = SecurityFrom(Read("InboxSecurity").ToText(), account.InboxSecurity);
    account.SmtpServer = Text("SmtpServer");
    account.SmtpPort = Number("SmtpPort");
    account.SmtpSecurity = SecurityFrom(Read("SmtpSecurity").ToText(), account.SmtpSecurity);
    account.SmtpAuthentication = Read("SmtpAuthentication").ToText() != "False";
    account.TrustedCertificateFile = Text("TrustedCertificates");
    account.TrustedServerCertificates = FingerprintsFrom(Text("TrustedServerCertificates"));
    account.UserName = Text("UserName");
    account.Password = Text("Password");
    account.Address = Text("Address");
    account.DisplayName = Text("DisplayName");
    account.PostOfficeFolder = Text("PostOfficeFolder");
    account.Saved = true;
    if (keyring)
        ReadPassword(account, *keyring);
    return account;
}

SavedMailAccount SaveMailAccount(const MailAccount& account, PasswordKeyring* keyring)
{
    SavedMailAccount saved;
    if (!Registry::CreateNewKey(Registry::SettingsPrefix + MailAccountSubkey))
        return saved;
    std::string filePassword = account.Password;
    std::string oldKey;
    // Where a password never read is left now, for a later start to move.
    std::string leftUnderNow;
    // Whether the old account's entry may go once the file names the new one.
    bool removeOld = true;
    const std::string key = PasswordKeyFor(account);
    if (keyring) {
        MailAccount stored;
        stored.UserName = Text("UserName");
        stored.InboxServer = Text("InboxServer");
        oldKey = PasswordKeyFor(stored);
        // An unread password left behind by an earlier save is still
        // where the file says, whatever the account was read with.
        const std::string leftUnder = Text("PasswordLeftUnder");
        if (!key.empty() && !account.Password.empty()) {
            if (keyring->Write(key, account.Password) == KeyringAnswer::Done) {
                filePassword.clear();
                // A new password typed: the one left behind is not needed.
                if (!leftUnder.empty() && leftUnder != key && leftUnder != oldKey)
                    keyring->Remove(leftUnder);
            } else {
                saved.PasswordInFile = true;
            }
        } else if (account.PasswordUnread) {
            // Never read, so not known to be none: it stays where it is,
            // or follows the account to its new key, and its entry goes
            // only once the password is safe there.
            const std::string from = leftUnder.empty() ? oldKey : leftUnder;
            if (!key.empty() && !from.empty() && key != from) {
                std::string carried;
                switch (CarryPassword(*keyring, from, key, carried)) {
                case CarriedPassword::Moved:
                    if (from != oldKey)
                        keyring->Remove(from);
                    break;
                case CarriedPassword::None:
                    break;
                case CarriedPassword::InFile:
                    filePassword = carried;
                    saved.PasswordInFile = true;
                    removeOld = false;
                    break;
                case CarriedPassword::LeftBehind:
                    saved.PasswordLeftBehind = true;
                    leftUnderNow = from;
                    removeOld = false;
                    break;
                }
            }
        } else if (!key.empty()) {
            // Saved without a password: none is kept.
            keyring->Remove(key);
        }
    }
    // The store refuses empty values; an empty text is still a text.
    bool ok = true;
    ok &= Write("InboxProtocol", std::string(ProtocolText(account.Protocol)));
    ok &= Write("InboxServer", account.InboxServer);
    ok &= Write("InboxPort", account.InboxPort);
    ok &= Write("InboxSecurity", std::string(SecurityText(account.InboxSecurity)));
    ok &= Write("SmtpServer", account.SmtpServer);
    ok &= Write("SmtpPort", account.SmtpPort);
    ok &= Write("SmtpSecurity", std::string(SecurityText(account.SmtpSecurity)));
    ok &= Write("SmtpAuthentication", std::string(account.SmtpAuthentication ? "True" : "False"));
    ok &= Write("TrustedCertificates", account.TrustedCertificateFile);
    ok &= Write("TrustedServerCertificates", FingerprintsText(account.TrustedServerCertificates));
    ok &= Write("UserName", account.UserName);
    ok &= Write("Password", filePassword);
    ok &= Write("Address", account.Address);
    ok &= Write("DisplayName", account.DisplayName);
    ok &= Write("PostOfficeFolder", account.PostOfficeFolder);
    // Where a password never read still is, for a later start to move it.
    ok &= Write("PasswordLeftUnder", leftUnderNow);
    // The entry of the account as it was, once the file no longer names it.
    if (ok && keyring && removeOld && !oldKey.empty() && oldKey != key)
        keyring->Remove(oldKey);
    saved.Written = ok;
    return saved;
}

bool SaveTrustedServerCertificates(const std::map<std::string, std::string>& trusted)
{
    // Never the start of an account: without one stored, there is none to
    // add the trust to.
    return Registry::KeyExists(Registry::SettingsPrefix + MailAccountSubkey)
           && Write("TrustedServerCertificates", FingerprintsText(trusted));
}

std::filesystem::path DefaultPostOfficeFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(data.toStdString()) / "Tallowmere" / "Post Office";
}

std::optional<std::filesystem::path> PostOfficeFolderOf(const MailAccount& account)
{
    if (account.IsInternetAccountSet())
        return std::nullopt;
    const std::filesystem::path folder = account.PostOfficeFolder.empty()
                                             ? DefaultPostOfficeFolder()
                                             : std::filesystem::path(account.PostOfficeFolder);
    return WholeFolderPath(folder);
}

std::string DefaultPostOfficeAddress()
{
    std::string user;
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        user = entry->pw_name;
    if (user.empty()) {
        const char* env = std::getenv("USER");
        user = env && *env ? env : "player";
    }
    return user + "@localhost";
}

std::string OwnDisplayName(const MailAccount& account)
{
    if (!account.DisplayName.empty())
        return account.DisplayName;
    const std::string address = account.Address.empty() ? DefaultPostOfficeAddress() : account.Address;
    return address.substr(0, address.find('@'));
}

std::unique_ptr<MailService> CreateMailService(const MailAccount& account,
                                               std::shared_ptr<MailWait> wait)
{
    if (account.IsInternetAccountSet())
        return std::make_unique<InternetMailService>(account, MailTimeouts{}, std::move(wait));
    const std::filesystem::path folder = account.PostOfficeFolder.empty()
                                             ? DefaultPostOfficeFolder()
                                             : std::filesystem::path(account.PostOfficeFolder);
    const std::string address = account.Address.empty() ? DefaultPostOfficeAddress() : account.Address;
    return std::make_unique<PostOfficeMailService>(folder, address, OwnDisplayName(account));
}

} // namespace MailSupport

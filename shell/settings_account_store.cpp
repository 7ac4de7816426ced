/*
 * Keeps the account mail service's account in the settings store and its password in a keyring,
 * the desktop's unless another is given. Load and LoadPlaces both return nothing until the mail
 * settings key exists. LoadPlaces reads with no keyring, while Load, Save and NewAccount go
 * through the one held.
 */
#include "shell/program_services.h"

#include "platform/mail_account_settings.h"
#include "platform/qt_keychain_passwords.h"
#include "platform/registry.h"

namespace SysTraySupport {

SettingsAccountStore::SettingsAccountStore(MailSupport::PasswordKeyring* keyring)
    : keyring_(keyring ? keyring : &MailSupport::DesktopKeyring())
{
}

std::optional<MailSupport::MailAccount> SettingsAccountStore::Load()
{
    // The mail settings' key appears with the first account saved.
    if (!Registry::KeyExists(Registry::SettingsPrefix + MailSupport::MailAccountSubkey))
        return std::nullopt;
    return MailSupport::LoadMailAccount(keyring_);
}

std::optional<MailSupport::MailAccount> SettingsAccountStore::LoadPlaces()
{
    if (!Registry::KeyExists(Registry::SettingsPrefix + MailSupport::MailAccountSubkey))
        return std::nullopt;
    // A null keyring reads the account's settings without consulting keyring_.
    return MailSupport::LoadMailAccount(nullptr);
}

MailSupport::SavedMailAccount SettingsAccountStore::Save(const MailSupport::MailAccount& account)
{
    return MailSupport::SaveMailAccount(account, keyring_);
}

bool SettingsAccountStore::SaveTrust(const std::map<std::string, std::string>& trusted)
{
    return MailSupport::SaveTrustedServerCertificates(trusted);
}

MailSupport::MailAccount SettingsAccountStore::NewAccount()
{
    // Asked for nothing in particular, a keyring that is there answers
    // that it holds nothing.
    MailSupport::MailAccount account;
    std::string none;
    // Only a NoAnswer result sets NoKeyringAnswered. The value read into none is thrown away.
    account.NoKeyringAnswered = keyring_->Read("@", none) == MailSupport::KeyringAnswer::NoAnswer;
    return account;
}

} // namespace SysTraySupport

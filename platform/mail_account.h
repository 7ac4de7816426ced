#pragma once
// The user's mail account: where the inbox and the outgoing server are and
// how to log on to them, or, when no internet account is set, the shared
// folder of the local post office. Kept in the settings store under its own
// key, beside the program's other settings.

#include <map>
#include <string>

namespace MailSupport {

enum class InboxProtocol { Imap, Pop3 };

enum class ConnectionSecurity {
    None,     // plain text; only sensible on loopback or a trusted network
    StartTls, // plain connection upgraded before logging on; required
    Tls,      // TLS from the first byte
};

struct MailAccount {
    InboxProtocol Protocol = InboxProtocol::Imap;
    std::string InboxServer;
    int InboxPort = 0; // 0: the protocol's usual port for the security
    ConnectionSecurity InboxSecurity = ConnectionSecurity::Tls;

    std::string SmtpServer;
    int SmtpPort = 0;
    ConnectionSecurity SmtpSecurity = ConnectionSecurity::StartTls;
    bool SmtpAuthentication = true;

    // A PEM file of certificates trusted besides the system's authorities,
    // for a server with a certificate of its own making; may be empty.
    std::string TrustedCertificateFile;
    // The certificates the user trusted although no authority vouches for
    // them: SHA-256 fingerprint by "host:port"; an empty one where he chose
    // to be asked anew, to accept a renewed certificate.
    std::map<std::string, std::string> TrustedServerCertificates;

    // One log-on for both servers. The password is kept in the desktop's
    // keyring, or in the settings file while no keyring answers.
    std::string UserName;
    std::string Password;
    // Not stored: no keyring answered when the account was read, so its
    // password is kept in the settings file (and a password the keyring
    // did not give is not taken for none).
    bool NoKeyringAnswered = false;
    // Not stored: the password lives in the keyring, the settings file
    // holds none, and no keyring answered when the account was read: the
    // empty Password is not known, not none. Never logged on with, and
    // never removed for being empty.
    bool PasswordUnread = false;
    // Not stored: such an unread password is still under the key of the
    // account's old user name or server, where an earlier save left it
    // while the keyring was silent (the settings value PasswordLeftUnder
    // names that key, and is the one record of it): typed again, or moved
    // once the keyring answers.
    bool PasswordLeftBehind = false;
    // Not stored: read from the settings, where a confirmed account is kept:
    // its post office folder was the one in use.
    bool Saved = false;

    // Who the user is to the opponent.
    std::string Address;
    std::string DisplayName;

    // The local post office's shared folder; empty means the default one.
    std::string PostOfficeFolder;

    // An internet account is set once both servers and the own address are.
    bool IsInternetAccountSet() const
    {
        return !InboxServer.empty() && !SmtpServer.empty() && !Address.empty();
    }
};

// The port a connection uses: the account's, or the usual one.
int InboxPortFor(const MailAccount& account);
int SmtpPortFor(const MailAccount& account);

} // namespace MailSupport

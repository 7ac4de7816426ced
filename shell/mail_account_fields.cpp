/*
 * Reads the log-on dialog's fields as plain values, with no window involved. AccountFrom turns
 * them into a MailAccount and keeps what the dialog does not show from the given account.
 * AccountProblems checks that account field by field, in the dialog's order, and asks a
 * PostOfficeFolderPort what it knows about the post office folder. ConfirmAccountFields runs those
 * checks first, then handles a missing folder in a fixed order: ask, mark the waiting moves (the
 * saved account's folder only), make the folder, report it made. DiskPostOfficeFolders answers the
 * port from the disk and from the callbacks it was given.
 */
#include "shell/mail_account_fields.h"

#include "platform/certificate_verifier.h"
#include "platform/mail_account_settings.h"
#include "platform/mail_maildir.h"
#include "store/mail_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MailSupport {

namespace {

// PortProblem refuses any port above this. A port of 0 stands for the usual port.
constexpr int HighestPort = 65535;

// Removes whitespace at both ends and converts the text to UTF-8 for the account's std::string
// fields.
std::string Trimmed(const QString& text)
{
    return text.trimmed().toStdString();
}

QString ServerProblem(const std::string& server, const QString& missing)
{
    if (server.empty())
        return missing;
    if (server.find_first_of(" \t/@") != std::string::npos)
        return QStringLiteral("A server name has no spaces, \"/\" or \"@\".");
    return {};
}

// Only the upper bound is checked here: 70000 is refused, while 0 and 993 pass.
QString PortProblem(int port)
{
    return port > HighestPort ? QStringLiteral("A port is 1 to 65535 (0 for the usual one).")
                              : QString();
}

} // namespace

bool IsLoopbackServer(const QString& server)
{
    const QString name = server.trimmed().toLower();
    if (name == QLatin1String("localhost") || name == QLatin1String("::1")
        || name == QLatin1String("[::1]"))
        return true;
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.front() != QLatin1String("127"))
        return false;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255)
            return false;
    }
    return true;
}

// The inbox always logs on, so its security alone decides, unless the account is not internet or
// the server is loopback.
bool InboxLogOnUnencrypted(const MailAccountFields& fields)
{
    return fields.Internet && fields.InboxSecurity == ConnectionSecurity::None
           && !IsLoopbackServer(fields.InboxServer);
}

// Sending exposes the password only when SMTP authentication is on.
bool SmtpLogOnUnencrypted(const MailAccountFields& fields)
{
    return fields.Internet && fields.SmtpAuthentication
           && fields.SmtpSecurity == ConnectionSecurity::None && !IsLoopbackServer(fields.SmtpServer);
}

// An account that names just an inbox server, without a complete internet setup, still opens on
// the internet fields.
bool OpensOnInternetMail(const MailAccount& account)
{
    return account.IsInternetAccountSet() || !account.InboxServer.empty();
}

// The certificate file and the keyring flag always come from `given`. In post office mode the
// function returns early, so the account's server, port, log-on and password fields keep their
// defaults.
MailAccount AccountFrom(const MailAccountFields& fields, const MailAccount& given)
{
    MailAccount account;
    account.TrustedCertificateFile = given.TrustedCertificateFile;
    if (!fields.ForgetTrustedCertificates)
        account.TrustedServerCertificates = given.TrustedServerCertificates;
    account.NoKeyringAnswered = given.NoKeyringAnswered;
    account.DisplayName = Trimmed(fields.DisplayName);
    account.Address = Trimmed(fields.Address);
    if (!fields.Internet) {
        account.PostOfficeFolder = Trimmed(fields.PostOfficeFolder);
        return account;
    }
    account.Protocol = fields.Protocol;
    account.InboxServer = Trimmed(fields.InboxServer);
    account.InboxPort = fields.InboxPort;
    account.InboxSecurity = fields.InboxSecurity;
    account.SmtpServer = Trimmed(fields.SmtpServer);
    account.SmtpPort = fields.SmtpPort;
    account.SmtpSecurity = fields.SmtpSecurity;
    account.SmtpAuthentication = fields.SmtpAuthentication;
    account.UserName = Trimmed(fields.UserName);
    // A password may begin or end with a space.
    account.Password = fields.Password.toStdString();
    // Left empty, a password the keyring did not give is still not known.
    account.PasswordUnread = given.PasswordUnread && account.Password.empty();
    // This is kept only while the password is still unread; typing any password clears both flags.
    account.PasswordLeftBehind = account.PasswordUnread && given.PasswordLeftBehind;
    // A renewal accepted: each server of the account asks about its own
    // certificate anew, whatever another port of its host trusts.
    if (fields.ForgetTrustedCertificates)
        for (const std::string& server : {ServerKey(account.InboxServer, InboxPortFor(account)),
                                          ServerKey(account.SmtpServer, SmtpPortFor(account))})
            account.TrustedServerCertificates[server].clear();
    return account;
}

// An empty entry means the default folder. A relative entry is made absolute against the current
// directory. cleanPath then drops doubled slashes and ".." steps, so "/srv//post/../po" becomes
// "/srv/po".
QString WholePostOfficePath(const QString& typedFolder)
{
    const QString typed = typedFolder.trimmed();
    const QString folder =
        typed.isEmpty() ? QString::fromStdString(DefaultPostOfficeFolder().string()) : typed;
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// A path that exists is judged on its own kind and permissions.
FolderState DiskPostOfficeFolders::State(const QString& path) const
{
    const QFileInfo folder(path);
    if (!folder.exists()) {
        // The nearest thing that is there decides whether Create can work.
        QFileInfo above(folder.absolutePath());
        while (!above.exists() && !above.isRoot())
            above = QFileInfo(above.absolutePath());
        return above.isDir() && above.isWritable() && above.isExecutable() ? FolderState::Missing
                                                                           : FolderState::CannotBeMade;
    }
    if (!folder.isDir())
        return FolderState::NotAFolder;
    if (!(folder.isReadable() && folder.isWritable() && folder.isExecutable()))
        return FolderState::NotUsable;
    return FolderState::Usable;
}

// Without a confirm callback the answer is no, so nothing is ever made.
bool DiskPostOfficeFolders::ConfirmCreate(const QString& path, bool inUse)
{
    return confirm_ && confirm_(path, inUse);
}

// Without a renewing callback the renewal counts as done, so Create goes ahead.
bool DiskPostOfficeFolders::Renewing(const QString& path, FolderRenewal step)
{
    return !renewing_ || renewing_(path, step);
}

// The path is set between "||" marks in both wordings of the question.
QString CreateFolderQuestion(const QString& path, bool inUse)
{
    const QString otherPlayer =
        QStringLiteral("The other player must enter this same folder, and be able to open it.");
    // Made again where a disk is missing, it would be a second post office
    // that holds none of the mail of the first.
    if (inUse)
        return QStringLiteral("The post office folder||") + path
               + QStringLiteral("||that your mail account uses is not there: it may be on a disk "
                                "that is not there now. Create starts a new, empty post office "
                                "in its place. ")
               + otherPlayer;
    return QStringLiteral("The post office folder||") + path
           + QStringLiteral("||does not exist yet. Create it? ") + otherPlayer;
}

// An unsaved or internet account has no folder in use, so ConfirmAccountFields never treats a
// missing folder as a renewal for it.
QString PostOfficeFolderInUse(const MailAccount& account)
{
    if (!account.Saved || OpensOnInternetMail(account))
        return {};
    return WholePostOfficePath(QString::fromStdString(account.PostOfficeFolder));
}

// The error text from MakeFoldersDownTo is dropped; only success or failure reaches the caller.
bool DiskPostOfficeFolders::Make(const QString& path)
{
    // Shared with the group, as the post office makes its mailboxes.
    std::string error;
    return Maildir::MakeFoldersDownTo(QFile::encodeName(path).toStdString(), error);
}

std::vector<FieldReason> AccountProblems(const MailAccountFields& fields,
                                         const PostOfficeFolderPort& folders)
{
    std::vector<FieldReason> problems;
    // The empty `given` matters only for what it copies over. Here the account is used just for
    // its trimmed text, so "  " counts as an empty server.
    const MailAccount account = AccountFrom(fields, {});
    auto add = [&problems](AccountField field, const QString& problem) {
        if (!problem.isEmpty())
            problems.push_back({field, problem});
    };
    if (fields.Internet) {
        add(AccountField::InboxServer,
            ServerProblem(account.InboxServer, QStringLiteral("Enter the incoming mail server.")));
        add(AccountField::InboxPort, PortProblem(account.InboxPort));
        add(AccountField::SmtpServer,
            ServerProblem(account.SmtpServer, QStringLiteral("Enter the outgoing mail server.")));
        add(AccountField::SmtpPort, PortProblem(account.SmtpPort));
        if (account.UserName.empty())
            add(AccountField::UserName, QStringLiteral("Enter the user name of your mail account."));
    }
    // The opponent stores and shows the name with every move.
    if (account.DisplayName.empty())
        add(AccountField::DisplayName, QStringLiteral("Enter your name."));
    // Internet mode requires an address. In post office mode an address is checked only when one
    // is typed.
    if (fields.Internet && account.Address.empty())
        add(AccountField::Address, QStringLiteral("Enter your own mail address."));
    else if (!account.Address.empty())
        add(AccountField::Address, QString::fromStdString(AddressProblem(account.Address)));
    // The folder is checked only in post office mode; in internet mode its field is ignored.
    if (!fields.Internet)
        add(AccountField::PostOfficeFolder, PostOfficeFolderProblem(fields.PostOfficeFolder, folders));
    return problems;
}

namespace {
// The same reason covers a folder that State says cannot be made and a Make that fails.
const QString CannotMakeFolder = QStringLiteral("The folder could not be made here.");
// A new folder made while the moves that waited in the one that went are
// not marked so could leave them untold once the opponent opens his
// mailbox in the new one.
const QString CannotMarkWaitingMoves = QStringLiteral(
    "Your moves that wait in the folder that went from here could not be noted in Marrowdale's "
    "data folder (it may be full, or not writable): free space there, or make it writable, and "
    "try again.");
} // namespace

// An empty entry passes the path test, because it stands for the default folder. Missing and
// Usable both give no reason, since OK offers to make a missing folder.
QString PostOfficeFolderProblem(const QString& typedFolder, const PostOfficeFolderPort& folders)
{
    const QString typed = typedFolder.trimmed();
    if (!QDir::isAbsolutePath(typed) && !typed.isEmpty())
        return QStringLiteral("Enter the whole path, from \"/\".");
    switch (folders.State(WholePostOfficePath(typed))) {
    case FolderState::NotAFolder:
        return QStringLiteral("This is a file, not a folder.");
    case FolderState::NotUsable:
        return QStringLiteral("Marrowdale cannot read and write this folder.");
    case FolderState::CannotBeMade:
        return CannotMakeFolder;
    case FolderState::Missing:
    case FolderState::Usable:
        break;
    }
    return {};
}

// When a problem is shown, the note stays empty, so the two never show together.
QString PostOfficeFolderNote(const QString& typedFolder, const PostOfficeFolderPort& folders)
{
    if (!PostOfficeFolderProblem(typedFolder, folders).isEmpty())
        return {};
    // The folder proposed first lies in the player's own data folder, which
    // another user of the computer cannot open.
    return QStringLiteral("The other player enters this same folder and must be able to open it "
                          "(two users of this computer: a folder their group shares): ")
           + WholePostOfficePath(typedFolder);
}

// Only refused fields ask for focus. An existing folder, or any internet account, is accepted
// without touching the disk. The whole path is compared with `folderInUse`, so two spellings of
// one folder match.
AccountOkResult ConfirmAccountFields(const MailAccountFields& fields, PostOfficeFolderPort& folders,
                                     const QString& folderInUse)
{
    std::vector<FieldReason> problems = AccountProblems(fields, folders);
    if (!problems.empty())
        return {AccountOkOutcome::FieldsRefused, std::move(problems), true};
    if (fields.Internet)
        return {AccountOkOutcome::Accepted, {}, false};
    const QString path = WholePostOfficePath(fields.PostOfficeFolder);
    if (folders.State(path) != FolderState::Missing)
        return {AccountOkOutcome::Accepted, {}, false};
    const bool inUse = path == folderInUse;
    if (!folders.ConfirmCreate(path, inUse))
        return {AccountOkOutcome::CreateDeclined, {}, false};
    // Marking comes before Make, so a refusal at Making leaves the disk untouched.
    if (inUse && !folders.Renewing(path, FolderRenewal::Making))
        return {AccountOkOutcome::FolderNotMade,
                {{AccountField::PostOfficeFolder, CannotMarkWaitingMoves}},
                false};
    if (!folders.Make(path))
        return {AccountOkOutcome::FolderNotMade,
                {{AccountField::PostOfficeFolder, CannotMakeFolder}},
                false};
    // Made is sent only after a successful Make, and its answer does not change the outcome.
    if (inUse)
        folders.Renewing(path, FolderRenewal::Made);
    return {AccountOkOutcome::Accepted, {}, false};
}

} // namespace MailSupport

#pragma once
// The mail log-on dialog's fields as values, checked without the window:
// the account they describe, the reason each field cannot be used yet, the
// post office folder they name whole, and whether OK may close the dialog
// (a missing post office folder is made first, once the user agrees).

#include "platform/mail_account.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace MailSupport {

// What the dialog's fields hold, as typed.
struct MailAccountFields {
    // The internet account; else the local post office.
    bool Internet = true;
    InboxProtocol Protocol = InboxProtocol::Imap;
    QString InboxServer;
    int InboxPort = 0;
    ConnectionSecurity InboxSecurity = ConnectionSecurity::Tls;
    QString SmtpServer;
    int SmtpPort = 0;
    ConnectionSecurity SmtpSecurity = ConnectionSecurity::StartTls;
    bool SmtpAuthentication = true;
    QString UserName;
    QString Password;
    QString DisplayName;
    QString Address;
    QString PostOfficeFolder;
    // The player's own step to accept a renewed server certificate: the
    // ones trusted so far are forgotten, so the next log-on asks anew.
    bool ForgetTrustedCertificates = false;
};

// The fields a reason can stand beside.
enum class AccountField {
    InboxServer,
    InboxPort,
    SmtpServer,
    SmtpPort,
    UserName,
    DisplayName,
    Address,
    PostOfficeFolder
};

struct FieldReason {
    AccountField Field;
    QString Reason;
    bool operator==(const FieldReason&) const = default;
};

// The dialog opens on the internet account for an account that has one,
// or that names an inbox server at least; else on the post office.
bool OpensOnInternetMail(const MailAccount& account);

// The account the fields describe; what the dialog does not show (the
// trusted certificates, unless the fields forget them) stays as `given`
// had it, and the other mode's fields are not kept.
MailAccount AccountFrom(const MailAccountFields& fields, const MailAccount& given);

// A server on this computer itself ("localhost", 127.x.x.x, "::1"):
// nothing it is sent crosses the network.
bool IsLoopbackServer(const QString& server);

// Where the password crosses the network unencrypted: security "None" on
// the inbox, which always logs on, or on sending with a log-on; a server
// on this computer excepted, and the post office, which logs on nowhere.
bool InboxLogOnUnencrypted(const MailAccountFields& fields);
bool SmtpLogOnUnencrypted(const MailAccountFields& fields);

// The post office folder typed, or the default one when none is, as one
// whole path: what the other player must enter too.
QString WholePostOfficePath(const QString& typedFolder);

// The steps of Create that makes anew the folder in use, which went: the
// moves that waited in it are marked before the folder is made (Making),
// and settled as a change of folder settles them once it is (Made).
enum class FolderRenewal { Making, Made };

// Missing: not there yet, and the folder above it lets one be made there;
// CannotBeMade: not there, and a file, or a folder this user cannot write,
// stands where it would be made.
enum class FolderState { Missing, Usable, NotAFolder, NotUsable, CannotBeMade };

// The disk and the user, as the post office check asks them.
class PostOfficeFolderPort {
public:
    virtual ~PostOfficeFolderPort() = default;
    virtual FolderState State(const QString& path) const = 0;
    // True: make the missing folder. `inUse`: it is the folder of the saved
    // account, gone since (a disk not mounted).
    virtual bool ConfirmCreate(const QString& path, bool inUse) = 0;
    // The folder in use went and is made anew at `path`: called before it
    // is made (Making) and once it is (Made), so that the moves that
    // waited unread in it are settled as a change of folder settles them,
    // and told, only once a new folder is there. False at Making when they
    // could not be marked: nothing is made then.
    virtual bool Renewing(const QString& path, FolderRenewal step) = 0;
    // False when the folder could not be made.
    virtual bool Make(const QString& path) = 0;
};

// The folders on the disk; the question before one is made is `confirm`'s
// (none: nothing is made). A folder is made as the post office makes its
// own: group-writable and set-group-id, whatever the umask.
class DiskPostOfficeFolders : public PostOfficeFolderPort {
public:
    explicit DiskPostOfficeFolders(
        std::function<bool(const QString& path, bool inUse)> confirm = {},
        std::function<bool(const QString& path, FolderRenewal step)> renewing = {})
        : confirm_(std::move(confirm)), renewing_(std::move(renewing))
    {
    }
    FolderState State(const QString& path) const override;
    bool ConfirmCreate(const QString& path, bool inUse) override;
    bool Renewing(const QString& path, FolderRenewal step) override;
    bool Make(const QString& path) override;

private:
    std::function<bool(const QString& path, bool inUse)> confirm_;
    std::function<bool(const QString& path, FolderRenewal step)> renewing_;
};

// The question before Create makes the missing folder `path`; `inUse`: the
// folder of the saved account, which may only be out of reach.
QString CreateFolderQuestion(const QString& path, bool inUse);

// The whole path of the post office folder `account` was saved with; empty
// when it was never saved or reaches its mail on the internet.
QString PostOfficeFolderInUse(const MailAccount& account);

// Why the fields cannot be used yet, field by field in the order of the
// dialog; empty when they can. A missing post office folder is no reason:
// OK offers to make it.
std::vector<FieldReason> AccountProblems(const MailAccountFields& fields,
                                         const PostOfficeFolderPort& folders);

// Why the typed post office folder cannot be used; empty when it can (a
// missing one can: OK offers to make it).
QString PostOfficeFolderProblem(const QString& typedFolder, const PostOfficeFolderPort& folders);

// The note beside the post office folder: the whole path the other player
// enters, and that he must be able to open it. Only for a folder the dialog
// accepts: for any other the reason beside the field speaks, and the note
// shows no folder.
QString PostOfficeFolderNote(const QString& typedFolder, const PostOfficeFolderPort& folders);

enum class AccountOkOutcome { FieldsRefused, CreateDeclined, FolderNotMade, Accepted };

struct AccountOkResult {
    AccountOkOutcome Outcome = AccountOkOutcome::Accepted;
    // The reasons shown beside their fields; every other field shows none.
    std::vector<FieldReason> Reasons;
    // The field of the first reason takes the focus.
    bool FocusFirstReason = false;
};

// What OK does with the fields: refuses them with their reasons, or, for a
// post office folder that does not exist, asks to make it and makes it;
// `folderInUse` is the whole path of the saved account's folder, if any.
// That folder made anew has the moves that waited in it marked first, so
// that a stop before it is made, or after, leaves them to be judged by
// what the folder at that path holds; they are noted as not sent once it
// is made, and not when it could not be. Marks that could not be written
// refuse Create, with why, and nothing is made.
AccountOkResult ConfirmAccountFields(const MailAccountFields& fields, PostOfficeFolderPort& folders,
                                     const QString& folderInUse);

} // namespace MailSupport

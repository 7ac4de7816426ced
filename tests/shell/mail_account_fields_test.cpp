// The mail log-on dialog's fields as values: the account they describe,
// each field's reason, the post office path, and what OK does, the disk
// and the user answered by a recorder.
#include "platform/mail_account_settings.h"
#include "shell/mail_account_fields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace MailSupport;

namespace {

// A test double for PostOfficeFolderPort that touches no disk. It answers State from a map and the
// other three calls from flags, and it logs each call as a string in Calls. The OK tests can then
// compare both which calls happened and their order.
class RecordingFolders : public PostOfficeFolderPort {
public:
    // A path absent from States reads as Usable, so a test lists only the paths that must differ.
    // Lookup is by exact string: "/srv/./post/" would not find "/srv/post". The expected calls in
    // the OK test therefore show that the code under test passes the cleaned path.
    FolderState State(const QString& path) const override
    {
        const auto found = States.find(path);
        return found == States.end() ? FolderState::Usable : found->second;
    }
    // The ", in use" suffix lets a test tell which of the two create questions was put. The answer
    // is whatever Agree holds.
    bool ConfirmCreate(const QString& path, bool inUse) override
    {
        Calls.push_back("ConfirmCreate(" + path.toStdString() + (inUse ? ", in use)" : ")"));
        return Agree;
    }
    // Only the Making step can fail, and only when Marks is false. Made is always answered true,
    // so a renewal that got as far as Make never fails at its last step.
    bool Renewing(const QString& path, FolderRenewal step) override
    {
        Calls.push_back((step == FolderRenewal::Making ? "Making(" : "Made(") + path.toStdString()
                        + ")");
        return step != FolderRenewal::Making || Marks;
    }
    // Pretends to make the folder; success is just the Makes flag.
    bool Make(const QString& path) override
    {
        Calls.push_back("Make(" + path.toStdString() + ")");
        return Makes;
    }

    // Per-path answers for State, keyed by the exact path string.
    std::map<QString, FolderState> States;
    // The user's answer to the create question.
    bool Agree = true;
    // Whether Make reports the folder made.
    bool Makes = true;
    // The moves that waited in a folder that went could be marked.
    bool Marks = true;
    // Every call in the order it arrived, in the forms "ConfirmCreate(p)", "ConfirmCreate(p, in
    // use)", "Making(p)", "Made(p)" and "Make(p)".
    std::vector<std::string> Calls;
};

// An internet account whose required fields are all filled. The field tests copy it and spoil one
// field, so each refusal has a single cause. It relies on Internet being true by default, since
// GoodPostOffice has to set it false.
MailAccountFields GoodInternet()
{
    MailAccountFields fields;
    fields.InboxServer = QStringLiteral("imap.example.org");
    fields.SmtpServer = QStringLiteral("smtp.example.org");
    fields.UserName = QStringLiteral("alice");
    fields.DisplayName = QStringLiteral("Alice");
    fields.Address = QStringLiteral("alice@example.org");
    return fields;
}

// A post office account with a name and an absolute folder but no address or servers. The cases
// show that this alone passes.
MailAccountFields GoodPostOffice()
{
    MailAccountFields fields;
    fields.Internet = false;
    fields.DisplayName = QStringLiteral("Bob");
    fields.PostOfficeFolder = QStringLiteral("/srv/post");
    return fields;
}

// Keeps the order of the reasons and drops their texts, so a result compares directly with an
// expected field list.
std::vector<AccountField> FieldsOf(const std::vector<FieldReason>& reasons)
{
    std::vector<AccountField> fields;
    for (const FieldReason& reason : reasons)
        fields.push_back(reason.Field);
    return fields;
}

// AccountFrom trims server and display name but keeps the password exactly as typed, spaces
// included. In internet mode a folder typed in the hidden post office field is dropped. The
// certificate settings come from the given account, since the fields carry none.
TEST(MailAccountFields, TheAccountKeepsTheShownModeTrimmedAndTheCertificatesGiven)
{
    MailAccount given;
    given.TrustedCertificateFile = "/etc/chess/ca.pem";
    given.TrustedServerCertificates["imap.example.org:993"] = "AB:CD";
    given.PostOfficeFolder = "/old/post";
    MailAccountFields fields = GoodInternet();
    fields.Protocol = InboxProtocol::Pop3;
    fields.InboxServer = QStringLiteral("  imap.example.org ");
    fields.InboxPort = 1110;
    fields.SmtpSecurity = ConnectionSecurity::Tls;
    fields.SmtpAuthentication = false;
    fields.Password = QStringLiteral(" s3cret ");
    fields.DisplayName = QStringLiteral(" Alice Amber ");
    // Typed while internet mode hides the field; the result shows it is not kept.
    fields.PostOfficeFolder = QStringLiteral("/typed/but/hidden");

    const MailAccount internet = AccountFrom(fields, given);
    EXPECT_EQ(internet.Protocol, InboxProtocol::Pop3);
    EXPECT_EQ(internet.InboxServer, "imap.example.org");
    EXPECT_EQ(internet.InboxPort, 1110);
    EXPECT_EQ(internet.SmtpSecurity, ConnectionSecurity::Tls);
    EXPECT_FALSE(internet.SmtpAuthentication);
    EXPECT_EQ(internet.Password, " s3cret ");
    EXPECT_EQ(internet.DisplayName, "Alice Amber");
    EXPECT_TRUE(internet.PostOfficeFolder.empty());
    EXPECT_EQ(internet.TrustedCertificateFile, given.TrustedCertificateFile);
    EXPECT_EQ(internet.TrustedServerCertificates, given.TrustedServerCertificates);

    // In post office mode the server, user and password are emptied, but the address stays, and
    // the folder is trimmed.
    fields.Internet = false;
    fields.PostOfficeFolder = QStringLiteral(" /srv/post ");
    const MailAccount postOffice = AccountFrom(fields, given);
    EXPECT_EQ(postOffice.PostOfficeFolder, "/srv/post");
    EXPECT_EQ(postOffice.Address, "alice@example.org");
    EXPECT_TRUE(postOffice.InboxServer.empty());
    EXPECT_TRUE(postOffice.UserName.empty());
    EXPECT_TRUE(postOffice.Password.empty());
    EXPECT_FALSE(postOffice.IsInternetAccountSet());
    EXPECT_EQ(postOffice.TrustedCertificateFile, given.TrustedCertificateFile);
}

// An address alone is not enough to open on internet mail; the account must name an inbox server.
TEST(MailAccountFields, TheDialogOpensOnInternetMailForAnAccountThatNamesAnInbox)
{
    MailAccount account;
    EXPECT_FALSE(OpensOnInternetMail(account));
    account.Address = "bob@here";
    EXPECT_FALSE(OpensOnInternetMail(account));
    account.InboxServer = "imap.example.org";
    EXPECT_TRUE(OpensOnInternetMail(account));
}

// Surrounding spaces are trimmed, "." parts and the trailing slash removed. No path at all gives
// the cleaned default folder, and a relative path comes back absolute.
TEST(MailAccountFields, ThePostOfficePathIsWholeWithTheDefaultForNone)
{
    EXPECT_EQ(WholePostOfficePath(QStringLiteral(" /srv/./post/ ")), QStringLiteral("/srv/post"));
    EXPECT_EQ(WholePostOfficePath(QString()),
              QDir::cleanPath(QString::fromStdString(DefaultPostOfficeFolder().string())));
    EXPECT_TRUE(QDir::isAbsolutePath(WholePostOfficePath(QStringLiteral("shared/post"))));
}

// A null firstReason checks only which fields are refused, not the text. Every reason must still
// be non-empty.
TEST(MailAccountFields, EachFieldHasItsReason)
{
    struct Case {
        const char* what;
        MailAccountFields fields;
        std::vector<AccountField> refused;
        const char* firstReason;
    };
    // Each case differs from a good account by one spoiled field.
    auto internet = [](auto spoil) {
        MailAccountFields fields = GoodInternet();
        spoil(fields);
        return fields;
    };
    auto postOffice = [](auto spoil) {
        MailAccountFields fields = GoodPostOffice();
        spoil(fields);
        return fields;
    };
    // The empty account shows the order reasons come in: inbox server, sending server, user, name,
    // address. 65535 passes while 70000 fails. A Missing folder is no field problem, since OK
    // offers to make it. A post office account ignores a bad server port.
    const Case cases[] = {
        {"internet, good", GoodInternet(), {}, ""},
        {"post office, good", GoodPostOffice(), {}, ""},
        {"internet, empty",
         MailAccountFields{},
         {AccountField::InboxServer, AccountField::SmtpServer, AccountField::UserName,
          AccountField::DisplayName, AccountField::Address},
         "Enter the incoming mail server."},
        {"server with a space",
         internet([](auto& f) { f.SmtpServer = QStringLiteral("smtp example"); }),
         {AccountField::SmtpServer},
         "A server name has no spaces, \"/\" or \"@\"."},
        {"server with a slash",
         internet([](auto& f) { f.InboxServer = QStringLiteral("imap/x"); }),
         {AccountField::InboxServer},
         "A server name has no spaces, \"/\" or \"@\"."},
        {"inbox port",
         internet([](auto& f) { f.InboxPort = 70000; }),
         {AccountField::InboxPort},
         "A port is 1 to 65535 (0 for the usual one)."},
        {"highest port", internet([](auto& f) { f.SmtpPort = 65535; }), {}, ""},
        {"user of spaces",
         internet([](auto& f) { f.UserName = QStringLiteral("  "); }),
         {AccountField::UserName},
         "Enter the user name of your mail account."},
        {"name of spaces",
         postOffice([](auto& f) { f.DisplayName = QStringLiteral("  "); }),
         {AccountField::DisplayName},
         "Enter your name."},
        {"two @",
         internet([](auto& f) { f.Address = QStringLiteral("a@b@c"); }),
         {AccountField::Address},
         nullptr},
        {"post office takes no address", postOffice([](auto&) {}), {}, ""},
        {"post office address checked",
         postOffice([](auto& f) { f.Address = QStringLiteral("bob"); }),
         {AccountField::Address},
         nullptr},
        {"post office path not whole",
         postOffice([](auto& f) { f.PostOfficeFolder = QStringLiteral("shared/post"); }),
         {AccountField::PostOfficeFolder},
         "Enter the whole path, from \"/\"."},
        {"post office a file",
         postOffice([](auto& f) { f.PostOfficeFolder = QStringLiteral("/srv/file"); }),
         {AccountField::PostOfficeFolder},
         "This is a file, not a folder."},
        {"post office closed",
         postOffice([](auto& f) { f.PostOfficeFolder = QStringLiteral("/srv/closed"); }),
         {AccountField::PostOfficeFolder},
         "Marrowdale cannot read and write this folder."},
        {"post office missing",
         postOffice([](auto& f) { f.PostOfficeFolder = QStringLiteral("/srv/new"); }),
         {},
         ""},
        {"post office ignores the servers", postOffice([](auto& f) { f.InboxPort = 70000; }), {}, ""},
    };
    // Three folder paths each answer a different bad state; every other path reads Usable.
    RecordingFolders folders;
    folders.States = {{QStringLiteral("/srv/file"), FolderState::NotAFolder},
                      {QStringLiteral("/srv/closed"), FolderState::NotUsable},
                      {QStringLiteral("/srv/new"), FolderState::Missing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FieldReason> reasons = AccountProblems(c.fields, folders);
        EXPECT_EQ(FieldsOf(reasons), c.refused);
        for (const FieldReason& reason : reasons)
            EXPECT_FALSE(reason.Reason.isEmpty());
        // Skipped both for a null text and for a case that expects no reasons.
        if (c.firstReason && !reasons.empty()) {
            EXPECT_EQ(reasons.front().Reason, QString::fromUtf8(c.firstReason));
        }
    }
    // Judging the fields only asks folder states: it never asks the user, marks or makes anything.
    EXPECT_TRUE(folders.Calls.empty());
}

// The note beside the folder names the folder the other player enters, and
// that he must be able to open it, only for a path the dialog accepts; for
// any other the reason beside the field speaks alone.
TEST(MailAccountFields, TheFolderNoteNamesOnlyAFolderTheDialogAccepts)
{
    // "/srv/file/post" lies under a file, so it answers CannotBeMade.
    RecordingFolders folders;
    folders.States = {{QStringLiteral("/srv/file"), FolderState::NotAFolder},
                      {QStringLiteral("/srv/closed"), FolderState::NotUsable},
                      {QStringLiteral("/srv/new"), FolderState::Missing},
                      {QStringLiteral("/srv/file/post"), FolderState::CannotBeMade}};
    const QString note = QStringLiteral(
        "The other player enters this same folder and must be able to open it (two users of this "
        "computer: a folder their group shares): ");
    // The note appears only for an absolute folder that is Usable or Missing, and names it
    // cleaned, as "/srv/new/" shows. A "~" path is not expanded, and is treated like the relative
    // one.
    const std::pair<const char*, QString> cases[] = {
        {"/srv/chess", note + QStringLiteral("/srv/chess")},
        {"/srv/new/", note + QStringLiteral("/srv/new")},
        {"~/chess-po", QString()},
        {"chess-po", QString()},
        {"/srv/file", QString()},
        {"/srv/closed", QString()},
        {"/srv/file/post", QString()},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        // Note and problem exclude each other: for every case exactly one is shown.
        EXPECT_EQ(PostOfficeFolderNote(QString::fromUtf8(typed), folders), shown);
        EXPECT_EQ(PostOfficeFolderProblem(QString::fromUtf8(typed), folders).isEmpty(),
                  !shown.isEmpty());
    }
}

TEST(MailAccountFields, OkMakesAMissingPostOfficeOnlyWhenConfirmed)
{
    struct Case {
        const char* what;
        MailAccountFields fields;
        FolderState state;
        bool agree;
        bool makes;
        // FolderNotMade and CreateDeclined arise only after the fields pass.
        AccountOkOutcome outcome;
        std::vector<AccountField> reasons;
        // Whether the first refused field should take focus. In these cases that holds only for
        // refusals found before any folder step, not for a folder that could not be made.
        bool focus;
        std::vector<std::string> calls;
        // The moves that waited in the folder in use, gone, can be marked.
        bool marks = true;
    };
    // An internet account missing two fields, refused with no folder calls at all.
    MailAccountFields refused = GoodInternet();
    refused.UserName.clear();
    refused.DisplayName.clear();
    // A relative folder is refused even though its state would be Missing, so no create question
    // is put.
    MailAccountFields notWhole = GoodPostOffice();
    notWhole.PostOfficeFolder = QStringLiteral("post");
    // The same folder as the one in use, spelt otherwise.
    MailAccountFields inUse = GoodPostOffice();
    inUse.PostOfficeFolder = QStringLiteral("/srv/./post/");
    // The cleaned form of both GoodPostOffice's folder and inUse's, and so the path every recorded
    // call names.
    const std::string path = "/srv/post";
    // An internet account never consults folders even where State would say Missing. A Usable
    // folder is accepted without calls. A declined question stops before Make. A failed Make
    // refuses the folder field without focus.
    const Case cases[] = {
        {"internet",
         GoodInternet(),
         FolderState::Missing,
         true,
         true,
         AccountOkOutcome::Accepted,
         {},
         false,
         {}},
        {"refused",
         refused,
         FolderState::Usable,
         true,
         true,
         AccountOkOutcome::FieldsRefused,
         {AccountField::UserName, AccountField::DisplayName},
         true,
         {}},
        {"not whole",
         notWhole,
         FolderState::Missing,
         true,
         true,
         AccountOkOutcome::FieldsRefused,
         {AccountField::PostOfficeFolder},
         true,
         {}},
        {"folder there",
         GoodPostOffice(),
         FolderState::Usable,
         true,
         true,
         AccountOkOutcome::Accepted,
         {},
         false,
         {}},
        {"declined",
         GoodPostOffice(),
         FolderState::Missing,
         false,
         true,
         AccountOkOutcome::CreateDeclined,
         {},
         false,
         {"ConfirmCreate(" + path + ")"}},
        {"not made",
         GoodPostOffice(),
         FolderState::Missing,
         true,
         false,
         AccountOkOutcome::FolderNotMade,
         {AccountField::PostOfficeFolder},
         false,
         {"ConfirmCreate(" + path + ")", "Make(" + path + ")"}},
        {"made",
         GoodPostOffice(),
         FolderState::Missing,
         true,
         true,
         AccountOkOutcome::Accepted,
         {},
         false,
         {"ConfirmCreate(" + path + ")", "Make(" + path + ")"}},
        // What waited in the folder that went is marked before the new one
        // is made, so that no stop between strands it, and settled only
        // once it is: nothing speaks of a new folder that is not there.
        {"the folder in use, gone",
         inUse,
         FolderState::Missing,
         true,
         true,
         AccountOkOutcome::Accepted,
         {},
         false,
         {"ConfirmCreate(" + path + ", in use)", "Making(" + path + ")", "Make(" + path + ")",
          "Made(" + path + ")"}},
        {"the folder in use, gone, could not be made",
         inUse,
         FolderState::Missing,
         true,
         false,
         AccountOkOutcome::FolderNotMade,
         {AccountField::PostOfficeFolder},
         false,
         {"ConfirmCreate(" + path + ", in use)", "Making(" + path + ")", "Make(" + path + ")"}},
        // Marks that could not be written (a full data folder): a folder
        // made would leave those moves named as waiting in it, untold
        // once the opponent opens his mailbox there. Nothing is made.
        {"the folder in use, gone, its moves not marked",
         inUse,
         FolderState::Missing,
         true,
         true,
         AccountOkOutcome::FolderNotMade,
         {AccountField::PostOfficeFolder},
         false,
         {"ConfirmCreate(" + path + ", in use)", "Making(" + path + ")"},
         false},
        {"the folder in use, gone, not made anew",
         inUse,
         FolderState::Missing,
         false,
         true,
         AccountOkOutcome::CreateDeclined,
         {},
         false,
         {"ConfirmCreate(" + path + ", in use)"}},
    };
    // A fresh recorder per case, so no case sees another's calls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingFolders folders;
        // Only the cleaned path answers the case's state; any other path reads Usable.
        folders.States = {{QStringLiteral("/srv/post"), c.state}};
        folders.Agree = c.agree;
        folders.Makes = c.makes;
        folders.Marks = c.marks;
        // The third argument is the folder in use. Only inUse's fields get "/srv/post", so
        // GoodPostOffice, whose folder is the same path written plainly, still gets the plain
        // question and no Making or Made steps. The in-use match is against this argument, not
        // against an earlier account.
        const AccountOkResult result = ConfirmAccountFields(
            c.fields, folders,
            c.fields.PostOfficeFolder == inUse.PostOfficeFolder ? QStringLiteral("/srv/post")
                                                                : QStringLiteral("/srv/elsewhere"));
        EXPECT_EQ(result.Outcome, c.outcome);
        EXPECT_EQ(FieldsOf(result.Reasons), c.reasons);
        EXPECT_EQ(result.FocusFirstReason, c.focus);
        EXPECT_EQ(folders.Calls, c.calls);
        // The two FolderNotMade texts tell apart a folder Make could not create from marks that
        // could not be written before it.
        if (c.outcome == AccountOkOutcome::FolderNotMade) {
            EXPECT_EQ(result.Reasons.front().Reason,
                      c.marks ? QStringLiteral("The folder could not be made here.")
                              : QStringLiteral("Your moves that wait in the folder that went from "
                                               "here could not be noted in Marrowdale's data "
                                               "folder (it may be full, or not writable): free "
                                               "space there, or make it writable, and try again."));
        }
    }
}

// The folder of the saved account may only be out of reach (a disk not
// mounted): the question says so, and that Create would start another,
// empty post office. A folder never used is simply new.
TEST(MailAccountFields, TheCreateQuestionSaysWhetherTheFolderWasInUse)
{
    // The saved folder is written uncleaned; the folder in use comes back cleaned.
    MailAccount saved;
    saved.PostOfficeFolder = "/srv/./post";
    saved.Saved = true;
    // A saved post office account with no folder uses the default, so that whole path is its
    // folder in use.
    MailAccount savedDefault = saved;
    savedDefault.PostOfficeFolder.clear();
    // An account never saved has no folder in use, whatever its folder field says.
    MailAccount neverSaved = saved;
    neverSaved.Saved = false;
    // Naming an inbox server makes the account an internet one, which has no post office folder in
    // use.
    MailAccount internet = saved;
    internet.InboxServer = "imap.example.org";
    const struct {
        const char* what;
        MailAccount account;
        QString inUse;
    } accounts[] = {
        {"saved", saved, QStringLiteral("/srv/post")},
        {"saved, the default folder", savedDefault, WholePostOfficePath(QString())},
        {"never saved", neverSaved, QString()},
        {"an internet account", internet, QString()},
    };
    for (const auto& c : accounts) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PostOfficeFolderInUse(c.account), c.inUse);
    }

    // Both forms of the question end with this sentence about the other player.
    const QString otherPlayer =
        QStringLiteral("The other player must enter this same folder, and be able to open it.");
    // In both forms the path sits between "||" marks inside the question text.
    EXPECT_EQ(CreateFolderQuestion(QStringLiteral("/srv/post"), false),
              QStringLiteral("The post office folder||/srv/post||does not exist yet. Create it? ")
                  + otherPlayer);
    EXPECT_EQ(CreateFolderQuestion(QStringLiteral("/srv/post"), true),
              QStringLiteral("The post office folder||/srv/post||that your mail account uses is not "
                             "there: it may be on a disk that is not there now. Create starts a new, "
                             "empty post office in its place. ")
                  + otherPlayer);
}

TEST(MailAccountFields, APasswordCrossesUnencryptedOnlyOverNoneToAnotherComputer)
{
    struct Case {
        const char* what;
        ConnectionSecurity inbox;
        ConnectionSecurity smtp;
        bool smtpLogOn;
        const char* server;
        bool inboxInClear;
        bool smtpInClear;
    };
    using S = ConnectionSecurity;
    const Case cases[] = {
        {"TLS and STARTTLS", S::Tls, S::StartTls, true, "mail.example.org", false, false},
        {"inbox None", S::None, S::Tls, true, "mail.example.org", true, false},
        {"sending None with a log-on", S::Tls, S::None, true, "mail.example.org", false, true},
        {"sending None without one", S::Tls, S::None, false, "mail.example.org", false, false},
        {"loopback address", S::None, S::None, true, "127.0.0.1", false, false},
        {"another loopback address", S::None, S::None, true, "127.3.2.1", false, false},
        {"localhost", S::None, S::None, true, " LocalHost ", false, false},
        {"IPv6 loopback", S::None, S::None, true, "::1", false, false},
        {"not quite loopback", S::None, S::None, true, "127.0.0.1.example.org", true, true},
        {"a network address", S::None, S::None, true, "10.0.0.1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailAccountFields fields = GoodInternet();
        fields.InboxSecurity = c.inbox;
        fields.SmtpSecurity = c.smtp;
        fields.SmtpAuthentication = c.smtpLogOn;
        // Both servers get the same name, so one string tests both checks.
        fields.InboxServer = fields.SmtpServer = QString::fromLatin1(c.server);
        EXPECT_EQ(InboxLogOnUnencrypted(fields), c.inboxInClear);
        EXPECT_EQ(SmtpLogOnUnencrypted(fields), c.smtpInClear);
        // A post office account sends no password to a server, so neither check flags it, whatever
        // the security settings say.
        fields.Internet = false;
        EXPECT_FALSE(InboxLogOnUnencrypted(fields) || SmtpLogOnUnencrypted(fields));
    }
}

// The folder Create makes is the group's to share, as the post office's
// mailboxes are, whatever the umask: group-writable and set-group-id, and
// so are the folders it had to make above it.
TEST(MailAccountFields, TheFolderCreateMakesIsSharedWithTheGroup)
{
    // 077 would strip every group bit and 0 would leave bits for others. The expected mode is the
    // same under all three, so Make must set it explicitly.
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
        SCOPED_TRACE(mask);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString above = home.filePath(QStringLiteral("chess"));
        const QString office = above + QStringLiteral("/post office");
        // The umask is process-wide, so it is restored right after Make, before any assertion can
        // leave this test early.
        const mode_t previous = umask(mask);
        const bool made = DiskPostOfficeFolders().Make(office);
        umask(previous);
        ASSERT_TRUE(made);
        // Both the post office and the parent folder Make had to create on the way.
        for (const QString& folder : {office, above}) {
            struct stat info { };
            ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            // 07777 keeps the set-id and sticky bits as well as the permissions. 02770 is
            // set-group-id plus read, write and search for owner and group, and nothing for
            // others.
            EXPECT_EQ(info.st_mode & 07777, 02770u) << folder.toStdString();
        }
        // The folder just made must read as Usable through the same port.
        EXPECT_EQ(DiskPostOfficeFolders().State(office), FolderState::Usable);
    }
}

// A folder can be made only where the nearest thing that is there is a
// folder this user may write: under a file it cannot, and the dialog says
// so before it offers to make one.
TEST(MailAccountFields, AFolderThatCannotBeMadeIsToldAsSuch)
{
    // A real temporary folder, so DiskPostOfficeFolders answers from the disk.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile file(home.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const DiskPostOfficeFolders disk;
    // A file anywhere above the path makes it CannotBeMade, however deep. A chain of missing
    // folders is only Missing, because each can be made in turn.
    EXPECT_EQ(disk.State(home.filePath(QStringLiteral("file/post"))), FolderState::CannotBeMade);
    EXPECT_EQ(disk.State(home.filePath(QStringLiteral("file/deeper/post"))), FolderState::CannotBeMade);
    EXPECT_EQ(disk.State(home.filePath(QStringLiteral("new/deeper/post"))), FolderState::Missing);
    // A folder under a file gets the same text as a failed Make, and no note, so the dialog does
    // not offer to create it.
    EXPECT_EQ(PostOfficeFolderProblem(home.filePath(QStringLiteral("file/post")), disk),
              QStringLiteral("The folder could not be made here."));
    EXPECT_TRUE(PostOfficeFolderNote(home.filePath(QStringLiteral("file/post")), disk).isEmpty());
}

} // namespace

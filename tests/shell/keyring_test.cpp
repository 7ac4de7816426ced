// The mail password in a real keyring: the tests' own GNOME Keyring on a
// session bus of their own (tests/keyring), one that is there but never
// answers, and no session bus at all. Each suite runs in a process of its
// own, pointed at its bus by ctest.
#include "foundation/global_setup.h"
#include "foundation/msg_form.h"
#include "platform/mail_account_settings.h"
#include "platform/qt_keychain_passwords.h"
#include "platform/registry.h"
#include "shell/mail_account_dialog.h"
#include "shell/program_services.h"
#include "tests/mail/fake_password_keyring.h"
#include "tests/shell/shell_test_support.h"
#include "tests/shell/unproven_servers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace MailSupport;
using SysTraySupport::SettingsAccountStore;

namespace {

// Signs on at once and remembers the account it was opened with.
class RecordingService : public MailService {
public:
    explicit RecordingService(MailAccount* opened, const MailAccount& account) { *opened = account; }
    bool SignOn() override { return signedOn_ = true; }
    void SignOff() override { signedOn_ = false; }
    bool IsSignedOn() const override { return signedOn_; }
    bool ListInbox(InboxScope, std::vector<InboxMessage>&) override { return true; }
    bool ReadBody(const std::string&, std::string&) override { return false; }
    bool Delete(const std::string&) override { return false; }
    bool Send(const OutgoingMail&) override { return true; }
    std::string LastError() const override { return {}; }

private:
    bool signedOn_ = false;
};

// A keyring that answers, or stops answering, or answers again: the one
// it asks is the test's to change.
class SwitchedKeyring : public PasswordKeyring {
public:
    explicit SwitchedKeyring(PasswordKeyring* keyring) : keyring_(keyring) { }
    void Use(PasswordKeyring* keyring) { keyring_ = keyring; }
    KeyringAnswer Read(const std::string& key, std::string& password) override
    {
        return keyring_->Read(key, password);
    }
    KeyringAnswer Write(const std::string& key, const std::string& password) override
    {
        return keyring_->Write(key, password);
    }
    KeyringAnswer Remove(const std::string& key) override { return keyring_->Remove(key); }

private:
    PasswordKeyring* keyring_;
};

// One start of the program's mail: the account store over the settings
// file and the keyring, and the sign-on through it.
struct Start {
    explicit Start(PasswordKeyring* keyring = nullptr)
        : Accounts(keyring), Mail(Accounts, {}, [this](const MailAccount& account) {
              LoggedOnWith.push_back(account.Password);
              return std::make_unique<RecordingService>(&Opened, account);
          })
    {
    }
    SettingsAccountStore Accounts;
    AccountMailService Mail;
    MailAccount Opened;
    // The password of every log-on tried.
    std::vector<std::string> LoggedOnWith;
};

class KeyringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::EnsureQtApp();
        ASSERT_TRUE(config.isValid() && data.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }

    // An account of this test alone: the tests share the keyring.
    static MailAccount Account(const std::string& password)
    {
        MailAccount account;
        account.InboxServer = "imap.keyring.test";
        account.SmtpServer = "smtp.keyring.test";
        account.UserName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        account.Password = password;
        account.Address = "player@keyring.test";
        account.DisplayName = "Player";
        return account;
    }

    // The settings file's bytes, as a backup or a sync tool would copy them.
    static std::string SettingsFileBytes()
    {
        QFile file(Registry::StoreFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    static KeyringAnswer ReadKeyring(const MailAccount& account, std::string& password)
    {
        return DesktopKeyring().Read(PasswordKeyFor(account), password);
    }

    QTemporaryDir config;
    QTemporaryDir data;
    TestSupport::ScriptedHost host;
};

using RealKeyring = KeyringTest;

TEST_F(RealKeyring, ThePasswordIsReadBackAtTheNextStartAndTheFileHoldsNone)
{
    const MailAccount account = Account("first-start-pw");
    {
        Start first;
        host.Script = [&](QWidget& window) {
            auto& d = static_cast<MailAccountDialog&>(window);
            EXPECT_TRUE(d.PasswordPlaceText->text().isEmpty()) << "a keyring answers";
            d.InternetMail->setChecked(true);
            d.InboxServer->setText(QString::fromStdString(account.InboxServer));
            d.SmtpServer->setText(QString::fromStdString(account.SmtpServer));
            d.UserName->setText(QString::fromStdString(account.UserName));
            d.Password->setText(QString::fromStdString(account.Password));
            d.DisplayName->setText(QString::fromStdString(account.DisplayName));
            d.Address->setText(QString::fromStdString(account.Address));
            d.OkButton_Click();
        };
        ASSERT_TRUE(first.Mail.SignOn());
        EXPECT_EQ(host.ModalRuns, 1);
        EXPECT_EQ(first.Opened.Password, "first-start-pw");
    }
    EXPECT_NE(SettingsFileBytes().find(account.UserName), std::string::npos);
    EXPECT_EQ(SettingsFileBytes().find("first-start-pw"), std::string::npos) << SettingsFileBytes();
    std::string kept;
    ASSERT_EQ(ReadKeyring(account, kept), KeyringAnswer::Done);
    EXPECT_EQ(kept, "first-start-pw");

    Start second;
    ASSERT_TRUE(second.Mail.SignOn());
    EXPECT_EQ(host.ModalRuns, 1) << "nothing asked at the second start";
    EXPECT_EQ(second.Opened.Password, "first-start-pw");
    EXPECT_FALSE(second.Opened.NoKeyringAnswered);
}

TEST_F(RealKeyring, ThePasswordChangedThroughTheDialogReplacesTheOldOne)
{
    MailAccount account = Account("old-pw-in-keyring");
    Start start;
    ASSERT_TRUE(start.Accounts.Save(account).Written);
    const MailAccount before = account;
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        EXPECT_EQ(d.Password->text(), QStringLiteral("old-pw-in-keyring"));
        d.UserName->setText(d.UserName->text() + QStringLiteral(".new"));
        d.Password->setText(QStringLiteral("new-pw-in-keyring"));
        d.OkButton_Click();
    };
    const std::optional<MailAccount> changed = AskForMailAccount(start.Mail.CurrentAccount());
    ASSERT_TRUE(changed.has_value());
    ASSERT_TRUE(start.Mail.ChangeAccount(*changed));

    std::string kept;
    EXPECT_EQ(ReadKeyring(before, kept), KeyringAnswer::NotFound) << "the old user's entry is gone";
    ASSERT_EQ(ReadKeyring(*changed, kept), KeyringAnswer::Done);
    EXPECT_EQ(kept, "new-pw-in-keyring");
    const std::string bytes = SettingsFileBytes();
    EXPECT_EQ(bytes.find("old-pw-in-keyring"), std::string::npos);
    EXPECT_EQ(bytes.find("new-pw-in-keyring"), std::string::npos);
    ASSERT_TRUE(start.Mail.SignOn());
    EXPECT_EQ(start.Opened.Password, "new-pw-in-keyring");

    // Replaced by the post office, the account keeps no password anywhere.
    MailAccount office;
    office.DisplayName = "Player";
    ASSERT_TRUE(start.Mail.ChangeAccount(office));
    EXPECT_EQ(ReadKeyring(*changed, kept), KeyringAnswer::NotFound);
}

// The keyring does not answer as the mail account dialog opens (a locked
// one whose unlock the player answers late), so the dialog shows no
// password; the player changes only the user name, or only the inbox
// server, and presses OK. The password, never read, is not lost: answering
// at OK, the keyring gives it to the new user name or server and the next
// start reads it there; still silent, it keeps the old entry, and the
// sign-on that follows asks for the password beside its field, logging on
// with no empty one even when the keyring answers by then.
TEST_F(RealKeyring, APasswordNeverReadIsKeptThroughAChangedUserNameOrServer)
{
    struct Case {
        const char* what;
        QLineEdit* MailAccountDialog::*field;
        bool answersAtOk;
    };
    const Case cases[] = {
        {"user name, keyring answering at OK", &MailAccountDialog::UserName, true},
        {"inbox server, keyring answering at OK", &MailAccountDialog::InboxServer, true},
        {"user name, keyring silent at OK", &MailAccountDialog::UserName, false},
        {"inbox server, keyring silent at OK", &MailAccountDialog::InboxServer, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailTesting::FakePasswordKeyring silent;
        silent.Answers = false;
        SwitchedKeyring keyring(&DesktopKeyring());
        MailAccount account = Account("pw-never-read-" + std::to_string(++number));
        account.UserName += "." + std::to_string(number);
        Start start(&keyring);
        ASSERT_TRUE(start.Accounts.Save(account).Written);
        keyring.Use(&silent);

        QString note;
        MailAccount changed;
        host.Script = [&](QWidget& window) {
            auto& d = static_cast<MailAccountDialog&>(window);
            note = d.PasswordPlaceText->text();
            EXPECT_TRUE(d.Password->text().isEmpty());
            QLineEdit* field = d.*c.field;
            field->setText(field->text() + QStringLiteral(".changed"));
            if (c.answersAtOk)
                keyring.Use(&DesktopKeyring());
            d.OkButton_Click();
        };
        const std::optional<MailAccount> confirmed = AskForMailAccount(start.Mail.CurrentAccount());
        ASSERT_TRUE(confirmed.has_value());
        ASSERT_TRUE(start.Mail.ChangeAccount(*confirmed));
        EXPECT_EQ(note, PasswordNotReadNote);
        EXPECT_EQ(SettingsFileBytes().find(account.Password), std::string::npos);

        std::string kept;
        if (c.answersAtOk) {
            EXPECT_EQ(ReadKeyring(account, kept), KeyringAnswer::NotFound) << "the old entry is gone";
            Start next;
            ASSERT_TRUE(next.Mail.SignOn());
            EXPECT_EQ(next.Opened.Password, account.Password);
            EXPECT_EQ(PasswordKeyFor(next.Opened), PasswordKeyFor(*confirmed));
            continue;
        }
        ASSERT_EQ(ReadKeyring(account, kept), KeyringAnswer::Done) << "the old entry is kept";
        EXPECT_EQ(kept, account.Password);
        // Still silent, the sign-on that follows asks for the password and
        // tries no log-on. The user-name case: the keyring answers while
        // the dialog is up, and OK with the field still empty moves the
        // password to the new key and logs on with it. The server case:
        // Cancel, and the next start, the keyring answering, moves it.
        const bool okOnceAnswering = c.field == &MailAccountDialog::UserName;
        QString problem;
        host.Script = [&](QWidget& window) {
            auto& d = static_cast<MailAccountDialog&>(window);
            problem = d.ProblemText->text();
            note = d.PasswordPlaceText->text();
            EXPECT_TRUE(start.Opened.InboxServer.empty()) << "no log-on was tried";
            if (okOnceAnswering) {
                keyring.Use(&DesktopKeyring());
                d.OkButton_Click();
            } else {
                d.CancelButton_Click();
            }
        };
        const int dialogs = host.ModalRuns;
        EXPECT_EQ(start.Mail.SignOn(), okOnceAnswering);
        EXPECT_EQ(host.ModalRuns, dialogs + 1);
        EXPECT_EQ(problem, QString::fromStdString(PasswordLeftBehindFailure));
        EXPECT_EQ(note, PasswordNotReadNote);
        EXPECT_EQ(start.Opened.Password, okOnceAnswering ? account.Password : std::string());
        keyring.Use(&DesktopKeyring());
        Start next;
        ASSERT_TRUE(next.Mail.SignOn());
        EXPECT_EQ(next.Opened.Password, account.Password);
        EXPECT_EQ(PasswordKeyFor(next.Opened), PasswordKeyFor(*confirmed));
        EXPECT_EQ(ReadKeyring(account, kept), KeyringAnswer::NotFound) << "the old entry is gone";
        EXPECT_EQ(SettingsFileBytes().find(account.Password), std::string::npos);
    }
}

// Where a password never read was left has one record, the account as
// saved. The user name is changed with the keyring silent at OK, so the
// password stays under the old one; the keyring answers and a sign-on moves
// it. The dialog is opened again with the keyring late and the inbox server
// changed: OK, the keyring answering by then or still silent, starts from
// where the password is now, not from where it was once left. No log-on of
// the run or of the next start uses an empty password, and the next start
// reads it.
TEST_F(RealKeyring, WhereAPasswordWasLeftIsKnownFromTheSavedAccountAlone)
{
    int number = 0;
    for (const bool answersAtOk : {true, false}) {
        SCOPED_TRACE(answersAtOk ? "the keyring answering at the second OK" : "still silent");
        MailTesting::FakePasswordKeyring silent;
        silent.Answers = false;
        SwitchedKeyring keyring(&DesktopKeyring());
        MailAccount account = Account("pw-left-once-" + std::to_string(++number));
        account.UserName += "." + std::to_string(number);
        Start start(&keyring);
        ASSERT_TRUE(start.Accounts.Save(account).Written);
        const auto changeInDialog = [&](QLineEdit* MailAccountDialog::*field, bool answering) {
            keyring.Use(&silent);
            host.Script = [&, field, answering](QWidget& window) {
                auto& d = static_cast<MailAccountDialog&>(window);
                EXPECT_TRUE(d.Password->text().isEmpty()) << "the keyring was late";
                (d.*field)->setText((d.*field)->text() + QStringLiteral(".changed"));
                if (answering)
                    keyring.Use(&DesktopKeyring());
                d.OkButton_Click();
            };
            const std::optional<MailAccount> confirmed = AskForMailAccount(start.Mail.CurrentAccount());
            EXPECT_TRUE(confirmed.has_value());
            EXPECT_TRUE(confirmed && start.Mail.ChangeAccount(*confirmed));
            return confirmed.value_or(MailAccount{});
        };

        const MailAccount renamed = changeInDialog(&MailAccountDialog::UserName, false);
        keyring.Use(&DesktopKeyring());
        ASSERT_TRUE(start.Mail.SignOn());
        EXPECT_EQ(start.Opened.Password, account.Password);

        const MailAccount moved = changeInDialog(&MailAccountDialog::InboxServer, answersAtOk);
        // The sign-on of the same run: with the password, or with none
        // tried while the keyring stays silent.
        host.Script = [](QWidget& window) {
            static_cast<MailAccountDialog&>(window).CancelButton_Click();
        };
        EXPECT_EQ(start.Mail.SignOn(), answersAtOk);

        keyring.Use(&DesktopKeyring());
        Start next(&keyring);
        ASSERT_TRUE(next.Mail.SignOn());
        EXPECT_EQ(next.Opened.Password, account.Password);
        EXPECT_EQ(PasswordKeyFor(next.Opened), PasswordKeyFor(moved));
        for (const auto* logOns : {&start.LoggedOnWith, &next.LoggedOnWith})
            for (const std::string& password : *logOns)
                EXPECT_EQ(password, account.Password) << "no log-on with an empty password";
        std::string kept;
        EXPECT_EQ(ReadKeyring(account, kept), KeyringAnswer::NotFound) << "the first entry is gone";
        EXPECT_EQ(ReadKeyring(renamed, kept), KeyringAnswer::NotFound) << "the second entry is gone";
        EXPECT_EQ(SettingsFileBytes().find(account.Password), std::string::npos);
    }
}

TEST_F(RealKeyring, APasswordInAnOldSettingsFileIsMovedIntoTheKeyring)
{
    const MailAccount account = Account("pw-of-an-old-file");
    // As an older Marrowdale kept it: in the file.
    ASSERT_TRUE(SaveMailAccount(account).Written);
    ASSERT_NE(SettingsFileBytes().find("pw-of-an-old-file"), std::string::npos);

    Start start;
    ASSERT_TRUE(start.Mail.SignOn());
    EXPECT_EQ(start.Opened.Password, "pw-of-an-old-file");
    EXPECT_EQ(SettingsFileBytes().find("pw-of-an-old-file"), std::string::npos) << SettingsFileBytes();
    std::string kept;
    ASSERT_EQ(ReadKeyring(account, kept), KeyringAnswer::Done);
    EXPECT_EQ(kept, "pw-of-an-old-file");
    EXPECT_EQ(Start().Accounts.Load()->Password, "pw-of-an-old-file");
}

// Where no keyring is reached, the password stays in the owner-only file
// and the dialog says so.
void ExpectThePasswordKeptInTheFile(TestSupport::ScriptedHost& host, PasswordKeyring* keyring,
                                    const MailAccount& account, const std::string& bytes)
{
    EXPECT_NE(bytes.find(account.Password), std::string::npos);
    Start start(keyring);
    ASSERT_TRUE(start.Mail.SignOn());
    EXPECT_EQ(start.Opened.Password, account.Password);
    EXPECT_TRUE(start.Opened.NoKeyringAnswered);
    QString shown;
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        shown = d.PasswordPlaceText->text();
        EXPECT_EQ(d.Password->text(), QString::fromStdString(account.Password));
        d.CancelButton_Click();
    };
    AskForMailAccount(start.Mail.CurrentAccount());
    EXPECT_EQ(shown, QStringLiteral("Kept in Marrowdale's own settings file: no keyring answered"));
}

using NoSessionBus = KeyringTest;

TEST_F(NoSessionBus, ThePasswordStaysInTheFileAndSignOnWorks)
{
    const MailAccount account = Account("pw-without-a-bus");
    // The first account, typed into the dialog that sign-on shows.
    {
        Start first;
        host.Script = [&](QWidget& window) {
            auto& d = static_cast<MailAccountDialog&>(window);
            d.InternetMail->setChecked(true);
            EXPECT_FALSE(d.PasswordPlaceText->text().isEmpty()) << "no keyring answers";
            d.InboxServer->setText(QString::fromStdString(account.InboxServer));
            d.SmtpServer->setText(QString::fromStdString(account.SmtpServer));
            d.UserName->setText(QString::fromStdString(account.UserName));
            d.Password->setText(QString::fromStdString(account.Password));
            d.DisplayName->setText(QString::fromStdString(account.DisplayName));
            d.Address->setText(QString::fromStdString(account.Address));
            d.OkButton_Click();
        };
        ASSERT_TRUE(first.Mail.SignOn());
        EXPECT_EQ(first.Opened.Password, account.Password);
    }
    ExpectThePasswordKeptInTheFile(host, nullptr, account, SettingsFileBytes());
}

// The password is in the keyring and the file holds none, and at sign-on
// no keyring answers: no log-on with an empty password, which the server
// would refuse as a wrong one, but the words saying why, and the dialog
// asking for the password beside its field; typed there, it signs on and
// stays in the file.
TEST_F(NoSessionBus, APasswordInAKeyringThatDoesNotAnswerIsAskedForNotSentEmpty)
{
    const MailAccount account = Account("pw-in-an-unreachable-keyring");
    MailTesting::FakePasswordKeyring elsewhere;
    ASSERT_TRUE(SaveMailAccount(account, &elsewhere).Written);
    ASSERT_EQ(SettingsFileBytes().find(account.Password), std::string::npos);

    Start start;
    std::vector<QString> problems;
    QString note;
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        problems.push_back(d.ProblemText->text());
        note = d.PasswordPlaceText->text();
        EXPECT_TRUE(d.Password->text().isEmpty());
        d.CancelButton_Click();
    };
    EXPECT_FALSE(start.Mail.SignOn());
    EXPECT_TRUE(start.Opened.InboxServer.empty()) << "no log-on was tried";
    EXPECT_EQ(problems, std::vector<QString>{QString::fromStdString(PasswordNotReadFailure)});
    EXPECT_EQ(note, PasswordNotReadNote);

    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        d.Password->setText(QString::fromStdString(account.Password));
        d.OkButton_Click();
    };
    ASSERT_TRUE(start.Mail.SignOn());
    EXPECT_EQ(start.Opened.Password, account.Password);
    EXPECT_NE(SettingsFileBytes().find(account.Password), std::string::npos);
}

using SilentKeyring = KeyringTest;

// The keyring owns its name on the bus and never answers: every question
// gives up at the deadline, the windows answering meanwhile.
TEST_F(SilentKeyring, TheDialogAndSignOnAnswerWithinTheDeadline)
{
    constexpr std::chrono::milliseconds deadline{1500};
    QtKeychainPasswords keyring(deadline);
    const MailAccount account = Account("pw-beside-a-silent-keyring");
    ASSERT_TRUE(SaveMailAccount(account).Written);

    // "Mail account..." in the program: the account is read on the mail
    // thread (the keyring asked to take the file's password) while the
    // window thread keeps answering, and the dialog opens.
    Support::SetupGlobalVariables(QStringLiteral("-nodpi -nores -nobpp -nosound"));
    SettingsAccountStore accounts(&keyring);
    SysTraySupport::ProgramServices services(&accounts, QStringLiteral("-nodpi -nores -nobpp -nosound"));
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(10);
    QString shown;
    host.Script = [&](QWidget& window) {
        auto* d = qobject_cast<MailAccountDialog*>(&window);
        ASSERT_NE(d, nullptr);
        shown = d->PasswordPlaceText->text();
        d->CancelButton_Click();
    };
    QElapsedTimer clock;
    clock.start();
    services.ChangeMailAccount();
    EXPECT_EQ(shown, QStringLiteral("Kept in Marrowdale's own settings file: no keyring answered"));
    EXPECT_GE(clock.elapsed(), deadline.count() - 100) << "the keyring was asked";
    EXPECT_LT(clock.elapsed(), deadline.count() + 3000);
    EXPECT_GT(ticks, 10) << "the window thread answered while the keyring was waited for";

    // The question hangs on; later ones are not asked meanwhile but
    // answered at once, the password staying in the file.
    clock.restart();
    ASSERT_TRUE(Start(&keyring).Accounts.Save(account).Written);
    ExpectThePasswordKeptInTheFile(host, &keyring, account, SettingsFileBytes());
    EXPECT_LT(clock.elapsed(), deadline.count());
}

// The keyring answered as the dialog opened (so it said nothing of the
// password's place) and is silent by OK, as one is that asks to be
// unlocked and is answered too late: the password stays in the file, and
// the user is told so in the dialog's own words.
TEST_F(SilentKeyring, OkTellsThatThePasswordStayedInTheFileWhenTheKeyringFellSilent)
{
    MailTesting::FakePasswordKeyring answering;
    QtKeychainPasswords silent(std::chrono::milliseconds{1500});
    SwitchedKeyring keyring(&answering);
    const MailAccount account = Account("pw-in-an-answering-keyring");
    // The program's folders, where the message box finds its skin.
    Support::SetupGlobalVariables(QStringLiteral("-nodpi -nores -nobpp -nosound"));
    Start start(&keyring);
    ASSERT_TRUE(start.Accounts.Save(account).Written);
    ASSERT_EQ(SettingsFileBytes().find("pw-in-an-answering-keyring"), std::string::npos);

    // "Mail account..." as the program does it: the dialog over the account
    // as it stands, then the account confirmed kept.
    QString noteAtOpening;
    std::vector<QString> told;
    const auto changeAccount = [&](const QString& password) {
        host.Script = [&](QWidget& window) {
            if (auto* d = qobject_cast<MailAccountDialog*>(&window)) {
                noteAtOpening = d->PasswordPlaceText->text();
                d->Password->setText(password);
                keyring.Use(&silent);
                d->OkButton_Click();
            } else if (auto* box = qobject_cast<Support::MsgForm*>(&window)) {
                told.push_back(box->FormCaption->text() + QStringLiteral(": ") + box->Message->text());
            }
            window.hide();
        };
        const std::optional<MailAccount> changed = AskForMailAccount(start.Mail.CurrentAccount());
        ASSERT_TRUE(changed.has_value());
        ASSERT_TRUE(start.Mail.ChangeAccount(*changed));
    };
    changeAccount(QStringLiteral("pw-typed-as-the-keyring-fell-silent"));

    EXPECT_EQ(noteAtOpening, QString()) << "the keyring answered as the dialog opened";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Mail password: ") + PasswordInFileNote))
        << told[0].toStdString();
    EXPECT_NE(SettingsFileBytes().find("pw-typed-as-the-keyring-fell-silent"), std::string::npos);
    EXPECT_EQ(answering.Entries[PasswordKeyFor(account)], "pw-in-an-answering-keyring");
    ASSERT_TRUE(start.Mail.SignOn());
    EXPECT_EQ(start.Opened.Password, "pw-typed-as-the-keyring-fell-silent");

    // Confirmed again while the keyring is still silent, the dialog said so
    // itself, and nothing more is told.
    told.clear();
    changeAccount(QStringLiteral("pw-typed-while-the-keyring-is-silent"));
    EXPECT_EQ(noteAtOpening, PasswordInFileNote);
    EXPECT_EQ(told, std::vector<QString>());
    EXPECT_NE(SettingsFileBytes().find("pw-typed-while-the-keyring-is-silent"), std::string::npos);
}

// After the renewal step the sending port, asked anew, takes the
// certificate just trusted at the inbox port of its host, during a send,
// while the keyring has fallen silent: that trust alone is saved. The
// password stays in the keyring, never in the settings file, and nothing
// is told.
TEST_F(SilentKeyring, ACertificateTakenFromTheHostLeavesThePasswordInTheKeyring)
{
    MailTesting::FakePasswordKeyring answering;
    QtKeychainPasswords silent(std::chrono::milliseconds{1500});
    SwitchedKeyring keyring(&answering);
    const std::string renewed = "AB:CD:EF";
    const std::string inbox = "mail.keyring.test:993";
    const std::string sending = "mail.keyring.test:465";
    MailAccount account = Account("pw-that-stays-in-the-keyring");
    account.InboxServer = account.SmtpServer = "mail.keyring.test";
    account.TrustedServerCertificates = {{inbox, renewed}, {sending, ""}};
    SettingsAccountStore accounts(&keyring);
    ASSERT_TRUE(accounts.Save(account).Written);
    ASSERT_EQ(SettingsFileBytes().find(account.Password), std::string::npos);

    MailTesting::FakeMailSystem system;
    int told = 0;
    AccountMailService mail(
        accounts, AccountMailService::AskAccount(),
        [&](const MailAccount& opened) -> std::unique_ptr<MailService> {
            return std::make_unique<ShellTesting::UnprovenServers>(
                system, opened, std::map<std::string, std::string>{{inbox, renewed}, {sending, renewed}},
                inbox, sending);
        },
        [](const CertificateVerdict&) { return true; }, [&] { ++told; });
    ASSERT_TRUE(mail.SignOn());
    keyring.Use(&silent);
    ASSERT_TRUE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));

    const std::string file = SettingsFileBytes();
    EXPECT_EQ(file.find(account.Password), std::string::npos) << file;
    EXPECT_EQ(LoadMailAccount(nullptr).TrustedServerCertificates,
              (std::map<std::string, std::string>{{inbox, renewed}, {sending, renewed}}));
    EXPECT_EQ(told, 0);
    keyring.Use(&answering);
    EXPECT_EQ(answering.Entries[PasswordKeyFor(account)], account.Password);
    const std::optional<MailAccount> next = accounts.Load();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Password, account.Password) << "the next start reads it from the keyring";
}

} // namespace

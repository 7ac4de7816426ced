#include "shell/mail_account_dialog.h"
#include "tests/shell/shell_test_support.h"
#include "tests/shell/unproven_servers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace MailSupport;

namespace {

class MailAccountDialogTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureQtApp(); }
    TestSupport::ScriptedHost host;
};

TEST_F(MailAccountDialogTest, InternetAccountAsTyped)
{
    std::optional<QString> shot;
    int askedUnencrypted = 0;
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        d.ConfirmUnencrypted = [&] { return ++askedUnencrypted > 0; };
        d.InternetMail->setChecked(true);
        QTest::keyClicks(d.InboxServer, QStringLiteral("imap.example.org"));
        d.InboxKind->setCurrentIndex(1);
        d.InboxPort->setValue(1110);
        d.InboxSecurity->setCurrentIndex(0);
        QTest::keyClicks(d.SmtpServer, QStringLiteral("smtp.example.org"));
        d.SmtpSecurity->setCurrentIndex(2);
        d.SmtpAuthentication->setChecked(false);
        QTest::keyClicks(d.UserName, QStringLiteral("alice"));
        QTest::keyClicks(d.Password, QStringLiteral(" s3cret "));
        QTest::keyClicks(d.DisplayName, QStringLiteral("Alice Amber"));
        // OK without an address is refused in the dialog itself, the
        // reason beside the box.
        d.OkButton->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ReasonBeside(d.Address), QStringLiteral("Enter your own mail address."));
        QTest::keyClicks(d.Address, QStringLiteral("alice@example.org"));
        d.adjustSize();
        shot = ShellTesting::SaveScreenshot(d, QStringLiteral("mail-account-dialog"));
        QTest::keyClick(d.Address, Qt::Key_Return);
    };
    const std::optional<MailAccount> account = AskForMailAccount(MailAccount{});
    ASSERT_TRUE(account.has_value());
    // The inbox's "None": the log-on crosses the network in clear.
    EXPECT_EQ(askedUnencrypted, 1);
    ASSERT_TRUE(shot.has_value());
    std::printf("screenshot: %s\n", qPrintable(*shot));
    EXPECT_EQ(account->Protocol, InboxProtocol::Pop3);
    EXPECT_EQ(account->InboxServer, "imap.example.org");
    EXPECT_EQ(account->InboxPort, 1110);
    EXPECT_EQ(account->InboxSecurity, ConnectionSecurity::None);
    EXPECT_EQ(account->SmtpServer, "smtp.example.org");
    EXPECT_EQ(account->SmtpSecurity, ConnectionSecurity::Tls);
    EXPECT_FALSE(account->SmtpAuthentication);
    EXPECT_EQ(account->UserName, "alice");
    EXPECT_EQ(account->Password, " s3cret ");
    EXPECT_EQ(account->Address, "alice@example.org");
    EXPECT_EQ(account->DisplayName, "Alice Amber");
    EXPECT_TRUE(account->IsInternetAccountSet());
}

TEST_F(MailAccountDialogTest, PostOfficeKeepsNoServersAndCancelGivesNothing)
{
    QTemporaryDir folder;
    MailAccount current;
    current.InboxServer = "old.example.org";
    current.TrustedCertificateFile = "/etc/chess/ca.pem";
    host.Script = [&folder](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        EXPECT_TRUE(d.InternetMail->isChecked());
        d.PostOffice->setChecked(true);
        EXPECT_FALSE(d.InboxGroup->isEnabled());
        // Without an address the post office takes the login name; a name
        // it needs.
        EXPECT_FALSE(d.Address->placeholderText().isEmpty());
        EXPECT_EQ(d.Problem(), QStringLiteral("Enter your name."));
        QTest::keyClicks(d.DisplayName, QStringLiteral("  "));
        EXPECT_EQ(d.Problem(), QStringLiteral("Enter your name."));
        QTest::keyClicks(d.DisplayName, QStringLiteral("Bob Birch"));
        EXPECT_TRUE(d.Problem().isEmpty());
        QTest::keyClicks(d.Address, QStringLiteral("bob"));
        EXPECT_FALSE(d.Problem().isEmpty());
        QTest::keyClicks(d.Address, QStringLiteral("@here"));
        QTest::keyClicks(d.PostOfficeFolder, folder.path());
        d.OkButton->click();
    };
    const std::optional<MailAccount> account = AskForMailAccount(current);
    ASSERT_TRUE(account.has_value());
    EXPECT_FALSE(account->IsInternetAccountSet());
    EXPECT_TRUE(account->InboxServer.empty());
    EXPECT_EQ(account->PostOfficeFolder, folder.path().toStdString());
    EXPECT_EQ(account->Address, "bob@here");
    EXPECT_EQ(account->TrustedCertificateFile, "/etc/chess/ca.pem");

    for (int way = 0; way < 3; ++way) {
        host.Script = [way](QWidget& window) {
            auto& d = static_cast<MailAccountDialog&>(window);
            // Why the account failed stands under the fields to correct.
            EXPECT_EQ(d.ProblemText->text(), QStringLiteral("Could not log on: refused"));
            if (way == 0)
                d.CancelButton->click();
            else if (way == 1)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        };
        EXPECT_FALSE(AskForMailAccount(current, QStringLiteral("Could not log on: refused")).has_value())
            << way;
        EXPECT_FALSE(host.LeftOpen) << way;
    }
}

MailAccount SafeAccount()
{
    MailAccount account;
    account.InboxServer = "imap.example.org";
    account.SmtpServer = "smtp.example.org";
    account.UserName = "alice";
    account.Password = "s3cret";
    account.Address = "alice@example.org";
    account.DisplayName = "Alice";
    return account;
}

TEST_F(MailAccountDialogTest, ALogOnInClearIsSaidBesideTheChoiceAndAskedOnce)
{
    MailAccountDialog d(SafeAccount());
    EXPECT_TRUE(d.InboxSecurityWarning->text().isEmpty());
    EXPECT_TRUE(d.SmtpSecurityWarning->text().isEmpty());
    int asked = 0;
    bool keep = false;
    d.ConfirmUnencrypted = [&] {
        ++asked;
        return keep;
    };
    d.SmtpSecurity->setCurrentIndex(d.SmtpSecurity->findText(QStringLiteral("None")));
    EXPECT_FALSE(d.SmtpSecurityWarning->text().isEmpty());
    EXPECT_TRUE(d.SmtpSecurityWarning->text().contains(QLatin1String("unencrypted")));
    // Without a log-on to send, nothing secret goes out.
    d.SmtpAuthentication->setChecked(false);
    EXPECT_TRUE(d.SmtpSecurityWarning->text().isEmpty());
    d.SmtpAuthentication->setChecked(true);
    // A server on this computer itself: nothing crosses a network.
    d.SmtpServer->setText(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(d.SmtpSecurityWarning->text().isEmpty());
    d.SmtpServer->setText(QStringLiteral("smtp.example.org"));

    // Declined: the dialog stays as it is.
    d.OkButton_Click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(d.Answered());
    keep = true;
    d.OkButton_Click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(d.Answer(), Support::DialogAnswer::Ok);

    // Both servers in clear: one question; and fields that cannot be used
    // are refused before anything is asked.
    MailAccountDialog again(SafeAccount());
    again.ConfirmUnencrypted = [&] {
        ++asked;
        return true;
    };
    again.InboxSecurity->setCurrentIndex(again.InboxSecurity->findText(QStringLiteral("None")));
    again.SmtpSecurity->setCurrentIndex(again.SmtpSecurity->findText(QStringLiteral("None")));
    EXPECT_FALSE(again.InboxSecurityWarning->text().isEmpty());
    EXPECT_FALSE(again.SmtpSecurityWarning->text().isEmpty());
    again.Address->setText(QStringLiteral("a@b@c"));
    again.OkButton_Click();
    EXPECT_FALSE(again.Answered());
    EXPECT_EQ(asked, 2);
    again.Address->setText(QStringLiteral("alice@example.org"));
    again.OkButton_Click();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(again.Answer(), Support::DialogAnswer::Ok);

    // The post office logs on nowhere.
    MailAccountDialog office(SafeAccount());
    office.InboxSecurity->setCurrentIndex(office.InboxSecurity->findText(QStringLiteral("None")));
    office.PostOffice->setChecked(true);
    EXPECT_TRUE(office.InboxSecurityWarning->text().isEmpty());
}

TEST_F(MailAccountDialogTest, APasswordKeptInTheSettingsFileIsSaidBesideIt)
{
    const QString line = QStringLiteral("Kept in Marrowdale's own settings file: no keyring answered");
    MailAccountDialog inKeyring(SafeAccount());
    EXPECT_TRUE(inKeyring.PasswordPlaceText->text().isEmpty());

    MailAccount kept = SafeAccount();
    kept.NoKeyringAnswered = true;
    MailAccountDialog inFile(kept);
    EXPECT_FALSE(inFile.PasswordPlaceText->text().isEmpty());
    EXPECT_EQ(inFile.PasswordPlaceText->text(), line);
    // The post office has no password to keep.
    inFile.PostOffice->setChecked(true);
    EXPECT_TRUE(inFile.PasswordPlaceText->text().isEmpty());
    inFile.InternetMail->setChecked(true);
    EXPECT_FALSE(inFile.PasswordPlaceText->text().isEmpty());
    // What the dialog gives back still says where the password was.
    EXPECT_TRUE(inFile.Account().NoKeyringAnswered);

    // A password the keyring did not give is said to be unread, in the room
    // kept beside it; left empty it stays unread, typed it is known.
    MailAccount unread = SafeAccount();
    unread.Password.clear();
    unread.NoKeyringAnswered = unread.PasswordUnread = true;
    MailAccountDialog notRead(unread);
    notRead.show();
    QApplication::processEvents();
    EXPECT_EQ(notRead.PasswordPlaceText->text(), PasswordNotReadNote);
    EXPECT_LE(notRead.PasswordPlaceText->heightForWidth(notRead.PasswordPlaceText->width()),
              notRead.PasswordPlaceText->height());
    EXPECT_TRUE(notRead.Account().PasswordUnread);
    notRead.Password->setText(QStringLiteral("typed"));
    EXPECT_FALSE(notRead.Account().PasswordUnread);
}

TEST_F(MailAccountDialogTest, EachFieldIsRefusedWithItsReasonBesideIt)
{
    MailAccount good;
    good.InboxServer = "imap.example.org";
    good.SmtpServer = "smtp.example.org";
    good.UserName = "alice";
    good.Address = "alice@example.org";
    good.DisplayName = "Alice";
    struct Case {
        const char* what;
        std::function<QWidget*(MailAccountDialog&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"inbox server",
         [](MailAccountDialog& d) {
             d.InboxServer->clear();
             return d.InboxServer;
         },
         "Enter the incoming mail server."},
        {"server with a space",
         [](MailAccountDialog& d) {
             d.SmtpServer->setText(QStringLiteral("smtp example"));
             return d.SmtpServer;
         },
         "no spaces"},
        {"inbox port",
         [](MailAccountDialog& d) {
             d.InboxPort->setValue(70000);
             return d.InboxPort;
         },
         "1 to 65535"},
        {"smtp port",
         [](MailAccountDialog& d) {
             d.SmtpPort->setValue(65536);
             return d.SmtpPort;
         },
         "1 to 65535"},
        {"user",
         [](MailAccountDialog& d) {
             d.UserName->clear();
             return d.UserName;
         },
         "user name"},
        {"two @",
         [](MailAccountDialog& d) {
             d.Address->setText(QStringLiteral("a@b@c"));
             return d.Address;
         },
         "only one"},
        {"name",
         [](MailAccountDialog& d) {
             d.DisplayName->clear();
             return d.DisplayName;
         },
         "your name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailAccountDialog d(good);
        QWidget* field = c.spoil(d);
        d.OkButton_Click();
        EXPECT_FALSE(d.Answered());
        EXPECT_TRUE(d.ReasonBeside(field).contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << d.ReasonBeside(field).toStdString();
        // Typing takes the reason away.
        QTest::keyClicks(d.DisplayName, QStringLiteral(" "));
        EXPECT_TRUE(d.ReasonBeside(field).isEmpty());
    }
    MailAccountDialog fine(good);
    fine.OkButton_Click();
    EXPECT_EQ(fine.Answer(), Support::DialogAnswer::Ok);
}

TEST_F(MailAccountDialogTest, APostOfficeFolderIsShownWholeAndMadeOnlyWhenConfirmed)
{
    QTemporaryDir home;
    MailAccount account;
    account.DisplayName = "Bob";
    const QString missing = home.path() + QStringLiteral("/shared/post");
    account.PostOfficeFolder = missing.toStdString();
    std::vector<QString> asked;
    bool agree = false;
    auto dialog = [&] {
        auto d = std::make_unique<MailAccountDialog>(account);
        d->ConfirmCreateFolder = [&](const QString& path, bool inUse) {
            EXPECT_FALSE(inUse) << "never saved";
            asked.push_back(path);
            return agree;
        };
        return d;
    };
    {
        auto d = dialog();
        EXPECT_TRUE(d->PostOffice->isChecked());
        EXPECT_TRUE(d->PostOfficePathText->text().endsWith(missing));
        // Another spelling of the same folder shows as the one path.
        d->PostOfficeFolder->setText(home.path() + QStringLiteral("/shared/./post/"));
        EXPECT_EQ(d->PostOfficePath(), missing);
        d->OkButton_Click();
        EXPECT_FALSE(d->Answered());
        EXPECT_EQ(asked, std::vector<QString>{missing});
        EXPECT_FALSE(QFileInfo::exists(missing));
        agree = true;
        d->OkButton_Click();
        EXPECT_EQ(d->Answer(), Support::DialogAnswer::Ok);
        EXPECT_TRUE(QFileInfo(missing).isDir());
    }
    // A file where the folder should be, a folder that cannot be made, a
    // path that is not whole: refused beside the box.
    std::ofstream(QFile::encodeName(home.path() + QStringLiteral("/file")).toStdString()) << "x";
    const std::pair<QString, const char*> refused[] = {
        {home.path() + QStringLiteral("/file"), "not a folder"},
        {QStringLiteral("shared/post"), "whole path"},
    };
    for (const auto& [path, reason] : refused) {
        SCOPED_TRACE(reason);
        auto d = dialog();
        d->PostOfficeFolder->setText(path);
        // The note beside names no folder the dialog refuses.
        EXPECT_TRUE(d->PostOfficePathText->text().isEmpty())
            << d->PostOfficePathText->text().toStdString();
        d->OkButton_Click();
        EXPECT_FALSE(d->Answered());
        EXPECT_TRUE(d->ReasonBeside(d->PostOfficeFolder).contains(QLatin1String(reason)))
            << d->ReasonBeside(d->PostOfficeFolder).toStdString();
    }
    auto d = dialog();
    d->PostOfficeFolder->setText(home.path() + QStringLiteral("/file/post"));
    d->OkButton_Click();
    EXPECT_FALSE(d->Answered());
    EXPECT_TRUE(d->ReasonBeside(d->PostOfficeFolder).contains(QLatin1String("could not be made")));
}

// OK on the saved account's own folder, gone since, asks whether to make it
// as one that was in use; another folder typed, or an account never saved,
// as a new one.
TEST_F(MailAccountDialogTest, TheCreateQuestionKnowsTheFolderInUse)
{
    QTemporaryDir home;
    const QString inUse = home.path() + QStringLiteral("/disk/post");
    const QString other = home.path() + QStringLiteral("/other/post");
    const struct {
        const char* what;
        bool saved;
        QString typed;
        bool asInUse;
    } cases[] = {
        {"the saved folder", true, inUse, true},
        {"the saved folder, spelt otherwise", true, home.path() + QStringLiteral("/disk/./post/"), true},
        {"another folder", true, other, false},
        {"never saved", false, inUse, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MailAccount account;
        account.DisplayName = "Bob";
        account.PostOfficeFolder = inUse.toStdString();
        account.Saved = c.saved;
        MailAccountDialog d(account);
        std::vector<std::pair<QString, bool>> asked;
        d.ConfirmCreateFolder = [&](const QString& path, bool asInUse) {
            asked.emplace_back(path, asInUse);
            return false;
        };
        d.PostOfficeFolder->setText(c.typed);
        d.OkButton_Click();
        EXPECT_FALSE(d.Answered());
        EXPECT_EQ(asked, (std::vector<std::pair<QString, bool>>{
                             {c.asInUse ? inUse : QDir::cleanPath(c.typed), c.asInUse}}));
    }
}

} // namespace

namespace {

// Where every control of the dialog stands, by name (or class and order).
std::vector<std::pair<QString, QRect>> Geometries(const MailAccountDialog& d)
{
    std::vector<std::pair<QString, QRect>> where;
    int unnamed = 0;
    for (const QWidget* control : d.findChildren<QWidget*>()) {
        // A scroll bar not needed is hidden: nothing of it shows to move.
        if ((!control->isVisibleTo(&d) && qobject_cast<const QScrollBar*>(control))
            || control->objectName().startsWith(QStringLiteral("qt_scrollarea_")))
            continue;
        const QString name =
            control->objectName().isEmpty()
                ? QString::fromLatin1(control->metaObject()->className()) + QString::number(unnamed++)
                : control->objectName();
        where.emplace_back(name, QRect(control->mapTo(&d, QPoint()), control->size()));
    }
    where.emplace_back(QStringLiteral("the dialog"), QRect(QPoint(), d.size()));
    return where;
}

} // namespace

// From the moment it shows, nothing in the dialog moves: typing into each
// field (which shows or clears reasons), refusals shown by OK, a failure
// text, and switching between internet mail and the post office leave every
// control where it was; every reason shown fits the room kept for it, and
// the dialog ends just below its buttons.
TEST_F(MailAccountDialogTest, NoControlMovesWhileTheUserTypesOrSwitches)
{
    QTemporaryDir folder;
    MailAccount empty;
    empty.PostOfficeFolder = folder.path().toStdString() + "/post";
    // The note of where the password is kept comes and goes with the mode.
    empty.NoKeyringAnswered = true;
    MailAccountDialog d(empty);
    d.ConfirmCreateFolder = [](const QString&, bool) { return false; };
    d.ConfirmUnencrypted = [] { return false; };
    d.show();
    QApplication::processEvents();
    const auto before = Geometries(d);
    auto expectUnmoved = [&](const char* after) {
        QApplication::processEvents();
        EXPECT_EQ(Geometries(d), before) << "after " << after;
        for (const QLabel* label : d.findChildren<QLabel*>())
            if (label->isVisible() && label->wordWrap() && !label->text().isEmpty()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            }
    };
    expectUnmoved("showing");
    std::optional<QString> shot;
    for (const bool internet : {true, false, true}) {
        QTest::mouseClick(internet ? d.InternetMail : d.PostOffice, Qt::LeftButton, {}, QPoint(5, 5));
        expectUnmoved(internet ? "choosing internet mail" : "choosing the post office");
        d.OkButton->click();
        expectUnmoved("OK refusing the empty fields");
        if (internet && !shot)
            shot = ShellTesting::SaveScreenshot(d, QStringLiteral("mail-account-reasons"));
        for (QLineEdit* field : d.findChildren<QLineEdit*>()) {
            if (!field->isEnabled())
                continue;
            QTest::keyClicks(field, QStringLiteral("a b/@"));
            expectUnmoved(qPrintable(field->objectName()));
            d.OkButton->click();
            expectUnmoved(qPrintable(QStringLiteral("OK after ") + field->objectName()));
        }
        for (QSpinBox* port : {d.InboxPort, d.SmtpPort}) {
            if (!port->isEnabled())
                continue;
            port->setValue(70000);
            d.OkButton->click();
            expectUnmoved(qPrintable(port->objectName()));
        }
        if (!internet)
            continue;
        // The warnings of a log-on in clear come and go in their own room.
        for (QComboBox* security : {d.InboxSecurity, d.SmtpSecurity}) {
            const int was = security->currentIndex();
            security->setCurrentIndex(security->findData(int(ConnectionSecurity::None)));
            expectUnmoved(qPrintable(security->objectName() + QStringLiteral(" None")));
            security->setCurrentIndex(was);
            expectUnmoved(qPrintable(security->objectName() + QStringLiteral(" back")));
        }
    }
    d.ProblemText->setText(QStringLiteral("Could not log on to imap.example.org: The mail server "
                                          "imap.example.org does not offer an encrypted connection "
                                          "(STARTTLS), so Marrowdale did not send your password."));
    expectUnmoved("a failure told");
    EXPECT_LE(d.height() - d.OkButton->mapTo(&d, QPoint(0, d.OkButton->height())).y(), 16);
    ASSERT_TRUE(shot.has_value());
    std::printf("screenshot: %s\n", qPrintable(*shot));
}

// At a large desktop font the dialog is taller than a small screen: it
// keeps within the screen's height, the fields scrolling above the refusal
// row and the buttons, and every note beside a field is read whole. At the
// usual font on that screen nothing scrolls.
TEST_F(MailAccountDialogTest, AtALargeFontTheDialogFitsASmallScreenAndScrolls)
{
    constexpr int ScreenHeight = 768;
    // Room left for the window manager's title bar and borders.
    constexpr int FrameRoom = 40;
    const QFont desktop = QApplication::font();
    struct RestoreFont {
        QFont font;
        ~RestoreFont() { QApplication::setFont(font); }
    } restore{desktop};
    MailAccount account = SafeAccount();
    account.NoKeyringAnswered = true;
    std::optional<QString> shot;
    for (const int points : {0, 14}) {
        SCOPED_TRACE(points);
        QFont font = desktop;
        if (points)
            font.setPointSize(points);
        QApplication::setFont(font);
        MailAccountDialog d(account);
        d.FitScreenHeight(ScreenHeight);
        d.show();
        QApplication::processEvents();
        EXPECT_LE(d.height(), ScreenHeight - FrameRoom);
        for (const QWidget* kept :
             {static_cast<QWidget*>(d.OkButton), static_cast<QWidget*>(d.CancelButton),
              static_cast<QWidget*>(d.ProblemArea)})
            EXPECT_LE(kept->mapTo(&d, QPoint(0, kept->height())).y(), d.height())
                << kept->objectName().toStdString() << " in sight";
        // Either note of the password's place, whole in the room kept.
        for (const QString& note : {PasswordInFileNote, PasswordNotReadNote}) {
            d.PasswordPlaceText->setText(note);
            EXPECT_LE(d.PasswordPlaceText->heightForWidth(d.PasswordPlaceText->width()),
                      d.PasswordPlaceText->height())
                << note.toStdString();
        }
        for (const QLabel* label : d.findChildren<QLabel*>())
            if (label->isVisible() && label->wordWrap() && !label->text().isEmpty()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << label->objectName().toStdString();
            }
        QScrollBar* bar = d.BodyArea->verticalScrollBar();
        if (!points) {
            EXPECT_EQ(bar->maximum(), 0) << "the usual font needs no scrolling";
            continue;
        }
        ASSERT_GT(bar->maximum(), 0);
        // The fields keep their width beside the bar.
        EXPECT_GE(d.BodyArea->widget()->width(), d.BodyArea->widget()->minimumSizeHint().width());
        d.BodyArea->ensureWidgetVisible(d.PostOfficeFolder);
        QApplication::processEvents();
        EXPECT_TRUE(d.BodyArea->viewport()->rect().contains(d.PostOfficeFolder->mapTo(
            d.BodyArea->viewport(), QPoint(0, d.PostOfficeFolder->height() - 1))));
        d.PasswordPlaceText->setText(PasswordInFileNote);
        bar->setValue(bar->maximum() / 2);
        shot = ShellTesting::SaveScreenshot(d, QStringLiteral("mail-account-large-font"));
    }
    ASSERT_TRUE(shot.has_value());
    std::printf("screenshot: %s\n", qPrintable(*shot));
}

namespace {

// A fingerprint as long as a real one: 32 pairs of the digit `d`.
std::string Fingerprint(char d)
{
    std::string text;
    for (int i = 0; i < 32; ++i)
        text += (i ? ":" : "") + std::string(2, d);
    return text;
}

// The player's provider renewed the inbox server's certificate. The sign-on
// refuses it as changed and asks nothing, the polls too; the dialog shows
// the refusal whole, that it may be an attack and how to accept a renewal.
// Only the player's own tick of the box forgets the certificate trusted
// before, and the sign-on then asks the first-time question with the new
// fingerprint; declined there, the polls still never ask.
TEST_F(MailAccountDialogTest, ARenewedCertificateIsAcceptedOnlyThroughThePlayersOwnStep)
{
    const std::string trusted = Fingerprint('1');
    const std::string renewed = Fingerprint('2');
    MailTesting::FakeMailSystem system;
    ShellTesting::MemoryAccountStore store;
    // At the servers the fake knows.
    MailAccount account = SafeAccount();
    account.InboxServer = "imap.test";
    account.SmtpServer = "smtp.test";
    account.SmtpSecurity = ConnectionSecurity::Tls;
    account.TrustedServerCertificates = {{"imap.test:993", trusted}, {"smtp.test:465", trusted}};
    store.kept = account;
    std::vector<std::string> questions;
    std::vector<bool> answers{false, true, true};
    AccountMailService mail(
        store, {},
        [&](const MailAccount& opened) {
            return std::make_unique<ShellTesting::UnprovenServers>(
                system, opened,
                std::map<std::string, std::string>{{"imap.test:993", renewed},
                                                   {"smtp.test:465", renewed}});
        },
        [&](const CertificateVerdict& refused) {
            questions.push_back(refused.Server + " " + refused.Fingerprint);
            return answers.at(questions.size() - 1);
        });

    mail.SetQuiet(true);
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(host.ModalRuns, 0) << "a poll shows nothing";
    mail.SetQuiet(false);

    // Read, the refusal is left as it stands: Cancel.
    QString refusal;
    bool boxOffered = false;
    std::optional<QString> shot;
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        refusal = d.ProblemText->text();
        boxOffered = d.ForgetCertificates->isEnabled() && !d.ForgetCertificates->isChecked();
        d.show();
        QApplication::processEvents();
        shot = ShellTesting::SaveScreenshot(d, QStringLiteral("mail-account-changed-certificate"));
        // Read whole at the desktop's font and at a larger one: what does
        // not fit the row's room scrolls there, and no word is cut.
        const int heightBefore = d.height();
        for (const int points : {0, 14}) {
            SCOPED_TRACE(points);
            if (points) {
                QFont larger = d.font();
                larger.setPointSize(points);
                d.setFont(larger);
                QApplication::processEvents();
            }
            EXPECT_LE(d.ProblemText->heightForWidth(d.ProblemText->width()), d.ProblemText->height())
                << "the refusal is read whole";
            EXPECT_LE(d.ProblemText->width(), d.ProblemArea->viewport()->width());
            for (const QString& word : d.ProblemText->text().split(QLatin1Char(' ')))
                EXPECT_LE(d.ProblemText->fontMetrics().horizontalAdvance(word), d.ProblemText->width())
                    << "no word is cut: " << word.toStdString();
        }
        EXPECT_EQ(d.height(), heightBefore) << "the dialog keeps its size";
        d.CancelButton_Click();
    };
    EXPECT_FALSE(mail.SignOn());
    EXPECT_TRUE(questions.empty()) << "a changed certificate is never asked about";
    EXPECT_TRUE(boxOffered);
    for (const std::string& words : {ShownFingerprint(trusted), ShownFingerprint(renewed),
                                     std::string("has changed since you trusted it"),
                                     std::string("may be an attack"), ForgetCertificatesCaption})
        EXPECT_TRUE(refusal.contains(QString::fromStdString(words))) << words;
    EXPECT_EQ(store.kept->TrustedServerCertificates.at("imap.test:993"), trusted);
    ASSERT_TRUE(shot.has_value());
    std::printf("screenshot: %s\n", qPrintable(*shot));

    // The deliberate step: the box ticked and OK. The sign-on asks about the
    // new certificate, which the player declines at first.
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        if (store.kept->TrustedServerCertificates.at("imap.test:993").empty()) {
            d.CancelButton_Click();
            return;
        }
        d.ForgetCertificates->click();
        d.OkButton_Click();
    };
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(questions, std::vector<std::string>{"imap.test:993 " + renewed});
    const std::map<std::string, std::string> askAnew{{"imap.test:993", ""}, {"smtp.test:465", ""}};
    EXPECT_EQ(store.kept->TrustedServerCertificates, askAnew);

    const int dialogs = host.ModalRuns;
    mail.SetQuiet(true);
    EXPECT_FALSE(mail.SignOn());
    mail.SetQuiet(false);
    EXPECT_EQ(questions.size(), 1u) << "a poll never asks";
    EXPECT_EQ(host.ModalRuns, dialogs);

    // Each server of the account asks about its own certificate once.
    ASSERT_TRUE(mail.SignOn());
    EXPECT_EQ(questions.size(), 2u);
    ASSERT_TRUE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));
    EXPECT_EQ(questions.back(), "smtp.test:465 " + renewed);
    EXPECT_EQ(
        store.kept->TrustedServerCertificates,
        (std::map<std::string, std::string>{{"imap.test:993", renewed}, {"smtp.test:465", renewed}}));
    EXPECT_EQ(store.kept->Password, account.Password);
}

// The inbox and the sending server of one mail host.
const std::string HostsInbox = "mail.test:993";
const std::string HostsSending = "mail.test:465";

// An account whose inbox and sending server are one host, trusting
// `trusted` at its ports.
MailAccount OneHostAccount(std::map<std::string, std::string> trusted)
{
    MailAccount account = SafeAccount();
    account.InboxServer = "mail.test";
    account.SmtpServer = "mail.test";
    account.SmtpSecurity = ConnectionSecurity::Tls;
    account.TrustedServerCertificates = std::move(trusted);
    return account;
}

// One host, two ports, one certificate: the renewal is asked about once,
// at the inbox; the sending port takes the certificate just trusted there
// without a question and keeps it as its own. From then on another
// certificate at either port is refused as changed, in this run and in the
// next, as before the renewal: no port stays asked anew.
TEST_F(MailAccountDialogTest, AfterARenewalEachPortOfTheHostHoldsACertificateOfItsOwn)
{
    const std::string trusted = Fingerprint('1');
    const std::string renewed = Fingerprint('2');
    const std::string other = Fingerprint('3');
    const std::string& inbox = HostsInbox;
    const std::string& sending = HostsSending;
    MailTesting::FakeMailSystem system;
    ShellTesting::MemoryAccountStore store;
    store.kept = OneHostAccount({{inbox, trusted}, {sending, trusted}});
    std::map<std::string, std::string> presented{{inbox, renewed}, {sending, renewed}};
    std::vector<std::string> questions;
    ShellTesting::UnprovenServers* servers = nullptr;
    auto run = [&] {
        return std::make_unique<AccountMailService>(
            store, AccountMailService::AskAccount(),
            [&](const MailAccount& opened) -> std::unique_ptr<MailService> {
                auto made = std::make_unique<ShellTesting::UnprovenServers>(system, opened, presented,
                                                                            inbox, sending);
                servers = made.get();
                return made;
            },
            [&](const CertificateVerdict& refused) {
                questions.push_back(refused.Server + " " + refused.Fingerprint);
                return true;
            });
    };
    const MailSupport::OutgoingMail move{"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"};

    // The renewal: refused as changed, the player's own step, one question.
    host.Script = [&](QWidget& window) {
        auto& d = static_cast<MailAccountDialog&>(window);
        d.ForgetCertificates->click();
        d.OkButton_Click();
    };
    auto mail = run();
    ASSERT_TRUE(mail->SignOn());
    ASSERT_TRUE(mail->Send(move));
    EXPECT_EQ(questions, std::vector<std::string>{inbox + " " + renewed});
    EXPECT_EQ(store.kept->TrustedServerCertificates,
              (std::map<std::string, std::string>{{inbox, renewed}, {sending, renewed}}))
        << "the sending port keeps the certificate it took";
    host.Script = [&](QWidget& window) { static_cast<MailAccountDialog&>(window).CancelButton_Click(); };

    // Another certificate at the sending port, in this run and the next.
    servers->Present({{inbox, renewed}, {sending, other}});
    EXPECT_FALSE(mail->Send(move));
    EXPECT_NE(mail->LastError().find("has changed since you trusted it"), std::string::npos)
        << mail->LastError();
    presented = {{inbox, renewed}, {sending, other}};
    mail = run();
    ASSERT_TRUE(mail->SignOn());
    EXPECT_FALSE(mail->Send(move));
    EXPECT_NE(mail->LastError().find("has changed since you trusted it"), std::string::npos)
        << mail->LastError();
    // And at the inbox.
    presented = {{inbox, other}, {sending, renewed}};
    mail = run();
    EXPECT_FALSE(mail->SignOn());
    EXPECT_EQ(questions.size(), 1u) << "nothing is asked about as new";
    EXPECT_EQ(system.Inbox("bob@marrowdale.test").size(), 1u);
    EXPECT_EQ(store.kept->TrustedServerCertificates,
              (std::map<std::string, std::string>{{inbox, renewed}, {sending, renewed}}));
}

// The first send through a sending port the player never trusted, whose
// certificate is not the one he trusted at the inbox of the same host: it
// is refused with both fingerprints and the way to accept another
// certificate, and not as a certificate changed since he trusted it there.
TEST_F(MailAccountDialogTest, ASendingPortNeverTrustedIsToldItsCertificateIsNotTheHosts)
{
    const std::string trusted = Fingerprint('1');
    const std::string other = Fingerprint('3');
    MailTesting::FakeMailSystem system;
    ShellTesting::MemoryAccountStore store;
    store.kept = OneHostAccount({{HostsInbox, trusted}});
    std::vector<std::string> questions;
    AccountMailService mail(
        store, AccountMailService::AskAccount(),
        [&](const MailAccount& opened) -> std::unique_ptr<MailService> {
            return std::make_unique<ShellTesting::UnprovenServers>(
                system, opened,
                std::map<std::string, std::string>{{HostsInbox, trusted}, {HostsSending, other}},
                HostsInbox, HostsSending);
        },
        [&](const CertificateVerdict& refused) {
            questions.push_back(refused.Server);
            return true;
        });
    host.Script = [&](QWidget& window) { static_cast<MailAccountDialog&>(window).CancelButton_Click(); };
    ASSERT_TRUE(mail.SignOn());
    EXPECT_FALSE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));
    EXPECT_EQ(mail.LastError(), "The certificate of mail.test:465 is not the one you trusted for "
                                "mail.test (at its port 993). Trusted: "
                                    + ShownFingerprint(trusted) + ". Now: " + ShownFingerprint(other)
                                    + ". " + MailSupport::ChangedCertificateAdvice);
    EXPECT_TRUE(questions.empty()) << "another certificate of the host is never asked about";
    EXPECT_EQ(store.kept->TrustedServerCertificates,
              (std::map<std::string, std::string>{{HostsInbox, trusted}}));
}

// The sending port keeps the certificate it took, and that trust alone: no
// step of the player's confirmed the account, so a keyring fallen silent
// meanwhile moves no password into the settings file, and nothing is told.
TEST_F(MailAccountDialogTest, ACertificateTakenFromTheHostKeepsItsTrustAlone)
{
    const std::string renewed = Fingerprint('2');
    const std::string& inbox = HostsInbox;
    const std::string& sending = HostsSending;
    MailTesting::FakeMailSystem system;
    ShellTesting::MemoryAccountStore store;
    store.kept = OneHostAccount({{inbox, renewed}, {sending, ""}});
    const std::map<std::string, std::string> presented{{inbox, renewed}, {sending, renewed}};
    int told = 0;
    AccountMailService mail(
        store, AccountMailService::AskAccount(),
        [&](const MailAccount& opened) -> std::unique_ptr<MailService> {
            return std::make_unique<ShellTesting::UnprovenServers>(system, opened, presented, inbox,
                                                                   sending);
        },
        [](const CertificateVerdict&) { return true; }, [&] { ++told; });
    ASSERT_TRUE(mail.SignOn());
    store.keyringSilent = true;
    ASSERT_TRUE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));
    EXPECT_EQ(store.kept->TrustedServerCertificates.at(sending), renewed);
    EXPECT_FALSE(store.passwordInFile) << "the account was not saved whole";
    EXPECT_EQ(told, 0);
}

// The box is offered only while certificates are trusted, and unticked it
// forgets none.
TEST_F(MailAccountDialogTest, TheTrustedCertificatesAreForgottenOnlyWhenTheBoxIsTicked)
{
    MailAccount account = SafeAccount();
    EXPECT_FALSE(MailAccountDialog(account).ForgetCertificates->isEnabled());
    account.TrustedServerCertificates = {{"imap.test:993", Fingerprint('1')}};
    MailAccountDialog d(account);
    EXPECT_TRUE(d.ForgetCertificates->isEnabled());
    EXPECT_EQ(d.Account().TrustedServerCertificates, account.TrustedServerCertificates);
    // Ticked, every other is forgotten, and the account's two servers are
    // marked to be asked anew.
    d.ForgetCertificates->setChecked(true);
    EXPECT_EQ(d.Account().TrustedServerCertificates,
              (std::map<std::string, std::string>{{"imap.example.org:993", ""},
                                                  {"smtp.example.org:587", ""}}));
    d.PostOffice->setChecked(true);
    EXPECT_FALSE(d.ForgetCertificates->isEnabled());
}

} // namespace

// The whole program as it starts, fetches a move another player sent,
// shows it in the tray and ends: over the local post office (an account
// asked for by the log-on dialog) and over real IMAP/POP3 and SMTP servers
// (an account already stored).
#include "foundation/msg_form.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/shutdown.h"
#include "foundation/skinned_button.h"
#include "platform/certificate_verifier.h"
#include "platform/mail_internet.h"
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "platform/registry.h"
#include "shell/certificate_question.h"
#include "shell/game_interface.h"
#include "shell/game_list_menus.h"
#include "shell/mail_account_dialog.h"
#include "shell/notify_form.h"
#include "shell/program_services.h"
#include "shell/system_tray.h"
#include "shell/tray_state.h"
#include "store/database.h"
#include "store/file_system.h"
#include "store/mail_support.h"
#include "store/move_payload.h"
#include "store/unsent_moves.h"
#include "store/waiting_moves.h"
#include "tests/board/board_mouse.h"
#include "tests/shell/mail_servers.h"
#include "tests/shell/opponent_program.h"
#include "tests/shell/server_door.h"
#include "tests/shell/shell_test_support.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace SysTraySupport;
using ShellTesting::Opponent;
using ShellTesting::WaitForFiles;

namespace {

const char* const Switches = "-nodpi -nores -nobpp -nosound";

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        Support::ProgramState& state = Support::Globals();
        state.Mail.PendingMoveList.clear();
        state.CheckTimerEnabled = false;
        TrayIcon::PretendDesktopHasTray(true);
        Support::SetLogonStatus(false);
        host.Script = [this](QWidget& window) { Answer(window); };
    }
    void TearDown() override { TrayIcon::PretendDesktopHasTray(std::nullopt); }

    void Answer(QWidget& window)
    {
        if (auto* box = qobject_cast<Support::MsgForm*>(&window)) {
            captions.push_back(box->FormCaption->text());
            boxTexts.push_back(box->Message->text());
            if (AtBox)
                AtBox(box->FormCaption->text());
            // The first-run notice has OK only; the new-move notice's
            // Cancel is "Later"; a new post office folder is made.
            QTest::keyClick(box, box->FormCaption->text() == QStringLiteral("New post office")
                                     ? Qt::Key_Return
                                     : Qt::Key_Escape);
        } else if (auto* notice = qobject_cast<Support::NotifyForm*>(&window)) {
            notified.push_back(notice->OpName->text());
            QTest::keyClick(notice, Qt::Key_Escape);
        } else if (auto* dialog = qobject_cast<MailSupport::MailAccountDialog*>(&window)) {
            ++accountDialogs;
            if (AnswerAccount)
                AnswerAccount(*dialog);
        } else if (auto* question = qobject_cast<MailSupport::CertificateQuestion*>(&window)) {
            // Trusted when the test says so; Cancel, the default, otherwise.
            const bool trust =
                trustAnswers.size() > trustQuestions.size() && trustAnswers[trustQuestions.size()];
            trustQuestions.push_back(question->Reason->text());
            (trust ? question->TrustButton : question->CancelButton)->click();
        } else {
            window.hide();
        }
    }

    // The splash has its own tests; here the start-up runs to its end at once.
    TrayServices WithoutSplash(ProgramServices& services)
    {
        TrayServices s = services.Services();
        s.Splash = &noSplash;
        return s;
    }

    std::vector<GameRecord> StoredGames()
    {
        const Database::DataFolder folder(QFile::encodeName(Support::Globals().DataPath).toStdString());
        std::vector<GameRecord> games;
        EXPECT_TRUE(Database::SelectGames(folder, games, "", "Game_id;A"));
        return games;
    }

    // Starts the program, checks what the fetched move left behind, lets a
    // second game arrive through the mail timer and exits.
    void RunProgram(Opponent& bob, const std::function<void()>& waitForSecondMail)
    {
        ProgramServices services(nullptr, QString::fromLatin1(Switches));
        SystemTray tray(WithoutSplash(services));
        services.Attach(tray);
        ASSERT_TRUE(tray.Form_Load());
        ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));

        EXPECT_FALSE(Support::Globals().Mail.MailOffline);
        EXPECT_FALSE(Support::GetLogonStatus());
        std::vector<GameRecord> games = StoredGames();
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0].GAME_OPPONENTS_NAME, "Bob Birch");
        EXPECT_EQ(games[0].GAME_STATUS, StatusPlayersMove);
        EXPECT_TRUE(tray.TrayIcon.IsShown());
        EXPECT_EQ(tray.TrayIcon.Tip(), QStringLiteral("Marrowdale - New move arrived"));
        // The notification named the opponent and was answered "Later".
        EXPECT_EQ(notified, std::vector<QString>{QStringLiteral("Bob Birch")});
        EXPECT_TRUE(Support::Globals().Mail.PendingMoveList.empty());

        bob.SendNewGame(2, "Alice Amber", aliceAddress);
        waitForSecondMail();
        tray.CheckTimer_Timer();
        EXPECT_EQ(StoredGames().size(), 2u);

        Support::ProgramSettings().SearchDepth = 3;
        tray.mnuPopupExit_Click();
        EXPECT_FALSE(tray.TrayIcon.IsShown());
        EXPECT_TRUE(QFile::exists(Support::Globals().DataPath + QStringLiteral("mdgdb.bak")));
        EXPECT_EQ(
            Registry::QueryValue(Registry::SettingsSubkey, QStringLiteral("SearchDepth")).ToNumber(), 3);
    }

    ShellTesting::ShellFolders folders;
    TestSupport::ScriptedHost host;
    struct NoSplash : SplashPort {
        bool ShowSplash() override { return false; }
    } noSplash;
    QTemporaryDir home;
    std::vector<QString> captions;
    // What each message box said, beside its caption.
    std::vector<QString> boxTexts;
    // Called as each message box shows, with its caption.
    std::function<void(const QString& caption)> AtBox;
    std::vector<QString> notified;
    int accountDialogs = 0;
    std::function<void(MailSupport::MailAccountDialog&)> AnswerAccount;
    // The certificate questions asked (their reasons), and the answers to
    // give them in turn: true trusts.
    std::vector<QString> trustQuestions;
    std::vector<bool> trustAnswers;
    std::string aliceAddress = "alice@marrowdale.test";

    // Alice's first move of the game "Newcomers", stored as sent (or about
    // to be) to Bob.
    static GameRecord Newcomers()
    {
        GameRecord game;
        game.GAME_ID = 1;
        game.GAME_DATESTAMP = "010220261210";
        game.GAME_NAME = "Newcomers";
        game.GAME_DATE = "01/02/2026";
        game.GAME_OPPONENTS_EMAIL = "bob@marrowdale.test";
        game.GAME_OPPONENTS_NAME = "Bob Birch";
        game.GAME_WHITE_NAME = "Alice Amber";
        game.GAME_BLACK_NAME = "Bob Birch";
        game.GAME_HOST = true;
        game.GAME_STATUS = StatusAwaitingOpponent;
        return game;
    }
    static inline const MoveList NewcomersMoves{{1, "5254", "e4", ""}};
    static bool StoreNewcomers(const Database::DataFolder& folder)
    {
        GameRecord game = Newcomers();
        return Database::SaveGame(folder, game, NewcomersMoves);
    }

    // Alice's data folder before her program starts: her account kept
    // with the post office `inUse`, and her move of "Newcomers" noted as
    // waiting unread in Bob's mailbox of the post office `waitsIn`.
    Database::DataFolder AliceBeforeTheStart(const QString& inUse, const QString& waitsIn)
    {
        const QString data = home.path() + QStringLiteral("/data/Tallowmere/Marrowdale/Data/");
        EXPECT_TRUE(QDir().mkpath(data));
        const Database::DataFolder folder(QFile::encodeName(data).toStdString());
        EXPECT_TRUE(StoreNewcomers(folder));
        MailSupport::MailAccount account;
        account.Address = aliceAddress;
        account.DisplayName = "Alice Amber";
        account.PostOfficeFolder = inUse.toStdString();
        EXPECT_TRUE(SettingsAccountStore().Save(account).Written);
        EXPECT_TRUE(MailSupport::NoteWaitingMove(
            folder, {{1, "010220261210", 1}, "bob@marrowdale.test", waitsIn.toStdString()}));
        // As her send left it: in Bob's mailbox, which nobody has opened.
        if (QFileInfo(waitsIn).isDir()) {
            const std::filesystem::path box =
                std::filesystem::path(waitsIn.toStdString())
                / MailSupport::Maildir::FolderNameFor("bob@marrowdale.test");
            std::string error;
            EXPECT_TRUE(MailSupport::Maildir::Deliver(
                box,
                MailSupport::Maildir::Compose({"Alice Amber", aliceAddress, "Bob Birch",
                                               "bob@marrowdale.test",
                                               MailSupport::MoveMailSubject(NewcomersMoves.back()),
                                               MailSupport::MoveMailText(Newcomers(), NewcomersMoves)}),
                error))
                << error;
            const auto mailbox = MailSupport::Maildir::OpenMaildir::AtPath(box, false, error);
            EXPECT_TRUE(mailbox) << error;
            if (mailbox)
                mailbox->MarkUnopened();
        }
        return folder;
    }

    // The program as the player starts it.
    struct Program {
        explicit Program(ProgramTest& test) : tray(test.WithoutSplash(services))
        {
            services.Attach(tray);
        }
        ProgramServices services{nullptr, QString::fromLatin1(Switches)};
        SystemTray tray;
    };
    // Started, its first retrieval over.
    std::unique_ptr<Program> StartProgram()
    {
        auto program = std::make_unique<Program>(*this);
        EXPECT_TRUE(program->tray.Form_Load());
        EXPECT_TRUE(ShellTesting::FinishFirstRetrieval(program->tray));
        return program;
    }

    // Bob's program in the post office `folder` (made by his Create), his
    // mailbox there opened.
    static std::unique_ptr<Opponent> BobIn(const QString& folder)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        auto bob = std::make_unique<Opponent>(std::make_unique<MailSupport::PostOfficeMailService>(
            folder.toStdString(), "bob@marrowdale.test", "Bob Birch"));
        bob->RetrieveMail();
        return bob;
    }

    // Alice's send (or Resend) of "Newcomers" on the mail thread.
    static bool SendNewcomers(ProgramServices& services)
    {
        bool sent = false;
        services.Mail->Run(
            [&sent](MailSupport::Transport& t) { sent = MailSupport::SendMoveMail(t, 1); });
        return sent;
    }

    // The games Bob's program stores after a retrieval, each with as many
    // moves as it holds.
    static std::vector<std::size_t> BobsGames(Opponent& bob)
    {
        bob.RetrieveMail();
        std::vector<GameRecord> games;
        EXPECT_TRUE(Database::SelectGames(bob.Folder(), games, "", ""));
        std::vector<std::size_t> moves;
        for (const GameRecord& game : games) {
            MoveList stored;
            EXPECT_TRUE(Database::LoadGameMoves(bob.Folder(), stored, game.GAME_ID));
            moves.push_back(stored.size());
        }
        return moves;
    }

    // The game list's first row.
    QString FirstRowTitle(ProgramServices& services)
    {
        services.GameList.ShowGameList();
        if (!services.GameList.Window())
            return {};
        return services.GameList.Window()->GameList->item(0, Support::ColumnTitle)->text();
    }

    // The mail account dialog answered as Alice keeping the post office
    // `folder`.
    std::function<void(MailSupport::MailAccountDialog&)> AliceAt(const QString& folder)
    {
        return [this, folder](MailSupport::MailAccountDialog& d) {
            d.PostOffice->setChecked(true);
            d.Address->setText(QString::fromStdString(aliceAddress));
            d.DisplayName->setText(QStringLiteral("Alice Amber"));
            d.PostOfficeFolder->setText(folder);
            d.OkButton->click();
        };
    }
};

TEST_F(ProgramTest, PostOfficeAccountAskedAtSignOnThenAMoveArrives)
{
    const QString shared = home.path() + QStringLiteral("/postoffice");
    // Made by Bob's Create.
    ASSERT_TRUE(QDir().mkpath(shared));
    Opponent bob(std::make_unique<MailSupport::PostOfficeMailService>(
        shared.toStdString(), "bob@marrowdale.test", "Bob Birch"));
    bob.SendNewGame(1, "Alice Amber", aliceAddress);
    AnswerAccount = AliceAt(shared);
    RunProgram(bob, [] {});
    EXPECT_EQ(accountDialogs, 1);
    // The account is kept for the next start.
    const std::optional<MailSupport::MailAccount> kept = SettingsAccountStore().Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->PostOfficeFolder, shared.toStdString());
}

// A sign-on mark left by the last run is a sign-on that never came back:
// this start says so and tries nothing; the tray's Retrieve tries again.
TEST_F(ProgramTest, SignOnThatNeverCameBackKeepsTheNextStartOffline)
{
    {
        // A first run leaves its settings behind.
        AnswerAccount = [](MailSupport::MailAccountDialog& d) { d.CancelButton->click(); };
        ProgramServices services(nullptr, QString::fromLatin1(Switches));
        SystemTray tray(services.Services());
        services.Attach(tray);
        ASSERT_TRUE(tray.Form_Load());
        ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
        tray.mnuPopupExit_Click();
    }
    accountDialogs = 0;
    captions.clear();
    Support::SetLogonStatus(true);
    const QString shared = home.path() + QStringLiteral("/postoffice");
    AnswerAccount = AliceAt(shared);
    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    SystemTray tray(services.Services());
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    EXPECT_EQ(accountDialogs, 0);
    EXPECT_TRUE(Support::Globals().Mail.MailOffline);
    EXPECT_NE(std::find(captions.begin(), captions.end(), QStringLiteral("Email logon failer")),
              captions.end());
    EXPECT_TRUE(Support::GetLogonStatus());

    tray.mnuPopupRetrieve_Click();
    EXPECT_EQ(accountDialogs, 1);
    EXPECT_FALSE(Support::Globals().Mail.MailOffline);
    EXPECT_FALSE(Support::GetLogonStatus());
    tray.mnuPopupExit_Click();
}

TEST_F(ProgramTest, CancelledAccountDialogLeavesTheProgramOffline)
{
    AnswerAccount = [](MailSupport::MailAccountDialog& d) { d.CancelButton->click(); };
    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    SystemTray tray(WithoutSplash(services));
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    EXPECT_EQ(accountDialogs, 1);
    EXPECT_TRUE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(tray.TrayIcon.Tip(), QStringLiteral("Marrowdale - Not connected"));
    EXPECT_FALSE(SettingsAccountStore().Load().has_value());
    tray.mnuPopupExit_Click();
}

// The switch in any letter case: no sign-on is tried, and the tray offers
// to log on.
TEST_F(ProgramTest, NoNetworkSwitchStaysOfflineWithoutAskingForAnAccount)
{
    ProgramServices services(nullptr, QString::fromLatin1(Switches) + QStringLiteral(" -NoNetwork"));
    SystemTray tray(WithoutSplash(services));
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    EXPECT_EQ(accountDialogs, 0);
    EXPECT_TRUE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(tray.TrayIcon.Tip(), QStringLiteral("Marrowdale - Not connected"));
    EXPECT_EQ(services.Menu.mnuPopupRetrieve->text(), QStringLiteral("Logon / Retrieve games"));
    tray.mnuPopupExit_Click();
}

// A desktop without a notification area: the game list is the program's
// window, carries the tray state, and closing it ends the program.
TEST_F(ProgramTest, WithoutATrayClosingTheGameListEndsTheProgram)
{
    TrayIcon::PretendDesktopHasTray(false);
    AnswerAccount = [](MailSupport::MailAccountDialog& d) { d.CancelButton->click(); };
    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    SystemTray tray(WithoutSplash(services));
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    Support::GameInterface* list = services.GameList.Window();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(services.GameList.GameListShown());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Marrowdale : Not connected"));
    EXPECT_FALSE(tray.TrayIcon.IsShown());

    Support::ProgramSettings().SearchDepth = 4;
    list->close();
    // The end runs once the close has returned.
    EXPECT_TRUE(QTest::qWaitFor([] { return !Support::IsWindowLoaded(QStringLiteral("SystemTray")); }));
    EXPECT_FALSE(services.GameList.GameListShown());
    EXPECT_EQ(Registry::QueryValue(Registry::SettingsSubkey, QStringLiteral("SearchDepth")).ToNumber(),
              4);
    // This run's fallback is not kept for the next start.
    EXPECT_EQ(Registry::QueryValue(Registry::SettingsSubkey, QStringLiteral("SystrayStartup")).ToText(),
              QStringLiteral("True"));
}

TEST_F(ProgramTest, SecondCopyOnTheSameDataFolderLeavesEverythingAlone)
{
    AnswerAccount = [](MailSupport::MailAccountDialog& d) { d.CancelButton->click(); };
    ProgramServices first(nullptr, QString::fromLatin1(Switches));
    SystemTray firstTray(WithoutSplash(first));
    ASSERT_TRUE(firstTray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(firstTray));
    captions.clear();
    const QByteArray settingsBefore = [] {
        QFile f(Registry::StoreFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    ProgramServices second(nullptr, QString::fromLatin1(Switches));
    SystemTray secondTray(WithoutSplash(second));
    EXPECT_FALSE(secondTray.Form_Load());
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Initialisation error")}));
    EXPECT_EQ(accountDialogs, 1);
    EXPECT_FALSE(secondTray.TrayIcon.IsShown());
    QFile f(Registry::StoreFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), settingsBefore);
}

// "Mail account..." from the tray menu: the account the user confirms is
// used at once (a retrieval from the new post office) and by the polls
// after it. The game list's File menu offers the same dialog.
TEST_F(ProgramTest, MailAccountFromTheMenusIsUsedAtOnce)
{
    const QString first = home.path() + QStringLiteral("/first office");
    const QString second = home.path() + QStringLiteral("/second office");
    // Made by Bob's Create.
    ASSERT_TRUE(QDir().mkpath(second));
    Opponent bob(std::make_unique<MailSupport::PostOfficeMailService>(
        second.toStdString(), "bob@marrowdale.test", "Bob Birch"));
    bob.SendNewGame(1, "Alice Amber", aliceAddress);
    AnswerAccount = AliceAt(first);
    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    SystemTray tray(WithoutSplash(services));
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    EXPECT_TRUE(StoredGames().empty());

    EXPECT_EQ(services.Menu.mnuPopupMailAccount->text(), QStringLiteral("&Mail account..."));
    AnswerAccount = [&](MailSupport::MailAccountDialog& d) {
        EXPECT_EQ(d.PostOfficeFolder->text(), first);
        d.PostOfficeFolder->setText(second);
        EXPECT_TRUE(d.PostOfficePathText->text().endsWith(second));
        d.OkButton->click();
    };
    services.Menu.mnuPopupMailAccount->trigger();
    EXPECT_EQ(accountDialogs, 2);
    EXPECT_EQ(StoredGames().size(), 1u);
    EXPECT_EQ(SettingsAccountStore().Load()->PostOfficeFolder, second.toStdString());
    EXPECT_FALSE(Support::Globals().ModalBusy);

    bob.SendNewGame(2, "Alice Amber", aliceAddress);
    tray.CheckTimer_Timer();
    EXPECT_EQ(StoredGames().size(), 2u);

    services.GameList.ShowGameList();
    Support::GameInterface* list = services.GameList.Window();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Menus.mnuIntFileMenu.Item(3)->text(), QStringLiteral("Mail account..."));
    AnswerAccount = [](MailSupport::MailAccountDialog& d) { d.CancelButton->click(); };
    MenuSupport::FileMenuClick(*list, 3);
    EXPECT_EQ(accountDialogs, 3);
    // Cancel changes nothing: still on-line with the second office.
    EXPECT_FALSE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(SettingsAccountStore().Load()->PostOfficeFolder, second.toStdString());
    tray.mnuPopupExit_Click();
}

// The two newcomers of the post office: Alice keeps the folder proposed to
// her, and her first move goes into a mailbox that only her send made.
// When she then chooses the folder Bob uses, the program tells her that
// the move may still wait unread in the folder she left, her list shows
// the game as not sent, and her Resend brings it to Bob once.
TEST_F(ProgramTest, AMoveLeftWaitingInTheFolderLeftIsToldAndResentOnce)
{
    const QString first = home.path() + QStringLiteral("/first office");
    const QString second = home.path() + QStringLiteral("/second office");
    const std::unique_ptr<Opponent> bob = BobIn(second);
    AnswerAccount = AliceAt(first);
    const std::unique_ptr<Program> program = StartProgram();
    ProgramServices& services = program->services;
    SystemTray& tray = program->tray;
    ASSERT_FALSE(Support::Globals().Mail.MailOffline);

    const Database::DataFolder folder(QFile::encodeName(Support::Globals().DataPath).toStdString());
    ASSERT_TRUE(StoreNewcomers(folder));
    captions.clear();
    ASSERT_TRUE(SendNewcomers(services)) << captions.size();
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Move waiting in the post office")}));

    captions.clear();
    AnswerAccount = [&](MailSupport::MailAccountDialog& d) {
        d.PostOfficeFolder->setText(second);
        d.OkButton->click();
    };
    services.Menu.mnuPopupMailAccount->trigger();
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Moves not sent")}));
    ASSERT_EQ(MailSupport::StandingUnsentMoves(folder).size(), 1u);
    EXPECT_TRUE(FirstRowTitle(services).startsWith(QStringLiteral("Not sent: ")));
    EXPECT_TRUE(BobsGames(*bob).empty()) << "nothing sent by itself";

    // Resend: into the folder in use, where Bob's mailbox is open.
    captions.clear();
    ASSERT_TRUE(SendNewcomers(services));
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(folder).empty());
    EXPECT_EQ(BobsGames(*bob), std::vector<std::size_t>{1});
    tray.mnuPopupExit_Click();
}

// Alice's move waits unread in Bob's mailbox of the folder she uses; she
// chooses another folder (told once) and comes back before any restart:
// nothing more is told, the move waits there again, and neither the game
// list nor the tray's Games menu reads "Not sent:". Left once more, the
// next start names the folder she left.
TEST_F(ProgramTest, AChangeAndBackTellsNothingAndARestartNamesTheFolderLeft)
{
    const QString first = home.path() + QStringLiteral("/first office");
    const QString second = home.path() + QStringLiteral("/second office");
    const std::unique_ptr<Opponent> bob = BobIn(second);
    AnswerAccount = AliceAt(first);
    std::unique_ptr<Program> program = StartProgram();
    const Database::DataFolder folder(QFile::encodeName(Support::Globals().DataPath).toStdString());
    ASSERT_TRUE(StoreNewcomers(folder));
    ASSERT_TRUE(SendNewcomers(program->services));
    const auto changeTo = [&](const QString& office) {
        AnswerAccount = [office](MailSupport::MailAccountDialog& d) {
            d.PostOfficeFolder->setText(office);
            d.OkButton->click();
        };
        captions.clear();
        program->services.Menu.mnuPopupMailAccount->trigger();
    };
    changeTo(second);
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Moves not sent")}));
    changeTo(first);
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(folder).empty());
    const std::vector<MailSupport::WaitingMove> waiting = MailSupport::ReadWaitingMoves(folder).value();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].Folder, first.toStdString());
    EXPECT_EQ(FirstRowTitle(program->services), QStringLiteral("Newcomers"));
    QStringList menu;
    for (const QAction* item : program->services.Menu.mnuPopupGameListMenu.actions())
        menu << item->text();
    EXPECT_TRUE(menu.filter(QStringLiteral("Newcomers")).size() == 1) << menu.join(u'/').toStdString();
    EXPECT_TRUE(menu.filter(QStringLiteral("Not sent")).isEmpty()) << menu.join(u'/').toStdString();

    changeTo(second);
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Moves not sent")}));
    program->tray.mnuPopupExit_Click();
    program.reset();
    // A new run has told nothing yet.
    Support::Globals().Mail.ToldLeftWaiting.clear();
    Support::Globals().Mail.ToldUnopenedMailbox.clear();
    captions.clear();
    boxTexts.clear();
    program = StartProgram();
    ASSERT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Moves not sent")), 1);
    const QString told = boxTexts[std::size_t(
        std::find(captions.begin(), captions.end(), QStringLiteral("Moves not sent"))
        - captions.begin())];
    EXPECT_TRUE(told.contains(
        QStringLiteral("may still wait unread in the post office folder you left, ") + first))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("no send of it was confirmed"))) << told.toStdString();
    program->tray.mnuPopupExit_Click();
}

// A change of folder stopped after the account was saved (the program
// killed): the next start tells the move left waiting in the old folder
// once, the list reads "Not sent:", and Resend brings it to Bob in the
// folder in use.
TEST_F(ProgramTest, AStartTellsAMoveLeftByAChangeStoppedHalfWay)
{
    const QString first = home.path() + QStringLiteral("/first office");
    const QString second = home.path() + QStringLiteral("/second office");
    const std::unique_ptr<Opponent> bob = BobIn(second);
    const Database::DataFolder folder = AliceBeforeTheStart(second, first);

    const std::unique_ptr<Program> program = StartProgram();
    ProgramServices& services = program->services;
    SystemTray& tray = program->tray;
    ASSERT_FALSE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(accountDialogs, 0);
    // Beside the first start's notice of earlier versions, one message.
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Moves not sent")), 1);
    EXPECT_EQ(captions.size(), 2u);
    EXPECT_EQ(MailSupport::StandingUnsentMoves(folder).size(), 1u);
    EXPECT_TRUE(MailSupport::ReadWaitingMoves(folder).value().empty());
    EXPECT_TRUE(FirstRowTitle(services).startsWith(QStringLiteral("Not sent: ")));

    ASSERT_TRUE(SendNewcomers(services));
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(folder).empty());
    EXPECT_EQ(BobsGames(*bob), std::vector<std::size_t>{1});
    tray.mnuPopupExit_Click();
}

// The folder Alice's account names is gone, and the start's log-on dialog
// offers it to correct: she chooses the one Bob uses. Her move left
// waiting in the old folder is told once, in one message with one reason,
// not again by the start's word of unsent moves.
TEST_F(ProgramTest, AChangeInTheStartsLogOnDialogTellsEachMoveOnce)
{
    const QString gone = home.path() + QStringLiteral("/gone office");
    const QString second = home.path() + QStringLiteral("/second office");
    const std::unique_ptr<Opponent> bob = BobIn(second);
    const Database::DataFolder folder = AliceBeforeTheStart(gone, gone);
    AnswerAccount = [&](MailSupport::MailAccountDialog& d) {
        d.PostOfficeFolder->setText(second);
        d.OkButton->click();
    };

    const std::unique_ptr<Program> program = StartProgram();
    ProgramServices& services = program->services;
    SystemTray& tray = program->tray;
    EXPECT_EQ(accountDialogs, 1);
    ASSERT_FALSE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(SettingsAccountStore().Load()->PostOfficeFolder, second.toStdString());
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Moves not sent")), 1);
    EXPECT_EQ(captions.size(), 2u);
    EXPECT_EQ(MailSupport::StandingUnsentMoves(folder).size(), 1u);
    EXPECT_TRUE(FirstRowTitle(services).startsWith(QStringLiteral("Not sent: ")));
    tray.mnuPopupExit_Click();
}

// The post office folder in use went (moved away) while Alice's move
// waited unread in Bob's mailbox there; she presses OK on the same path and
// Create, from the mail account dialog of the menu or from the one the
// start's failed log-on offers. The move is told once, with the folder that
// went, once the new one is made, and with the step that fits the program
// on-line by then; the list reads "Not sent:", and her Resend brings it to
// Bob, who joins the new post office, exactly once.
TEST_F(ProgramTest, CreateWhereTheFolderInUseWentTellsTheMoveThatWaitedThere)
{
    for (const bool atTheStart : {false, true}) {
        SCOPED_TRACE(atTheStart ? "the start's log-on dialog" : "the menu's Mail account");
        const QString office =
            home.path() + (atTheStart ? QStringLiteral("/office at start") : QStringLiteral("/office"));
        ASSERT_TRUE(QDir().mkpath(office));
        const Database::DataFolder folder = AliceBeforeTheStart(office, office);
        const QString moved = office + QStringLiteral(" moved away");
        if (atTheStart) {
            ASSERT_TRUE(QDir().rename(office, moved));
        }
        // OK on the path shown; the Create question is answered Create.
        AnswerAccount = [&](MailSupport::MailAccountDialog& d) {
            EXPECT_EQ(d.PostOfficeFolder->text(), office);
            d.OkButton->click();
        };
        captions.clear();
        boxTexts.clear();
        accountDialogs = 0;
        bool madeWhenTold = false;
        AtBox = [&](const QString& caption) {
            if (caption == QStringLiteral("Moves not sent"))
                madeWhenTold = QFileInfo(office).isDir();
        };
        const std::unique_ptr<Program> program = StartProgram();
        ProgramServices& services = program->services;
        if (!atTheStart) {
            EXPECT_EQ(accountDialogs, 0);
            ASSERT_TRUE(QDir().rename(office, moved));
            // A poll found it gone: off-line until the sign-on after Create.
            Support::Globals().Mail.MailOffline = true;
            services.Menu.mnuPopupMailAccount->trigger();
        }
        EXPECT_EQ(accountDialogs, 1);
        ASSERT_TRUE(QFileInfo(office).isDir()) << "made anew";
        EXPECT_FALSE(Support::Globals().Mail.MailOffline);
        ASSERT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Moves not sent")), 1);
        const auto told = std::find(captions.begin(), captions.end(), QStringLiteral("Moves not sent"));
        const QString& text = boxTexts[std::size_t(told - captions.begin())];
        EXPECT_TRUE(text.contains(QStringLiteral("the post office folder that went from ") + office))
            << text.toStdString();
        EXPECT_TRUE(madeWhenTold) << "a new folder is said to be made only once it is";
        EXPECT_TRUE(text.contains(QString::fromStdString(MailSupport::ResendAdvice(false))))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("off-line"))) << text.toStdString();
        AtBox = {};
        EXPECT_EQ(MailSupport::StandingUnsentMoves(folder).size(), 1u);
        EXPECT_TRUE(MailSupport::ReadWaitingMoves(folder).value().empty());
        EXPECT_TRUE(FirstRowTitle(services).startsWith(QStringLiteral("Not sent: ")));

        const std::unique_ptr<Opponent> bob = BobIn(office);
        ASSERT_TRUE(SendNewcomers(services));
        EXPECT_TRUE(MailSupport::StandingUnsentMoves(folder).empty());
        const QDir bobsNew(
            office + QStringLiteral("/")
            + QString::fromStdString(MailSupport::Maildir::FolderNameFor("bob@marrowdale.test"))
            + QStringLiteral("/new"));
        EXPECT_EQ(bobsNew.entryList(QDir::Files).size(), 1) << "exactly once";
        EXPECT_EQ(BobsGames(*bob), std::vector<std::size_t>{1});
        program->tray.mnuPopupExit_Click();
        QDir(office).removeRecursively();
        QDir(moved).removeRecursively();
        QDir(home.path() + QStringLiteral("/data")).removeRecursively();
    }
}

// Create where the folder in use went, while Marrowdale's data folder
// cannot take the marks of the move that waited there (its list of waiting
// moves cannot be rewritten, as on a full disk): Create makes nothing and
// says why beside the folder, and the note stays as it was, so that no new
// folder Bob opens his mailbox in leaves the move untold. Once the list
// can be written, Create makes the folder and the move is told.
TEST_F(ProgramTest, CreateMakesNothingWhileTheMoveThatWaitedCannotBeMarked)
{
    const QString office = home.path() + QStringLiteral("/office");
    ASSERT_TRUE(QDir().mkpath(office));
    const Database::DataFolder folder = AliceBeforeTheStart(office, office);
    const std::filesystem::path list = folder.path / MailSupport::WaitingMovesFileName;
    const std::optional<std::string> noted = Database::RealFileSystem().ReadAll(list);
    ASSERT_TRUE(noted);
    // A folder, not empty, where the rewrite would be written: no rewrite
    // can be, whoever runs the test.
    const std::filesystem::path blocker = folder.path / MailSupport::WaitingMovesRewriteFileName;
    ASSERT_TRUE(std::filesystem::create_directory(blocker));
    std::ofstream(blocker / "kept") << "x";
    const QString refused = QStringLiteral("could not be noted in Marrowdale's data folder");
    const auto reasonShown = [&](const MailSupport::MailAccountDialog& d) {
        for (const QLabel* label : d.findChildren<QLabel*>())
            if (label->text().contains(refused))
                return true;
        return false;
    };
    AnswerAccount = [&](MailSupport::MailAccountDialog& d) {
        d.OkButton->click();
        EXPECT_FALSE(QFileInfo::exists(office)) << "nothing made";
        EXPECT_TRUE(reasonShown(d));
        EXPECT_EQ(Database::RealFileSystem().ReadAll(list), noted) << "the note as it was";
        std::filesystem::remove_all(blocker);
        d.OkButton->click();
        EXPECT_FALSE(reasonShown(d));
    };
    const std::unique_ptr<Program> program = StartProgram();
    ASSERT_TRUE(QDir().rename(office, office + QStringLiteral(" moved away")));
    Support::Globals().Mail.MailOffline = true;
    captions.clear();
    boxTexts.clear();
    program->services.Menu.mnuPopupMailAccount->trigger();
    EXPECT_EQ(accountDialogs, 1);
    ASSERT_TRUE(QFileInfo(office).isDir()) << "made at the second OK";
    ASSERT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Moves not sent")), 1);
    const auto told = std::find(captions.begin(), captions.end(), QStringLiteral("Moves not sent"));
    const QString& text = boxTexts[std::size_t(told - captions.begin())];
    EXPECT_TRUE(text.contains(QStringLiteral("the post office folder that went from ") + office))
        << text.toStdString();
    EXPECT_EQ(MailSupport::StandingUnsentMoves(folder).size(), 1u);
    EXPECT_TRUE(MailSupport::ReadWaitingMoves(folder).value().empty());
    program->tray.mnuPopupExit_Click();
}

// A damaged list of waiting moves is told at the start, whether or not an
// account is stored yet to judge its notes by; it is left as it is.
TEST_F(ProgramTest, ADamagedWaitingListIsToldAtTheStartWithOrWithoutAnAccount)
{
    for (const bool accountStored : {true, false}) {
        SCOPED_TRACE(accountStored ? "account stored" : "no account yet");
        const QString office = home.path() + QStringLiteral("/office");
        QFile::remove(home.path() + QStringLiteral("/data/Tallowmere/Marrowdale/Data/")
                      + QString::fromLatin1(MailSupport::WaitingMovesFileName));
        const Database::DataFolder folder = AliceBeforeTheStart(office, office);
        if (!accountStored)
            QFile::remove(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))
                          + QStringLiteral("/Tallowmere/Marrowdale.ini"));
        QFile list(QString::fromStdString((folder.path / MailSupport::WaitingMovesFileName).string()));
        const QByteArray damaged("text it never writes\n");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(list.write(damaged), damaged.size());
        list.close();
        AnswerAccount = [](MailSupport::MailAccountDialog& d) { d.CancelButton->click(); };
        captions.clear();
        const std::unique_ptr<Program> program = StartProgram();
        EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Database error.")), 1);
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        EXPECT_EQ(list.readAll(), damaged) << "left as it is";
        list.close();
        program->tray.mnuPopupExit_Click();
    }
}

class ServerProgramTest : public ProgramTest,
                          public ::testing::WithParamInterface<MailSupport::InboxProtocol> {
protected:
    MailSupport::MailAccount Account(const std::string& user, const std::string& name) const
    {
        return Servers().Account(GetParam(), user, name);
    }
    // Alice's account stored, her inbox and Bob's empty, and Bob's first
    // move of game 1 delivered to her.
    std::unique_ptr<Opponent> BobStartsAGame()
    {
        Servers().ClearInboxes();
        aliceAddress = Account("alice", "Alice Amber").Address;
        EXPECT_TRUE(SettingsAccountStore().Save(Account("alice", "Alice Amber")).Written);
        auto bob = std::make_unique<Opponent>(
            std::make_unique<MailSupport::InternetMailService>(Account("bob", "Bob Birch")));
        bob->SendNewGame(1, "Alice Amber", aliceAddress);
        EXPECT_TRUE(WaitForFiles(Maildir("alice"), 1));
        return bob;
    }
    static fs::path Maildir(const char* user) { return Servers().NewMail(user); }
    // Started the first time a server case asks, never by the other cases.
    static ShellTesting::MailServers& Servers() { return ShellTesting::MailServers::Shared(); }
};

TEST_P(ServerProgramTest, StoredAccountFetchesTheMoveMailAtStartAndOnTheTimer)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    const std::unique_ptr<Opponent> bob = BobStartsAGame();
    RunProgram(*bob, [&] { ASSERT_TRUE(WaitForFiles(Maildir("alice"), 1)); });
    EXPECT_EQ(accountDialogs, 0);
}

// Alice answers on the board: Send mails her move through the servers to
// Bob, whose retrieval merges it; Resend mails the same payload again, which
// brings Bob nothing new.
TEST_P(ServerProgramTest, TheBoardsSendAndResendReachTheOpponent)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    const std::unique_ptr<Opponent> bob = BobStartsAGame();

    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    SystemTray tray(WithoutSplash(services));
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    ASSERT_EQ(StoredGames().size(), 1u);
    const int game = StoredGames()[0].GAME_ID;

    services.Board.OpenBoard(Support::GameToOpen::Stored(game), false);
    BoardSupport::Board* board = services.Board.OpenWindow();
    ASSERT_NE(board, nullptr);
    BoardTests::DragPiece(*board, "e7", "e5");
    board->View().PlayerComment()->setText(QStringLiteral("Over to you"));
    QTest::mouseClick(board->Toolbar().Face(BoardSupport::SendButton), Qt::LeftButton);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(StoredGames()[0].GAME_STATUS, StatusAwaitingOpponent);
    ASSERT_TRUE(WaitForFiles(Maildir("bob"), 1));
    const std::string sent = bob->WaitingPayload();
    ASSERT_FALSE(sent.empty());
    MoveList atBob = bob->Retrieve(1);
    ASSERT_EQ(atBob.size(), 2u);
    EXPECT_EQ(atBob[1], (MoveRecord{2, "5755", "e5", "Over to you"}));

    ASSERT_TRUE(QTest::qWaitFor([&services] { return services.Board.OpenWindow() == nullptr; }));
    services.Board.OpenBoard(Support::GameToOpen::Stored(game), false);
    board = services.Board.OpenWindow();
    ASSERT_NE(board, nullptr);
    QTest::mouseClick(board->Toolbar().Face(BoardSupport::ResendButton), Qt::LeftButton);
    ASSERT_TRUE(WaitForFiles(Maildir("bob"), 1));
    EXPECT_EQ(bob->WaitingPayload(), sent);
    EXPECT_EQ(bob->Retrieve(1), atBob);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Transmission error.")), 0);
    tray.mnuPopupExit_Click();
}

// The servers go down as Alice sends: the send fails with one message and
// the next poll finds the connection gone. Each later tick tries quietly to
// sign on again (no dialog, no message); once the servers are back the
// program is on-line by itself and the board's Resend delivers the move.
TEST_P(ServerProgramTest, AFailedSendIsResentOnceTheServersAreBack)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    const std::unique_ptr<Opponent> bob = BobStartsAGame();
    MailSupport::MailAccount alice = Account("alice", "Alice Amber");
    ShellTesting::ServerDoor inboxDoor(quint16(alice.InboxPort));
    ShellTesting::ServerDoor smtpDoor(quint16(alice.SmtpPort));
    ASSERT_TRUE(inboxDoor.Open() && smtpDoor.Open());
    alice.InboxServer = alice.SmtpServer = "127.0.0.1";
    alice.InboxPort = inboxDoor.Port();
    alice.SmtpPort = smtpDoor.Port();
    ASSERT_TRUE(SettingsAccountStore().Save(alice).Written);

    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    SystemTray tray(WithoutSplash(services));
    services.Attach(tray);
    ASSERT_TRUE(tray.Form_Load());
    ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
    ASSERT_FALSE(Support::Globals().Mail.MailOffline);
    ASSERT_EQ(StoredGames().size(), 1u);
    const int game = StoredGames()[0].GAME_ID;

    inboxDoor.Shut();
    smtpDoor.Shut();
    services.Board.OpenBoard(Support::GameToOpen::Stored(game), false);
    BoardSupport::Board* board = services.Board.OpenWindow();
    ASSERT_NE(board, nullptr);
    BoardTests::DragPiece(*board, "e7", "e5");
    QTest::mouseClick(board->Toolbar().Face(BoardSupport::SendButton), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&services] { return services.Board.OpenWindow() == nullptr; }));
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Transmission error.")), 1);
    const std::size_t toldBefore = captions.size();

    // Down: the poll finds it, the next ones try quietly.
    for (int tick = 0; tick < 3; ++tick)
        tray.CheckTimer_Timer();
    EXPECT_TRUE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(tray.TrayIcon.Tip(), LostConnectionTip);
    EXPECT_EQ(captions.size(), toldBefore);
    EXPECT_EQ(accountDialogs, 0);

    ASSERT_TRUE(inboxDoor.Open() && smtpDoor.Open());
    tray.CheckTimer_Timer();
    EXPECT_FALSE(Support::Globals().Mail.MailOffline);
    EXPECT_EQ(services.Menu.mnuPopupRetrieve->text(), QStringLiteral("Retrieve games"));
    EXPECT_EQ(captions.size(), toldBefore);

    services.Board.OpenBoard(Support::GameToOpen::Stored(game), false);
    board = services.Board.OpenWindow();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->Toolbar().Commands().Button(BoardSupport::ResendButton).enabled);
    QTest::mouseClick(board->Toolbar().Face(BoardSupport::ResendButton), Qt::LeftButton);
    ASSERT_TRUE(WaitForFiles(Maildir("bob"), 1));
    const MoveList atBob = bob->Retrieve(1);
    ASSERT_EQ(atBob.size(), 2u);
    EXPECT_EQ(atBob[1].coordinates, "5755");
    EXPECT_EQ(captions.size(), toldBefore);
    tray.mnuPopupExit_Click();
}

std::size_t FilesIn(const fs::path& folder)
{
    std::error_code ec;
    std::size_t count = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it)
        ++count;
    return count;
}

// Alice's inbox with STARTTLS and her sending over submission with
// STARTTLS and a log-on, on one server with one certificate that no
// authority of hers vouches for; `smtpHost` names the sending server.
MailSupport::MailAccount EncryptedAccount(const MailSupport::MailAccount& plain,
                                          const std::string& smtpHost)
{
    ShellTesting::MailServers& servers = ShellTesting::MailServers::Shared();
    MailSupport::MailAccount account = plain;
    account.InboxSecurity = MailSupport::ConnectionSecurity::StartTls;
    account.SmtpServer = smtpHost;
    account.SmtpPort = std::stoi(servers.Get("MD_MAIL_SUBMISSION_PORT"));
    account.SmtpSecurity = MailSupport::ConnectionSecurity::StartTls;
    account.SmtpAuthentication = true;
    return account;
}

// The program started over the account stored, its first retrieval done.
struct StartedProgram {
    explicit StartedProgram(const TrayServices& withoutSplash, ProgramServices& services)
        : tray(withoutSplash)
    {
        services.Attach(tray);
        started = tray.Form_Load() && ShellTesting::FinishFirstRetrieval(tray);
    }
    SystemTray tray;
    bool started = false;
};

// Opens the board of `game`, plays e7-e5 when asked to, and presses `button`.
void PressOnTheBoard(ProgramServices& services, int game, bool play,
                     BoardSupport::BoardToolbarButton button)
{
    services.Board.OpenBoard(Support::GameToOpen::Stored(game), false);
    BoardSupport::Board* board = services.Board.OpenWindow();
    ASSERT_NE(board, nullptr);
    if (play)
        BoardTests::DragPiece(*board, "e7", "e5");
    QTest::mouseClick(board->Toolbar().Face(button), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&services] { return services.Board.OpenWindow() == nullptr; }));
}

// One server, one certificate: trusted at the sign-on, it is not asked
// about again when the move is sent.
TEST_P(ServerProgramTest, OneCertificateForInboxAndSendingIsAskedAboutOnce)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    const std::unique_ptr<Opponent> bob = BobStartsAGame();
    ASSERT_TRUE(
        SettingsAccountStore()
            .Save(EncryptedAccount(Account("alice", "Alice Amber"), Servers().Get("MD_MAIL_HOST")))
            .Written);
    trustAnswers = {true};
    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    StartedProgram program(WithoutSplash(services), services);
    ASSERT_TRUE(program.started);
    ASSERT_EQ(trustQuestions.size(), 1u);
    ASSERT_EQ(StoredGames().size(), 1u);

    PressOnTheBoard(services, StoredGames()[0].GAME_ID, true, BoardSupport::SendButton);
    ASSERT_TRUE(WaitForFiles(Maildir("bob"), 1));
    EXPECT_EQ(bob->Retrieve(1).size(), 2u);
    EXPECT_EQ(trustQuestions.size(), 1u) << "no second question for the sending server";
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Transmission error.")), 0);
    program.tray.mnuPopupExit_Click();
}

// The sending server named by another host name ("localhost") is asked
// about at the first send; Cancel fails that send only: Resend asks again,
// and trusted, the move reaches Bob exactly once.
TEST_P(ServerProgramTest, ACertificateDeclinedAtSendingIsAskedAboutAgainAtResend)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    const std::unique_ptr<Opponent> bob = BobStartsAGame();
    ASSERT_TRUE(SettingsAccountStore()
                    .Save(EncryptedAccount(Account("alice", "Alice Amber"), "localhost"))
                    .Written);
    trustAnswers = {true, false, true};
    ProgramServices services(nullptr, QString::fromLatin1(Switches));
    StartedProgram program(WithoutSplash(services), services);
    ASSERT_TRUE(program.started);
    ASSERT_EQ(trustQuestions.size(), 1u);
    ASSERT_EQ(StoredGames().size(), 1u);
    const int game = StoredGames()[0].GAME_ID;

    PressOnTheBoard(services, game, true, BoardSupport::SendButton);
    ASSERT_EQ(trustQuestions.size(), 2u);
    EXPECT_TRUE(trustQuestions[1].contains(QStringLiteral("localhost:")))
        << trustQuestions[1].toStdString();
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Transmission error.")), 1);
    EXPECT_EQ(FilesIn(Maildir("bob")), 0u);

    // A poll of the program's own asks nothing.
    program.tray.CheckTimer_Timer();
    EXPECT_EQ(trustQuestions.size(), 2u);

    PressOnTheBoard(services, game, false, BoardSupport::ResendButton);
    ASSERT_TRUE(WaitForFiles(Maildir("bob"), 1));
    EXPECT_EQ(trustQuestions.size(), 3u);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Transmission error.")), 1);
    // Time for a second copy to arrive, were one on its way.
    QTest::qWait(1500);
    EXPECT_EQ(FilesIn(Maildir("bob")), 1u) << "delivered exactly once";
    const MoveList atBob = bob->Retrieve(1);
    ASSERT_EQ(atBob.size(), 2u);
    EXPECT_EQ(atBob[1].coordinates, "5755");
    program.tray.mnuPopupExit_Click();
}

// The test Dovecot's certificate swapped for a self-signed one made here, as
// a server whose certificate changed (or someone posing as it): the old one
// is back, and read again, once this goes.
class ChangedServerCertificate {
public:
    ChangedServerCertificate()
        : tls_(fs::path(ShellTesting::MailServers::Shared().Get("MD_MAIL_RUN")) / "tls"),
          conf_(QString::fromStdString(ShellTesting::MailServers::Shared().Get("MD_MAIL_DOVECOT_CONF"))),
          chain_(Read(tls_ / "chain.pem")), key_(Read(tls_ / "key.pem"))
    {
        const fs::path made = fs::path(folder_.path().toStdString());
        made_ = folder_.isValid() && !chain_.isEmpty() && !key_.isEmpty()
                && Run(QStringLiteral("openssl"),
                       {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                        QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), Q(made / "key.pem"), QStringLiteral("-out"),
                        Q(made / "cert.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                        QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                        QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")})
                && Load(Read(made / "cert.pem"), Read(made / "key.pem"));
    }
    ~ChangedServerCertificate() { Load(chain_, key_); }
    bool Made() const { return made_; }

private:
    static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
    static QByteArray Read(const fs::path& path)
    {
        QFile file(Q(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(20000))
            return false;
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    // Puts the certificate (first in `chain`) and its key in the server's
    // place and has Dovecot read them again; true once its TLS port shows it.
    bool Load(const QByteArray& chain, const QByteArray& key) const
    {
        for (const auto& [name, bytes] : {std::pair{"chain.pem", chain}, std::pair{"key.pem", key}}) {
            QFile file(Q(tls_ / name));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(bytes) != bytes.size())
                return false;
        }
        if (!Run(QStringLiteral("doveadm"), {QStringLiteral("-c"), conf_, QStringLiteral("reload")}))
            return false;
        const QByteArray end = QByteArrayLiteral("-----END CERTIFICATE-----");
        const QByteArray certificate = chain.left(chain.indexOf(end) + end.size());
        const QString port =
            QStringLiteral("127.0.0.1:")
            + QString::fromStdString(ShellTesting::MailServers::Shared().Get("MD_MAIL_POP3S_PORT"));
        for (int tries = 0; tries < 50; ++tries) {
            QProcess client;
            client.start(QStringLiteral("openssl"),
                         {QStringLiteral("s_client"), QStringLiteral("-connect"), port});
            client.closeWriteChannel();
            if (client.waitForFinished(5000) && client.readAllStandardOutput().contains(certificate))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    QTemporaryDir folder_;
    fs::path tls_;
    QString conf_;
    QByteArray chain_;
    QByteArray key_;
    bool made_ = false;
};

// Alice is signed on, her inbox over IMAP with STARTTLS or POP3 with TLS
// and its certificate trusted by her; then the server shows another
// certificate and drops her connection, which she finds as she next uses
// it. Her own "Logon / Retrieve games" signs on again inside its pass and
// tells the refusal as its first sign-on would have: the changed
// certificate with its warning. The timer's pass meeting the same tells
// nothing and asks nothing; the tray icon turns off-line.
TEST_P(ServerProgramTest, ARetrieveWhoseSignOnAgainIsRefusedTellsTheChangedCertificate)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    for (const bool playersRetrieve : {true, false}) {
        SCOPED_TRACE(playersRetrieve ? "the player's Retrieve" : "the timer's pass");
        const std::unique_ptr<Opponent> bob = BobStartsAGame();
        MailSupport::MailAccount alice = Account("alice", "Alice Amber");
        const bool imap = GetParam() == MailSupport::InboxProtocol::Imap;
        alice.InboxSecurity =
            imap ? MailSupport::ConnectionSecurity::StartTls : MailSupport::ConnectionSecurity::Tls;
        ShellTesting::ServerDoor inboxDoor(
            quint16(imap ? alice.InboxPort : std::stoi(Servers().Get("MD_MAIL_POP3S_PORT"))));
        ASSERT_TRUE(inboxDoor.Open());
        alice.InboxPort = inboxDoor.Port();
        ASSERT_TRUE(SettingsAccountStore().Save(alice).Written);
        trustQuestions.clear();
        trustAnswers = {true};
        accountDialogs = 0;
        ProgramServices services(nullptr, QString::fromLatin1(Switches));
        StartedProgram program(WithoutSplash(services), services);
        ASSERT_TRUE(program.started);
        ASSERT_EQ(trustQuestions.size(), 1u);
        ASSERT_EQ(StoredGames().size(), 1u);
        ASSERT_FALSE(Support::Globals().Mail.MailOffline);

        ChangedServerCertificate changed;
        ASSERT_TRUE(changed.Made());
        inboxDoor.CutWhenNextUsed();
        captions.clear();
        boxTexts.clear();
        if (playersRetrieve)
            program.tray.mnuPopupRetrieve_Click();
        else
            program.tray.CheckTimer_Timer();
        EXPECT_TRUE(Support::Globals().Mail.MailOffline);
        EXPECT_TRUE(program.tray.TrayIcon.Tip().endsWith(QStringLiteral("Not connected")))
            << program.tray.TrayIcon.Tip().toStdString();
        EXPECT_EQ(trustQuestions.size(), 1u) << "a changed certificate is never asked about";
        EXPECT_EQ(accountDialogs, 0);
        if (playersRetrieve) {
            ASSERT_EQ(captions, std::vector<QString>{QStringLiteral("Network error.")});
            for (const std::string& words : {std::string("has changed since you trusted it"),
                                             MailSupport::ChangedCertificateAdvice})
                EXPECT_TRUE(boxTexts[0].contains(QString::fromStdString(words)))
                    << boxTexts[0].toStdString();
        } else {
            EXPECT_TRUE(captions.empty()) << captions.size();
        }
        program.tray.mnuPopupExit_Click();
    }
}

// Whether the test Dovecot holds no connection of `address` any more.
bool NoConnectionsOf(const std::string& address)
{
    QProcess who;
    who.start(QStringLiteral("doveadm"),
              {QStringLiteral("-c"),
               QString::fromStdString(ShellTesting::MailServers::Shared().Get("MD_MAIL_DOVECOT_CONF")),
               QStringLiteral("who"), QString::fromStdString(address)});
    return who.waitForFinished(5000) && who.exitCode() == 0
           && !who.readAllStandardOutput().contains(QByteArray::fromStdString(address));
}

// Alice is signed on, her inbox over TLS, when the server says its goodbye
// and closes her connection (as at a restart, or after its idle time).
// The next Retrieve, or the timer's pass, finds the connection over at
// once, signs on again and stores Bob's game that came meanwhile, telling
// nothing: it is back within a few seconds, never the 30 s a silent
// server is given.
TEST_P(ServerProgramTest, AConnectionTheServerClosedIsSeenAtOnce)
{
    if (!Servers().Running())
        GTEST_SKIP() << "the mail servers are not available here";
    for (const bool playersRetrieve : {true, false}) {
        SCOPED_TRACE(playersRetrieve ? "the player's Retrieve" : "the timer's pass");
        Servers().ClearInboxes();
        MailSupport::MailAccount alice = Account("alice", "Alice Amber");
        const bool imap = GetParam() == MailSupport::InboxProtocol::Imap;
        alice.InboxSecurity = MailSupport::ConnectionSecurity::Tls;
        alice.InboxPort = std::stoi(Servers().Get(imap ? "MD_MAIL_IMAPS_PORT" : "MD_MAIL_POP3S_PORT"));
        alice.TrustedCertificateFile = Servers().Get("MD_MAIL_CERTIFICATE");
        aliceAddress = alice.Address;
        ASSERT_TRUE(SettingsAccountStore().Save(alice).Written);
        ProgramServices services(nullptr, QString::fromLatin1(Switches));
        StartedProgram program(WithoutSplash(services), services);
        ASSERT_TRUE(program.started);
        ASSERT_FALSE(Support::Globals().Mail.MailOffline);
        ASSERT_TRUE(StoredGames().empty());
        captions.clear();
        boxTexts.clear();
        notified.clear();

        Opponent bob(std::make_unique<MailSupport::InternetMailService>(Account("bob", "Bob Birch")));
        bob.SendNewGame(1, "Alice Amber", aliceAddress);
        ASSERT_TRUE(WaitForFiles(Maildir("alice"), 1));
        const QString kick = QStringLiteral("doveadm -c '%1' kick '%2'")
                                 .arg(QString::fromStdString(Servers().Get("MD_MAIL_DOVECOT_CONF")),
                                      QString::fromStdString(aliceAddress));
        ASSERT_EQ(std::system(kick.toLocal8Bit().constData()), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return NoConnectionsOf(aliceAddress); }, 5000));

        QElapsedTimer clock;
        clock.start();
        if (playersRetrieve)
            program.tray.mnuPopupRetrieve_Click();
        else
            program.tray.CheckTimer_Timer();
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(captions.empty())
            << captions.at(0).toStdString() << ": " << boxTexts.at(0).toStdString();
        EXPECT_FALSE(Support::Globals().Mail.MailOffline);
        EXPECT_EQ(StoredGames().size(), 1u);
        EXPECT_EQ(notified, std::vector<QString>{QStringLiteral("Bob Birch")});
        program.tray.mnuPopupExit_Click();
        const Database::DataFolder folder(QFile::encodeName(Support::Globals().DataPath).toStdString());
        ASSERT_TRUE(Database::DeleteGame(folder, StoredGames().at(0).GAME_ID));
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerProgramTest,
                         ::testing::Values(MailSupport::InboxProtocol::Imap,
                                           MailSupport::InboxProtocol::Pop3),
                         [](const auto& info) {
                             return info.param == MailSupport::InboxProtocol::Imap ? std::string("Imap")
                                                                                   : std::string("Pop3");
                         });

} // namespace

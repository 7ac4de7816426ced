// The tray menu: its games submenu built from the stored games, the items
// for on-line and off-line work, and the commands that open a game or
// start a new one.
#include "foundation/msg_form.h"
#include "foundation/options_about_entry.h"
#include "foundation/polling_pause.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "shell/new_game_kind.h"
#include "shell/program_board.h"
#include "shell/tray_menu.h"
#include "store/database.h"
#include "store/unsent_moves.h"
#include "tests/shell/shell_test_support.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdio>

using namespace SysTraySupport;

namespace {

GameRecord Game(int id, int status, const char* opponent, const char* title)
{
    GameRecord game;
    game.GAME_ID = id;
    game.GAME_STATUS = std::int16_t(status);
    game.GAME_OPPONENTS_NAME = opponent;
    game.GAME_NAME = title;
    game.GAME_DATE = "01/02/2026";
    return game;
}

// Flattens menu items into strings so that one vector comparison checks both the caption and
// whether the item is enabled: a disabled item gets " (off)" appended, so an empty disabled
// caption reads as " (off)" alone.
std::vector<std::string> Captions(const std::vector<TrayGameMenuItem>& items)
{
    std::vector<std::string> captions;
    for (const TrayGameMenuItem& item : items)
        captions.push_back(item.Caption.toStdString() + (item.Enabled ? "" : " (off)"));
    return captions;
}

TEST(TrayGameMenu, GroupsTheGamesThatWaitForAMove)
{
    struct Case {
        const char* name;
        std::vector<GameRecord> games; // in the menu's sort
        std::vector<std::string> captions;
    };
    // The expected captions show how the statuses group: status 1 goes under NEW ARRIVALS,
    // statuses 2 and 5 go under AWAITING OPPONENTS MOVE, and 3, 4 and 6 produce no game line. When
    // both groups appear, a disabled empty item separates them. A single "&" is doubled, because a
    // Qt menu would otherwise take it as a shortcut marker.
    const Case cases[] = {
        {"none", {}, {"No games available (off)"}},
        {"only finished",
         {Game(1, 3, "A", "a"), Game(2, 4, "B", "b"), Game(3, 6, "C", "c")},
         {"No games available (off)"}},
        {"only waiting",
         {Game(1, 2, "Bob", "One"), Game(2, 5, "Carol", "Two")},
         {"AWAITING OPPONENTS MOVE (off)", "-", "Bob\t\"One\"", "Carol\t\"Two\""}},
        {"one of each, a draw offer after the finished games",
         {Game(1, 1, "Ann", "New"), Game(2, 2, "Bob", "Old"), Game(3, 3, "Cy", "Won"),
          Game(4, 5, "Dee", "Draw?")},
         {"NEW ARRIVALS (off)", "-", "Ann\t\"New\"", " (off)", "AWAITING OPPONENTS MOVE (off)", "-",
          "Bob\t\"Old\"", "Dee\t\"Draw?\""}},
        {"a draw offer alone opens its group",
         {Game(1, 1, "Ann", "New"), Game(4, 5, "Dee", "Draw?")},
         {"NEW ARRIVALS (off)", "-", "Ann\t\"New\"", " (off)", "AWAITING OPPONENTS MOVE (off)", "-",
          "Dee\t\"Draw?\""}},
        {"ampersands stay ampersands",
         {Game(7, 1, "Tom & Jo", "Rock & roll")},
         {"NEW ARRIVALS (off)", "-", "Tom && Jo\t\"Rock && roll\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TrayGameMenuItem> items = TrayGameMenuItems(c.games);
        EXPECT_EQ(Captions(items), c.captions);
        for (const TrayGameMenuItem& item : items)
            EXPECT_EQ(item.GameId.has_value(), item.kind == TrayGameMenuItem::Game);
    }
    // With one new game the menu is header, separator, game, so the last item must be that game
    // and carry its id 7.
    EXPECT_EQ(TrayGameMenuItems({Game(7, 1, "A", "a")}).back().GameId, 7);
    // A move that never left is not told as one on its way.
    EXPECT_EQ(Captions(TrayGameMenuItems({Game(1, 2, "Bob", "One"), Game(2, 2, "Carol", "Two")}, {2})),
              (std::vector<std::string>{"AWAITING OPPONENTS MOVE (off)", "-", "Bob\t\"One\"",
                                        "Not sent: Carol\t\"Two\""}));
}

class RecordingBoard : public BoardPort {
public:
    bool LoadChessSet() override { return true; }
    void OpenBoard(const Support::GameToOpen& game, bool returnToGameList) override
    {
        Opened.push_back(game.GameId());
        Returns.push_back(returnToGameList);
        Pause.emplace();
    }
    // A hold still taken when the board is destroyed is abandoned first.
    ~RecordingBoard() override
    {
        if (Pause)
            Pause->Abandon();
    }
    // As the program's board does, it holds the polling paused while open.
    std::optional<Support::PollingHold> Pause;
    std::vector<int> Opened;
    std::vector<bool> Returns;
};

// A game list that is open or not, as the test says.
class ShownGameList : public GameListPort {
public:
    void ShowGameList() override { }
    bool GameListShown() const override { return Shown; }
    // A list counts as minimised only while it is also shown.
    bool GameListMinimised() const override { return Shown && Minimised; }
    void FillGameList(std::optional<int>) override { }
    std::optional<int> SelectedGameId() override { return std::nullopt; }
    void ShowTrayState(const QIcon&, const QString&) override { }
    void ShowPlainHelpItem() override { }
    void HideHideInterfaceItems() override { }
    bool Shown = false;
    bool Minimised = false;
};

class TrayMenuTest : public ::testing::Test {
protected:
    // The program state and settings are global and outlive each test, so every flag the menu
    // reads is set here: on-line, not stand-alone, not busy, timer on, and tray start-up on
    // (without it the games submenu is not rebuilt).
    void SetUp() override
    {
        Support::ProgramState& state = Support::Globals();
        state.Mail.MailOffline = false;
        state.Mail.StandAloneMode = false;
        state.ModalBusy = false;
        state.CheckTimerEnabled = true;
        Support::ProgramSettings().SystrayStartup = true;
        menu.AttachBoard(&board);
        menu.AttachGameList(&gameList);
        // Every window the code under test shows is hidden at once, so nothing waits for a user;
        // message boxes have their captions recorded first.
        host.Script = [this](QWidget& window) {
            if (auto* box = qobject_cast<Support::MsgForm*>(&window))
                messages.push_back(box->FormCaption->text());
            window.hide();
        };
    }

    // The copy lets the argument stay const while SaveGame is given a record of its own; the save
    // has to succeed for the test to go on.
    void Store(const GameRecord& game)
    {
        GameRecord copy = game;
        ASSERT_TRUE(Database::SaveGame(
            Database::DataFolder(QFile::encodeName(folders.DataPath()).toStdString()), copy, {}));
    }

    // Reads the submenu back from its actions, showing separators as "-", so the result can be
    // compared against Captions' form without the " (off)" marker.
    std::vector<QString> GameItems() const
    {
        std::vector<QString> texts;
        for (QAction* action : menu.mnuPopupGameListMenu.actions())
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    ShellTesting::ShellFolders folders;
    TestSupport::ScriptedHost host;
    RecordingBoard board;
    ShownGameList gameList;
    TrayMenu menu;
    std::vector<QString> messages;
};

TEST_F(TrayMenuTest, TheGamesSubmenuFollowsTheDatabaseAndShrinksAgain)
{
    Store(Game(3, 2, "Bob", "Waiting"));
    Store(Game(4, 1, "Ann", "Your move"));
    menu.PopulateTrayGameMenu();
    // Seven items are header, separator, Ann, spacer, header, separator and Bob. After game 3 is
    // deleted, only the NEW ARRIVALS header, separator and Ann remain.
    EXPECT_EQ(GameItems().size(), 7u);
    EXPECT_EQ(GameItems()[2], QStringLiteral("Ann\t\"Your move\""));
    ASSERT_TRUE(Database::DeleteGame(
        Database::DataFolder(QFile::encodeName(folders.DataPath()).toStdString()), 3));
    menu.PopulateTrayGameMenu();
    EXPECT_EQ(GameItems().size(), 3u);

    // Without tray start-up the submenu is left alone.
    Support::ProgramSettings().SystrayStartup = false;
    Store(Game(5, 1, "Cy", "Another"));
    menu.PopulateTrayGameMenu();
    EXPECT_EQ(GameItems().size(), 3u);
}

// The game whose move was not sent is marked in the menu as in the game
// list's row, and no longer once its send is confirmed.
TEST_F(TrayMenuTest, AGameWhoseMoveWasNotSentIsMarkedUntilItIsSent)
{
    // The unsent note for game 3 makes its line read "Not sent: …". ForgetUnsentMove with the same
    // id clears the note, and the next rebuild drops the prefix.
    const Database::DataFolder folder(QFile::encodeName(folders.DataPath()).toStdString());
    Store(Game(3, 2, "Bob", "Waiting"));
    Store(Game(4, 2, "Carol", "Sent"));
    ASSERT_TRUE(MailSupport::NoteUnsentMove(folder, {3, "", 0}));
    menu.PopulateTrayGameMenu();
    EXPECT_EQ(GameItems(),
              (std::vector<QString>{QStringLiteral("AWAITING OPPONENTS MOVE"), QStringLiteral("-"),
                                    QStringLiteral("Not sent: Bob\t\"Waiting\""),
                                    QStringLiteral("Carol\t\"Sent\"")}));
    ASSERT_TRUE(MailSupport::ForgetUnsentMove(folder, 3, 0));
    menu.PopulateTrayGameMenu();
    EXPECT_EQ(GameItems()[2], QStringLiteral("Bob\t\"Waiting\""));
}

TEST_F(TrayMenuTest, ItemsFollowTheConnectionAndTheGameList)
{
    struct Case {
        bool offline, standAlone, listShown;
        bool open, newGame, games;
        const char* retrieve;
        bool listMinimised = false;
    };
    // Fields in order are: offline, standAlone, listShown; the expected Open, New game and
    // games-submenu states; the Retrieve caption; and listMinimised. Off-line without stand-alone
    // turns New game off, while stand-alone turns it back on. A shown list turns off Open, New
    // game and the games submenu.
    const Case cases[] = {
        {false, false, false, true, true, true, "Retrieve games"},
        {true, false, false, true, false, true, "Logon / Retrieve games"},
        {true, true, false, true, true, true, "Logon / Retrieve games"},
        {false, false, true, false, false, false, "Retrieve games"},
        // A minimised list can be brought back by Open.
        {false, false, true, true, false, false, "Retrieve games", true},
    };
    for (const Case& c : cases) {
        Support::Globals().Mail.MailOffline = c.offline;
        Support::Globals().Mail.StandAloneMode = c.standAlone;
        gameList.Shown = c.listShown;
        gameList.Minimised = c.listMinimised;
        // Each case changes both the connection and the list, so both updates run every time.
        menu.SetMenuOptions();
        menu.FollowGameList();
        EXPECT_EQ(menu.mnuPopupOpen->isEnabled(), c.open);
        EXPECT_EQ(menu.OpenItemEnabled(), c.open);
        EXPECT_EQ(menu.mnuPopupNewGame->isEnabled(), c.newGame);
        EXPECT_EQ(menu.mnuPopupGameList->isVisible(), c.games);
        EXPECT_EQ(menu.mnuPopupRetrieve->text(), QString::fromLatin1(c.retrieve));
    }
}

// The options window would reload the chess set and the settings under
// the board's search: its item is off while the computer thinks, and the
// board's port passes the search's start and end on to the menu.
TEST_F(TrayMenuTest, OptionsIsOffWhileTheComputerThinks)
{
    ASSERT_TRUE(menu.mnuPopupOptions->isEnabled());
    // The program's board host is built over this test's list and menu. Through its BoardHost
    // interface, ComputerThinking switches the Options item off and back on.
    SysTraySupport::ProgramBoard program(gameList, menu);
    BoardSupport::BoardHost& port = program;
    port.ComputerThinking(true);
    EXPECT_FALSE(menu.mnuPopupOptions->isEnabled());
    port.ComputerThinking(false);
    EXPECT_TRUE(menu.mnuPopupOptions->isEnabled());
}

TEST_F(TrayMenuTest, AGameItemOpensTheBoardWithPollingPaused)
{
    Store(Game(8, 1, "Ann", "Your move"));
    menu.PopulateTrayGameMenu();
    // The game sits at index 2, behind the header and separator, and its action data holds the
    // game id.
    QAction* game = menu.mnuPopupGameListMenu.actions().at(2);
    ASSERT_EQ(game->data().toInt(), 8);
    game->trigger();
    EXPECT_EQ(board.Opened, std::vector<int>{8});
    // Opened from the tray, the board is not asked to return to the game list.
    EXPECT_EQ(board.Returns, std::vector<bool>{false});
    // Busy and timer-off come from the polling hold that RecordingBoard takes when it opens.
    EXPECT_TRUE(Support::Globals().ModalBusy);
    EXPECT_FALSE(Support::CheckTimerEnabled());
}

TEST_F(TrayMenuTest, NewGameStartsAnEmailGameWhateverWasLeftBefore)
{
    int starts = 0;
    // Replaces the real start so the test can count calls and check that the kind asked for is an
    // e-mail game without setup.
    menu.StartNewGame = [&starts](const Support::NewGameKind& kind) {
        ++starts;
        EXPECT_FALSE(kind.ComputerGame);
        EXPECT_FALSE(kind.NewGameSetup);
    };
    menu.mnuPopupNewGame->trigger();
    EXPECT_EQ(starts, 1);
}

} // namespace

namespace {

// Fills the menu with a new arrival, a waiting game with an ampersand, a draw offer and an unsent
// move, then saves a picture of each menu popped up and prints its path. Open has to be the tray
// menu's default action.
TEST_F(TrayMenuTest, TheMenuAndItsGamesAsShown)
{
    Store(Game(1, 1, "Ann Ash", "Spring opening"));
    Store(Game(2, 2, "Bob & Birch", "Club match"));
    Store(Game(3, 5, "Carol Cedar", "Draw offered"));
    Store(Game(4, 2, "Dan Dale", "Answer not sent"));
    ASSERT_TRUE(MailSupport::NoteUnsentMove(
        Database::DataFolder(QFile::encodeName(folders.DataPath()).toStdString()), {4, "", 0}));
    menu.PopulateTrayGameMenu();
    menu.SetMenuOptions();
    menu.FollowGameList();
    EXPECT_EQ(menu.mnuPopup.defaultAction(), menu.mnuPopupOpen);
    for (QMenu* shown : {&menu.mnuPopup, &menu.mnuPopupGameListMenu}) {
        shown->popup(QPoint(20, 20));
        std::printf("screenshot: %s\n",
                    qPrintable(ShellTesting::SaveScreenshot(
                        *shown, shown == &menu.mnuPopup ? QStringLiteral("tray-menu")
                                                        : QStringLiteral("tray-games"))));
        shown->hide();
    }
}

} // namespace

// The game list window over a fixture database, offscreen: the grid and
// its commands, opening a game on the board, deleting with the question,
// retrieving, sorting from the header and the menus, both layouts.
#include "foundation/msg_form.h"
#include "foundation/options_about_entry.h"
#include "foundation/picture_clip.h"
#include "foundation/polling_pause.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/shutdown.h"
#include "platform/registry.h"
#include "shell/game_interface.h"
#include "shell/program_game_list.h"
#include "shell/window_place.h"
#include "store/database.h"
#include "store/unsent_moves.h"
#include "tests/shell/shell_test_support.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Support;

namespace {

// Records each board call as text and lets a test choose whether the chess set loads and whether
// the board reports itself open.
class RecordingBoard : public SysTraySupport::BoardPort {
public:
    bool LoadChessSet() override
    {
        Calls.push_back("LoadChessSet");
        return ChessSetLoads;
    }
    void OpenBoard(const GameToOpen& game, bool returnToGameList) override
    {
        // Game 12 opened without returning to the list records "OpenBoard(12,no return)".
        Calls.push_back("OpenBoard(" + std::to_string(game.GameId())
                        + (returnToGameList ? "" : ",no return") + ")");
        // Opening takes a polling hold; the opening test expects the check timer to be off
        // afterwards.
        Pause.emplace();
    }
    bool BoardOpen() const override { return Open; }
    // A hold still kept when the board goes is abandoned.
    ~RecordingBoard() override
    {
        if (Pause)
            Pause->Abandon();
    }
    // As the program's board does, it holds the polling paused while open.
    std::optional<PollingHold> Pause;
    std::vector<std::string> Calls;
    // Set false to make LoadChessSet fail, so no board opens.
    bool ChessSetLoads = true;
    bool Open = false;
};

// Only ConnectAndRetrieve is recorded; the other mail calls do nothing.
class RecordingMail : public SysTraySupport::MailPort {
public:
    void ConnectAndRetrieve(bool importFile, bool showStatus, bool fetchAll) override
    {
        // Each flag prints as 0 or 1, so import off, status on and fetch-all on read
        // "ConnectAndRetrieve(0,1,1)".
        Calls.push_back("ConnectAndRetrieve(" + std::to_string(importFile) + ","
                        + std::to_string(showStatus) + "," + std::to_string(fetchAll) + ")");
        // Notes whether polling was running while the retrieval ran, for the tests that expect it
        // paused.
        TimerDuringRetrieval = CheckTimerEnabled();
        // Runs inside the call, so a test can store new games or open the board partway through a
        // retrieval.
        if (Retrieval)
            Retrieval();
    }
    void RetrieveMoveMails(bool, bool) override { }
    void ImportMoveFiles(bool, bool) override { }
    void SignOff(bool) override { }
    void SetLogonStatus(bool) override { }
    std::vector<std::string> Calls;
    std::function<void()> Retrieval;
    bool TimerDuringRetrieval = true;
};

// The program state and the settings are global and outlive each test, so SetUp resets every value
// the tests change before it stores four games.
class GameListWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramState& state = Globals();
        state.Mail.MailOffline = false;
        state.Mail.StandAloneMode = false;
        state.ModalBusy = false;
        state.Quitting = false;
        state.Mail.PendingMoveList.clear();
        state.CheckTimerEnabled = true;
        Settings& settings = ProgramSettings();
        settings.SimpleUI = false;
        settings.SystrayStartup = true;
        settings.ShowToolTips = true;
        settings.GameListPlace.reset();
        // Every message box the window raises is answered by Answer, with yes or no as answerYes
        // says.
        host.Script = [this](QWidget& window) { Answer(window); };
        // The statuses are 2, 1, 3 and 4, so by status the grid reads 7, 3, 12, 9.
        Store(3, 2, "Alan Ash", "Rook endings", "17/11/2025");
        Store(7, 1, "Bob Birch", "Friendly 7", "01/02/2026");
        Store(12, 3, "Carol Cedar", "Spring opening", "05/03/2001");
        Store(9, 4, "Dora Damson", "Blitz by post", "28/02/2024");
    }

    void Store(int id, int status, const char* opponent, const char* title, const char* date)
    {
        GameRecord game;
        game.GAME_ID = id;
        game.GAME_STATUS = std::int16_t(status);
        game.GAME_OPPONENTS_NAME = opponent;
        game.GAME_NAME = title;
        game.GAME_DATE = date;
        // A failing save returns from this helper only; the test goes on.
        ASSERT_TRUE(Database::SaveGame(Folder(), game, {}));
    }

    Database::DataFolder Folder() const
    {
        // The data path converted to the local file-name encoding.
        return Database::DataFolder(QFile::encodeName(folders.DataPath()).toStdString());
    }

    // The stored ids in ascending id order, whatever the grid's sort.
    std::vector<int> StoredIds() const
    {
        std::vector<GameRecord> games;
        EXPECT_TRUE(Database::SelectGames(Folder(), games, "", "Game_id;A"));
        std::vector<int> ids;
        for (const GameRecord& g : games)
            ids.push_back(g.GAME_ID);
        return ids;
    }

    // Any window other than a MsgForm fails the test. The caption and message are kept as "caption
    // / message"; Return answers yes and Escape answers no.
    void Answer(QWidget& window)
    {
        auto* box = qobject_cast<MsgForm*>(&window);
        ASSERT_NE(box, nullptr);
        questions.push_back(box->FormCaption->text() + QStringLiteral(" / ") + box->Message->text());
        QTest::keyClick(box, answerYes ? Qt::Key_Return : Qt::Key_Escape);
    }

    // Each service leaves a trace in the fixture. Diagrams record the game id and notation its
    // negative, so one vector tells which was printed and for which game.
    GameListServices Services()
    {
        GameListServices services;
        services.Board = &board;
        services.Mail = &mail;
        services.StartNewGame = [this](QWidget&, const NewGameKind& kind) { started.push_back(kind); };
        services.PrintGameDiagrams = [this](int id, QWidget&) { printed.push_back(id); };
        services.PrintGameNotation = [this](int id, QWidget&) { printed.push_back(-id); };
        services.UpdateTrayState = [this] { ++trayUpdates; };
        services.PopulateTrayGameMenu = [this] { ++trayMenus; };
        services.EndProgram = [this] { ++ends; };
        return services;
    }

    // The window is shown so that visibility, mouse clicks and popups behave as on screen.
    std::unique_ptr<GameInterface> Load()
    {
        auto window = std::make_unique<GameInterface>(model, Services());
        EXPECT_TRUE(window->Form_Load());
        window->show();
        return window;
    }

    // The game ids down the grid, from the hidden column 0.
    static std::vector<int> GridIds(const GameInterface& list)
    {
        std::vector<int> ids;
        for (int r = 0; r < list.GameList->rowCount(); ++r)
            ids.push_back(list.GameList->item(r, ColumnGameId)->text().toInt());
        return ids;
    }

    static int CurrentId(const GameInterface& list)
    {
        return list.GameList->item(list.GameList->currentRow(), ColumnGameId)->text().toInt();
    }

    // A point 10 pixels into the title column and 5 pixels into the row, inside its cell.
    static QPoint RowCentre(const GameInterface& list, int row)
    {
        return QPoint(list.GameList->columnViewportPosition(ColumnTitle) + 10,
                      list.GameList->rowViewportPosition(row) + 5);
    }

    QAction* Item(QMenu& menu, int index, GameInterface& list) { return list.Menus.Item(menu, index); }

    ShellTesting::ShellFolders folders;
    TestSupport::ScriptedHost host;
    GameListModel model;
    RecordingBoard board;
    RecordingMail mail;
    bool answerYes = true;
    std::vector<QString> questions;
    std::vector<NewGameKind> started;
    std::vector<int> printed;
    int trayUpdates = 0;
    int trayMenus = 0;
    int ends = 0;
};

// With "9;7;" pending, game 9, the first pending one, is selected although game 7 is the first
// row. Loading updates the tray once, and sort items 0 (status) and 5 (ascending) are checked.
TEST_F(GameListWindowTest, LoadFillsTheGridByStatusWithTheCommandsEnabled)
{
    Globals().Mail.PendingMoveList = "9;7;";
    auto list = Load();
    EXPECT_TRUE(list->Loaded());
    EXPECT_EQ(trayUpdates, 1);
    EXPECT_EQ(GridIds(*list), (std::vector<int>{7, 3, 12, 9}));
    EXPECT_EQ(CurrentId(*list), 9);
    EXPECT_EQ(list->GameList->item(0, ColumnOpponent)->text(), QStringLiteral("Bob Birch"));
    EXPECT_FALSE(list->GameList->item(0, ColumnStatus)->icon().isNull());
    EXPECT_TRUE(list->GameList->isColumnHidden(ColumnGameId));
    EXPECT_TRUE(list->GameList->isColumnHidden(ColumnOpponentsId));
    const QHeaderView* header = list->GameList->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), ColumnStatus);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(list->GameList->horizontalHeaderItem(ColumnDateStarted)->text(),
              QStringLiteral("Date started"));
    // Game menu item 2 is not checked here.
    for (int item : {0, 1, 3, 4})
        EXPECT_TRUE(Item(list->Menus.mnuIntGameMenu, item, *list)->isEnabled()) << item;
    // Toolbar buttons are numbered from 1, so button n sits at index n - 1.
    for (int index = 1; index <= 4; ++index)
        EXPECT_TRUE(list->Toolbar1[std::size_t(index - 1)]->isEnabled()) << index;
    EXPECT_TRUE(Item(list->Menus.mnuIntSortMenu, 0, *list)->isChecked());
    EXPECT_TRUE(Item(list->Menus.mnuIntSortMenu, 5, *list)->isChecked());
    EXPECT_EQ(list->GameList->toolTip(), QStringLiteral("All the chess games held in the database"));
}

// A game whose last move stands unsent reads so in its row, not only in a
// tip: its title cell starts with the words, its picture stays the Part's.
TEST_F(GameListWindowTest, AnUnsentGamesRowSaysSoWithoutHovering)
{
    // Only game 3's row shows the words and the Resend tip; every row keeps a status picture,
    // since all four fixture statuses have one.
    ASSERT_TRUE(MailSupport::NoteUnsentMove(Folder(), {3, "", 0}));
    auto list = Load();
    const std::vector<int> ids = GridIds(*list);
    for (int r = 0; r < int(ids.size()); ++r) {
        SCOPED_TRACE(ids[std::size_t(r)]);
        const QTableWidgetItem* title = list->GameList->item(r, ColumnTitle);
        const bool unsent = ids[std::size_t(r)] == 3;
        EXPECT_EQ(title->text().startsWith(QStringLiteral("Not sent: ")), unsent)
            << title->text().toStdString();
        EXPECT_EQ(title->toolTip().contains(QStringLiteral("press Resend")), unsent);
        EXPECT_FALSE(list->GameList->item(r, ColumnStatus)->icon().isNull());
    }
}

// Off-line, game menu items 0 and 1 (which start new games) and the new e-mail and setup buttons
// are off, while a computer game and playing stay on.
TEST_F(GameListWindowTest, OfflineOrEmptyListsDisableTheCommandsTheyCannotServe)
{
    Globals().Mail.MailOffline = true;
    auto list = Load();
    for (int item : {0, 1})
        EXPECT_FALSE(Item(list->Menus.mnuIntGameMenu, item, *list)->isEnabled());
    EXPECT_FALSE(list->Toolbar1[ToolbarNewEmailGame - 1]->isEnabled());
    EXPECT_FALSE(list->Toolbar1[ToolbarNewSetupGame - 1]->isEnabled());
    EXPECT_TRUE(list->Toolbar1[ToolbarNewComputerGame - 1]->isEnabled());
    EXPECT_TRUE(list->Toolbar1[ToolbarPlay - 1]->isEnabled());

    // With every game deleted and moves going by file, Refill leaves an empty grid.
    for (int id : {3, 7, 12, 9})
        ASSERT_TRUE(Database::DeleteGame(Folder(), id));
    Globals().Mail.StandAloneMode = true;
    list->Refill();
    EXPECT_EQ(list->GameList->rowCount(), 0);
    EXPECT_FALSE(list->Toolbar1[ToolbarPlay - 1]->isEnabled());
    for (int item : {3, 4})
        EXPECT_FALSE(Item(list->Menus.mnuIntGameMenu, item, *list)->isEnabled());
    for (int item : {6, 7})
        EXPECT_FALSE(Item(list->Menus.mnuIntFileMenu, item, *list)->isEnabled());
    // Moves travel as files: new games may start.
    EXPECT_TRUE(list->Toolbar1[ToolbarNewEmailGame - 1]->isEnabled());
    // Nothing to open, delete or pop up.
    list->PlayCurrentGame();
    // A right-click on the empty grid, where there is no row to pop up for.
    QTest::mouseClick(list->GameList->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    list->DeleteGame();
    EXPECT_TRUE(board.Calls.empty());
    EXPECT_TRUE(questions.empty());
    // One tray update from loading and one from the refill; the actions that found no game added
    // none.
    EXPECT_EQ(trayUpdates, 2);
}

// Game 12 has status 3, so by status it is the third row, row 2.
TEST_F(GameListWindowTest, OpeningAGameHandsItToTheBoardAndHidesTheList)
{
    auto list = Load();
    // A double-click on the header opens nothing.
    QTest::mouseDClick(list->GameList->horizontalHeader()->viewport(), Qt::LeftButton, {},
                       QPoint(60, 5));
    EXPECT_TRUE(board.Calls.empty());
    const QPoint third = RowCentre(*list, 2);
    QTest::mouseClick(list->GameList->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(list->GameList->viewport(), Qt::LeftButton, {}, third);
    // The chess set is loaded before the board opens; opening hides the list, marks the program
    // busy and, through the board's hold, stops polling.
    EXPECT_EQ(board.Calls, (std::vector<std::string>{"LoadChessSet", "OpenBoard(12)"}));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(Globals().ModalBusy);
    EXPECT_FALSE(CheckTimerEnabled());
}

// When the chess set fails to load, no board opens and visibility, busy state and polling stay as
// they were.
TEST_F(GameListWindowTest, NoChessSetLeavesTheListAndPollingAsTheyWere)
{
    auto list = Load();
    board.ChessSetLoads = false;
    list->Toolbar1_Click(ToolbarPlay);
    EXPECT_EQ(board.Calls, std::vector<std::string>{"LoadChessSet"});
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(Globals().ModalBusy);
    EXPECT_TRUE(CheckTimerEnabled());
    EXPECT_TRUE(questions.empty());
}

TEST_F(GameListWindowTest, DeleteAsksByTitleAndOnlyYesDeletes)
{
    auto list = Load();
    // By status, row 1 is game 3, "Rook endings".
    list->GameList->setCurrentCell(1, ColumnStatus); // game 3, "Rook endings"
    answerYes = false;
    QTest::keyClick(list->GameList, Qt::Key_Delete);
    EXPECT_EQ(StoredIds(), (std::vector<int>{3, 7, 9, 12}));
    // Refilled without a game to select: the first row.
    EXPECT_EQ(CurrentId(*list), 7);

    // Row 1 is still game 3, so both questions name the same title.
    list->GameList->setCurrentCell(1, ColumnStatus);
    answerYes = true;
    QTest::keyClick(list->GameList, Qt::Key_Backspace);
    EXPECT_EQ(StoredIds(), (std::vector<int>{7, 9, 12}));
    EXPECT_EQ(GridIds(*list), (std::vector<int>{7, 12, 9}));
    ASSERT_EQ(questions.size(), 2u);
    for (const QString& q : questions)
        EXPECT_EQ(q,
                  QStringLiteral(
                      "Delete game. / Are you sure you wish to delete the game titled Rook endings?"));
    // One tray update from loading and one from each delete's refill.
    EXPECT_EQ(trayUpdates, 3);
}

// A right-click acts on the row under the pointer, never on the one
// selected before: the question and the delete name the same game.
TEST_F(GameListWindowTest, RightClickSelectsTheRowUnderThePointerBeforeThePopup)
{
    auto list = Load();
    QMenu* shown = nullptr;
    // MenuShown reports which menu popped up.
    QObject::connect(list.get(), &GameInterface::MenuShown, [&shown](QMenu* m) { shown = m; });
    list->GameList->setCurrentCell(0, ColumnStatus); // game 7
    // Row 3 is game 9, selected before the popup shows.
    QTest::mouseClick(list->GameList->viewport(), Qt::RightButton, {}, RowCentre(*list, 3));
    ASSERT_EQ(shown, &list->Menus.mnuIntGameListPopupMenu);
    shown->hide();
    EXPECT_EQ(CurrentId(*list), 9);
    // Popup item 3 prints diagrams, recorded as the positive id 9; item 1 deletes after asking by
    // the title of game 9.
    Item(list->Menus.mnuIntGameListPopupMenu, 3, *list)->trigger();
    EXPECT_EQ(printed, std::vector<int>{9});
    Item(list->Menus.mnuIntGameListPopupMenu, 1, *list)->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("titled Blitz by post?")));
    EXPECT_EQ(StoredIds(), (std::vector<int>{3, 7, 12}));
}

// Games 2 and 1 arrive with status 1 and sort after game 7 in the order they were stored; the
// selection stays on game 7.
TEST_F(GameListWindowTest, RetrievingKeepsTheSelectedGameWhereverItSorts)
{
    auto list = Load();
    list->GameList->setCurrentCell(0, ColumnStatus); // game 7, the user's move
    mail.Retrieval = [this] {
        Store(2, 1, "Aaron Alder", "Arrived first", "02/02/2026");
        Store(1, 1, "Aaron Alder", "Arrived second", "03/02/2026");
    };
    // File item 0 retrieves with import off; item 1 below has import on.
    Item(list->Menus.mnuIntFileMenu, 0, *list)->trigger();
    EXPECT_EQ(mail.Calls, std::vector<std::string>{"ConnectAndRetrieve(0,1,1)"});
    // Polling was off during the retrieval and is running again after it.
    EXPECT_FALSE(mail.TimerDuringRetrieval);
    EXPECT_TRUE(CheckTimerEnabled());
    EXPECT_EQ(GridIds(*list), (std::vector<int>{7, 2, 1, 3, 12, 9}));
    EXPECT_EQ(CurrentId(*list), 7);

    Item(list->Menus.mnuIntFileMenu, 1, *list)->trigger();
    EXPECT_EQ(mail.Calls.back(), "ConnectAndRetrieve(1,1,1)");
    EXPECT_EQ(CurrentId(*list), 7);
}

// Busy is always set during a retrieval. Afterwards the timer and busy state return to what they
// were, except when a board opened meanwhile: the timer then stays off and the program stays busy.
TEST_F(GameListWindowTest, RetrievingGivesThePollingBackAsItFoundIt)
{
    auto list = Load();
    struct Case {
        bool timerBefore, busyBefore, boardOpenedMeanwhile;
        bool timerAfter, busyAfter;
    };
    for (const Case c : {Case{true, false, false, true, false}, Case{false, false, false, false, false},
                         Case{false, true, false, false, true}, Case{true, false, true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.timerBefore) + std::to_string(c.busyBefore)
                     + std::to_string(c.boardOpenedMeanwhile));
        SetCheckTimer(c.timerBefore);
        Globals().ModalBusy = c.busyBefore;
        board.Open = false;
        bool busyDuringRetrieval = false;
        mail.Retrieval = [&] {
            busyDuringRetrieval = Globals().ModalBusy;
            board.Open = c.boardOpenedMeanwhile;
        };
        Item(list->Menus.mnuIntFileMenu, 0, *list)->trigger();
        EXPECT_FALSE(mail.TimerDuringRetrieval);
        EXPECT_TRUE(busyDuringRetrieval);
        EXPECT_EQ(CheckTimerEnabled(), c.timerAfter);
        EXPECT_EQ(Globals().ModalBusy, c.busyAfter);
    }
}

TEST_F(GameListWindowTest, HeaderClicksAndTheSortMenuSortAndMoveTheChecks)
{
    auto list = Load();
    QHeaderView* header = list->GameList->horizontalHeader();
    const QPoint opponent(header->sectionViewportPosition(ColumnOpponent) + 10, 5);
    // A left click on the opponent header sorts ascending: Alan (3), Bob (7), Carol (12), Dora
    // (9). A right click sorts the same column descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, opponent);
    EXPECT_EQ(GridIds(*list), (std::vector<int>{3, 7, 12, 9}));
    QTest::mouseClick(header->viewport(), Qt::RightButton, {}, opponent);
    EXPECT_EQ(GridIds(*list), (std::vector<int>{9, 12, 7, 3}));
    EXPECT_EQ(header->sortIndicatorSection(), ColumnOpponent);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sort item 1 is the opponent column and item 6 is descending.
    EXPECT_TRUE(Item(list->Menus.mnuIntSortMenu, 1, *list)->isChecked());
    EXPECT_FALSE(Item(list->Menus.mnuIntSortMenu, 0, *list)->isChecked());
    EXPECT_TRUE(Item(list->Menus.mnuIntSortMenu, 6, *list)->isChecked());

    // "Game title", then "Ascending".
    Item(list->Menus.mnuIntSortMenu, 2, *list)->trigger();
    // Title descending: Spring opening (12), Rook endings (3), Friendly 7 (7), Blitz by post (9).
    // "Ascending" then reverses it.
    EXPECT_EQ(GridIds(*list), (std::vector<int>{12, 3, 7, 9}));
    Item(list->Menus.mnuIntSortMenu, 5, *list)->trigger();
    EXPECT_EQ(GridIds(*list), (std::vector<int>{9, 7, 3, 12}));
    // The new window is given the same model, which holds the title sort.
    EXPECT_EQ(model.SortColumn(), SortByTitle);
    // The sort lasts beyond this window.
    list.reset();
    auto again = Load();
    EXPECT_EQ(GridIds(*again), (std::vector<int>{9, 7, 3, 12}));
}

// Five starts in this order: the computer toolbar button, the plain setup button, the e-mail
// toolbar button by mouse, then game menu items 1 and 0. Each must carry its own pair of
// computer-game and setup flags.
TEST_F(GameListWindowTest, ToolbarAndGameMenuStartTheirKindsOfGame)
{
    auto list = Load();
    list->Toolbar1_Click(ToolbarNewComputerGame);
    list->Toolbar1S[ToolbarNewSetupGame - 1]->click();
    QTest::mouseClick(list->Toolbar1[ToolbarNewEmailGame - 1], Qt::LeftButton);
    Item(list->Menus.mnuIntGameMenu, 1, *list)->trigger();
    Item(list->Menus.mnuIntGameMenu, 0, *list)->trigger();
    ASSERT_EQ(started.size(), 5u);
    const std::pair<bool, bool> kinds[] = {
        {true, true}, {false, true}, {false, false}, {false, true}, {false, false}};
    for (std::size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i].ComputerGame, kinds[i].first) << i;
        EXPECT_EQ(started[i].NewGameSetup, kinds[i].second) << i;
    }
    // File item 7 prints the notation of the current game 7, recorded as -7.
    Item(list->Menus.mnuIntFileMenu, 7, *list)->trigger();
    EXPECT_EQ(printed, std::vector<int>{-7});
}

TEST_F(GameListWindowTest, ClosingEndsTheProgramOnlyWithoutATrayIcon)
{
    auto list = Load();
    // Hiding unloads the list, updates the tray, refills the tray's game menu and leaves the
    // program running.
    list->HideButton->Click();
    EXPECT_FALSE(list->Loaded());
    EXPECT_EQ(trayUpdates, 2);
    EXPECT_EQ(trayMenus, 1);
    EXPECT_EQ(ends, 0);

    // Without the tray icon, file item 9 is hidden and closing the window ends the program. The
    // counters add up over both windows.
    ProgramSettings().SystrayStartup = false;
    auto main = Load();
    EXPECT_FALSE(Item(main->Menus.mnuIntFileMenu, 9, *main)->isVisible());
    main->close();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(trayUpdates, 3);
    EXPECT_EQ(trayMenus, 2);
}

// The list stands where the user left it: after a board opened from it has
// closed, after it was closed and opened again, and in the next run.
TEST_F(GameListWindowTest, TheListKeepsItsPlaceAcrossBoardsAndRuns)
{
    // The settings key exists first, so that the save below can succeed.
    ASSERT_TRUE(Registry::CreateNewKey(Registry::SettingsKeyPath));
    ProgramSettings().GameListPlace.reset();
    SysTraySupport::ProgramGameList programList;
    programList.SetServices(Services());
    programList.ShowGameList();
    ASSERT_NE(programList.Window(), nullptr);
    const QPoint left(140, 90);
    // A move is kept in the settings at once.
    programList.Window()->move(left); // the user drags it
    EXPECT_EQ(ProgramSettings().GameListPlace, left);

    programList.Window()->PlayCurrentGame();
    EXPECT_FALSE(programList.Window()->isVisible());
    programList.ShowGameList(); // the board has closed
    EXPECT_EQ(programList.Window()->pos(), left);

    programList.Window()->close();
    // Closing schedules the window's deletion; delivering the posted deletions lets the program
    // list see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(programList.Window(), nullptr);
    programList.ShowGameList();
    ASSERT_NE(programList.Window(), nullptr);
    EXPECT_EQ(programList.Window()->pos(), left);

    // Saved, then loaded into fresh settings as a later run would be.
    ASSERT_TRUE(SaveSettings());
    Settings nextRun;
    LoadSettings(nextRun);
    EXPECT_EQ(nextRun.GameListPlace, left);
    programList.Window()->close();
    // The second window is deleted before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A kept place counts only while the window's top band can still be reached
// on a screen.
TEST(WindowPlace, AKeptPlaceOffEveryScreenIsLeftToTheWindowManager)
{
    // The list window is 700 by 320; the two screens side by side end at x = 2304.
    const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
    const QSize list(700, 320);
    struct Case {
        std::optional<QPoint> kept;
        bool used;
    } cases[] = {
        {std::nullopt, false},      {QPoint(100, 100), true},
        {QPoint(1500, 200), true},  // on the second screen
        {QPoint(-660, 10), true},   // its right end still on the first
        {QPoint(-670, 10), false},  // only 30 pixels left on it
        {QPoint(300, 795), false},  // its top band below the screen
        {QPoint(3000, 100), false}, // a screen gone since
    };
    // At -660 the right end reaches x = 40 on the first screen; at -670 only 30 pixels remain, too
    // few. At y = 795 the top band starts 5 pixels above the 800-pixel bottom. 3000 lies beyond
    // both screens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept ? QString::number(c.kept->x()).toStdString() : "none");
        EXPECT_EQ(PlaceOnScreen(c.kept, list, screens), c.used ? c.kept : std::nullopt);
    }
}

// The plain layout is 600 by 270 with the grid at (7, 73). The skinned buttons are hidden, the
// text menu label and plain buttons shown, and with tooltips off no widget keeps one. Escape
// minimizes the list.
TEST_F(GameListWindowTest, PlainLayoutShowsTheTextMenusAndPlainButtonsOnly)
{
    ProgramSettings().SimpleUI = true;
    ProgramSettings().ShowToolTips = false;
    Globals().Mail.MailOffline = true;
    auto list = Load();
    EXPECT_EQ(list->size(), QSize(600, 270));
    EXPECT_EQ(list->GameList->pos(), QPoint(7, 73));
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{list->FileMenuButton, list->HelpButton, list->HideButton,
                                         list->Toolbar1[0], list->Toolbar1[3]})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(list->FileMenu_L->isVisible());
    EXPECT_TRUE(list->Toolbar1S[0]->isVisible());
    // Each caption stands whole on its button.
    for (QPushButton* button : list->Toolbar1S)
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    // Only the plain buttons follow the states; no picture is painted.
    EXPECT_FALSE(list->Toolbar1S[ToolbarNewEmailGame - 1]->isEnabled());
    EXPECT_TRUE(list->Toolbar1S[ToolbarNewComputerGame - 1]->isEnabled());
    EXPECT_TRUE(list->Toolbar1[ToolbarNewEmailGame - 1]->pixmap().isNull());
    EXPECT_TRUE(Item(list->Menus.mnuIntHelpMenu, 2, *list)->isVisible());
    for (QWidget* w : list->findChildren<QWidget*>())
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
    QTest::keyClick(list->GameList, Qt::Key_Escape);
    EXPECT_TRUE(list->isMinimized());
}

// The first skinned button shows cell 0, cell 1 while pressed and cell 0 again on release. The
// release counts as a click on play, opening game 7, the first row.
TEST_F(GameListWindowTest, SkinnedLayoutPaintsTheToolbarFacesAndAScreenshot)
{
    auto list = Load();
    EXPECT_EQ(list->size(), QSize(700, 320));
    EXPECT_FALSE(list->FileMenu_L->isVisible());
    EXPECT_TRUE(list->FileMenuButton->isVisible());
    EXPECT_FALSE(Item(list->Menus.mnuIntHelpMenu, 2, *list)->isVisible());
    const QImage up = list->Toolbar1[0]->pixmap().toImage();
    EXPECT_EQ(up, list->InterfaceButtons->GraphicCell(0).toImage());
    QTest::mousePress(list->Toolbar1[0], Qt::LeftButton);
    EXPECT_EQ(list->Toolbar1[0]->pixmap().toImage(), list->InterfaceButtons->GraphicCell(1).toImage());
    QTest::mouseRelease(list->Toolbar1[0], Qt::LeftButton);
    EXPECT_EQ(list->Toolbar1[0]->pixmap().toImage(), up);
    EXPECT_EQ(board.Calls, (std::vector<std::string>{"LoadChessSet", "OpenBoard(7)"}));
    Globals().Mail.MailOffline = true;
    // After the off-line refill, the setup button shows cell 8.
    list->Refill();
    EXPECT_EQ(list->Toolbar1[ToolbarNewSetupGame - 1]->pixmap().toImage(),
              list->InterfaceButtons->GraphicCell(8).toImage());
}

} // namespace

namespace {

// The longest dates (a Wednesday in September) show whole in their column,
// with and without the scroll bar, in both layouts.
TEST_F(GameListWindowTest, EveryDateStandsWholeInBothLayouts)
{
    // One game dated 30/09/2026 with a long title. The second pass adds eight more, thirteen in
    // all, enough for the vertical scroll bar. Stored games stay for the later passes.
    Store(20, 1, "Erin Elm", "A title long enough to be shortened in its column", "30/09/2026");
    for (const int more : {0, 8}) {
        for (int i = 0; i < more; ++i)
            Store(30 + i, 2, "Fred Fir", "Club match", "27/09/2028");
        for (bool plain : {false, true}) {
            SCOPED_TRACE(plain ? "plain" : "skinned");
            ProgramSettings().SimpleUI = plain;
            auto list = Load();
            const QFontMetrics metrics(list->GameList->font());
            for (int r = 0; r < list->GameList->rowCount(); ++r) {
                const QTableWidgetItem* date = list->GameList->item(r, ColumnDateStarted);
                // Six pixels of room beyond the text width.
                EXPECT_GE(list->GameList->visualItemRect(date).width(),
                          metrics.horizontalAdvance(date->text()) + 6)
                    << date->text().toStdString();
            }
            // The columns fit the grid, so no horizontal scroll bar appears.
            EXPECT_FALSE(list->GameList->horizontalScrollBar()->isVisible());
            if (more == 8)
                std::printf("screenshot: %s\n",
                            qPrintable(ShellTesting::SaveScreenshot(
                                *list, plain ? QStringLiteral("game-list-long-dates-plain")
                                             : QStringLiteral("game-list-long-dates-skinned"))));
        }
    }
}

// Two games of every status the list pictures, and one it does not.
TEST_F(GameListWindowTest, EveryStatusShowsItsPictureInBothLayouts)
{
    const char* opponents[] = {"Erin Elm", "Fred Fir", "Gina Gorse", "Hal Hazel"};
    // Nine games cycle through statuses 1 to 6, starting 1, 2, 3, 4, 5, 6, 1, 2, 3, with dates
    // 01/01/2025 to 09/09/2025. Added to the four fixture games and game 60, that makes fourteen
    // rows.
    for (int i = 0; i < 9; ++i)
        Store(40 + i, 1 + i % 6, opponents[i % 4], ("Club match " + std::to_string(i + 1)).c_str(),
              ("0" + std::to_string(1 + i) + "/0" + std::to_string(1 + i % 9) + "/2025").c_str());
    // Status 0 has no picture, and its date is not a date.
    Store(60, 0, "Ivy Ivy", "Not yet begun & named", "not a date");
    for (bool plain : {false, true}) {
        ProgramSettings().SimpleUI = plain;
        auto list = Load();
        ASSERT_EQ(list->GameList->rowCount(), 14);
        // The index in StatusIcons for each status; statuses 2 and 5 share index 1, as
        // StatusPicture groups them.
        const std::map<int, int> iconOfStatus = {{1, 0}, {2, 1}, {5, 1}, {3, 2}, {4, 3}, {6, 4}};
        std::vector<GameRecord> games;
        // Read in stored order, only to find each row's status.
        ASSERT_TRUE(Database::SelectGames(Folder(), games, "", ""));
        for (int r = 0; r < list->GameList->rowCount(); ++r) {
            const int id = list->GameList->item(r, ColumnGameId)->text().toInt();
            const auto game = std::find_if(games.begin(), games.end(),
                                           [id](const GameRecord& g) { return g.GAME_ID == id; });
            const QIcon icon = list->GameList->item(r, ColumnStatus)->icon();
            const auto picture = iconOfStatus.find(game->GAME_STATUS);
            if (picture == iconOfStatus.end()) {
                EXPECT_TRUE(icon.isNull()) << id;
                EXPECT_EQ(list->GameList->item(r, ColumnDateStarted)->text(),
                          QStringLiteral("not a date"));
            } else {
                // Both images are converted to ARGB32, so only pixels are compared, not storage
                // formats.
                EXPECT_EQ(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                          list->StatusIcons.at(picture->second)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32))
                    << id;
            }
        }
        // Fourteen games need the scroll bar: the columns leave it room.
        int columns = 0;
        for (int column = 0; column < list->GameList->columnCount(); ++column)
            columns += list->GameList->isColumnHidden(column) ? 0 : list->GameList->columnWidth(column);
        // The visible column widths total 562, fifteen less than 577, so the vertical scroll bar
        // has room.
        EXPECT_EQ(columns, 577 - 15);
        std::printf("screenshot: %s\n", qPrintable(ShellTesting::SaveScreenshot(
                                            *list, plain ? QStringLiteral("game-list-plain")
                                                         : QStringLiteral("game-list-skinned"))));
    }
}

} // namespace

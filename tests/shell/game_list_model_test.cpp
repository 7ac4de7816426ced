// The game list without its window: the sort as the database gets it, the
// rows of a fixture database, the selected row and the command states.
#include "shell/game_list_model.h"
#include "store/database.h"
#include "store/unsent_moves.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

using namespace Support;

namespace {

// One fixture game. Store derives the opponent's id as the game id times ten.
struct Game {
    int id;
    int status;
    const char* opponent;
    const char* title;
    const char* date;
};

// Eight games, stored out of every order the list sorts by.
const Game Fixture[] = {
    {12, 1, "Carol Cedar", "Spring opening", "05/03/2001"},
    {3, 2, "Alan Ash", "Rook endings", "17/11/2025"},
    {7, 3, "Bob Birch", "Friendly 7", "01/02/2026"},
    {9, 4, "Dora Damson", "Blitz by post", "28/02/2024"},
    {4, 5, "Alan Ash", "Draw offered", "10/10/2010"},
    {15, 6, "Erin Elm", "Club match", "31/12/1999"},
    {21, 0, "Bob Birch", "Not yet started", "2001-03-05"},
    {30, 9, "Carol Cedar", "Unknown state", "09/09/2009"},
};

// Each test gets a fresh temporary folder holding the eight fixture games. The context defaults to
// on-line with a United Kingdom English locale, so long dates come out in English.
class GameListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const Game& g : Fixture)
            Store(g);
        // On-line by default; the unsent-move test turns this off to get the off-line tip.
        context.MovesCanBeSent = true;
        context.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    }

    // A new DataFolder on each call, over the same temporary path.
    Database::DataFolder Folder() const { return Database::DataFolder(dir.path().toStdString()); }

    void Store(const Game& g) const
    {
        GameRecord game;
        game.GAME_ID = g.id;
        game.GAME_STATUS = std::int16_t(g.status);
        game.GAME_OPPONENTS_NAME = g.opponent;
        // Game 12 thus carries opponent id 120, which the Carol row checks.
        game.GAME_OPPONENTS_ID = g.id * 10;
        game.GAME_NAME = g.title;
        game.GAME_DATE = g.date;
        Database::DataFolder folder = Folder();
        // An ASSERT in a helper returns only from the helper; the failure is still recorded and
        // SetUp goes on to the next game.
        ASSERT_TRUE(Database::SaveGame(folder, game, {}));
    }

    // The game ids in the order the fill lists its rows.
    std::vector<int> Ids(const GameListFill& fill) const
    {
        std::vector<int> ids;
        for (const GameListRow& row : fill.Rows)
            ids.push_back(row.GameId);
        return ids;
    }

    QTemporaryDir dir;
    GameListModel model;
    GameListFillContext context;
};

// Columns 0 and 1 both sort by status and 4 and 5 both by date. The order text is read without
// regard to case ("desc" is descending). Columns 6 and -1 give no sort text and mark 0, yet keep
// their own column number and the descending flag.
TEST(GameListSort, EveryColumnAndOrderReachesTheDatabaseAsTheListShowsIt)
{
    struct Case {
        int column;
        const char* order;
        int storedColumn;
        const char* sortText;
        int markColumn;
        bool descending;
    };
    const Case cases[] = {
        {0, "", 1, "Game_status;A", 1, false},
        {1, "DESC", 1, "Game_status;D", 1, true},
        {2, "", 2, "Game_opponents_name;A", 2, false},
        {3, "DESC", 3, "Game_name;D", 3, true},
        {4, "", 4, "Game_date;A", 4, false},
        {5, "DESC", 4, "Game_date;D", 4, true},
        {2, "desc", 2, "Game_opponents_name;D", 2, true},
        {6, "", 6, "", 0, false},
        {-1, "DESC", -1, "", 0, true},
    };
    for (const Case& c : cases) {
        // A trace such as "2 desc" names the failing case.
        SCOPED_TRACE(std::to_string(c.column) + " " + c.order);
        const GameListSort sort = ChooseGameListSort(c.column, QString::fromLatin1(c.order));
        EXPECT_EQ(sort.Column, c.storedColumn);
        EXPECT_EQ(sort.SortText, c.sortText);
        EXPECT_EQ(sort.MarkColumn, c.markColumn);
        EXPECT_EQ(sort.Descending, c.descending);
    }
}

// Statuses 2 and 5 share one picture; 0 and 7 get none.
TEST(GameListSort, StatusPicturesAndLongDates)
{
    const std::pair<int, int> pictures[] = {{1, PictureYourMove},
                                            {2, PictureAwaitingOpponent},
                                            {3, PictureWon},
                                            {4, PictureLost},
                                            {5, PictureAwaitingOpponent},
                                            {6, PictureDrawn},
                                            {0, NoPicture},
                                            {7, NoPicture}};
    for (const auto& [status, picture] : pictures)
        EXPECT_EQ(StatusPicture(status), picture) << status;

    // The stored form is day/month/year, so "05/03/2001" is 5 March, not 3 May.
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    // The day comes first in the stored form, whatever the locale.
    EXPECT_EQ(LongGameDate("05/03/2001", uk), QStringLiteral("Monday, 5 March 2001"));
    EXPECT_EQ(LongGameDate("05/03/2001", QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("Montag, 5. März 2001"));
    // Anything that is not a real date in two-digit dd/mm/yyyy form comes back unchanged: the ISO
    // form, an empty text, 31 February and single-digit day and month.
    for (const char* odd : {"2001-03-05", "", "31/02/2001", "5/3/2001"})
        EXPECT_EQ(LongGameDate(odd, uk), QString::fromLatin1(odd)) << odd;
}

// Column 2 is the opponent's name, filled descending.
TEST_F(GameListModelTest, FillsEveryGameInTheSortWithPicturesAndDates)
{
    const GameListFill& fill = model.Fill(Folder(), 2, QStringLiteral("DESC"), context);
    // Descending by opponent: Erin (15), Dora (9), Carol (12 then 30), Bob (7 then 21), Alan (3
    // then 4); in each tie the earlier-stored game comes first.
    ASSERT_EQ(fill.Rows.size(), std::size(Fixture));
    // Opponents descending; equal names keep the file's order.
    EXPECT_EQ(Ids(fill), (std::vector<int>{15, 9, 12, 30, 7, 21, 3, 4}));
    // Row 2 is game 12: the first Carol game, with status 1 and opponent id 120 from Store.
    const GameListRow& carol = fill.Rows[2];
    EXPECT_EQ(carol.Opponent, QStringLiteral("Carol Cedar"));
    EXPECT_EQ(carol.Title, QStringLiteral("Spring opening"));
    EXPECT_EQ(carol.DateStarted, QStringLiteral("Monday, 5 March 2001"));
    EXPECT_EQ(carol.Picture, PictureYourMove);
    EXPECT_EQ(carol.OpponentsId, 120);
    // Row 5 is game 21: its ISO date stays as stored and its status 0 has no picture.
    EXPECT_EQ(fill.Rows[5].DateStarted, QStringLiteral("2001-03-05"));
    EXPECT_EQ(fill.Rows[5].Picture, NoPicture);
    EXPECT_EQ(fill.MarkColumn, 2);
    EXPECT_TRUE(fill.Descending);
    EXPECT_TRUE(fill.GameCommandsEnabled);
    EXPECT_EQ(model.SortColumn(), 2);
    EXPECT_EQ(model.SortOrder(), QStringLiteral("DESC"));
    // The checked column item is the stored column less one (column 2 gives item 1), and the
    // second value is false for this descending order.
    EXPECT_EQ(model.MenuChecks(), (SortMenuChecks{1, false}));

    // By date: the stored day/month/year compared as a date (the malformed
    // one is listed too, wherever the database puts it).
    std::vector<int> byDate = Ids(model.Fill(Folder(), 5, QString(), context));
    // Game 21's ISO date has no place in a date order, so it is taken out before comparing. The
    // rest ascend by real date: 15 (1999), 12 (2001), 30 (2009), 4 (2010), 9 (2024), 3 (2025), 7
    // (2026).
    byDate.erase(std::find(byDate.begin(), byDate.end(), 21));
    EXPECT_EQ(byDate, (std::vector<int>{15, 12, 30, 4, 9, 3, 7}));
    // Column 5 is stored as the date column, 4.
    EXPECT_EQ(model.SortColumn(), 4);
    // A column outside the list: the file's order, no mark, no item checked.
    const GameListFill& unsorted = model.Fill(Folder(), 6, QString(), context);
    EXPECT_EQ(Ids(unsorted), (std::vector<int>{12, 3, 7, 9, 4, 15, 21, 30}));
    EXPECT_EQ(unsorted.MarkColumn, 0);
    EXPECT_EQ(model.MenuChecks(), (SortMenuChecks{-1, true}));
}

// A game whose last move is stored but unsent says so in its row's words,
// ahead of its title, where the clock alone would pass for a move on its
// way; its tip names the step that sends it from where the player is
// (off-line, the log-on first), until the note goes.
TEST_F(GameListModelTest, AGameWithAnUnsentMoveSaysSoAndHowToSendIt)
{
    // Only game 3 is noted as unsent.
    ASSERT_TRUE(MailSupport::NoteUnsentMove(Folder(), {3, "", 0}));
    // Fills by title and keeps only the rows that have status words or a tip, recording the id,
    // whether the title cell is "Not sent: " followed by the title, and the tip. Each call reads
    // the database again.
    auto marked = [this] {
        std::vector<std::tuple<int, bool, QString>> rows;
        for (const GameListRow& row : model.Fill(Folder(), 3, QString(), context).Rows)
            if (!row.Status.isEmpty() || !row.Tip.isEmpty())
                rows.emplace_back(row.GameId, TitleCellText(row) == "Not sent: " + row.Title, row.Tip);
        return rows;
    };
    const struct {
        const char* name;
        bool movesCanBeSent;
        const char* tip;
    } cases[] = {
        {"on-line", true,
         "Your last move may not have reached your opponent. To send it again, open the game and "
         "press Resend."},
        {"off-line", false,
         "Your last move may not have reached your opponent. Marrowdale is off-line: first choose "
         "\"Logon / Retrieve games\" in the tray menu (or \"Retrieve games\" in the game list's "
         "File menu), then open the game and press Resend."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the context changes between cases; the same row stays marked and only its tip
        // differs.
        context.MovesCanBeSent = c.movesCanBeSent;
        const auto rows = marked();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<0>(rows[0]), 3);
        EXPECT_TRUE(std::get<1>(rows[0])) << "the title cell starts with its status words";
        EXPECT_EQ(std::get<2>(rows[0]), QString::fromLatin1(c.tip));
    }
    // Once the note is forgotten, no row has status words or a tip, so no other fixture game
    // carries either.
    ASSERT_TRUE(MailSupport::ForgetUnsentMove(Folder(), 3, 0));
    EXPECT_TRUE(marked().empty());
}

// A given game comes first, then the first game in the pending list, then the first row; the fill
// is by title each time.
TEST_F(GameListModelTest, SelectsTheGivenGameThenTheFirstPendingOneThenTheFirstRow)
{
    struct Case {
        std::optional<int> select;
        const char* pending;
        int selectedId;
    };
    // "12;7;" selects 12, its first entry; a given 7 wins over the list. A given 99 that is not
    // listed does not fall back to the pending list: "12;" is passed over and the first row, game
    // 9, is chosen. An unknown 99 or empty entries ";;" also give the first row.
    const Case cases[] = {
        // By title, "Blitz by post" (game 9) is the first row.
        {std::nullopt, "12;7;", 12}, {7, "12;7;", 7},         {std::nullopt, "", 9}, {99, "12;", 9},
        {std::nullopt, "99;", 9},    {std::nullopt, ";;", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        context.SelectGameId = c.select;
        context.PendingMoveList = c.pending;
        model.Fill(Folder(), 3, QString(), context);
        EXPECT_EQ(model.SelectedGameId(), c.selectedId);
    }
    // By title the rows run Blitz by post, Club match, Draw offered, Friendly 7, so row 3 is
    // "Friendly 7".
    model.SetCurrentRow(3);
    EXPECT_EQ(model.SelectedTitle(), QStringLiteral("Friendly 7"));
    // Row -1 leaves no game selected.
    model.SetCurrentRow(-1);
    EXPECT_EQ(model.SelectedGameId(), std::nullopt);
}

// The first fill sets title descending. The empty fill below takes column 1 as the sort column,
// yet the menu checks still show that first sort: item 2, descending.
TEST_F(GameListModelTest, NoGamesDisableTheGameCommandsAndKeepTheSortMarks)
{
    model.Fill(Folder(), 3, QStringLiteral("DESC"), context);
    QTemporaryDir empty;
    // Off-line here; in these two fills new games follow MovesCanBeSent, not whether any games
    // exist.
    context.MovesCanBeSent = false;
    const GameListFill& none =
        model.Fill(Database::DataFolder(empty.path().toStdString()), 1, QString(), context);
    EXPECT_TRUE(none.Rows.empty());
    EXPECT_EQ(none.CurrentRow, -1);
    EXPECT_FALSE(none.GameCommandsEnabled);
    EXPECT_FALSE(none.NewGamesEnabled);
    EXPECT_EQ(model.SelectedGameId(), std::nullopt);
    EXPECT_EQ(model.MenuChecks(), (SortMenuChecks{2, false}));
    EXPECT_EQ(model.SortColumn(), 1);

    // A database that cannot be read lists nothing either.
    ASSERT_TRUE(QDir(empty.path()).mkdir(QStringLiteral("Mdgdb.dat")));
    context.MovesCanBeSent = true;
    const GameListFill& unreadable =
        model.Fill(Database::DataFolder(empty.path().toStdString()), 1, QString(), context);
    EXPECT_TRUE(unreadable.Rows.empty());
    EXPECT_TRUE(unreadable.NewGamesEnabled);
}

// The title column is checked, ascending. Items 0 to 3 choose column item+1 and keep the current
// direction (item 3 gives column 4). Items 5 and 6 keep column 3 and set ascending or "DESC".
// Items -1, 4 and 7 choose nothing.
TEST_F(GameListModelTest, SortMenuItemsKeepTheOtherHalfOfTheSort)
{
    model.Fill(Folder(), 3, QString(), context);
    struct Case {
        int item;
        int column;
        const char* order;
    };
    // "Game title" checked, ascending.
    for (const Case& c : {Case{0, 1, ""}, Case{3, 4, ""}, Case{5, 3, ""}, Case{6, 3, "DESC"}}) {
        const auto request = model.SortMenuChoice(c.item);
        ASSERT_TRUE(request) << c.item;
        EXPECT_EQ(request->Column, c.column);
        EXPECT_EQ(request->Order, QString::fromLatin1(c.order));
    }
    for (int item : {-1, 4, 7})
        EXPECT_FALSE(model.SortMenuChoice(item)) << item;
    // Descending with no column checked sorts by status.
    model.Fill(Folder(), 6, QStringLiteral("DESC"), context);
    const auto request = model.SortMenuChoice(6);
    EXPECT_EQ(request->Column, 0);
    EXPECT_EQ(ChooseGameListSort(request->Column, request->Order).SortText, "Game_status;D");
    // Items 0 to 3 keep the checked direction.
    EXPECT_EQ(model.SortMenuChoice(1)->Order, QStringLiteral("DESC"));
}

// For a total of 8655 the hidden columns 0 and 5 get 0, and 450 + 2455 + 3390 + 2360 make up the
// whole. From eight games on, the date column gives up 230.
TEST(GameListColumns, TheDateColumnMakesRoomForTheScrollBarFromEightGames)
{
    const auto seven = GameListColumnWidths(8655, 7);
    const auto eight = GameListColumnWidths(8655, 8);
    EXPECT_EQ(seven, (std::array<int, 6>{0, 450, 2455, 3390, 2360, 0}));
    EXPECT_EQ(seven[ColumnDateStarted] - eight[ColumnDateStarted], 230);
}

// A date longer than its column widens it at the title column's cost,
// never by more than half that column; a shorter one changes nothing.
TEST(GameListColumns, ALongDateTakesItsRoomFromTheTitles)
{
    // The number of games, the widest date, and the expected date and title column widths.
    struct Case {
        int games, dates, date, title;
    };
    // 1500 fits in 2360: nothing moves. 2900 takes 540 from the title: 3390 - 540 = 2850. With
    // nine games the title also pays the 230 scroll-bar room: 2620. 9000 is capped at half the
    // title, 1695: the date gets 2360 + 1695 = 4055.
    const Case cases[] = {
        {3, 1500, 2360, 3390},
        {3, 2900, 2900, 2850},
        {9, 2900, 2900, 2620},
        {3, 9000, 4055, 1695},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dates);
        const auto widths = GameListColumnWidths(8655, c.games, c.dates);
        EXPECT_EQ(widths[ColumnDateStarted], c.date);
        EXPECT_EQ(widths[ColumnTitle], c.title);
        // The visible columns plus any scroll-bar room always make up the whole 8655.
        EXPECT_EQ(widths[ColumnStatus] + widths[ColumnOpponent] + widths[ColumnTitle]
                      + widths[ColumnDateStarted] + (c.games >= 8 ? 230 : 0),
                  8655);
    }
}

} // namespace

// Opening games through the game controller, without a window.
#include "game/game_controller.h"

#include "board_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BoardSupport;
using namespace MoveValidation;
using namespace BoardTests;

namespace {

// Builds the open request the tests use. Only gameId -1 asks for a new game, and only then is
// `opponent` used, as the new game's opponent; for a stored game it is dropped. `offline` becomes
// mailOffline.
OpenRequest Request(int gameId, std::string opponent = "", bool offline = false)
{
    OpenRequest request;
    request.gameId = gameId;
    if (gameId == -1)
        request.newGame = NewGameRequest{{}, "", std::move(opponent), ""};
    request.mailOffline = offline;
    return request;
}

// Reads a square given as file letter and rank digit, so "e4" becomes squares(5, 4): 'e' - 'a' + 1
// = 5 and '4' - '0' = 4. Only single-digit ranks can be read.
int PieceOn(const GameController& game, const char* square)
{
    return game.History().Current().squares(square[0] - 'a' + 1, square[1] - '0');
}

// A data folder and a controller on it, opened once. `data` is declared before `game`, so the
// folder exists when the controller is built on it.
struct Opened {
    TempDataFolder data;
    GameController game{data.Folder()};
    OpenResult result;

    // With `fixture` false the folder holds no stored games, which is what a new game needs.
    // Otherwise the fixture is copied in before Open reads it.
    explicit Opened(OpenRequest request, bool fixture = true)
    {
        if (fixture)
            data.CopyFixture();
        result = game.Open(request);
    }
};

// Checks each fixture game against what the table expects once it is opened.
TEST(OpenGame, FixtureGamesByTable)
{
    struct Case {
        int id;
        const char* caption;
        const char* tag;
        int entries;
        std::vector<std::pair<const char*, int>> squares;
        int viewColour;
        bool mayMove;
    };
    // Game 1 is the player's turn as White with 4 entries. Game 2 has 2 entries, the player is
    // Black and the turn is Carol's, so he may not move. Game 3 is a computer game.
    const Case cases[] = {
        {1,
         "Marrowdale - Awaiting your move",
         "You are playing Bob",
         4,
         {{"e4", WhitePawn}, {"e5", BlackPawn}, {"f3", WhiteKnight}, {"c6", BlackKnight}, {"g1", Empty}},
         White,
         true},
        {2,
         "Marrowdale - Awaiting Carol's move",
         "You are playing Carol",
         2,
         {{"a7", WhiteRook}, {"d8", BlackKing}, {"e1", WhiteKing}, {"h7", BlackPawn}, {"a1", Empty}},
         Black,
         false},
        {3,
         "Marrowdale - Awaiting your move",
         "You are playing Computer",
         4,
         {{"d4", WhitePawn}, {"c4", WhitePawn}, {"d5", BlackPawn}, {"e6", BlackPawn}},
         White,
         true},
    };
    for (const Case& c : cases) {
        // Failures are tagged with the case's id, so one loop can report which game broke.
        SCOPED_TRACE(c.id);
        Opened opened(Request(c.id));
        ASSERT_TRUE(opened.result.ok);
        EXPECT_FALSE(opened.result.message);
        const GameController& game = opened.game;
        EXPECT_EQ(game.Display().Captions().caption, c.caption);
        EXPECT_EQ(game.Display().Captions().playersTag, c.tag);
        EXPECT_EQ(game.History().Entries(), c.entries);
        // A game opens on its last entry, so the selected row equals the entry count.
        EXPECT_EQ(game.History().SelectedRow(), c.entries);
        for (const auto& [square, piece] : c.squares)
            EXPECT_EQ(PieceOn(game, square), piece) << square;
        EXPECT_EQ(game.Info().viewColour, c.viewColour);
        EXPECT_EQ(game.Status().playerMayMove, c.mayMove);
        // The last move is marked as the game opens.
        EXPECT_TRUE(game.Marks().Shown());
    }
}

TEST(OpenGame, ANewGameStartsFromTheStandardPosition)
{
    // No fixture is copied: a new game needs no stored games.
    Opened opened(Request(-1, "Dave"), false);
    ASSERT_TRUE(opened.result.ok);
    const GameController& game = opened.game;
    EXPECT_EQ(game.History().Current(), StartPosition());
    EXPECT_TRUE(game.Status().playerMayMove);
    EXPECT_TRUE(game.Info().playerIsHost);
    EXPECT_EQ(game.Display().Captions().caption, "Marrowdale - Awaiting your move");
    EXPECT_EQ(game.Display().Captions().playersTag, "You are playing Dave");
    EXPECT_EQ(game.Display().Comment().text, "");
    EXPECT_EQ(game.History().Entries(), 0);
    // With no entries there is no last move to mark. The highlight item and the first/last items
    // stay disabled.
    EXPECT_FALSE(game.Marks().Shown());
    EXPECT_FALSE(game.History().HighlightItemEnabled());
    EXPECT_FALSE(game.History().FirstLastItemsEnabled());
}

TEST(OpenGame, HistoryItemsFollowTheNumberOfEntries)
{
    TempDataFolder data;
    // Each entry code is from-file, from-rank, to-file, to-rank, so "5254" is e2 to e4.
    ASSERT_TRUE(Store(data.Folder(), Game(6, true, "Alice", "Bob", 1), Entries({{"5254", "e4"}})));
    GameController game(data.Folder());
    ASSERT_TRUE(game.Open(Request(6)).ok);
    // One entry enables the highlight item, but not yet the first/last items.
    EXPECT_TRUE(game.History().HighlightItemEnabled());
    EXPECT_FALSE(game.History().FirstLastItemsEnabled());
    EXPECT_EQ(game.Marks().ItemCaption(), "Remove hilight");
    game.Marks().Toggle();
    EXPECT_EQ(game.Marks().ItemCaption(), "Show hilight");
    EXPECT_TRUE(game.Marks().Squares().empty());
    game.Marks().Toggle();
    // The highlight covers the start square, the square passed and the end square of e2 to e4.
    EXPECT_EQ(game.Marks().Squares(), (std::vector<Square>{{5, 2}, {5, 3}, {5, 4}}));
}

TEST(OpenGame, TheViewFollowsThePlayerUnlessTheDefaultViewIsSet)
{
    OpenRequest request = Request(2);
    Opened black(request);
    EXPECT_EQ(black.game.Info().viewColour, Black);
    black.game.ChangeView();
    EXPECT_EQ(black.game.Info().viewColour, White);
    black.game.ChangeView();
    EXPECT_EQ(black.game.Info().viewColour, Black);
    // The same request, with defaultView set, opens game 2 viewed from White although the player
    // is Black.
    request.defaultView = true;
    Opened white(request);
    EXPECT_EQ(white.game.Info().viewColour, White);
}

TEST(OpenGame, SelectingRowsReplaysAndShowsTheirComments)
{
    Opened opened(Request(1));
    GameController& game = opened.game;
    // Row 2 shows the position after two entries: Black's pawn is on e5 and White's knight is
    // still on g1. The player may not move while an earlier row is shown.
    game.SelectRow(2);
    EXPECT_EQ(PieceOn(game, "e5"), BlackPawn);
    EXPECT_EQ(PieceOn(game, "g1"), WhiteKnight);
    EXPECT_FALSE(game.Status().playerMayMove);
    EXPECT_EQ(game.Display().Comment().text, "Bob said: Your move");
    // The caption tells whose turn the game is at, not the row browsed.
    EXPECT_EQ(game.Display().Captions().caption, "Marrowdale - Awaiting your move");
    // The highlight follows the selection.
    EXPECT_EQ(game.Marks().Squares(), (std::vector<Square>{{5, 7}, {5, 6}, {5, 5}}));
    // Row 0 is the start position. It has no move to mark.
    game.SelectRow(0);
    EXPECT_EQ(game.History().Current().squares, StartPosition().squares);
    EXPECT_FALSE(game.Marks().Shown());
    // Only the last row lets the player move again.
    game.SelectRow(4);
    EXPECT_TRUE(game.Status().playerMayMove);
    EXPECT_EQ(game.Display().Comment().text, "");
    // Off line a mail game cannot be moved in.
    Opened offline(Request(1, "", true));
    EXPECT_FALSE(offline.game.Status().playerMayMove);
}

// The caption and the players' tag are the stored game's: the opponent's
// draw offer awaits the player's answer, an unsent move is not yet the
// opponent's turn, and the computer's search keeps the opponent's name.
TEST(OpenGame, CaptionsTellWhoseTurnTheStoredGameIs)
{
    // `act` runs on the opened game before the captions are read.
    struct Case {
        const char* name;
        GameRecord record;
        MoveList moves;
        std::function<void(GameController&)> act;
        const char* caption;
        const char* tag;
    };
    const MoveList opening = Entries({{"5254", "e4"}, {"5755", "e5"}, {"7163", "Nf3"}});
    GameRecord computer = Game(6, true, "", "Marrowdale", 1);
    computer.GAME_VS_COMPUTER = true;
    // A search that ends Checkmated. Passed to FinishComputerMove, it captions the computer's
    // surrender and the player's win.
    ComputerAI::SearchResult resigns;
    resigns.outcome = ComputerAI::SearchOutcome::Checkmated;
    const Case cases[] = {
        {"the opponent offers a draw", Game(6, true, "", "Bob", 5),
         Entries({{"5254", "e4"}, {"5755", "e5"}, {"7163", "Nf3"}, {"5858", "Draw offer"}}),
         [](GameController&) {}, "Marrowdale - Awaiting your move", "You are playing Bob"},
        {"the player's move is not yet sent", Game(6, false, "Carol", "", 2), opening,
         [](GameController& game) {
             // Carol, as Black, moves the knight from b8 to c6 without sending it. The caption
             // still says it is her move.
             game.Drop(Square{2, 8}, Square{3, 6}, "");
         },
         "Marrowdale - Awaiting your move", "You are playing Carol"},
        {"the computer thinks", computer, Entries({{"5254", "e4"}, {"5755", "e5"}}),
         [](GameController& game) {
             // The player moves the knight from g1 to f3 and the computer starts its search. The
             // caption keeps the computer's name.
             game.Drop(Square{7, 1}, Square{6, 3}, "");
             game.BeginComputerMove();
         },
         "Marrowdale - Awaiting your move", "You are playing Marrowdale"},
        {"the computer resigns", computer, Entries({{"5254", "e4"}, {"5755", "e5"}}),
         [&resigns](GameController& game) {
             game.Drop(Square{7, 1}, Square{6, 3}, "");
             game.BeginComputerMove();
             game.FinishComputerMove(resigns);
         },
         "Marrowdale - OPPONENT SURRENDER! - You won.", "You were playing Marrowdale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        ASSERT_TRUE(Store(data.Folder(), c.record, c.moves));
        GameController game(data.Folder());
        ASSERT_TRUE(game.Open(Request(6)).ok);
        c.act(game);
        EXPECT_EQ(game.Display().Captions().caption, c.caption);
        EXPECT_EQ(game.Display().Captions().playersTag, c.tag);
    }
}

// Off-line no move is made in a mail game, but the player's turn is still
// his: the caption says so and how to make the move, while the pieces stay
// where they are. Where a move may be made off-line (move files, the
// computer) and where the turn is the opponent's, the captions are as
// on-line.
TEST(OpenGame, OffLineThePlayersTurnIsCaptionedAsHisWithTheStepToMakeIt)
{
    // The caption for the player's own mail turn while off line.
    const std::string awaitsLogOn = "Marrowdale - Awaiting your move: log on and reopen to make it";
    GameRecord computer = Game(6, true, "", "Marrowdale", 1);
    computer.GAME_VS_COMPUTER = true;
    const MoveList two = Entries({{"5254", "e4"}, {"5755", "e5"}});
    const MoveList three = Entries({{"5254", "e4"}, {"5755", "e5"}, {"7163", "Nf3"}});
    // Fool's mate: Black mates on its second move, so White, the host here, is mated.
    const MoveList mated = Entries({{"6263", "f3"}, {"5755", "e5"}, {"7274", "g4"}, {"4884", "Qh4++"}});
    struct Case {
        const char* name;
        GameRecord record;
        MoveList moves;
        bool offline;
        bool standAlone;
        std::string caption;
        bool mayMove;
    };
    const Case cases[] = {
        {"White's turn on-line", Game(6, true, "", "Bob", 1), two, false, false,
         "Marrowdale - Awaiting your move", true},
        {"White's turn off-line", Game(6, true, "", "Bob", 1), two, true, false, awaitsLogOn, false},
        {"Black's turn off-line", Game(6, false, "Carol", "", 1), three, true, false, awaitsLogOn,
         false},
        {"the opponent's turn off-line", Game(6, true, "", "Bob", 2), three, true, false,
         "Marrowdale - Awaiting Bob's move", false},
        {"White's turn off-line with move files", Game(6, true, "", "Bob", 1), two, true, true,
         "Marrowdale - Awaiting your move", true},
        {"Black's turn off-line with move files", Game(6, false, "Carol", "", 1), three, true, true,
         "Marrowdale - Awaiting your move", true},
        {"the computer's game off-line", computer, two, true, false, "Marrowdale - Awaiting your move",
         true},
        {"mated off-line", Game(6, true, "", "Bob", 1), mated, true, false,
         "Marrowdale - CHECKMATE! - Bob won.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        ASSERT_TRUE(Store(data.Folder(), c.record, c.moves));
        GameController game(data.Folder());
        // standAlone marks the games played through move files. Those may be moved in off line.
        OpenRequest request = Request(6, "", c.offline);
        request.standAlone = c.standAlone;
        ASSERT_TRUE(game.Open(request).ok);
        EXPECT_EQ(game.Display().Captions().caption, c.caption);
        EXPECT_EQ(game.Status().playerMayMove, c.mayMove);
        // In every case the caption waits on the opponent exactly when the player may not move.
        EXPECT_EQ(game.Display().Captions().awaitingOpponent, !c.mayMove);
        // A piece of his own, refused as any piece is while he may not move.
        const Square own = c.record.GAME_HOST ? Square{7, 1} : Square{7, 8};
        const PickUpResult picked = game.PickUp(own, false);
        EXPECT_EQ(picked.allowed, c.mayMove);
        if (!c.mayMove) {
            ASSERT_TRUE(picked.note);
            EXPECT_EQ(picked.note->text, "You are not allowed to make a move right now.");
            EXPECT_TRUE(picked.note->verbose);
        }
    }
}

TEST(OpenGame, CommentsNameTheSpeakerAndLongOnesAreSmaller)
{
    TempDataFolder data;
    // Padded so that "Bob said: " plus the x's is exactly 100 characters: 100 - 10 = 90 x's. The
    // third comment adds one more.
    const std::string hundred(100 - std::string("Bob said: ").size(), 'x');
    ASSERT_TRUE(Store(data.Folder(), Game(5, true, "Alice", "Bob", 1),
                      Entries({{"5254", "e4", "mine"},
                               {"5755", "e5", hundred.c_str()},
                               {"4244", "d4", (hundred + "!").c_str()}})));
    GameController game(data.Folder());
    ASSERT_TRUE(game.Open(Request(5)).ok);
    game.SelectRow(1);
    // The player's own comment is prefixed "You said:" instead of a name.
    EXPECT_EQ(game.Display().Comment().text, "You said: mine");
    game.SelectRow(2);
    // 100 characters are shown at point size 8, and 101 at size 7, so the smaller size starts
    // above 100.
    EXPECT_EQ(game.Display().Comment().text.size(), 100u);
    EXPECT_EQ(game.Display().Comment().pointSize, 8);
    game.SelectRow(3);
    EXPECT_EQ(game.Display().Comment().pointSize, 7);
}

TEST(OpenGame, AnIllegalStoredEntryOpensAtTheLastGoodRowWithOneMessage)
{
    TempDataFolder data;
    // Entry 3, "2142", moves from b1 to d2, where White's own pawn stands, so it cannot be
    // replayed.
    ASSERT_TRUE(Store(data.Folder(), Game(4, true, "Alice", "Bob", 1),
                      Entries({{"5254", "e4"}, {"5755", "e5"}, {"2142", "Nd2"}, {"2836", "Nc6"}})));
    // A snapshot of the database, to show that opening and closing the broken game write nothing.
    const std::string before = data.DatabaseText();
    GameController game(data.Folder());
    const OpenResult result = game.Open(Request(4));
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(result.message);
    EXPECT_NE(result.message->text.find("Entry 3"), std::string::npos);
    // The game opens at row 2, the last entry that replays. The stored entry count of 4 is still
    // reported.
    EXPECT_EQ(game.History().SelectedRow(), 2);
    EXPECT_EQ(game.History().Entries(), 4);
    EXPECT_EQ(PieceOn(game, "e5"), BlackPawn);
    EXPECT_FALSE(game.Status().playerMayMove);
    // Rows past the bad entry cannot be selected: the selection stays at 2.
    game.SelectRow(4);
    EXPECT_EQ(game.History().SelectedRow(), 2);
    EXPECT_FALSE(game.SetGameStatus());
    EXPECT_EQ(data.DatabaseText(), before);
}

TEST(OpenGame, AnUnreadableDatabaseOpensNothing)
{
    TempDataFolder data;
    {
        std::ofstream out(data.Path() / Database::DatabaseFileName, std::ios::binary);
        // A line that is no game record makes the whole database unreadable.
        out << "1|not a game line\n";
    }
    GameController game(data.Folder());
    const OpenResult result = game.Open(Request(1));
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->caption, "Database error.");
}

// Closing: the opponent's last entry that ended the game sets the status.
TEST(CloseGame, StatusFollowsTheResultOfTheLastRow)
{
    // Black mates White on Black's second move.
    const MoveList foolsMate =
        Entries({{"6263", "f3"}, {"5755", "e5"}, {"7274", "g4"}, {"4884", "Qh4++"}});
    struct Case {
        const char* name;
        bool host;
        MoveList moves;
        int storedStatus;
        int closedStatus;
        const char* caption;
    };
    // The host plays White. The stored status changes only when the opponent's entry ended the
    // game. An ending the player made himself leaves the stored status as it was: his own mate as
    // Black, his surrender, or his acceptance of a draw. A status already settled stays.
    const Case cases[] = {
        {"mated by the opponent", true, foolsMate, 2, StatusLost, "Marrowdale - CHECKMATE! - Bob won."},
        {"own mate untouched", false, foolsMate, 2, 2, "Marrowdale - CHECKMATE! - You won."},
        {"already lost", true, foolsMate, StatusWon, StatusWon, "Marrowdale - CHECKMATE! - Bob won."},
        {"opponent resigned", true, Entries({{"5254", "e4"}, {"5858", "Surrender"}}), 2, StatusWon,
         "Marrowdale - OPPONENT SURRENDER! - You won."},
        {"own resignation untouched", false, Entries({{"5254", "e4"}, {"5858", "Surrender"}}), 2, 2,
         "Marrowdale - SURRENDER! - Alice won."},
        {"agreed draw", true,
         Entries({
             {"5254", "e4"},
             {"5858", "Draw offer"},
             {"5151", "1/2-1/2"},
         }),
         2, 2, "Marrowdale - DRAW!"},
        {"draw agreed by the opponent", false,
         Entries({{"5254", "e4"}, {"5858", "Draw offer"}, {"5151", "1/2-1/2"}}), 2, StatusDrawn,
         "Marrowdale - DRAW!"},
        {"game goes on", true, Entries({{"5254", "e4"}, {"5755", "e5"}}), 2, 2,
         "Marrowdale - Awaiting your move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        ASSERT_TRUE(Store(data.Folder(), Game(7, c.host, "Alice", "Bob", c.storedStatus), c.moves));
        GameController game(data.Folder());
        ASSERT_TRUE(game.Open(Request(7)).ok);
        EXPECT_EQ(game.Display().Captions().caption, c.caption);
        // The status is read from the last row even when an earlier one is shown.
        game.SelectRow(1);
        // SetGameStatus reports false in every case here, whether or not it changed the stored
        // status.
        EXPECT_FALSE(game.SetGameStatus());
        // The game is read back from the database: exactly one record for id 7 must carry the
        // expected status.
        const Database::FoundGame stored = Database::FindGame(data.Folder(), 7);
        ASSERT_TRUE(stored.ok);
        ASSERT_EQ(stored.count, 1u);
        EXPECT_EQ(stored.game->GAME_STATUS, c.closedStatus);
        // Closing rewrites no entries: the stored moves come back exactly as they were stored.
        MoveList moves;
        ASSERT_TRUE(Database::LoadGameMoves(data.Folder(), moves, 7));
        EXPECT_EQ(moves, c.moves);
    }
}

} // namespace

// Which arriving payloads a copy wrote itself: only the stored game with
// the sender's id, the datestamp, the other side's host flag and the title,
// whose player is named as the payload names him and whose moves begin
// with the payload's. Never by the opponent's name, which his arrivals
// change.
#include "store/own_payload.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

MoveRecord Entry(std::int32_t number, const char* coordinates, const char* notation)
{
    return {number, coordinates, notation, ""};
}

// Alice's game 1 of 10 Jan 2026 08:30: she began it, so she plays White.
GameRecord AlicesGame()
{
    GameRecord record;
    record.GAME_NAME = "Spring|match";
    record.GAME_ID = 1;
    record.GAME_DATESTAMP = "100120260830";
    record.GAME_HOST = true;
    record.GAME_WHITE_NAME = "Alice";
    record.GAME_BLACK_NAME = "Bob";
    return record;
}

const MoveList Played = {Entry(1, "5254", "e4"), Entry(2, "5755", "e5"), Entry(3, "7163", "Nf3")};

// What Alice's copy wrote after her first move.
MailSupport::ReceivedGame AlicesFirstMove()
{
    MailSupport::ReceivedGame game;
    game.sendersGameId = 1;
    game.datestamp = "100120260830";
    game.receiverIsHost = false;
    game.name = "Spring match"; // a "|" travels as a blank
    game.whiteName = "Alice";
    game.blackName = "Bob";
    game.moves = {Played[0]};
    return game;
}

TEST(OwnPayloadTest, OnlyTheGameAsTheWriterStoredItClaimsThePayload)
{
    struct Case {
        const char* name;
        std::function<void(GameRecord&, MoveList&, MailSupport::ReceivedGame&)> change;
        bool own;
    };
    using Game = MailSupport::ReceivedGame;
    const Case cases[] = {
        {"the writer's game as sent", [](GameRecord&, MoveList&, Game&) {}, true},
        {"the writer's game moved on since", [](GameRecord&, MoveList& moves, Game&) { moves = Played; },
         true},
        // Bob's answer named him by his full name in Alice's game.
        {"the opponent renamed by his arrival",
         [](GameRecord& r, MoveList& moves, Game&) {
             r.GAME_BLACK_NAME = "Bob Birch";
             moves = Played;
         },
         true},
        {"a later move of the writer's", [](GameRecord&, MoveList&, Game& g) { g.moves = Played; },
         false},
        {"other moves", [](GameRecord&, MoveList&, Game& g) { g.moves = {Entry(1, "4244", "d4")}; },
         false},
        // Bob began a game of his own against Alice in the same minute,
        // under the same title and number, with the same first move.
        {"the other player's game begun alike",
         [](GameRecord&, MoveList&, Game& g) {
             g.whiteName = "Bob";
             g.blackName = "Alice";
         },
         false},
        // Both players' first game carries number 1: the receiver's copy of
        // this very game is not the writer's.
        {"the receiver's copy under the same number",
         [](GameRecord& r, MoveList&, Game&) {
             r.GAME_HOST = false;
             r.GAME_WHITE_NAME = "Alice";
             r.GAME_BLACK_NAME = "Bob";
         },
         false},
        {"another game under that number",
         [](GameRecord& r, MoveList&, Game&) { r.GAME_DATESTAMP = "110120260830"; }, false},
        {"the same datestamp under another number",
         [](GameRecord& r, MoveList&, Game&) { r.GAME_ID = 2; }, false},
        {"another title", [](GameRecord& r, MoveList&, Game&) { r.GAME_NAME = "Return match"; }, false},
        {"a game against the computer",
         [](GameRecord& r, MoveList&, Game&) { r.GAME_VS_COMPUTER = true; }, false},
        // Bob's side: he answers in a game Alice began, so he plays Black,
        // and his copy's payload says the receiver is the host.
        {"the answerer's own game",
         [](GameRecord& r, MoveList& moves, Game& g) {
             r.GAME_HOST = false;
             moves = {Played[0], Played[1]};
             g.receiverIsHost = true;
             g.moves = moves;
             g.whiteName = "Alice Amber"; // how Bob named her: not his to prove
         },
         true},
        {"the answerer's game, his own name otherwise",
         [](GameRecord& r, MoveList& moves, Game& g) {
             r.GAME_HOST = false;
             moves = {Played[0], Played[1]};
             g.receiverIsHost = true;
             g.moves = moves;
             g.blackName = "Robert";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRecord record = AlicesGame();
        MoveList stored = {Played[0]};
        Game game = AlicesFirstMove();
        c.change(record, stored, game);
        EXPECT_EQ(MailSupport::IsOwnPayload(game, record, stored), c.own);
    }
}

} // namespace

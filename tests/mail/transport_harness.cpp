#include "tests/mail/transport_harness.h"

#include <gtest/gtest.h>

namespace MailTesting {

// An empty folder means the player's own temporary folder; transport is declared last in Player,
// so every member it is given is already built here.
Player::Player(std::unique_ptr<MailSupport::MailService> service, std::filesystem::path folder)
    : mail(std::move(service)),
      transport{*mail,   Database::DataFolder(folder.empty() ? temp.Path() : folder, nullptr, &sink),
                state,   logon,
                windows, &chooser}
{
    // Lets the sink tell which boxes came while the recorded status window was up, read at the
    // moment each box is shown.
    sink.StatusShown = [this] { return windows.shown; };
}

std::vector<GameRecord> Player::Games() const
{
    std::vector<GameRecord> games;
    EXPECT_TRUE(Database::SelectGames(transport.Folder, games, "", "Game_ID;A"));
    return games;
}

GameRecord Player::Game(std::int32_t id) const
{
    const Database::FoundGame found = Database::FindGame(transport.Folder, id);
    EXPECT_TRUE(found.ok);
    EXPECT_EQ(found.count, 1u) << "game " << id;
    // A failed lookup has already failed the test; a default record lets the caller's comparisons
    // go on.
    return found.game.value_or(GameRecord{});
}

MoveList Player::Moves(std::int32_t id) const
{
    MoveList moves;
    EXPECT_TRUE(Database::LoadGameMoves(transport.Folder, moves, id));
    return moves;
}

void Player::Store(GameRecord record, const MoveList& moves)
{
    ASSERT_TRUE(Database::SaveGame(transport.Folder, record, moves));
}

void Player::Reply(std::int32_t id, const MoveRecord& move)
{
    GameRecord record = Game(id);
    // Only the new move is handed to SaveGame, with the game set to wait for the opponent.
    record.GAME_STATUS = StatusAwaitingOpponent;
    ASSERT_TRUE(Database::SaveGame(transport.Folder, record, {move}));
}

GameRecord NewMailGame(std::int32_t id, const std::string& opponentName,
                       const std::string& opponentAddress, const std::string& datestamp)
{
    GameRecord record;
    record.GAME_ID = id;
    record.GAME_DATESTAMP = datestamp;
    record.GAME_NAME = "Friendly " + std::to_string(id);
    // Needs at least four characters; for example "03142024" gives "03/14/2024".
    record.GAME_DATE =
        datestamp.substr(0, 2) + "/" + datestamp.substr(2, 2) + "/" + datestamp.substr(4, 4);
    record.GAME_OPPONENTS_EMAIL = opponentAddress;
    record.GAME_BLACK_NAME = opponentName;
    record.GAME_HOST = true;
    record.GAME_OPPONENTS_NAME = opponentName;
    record.GAME_STATUS = StatusAwaitingOpponent;
    return record;
}

MoveRecord Move(std::int32_t number, const std::string& coordinates, const std::string& notation,
                const std::string& comment)
{
    return {number, coordinates, notation, comment};
}

std::vector<HeldGame> GamesHeldInMinute(const std::string& minute, const std::string& carlsAddress,
                                        const std::string& carlsName)
{
    const MoveRecord e4 = Move(1, "5254", "e4"), d4 = Move(1, "4244", "d4"), e5 = Move(2, "5755", "e5");
    auto held = [&](bool hers, bool computer) {
        GameRecord game =
            NewMailGame(1, computer ? "Computer" : carlsName, computer ? "" : carlsAddress, minute);
        game.GAME_OPPONENTS_ID = 1;
        game.GAME_STATUS = StatusPlayersMove;
        game.GAME_VS_COMPUTER = computer;
        // `hers` decides both the host flag and Alice's side: White in her own game, Black in
        // Carl's.
        game.GAME_HOST = hers;
        (hers ? game.GAME_WHITE_NAME : game.GAME_BLACK_NAME) = "Alice Amber";
        (hers ? game.GAME_BLACK_NAME : game.GAME_WHITE_NAME) = computer ? "Computer" : "Carl Cedar";
        return game;
    };
    return {
        {"Carl's game 1, the same first move", held(false, false), {e4}},
        {"Carl's game 1, another first move", held(false, false), {d4}},
        {"her own game 1 that Carl answered as his game 1", held(true, false), {e4, e5}},
        {"her game against the computer", held(true, true), {e4}},
    };
}

void ExpectHeldGameKeptBesideTheNewOne(const Player& player, const HeldGame& held, const MoveList& moves)
{
    ASSERT_EQ(player.Games().size(), 2u);
    EXPECT_EQ(player.Game(1), held.game);
    EXPECT_EQ(player.Moves(1), held.moves);
    const GameRecord arrived = player.Game(2);
    EXPECT_FALSE(arrived.GAME_HOST);
    EXPECT_FALSE(arrived.GAME_VS_COMPUTER);
    // Game 2 is the arrival: not hosted, not against the computer, and the player's turn to answer
    // it.
    EXPECT_EQ(arrived.GAME_STATUS, StatusPlayersMove);
    EXPECT_EQ(arrived.GAME_OPPONENTS_ID, 1);
    EXPECT_EQ(player.Moves(2), moves);
}

void ExpectAnswerLandedInTheHostsOnlyGame(const Player& host, const MoveList& moves)
{
    // The streamed text is only evaluated when the check fails, so at(0) is reached only when
    // there is a call.
    EXPECT_TRUE(host.sink.calls.empty()) << host.sink.calls.at(0).text;
    EXPECT_EQ(host.Games().size(), 1u);
    EXPECT_EQ(host.Moves(1), moves);
    // The answer came as the other player's game 2, so 2 is kept as the opponent's id.
    EXPECT_EQ(host.Game(1).GAME_OPPONENTS_ID, 2);
}

} // namespace MailTesting

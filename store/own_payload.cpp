#include "store/own_payload.h"

#include "store/arrival_rules.h"
#include "store/database.h"

#include <algorithm>
#include <exception>
#include <string>

namespace MailSupport {
namespace {

// What the header alone tells: the game the writer's copy stores under the
// sender's id, on the writer's side, its player named as the payload names
// the writer's side. Datestamps count minutes only, so two games the two
// players began in the same minute may share the id, the datestamp and the
// title, one on each side; each player's own name tells them apart (and,
// for players of one name, the moves). A side written without a name (a
// game begun before the player's name was kept on his side) is filled in
// by the opponent's next arrival: then the moves alone decide.
bool WriterOf(const ReceivedGame& game, const GameRecord& record)
{
    const bool playerPlaysWhite = record.GAME_HOST;
    const std::string& playersName = playerPlaysWhite ? record.GAME_WHITE_NAME : record.GAME_BLACK_NAME;
    const std::string& writtenName = playerPlaysWhite ? game.whiteName : game.blackName;
    return !record.GAME_VS_COMPUTER && record.GAME_ID == game.sendersGameId
           && record.GAME_DATESTAMP == game.datestamp && record.GAME_HOST != game.receiverIsHost
           && CleanPayloadText(record.GAME_NAME) == game.name
           && (writtenName.empty() || CleanPayloadText(playersName) == writtenName);
}

// The payload's moves are the stored game's first ones: what this copy
// sent then, whatever came after.
bool BeginsWith(const MoveList& stored, const MoveList& sent)
{
    return sent.size() <= stored.size()
           && std::equal(sent.begin(), sent.end(), stored.begin(),
                         [](const MoveRecord& s, const MoveRecord& kept) {
                             return s.coordinates == kept.coordinates;
                         });
}

} // namespace

bool IsOwnPayload(const ReceivedGame& game, const GameRecord& record, const MoveList& stored)
{
    return WriterOf(game, record) && BeginsWith(stored, game.moves);
}

std::optional<bool> WroteThisGame(const Database::DataFolder& folder, const ReceivedGame& game)
{
    try {
        std::vector<GameRecord> stored;
        if (!Database::SelectGames(folder, stored,
                                   "GAME_ID;" + std::to_string(game.sendersGameId) + ";Game_DateStamp;"
                                       + game.datestamp,
                                   ""))
            return std::nullopt;
        for (const GameRecord& record : stored) {
            // The moves are read only for a game the header names.
            if (!WriterOf(game, record))
                continue;
            MoveList moves;
            if (!Database::LoadGameMoves(folder, moves, record.GAME_ID))
                return std::nullopt;
            if (IsOwnPayload(game, record, moves))
                return true;
        }
        return false;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<bool> WroteThisGame(Transport& t, const ReceivedGame& game)
{
    std::optional<bool> wrote;
    t.Windows.WithDatabase([&] { wrote = WroteThisGame(t.Folder, game); });
    return wrote;
}

bool SentByThisCopy(Transport& t, const ReceivedGame& game)
{
    return WroteThisGame(t, game).value_or(false);
}

bool SentByThisCopy(Transport& t, const ReceivedGame& game, const ArrivalSender& sender)
{
    const std::string own = t.Mail.OwnAddress();
    if (!own.empty() && !SameMailAddress(sender.Address, own))
        return false;
    return SentByThisCopy(t, game);
}

} // namespace MailSupport

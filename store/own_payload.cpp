#include "store/own_payload.h"

#include "store/copy_mark.h"
#include "store/database.h"

#include <algorithm>
#include <exception>
#include <string>

namespace MailSupport {

bool IsOwnPayload(const ReceivedGame& game, const std::vector<GameRecord>& stored)
{
    return std::any_of(stored.begin(), stored.end(), [&game](const GameRecord& record) {
        // Datestamps count minutes only: two games the two players began
        // in the same minute may share the id and the datestamp, one on
        // each side. The title the writer sent tells them apart.
        return record.GAME_ID == game.sendersGameId && record.GAME_DATESTAMP == game.datestamp
               && record.GAME_HOST != game.receiverIsHost
               && CleanPayloadText(record.GAME_NAME) == game.name;
    });
}

std::optional<bool> IsOwnPayload(const Database::DataFolder& folder, const ReceivedGame& game)
{
    std::vector<GameRecord> stored;
    try {
        if (!Database::SelectGames(folder, stored,
                                   "GAME_ID;" + std::to_string(game.sendersGameId) + ";Game_DateStamp;"
                                       + game.datestamp,
                                   ""))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return IsOwnPayload(game, stored);
}

bool SentByThisCopy(Transport& t, const ReceivedGame& game)
{
    std::optional<bool> own;
    t.Windows.WithDatabase([&] { own = IsOwnPayload(t.Folder, game); });
    return own.value_or(false);
}

bool MoveFileOfThisCopy(Transport& t, std::optional<std::uint32_t> fileMark, const ReceivedGame& game)
{
    if (fileMark) {
        const CopyMark own = ReadCopyMark(t.Folder);
        if (own.State == CopyMarkState::Read)
            return own.IsOwn(*fileMark);
        // No mark file, or none that can be read: files this copy wrote may
        // wait in the folder all the same, and only their games tell them.
    }
    return SentByThisCopy(t, game);
}

std::optional<bool> WroteThisGame(Transport& t, const ReceivedGame& game)
{
    std::optional<bool> wrote;
    t.Windows.WithDatabase([&] {
        std::vector<GameRecord> stored;
        try {
            if (!Database::SelectGames(t.Folder, stored,
                                       "GAME_ID;" + std::to_string(game.sendersGameId)
                                           + ";Game_DateStamp;" + game.datestamp,
                                       ""))
                return;
            wrote = false;
            for (const GameRecord& record : stored) {
                if (!IsOwnPayload(game, {record})
                    || CleanPayloadText(record.GAME_WHITE_NAME) != game.whiteName
                    || CleanPayloadText(record.GAME_BLACK_NAME) != game.blackName)
                    continue;
                MoveList moves;
                if (!Database::LoadGameMoves(t.Folder, moves, record.GAME_ID)) {
                    wrote.reset();
                    return;
                }
                if (moves.size() < game.moves.size())
                    continue;
                if (std::equal(game.moves.begin(), game.moves.end(), moves.begin(),
                               [](const MoveRecord& sent, const MoveRecord& kept) {
                                   return sent.coordinates == kept.coordinates;
                               })) {
                    wrote = true;
                    return;
                }
            }
        } catch (const std::exception&) {
            wrote.reset();
        }
    });
    return wrote;
}

} // namespace MailSupport

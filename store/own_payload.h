#pragma once
// A game this copy of the program sent itself. Every sent move stays where
// the other player can reach it: a move file waits in the sender's data
// folder to be carried, and a move mail between two copies that share one
// address lands in the sender's own inbox. Merged back into the sender's
// database it would change nothing (same id) or open a game in which the
// player answers himself (another id), and the file or mail would be gone
// before the opponent ever saw it. So such a payload is never merged.

#include "store/data_folder.h"
#include "store/game_record.h"
#include "store/mail_support.h"
#include "store/move_payload.h"

#include <optional>
#include <vector>

namespace MailSupport {

// True when one of `stored` wrote the payload: its GAME_ID is the sender's
// game id, its datestamp is the payload's, its GAME_HOST is the opposite
// of the receiver's host flag the payload carries (the writer always
// writes its own flag inverted), and its title is the one written.
bool IsOwnPayload(const ReceivedGame& game, const std::vector<GameRecord>& stored);

// The same question over the folder's database; nothing when the database
// cannot be read (the merge that follows then reports it).
std::optional<bool> IsOwnPayload(const Database::DataFolder& folder, const ReceivedGame& game);

// The check as a retrieval or import pass makes it, with the database read
// where the windows do theirs; a database that cannot be read counts as not
// our own, and the merge reports it.
bool SentByThisCopy(Transport& t, const ReceivedGame& game);

// Whether this copy wrote a move file: by the copy mark its name carries
// (`fileMark`, store/copy_mark.h), which tells it from a file of the other
// player's copy even for two games begun alike; for a name without one (a
// file written before copies marked theirs, or renamed), or while the
// copy has no mark it can read, by its payload as SentByThisCopy.
bool MoveFileOfThisCopy(Transport& t, std::optional<std::uint32_t> fileMark, const ReceivedGame& game);

// Whether the payload is, beyond doubt, one this copy wrote of a stored
// game: its own payload by IsOwnPayload, naming the players as the stored
// game does, with moves the stored game begins with. The other player's
// game begun alike names them the other way round (each starter plays
// White). What a copy that lost its mark goes by before it keeps a file's
// mark as its own. Nothing when the database cannot be read.
std::optional<bool> WroteThisGame(Transport& t, const ReceivedGame& game);

} // namespace MailSupport

#pragma once
// Moves that wait unread: sent into a post office mailbox nobody had opened
// yet (a send that had to make the opponent's mailbox), so delivered, and
// yet out of the opponent's reach until his program opens that mailbox.
// While the player stays in that post office folder the move is on its way
// (he was told where it waits). When he leaves the folder, a move still
// waiting there would be stranded untold: it is noted as not sent again
// (store/unsent_moves.h), so the game list says "Not sent:", the next start
// names it and Resend sends it into the folder in use. Nothing is sent by
// itself, and the opponent's program takes a move only once: a copy left in
// the old folder that he reads after all brings nothing new.
//
// The notes live in "mdgdb.waiting" beside the game database, one line a
// game ("id|datestamp|moves|address", the opponent's address last),
// always replaced whole; a game's later note replaces its earlier one, and
// leaving the folder takes every note away.

#include "store/data_folder.h"
#include "store/game_record.h"
#include "store/unsent_moves.h"

#include <functional>
#include <string>
#include <vector>

namespace MailSupport {

inline constexpr const char* WaitingMovesFileName = "mdgdb.waiting";
inline constexpr const char* WaitingMovesRewriteFileName = "mdgdb.waiting.tmp";

struct WaitingMove {
    UnsentMove Move;
    // The address the mail went to: whose mailbox it waits in.
    std::string Address;
    bool operator==(const WaitingMove&) const = default;
};

// Every note, as written (none when there is no file or it cannot be read).
std::vector<WaitingMove> ReadWaitingMoves(const Database::DataFolder& folder);

// Notes the game's last move as waiting unread, replacing the game's
// earlier note; the notes of games that no longer stand as noted (deleted,
// or answered since) go with the rewrite. False when the notes could not
// be read or written.
bool NoteWaitingMove(const Database::DataFolder& folder, const WaitingMove& move);

// What leaving the post office folder made of its waiting moves.
struct LeftWaitingMoves {
    // The games whose move may still wait unread there, now noted as not
    // sent; in the order noted.
    std::vector<GameRecord> Games;
    // False when the list of unsent moves could not be written: the games
    // are still to be told, and their waiting notes are kept.
    bool NotedUnsent = true;
    // The list of waiting moves was there but could not be read: where it
    // is, to be told, as moves may wait unread that nothing names.
    std::string Unreadable;
};

// The player leaves the post office folder where the noted moves wait:
// each note that still stands and whose mailbox `mayWaitUnread` (given
// the address) says may not have been read is noted as not sent; then
// every waiting note goes, but those that could not be noted so. A list
// that cannot be read is left as it is.
LeftWaitingMoves
NoteLeftWaitingMovesUnsent(const Database::DataFolder& folder,
                           const std::function<bool(const std::string& address)>& mayWaitUnread);

// Tells the player, through the folder's message sink, of the games whose
// move was left waiting unread in the post office folder `leftFolder`, and
// how to send each into the folder in use (ResendAdvice while `offline` or
// on-line), or that the list of them could not be read. Nothing when there
// is none.
void TellLeftWaitingMoves(const Database::DataFolder& folder, const LeftWaitingMoves& left,
                          const std::string& leftFolder, bool offline);

} // namespace MailSupport

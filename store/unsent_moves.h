#pragma once
// The outbox: the games whose last stored move has not yet been handed to
// its transport. A move is noted before the database holds it and before
// anything tries to send it, and the note goes only when the transport has
// confirmed the send (the server took the mail, the post office holds it,
// the move file is written). So neither a failed send nor a program killed
// half-way can leave a stored move that nobody will send or be told about.
//
// The notes live in a small file of their own beside the game database,
// "mdgdb.unsent", one line a game ("id|datestamp|moves"), always replaced
// whole. A note stands only while its game is stored with exactly the moves
// it counted: a game deleted, or one whose opponent has answered since,
// leaves nothing to tell.
//
// A move that was delivered, yet into a mailbox nobody had opened of a
// post office folder the player no longer uses, is noted with that folder,
// so that every start says truly where it may still wait: its note stands
// below a line "left|<folder>" (a folder the player left) or
// "gone|<folder>" (a folder that went, a new post office made in its
// place), the folder written as the list of waiting moves writes it.
// Those lines have too few fields to be notes, so a Marrowdale that knows
// no such reason passes over them and still reads every note.

#include "store/data_folder.h"
#include "store/game_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace MailSupport {

inline constexpr const char* UnsentMovesFileName = "mdgdb.unsent";
inline constexpr const char* UnsentMovesRewriteFileName = "mdgdb.unsent.tmp";

// Why a move is noted as not sent.
enum class UnsentReason {
    // No transport confirmed its send.
    Unconfirmed,
    // Delivered into a mailbox nobody had opened of a post office folder
    // the player has left since.
    WaitsInFolderLeft,
    // Delivered so into a post office folder that went (a disk not
    // mounted, a folder moved away); the one at its path now may be a new
    // one, which does not hold it.
    WaitsInFolderGone,
};

struct UnsentMove {
    UnsentMove() = default;
    // A move noted without a reason: its send was not confirmed.
    UnsentMove(std::int32_t gameId, std::string dateStamp, std::size_t moveCount,
               UnsentReason reason = UnsentReason::Unconfirmed, std::string folder = {})
        : GameId(gameId), DateStamp(std::move(dateStamp)), MoveCount(moveCount), Reason(reason),
          Folder(std::move(folder))
    {
    }

    std::int32_t GameId = 0;
    // The game's GAME_DATESTAMP: an id taken again by a later game is not
    // the same game.
    std::string DateStamp;
    // How many moves the game held when its last one was noted.
    std::size_t MoveCount = 0;
    UnsentReason Reason = UnsentReason::Unconfirmed;
    // The post office folder it may still wait unread in, for a reason
    // other than Unconfirmed.
    std::string Folder;
    bool operator==(const UnsentMove&) const = default;
};

// Every note, as written (none when there is no file or it cannot be read).
std::vector<UnsentMove> ReadUnsentMoves(const Database::DataFolder& folder);

// Every note; nothing when the list is there but cannot be read, is larger
// than any list grows, or is damaged: `why` then names the file and says
// which.
std::optional<std::vector<UnsentMove>> ReadUnsentList(const Database::DataFolder& folder,
                                                      std::string* why = nullptr);

// Notes the game's last move as not yet sent, replacing the game's earlier
// note; a note of that very move keeps the reason it gave, unless `move`
// gives another. False when the notes could not be read or written (the file stays
// as it was); `why` then names the file and says what went wrong.
bool NoteUnsentMove(const Database::DataFolder& folder, const UnsentMove& move,
                    std::string* why = nullptr);

// Words naming the list of unsent moves and why it cannot be read, when it
// is there and cannot; empty otherwise.
std::string UnreadableUnsentMoves(const Database::DataFolder& folder);

// The transport confirmed the game sent with `moveCount` moves: its note
// goes, unless it counts a later move. False when the notes could not be
// read or written.
bool ForgetUnsentMove(const Database::DataFolder& folder, std::int32_t gameId, std::size_t moveCount);

// What the game database says of a note: its game stands as noted
// (`Game`), or no longer does, or it could not be read to say (not
// `Known`): a note then must not go.
struct NoteStanding {
    bool Known = false;
    std::optional<GameRecord> Game;
};
NoteStanding JudgeNote(const Database::DataFolder& folder, const UnsentMove& note);

// The stored game a note names, while the note stands: the game is stored
// with that datestamp and that many moves.
std::optional<GameRecord> StandingGame(const Database::DataFolder& folder, const UnsentMove& note);

// The notes that still stand: the game is stored, with that datestamp and
// that many moves. In the order noted.
std::vector<UnsentMove> StandingUnsentMoves(const Database::DataFolder& folder);

// The games as a message lists them, each on a line of its own: its title
// and its opponent.
std::string ListedGames(const std::vector<GameRecord>& games);

// A game whose move may still wait unread in a post office folder no
// longer in use: one the player left, or one that went.
struct LeftGame {
    std::string Folder;
    GameRecord Game;
    UnsentReason Reason = UnsentReason::WaitsInFolderLeft;
};

// The words that tell where each game's move may still wait unread, the
// games of each folder together: ends with the games listed.
std::string MayWaitUnreadText(const std::vector<LeftGame>& games);

// What the player does to send a standing move from where he is, for one
// game or for `games` of them: Resend, and while `offline` (mail is off
// and no move files are exchanged, so Resend is disabled) the tray's log-on
// first.
std::string ResendAdvice(bool offline, std::size_t games = 1);

// The start's one word of the moves still unsent: one message naming each
// game by its title and opponent (or, when the list cannot be read or is
// damaged, saying so and where it is, that moves of the player's may not
// have reached the opponent, and that no move can be saved meanwhile),
// through the folder's message sink, with the step to take while `offline`
// or on-line (ResendAdvice). Nothing when none stands. Nothing is sent by
// itself: the player decides. Each game is told with its reason: a move
// left in a post office folder no longer in use may still wait unread
// there (the folder named); of any other, no transport confirmed the send,
// which is all that is known (a program killed just after a delivery
// leaves one standing that did arrive). The games of `toldAlready` (told
// by now, for another reason) are left out.
void TellUnsentMoves(const Database::DataFolder& folder, bool offline,
                     const std::set<std::int32_t>& toldAlready = {});

} // namespace MailSupport

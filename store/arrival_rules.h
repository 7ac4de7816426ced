#pragma once
// Whether a received game (a move mail or a move file) may change what is
// stored. A game is changed only by its opponent and only forwards: the
// same start position, the stored entries unchanged, every new entry sound
// by the replay check and made by the sender's side, and, for a mail, sent
// from the game's own opponent address. Each new entry is kept with the
// notation the replay writes for it, whatever the payload says. Nothing
// here reads or writes the database; the caller hands in the stored game
// and stores what is decided.

#include "store/mail_support.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MailSupport {

enum class ArrivalVerdict {
    NewGame,       // no stored game: a new one, its entries sound
    Extends,       // the stored game's next entries
    NothingNew,    // an old copy, a resend, a mail fetched again: nothing changes
    Refused,       // nothing changes and the mail or file is kept; `reason` says why
    SenderDiffers, // a sound extension from another address: the user decides
};

struct StoredArrivalGame {
    GameRecord record;
    MoveList moves;
};

struct ArrivalJudgement {
    ArrivalVerdict verdict = ArrivalVerdict::Refused;
    // Why it was refused, to follow "because ": "its start position differs
    // from the stored game's".
    std::string reason;
    // For NewGame, Extends and SenderDiffers: the move list to store, the
    // stored entries (with their comments) followed by the new ones, each
    // new one with the notation the replay wrote for it.
    MoveList moves;
    // The new entries (1-based) of a stored game that the player's own
    // side made: sent back by an opponent whose game holds a move this
    // database lost, or made for the player. Stored only when the player
    // says they were his. A new game carrying any is refused.
    std::vector<int> playersEntries;
};

// `stored` is the game the arrival names, none for a new game; `sender` is
// the mail's sender, none for a move file.
ArrivalJudgement JudgeArrival(const std::optional<StoredArrivalGame>& stored, const ReceivedGame& game,
                              const std::optional<ArrivalSender>& sender);

// The player plays White: the stored game's host flag, or for a new game
// the receiver's host flag the payload carries.
bool PlayerPlaysWhite(const std::optional<StoredArrivalGame>& stored, const ReceivedGame& game);

// "5.Bc4" for White's entry 5, "6...Nf6" for Black's entry 6.
std::string EntryText(const MoveRecord& entry, int number);

// Whether the stored game `record`, found for an arriving payload (by the
// receiver's id and the datestamp, or by the sender's), is the game the
// payload was written in, by what no true move of that game changes: the
// player's side (the receiver's host flag the payload carries), the title
// and, once the stored game holds it, the sender's own id for the game
// (then nothing else need be asked). Until then, a move file that carries
// the receiver's id must also name the player's side as the stored game
// does: its sender's copy names that side as the receiver's own files did,
// which is how it learnt the id. (By mail it names the player as his mails
// do, which his account may change.) A side left unnamed, or named by the
// placeholder of a move file that named no one, tells nothing. Two games
// begun in one minute share the ids and the datestamp, and a move file can
// be carried to the wrong player.
bool IsPayloadsGame(const GameRecord& record, const ReceivedGame& game,
                    const std::optional<ArrivalSender>& sender);

// Whether the stored game `record`, found under the sender's id and the
// datestamp for an arrival that does not yet carry the receiver's id (the
// sender's first move or a resend of it), is the game it was sent in: the
// payload's game
// (IsPayloadsGame) with that very sender, never one against the computer
// (which keeps its own id where an opponent's would be). A mail must come
// from the game's opponent address; both a mail and a move file must name
// the sender's side as the stored game does, as the payload names it or,
// for a mail, as the mail's sender name does (the stored game keeps the
// name his mails give him; a payload that leaves that side unnamed tells
// nothing of it). Two opponents who each begin a game 1 in the same minute
// send the same id and datestamp, even from one address they share, and
// the player's own game 1 of that minute, once answered, stores them too.
bool IsSendersGame(const GameRecord& record, const ReceivedGame& game,
                   const std::optional<ArrivalSender>& sender);

// Two mail addresses name the same mailbox: equal after the cleaning every
// stored address gets, letters compared without their case.
bool SameMailAddress(std::string_view a, std::string_view b);

} // namespace MailSupport

#pragma once
// Moves that wait unread: sent into a post office mailbox nobody had opened
// yet (a send that had to make the opponent's mailbox), so delivered, and
// yet out of the opponent's reach until his program opens that mailbox.
// While the player stays in that post office folder the move is on its way
// (he was told where it waits). Once he uses another folder, a move still
// waiting in the old one would be stranded untold: it is noted as not sent
// again (store/unsent_moves.h), so the game list says "Not sent:", the
// player is told, and Resend sends it into the folder in use. Nothing is
// sent by itself, and the opponent's program takes a move only once: a
// copy left in the old folder that he reads after all brings nothing new.
//
// Each note names the folder its move waits in, so that it is judged
// against the folder in use whenever it is read, whatever stopped a change
// of folder half-way: the settings saved first, the notes of any folder no
// longer in use are settled right after the save and again at every start.
//
// The notes live in "mdgdb.waiting" beside the game database, always
// replaced whole: a line "folder|<folder>" (its "%", "|" and line breaks
// written as "%" and two hex digits) names the folder of the notes below
// it, and each note is a line "id|datestamp|moves|address", the opponent's
// address last. Notes above any folder line were written before notes
// named their folder (and an older Marrowdale passes over the folder
// lines): they belong to the folder in use when they were written, which
// is the one in use until a change of folder settles them. A game's later
// note replaces its earlier one. A note whose folder went, and which the
// player's Create makes anew, ends with "|went" (Create is making the new
// one: whether it did is not known) or "|replaced" (the new one is made,
// and the move could not yet be noted as not sent). An address holds no
// "|", and a Marrowdale that knows no such end reads it as part of the
// address, which then names no mailbox: it keeps the note of the folder
// in use, and notes as not sent one of a folder no longer in use.

#include "store/data_folder.h"
#include "store/game_record.h"
#include "store/unsent_moves.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MailSupport {

inline constexpr const char* WaitingMovesFileName = "mdgdb.waiting";
inline constexpr const char* WaitingMovesRewriteFileName = "mdgdb.waiting.tmp";

// What is known of a note's folder beyond its path.
enum class WaitingFolder {
    // The move was delivered there, and nothing since changed the folder.
    AsSent,
    // The folder went, and the player's Create is making a new one at its
    // path: the one found there later may be the one that went, come back.
    Went,
    // A new, empty folder was made at its path; the move waits in the one
    // that went, yet could not be noted as not sent.
    Replaced,
};

struct WaitingMove {
    UnsentMove Move;
    // The address the mail went to: whose mailbox it waits in.
    std::string Address;
    // The post office folder it was delivered into (as the mail service
    // names it); empty in a note written before notes named their folder.
    std::string Folder;
    WaitingFolder Kept = WaitingFolder::AsSent;
    bool operator==(const WaitingMove&) const = default;
};

// Every note, as written; nothing when the list is there but cannot be
// read, is larger than any list grows, or holds a line that is no note:
// `why` then names the file and says which.
std::optional<std::vector<WaitingMove>> ReadWaitingMoves(const Database::DataFolder& folder,
                                                         std::string* why = nullptr);

// Notes the game's last move as waiting unread, replacing the game's
// earlier note; the notes of games that no longer stand as noted (deleted,
// or answered since) go with the rewrite, and notes that name no folder
// are given the folder of this one (they were written while the player
// used the folder this send went into). False when the notes could not be
// read or written.
bool NoteWaitingMove(const Database::DataFolder& folder, const WaitingMove& move);

// Forgets the game's notes: its last move went where the opponent reads
// it, so no earlier move of it waits unread anywhere that matters (his
// program takes a move only once). Written only when the game had a note.
// False when the notes could not be read or written.
bool ForgetWaitingMoves(const Database::DataFolder& folder, std::int32_t gameId);

// The post office folder the player uses now (empty for internet mail),
// and where the notes that name no folder were written: the folder in use
// at a start, the folder left at a change. `MadeAnew`: the folder in use
// once the player's Create has made it anew where it went missing; the
// moves noted as waiting there wait in the one that went, out of the
// opponent's reach.
struct WaitingPlaces {
    WaitingPlaces(std::string inUse, std::string unnamed, std::string madeAnew = {})
        : InUse(std::move(inUse)), Unnamed(std::move(unnamed)), MadeAnew(std::move(madeAnew))
    {
    }
    std::string InUse;
    std::string Unnamed;
    std::string MadeAnew;
};

// Marks the notes of the moves that wait in the post office folder
// `going`, which went, as waiting in a folder that went (WaitingFolder::
// Went): the player's Create is about to make a new one at its path.
// Nothing is noted as not sent yet, so that a folder that could not be
// made, or a stop before it is, leaves no word of a new folder. False when
// the marks could not be written: no folder may be made then, as a note
// left naming the folder in use would be kept, untold, once the opponent
// opens his mailbox in the new one. A list that cannot be read is left to
// the settling, which tells it.
bool MarkWaitingInFolderGoing(const Database::DataFolder& folder, const WaitingPlaces& places,
                              const std::string& going);

// What a look into a post office folder finds of the mailbox a move was
// delivered into.
enum class MailboxFound {
    // The folder or the mailbox cannot be reached to say.
    OutOfReach,
    // The folder is there, and the mailbox is not, or nobody has opened
    // it and the move's mail is not in it: the move is not there.
    None,
    // Nobody has opened it, and the move's mail is in it: it waits there.
    Unread,
    // Its player's program has opened it, so took what was in it.
    Read,
};

// Each note of `notes` with its folder named (a note that names none
// belongs to places.Unnamed): the mailboxes a settling looks into, but
// those of the folder made anew, which is new.
std::vector<WaitingMove> NotesToLookAt(const std::vector<WaitingMove>& notes,
                                       const WaitingPlaces& places);

// What settling the notes of folders no longer in use made of them.
struct LeftWaitingMoves {
    // The games whose move may still wait unread in a folder left, now
    // noted as not sent; in the order noted, each once.
    std::vector<LeftGame> Games;
    // False when the list of unsent moves could not be written: the games
    // are still to be told, and their waiting notes are kept.
    bool NotedUnsent = true;
    // Why it could not be (naming that list), when it says.
    std::string UnsentFailure;
    // Why the list of waiting moves could not be read (naming it), to be
    // told, as moves may wait unread that nothing names; empty when read.
    std::string Unreadable;
    // The folder a change left while that list could not be read; empty
    // when it was found so at a start.
    std::string LeftFolder;

    bool Empty() const { return Games.empty() && Unreadable.empty(); }
    // Adds what a later settling found: a game already here stays once.
    void Add(const LeftWaitingMoves& later);
};

// How a settling learns what a post office folder holds of a note's move:
// the mailbox of its address in its folder.
using MailboxLook = std::function<MailboxFound(const WaitingMove& note)>;

// Settles the notes of moves that may no longer be where the player's
// opponent reads: each that still stands is noted as not sent, with its
// folder as the reason (a start tells it so), and its note goes, when
// - it waits in a folder no longer in use whose mailbox may not have been
//   read (the folder left);
// - it waits in the folder made anew, or was marked as such before (the
//   folder that went);
// - it waits in the folder in use, where the mailbox is not (a new, empty
//   folder in place of the one that went).
// A note marked as waiting in a folder that went, whose folder is in use,
// is judged by what that folder holds: the mailbox unread, it waits there
// again; read or not there, it is noted as not sent (a new folder at that
// path, where the opponent opened his mailbox, looks the same). A note that could not be noted as not sent
// is kept, marked when its folder was made anew, so that the next
// settling tells it again. The notes of the folder in use stay, named (a
// note written before notes named their folder is written again with it).
// A list that cannot be read is left as it is. Written only when a note
// goes or changes, the list of unsent moves always first: a stop between
// the two writes leaves a note that the next settling notes again.
LeftWaitingMoves NoteLeftWaitingMovesUnsent(const Database::DataFolder& folder,
                                            const WaitingPlaces& places, const MailboxLook& look);

// A move noted as not sent because it may wait unread in a post office
// folder no longer in use (one the player left, or one that went), whose
// folder is the one in use again, as a waiting note of the opponent's
// address there. None in a folder made anew just now.
struct MoveNotedInFolderInUse {
    WaitingMove Note;
    UnsentReason Reason = UnsentReason::WaitsInFolderLeft;
};
std::vector<MoveNotedInFolderInUse> MovesLeftInFolderInUse(const Database::DataFolder& folder,
                                                           const WaitingPlaces& places);

// Of those moves, each whose mailbox there is unread waits there again:
// noted as waiting, and its note as not sent goes, as the opponent reads
// it where it is; the waiting note is written first: a stop between the
// two writes leaves a move noted both ways, which the next call ends.
// Each whose mailbox was read in a folder the player left came to the
// opponent: its note as not sent goes. (A folder at the path of one that
// went may be a new one the opponent opened his mailbox in, so there a
// mailbox read proves nothing.) The games noted as waiting again.
std::vector<std::int32_t> NoteMovesWaitingAgain(const Database::DataFolder& folder,
                                                const WaitingPlaces& places, const MailboxLook& look);

// Tells the player, through the folder's message sink, of the games whose
// move was left waiting unread in a post office folder he left, and how to
// send each into the folder in use (ResendAdvice while `offline` or
// on-line), or that the list of them could not be read. Nothing when there
// is none.
void TellLeftWaitingMoves(const Database::DataFolder& folder, const LeftWaitingMoves& left,
                          bool offline);

} // namespace MailSupport

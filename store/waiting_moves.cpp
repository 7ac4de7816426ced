#include "store/waiting_moves.h"

#include "store/file_system.h"
#include "store/message_sink.h"
#include "store/move_payload.h"
#include "store/note_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace MailSupport {
namespace {

constexpr std::string_view FolderHeading = "folder";

// The ends of a note's address that say what became of its folder.
constexpr std::string_view WentEnd = "|went";
constexpr std::string_view ReplacedEnd = "|replaced";

// The address a note's last field holds, and what it says of the folder.
void ReadAddress(const std::string& field, WaitingMove& note)
{
    note.Address = field;
    for (const auto& [end, kept] :
         {std::pair{WentEnd, WaitingFolder::Went}, std::pair{ReplacedEnd, WaitingFolder::Replaced}})
        if (field.size() > end.size() && field.ends_with(end)) {
            note.Address = field.substr(0, field.size() - end.size());
            note.Kept = kept;
        }
}

std::string AddressField(const WaitingMove& note)
{
    const std::string address = NoteLines::Field(note.Address, true);
    switch (note.Kept) {
    case WaitingFolder::Went:
        return address + std::string(WentEnd);
    case WaitingFolder::Replaced:
        return address + std::string(ReplacedEnd);
    case WaitingFolder::AsSent:
        break;
    }
    return address;
}

// Every note; nothing when the file is there but cannot be read or is
// damaged (a line neither a note nor a folder line, or the last line
// without its end), `why` then saying so.
std::optional<std::vector<WaitingMove>> ReadNotes(const Database::DataFolder& folder, std::string* why)
{
    const std::string named = "The list of your moves waiting in a mailbox nobody had opened, "
                              + (folder.path / WaitingMovesFileName).string() + ",";
    const std::optional<std::vector<NoteLines::ListedNote>> listed =
        NoteLines::ReadList(folder, WaitingMovesFileName, named, 4, {FolderHeading}, why);
    if (!listed)
        return std::nullopt;
    std::vector<WaitingMove> notes;
    for (const NoteLines::ListedNote& line : *listed) {
        WaitingMove note;
        note.Move.DateStamp = line.Fields[1];
        ReadAddress(line.Fields[3], note);
        note.Folder = line.Place;
        if (!NoteLines::ReadNumber(line.Fields[0], note.Move.GameId)
            || !NoteLines::ReadNumber(line.Fields[2], note.Move.MoveCount)) {
            if (why)
                *why = NoteLines::DamagedList(named);
            return std::nullopt;
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

// Notes that name no folder first (as written before notes named one),
// then the others under a line naming their folder.
bool Write(const Database::DataFolder& folder, const std::vector<WaitingMove>& notes)
{
    std::vector<NoteLines::ListedNote> listed;
    for (const WaitingMove& note : notes)
        listed.push_back({note.Folder.empty() ? std::string() : std::string(FolderHeading),
                          note.Folder,
                          {std::to_string(note.Move.GameId), NoteLines::Field(note.Move.DateStamp),
                           std::to_string(note.Move.MoveCount), AddressField(note)}});
    return NoteLines::Write(folder, WaitingMovesFileName, WaitingMovesRewriteFileName,
                            NoteLines::ListLines(listed));
}

const std::string& FolderOf(const WaitingMove& note, const WaitingPlaces& places)
{
    return note.Folder.empty() ? places.Unnamed : note.Folder;
}

// A folder other than the one in use.
bool Elsewhere(const std::string& folder, const WaitingPlaces& places)
{
    return folder != places.InUse;
}

// The folder made anew just now, which holds none of the moves noted in it.
bool MadeAnew(const std::string& folder, const WaitingPlaces& places)
{
    return !places.MadeAnew.empty() && folder == places.MadeAnew;
}

// Notes the move of `note` as not sent, with where it may wait; false
// (and `left` told why) when the list could not be written.
bool NoteNotSent(const Database::DataFolder& folder, const WaitingMove& note, UnsentReason reason,
                 LeftWaitingMoves& left)
{
    UnsentMove unsent = note.Move;
    unsent.Reason = reason;
    unsent.Folder = note.Folder;
    std::string why;
    if (NoteUnsentMove(folder, unsent, &why))
        return true;
    left.NotedUnsent = false;
    if (left.UnsentFailure.empty())
        left.UnsentFailure = why;
    return false;
}

} // namespace

std::optional<std::vector<WaitingMove>> ReadWaitingMoves(const Database::DataFolder& folder,
                                                         std::string* why)
{
    return ReadNotes(folder, why);
}

bool NoteWaitingMove(const Database::DataFolder& folder, const WaitingMove& move)
{
    std::optional<std::vector<WaitingMove>> notes = ReadNotes(folder, nullptr);
    if (!notes)
        return false;
    // As many notes as stored games at most.
    std::erase_if(*notes, [&](const WaitingMove& note) {
        if (note.Move.GameId == move.Move.GameId)
            return true;
        const NoteStanding standing = JudgeNote(folder, note.Move);
        return standing.Known && !standing.Game;
    });
    for (WaitingMove& note : *notes)
        if (note.Folder.empty())
            note.Folder = move.Folder;
    notes->push_back(move);
    return Write(folder, std::move(*notes));
}

bool ForgetWaitingMoves(const Database::DataFolder& folder, std::int32_t gameId)
{
    std::optional<std::vector<WaitingMove>> notes = ReadNotes(folder, nullptr);
    if (!notes)
        return false;
    if (std::erase_if(*notes, [&](const WaitingMove& note) { return note.Move.GameId == gameId; }) == 0)
        return true;
    return Write(folder, std::move(*notes));
}

bool MarkWaitingInFolderGoing(const Database::DataFolder& folder, const WaitingPlaces& places,
                              const std::string& going)
{
    std::optional<std::vector<WaitingMove>> notes = ReadNotes(folder, nullptr);
    // Nothing to mark: the settling once the folder is made tells a list
    // that cannot be read, at every start until it can.
    if (!notes)
        return true;
    bool marked = false;
    for (WaitingMove& note : *notes) {
        if (FolderOf(note, places) != going || note.Kept != WaitingFolder::AsSent)
            continue;
        note.Folder = going;
        note.Kept = WaitingFolder::Went;
        marked = true;
    }
    return !marked || Write(folder, *notes);
}

std::vector<WaitingMove> NotesToLookAt(const std::vector<WaitingMove>& notes,
                                       const WaitingPlaces& places)
{
    std::vector<WaitingMove> named;
    for (const WaitingMove& note : notes) {
        if (MadeAnew(FolderOf(note, places), places))
            continue;
        named.push_back(note);
        named.back().Folder = FolderOf(note, places);
    }
    return named;
}

void LeftWaitingMoves::Add(const LeftWaitingMoves& later)
{
    for (const LeftGame& game : later.Games)
        if (std::none_of(Games.begin(), Games.end(),
                         [&](const LeftGame& told) { return told.Game.GAME_ID == game.Game.GAME_ID; }))
            Games.push_back(game);
    NotedUnsent = NotedUnsent && later.NotedUnsent;
    if (UnsentFailure.empty())
        UnsentFailure = later.UnsentFailure;
    if (!later.Unreadable.empty()) {
        Unreadable = later.Unreadable;
        LeftFolder = later.LeftFolder;
    }
}

namespace {

// What becomes of a note at a settling.
enum class Settled { Kept, WaitsAgain, Ends, NotSentLeft, NotSentGone };

Settled Judge(const WaitingMove& note, const WaitingPlaces& places, const MailboxLook& look)
{
    // The folder that went, made anew since: the move is not in the new one.
    if (note.Kept == WaitingFolder::Replaced || MadeAnew(note.Folder, places))
        return Settled::NotSentGone;
    if (Elsewhere(note.Folder, places))
        return look(note) == MailboxFound::Read ? Settled::Ends : Settled::NotSentLeft;
    switch (look(note)) {
    case MailboxFound::OutOfReach:
        break;
    case MailboxFound::None:
        // A new, empty folder in place of the one that went.
        return Settled::NotSentGone;
    case MailboxFound::Unread:
        // The folder that went is back, or was never made anew.
        return note.Kept == WaitingFolder::Went ? Settled::WaitsAgain : Settled::Kept;
    case MailboxFound::Read:
        // Where a folder went, the one found at its path may be new (made
        // by a Create whose settling never ran, or by the opponent's), and
        // his mailbox opened there never held the move: noted as not sent,
        // as a copy Resend brings is only ignored, and the move not lost.
        return note.Kept == WaitingFolder::Went ? Settled::NotSentGone : Settled::Kept;
    }
    return Settled::Kept;
}

} // namespace

LeftWaitingMoves NoteLeftWaitingMovesUnsent(const Database::DataFolder& folder,
                                            const WaitingPlaces& places, const MailboxLook& look)
{
    LeftWaitingMoves left;
    std::string why;
    const std::optional<std::vector<WaitingMove>> notes = ReadNotes(folder, &why);
    if (!notes) {
        left.Unreadable = why;
        if (places.Unnamed != places.InUse)
            left.LeftFolder = places.Unnamed;
        return left;
    }
    std::vector<WaitingMove> kept;
    // Notes that name no folder are written again with theirs, so that a
    // change of folder stopped before it settles them judges them rightly.
    bool rewrite = false;
    for (WaitingMove note : *notes) {
        rewrite = rewrite || note.Folder.empty();
        note.Folder = FolderOf(note, places);
        const Settled settled = Judge(note, places, look);
        if (settled == Settled::Kept) {
            kept.push_back(std::move(note));
            continue;
        }
        rewrite = true;
        NoteStanding standing = JudgeNote(folder, note.Move);
        // A game the database could not be read to judge is judged by the
        // next settling.
        if (!standing.Known) {
            kept.push_back(std::move(note));
            continue;
        }
        if (!standing.Game || settled == Settled::Ends)
            continue;
        if (settled == Settled::WaitsAgain) {
            note.Kept = WaitingFolder::AsSent;
            kept.push_back(std::move(note));
            continue;
        }
        // Noted with where it may still wait, so that every start says so.
        const UnsentReason reason = settled == Settled::NotSentGone ? UnsentReason::WaitsInFolderGone
                                                                    : UnsentReason::WaitsInFolderLeft;
        // A move that could not be noted as not sent keeps its note, so
        // that it is not forgotten: the next settling tries again, also
        // once its folder, made anew, is the one in use.
        if (!NoteNotSent(folder, note, reason, left)) {
            if (reason == UnsentReason::WaitsInFolderGone)
                note.Kept = WaitingFolder::Replaced;
            kept.push_back(note);
        }
        left.Games.push_back({note.Folder, std::move(*standing.Game), reason});
    }
    if (rewrite)
        Write(folder, kept);
    return left;
}

std::vector<MoveNotedInFolderInUse> MovesLeftInFolderInUse(const Database::DataFolder& folder,
                                                           const WaitingPlaces& places)
{
    std::vector<MoveNotedInFolderInUse> back;
    // A folder made anew holds none of the moves of the one that went.
    if (places.InUse.empty() || MadeAnew(places.InUse, places))
        return back;
    const std::optional<std::vector<UnsentMove>> notes = ReadUnsentList(folder);
    if (!notes)
        return back;
    for (const UnsentMove& note : *notes) {
        if (note.Reason == UnsentReason::Unconfirmed || note.Folder != places.InUse)
            continue;
        if (const std::optional<GameRecord> game = StandingGame(folder, note))
            back.push_back({{{note.GameId, note.DateStamp, note.MoveCount},
                             game->GAME_OPPONENTS_EMAIL,
                             places.InUse},
                            note.Reason});
    }
    return back;
}

std::vector<std::int32_t> NoteMovesWaitingAgain(const Database::DataFolder& folder,
                                                const WaitingPlaces& places, const MailboxLook& look)
{
    std::vector<std::int32_t> again;
    for (const auto& [note, reason] : MovesLeftInFolderInUse(folder, places)) {
        const MailboxFound found = look(note);
        if (found == MailboxFound::Read && reason == UnsentReason::WaitsInFolderLeft) {
            ForgetUnsentMove(folder, note.Move.GameId, note.Move.MoveCount);
            continue;
        }
        if (found != MailboxFound::Unread)
            continue;
        // Waiting first: a stop before the unsent note goes leaves a move
        // noted both ways, which the next settling finds again.
        if (NoteWaitingMove(folder, note)
            && ForgetUnsentMove(folder, note.Move.GameId, note.Move.MoveCount))
            again.push_back(note.Move.GameId);
    }
    return again;
}

void TellLeftWaitingMoves(const Database::DataFolder& folder, const LeftWaitingMoves& left, bool offline)
{
    if (!folder.messages)
        return;
    if (!left.Unreadable.empty()) {
        Support::MessageBoxCall call;
        call.icon = Support::MsgIcon::Database;
        call.caption = "Database error.";
        call.text = left.Unreadable
                    + (left.LeftFolder.empty()
                           ? " Moves of yours that it names may not have reached your opponent.||Open "
                             "each game whose move you sent into a mailbox nobody had opened and "
                             "press Resend: your opponent's Marrowdale takes a move only once. Then "
                             "remove the list (or make it yours again, should Marrowdale run as "
                             "another user have made it), so that such moves can be noted again."
                           : " So moves of yours may still wait unread in the post office folder "
                             "you left, "
                                 + left.LeftFolder
                                 + ".||Open each game whose move you sent there and press Resend: "
                                   "your opponent's Marrowdale takes a move only once.");
        call.sound = Support::SoundCue::Refused;
        folder.messages->ShowMessage(call);
    }
    if (left.Games.empty())
        return;
    const std::size_t count = left.Games.size();
    const std::string text = MayWaitUnreadText(left.Games);
    Support::MessageBoxCall call;
    call.icon = Support::MsgIcon::Transmission;
    call.caption = "Moves not sent";
    call.text = text + "||" + ResendAdvice(offline, count)
                + " Your opponent's Marrowdale takes a move only once.";
    if (!left.NotedUnsent)
        call.text += "||The list of unsent moves in the data folder could not be written."
                     + (left.UnsentFailure.empty() ? std::string() : " " + left.UnsentFailure);
    call.sound = Support::SoundCue::Refused;
    folder.messages->ShowMessage(call);
}

} // namespace MailSupport

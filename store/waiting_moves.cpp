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

constexpr std::string_view FolderLine = "folder|";

// The notes of a whole list; nothing when a line is neither a note nor a
// folder line, or the last line has no end: a list this program never
// wrote, which must not be taken for fewer notes than it had.
std::optional<std::vector<WaitingMove>> Parse(const std::string& text)
{
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    std::vector<WaitingMove> notes;
    std::string folder;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        if (line.starts_with(FolderLine)) {
            const std::optional<std::string> named =
                NoteLines::Unescaped(line.substr(FolderLine.size()));
            if (!named || named->empty())
                return std::nullopt;
            folder = *named;
            continue;
        }
        std::size_t passedOver = 0;
        const std::vector<std::vector<std::string>> fields = NoteLines::Parse(line, 4, &passedOver);
        if (passedOver || fields.size() != 1)
            return std::nullopt;
        WaitingMove note;
        note.Move.DateStamp = fields[0][1];
        note.Address = fields[0][3];
        note.Folder = folder;
        if (!NoteLines::ReadNumber(fields[0][0], note.Move.GameId)
            || !NoteLines::ReadNumber(fields[0][2], note.Move.MoveCount))
            return std::nullopt;
        notes.push_back(std::move(note));
    }
    return notes;
}

// Every note; nothing when the file is there but cannot be read or is
// damaged, `why` then saying so.
std::optional<std::vector<WaitingMove>> ReadNotes(const Database::DataFolder& folder, std::string* why)
{
    const auto file = folder.path / WaitingMovesFileName;
    const std::string named =
        "The list of your moves waiting in a mailbox nobody had opened, " + file.string() + ",";
    errno = 0;
    const Database::OwnFile notes = Database::ReadOwnFile(folder.Files(), file, NoteLines::ListLimit);
    if (!notes.Present)
        return std::vector<WaitingMove>();
    if (!notes.Text) {
        const int error = errno;
        if (why)
            *why = named + " cannot be read"
                   + (error ? ": " + std::string(std::strerror(error)) : std::string()) + ".";
        return std::nullopt;
    }
    std::optional<std::vector<WaitingMove>> parsed = Parse(*notes.Text);
    if (!parsed && why)
        *why = named + " is damaged: it holds what Marrowdale never writes there.";
    return parsed;
}

// Notes that name no folder first (as written before notes named one),
// then the others under a line naming their folder.
bool Write(const Database::DataFolder& folder, std::vector<WaitingMove> notes)
{
    std::stable_partition(notes.begin(), notes.end(),
                          [](const WaitingMove& note) { return note.Folder.empty(); });
    std::vector<std::string> lines;
    std::string under;
    for (const WaitingMove& note : notes) {
        if (note.Folder != under) {
            under = note.Folder;
            lines.push_back(std::string(FolderLine) + NoteLines::Escaped(under));
        }
        lines.push_back(std::to_string(note.Move.GameId) + "|" + NoteLines::Field(note.Move.DateStamp)
                        + "|" + std::to_string(note.Move.MoveCount) + "|"
                        + NoteLines::Field(note.Address, true));
    }
    return NoteLines::Write(folder, WaitingMovesFileName, WaitingMovesRewriteFileName, lines);
}

const std::string& FolderOf(const WaitingMove& note, const WaitingPlaces& places)
{
    return note.Folder.empty() ? places.Unnamed : note.Folder;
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

std::vector<WaitingMove> WaitingElsewhere(const std::vector<WaitingMove>& notes,
                                          const WaitingPlaces& places)
{
    std::vector<WaitingMove> elsewhere;
    for (const WaitingMove& note : notes) {
        if (FolderOf(note, places) == places.InUse)
            continue;
        elsewhere.push_back(note);
        elsewhere.back().Folder = FolderOf(note, places);
    }
    return elsewhere;
}

void LeftWaitingMoves::Add(const LeftWaitingMoves& later)
{
    for (const LeftGame& game : later.Games)
        if (std::none_of(Games.begin(), Games.end(),
                         [&](const LeftGame& told) { return told.Game.GAME_ID == game.Game.GAME_ID; }))
            Games.push_back(game);
    NotedUnsent = NotedUnsent && later.NotedUnsent;
    if (!later.Unreadable.empty()) {
        Unreadable = later.Unreadable;
        LeftFolder = later.LeftFolder;
    }
}

LeftWaitingMoves
NoteLeftWaitingMovesUnsent(const Database::DataFolder& folder, const WaitingPlaces& places,
                           const std::function<bool(const WaitingMove& note)>& mayWaitUnread)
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
        if (note.Folder == places.InUse) {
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
        if (!standing.Game || !mayWaitUnread(note))
            continue;
        // A move that could not be noted as not sent keeps its note, so
        // that it is not forgotten: the next settling tries again.
        if (!NoteUnsentMove(folder, note.Move)) {
            left.NotedUnsent = false;
            kept.push_back(note);
        }
        left.Games.push_back({note.Folder, std::move(*standing.Game)});
    }
    if (rewrite)
        Write(folder, kept);
    return left;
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
    // The games of each folder left together, the folders in the order met.
    std::vector<std::pair<std::string, std::vector<GameRecord>>> byFolder;
    for (const LeftGame& game : left.Games) {
        auto at = std::find_if(byFolder.begin(), byFolder.end(),
                               [&](const auto& group) { return group.first == game.Folder; });
        if (at == byFolder.end())
            at = byFolder.insert(byFolder.end(), {game.Folder, {}});
        at->second.push_back(game.Game);
    }
    const std::size_t count = left.Games.size();
    std::string text = count == 1 ? "Your last move in this game may still wait unread in "
                                  : "Your last move in these games may still wait unread in ";
    if (byFolder.size() == 1) {
        text += "the post office folder you left, " + byFolder[0].first + ":"
                + ListedGames(byFolder[0].second);
    } else {
        text += "post office folders you left:";
        for (const auto& [place, games] : byFolder)
            text += "|" + place + ":" + ListedGames(games);
    }
    Support::MessageBoxCall call;
    call.icon = Support::MsgIcon::Transmission;
    call.caption = "Moves not sent";
    call.text = text + "||" + ResendAdvice(offline, count)
                + " Your opponent's Marrowdale takes a move only once.";
    if (!left.NotedUnsent)
        call.text += "||The list of unsent moves in the data folder could not be written.";
    call.sound = Support::SoundCue::Refused;
    folder.messages->ShowMessage(call);
}

} // namespace MailSupport

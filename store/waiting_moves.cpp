#include "store/waiting_moves.h"

#include "store/file_system.h"
#include "store/message_sink.h"
#include "store/move_payload.h"
#include "store/note_lines.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace MailSupport {
namespace {

std::vector<WaitingMove> Parse(const std::string& text)
{
    std::vector<WaitingMove> notes;
    for (const std::vector<std::string>& fields : NoteLines::Parse(text, 4)) {
        WaitingMove note;
        note.Move.DateStamp = fields[1];
        note.Address = fields[3];
        if (NoteLines::ReadNumber(fields[0], note.Move.GameId)
            && NoteLines::ReadNumber(fields[2], note.Move.MoveCount))
            notes.push_back(std::move(note));
    }
    return notes;
}

// Every note; nothing when the file is there but cannot be read.
std::optional<std::vector<WaitingMove>> ReadNotes(const Database::DataFolder& folder)
{
    const Database::OwnFile notes =
        Database::ReadOwnFile(folder.Files(), folder.path / WaitingMovesFileName);
    if (!notes.Present)
        return std::vector<WaitingMove>();
    if (!notes.Text)
        return std::nullopt;
    return Parse(*notes.Text);
}

bool Write(const Database::DataFolder& folder, const std::vector<WaitingMove>& notes)
{
    std::vector<std::string> lines;
    for (const WaitingMove& note : notes)
        lines.push_back(std::to_string(note.Move.GameId) + "|" + NoteLines::Field(note.Move.DateStamp)
                        + "|" + std::to_string(note.Move.MoveCount) + "|"
                        + NoteLines::Field(note.Address, true));
    return NoteLines::Write(folder, WaitingMovesFileName, WaitingMovesRewriteFileName, lines);
}

} // namespace

std::vector<WaitingMove> ReadWaitingMoves(const Database::DataFolder& folder)
{
    return ReadNotes(folder).value_or(std::vector<WaitingMove>());
}

bool NoteWaitingMove(const Database::DataFolder& folder, const WaitingMove& move)
{
    std::optional<std::vector<WaitingMove>> notes = ReadNotes(folder);
    if (!notes)
        return false;
    // As many notes as stored games at most.
    std::erase_if(*notes, [&](const WaitingMove& note) {
        return note.Move.GameId == move.Move.GameId || !StandingGame(folder, note.Move);
    });
    notes->push_back(move);
    return Write(folder, *notes);
}

LeftWaitingMoves
NoteLeftWaitingMovesUnsent(const Database::DataFolder& folder,
                           const std::function<bool(const std::string& address)>& mayWaitUnread)
{
    LeftWaitingMoves left;
    const std::optional<std::vector<WaitingMove>> notes = ReadNotes(folder);
    if (!notes) {
        left.Unreadable = (folder.path / WaitingMovesFileName).string();
        return left;
    }
    std::vector<WaitingMove> unnoted;
    for (const WaitingMove& note : *notes) {
        std::optional<GameRecord> game = StandingGame(folder, note.Move);
        if (!game || !mayWaitUnread(note.Address))
            continue;
        if (!NoteUnsentMove(folder, note.Move)) {
            left.NotedUnsent = false;
            unnoted.push_back(note);
        }
        left.Games.push_back(std::move(*game));
    }
    // They belong to the folder left: a note kept would be judged by the
    // next folder's mailboxes. Only a move that could not be noted as not
    // sent keeps its note, so that it is not forgotten.
    Write(folder, unnoted);
    return left;
}

void TellLeftWaitingMoves(const Database::DataFolder& folder, const LeftWaitingMoves& left,
                          const std::string& leftFolder, bool offline)
{
    if (!folder.messages)
        return;
    if (!left.Unreadable.empty()) {
        Support::MessageBoxCall call;
        call.icon = Support::MsgIcon::Database;
        call.caption = "Database error.";
        call.text = "The list of your moves waiting in a mailbox nobody had opened, " + left.Unreadable
                    + ", cannot be read, so moves of yours may still wait unread in the post office "
                      "folder you left, "
                    + leftFolder
                    + ".||Open each game whose move you sent there and press Resend: your "
                      "opponent's Marrowdale takes a move only once.";
        call.sound = Support::SoundCue::Refused;
        folder.messages->ShowMessage(call);
    }
    if (left.Games.empty())
        return;
    const std::string games = ListedGames(left.Games);
    const std::size_t count = left.Games.size();
    Support::MessageBoxCall call;
    call.icon = Support::MsgIcon::Transmission;
    call.caption = "Moves not sent";
    call.text = (count == 1 ? "Your last move in this game may still wait unread in the post office "
                              "folder you left, "
                            : "Your last move in these games may still wait unread in the post "
                              "office folder you left, ")
                + leftFolder + ":" + games + "||" + ResendAdvice(offline, count)
                + " Your opponent's Marrowdale takes a move only once.";
    if (!left.NotedUnsent)
        call.text += "||The list of unsent moves in the data folder could not be written.";
    call.sound = Support::SoundCue::Refused;
    folder.messages->ShowMessage(call);
}

} // namespace MailSupport

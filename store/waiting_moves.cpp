#include "store/waiting_moves.h"

#include "store/file_system.h"
#include "store/message_sink.h"
#include "store/move_payload.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace MailSupport {
namespace {

// A text as a note keeps it: nothing that would break its line; the
// datestamp, which has a field after it, not its "|" either.
std::string LineText(const std::string& text, bool keepBars)
{
    std::string clean;
    for (char c : text)
        if (c != '\r' && c != '\n' && (keepBars || c != '|'))
            clean += c;
    return clean;
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

std::vector<WaitingMove> Parse(const std::string& text)
{
    std::vector<WaitingMove> notes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        std::size_t bars[3];
        std::size_t from = 0;
        bool whole = true;
        for (std::size_t& bar : bars) {
            bar = line.find('|', from);
            if (bar == std::string::npos) {
                whole = false;
                break;
            }
            from = bar + 1;
        }
        if (!whole)
            continue;
        WaitingMove note;
        note.Move.DateStamp = line.substr(bars[0] + 1, bars[1] - bars[0] - 1);
        note.Address = line.substr(bars[2] + 1);
        const std::string_view view(line);
        if (ReadNumber(view.substr(0, bars[0]), note.Move.GameId)
            && ReadNumber(view.substr(bars[1] + 1, bars[2] - bars[1] - 1), note.Move.MoveCount))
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
    Database::FileSystem& files = folder.Files();
    const auto target = folder.path / WaitingMovesFileName;
    if (notes.empty()) {
        if (!files.Remove(target))
            return false;
        // Gone for good: a note back after a crash would tell again a move
        // that was already told.
        Database::FlushFolderEntry(target);
        return true;
    }
    std::string text;
    for (const WaitingMove& note : notes)
        text += std::to_string(note.Move.GameId) + "|" + LineText(note.Move.DateStamp, false) + "|"
                + std::to_string(note.Move.MoveCount) + "|" + LineText(note.Address, true) + "\n";
    return Database::ReplaceFile(files, target, folder.path / WaitingMovesRewriteFileName, text);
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
    std::string games;
    for (const GameRecord& game : left.Games)
        games += "|\"" + CleanPayloadText(game.GAME_NAME) + "\" with "
                 + CleanPayloadText(game.GAME_OPPONENTS_NAME);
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

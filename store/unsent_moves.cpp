#include "store/unsent_moves.h"

#include "store/database.h"
#include "store/move_payload.h"
#include "store/note_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

namespace MailSupport {
namespace {

std::string NoteText(const std::string& text)
{
    return NoteLines::Field(text);
}

std::vector<UnsentMove> Parse(const std::string& text)
{
    std::vector<UnsentMove> notes;
    for (const std::vector<std::string>& fields : NoteLines::Parse(text, 3)) {
        UnsentMove note;
        note.DateStamp = fields[1];
        if (NoteLines::ReadNumber(fields[0], note.GameId)
            && NoteLines::ReadNumber(fields[2], note.MoveCount))
            notes.push_back(std::move(note));
    }
    return notes;
}

bool Write(const Database::DataFolder& folder, const std::vector<UnsentMove>& notes)
{
    std::vector<std::string> lines;
    for (const UnsentMove& note : notes)
        lines.push_back(std::to_string(note.GameId) + "|" + NoteText(note.DateStamp) + "|"
                        + std::to_string(note.MoveCount));
    return NoteLines::Write(folder, UnsentMovesFileName, UnsentMovesRewriteFileName, lines);
}

} // namespace

namespace {

// Every note; nothing when the file is there but cannot be read, so that
// no rewrite ever starts from a list that lost the other games' notes.
// `why` then says so, naming the file.
std::optional<std::vector<UnsentMove>> ReadNotes(const Database::DataFolder& folder,
                                                 std::string* why = nullptr)
{
    const auto file = folder.path / UnsentMovesFileName;
    errno = 0;
    const Database::OwnFile notes = Database::ReadOwnFile(folder.Files(), file);
    if (!notes.Present)
        return std::vector<UnsentMove>();
    if (!notes.Text) {
        const int error = errno;
        if (why)
            *why = "The list of unsent moves " + file.string() + " cannot be read"
                   + (error ? ": " + std::string(std::strerror(error)) : std::string()) + ".";
        return std::nullopt;
    }
    return Parse(*notes.Text);
}

// Writes the notes, `why` naming the file when that fails.
bool WriteNotes(const Database::DataFolder& folder, const std::vector<UnsentMove>& notes,
                std::string* why)
{
    if (Write(folder, notes))
        return true;
    const int error = errno;
    if (why)
        *why = "The list of unsent moves " + (folder.path / UnsentMovesFileName).string()
               + " could not be written"
               + (error ? ": " + std::string(std::strerror(error)) : std::string()) + ".";
    return false;
}

} // namespace

std::vector<UnsentMove> ReadUnsentMoves(const Database::DataFolder& folder)
{
    return ReadNotes(folder).value_or(std::vector<UnsentMove>());
}

std::string UnreadableUnsentMoves(const Database::DataFolder& folder)
{
    std::string why;
    ReadNotes(folder, &why);
    return why;
}

bool NoteUnsentMove(const Database::DataFolder& folder, const UnsentMove& move, std::string* why)
{
    std::optional<std::vector<UnsentMove>> notes = ReadNotes(folder, why);
    if (!notes)
        return false;
    std::erase_if(*notes, [&move](const UnsentMove& note) { return note.GameId == move.GameId; });
    UnsentMove note = move;
    note.DateStamp = NoteText(note.DateStamp);
    notes->push_back(std::move(note));
    return WriteNotes(folder, *notes, why);
}

bool ForgetUnsentMove(const Database::DataFolder& folder, std::int32_t gameId, std::size_t moveCount)
{
    std::optional<std::vector<UnsentMove>> notes = ReadNotes(folder);
    if (!notes)
        return false;
    const std::size_t before = notes->size();
    std::erase_if(*notes, [&](const UnsentMove& note) {
        return note.GameId == gameId && note.MoveCount <= moveCount;
    });
    return notes->size() == before || Write(folder, *notes);
}

NoteStanding JudgeNote(const Database::DataFolder& folder, const UnsentMove& note)
{
    NoteStanding standing;
    try {
        Database::FoundGame found = Database::FindGame(folder, note.GameId);
        if (!found.ok)
            return standing;
        standing.Known = true;
        if (!found.game || NoteText(found.game->GAME_DATESTAMP) != NoteText(note.DateStamp))
            return standing;
        MoveList moves;
        if (!Database::LoadGameMoves(folder, moves, note.GameId)) {
            standing.Known = false;
            return standing;
        }
        if (moves.size() == note.MoveCount)
            standing.Game = std::move(*found.game);
    } catch (const std::exception&) {
        // A database that cannot be read tells nothing of its games.
        standing = {};
    }
    return standing;
}

std::optional<GameRecord> StandingGame(const Database::DataFolder& folder, const UnsentMove& note)
{
    return JudgeNote(folder, note).Game;
}

namespace {

// The notes that still stand, each with its stored game.
std::vector<std::pair<UnsentMove, GameRecord>> StandingNotes(const Database::DataFolder& folder)
{
    std::vector<std::pair<UnsentMove, GameRecord>> standing;
    for (UnsentMove& note : ReadUnsentMoves(folder))
        if (std::optional<GameRecord> game = StandingGame(folder, note))
            standing.emplace_back(std::move(note), std::move(*game));
    return standing;
}

} // namespace

std::vector<UnsentMove> StandingUnsentMoves(const Database::DataFolder& folder)
{
    std::vector<UnsentMove> standing;
    for (auto& [note, game] : StandingNotes(folder))
        standing.push_back(std::move(note));
    return standing;
}

std::string ListedGames(const std::vector<GameRecord>& games)
{
    std::string listed;
    for (const GameRecord& game : games)
        listed += "|\"" + CleanPayloadText(game.GAME_NAME) + "\" with "
                  + CleanPayloadText(game.GAME_OPPONENTS_NAME);
    return listed;
}

std::string ResendAdvice(bool offline, std::size_t games)
{
    const std::string open = games == 1 ? "open the game" : "open each game";
    if (!offline)
        return "To send it again, " + open + " and press Resend.";
    return "Marrowdale is off-line: first choose \"Logon / Retrieve games\" in the tray menu (or "
           "\"Retrieve games\" in the game list's File menu), then "
           + open + " and press Resend.";
}

void TellUnsentMoves(const Database::DataFolder& folder, bool offline,
                     const std::set<std::int32_t>& toldAlready)
{
    if (!folder.messages)
        return;
    if (const std::string unreadable = UnreadableUnsentMoves(folder); !unreadable.empty()) {
        Support::MessageBoxCall call;
        call.icon = Support::MsgIcon::Database;
        call.caption = "Database error.";
        call.text = unreadable
                    + "||Until it can be read, no move can be saved. It may have been "
                      "made by Marrowdale run as another user: make it yours again, or "
                      "remove it (only the notes of moves not yet sent go with it).";
        call.sound = Support::SoundCue::Refused;
        folder.messages->ShowMessage(call);
        return;
    }
    std::vector<GameRecord> named;
    for (auto& [note, game] : StandingNotes(folder))
        if (!toldAlready.count(note.GameId))
            named.push_back(std::move(game));
    const std::string games = ListedGames(named);
    const std::size_t count = named.size();
    if (games.empty())
        return;
    Support::MessageBoxCall call;
    call.icon = Support::MsgIcon::Transmission;
    call.caption = "Moves not sent";
    // Kept short: the message box fits a few lines.
    call.text = (count == 1 ? "Your last move in this game may not have reached your opponent: no "
                              "send of it was confirmed.|"
                            : "Your last move in these games may not have reached your opponent: "
                              "no send of it was confirmed.|")
                + games + "||" + ResendAdvice(offline, count)
                + " Your opponent's Marrowdale takes a move only once.";
    call.sound = Support::SoundCue::Refused;
    folder.messages->ShowMessage(call);
}

} // namespace MailSupport

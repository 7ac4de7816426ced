/*
 * Keeps the outbox list of moves not yet confirmed sent, reads it back into notes, judges each
 * note against the game database, and builds the start's message from the notes that still stand.
 * Every change reads the whole list first and rewrites it whole, and a list that cannot be read
 * stops the change, so other games' notes are never lost. JudgeNote is the one test of standing;
 * StandingGame, StandingNotes and TellUnsentMoves all go through it.
 */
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

// Both the datestamp written to the list and the one compared against the database pass through
// NoteLines::Field, so a note read back compares in the same form it was written in.
std::string NoteText(const std::string& text)
{
    return NoteLines::Field(text);
}

// Headings of the lines above notes that carry a reason and a folder.
constexpr std::string_view LeftHeading = "left";
constexpr std::string_view GoneHeading = "gone";

// The start of every error text about the list, naming its full path.
std::string Named(const Database::DataFolder& folder)
{
    return "The list of unsent moves " + (folder.path / UnsentMovesFileName).string();
}

// The notes of the list; nothing when it is there but cannot be read or
// is damaged, so that no rewrite ever starts from a list that lost the
// other games' notes. `why` then says so, naming the file.
std::optional<std::vector<UnsentMove>> ReadNotes(const Database::DataFolder& folder,
                                                 std::string* why = nullptr)
{
    const std::string named = Named(folder);
    // Three fields per note, id|datestamp|moves; each listed note carries the heading and place of
    // the reason line above it, if any.
    const std::optional<std::vector<NoteLines::ListedNote>> listed =
        NoteLines::ReadList(folder, UnsentMovesFileName, named, 3, {LeftHeading, GoneHeading}, why);
    if (!listed)
        return std::nullopt;
    std::vector<UnsentMove> notes;
    for (const NoteLines::ListedNote& line : *listed) {
        UnsentMove note;
        note.DateStamp = line.Fields[1];
        // One bad number makes the whole list count as damaged rather than dropping the line, so a
        // rewrite cannot lose it.
        if (!NoteLines::ReadNumber(line.Fields[0], note.GameId)
            || !NoteLines::ReadNumber(line.Fields[2], note.MoveCount)) {
            if (why)
                *why = NoteLines::DamagedList(named);
            return std::nullopt;
        }
        // A note with no heading keeps the default, Unconfirmed; any heading but "left" is read as
        // "gone".
        if (!line.Heading.empty()) {
            note.Reason = line.Heading == LeftHeading ? UnsentReason::WaitsInFolderLeft
                                                      : UnsentReason::WaitsInFolderGone;
            note.Folder = line.Place;
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

bool Write(const Database::DataFolder& folder, const std::vector<UnsentMove>& notes)
{
    std::vector<NoteLines::ListedNote> listed;
    for (const UnsentMove& note : notes) {
        NoteLines::ListedNote line;
        line.Fields = {std::to_string(note.GameId), NoteText(note.DateStamp),
                       std::to_string(note.MoveCount)};
        // A reason that names no folder says nothing the plain note does not.
        if (note.Reason != UnsentReason::Unconfirmed && !note.Folder.empty()) {
            line.Heading = note.Reason == UnsentReason::WaitsInFolderLeft ? LeftHeading : GoneHeading;
            line.Place = note.Folder;
        }
        listed.push_back(std::move(line));
    }
    return NoteLines::Write(folder, UnsentMovesFileName, UnsentMovesRewriteFileName,
                            NoteLines::ListLines(listed));
}

// Writes the notes, `why` naming the file when that fails.
bool WriteNotes(const Database::DataFolder& folder, const std::vector<UnsentMove>& notes,
                std::string* why)
{
    if (Write(folder, notes))
        return true;
    // errno is taken at once, before building the text can change it; zero adds no cause,
    // otherwise for example ": Permission denied" goes before the full stop.
    const int error = errno;
    if (why)
        *why = Named(folder) + " could not be written"
               + (error ? ": " + std::string(std::strerror(error)) : std::string()) + ".";
    return false;
}

} // namespace

std::vector<UnsentMove> ReadUnsentMoves(const Database::DataFolder& folder)
{
    // A damaged or unreadable list gives no notes, just as a missing one does, so callers that
    // rewrite must not start from this.
    return ReadNotes(folder).value_or(std::vector<UnsentMove>());
}

std::optional<std::vector<UnsentMove>> ReadUnsentList(const Database::DataFolder& folder,
                                                      std::string* why)
{
    return ReadNotes(folder, why);
}

std::string UnreadableUnsentMoves(const Database::DataFolder& folder)
{
    // Reads only for the words; empty when ReadNotes sets none.
    std::string why;
    ReadNotes(folder, &why);
    return why;
}

bool NoteUnsentMove(const Database::DataFolder& folder, const UnsentMove& move, std::string* why)
{
    std::optional<std::vector<UnsentMove>> notes = ReadNotes(folder, why);
    // Nothing is written when the list cannot be read, so the file stays as it was.
    if (!notes)
        return false;
    UnsentMove note = move;
    note.DateStamp = NoteText(note.DateStamp);
    // Drops every earlier note of the game, so each game has one note at most. Say game 7 was
    // noted WaitsInFolderLeft in F with 12 moves: a new Unconfirmed note with the same datestamp
    // and 12 moves takes over Left and F, while one with 13 moves replaces it plain.
    std::erase_if(*notes, [&note](const UnsentMove& earlier) {
        if (earlier.GameId != note.GameId)
            return false;
        // A failed Resend of a move left in a folder no longer in use:
        // it may still wait unread there, as it did.
        if (note.Reason == UnsentReason::Unconfirmed && earlier.DateStamp == note.DateStamp
            && earlier.MoveCount == note.MoveCount) {
            note.Reason = earlier.Reason;
            note.Folder = earlier.Folder;
        }
        return true;
    });
    // Appended last, so the list runs in the order of each game's latest note.
    notes->push_back(std::move(note));
    return WriteNotes(folder, *notes, why);
}

bool ForgetUnsentMove(const Database::DataFolder& folder, std::int32_t gameId, std::size_t moveCount)
{
    // An unreadable list gives false without writing.
    std::optional<std::vector<UnsentMove>> notes = ReadNotes(folder);
    if (!notes)
        return false;
    const std::size_t before = notes->size();
    std::erase_if(*notes, [&](const UnsentMove& note) {
        // A note counting a later move stays: after a confirm at 13 moves, a note of 14 survives.
        return note.GameId == gameId && note.MoveCount <= moveCount;
    });
    // No note removed means no write, and true.
    return notes->size() == before || Write(folder, *notes);
}

NoteStanding JudgeNote(const Database::DataFolder& folder, const UnsentMove& note)
{
    NoteStanding standing;
    try {
        Database::FoundGame found = Database::FindGame(folder, note.GameId);
        // The database could not be searched: Known stays false, so the note must be kept.
        if (!found.ok)
            return standing;
        standing.Known = true;
        // From here on a missing game or a different datestamp is known: the note no longer
        // stands, since an id taken again by another game is not the same game.
        if (!found.game || NoteText(found.game->GAME_DATESTAMP) != NoteText(note.DateStamp))
            return standing;
        MoveList moves;
        if (!Database::LoadGameMoves(folder, moves, note.GameId)) {
            // Moves that cannot be loaded tell nothing, so it goes back to not known.
            standing.Known = false;
            return standing;
        }
        // Only the exact count stands; an answer since makes the stored game longer.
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
    // Known is dropped: an unreadable database and a note that no longer stands both give nothing.
    return JudgeNote(folder, note).Game;
}

namespace {

// The notes that still stand, each with its stored game.
std::vector<std::pair<UnsentMove, GameRecord>> StandingNotes(const Database::DataFolder& folder)
{
    std::vector<std::pair<UnsentMove, GameRecord>> standing;
    // Read through ReadUnsentMoves, so an unreadable list gives no standing notes.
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
    // Any count but 1, zero included, takes the plural.
    const std::string open = games == 1 ? "open the game" : "open each game";
    if (!offline)
        return "To send it again, " + open + " and press Resend.";
    return "Marrowdale is off-line: first choose \"Logon / Retrieve games\" in the tray menu (or "
           "\"Retrieve games\" in the game list's File menu), then "
           + open + " and press Resend.";
}

std::string MayWaitUnreadText(const std::vector<LeftGame>& games)
{
    // The games of each folder together, the folders in the order met.
    struct Group {
        std::string Folder;
        UnsentReason Reason;
        std::vector<GameRecord> Games;
    };
    std::vector<Group> groups;
    for (const LeftGame& game : games) {
        // Groups by folder and reason together: one folder seen both left and gone makes two
        // groups.
        auto at = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
            return group.Folder == game.Folder && group.Reason == game.Reason;
        });
        if (at == groups.end())
            at = groups.insert(groups.end(), {game.Folder, game.Reason, {}});
        at->Games.push_back(game.Game);
    }
    // Singular or plural follows the number of games, not of folders.
    std::string text = games.size() == 1 ? "Your last move in this game may still wait unread in "
                                         : "Your last move in these games may still wait unread in ";
    if (groups.size() == 1) {
        const Group& group = groups.front();
        text += group.Reason == UnsentReason::WaitsInFolderGone
                    ? "the post office folder that went from " + group.Folder
                          + " (the folder there now may be a new one):"
                    : "the post office folder you left, " + group.Folder + ":";
        return text + ListedGames(group.Games);
    }
    // With several groups the heading says "folders you left" only when every group is left;
    // otherwise each left folder is marked "(you left it)". For example A and B left in F1 and C
    // gone from F2 give the second heading, F1 marked left and F2 marked gone.
    const bool allLeft = std::all_of(groups.begin(), groups.end(), [](const Group& group) {
        return group.Reason == UnsentReason::WaitsInFolderLeft;
    });
    text += allLeft ? "post office folders you left:" : "post office folders no longer in use:";
    for (const Group& group : groups)
        text += "|" + group.Folder
                + (group.Reason == UnsentReason::WaitsInFolderGone
                       ? " (gone; the folder there now may be a new one):"
                       : (allLeft ? ":" : " (you left it):"))
                + ListedGames(group.Games);
    return text;
}

void TellUnsentMoves(const Database::DataFolder& folder, bool offline,
                     const std::set<std::int32_t>& toldAlready)
{
    // With no message sink nothing is read or told.
    if (!folder.messages)
        return;
    // An unreadable or damaged list is told alone, with no game, since no note can be read from
    // it.
    if (const std::string unreadable = UnreadableUnsentMoves(folder); !unreadable.empty()) {
        Support::MessageBoxCall call;
        call.icon = Support::MsgIcon::Database;
        call.caption = "Database error.";
        call.text = unreadable
                    + " Moves of yours that it names may not have reached your opponent.||Until "
                      "it can be read, no move can be saved. It may have been made by Marrowdale "
                      "run as another user: make it yours again, or remove it (only the notes of "
                      "moves not yet sent go with it). Then open each game whose last move is "
                      "yours and press Resend: your opponent's Marrowdale takes a move only once.";
        call.sound = Support::SoundCue::Refused;
        folder.messages->ShowMessage(call);
        return;
    }
    std::vector<LeftGame> left;
    std::vector<GameRecord> unconfirmed;
    for (auto& [note, game] : StandingNotes(folder)) {
        // Games already told at this start are skipped, so none is told twice.
        if (toldAlready.count(note.GameId))
            continue;
        // A left or gone reason with no folder is told as unconfirmed, as Write would store it.
        if (note.Reason == UnsentReason::Unconfirmed || note.Folder.empty())
            unconfirmed.push_back(std::move(game));
        else
            left.push_back({note.Folder, std::move(game), note.Reason});
    }
    // Both kinds together decide singular or plural in the advice.
    const std::size_t count = left.size() + unconfirmed.size();
    if (count == 0)
        return;
    Support::MessageBoxCall call;
    call.icon = Support::MsgIcon::Transmission;
    call.caption = "Moves not sent";
    // Kept short: the message box fits a few lines.
    if (!left.empty())
        call.text = MayWaitUnreadText(left);
    if (!unconfirmed.empty())
        call.text += (call.text.empty() ? "" : "||")
                     + std::string(unconfirmed.size() == 1
                                       ? "Your last move in this game may not have reached your "
                                         "opponent: no send of it was confirmed.|"
                                       : "Your last move in these games may not have reached your "
                                         "opponent: no send of it was confirmed.|")
                     + ListedGames(unconfirmed);
    call.text +=
        "||" + ResendAdvice(offline, count) + " Your opponent's Marrowdale takes a move only once.";
    call.sound = Support::SoundCue::Refused;
    folder.messages->ShowMessage(call);
}

} // namespace MailSupport

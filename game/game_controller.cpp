/*
 * Opens a stored or new game on the board and keeps the shown position and the stored status in
 * step with its move list. Open first clears the state left by the game opened before, then
 * SetMoves reads the game's record (or takes the names and kind from the new-game request) and
 * SetBoardState parses the start position and replays the history up to the selected row.
 * Captions, marks and the draw confirmation follow only a replay that succeeded. SelectRow replays
 * again for another row, while SetGameStatus replays to the last row to store a finished game's
 * result in its record.
 */
#include "game/game_controller.h"

#include "store/database.h"
#include "store/move_entries.h"
#include "store/unsent_moves.h"

#include <algorithm>

namespace BoardSupport {

using namespace MoveValidation;

namespace {

BoardMessage HistoryError()
{
    return BoardMessage{Support::MsgIcon::Database, "Database error.",
                        "A database error has prevented Marrowdale from creating the move history!||"
                        "Please try opening this game again.",
                        std::nullopt};
}

BoardMessage DamagedHistory(int entry, const MoveRecord& record)
{
    return BoardMessage{
        Support::MsgIcon::Warning, "Damaged game",
        "Entry " + std::to_string(entry) + " of this game (\"" + record.notation
            + "\") is not a legal move, so the game is shown up to the entry before it.||"
              "The stored game has not been changed.",
        Support::SoundCue::Refused};
}

// The caller tells an unreadable game from one not yet stored by ok: both return no record, but
// only an unreadable one leaves ok false.
std::optional<GameRecord> ReadRecord(const Database::DataFolder& folder, int gameId, bool& ok)
{
    Database::FoundGame found = Database::FindGame(folder, gameId);
    ok = found.ok;
    return ok ? std::move(found.game) : std::nullopt;
}

} // namespace

GameController::GameController(Database::DataFolder folder) : info_(std::move(folder)) { }

OpenResult GameController::Open(const OpenRequest& request)
{
    // The per-game state of the game opened before is gone. (The standing
    // offer comes into the replay as the board holds it.)
    status_.checkmated = status_.surrendered = status_.gameDrawn = false;
    status_.awaitingOpponent = status_.drawAnswerPending = false;
    computer_.Reset();
    setup_.End();
    marks_.Clear();
    history_.Board().checkedSide = NoSideChecked;
    info_.initialBoardState.clear();
    timer_.ClearDrawOfferNotice();
    timer_.ResetNotices();

    // A new game opens with the id -1 whatever id the request carries.
    info_.gameId = request.newGame ? -1 : request.gameId;
    info_.mailOffline = request.mailOffline;
    info_.standAlone = request.standAlone;
    info_.newGame = request.newGame.value_or(NewGameRequest{});
    info_.newGameOwnName = request.newGameOwnName;
    info_.savedGameId = 0;
    if (!SetMoves(request))
        return OpenResult{false, HistoryError()};
    const OpenResult result = SetBoardState();
    if (result.ok) {
        // Before the opponent's draw offer freezes the pieces: the offer
        // waits for the player's answer, so it is the player's turn.
        SetFormCaptions();
        marks_.Show(history_.SelectedRow());
        ConfirmDraw();
    }
    // Board setup is only for a game not yet stored whose kind asks for it, and begins only after
    // an open that succeeded.
    info_.newGameSetup = info_.newGame.Kind.NewGameSetup && info_.gameId == -1;
    if (result.ok && info_.newGameSetup)
        BeginBoardSetup();
    return result;
}

bool GameController::SetMoves(const OpenRequest& request)
{
    if (!history_.Load(info_.folder, info_.gameId))
        return false;
    info_.boardGameStatus = 0;
    bool readable = false;
    const std::optional<GameRecord> record = ReadRecord(info_.folder, info_.gameId, readable);
    if (!readable)
        return false;
    // With no stored record the player hosts and so plays White, facing the opponent named in the
    // new-game request as Black.
    if (!record) {
        info_.playerIsHost = true;
        info_.whitePlayerName.clear();
        info_.blackPlayerName = info_.newGame.OpponentsName;
        info_.computerGame = info_.newGame.Kind.ComputerGame;
        info_.initialBoardState.clear();
    } else {
        info_.playerIsHost = record->GAME_HOST;
        info_.boardGameStatus = record->GAME_STATUS;
        info_.whitePlayerName = record->GAME_WHITE_NAME;
        info_.blackPlayerName = record->GAME_BLACK_NAME;
        info_.computerGame = record->GAME_VS_COMPUTER;
        info_.initialBoardState = record->startPosition;
    }
    info_.lastMoveUnsent = false;
    // Only a game against a person can have an unsent move; one standing note with this game's id
    // is enough to mark it.
    if (record && !record->GAME_VS_COMPUTER)
        for (const MailSupport::UnsentMove& note : MailSupport::StandingUnsentMoves(info_.folder))
            info_.lastMoveUnsent = info_.lastMoveUnsent || note.GameId == info_.gameId;
    info_.playerColour = info_.playerIsHost ? White : Black;
    info_.viewColour = request.defaultView ? White : info_.playerColour;
    return true;
}

OpenResult GameController::SetBoardState()
{
    const std::optional<Position> start = PositionFromString(info_.initialBoardState);
    if (!start)
        return OpenResult{false, HistoryError()};
    history_.SetStart(*start);
    // A game with no stored start takes the parsed one as a string, which SaveMove later writes
    // into a new record.
    if (info_.initialBoardState.empty())
        info_.initialBoardState = FormatPositionString(history_.Start().squares);
    const ReplayResult replay =
        MoveThroughHistory(history_.Start(), history_.List(), history_.SelectedRow(), status_.gameDrawn,
                           status_.drawOffered, info_.Rules());
    history_.Board() = replay.position;
    status_.Replayed(replay);
    // A game not yet stored (id -1 or 0) with no rows lets the player make the first move.
    if (info_.gameId < 1 && history_.List().empty())
        status_.playerMayMove = true;
    // The bad entry is counted from 1, as the message shows it. With entry 5 bad, row 4 is
    // selected, showing the game up to the entry before, and the message quotes List()[4], the
    // fifth entry.
    if (replay.badEntry) {
        history_.Select(*replay.badEntry - 1);
        return OpenResult{true, DamagedHistory(*replay.badEntry, history_.List()[*replay.badEntry - 1])};
    }
    return OpenResult{true, std::nullopt};
}

void GameController::SelectRow(int row)
{
    // Rows run from 0 to the number of entries. A row outside that range is clamped, so a row of
    // 12 in a 9-entry game selects row 9.
    history_.Select(std::clamp(row, 0, history_.Entries()));
    const ReplayResult replay =
        MoveThroughHistory(history_.Start(), history_.List(), history_.SelectedRow(), status_.gameDrawn,
                           status_.drawOffered, info_.Rules());
    history_.Board() = replay.position;
    status_.Replayed(replay);
    // The selection never passes the row before a bad entry. A request for row 7 with entry 5 bad
    // selects row 4.
    if (replay.badEntry)
        history_.Select(std::min(history_.SelectedRow(), *replay.badEntry - 1));
    if (marks_.Shown())
        marks_.Show(history_.SelectedRow());
}

void GameController::ChangeView()
{
    // Toggles the view: any view other than the player's colour goes back to it.
    info_.viewColour =
        info_.viewColour == info_.playerColour ? OtherColour(info_.playerColour) : info_.playerColour;
}

void GameController::SetFormCaptions()
{
    status_.awaitingOpponent = display_.WriteCaptions().awaitingOpponent;
}

std::optional<BoardMessage> GameController::SetGameStatus()
{
    // The game's end is read at the last row, whatever row is shown.
    const ReplayResult last = MoveThroughHistory(history_.Start(), history_.List(), history_.Entries(),
                                                 false, false, info_.Rules());
    GameFacts facts = display_.Facts();
    facts.checkmated = last.checkmated;
    facts.surrendered = last.surrendered;
    facts.gameDrawn = last.gameDrawn;
    const bool over = last.surrendered || last.checkmated || last.gameDrawn;
    // Nothing is written when the player made the last entry, whose own save stored the status.
    // Nothing is written either when the record already says won or lost, when the game is not
    // over, or when the history is damaged.
    if (PlayerMadeLastEntry(history_.Entries(), info_.playerIsHost) || info_.boardGameStatus == StatusWon
        || info_.boardGameStatus == StatusLost || !over || last.badEntry)
        return std::nullopt;
    const BoardMessage failed{
        Support::MsgIcon::Database, "Database error.",
        "A database error prevented Marrowdale from setting the status of this game "
        "correctly||It will still be listed as not played on the main game display.",
        Support::SoundCue::Refused};
    bool readable = false;
    std::optional<GameRecord> record = ReadRecord(info_.folder, info_.gameId, readable);
    // A record that is missing or unreadable reports the same database error.
    if (!record)
        return failed;
    // A draw is checked first, and won or lost comes from WonGame on the end flags of the last
    // row.
    info_.boardGameStatus = last.gameDrawn                 ? StatusDrawn
                            : BoardSupport::WonGame(facts) ? StatusWon
                                                           : StatusLost;
    record->GAME_STATUS = static_cast<std::int16_t>(info_.boardGameStatus);
    if (!Database::SaveGame(info_.folder, *record, MoveList{}))
        return failed;
    return std::nullopt;
}

} // namespace BoardSupport

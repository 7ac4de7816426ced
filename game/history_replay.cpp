/*
 * MoveThroughHistory rebuilds the position at a chosen row by handing the entries one by one to
 * EntryReplay. Along the way it folds resignations, draw offers, agreements and declines into the
 * result's flags. SetCheckState then marks the checked side and detects stalemate at the last row,
 * and the last step reads mate from the shown row's notation and decides whether the player may
 * move. Replay stops at the first entry EntryReplay rejects, and every later test uses the last
 * good row. FirstBadEntry runs the full replay with default rules and keeps only its badEntry.
 */
#include "game/history_replay.h"

#include "rules/check.h"
#include "store/move_entries.h"
#include "store/replay_check.h"

#include <algorithm>

namespace BoardSupport {

using namespace MoveValidation;

namespace {

// The check state after the replay: White's check first; a drawn game
// tests no further; at the last row a side to move without a move has been
// stalemated.
void SetCheckState(ReplayResult& result, const MoveList& entries, int selectedRow)
{
    Position& position = result.position;
    const int count = static_cast<int>(entries.size());
    // Only one side can be in check, so finding White in check ends the test and skips the
    // stalemate check.
    if (IsInCheck(position, White)) {
        position.checkedSide = White;
        return;
    }
    position.checkedSide = NoSideChecked;
    if (result.gameDrawn)
        return;
    if (IsInCheck(position, Black)) {
        position.checkedSide = Black;
        return;
    }
    // Stalemate is tested only at the last row of a game not resigned, for example row 10 of 10
    // entries, never while viewing an earlier row.
    if (selectedRow == count && !result.surrendered) {
        // With no entries Move::None() is passed as the last move.
        const Move last = count > 0 ? Move::FromText(entries.back().coordinates) : Move::None();
        if (HasNoLegalMove(position, ColourToMoveAfter(count), last, NoSideChecked))
            result.gameDrawn = true;
    }
}

} // namespace

ReplayResult MoveThroughHistory(const Position& start, const MoveList& entries, int selectedRow,
                                bool gameDrawn, bool drawOffered, const ReplayRules& rules)
{
    ReplayResult result;
    result.position = start;
    result.gameDrawn = gameDrawn;
    result.drawOffered = drawOffered;
    const int count = static_cast<int>(entries.size());
    // For example, row 15 with 12 entries becomes 12, and -1 becomes 0, the start position.
    selectedRow = std::clamp(selectedRow, 0, count);
    // The store's check decides which entries are sound, so that the board
    // shows a stored game exactly as the arrival of that game was judged.
    EntryReplay replay(start);
    for (int i = 1; i <= selectedRow; ++i) {
        if (replay.Play(entries, i) != EntryFault::None) {
            result.badEntry = i;
            // If entry 5 fails, the shown row drops to 4, so the check state and mate are tested
            // on the position actually built. Because the row then falls below count, the player
            // may not move.
            selectedRow = i - 1;
            break;
        }
        const MoveRecord& entry = entries[i - 1];
        switch (SpecialEntryOf(entry.notation)) {
        case SpecialEntry::Resignation:
            result.surrendered = true;
            // A special entry moves no piece, so it skips the drawn-notation test below.
            continue;
        case SpecialEntry::DrawOffer:
            result.drawOffered = true;
            continue;
        case SpecialEntry::DrawAgreed:
            result.gameDrawn = true;
            continue;
        // A declined offer clears both flags, including a draw passed in by the caller.
        case SpecialEntry::DrawDeclined:
            result.drawOffered = false;
            result.gameDrawn = false;
            continue;
        case SpecialEntry::None:
            break;
        }
        if (NotationEndsDrawn(entry.notation))
            result.gameDrawn = true;
    }
    // The built position replaces the start copy set above.
    result.position = replay.CurrentPosition();

    SetCheckState(result, entries, selectedRow);
    const std::string_view selected =
        selectedRow >= 1 ? std::string_view(entries[selectedRow - 1].notation) : std::string_view();
    // At row 0 the notation is empty, so the game is not mated.
    result.checkmated = NotationEndsInMate(selected);
    result.playerMayMove = false;
    if (!result.checkmated && !result.surrendered && !result.gameDrawn && selectedRow == count) {
        const bool playersTurn = ColourToMoveAfter(count) == rules.playerColour;
        // With the mail off-line, White may still play a computer or stand-alone game, but Black
        // only a stand-alone one.
        const bool mayPlayOffline =
            rules.playerColour == White ? rules.computerGame || rules.standAlone : rules.standAlone;
        result.playerMayMove = playersTurn && (!rules.mailOffline || mayPlayOffline);
        // The player's turn that only the off-line mail blocks, so the window can ask for a log-on
        // instead.
        result.turnAwaitsLogOn = playersTurn && !result.playerMayMove;
    }
    return result;
}

std::optional<int> FirstBadEntry(const Position& start, const MoveList& entries)
{
    // Default rules mean White with every flag off, which changes only playerMayMove, never
    // badEntry.
    return MoveThroughHistory(start, entries, static_cast<int>(entries.size()), false, false, {})
        .badEntry;
}

} // namespace BoardSupport

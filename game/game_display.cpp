/*
 * GameDisplay turns the open game's state into the plain values the window draws from: game facts
 * for captions and comments, an image index for each square, the inputs that enable commands, and
 * whether the draw logo shows. It reads info_, status_, history_, timer_, setup_, computer_ and
 * marks_, and changes only the cached captions_. Captions returns that cache, so the window sees
 * new captions only after WriteCaptions has rebuilt them from Facts. While setup is active,
 * Captions and Comment return the setup texts instead, and DrawLogoShown returns false.
 */
#include "game/game_display.h"

#include "game/square_cells.h"
#include "store/move_entries.h"

namespace BoardSupport {

GameFacts GameDisplay::Facts() const
{
    GameFacts facts{info_.whitePlayerName, info_.blackPlayerName, info_.playerIsHost,
                    status_.playerMayMove, status_.checkmated,    status_.surrendered,
                    status_.gameDrawn,     history_.Entries()};
    facts.lastMoveUnsent = info_.lastMoveUnsent;
    // With no transport for the mail state the board was opened with, the last move would have to
    // be resent later.
    facts.resendOffline = info_.Transport() == MoveTransport::None;
    facts.turnAwaitsLogOn = status_.turnAwaitsLogOn;
    return facts;
}

int GameDisplay::CellAt(Square square) const
{
    // The timer hides a flashing or blinking king.
    if (timer_.Hides(square))
        return EmptySquareCell(square);
    // The position at the selected row, whose checkedSide tells SquareImageIndex which king is in
    // check.
    const Position& position = history_.Current();
    return SquareImageIndex(
        position.squares, square,
        KingFacts{status_.surrendered, position.checkedSide, status_.checkmated, history_.Entries()});
}

FormCaptions GameDisplay::Captions() const
{
    if (setup_.Active())
        return SetupCaptions();
    return captions_;
}

const FormCaptions& GameDisplay::WriteCaptions()
{
    // Facts reads the current status and history, so this must run after either one changes or
    // Captions keeps returning the old texts.
    captions_ = SetFormCaptions(Facts());
    return captions_;
}

CommentPanel GameDisplay::Comment() const
{
    if (setup_.Active())
        return SetupComment();
    if (info_.computerGame)
        return ComputerComment(static_cast<int>(computer_.MovesConsidered()), computer_.LastMoveScore());
    return DisplayPlayerComment(Facts(), history_.List(), history_.SelectedRow());
}

CommandInputs GameDisplay::Commands() const
{
    CommandInputs in;
    in.setupMode = setup_.Active();
    // The && means the palette is asked only while setup is active.
    in.setupPlayable = setup_.Active() && setup_.UpdatePiecePalette().playEnabled;
    in.computerThinking = computer_.Thinking();
    in.awaitingOpponent = status_.awaitingOpponent;
    // During the computer's turn the board plays the computer's side.
    in.playerIsHost = computer_.Thinking() ? true : info_.playerIsHost;
    in.surrendered = status_.surrendered;
    in.gameDrawn = status_.gameDrawn;
    in.drawOffered = status_.drawOffered;
    in.drawAnswerPending = status_.drawAnswerPending;
    in.checkmated = status_.checkmated;
    in.mailOffline = info_.mailOffline;
    in.standAlone = info_.standAlone;
    in.computerGame = info_.computerGame;
    // Only a game not yet stored counts, for example gameId -1 for a new one.
    in.newGameSetup = info_.newGameSetup && info_.gameId < 1;
    in.coordsShown = marks_.CoordsShown();
    in.viewingOpponentsSide = info_.viewColour != info_.playerColour;
    in.entries = history_.Entries();
    in.selectedRow = history_.SelectedRow();
    // back() on an empty list would be undefined, so an empty list gives an empty notation.
    in.lastNotation = history_.List().empty() ? std::string() : history_.List().back().notation;
    return in;
}

bool GameDisplay::DrawLogoShown() const
{
    if (setup_.Active())
        return false;
    const MoveList& rows = history_.List();
    const int row = history_.SelectedRow();
    // Rows are 1-based and row 0 is the header row, so row 3 reads rows[2], and row 0 or a row
    // past the end shows no logo.
    if (row < 1 || row > static_cast<int>(rows.size()))
        return false;
    // The logo stands only for an offer the opponent made, one the player still has to answer.
    return SpecialEntryOf(rows[row - 1].notation) == SpecialEntry::DrawOffer
           && !PlayerMadeLastEntry(row, info_.playerIsHost);
}

} // namespace BoardSupport

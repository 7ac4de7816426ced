/*
 * Builds what the game list shows from the database. ChooseGameListSort turns the caller's column
 * and order into a database sort text and a header mark. Fill reads the games in that sort, flags
 * those with a standing unsent move, picks the row to select, and keeps the rows, the sort and the
 * Sort menu checks in the model. SetCurrentRow, SelectedGameId, SelectedTitle and SortMenuChoice
 * read that kept state, so they answer for the most recent Fill. GameListColumnWidths sizes the
 * grid's columns independently of the model.
 */
#include "shell/game_list_model.h"

#include "shell/pending_moves.h"
#include "store/database.h"
#include "store/unsent_moves.h"

#include <QDate>

#include <algorithm>
#include <set>

namespace Support {

namespace {

// Widths of the fixed columns, in twips; the date column takes the rest.
constexpr int StatusColumnWidth = 450;
constexpr int OpponentColumnWidth = 2455;
constexpr int TitleColumnWidth = 3390;
// Room left for the vertical scroll bar.
constexpr int ScrollBarAllowance = 230;
// Header and games that fill the grid without a scroll bar.
constexpr int RowsWithoutScrollBar = 8;

// A column without a database field gives nullptr, which leaves the sort text empty and the mark
// column at 0.
const char* SortField(int column)
{
    switch (column) {
    case SortByStatus:
        return "Game_status";
    case SortByOpponent:
        return "Game_opponents_name";
    case SortByTitle:
        return "Game_name";
    case SortByDate:
        return "Game_date";
    default:
        return nullptr;
    }
}

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Statuses 2 and 5 share the awaiting picture; any status outside 1 to 6 shows no picture.
int StatusPicture(int gameStatus)
{
    switch (gameStatus) {
    case 1:
        return PictureYourMove;
    case 2:
    case 5:
        return PictureAwaitingOpponent;
    case 3:
        return PictureWon;
    case 4:
        return PictureLost;
    case 6:
        return PictureDrawn;
    default:
        return NoPicture;
    }
}

QString TitleCellText(const GameListRow& row)
{
    return row.Status.isEmpty() ? row.Title : row.Status + QStringLiteral(": ") + row.Title;
}

GameListSort ChooseGameListSort(int sortColumn, const QString& sortOrder)
{
    GameListSort sort;
    // For example, 0 becomes 1 (status), 5 becomes 4 (date), and 7 is kept as 7 but has no field.
    sort.Column = sortColumn == 0 ? SortByStatus : sortColumn == 5 ? SortByDate : sortColumn;
    // Only "" and "DESC" are ever handed in; the mark and the menu take
    // anything but "" as descending, the database only "DESC" in any case.
    sort.Descending = !sortOrder.isEmpty();
    const char* field = SortField(sort.Column);
    if (!field)
        return sort;
    // The database letter follows only "DESC", in any case: column 4 with "desc" gives
    // "Game_date;D".
    const bool descendingLetter = sortOrder.toUpper() == QLatin1String("DESC");
    sort.SortText = std::string(field) + (descendingLetter ? ";D" : ";A");
    sort.MarkColumn = sort.Column;
    return sort;
}

QString LongGameDate(const std::string& gameDate, const QLocale& locale)
{
    const QString text = Text(gameDate);
    // dd/mm/yyyy: the day first, whatever the locale.
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    // Text that does not parse as dd/MM/yyyy is shown exactly as stored.
    return date.isValid() ? locale.toString(date, QLocale::LongFormat) : text;
}

const GameListFill& GameListModel::Fill(const Database::DataFolder& folder, int sortColumn,
                                        const QString& sortOrder, const GameListFillContext& context)
{
    const GameListSort sort = ChooseGameListSort(sortColumn, sortOrder);
    std::vector<GameRecord> games;
    // A failed select may leave a partial result, so it is cleared and the list shows no games.
    if (!Database::SelectGames(folder, games, "", sort.SortText))
        games.clear();

    GameListFill fill;
    fill.NewGamesEnabled = context.MovesCanBeSent;
    fill.MarkColumn = sort.MarkColumn;
    fill.Descending = sort.Descending;
    // The pending list is consulted only when the caller names no game to keep.
    const std::optional<std::int32_t> pending =
        context.SelectGameId ? std::nullopt : SysTraySupport::FirstPendingId(context.PendingMoveList);
    const std::optional<int> wanted = context.SelectGameId ? context.SelectGameId : pending;
    std::set<int> unsent;
    // Unsent moves are looked up only when there are rows to flag.
    if (!games.empty())
        for (const MailSupport::UnsentMove& move : MailSupport::StandingUnsentMoves(folder))
            unsent.insert(move.GameId);
    // Resend is disabled while no move can be sent: the tip names the step
    // before it.
    const QString unsentTip = QStringLiteral("Your last move may not have reached your opponent. ")
                              + Text(MailSupport::ResendAdvice(!context.MovesCanBeSent));
    for (const GameRecord& game : games) {
        // Only the first matching row is taken; if the wanted game is absent, the row stays -1 and
        // falls back to 0 below.
        if (fill.CurrentRow < 0 && wanted && game.GAME_ID == *wanted)
            fill.CurrentRow = int(fill.Rows.size());
        const bool notSent = unsent.count(game.GAME_ID) > 0;
        fill.Rows.push_back(GameListRow{
            game.GAME_ID, StatusPicture(game.GAME_STATUS), Text(game.GAME_OPPONENTS_NAME),
            Text(game.GAME_NAME), LongGameDate(game.GAME_DATE, context.Locale), game.GAME_OPPONENTS_ID,
            notSent ? QString::fromLatin1(UnsentMoveStatus) : QString(),
            notSent ? unsentTip : QString()});
    }
    if (!fill.Rows.empty()) {
        if (fill.CurrentRow < 0)
            fill.CurrentRow = 0;
        fill.GameCommandsEnabled = true;
        // With no games the Sort menu keeps its marks.
        checks_.ColumnItem = sort.MarkColumn - 1;
        checks_.Ascending = !sort.Descending;
    }
    sortColumn_ = sort.Column;
    sortOrder_ = sortOrder;
    // This replaces the previous fill entirely; the returned reference reflects it until the next
    // Fill.
    shown_ = std::move(fill);
    return shown_;
}

void GameListModel::SetCurrentRow(int row)
{
    // An index outside the shown rows becomes -1, so the selection accessors return nothing.
    shown_.CurrentRow = row >= 0 && row < int(shown_.Rows.size()) ? row : -1;
}

std::optional<int> GameListModel::SelectedGameId() const
{
    if (shown_.CurrentRow < 0)
        return std::nullopt;
    return shown_.Rows[std::size_t(shown_.CurrentRow)].GameId;
}

QString GameListModel::SelectedTitle() const
{
    if (shown_.CurrentRow < 0)
        return QString();
    return shown_.Rows[std::size_t(shown_.CurrentRow)].Title;
}

std::optional<GameListModel::SortRequest> GameListModel::SortMenuChoice(int item) const
{
    const QString descending = QStringLiteral("DESC");
    // Menu items 0 to 3 ask for sort columns 1 to 4; item 4 and items above 6 ask for nothing.
    if (item >= 0 && item <= 3)
        return SortRequest{item + 1, checks_.Ascending ? QString() : descending};
    // "Ascending" and "Descending" keep the checked column (0, status, when
    // none is checked).
    const int column = 1 + checks_.ColumnItem;
    if (item == 5)
        return SortRequest{column, QString()};
    if (item == 6)
        return SortRequest{column, descending};
    return std::nullopt;
}

std::array<int, GameListColumnCount> GameListColumnWidths(int gridWidthTwips, int gameCount,
                                                          int datesTwips)
{
    std::array<int, GameListColumnCount> widths{};
    widths[ColumnStatus] = StatusColumnWidth;
    widths[ColumnOpponent] = OpponentColumnWidth;
    widths[ColumnTitle] = TitleColumnWidth;
    // With a 9000-twip grid, the date column gets 9000 - 450 - 2455 - 3390 = 2705, or 2475 once
    // there are 8 games.
    widths[ColumnDateStarted] =
        gridWidthTwips - StatusColumnWidth - OpponentColumnWidth - TitleColumnWidth;
    if (gameCount >= RowsWithoutScrollBar)
        widths[ColumnDateStarted] -= ScrollBarAllowance;
    // With dates needing 3000 of those 2475, lacking is min(525, 1695) = 525, giving a date column
    // of 3000 and a title column of 2865. A lack of 0 or less means the dates already fit.
    const int lacking = std::min(datesTwips - widths[ColumnDateStarted], widths[ColumnTitle] / 2);
    if (lacking > 0) {
        widths[ColumnDateStarted] += lacking;
        widths[ColumnTitle] -= lacking;
    }
    return widths;
}

} // namespace Support

/*
 * Turns the sorted game records into the flat item list the tray's games submenu is built from.
 * Status 1 games form one group and status 2 and 5 games another, each opened by a heading and a
 * separator, with a blank item before every group but the first; games of any other status are
 * skipped. Grouping relies on the input being sorted so that each group's games are adjacent.
 */
#include "shell/tray_game_menu.h"

#include "shell/game_list_model.h"

namespace SysTraySupport {

namespace {

// Status 5 (a draw offered) waits for the opponent as 2 does.
int GroupOf(int status)
{
    return status == 5 ? 2 : status;
}

} // namespace

QString MenuText(const QString& text)
{
    // Doubling each ampersand keeps it from marking a shortcut: "R&D" becomes "R&&D", which the
    // menu shows as "R&D".
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::vector<TrayGameMenuItem> TrayGameMenuItems(const std::vector<GameRecord>& sortedGames,
                                                const std::set<int>& unsentGames)
{
    std::vector<TrayGameMenuItem> items;
    int group = 0;
    for (const GameRecord& game : sortedGames) {
        const int status = game.GAME_STATUS;
        if (status != 1 && status != 2 && status != 5)
            continue;
        // group starts at 0, which no kept status maps to, so the first kept game always opens a
        // heading; a status 5 game after status 2 games joins their group.
        if (GroupOf(status) != group) {
            group = GroupOf(status);
            if (!items.empty())
                items.push_back({TrayGameMenuItem::Blank, QString(), false, std::nullopt});
            items.push_back(
                {TrayGameMenuItem::Heading,
                 group == 1 ? QStringLiteral("NEW ARRIVALS") : QStringLiteral("AWAITING OPPONENTS MOVE"),
                 false, std::nullopt});
            items.push_back({TrayGameMenuItem::Separator, QStringLiteral("-"), true, std::nullopt});
        }
        // Under "AWAITING OPPONENTS MOVE" a move that never left would
        // pass for one on its way.
        const QString unsentMark =
            unsentGames.count(game.GAME_ID)
                ? QString::fromLatin1(Support::UnsentMoveStatus) + QStringLiteral(": ")
                : QString();
        // The caption is the opponent, a tab, then the quoted game name; only game items are
        // enabled and carry an id.
        items.push_back({TrayGameMenuItem::Game,
                         unsentMark + MenuText(QString::fromStdString(game.GAME_OPPONENTS_NAME))
                             + QLatin1Char('\t') + QLatin1Char('"')
                             + MenuText(QString::fromStdString(game.GAME_NAME)) + QLatin1Char('"'),
                         true, game.GAME_ID});
    }
    // Nothing kept, including an empty input, gives one disabled "No games available" item.
    if (items.empty())
        items.push_back(
            {TrayGameMenuItem::NoGames, QStringLiteral("No games available"), false, std::nullopt});
    return items;
}

} // namespace SysTraySupport

/*
 * Builds and drives the tray icon's popup menu. The constructor lays out every action once and
 * wires each one to the tray window (tray_), to the StartNewGame or ChangeMailAccount callbacks,
 * or to the board (board_). The Open, Retrieve and Exit items do nothing while tray_ is null.
 * SetMenuOptions and FollowGameList enable items from the global mail state and the game list's
 * state, and PopupMenu runs FollowGameList just before showing the menu. PopulateTrayGameMenu
 * rebuilds the games submenu from the database through TrayGameMenuItems.
 */
#include "shell/tray_menu.h"

#include "foundation/cursor_guard.h"
#include "foundation/help.h"
#include "foundation/message_box.h"
#include "foundation/options_about_entry.h"
#include "foundation/polling_pause.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "shell/new_game_kind.h"
#include "shell/system_tray.h"
#include "shell/tray_state.h"
#include "store/database.h"
#include "store/unsent_moves.h"

#include <QFile>

namespace SysTraySupport {

namespace {

// Help context passed by the Help submenu's "&Help" item.
constexpr int HelpTopicTray = 14;

} // namespace

TrayMenu::TrayMenu()
{
    mnuPopup.setObjectName(QStringLiteral("mnuPopup"));
    mnuPopupOpen = mnuPopup.addAction(QStringLiteral("&Open"));
    mnuPopupNewGame = mnuPopup.addAction(QStringLiteral("&New game..."));
    mnuPopupGameListMenu.setTitle(QStringLiteral("&Games"));
    mnuPopupGameList = mnuPopup.addMenu(&mnuPopupGameListMenu);
    mnuPopup.addSeparator();
    mnuPopupRetrieve = mnuPopup.addAction(QStringLiteral("&Retrieve games"));
    mnuPopupOptions = mnuPopup.addAction(QStringLiteral("O&ptions..."));
    mnuPopupMailAccount = mnuPopup.addAction(QStringLiteral("&Mail account..."));
    mnuPopupHelpMenu.setTitle(QStringLiteral("Help"));
    mnuPopup.addMenu(&mnuPopupHelpMenu);
    QAction* help = mnuPopupHelpMenu.addAction(QStringLiteral("&Help"));
    QAction* contents = mnuPopupHelpMenu.addAction(QStringLiteral("Help &Contents..."));
    QAction* topics = mnuPopupHelpMenu.addAction(QStringLiteral("Help &Topics"));
    mnuPopupHelpMenu.addSeparator();
    QAction* about = mnuPopupHelpMenu.addAction(QStringLiteral("&About..."));
    mnuPopup.addSeparator();
    // Never shown: moves travel as files only when the program starts so.
    mnuPopupDebuggingMenu.setTitle(QStringLiteral("Debugging"));
    // Hiding the submenu's own action keeps it out of the popup, while its two items still exist
    // for StandAlone_Click to check.
    mnuPopup.addMenu(&mnuPopupDebuggingMenu)->setVisible(false);
    mnuPopupDebuggingSAOn = mnuPopupDebuggingMenu.addAction(QStringLiteral("Stand alone ON"));
    mnuPopupDebuggingSAOff = mnuPopupDebuggingMenu.addAction(QStringLiteral("Stand alone OFF"));
    for (QAction* item : {mnuPopupDebuggingSAOn, mnuPopupDebuggingSAOff})
        item->setCheckable(true);
    // Off is checked at the start, and StandAlone_Click checks one item and unchecks the other, so
    // exactly one stays checked.
    mnuPopupDebuggingSAOff->setChecked(true);
    mnuPopupExit = mnuPopup.addAction(QStringLiteral("E&xit"));
    // Open is the menu's default action, which Qt draws in bold.
    mnuPopup.setDefaultAction(mnuPopupOpen);
    // A placeholder that stays until PopulateTrayGameMenu fills the submenu, which happens only
    // when SystrayStartup is set.
    mnuPopupGameListMenu.addAction(QStringLiteral("No games available"))->setEnabled(false);

    QObject::connect(mnuPopupOpen, &QAction::triggered, [this] {
        if (tray_)
            tray_->ShowGameList();
    });
    QObject::connect(mnuPopupNewGame, &QAction::triggered, [this] { mnuPopupNewGame_Click(); });
    QObject::connect(mnuPopupRetrieve, &QAction::triggered, [this] {
        if (tray_)
            tray_->mnuPopupRetrieve_Click();
    });
    QObject::connect(mnuPopupOptions, &QAction::triggered, [] { Support::ShowOptions(); });
    QObject::connect(mnuPopupMailAccount, &QAction::triggered, [this] {
        if (ChangeMailAccount)
            ChangeMailAccount();
    });
    QObject::connect(help, &QAction::triggered,
                     [this] { Support::ShowHelpContext(tray_, HelpTopicTray); });
    QObject::connect(contents, &QAction::triggered,
                     [this] { Support::ShowHelpContext(tray_, Support::HelpContentsTopic); });
    QObject::connect(topics, &QAction::triggered, [this] { Support::ShowHelpContents(tray_); });
    QObject::connect(about, &QAction::triggered, [] { Support::ShowAboutBox(); });
    QObject::connect(mnuPopupDebuggingSAOn, &QAction::triggered, [this] { StandAlone_Click(true); });
    QObject::connect(mnuPopupDebuggingSAOff, &QAction::triggered, [this] { StandAlone_Click(false); });
    QObject::connect(mnuPopupExit, &QAction::triggered, [this] {
        if (tray_)
            tray_->RequestExit();
    });
}

void TrayMenu::FollowComputerThinking(bool thinking)
{
    // Options is disabled while the computer thinks and enabled again once it stops.
    mnuPopupOptions->setEnabled(!thinking);
}

void TrayMenu::SetMenuOptions()
{
    const Support::ProgramState& state = Support::Globals();
    // New game needs mail on-line, or stand-alone mode while off-line; off-line without
    // stand-alone disables it.
    mnuPopupNewGame->setEnabled(!state.Mail.MailOffline || state.Mail.StandAloneMode);
    mnuPopupRetrieve->setText(state.Mail.MailOffline ? QStringLiteral("Logon / Retrieve games")
                                                     : QStringLiteral("Retrieve games"));
    // Stand-alone mode can be switched only while off-line.
    for (QAction* item : {mnuPopupDebuggingSAOn, mnuPopupDebuggingSAOff})
        item->setEnabled(state.Mail.MailOffline);
}

void TrayMenu::PopulateTrayGameMenu()
{
    // Without SystrayStartup the submenu keeps whatever it already holds, which at first is the
    // constructor's placeholder.
    if (!Support::ProgramSettings().SystrayStartup)
        return;
    const Database::DataFolder folder(QFile::encodeName(Support::Globals().DataPath).toStdString());
    std::vector<GameRecord> games;
    // A failed select counts as no games, so the rebuilt submenu shows "No games available" and no
    // stale entries.
    if (!Database::SelectGames(folder, games, "", TrayGameMenuSort))
        games.clear();
    std::set<int> unsent;
    // Unsent moves are read only when there are games to mark.
    if (!games.empty())
        for (const MailSupport::UnsentMove& move : MailSupport::StandingUnsentMoves(folder))
            unsent.insert(move.GameId);
    // The old actions are dropped before the new ones are added, so each call rebuilds the submenu
    // from scratch.
    mnuPopupGameListMenu.clear();
    for (const TrayGameMenuItem& item : TrayGameMenuItems(games, unsent)) {
        if (item.kind == TrayGameMenuItem::Separator) {
            mnuPopupGameListMenu.addSeparator();
            continue;
        }
        QAction* action = mnuPopupGameListMenu.addAction(item.Caption);
        action->setEnabled(item.Enabled);
        if (item.GameId) {
            action->setData(*item.GameId);
            // The id is captured by value, so each item opens its own game.
            QObject::connect(action, &QAction::triggered,
                             [this, id = *item.GameId] { mnuPopupGameListItem_Click(id); });
        }
    }
}

void TrayMenu::FollowGameList()
{
    const Support::ProgramState& state = Support::Globals();
    const bool listShown = GameListShown();
    // A minimised list is open but out of sight: Open brings it back.
    mnuPopupOpen->setEnabled(OpenItemEnabled());
    // New game is also disabled while the game list is shown.
    mnuPopupNewGame->setEnabled(!listShown && (!state.Mail.MailOffline || state.Mail.StandAloneMode));
    // The Games submenu is hidden whenever GameListShown() is true, even when the list is
    // minimised and Open is enabled.
    mnuPopupGameList->setVisible(!listShown);
}

void TrayMenu::PopupMenu(const QPoint& at)
{
    // Refreshes the list-dependent items first, because the list may have opened or closed since
    // the last popup.
    FollowGameList();
    mnuPopup.exec(at);
}

bool TrayMenu::OpenItemEnabled()
{
    // Example: with the list loaded and minimised this returns true, and with it loaded and not
    // minimised it returns false.
    return !GameListShown() || (gameList_ && gameList_->GameListMinimised());
}

void TrayMenu::mnuPopupNewGame_Click()
{
    // Always an e-mail game from the standard start.
    if (StartNewGame)
        StartNewGame(Support::NewGameKind{});
}

void TrayMenu::mnuPopupGameListItem_Click(int gameId)
{
    // Without a board or a loadable chess set the click does nothing.
    if (!board_ || !board_->LoadChessSet())
        return;
    // Until the board has opened, which holds its own pause.
    const Support::PollingHold opening;
    // Both guards last until OpenBoard returns.
    const Support::CursorGuard hourglass;
    // false: closing this board does not reopen the game list.
    board_->OpenBoard(Support::GameToOpen::Stored(gameId), false);
}

void TrayMenu::StandAlone_Click(bool on)
{
    mnuPopupDebuggingSAOn->setChecked(on);
    mnuPopupDebuggingSAOff->setChecked(!on);
    // The global flag is set before SetMenuOptions runs, so New game follows the new mode;
    // UpdateTrayState then refreshes the tray.
    Support::Globals().Mail.StandAloneMode = on;
    SetMenuOptions();
    SysTraySupport::UpdateTrayState(TrayModify);
}

} // namespace SysTraySupport

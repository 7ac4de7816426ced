/*
 * Implements the tray's ports by passing each call on to the foundation, database and mail layers,
 * and joins them in one ProgramServices object. ProgramStartup keeps the optional command line and
 * the instance lock between calls. TakeInstanceLock must run before ReleaseInstanceLock can do
 * anything, and UnwritableDataFolder explains why a lock failed. ProgramServices builds the mail
 * service over the chosen account store with one shared wait. Attach then fills the menu's and the
 * game list's callbacks so they reach the board, the mail and ChangeMailAccount, which runs the
 * account dialog, applies the choice and refreshes the menus, the tray and the list.
 */
#include "shell/program_services.h"

#include "dialogs/print_start.h"
#include "foundation/cursor_guard.h"
#include "foundation/global_setup.h"
#include "foundation/help.h"
#include "foundation/message_box.h"
#include "foundation/modal_host.h"
#include "foundation/options_about_entry.h"
#include "foundation/polling_pause.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/shutdown.h"
#include "foundation/skin.h"
#include "foundation/sound_cues.h"
#include "foundation/startup_checks.h"
#include "foundation/window_names.h"
#include "platform/mail_account_settings.h"
#include "platform/mail_address_book.h"
#include "shell/mail_account_dialog.h"
#include "shell/new_game_form.h"
#include "shell/notify_form.h"
#include "shell/program_mail.h"
#include "shell/status_window.h"
#include "shell/tray_state.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/database_aside.h"
#include "store/unsent_moves.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace SysTraySupport {

ProgramStartup::ProgramStartup(std::optional<QString> commandLine) : commandLine_(std::move(commandLine))
{
}

void ProgramStartup::SetupGlobalVariables()
{
    // With no switch string stored, the foundation's overload that takes no arguments is used.
    if (commandLine_)
        Support::SetupGlobalVariables(*commandLine_);
    else
        Support::SetupGlobalVariables();
}

bool ProgramStartup::CheckDisplaySettings()
{
    return Support::CheckDisplaySettings();
}

void ProgramStartup::UpgradeSettings()
{
    Support::UpgradeProgress progress;
    // The upgrade reports through the status window, which Show opens with a text and Hide closes.
    progress.Show = [](const QString& text) { Support::ShowStatus(true, text); };
    progress.Hide = [] { Support::ShowStatus(false); };
    Support::UpgradeSettings(Support::ProgramSettings(), Support::Globals().SimpleUIForced, progress);
}

void ProgramStartup::LoadSettings()
{
    Support::LoadSettings();
}

bool ProgramStartup::ApplySkin(QWidget& tray)
{
    return Support::ApplySkin(tray);
}

void ProgramStartup::CheckColourDepth()
{
    Support::CheckColourDepth();
}

bool ProgramStartup::TakeInstanceLock()
{
    // Each call builds a fresh lock over the data folder and replaces any earlier one; until this
    // has run, ReleaseInstanceLock finds no lock and does nothing.
    lock_ = std::make_unique<InstanceLock>(Support::Globals().DataPath);
    return lock_->TryLock();
}

void ProgramStartup::ReleaseInstanceLock()
{
    if (lock_)
        lock_->Unlock();
}

QString ProgramStartup::UnwritableDataFolder()
{
    const QString folder = Support::Globals().DataPath;
    // access() takes a path in the local 8-bit file name encoding, not a QString.
    const QByteArray path = QFile::encodeName(folder);
    // Empty means the folder exists as a directory and this process may both write in it and enter
    // it. So a failed lock with an empty answer is read as a second copy, and a missing folder
    // returns its path, shown with native separators.
    if (QFileInfo(folder).isDir() && ::access(path.constData(), W_OK | X_OK) == 0)
        return {};
    return QDir::toNativeSeparators(folder);
}

void ProgramStartup::CheckRunBefore()
{
    Support::CheckRunBefore();
}

void ProgramStartup::CheckDatabase()
{
    // The sink lives only for this call and shows any message the data-folder lookup raises
    // through the program's message box.
    ProgramMessageSink sink;
    Database::CheckDatabaseAtStart(
        Support::ProgramDataFolder(&sink),
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

void ProgramStartup::TellUnsentMoves()
{
    ProgramMessageSink sink;
    const MailSupport::MailState& mail = Support::Globals().Mail;
    MailSupport::TellUnsentMoves(Support::ProgramDataFolder(&sink),
                                 mail.MailOffline && !mail.StandAloneMode, mail.ToldLeftWaiting);
}

void ProgramStartup::ShowMessage(Support::MsgIcon icon, const QString& caption, const QString& text,
                                 const QString& okCaption, Support::SoundCue sound)
{
    Support::ShowMessage(icon, caption, text, okCaption, QString(), false, sound);
}

void ProgramNotification::PlaySound(const QString& path)
{
    Support::PlaySound(path);
}

int ProgramNotification::ShowNotification()
{
    return Support::ShowNotification();
}

void ProgramShutdown::BackupDatabase()
{
    Database::BackupDatabase(Support::ProgramDataFolder(), false);
}

void ProgramShutdown::CloseHelp(QWidget& tray)
{
    Support::CloseHelp(&tray);
}

void ProgramShutdown::CloseDown(bool saveSettings)
{
    Support::CloseDown(saveSettings);
}

void ProgramShutdown::EndProgram(int exitCode)
{
    // This only asks the event loop to return exitCode; the loop's exec returns once control is
    // back in it.
    QCoreApplication::exit(exitCode);
}

void ProgramShutdown::RefuseTrayClick(bool messageBox)
{
    // The target starts as the active window. When messageBox is set, a visible message form found
    // among the top-level windows takes its place, the last one found winning. The target is
    // raised, then the beep follows.
    QWidget* window = QApplication::activeWindow();
    if (messageBox)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(WindowNames::MsgForm) && w->isVisible())
                window = w;
    Support::BringToTop(window);
    QApplication::beep();
}

ProgramServices::ProgramServices(MailSupport::MailAccountStore* accounts,
                                 std::optional<QString> commandLine)
    : Startup(std::move(commandLine)), Board(GameList, Menu)
{
    // With no store given, the settings-backed member is used; members are built by then, as the
    // constructor body runs after them.
    MailSupport::MailAccountStore& store = accounts ? *accounts : settingsAccounts_;
    // One wait for every connection the account opens: the status window
    // shows it and cancels through it.
    auto wait = std::make_shared<MailSupport::MailWait>();
    // The account service makes a concrete service for each account through this factory. Every
    // one shares the same wait, so the status window's Cancel reaches whichever connection is
    // open.
    Mail = std::make_unique<ProgramMail>(
        std::make_unique<MailSupport::AccountMailService>(
            store, MailSupport::AccountMailService::AskAccount{},
            [wait](const MailSupport::MailAccount& account) {
                return MailSupport::CreateMailService(account, wait);
            }),
        [this] { Menu.PopulateTrayGameMenu(); }, wait);
    // Board and Menu were built before Mail, so the board is given the mail only now that it
    // exists.
    Board.AttachMail(Mail.get());
    Menu.AttachGameList(&GameList);
}

TrayServices ProgramServices::Services()
{
    // The ports are raw pointers to members and stay valid only while this object lives.
    return TrayServices{&Startup,      Mail.get(), &GameList, &Menu,
                        &Notification, &Board,     &Splash,   &Shutdown};
}

void ProgramServices::Attach(SystemTray& tray)
{
    // This wiring needs the tray window, so it runs once the tray exists; the callbacks capture
    // this object, and StartupTail captures the tray by reference.
    Menu.AttachTray(&tray);
    Menu.AttachBoard(&Board);
    Menu.AttachGameList(&GameList);
    Menu.StartNewGame = [this](const Support::NewGameKind& kind) {
        // Each new game opens the address book in the data folder for that call alone; from the
        // menu no owner window is passed.
        MailSupport::GameAddressBook book(Support::ProgramDataFolder());
        Support::StartNewGame(nullptr, kind, Board, &book);
    };
    Menu.ChangeMailAccount = [this] { ChangeMailAccount(); };
    Splash.StartupTail = [&tray] { tray.RunStartupTail(); };
    Support::GameListServices list;
    list.Board = &Board;
    list.Mail = Mail.get();
    list.UpdateTrayState = [] { SysTraySupport::UpdateTrayState(TrayModify); };
    list.PopulateTrayGameMenu = [] { SysTraySupport::PopulateTrayGameMenu(); };
    list.EndProgram = [] { Support::RequestExitProgram(); };
    list.ChangeMailAccount = [this] { ChangeMailAccount(); };
    // From the game list the new game's dialogs are owned by the list's window.
    list.StartNewGame = [this](QWidget& owner, const Support::NewGameKind& kind) {
        MailSupport::GameAddressBook book(Support::ProgramDataFolder());
        Support::StartNewGame(&owner, kind, Board, &book);
    };
    list.PrintGameDiagrams = [](int gameId, QWidget& owner) {
        PrintSupport::PrintGameDiagrams(gameId, &owner);
    };
    list.PrintGameNotation = [](int gameId, QWidget& owner) {
        PrintSupport::PrintGameNotation(gameId, &owner);
    };
    GameList.SetServices(std::move(list));
}

void ProgramServices::ChangeMailAccount()
{
    {
        // No poll while the dialog is open or the new account signs on.
        Support::PollingPause polling;
        // The dialog starts from the account in use. Its callback passes a folder made anew to the
        // mail in the local 8-bit encoding, and a false answer at Making stops Create. No account
        // back means the user cancelled, and nothing changes.
        const std::optional<MailSupport::MailAccount> account = MailSupport::AskForMailAccount(
            Mail->CurrentAccount(), {}, [this](const QString& folder, MailSupport::FolderRenewal step) {
                return Mail->SettleFolderMadeAnew(QFile::encodeName(folder).toStdString(), step);
            });
        if (!account)
            return;
        bool kept = false;
        {
            // The hourglass covers only ApplyAccount, which signs off, signs on and retrieves, and
            // is restored before any message appears.
            Support::CursorGuard hourglass;
            kept = Mail->ApplyAccount(*account);
        }
        // Nothing was kept, so the menus, the tray and the list stay as they were.
        if (!kept) {
            Support::ShowMessage(Support::MsgIcon::Transmission, QStringLiteral("Mail account"),
                                 QStringLiteral("Marrowdale could not keep the mail account in its "
                                                "settings.||Nothing has changed."),
                                 QStringLiteral("OK"), QString(), false);
            return;
        }
        // The new account can change what the menu offers and the tray shows; the list is refilled
        // only when it is shown, with its selection kept.
        Menu.SetMenuOptions();
        SysTraySupport::UpdateTrayState(TrayModify);
        if (GameList.GameListShown())
            GameList.FillGameList(GameList.SelectedGameId());
    }
    // Reached only when the account was kept, and after the inner block has closed, so the polling
    // pause is over before new moves are told.
    Support::NotifyNewMoves();
}

} // namespace SysTraySupport

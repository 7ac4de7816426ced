/*
 * Recorders that stand in for each tray port, so a test can see every call the tray window makes
 * and can make chosen calls fail. Each recorder appends the call's name, with any arguments, to
 * one shared CallLog. When a logged name equals FailAt, LogOrThrow throws and the calls that
 * return an answer give false instead. Some calls also run a hook the test has set (Settings,
 * Retrieval, DuringMenu, OnCall). Opening a board takes a PollingHold, and the board recorder's
 * destructor abandons it.
 */
#include "tests/shell/recording_services.h"

#include "foundation/program_state.h"

#include <algorithm>
#include <stdexcept>

namespace ShellTesting {

namespace {

// Formats bools as a bracketed list, so {true,false,true} becomes "(1,0,1)" and an empty list
// gives "()"; a comma is added only once text holds more than the opening bracket.
std::string Flags(std::initializer_list<bool> flags)
{
    std::string text = "(";
    for (bool f : flags)
        text += (text.size() > 1 ? "," : "") + std::string(f ? "1" : "0");
    return text + ")";
}

} // namespace

SysTraySupport::TrayServices RecordingServices::Services()
{
    // The initializer is positional, so each address goes to the TrayServices member in that
    // position.
    return {&Startup, &Mail, &GameList, &Menu, &Notification, &Board, &Splash, &Shutdown};
}

bool CallLog::Called(const std::string& name) const
{
    // Matches the exact logged text, so calls logged with arguments must be looked up in full,
    // e.g. "SignOff(1)".
    return std::find(Calls.begin(), Calls.end(), name) != Calls.end();
}

bool CallLog::Log(const std::string& name)
{
    // The call is recorded, and OnCall runs, before the failure check, so a failing call still
    // appears in Calls.
    Calls.push_back(name);
    if (OnCall)
        OnCall(name);
    return name == FailAt;
}

void CallLog::LogOrThrow(const std::string& name)
{
    if (Log(name))
        throw std::runtime_error("failed on purpose: " + name);
}

void StartupRecorder::SetupGlobalVariables()
{
    // Logged before any state is touched, so if this call fails the globals keep their earlier
    // values.
    log_.LogOrThrow("SetupGlobalVariables");
    Support::ProgramState& state = Support::Globals();
    state.Mail.MailOffline = true;
    state.ModalBusy = false;
    state.StartupDone = false;
    state.Quitting = false;
    // Clears the game-list recorder's own flag as well, since GameListShown reads it.
    gameList_.ListShown = false;
    state.Mail.NewMovesArrived = false;
}

bool StartupRecorder::CheckDisplaySettings()
{
    log_.LogOrThrow("CheckDisplaySettings");
    return true;
}

void StartupRecorder::UpgradeSettings()
{
    log_.LogOrThrow("UpgradeSettings");
}

void StartupRecorder::LoadSettings()
{
    log_.LogOrThrow("LoadSettings");
    if (Settings)
        Settings();
}

bool StartupRecorder::ApplySkin(QWidget&)
{
    // Fails by returning false rather than throwing.
    return !log_.Log("ApplySkin");
}
void StartupRecorder::CheckColourDepth()
{
    log_.LogOrThrow("CheckColourDepth");
}

bool StartupRecorder::TakeInstanceLock()
{
    log_.Log("TakeInstanceLock");
    // FailAt cannot fail this call; only SecondCopy decides the answer.
    return !SecondCopy;
}

void StartupRecorder::ReleaseInstanceLock()
{
    log_.Log("ReleaseInstanceLock");
}

void StartupRecorder::CheckRunBefore()
{
    log_.LogOrThrow("CheckRunBefore");
}

void StartupRecorder::TellUnsentMoves()
{
    log_.LogOrThrow("TellUnsentMoves");
}

void StartupRecorder::ShowMessage(Support::MsgIcon icon, const QString& caption, const QString& text,
                                  const QString& okCaption, Support::SoundCue sound)
{
    // Logged by number, as the box's icon and cue files are numbered.
    log_.Log("ShowMessage(" + std::to_string(static_cast<int>(icon)) + "," + caption.toStdString() + ","
             + text.toStdString() + "," + okCaption.toStdString() + ","
             + std::to_string(static_cast<int>(sound)) + ")");
}

void MailRecorder::ConnectAndRetrieve(bool importFile, bool showStatus, bool fetchAll)
{
    log_.LogOrThrow("ConnectAndRetrieve" + Flags({importFile, showStatus, fetchAll}));
    if (Retrieval)
        Retrieval();
}

void MailRecorder::RetrieveMoveMails(bool showStatus, bool fetchAll)
{
    // Never throws, even when named by FailAt, but still runs the Retrieval hook.
    log_.Log("RetrieveMoveMails" + Flags({showStatus, fetchAll}));
    if (Retrieval)
        Retrieval();
}

void MailRecorder::ImportMoveFiles(bool showStatus, bool pickFile)
{
    log_.Log("ImportMoveFiles" + Flags({showStatus, pickFile}));
    if (Retrieval)
        Retrieval();
}

void MailRecorder::SignOff(bool showStatus)
{
    log_.Log("SignOff" + Flags({showStatus}));
}
bool MailRecorder::Reconnect()
{
    // With no answer set, the call returns false and leaves no entry in the log.
    if (!ReconnectAnswer)
        return false;
    log_.Log("Reconnect");
    return ReconnectAnswer();
}

void MailRecorder::SetLogonStatus(bool status)
{
    log_.Log("SetLogonStatus" + Flags({status}));
}

void GameListRecorder::ShowGameList()
{
    log_.LogOrThrow("ShowGameList");
    // Set only when the log call did not throw.
    ListShown = true;
}

void GameListRecorder::HideGameList()
{
    log_.Log("HideGameList");
}

void GameListRecorder::FillGameList(std::optional<int> selectGameId)
{
    log_.Log("FillGameList(" + (selectGameId ? std::to_string(*selectGameId) : std::string("none"))
             + ")");
}

void GameListRecorder::ShowTrayState(const QIcon&, const QString& caption)
{
    log_.Log("ShowTrayState(" + caption.toStdString() + ")");
    LastStateCaption = caption;
}

void GameListRecorder::ShowPlainHelpItem()
{
    log_.Log("ShowPlainHelpItem");
}
void GameListRecorder::HideHideInterfaceItems()
{
    log_.Log("HideHideInterfaceItems");
}
void TrayMenuRecorder::SetMenuOptions()
{
    log_.LogOrThrow("SetMenuOptions");
}
void TrayMenuRecorder::PopulateTrayGameMenu()
{
    log_.LogOrThrow("PopulateTrayGameMenu");
}

void TrayMenuRecorder::PopupMenu(const QPoint&)
{
    log_.Log("PopupMenu");
    if (DuringMenu)
        DuringMenu();
}

void NotificationRecorder::PlaySound(const QString& path)
{
    log_.Log("PlaySound(" + path.toStdString() + ")");
}

int NotificationRecorder::ShowNotification()
{
    // Logs the pending move list. Answers are taken first in, first out; when the queue is empty
    // the answer is NotifyLater.
    log_.LogOrThrow("ShowNotification(" + Support::Globals().Mail.PendingMoveList + ")");
    if (NotifyAnswers.empty())
        return SysTraySupport::NotifyLater;
    const int answer = NotifyAnswers.front();
    NotifyAnswers.pop_front();
    return answer;
}

bool BoardRecorder::LoadChessSet()
{
    log_.Log("LoadChessSet");
    return ChessSetLoads;
}

BoardRecorder::~BoardRecorder()
{
    // The test is over: its board's pause is no longer anyone's.
    if (BoardPause)
        BoardPause->Abandon();
}

void BoardRecorder::OpenBoard(const Support::GameToOpen& game, bool returnToGameList)
{
    // A call with game id 7 and returnToGameList false is logged as "OpenBoard(7,no return)".
    log_.LogOrThrow("OpenBoard(" + std::to_string(game.GameId()) + (returnToGameList ? "" : ",no return")
                    + ")");
    // A second open destroys the earlier hold and makes a new one. BoardIsOpen is not changed
    // here; the test sets it.
    BoardPause.emplace();
}

bool SplashRecorder::ShowSplash()
{
    log_.Log("ShowSplash");
    return SplashShows;
}

void ShutdownRecorder::BackupDatabase()
{
    log_.Log("BackupDatabase");
}
void ShutdownRecorder::CloseHelp(QWidget&)
{
    log_.Log("CloseHelp");
}
void ShutdownRecorder::CloseDown(bool saveSettings)
{
    // The shut-down calls only log and never throw.
    log_.Log("CloseDown" + Flags({saveSettings}));
}
void ShutdownRecorder::EndProgram(int exitCode)
{
    log_.Log("EndProgram(" + std::to_string(exitCode) + ")");
}
void ShutdownRecorder::RefuseTrayClick(bool messageBox)
{
    log_.Log("RefuseTrayClick" + Flags({messageBox}));
}

} // namespace ShellTesting

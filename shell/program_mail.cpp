#include "shell/program_mail.h"

#include "foundation/message_box.h"
#include "foundation/modal_host.h"
#include "foundation/options_about_entry.h"
#include "foundation/program_state.h"
#include "foundation/qt_text.h"
#include "foundation/settings.h"
#include "platform/mail_account_settings.h"
#include "platform/mail_post_office.h"
#include "platform/waiting_moves_left.h"
#include "shell/status_window.h"
#include "store/move_files.h"
#include "store/waiting_moves.h"

#include <QFile>

#include <utility>

namespace SysTraySupport {

using Support::Q;

bool ProgramMessageSink::ShowMessage(const Support::MessageBoxCall& call)
{
    return OnWindowThread([&call] {
        // A message in the middle of a pass never lies under its status
        // window, which stays on top of every other window.
        const Support::StatusStepsAside aside;
        return Support::ShowMessage(call);
    });
}

void ProgramMessageSink::ShowSystemMessage(std::string_view text)
{
    OnWindowThread([text] {
        Support::CurrentModalHost().SystemMessage(Support::SystemMessageIcon::Warning,
                                                  QStringLiteral("Marrowdale"), Q(text));
    });
}

namespace {

// Runs a pass the program makes by itself: it asks the user nothing (no
// log-on dialog, no certificate question).
void Quietly(MailSupport::AccountMailService* accounts, const std::function<void()>& pass)
{
    if (accounts)
        accounts->SetQuiet(true);
    pass();
    if (accounts)
        accounts->SetQuiet(false);
}

} // namespace

// What a mail thread works with; shared with it, as an abandoned operation
// may outlive the wait for it.
struct ProgramMail::Session : MailSupport::LogonGuard, MailSupport::TransportWindows {
    std::unique_ptr<MailSupport::MailService> mail;
    std::function<void()> populateMenu;
    ProgramMessageSink sink;
    PickedMoveFile chooser;
    // The transport of the operation under way, on the mail thread.
    MailSupport::Transport* running = nullptr;
    // The service behind the session, when it is the account's.
    MailSupport::AccountMailService* accounts = nullptr;
    // The notes of folders no longer in use were settled since the start.
    bool settledAtStart = false;
    // Moves left waiting unread in post office folders the player no
    // longer uses, told once the operation that found them is over.
    MailSupport::LeftWaitingMoves leftWaiting;
    // The operation under way keeps them for the next one: the sign-on
    // with the account whose folder Create made anew, whose end decides
    // what the player must do to send them.
    bool holdLeftWaiting = false;

    // The first operation of the run settles what a change of folder
    // stopped half-way (the settings saved, the notes not yet settled)
    // left behind; notes that name no folder belong to the one in use.
    void SettleAtStart(MailSupport::Transport& t)
    {
        if (settledAtStart || !accounts)
            return;
        settledAtStart = true;
        const std::optional<MailSupport::MailAccount> stored = accounts->StoredPlaces();
        if (!stored) {
            // No folder to judge the notes by, until the player gives an
            // account; a list that cannot be read is told all the same.
            std::string why;
            t.Windows.WithDatabase([&] { MailSupport::ReadWaitingMoves(t.Folder, &why); });
            MailSupport::LeftWaitingMoves unreadable;
            unreadable.Unreadable = why;
            leftWaiting.Add(unreadable);
            return;
        }
        const std::string inUse = FolderName(*stored);
        leftWaiting.Add(MailSupport::SettleWaitingMoves(t, {inUse, inUse}));
    }

    // The player's step replaced the account (saved by now): when that
    // leaves a post office folder, its moves that may still wait unread
    // there are noted as not sent, for Resend to send into the folder in
    // use. A stop before this is settled at the next start.
    void AccountReplaced(const MailSupport::MailAccount& before, const MailSupport::MailAccount& now)
    {
        const std::string left = FolderName(before);
        if (!running || left.empty() || FolderName(now) == left)
            return;
        leftWaiting.Add(MailSupport::SettleWaitingMoves(*running, {FolderName(now), left}));
    }

    // The post office folder in use went, and the player's Create makes it
    // anew: what waited in it waits in the one that went. Marked before
    // the new one is made (false when the marks could not be written, so
    // that Create makes nothing), settled once it is.
    bool FolderMadeAnew(MailSupport::Transport& t, const std::string& folder,
                        MailSupport::FolderRenewal step)
    {
        const std::string whole = MailSupport::WholeFolderPath(folder).string();
        if (step == MailSupport::FolderRenewal::Making) {
            bool marked = false;
            t.Windows.WithDatabase([&] {
                marked = MailSupport::MarkWaitingInFolderGoing(t.Folder, {whole, whole}, whole);
            });
            return marked;
        }
        leftWaiting.Add(MailSupport::SettleWaitingMoves(t, {whole, whole, whole}));
        return true;
    }

    static std::string FolderName(const MailSupport::MailAccount& account)
    {
        const auto folder = MailSupport::PostOfficeFolderOf(account);
        return folder ? folder->string() : std::string();
    }

    void TellLeftWaiting(MailSupport::Transport& t)
    {
        if (std::exchange(holdLeftWaiting, false) || leftWaiting.Empty())
            return;
        MailSupport::TellLeftWaitingMoves(t.Folder, leftWaiting,
                                          t.State.MailOffline && !t.State.StandAloneMode);
        for (const MailSupport::LeftGame& game : leftWaiting.Games)
            t.State.ToldLeftWaiting.insert(game.Game.GAME_ID);
        leftWaiting = {};
    }

    bool GetLogonStatus() override
    {
        return OnWindowThread([] { return Support::GetLogonStatus(); });
    }
    void SetLogonStatus(bool status) override
    {
        OnWindowThread([status] { Support::SetLogonStatus(status); });
    }
    void ShowStatus(bool visible, const std::string& text) override
    {
        OnWindowThread([visible, &text] { Support::ShowStatus(visible, Q(text)); });
    }
    void PopulateTrayGameMenu() override
    {
        OnWindowThread([this] {
            if (populateMenu)
                populateMenu();
        });
    }
    // The windows write the game database too (the board saving a move):
    // never both at once.
    void WithDatabase(const std::function<void()>& work) override
    {
        OnWindowThread([&work] { work(); });
    }
};

ProgramMail::ProgramMail(std::unique_ptr<MailSupport::MailService> mail,
                         std::function<void()> populateMenu, std::shared_ptr<MailSupport::MailWait> wait)
    : session_(std::make_shared<Session>()),
      wait_(wait ? std::move(wait) : std::make_shared<MailSupport::MailWait>())
{
    accounts_ = dynamic_cast<MailSupport::AccountMailService*>(mail.get());
    session_->accounts = accounts_;
    if (accounts_)
        accounts_->SetAccountReplaced([session = session_.get()](const MailSupport::MailAccount& before,
                                                                 const MailSupport::MailAccount& now) {
            session->AccountReplaced(before, now);
        });
    if (accounts_)
        accounts_->SetFolderMadeAnew([this](const std::string& folder, MailSupport::FolderRenewal step) {
            return SettleFolderMadeAnew(folder, step);
        });
    session_->mail = std::move(mail);
    session_->populateMenu = std::move(populateMenu);
    Support::SetStatusMailHooks({[this] { return worker_.Busy(); },
                                 [wait = wait_] { return QString::fromStdString(wait->Describe()); },
                                 [this] { Cancel(); }});
}

ProgramMail::~ProgramMail()
{
    Support::SetStatusMailHooks({});
}

void ProgramMail::Cancel()
{
    if (worker_.Busy())
        wait_->Cancel();
}

bool ProgramMail::Reconnect()
{
    const bool declined = accounts_ && accounts_->Declined();
    if (worker_.Busy()
        || !reconnect_.TryOnTick(Support::Globals().Mail, Support::GetLogonStatus(), declined))
        return false;
    MailSupport::AccountMailService* accounts = accounts_;
    Run([accounts](MailSupport::Transport& t) {
        Quietly(accounts, [&t] { MailSupport::ConnectAndRetrieve(t, false, false, false); });
    });
    return true;
}

MailSupport::MailAccount ProgramMail::CurrentAccount()
{
    MailSupport::MailAccount account;
    MailSupport::AccountMailService* accounts = accounts_;
    if (accounts)
        Run([accounts, &account](MailSupport::Transport&) { account = accounts->CurrentAccount(); });
    return account;
}

bool ProgramMail::ApplyAccount(const MailSupport::MailAccount& account)
{
    bool kept = false;
    MailSupport::AccountMailService* accounts = accounts_;
    // The user asked for this sign-on: an old mark must not block it.
    Support::SetLogonStatus(false);
    Run([accounts, account, &kept](MailSupport::Transport& t) {
        kept = accounts && accounts->ChangeAccount(account);
        if (kept)
            MailSupport::ConnectAndRetrieve(t, false, true, true);
    });
    return kept;
}

bool ProgramMail::SettleFolderMadeAnew(const std::string& folder, MailSupport::FolderRenewal step)
{
    // The log-on dialog of a sign-on under way: that operation waits for
    // the dialog, on this thread, and tells what is settled as it ends.
    if (MailSupport::Transport* running = session_->running)
        return session_->FolderMadeAnew(*running, folder, step);
    // The dialog of the menu: the account it closes with signs on next
    // (ApplyAccount), and that operation tells what is settled here.
    const std::shared_ptr<Session> session = session_;
    // Shared: an operation the program abandons as it ends may outlive this.
    const auto done = std::make_shared<bool>(false);
    const bool ran = Run([session, folder, step, done](MailSupport::Transport& t) {
        *done = session->FolderMadeAnew(t, folder, step);
        session->holdLeftWaiting = true;
    });
    return ran && *done;
}

std::string ProgramMail::PickedMoveFile::PickMoveFile()
{
    // A window: on the window thread.
    return OnWindowThread([] {
        const auto& pick = Support::EntryWindows().PickMoveFile;
        return pick ? QFile::encodeName(pick()).toStdString() : std::string();
    });
}

MailSupport::MailService& ProgramMail::Service()
{
    return *session_->mail;
}

bool ProgramMail::Run(std::function<void(MailSupport::Transport&)> call)
{
    const std::shared_ptr<Session> session = session_;
    const std::string dataPath = QFile::encodeName(Support::Globals().DataPath).toStdString();
    return worker_.Run([session, dataPath, wait = wait_, call = std::move(call)] {
        // A Cancel given to an earlier operation is no Cancel of this one.
        wait->Begin();
        MailSupport::Transport transport{*session->mail,
                                         Database::DataFolder(dataPath, nullptr, &session->sink),
                                         Support::Globals().Mail,
                                         *session,
                                         *session,
                                         &session->chooser};
        // A game that arrives new names the player as a game started here
        // does: by the name the player's mails carry.
        transport.OwnName = [] {
            return OnWindowThread(
                [] { return MailSupport::OwnDisplayName(MailSupport::LoadMailAccount()); });
        };
        {
            session->running = &transport;
            const std::unique_ptr<Session, void (*)(Session*)> over(
                session.get(), [](Session* s) { s->running = nullptr; });
            session->SettleAtStart(transport);
            call(transport);
        }
        session->TellLeftWaiting(transport);
        wait->Enter(MailSupport::MailWait::Stage::Idle, std::string());
    });
}

void ProgramMail::ConnectAndRetrieve(bool importFile, bool showStatus, bool fetchAll)
{
    Run([=](MailSupport::Transport& t) {
        MailSupport::ConnectAndRetrieve(t, importFile, showStatus, fetchAll);
    });
}

void ProgramMail::RetrieveMoveMails(bool showStatus, bool fetchAll)
{
    // Without its status the pass is the timer's.
    MailSupport::AccountMailService* accounts = showStatus ? nullptr : accounts_;
    Run([=](MailSupport::Transport& t) {
        Quietly(accounts, [&] { MailSupport::RetrieveMoveMails(t, showStatus, fetchAll); });
    });
}

void ProgramMail::ImportMoveFiles(bool showStatus, bool pickFile)
{
    Run([=](MailSupport::Transport& t) { MailSupport::ImportMoveFiles(t, showStatus, pickFile); });
}

void ProgramMail::SignOff(bool showStatus)
{
    if (worker_.Busy()) {
        // A hung operation is no crash of the sign-on: the next start need
        // not speak of one.
        worker_.Abandon();
        Support::SetLogonStatus(false);
        return;
    }
    Run([=](MailSupport::Transport& t) { MailSupport::SignOff(t, showStatus); });
}

void ProgramMail::SetLogonStatus(bool status)
{
    Support::SetLogonStatus(status);
}

} // namespace SysTraySupport

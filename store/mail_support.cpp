#include "store/mail_support.h"

#include "store/arrival_merge.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/database_damage.h"
#include "store/move_files.h"
#include "store/own_payload.h"
#include "store/pass_refusals.h"
#include "store/payload_validation.h"
#include "store/text_values.h"
#include "store/unsent_moves.h"
#include "store/waiting_moves.h"

#include <exception>
#include <stdexcept>

namespace MailSupport {
namespace {

constexpr const char* StatusLoggingOn = "Logging on...";
constexpr const char* StatusRetrieving = "Retrieving games...";
constexpr const char* StatusQuitting = "Quiting Marrowdale...";

void ShowLogonCrashed(const Transport& t)
{
    ShowTransportMessage(
        t, Support::MsgIcon::Warning, "Email logon failer",
        "As some point in the past Marrowdale crashed while trying to connect to your email "
        "system.  You are now working off-line and will remain so until you choose Logon / "
        "Retrieve games from the system tray menu and successfully connect to your email "
        "client.",
        "Ok", Support::SoundCue::Refused);
}

// The service's own words follow, as for a failed send: what to mend
// (say, a post office folder that is not there) is named.
void ShowSignOnFailure(const Transport& t)
{
    std::string text = "Marrowdale failed to connect to your mail service.||Please ensure you are "
                       "logged onto a network and running an email client.  Marrowdale is now "
                       "running Offline.";
    if (const std::string why = t.Mail.LastError(); !why.empty())
        text += "||" + why;
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Network error.", text, "Ok",
                         Support::SoundCue::Refused);
}

void ShowSaveFailure(const Transport& t)
{
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Network error",
                         "An error occured trying to save the game information to the "
                         "database.||Please select Retrieve games... from the File menu and try "
                         "again.",
                         "OK", Support::SoundCue::Refused);
}

void ShowRetrieveFailure(const Transport& t)
{
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Network error",
                         "An error occured trying to retrieve some or all of the game information "
                         "from "
                             + t.Mail.InboxPlace()
                             + ".||Please select Retrieve games... from the File menu "
                               "and try again.",
                         "OK", Support::SoundCue::Refused);
}

void ShowTooLargeMail(const Transport& t, const InboxMessage& message)
{
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Game retrieval",
                         "A move mail from " + CleanSenderText(message.SenderAddress, SenderAddressLimit)
                             + " is larger than any game, so Marrowdale left it in "
                             + t.Mail.MessagePlace(message.Id) + ".",
                         "OK", Support::SoundCue::Refused);
}

// The failure's own words follow the message, so the player knows what
// to mend before he sends again.
void ShowTransmissionFailure(const Transport& t, const std::string& why)
{
    std::string text = "Marrowdale was unable to send your chess move.||Please re-open the game "
                       "and re-send it.";
    if (!why.empty())
        text += "||" + why;
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Transmission error.", text, "OK",
                         Support::SoundCue::Refused);
}

// The mail service's sign-on, the crash mark set while it runs. When the
// player asked for it (showStatus) "Logging on..." shows meanwhile, and a
// failure he did not break off himself is told with the service's reason;
// the status window stays up after a good one, for the caller to go on.
bool SignOnAndTell(Transport& t, bool showStatus)
{
    if (showStatus)
        t.Windows.ShowStatus(true, StatusLoggingOn);
    // The mark outlives only a sign-on that never came back.
    t.Logon.SetLogonStatus(true);
    const bool signedOn = t.Mail.SignOn();
    t.Logon.SetLogonStatus(false);
    if (signedOn || !showStatus)
        return signedOn;
    // The status window goes before the failure shows.
    t.Windows.ShowStatus(false, "");
    if (!t.Mail.Cancelled())
        ShowSignOnFailure(t);
    return false;
}

// Signs on again after the server dropped the connection. Inside the
// player's own pass it is his sign-on, and a refusal (a changed
// certificate, a changed password, a server gone) is told as the pass's
// first sign-on would tell it; the timer's passes stay silent.
bool SignOnAgain(Transport& t, bool showStatus)
{
    t.Mail.SignOff();
    if (!SignOnAndTell(t, showStatus))
        return false;
    if (showStatus)
        t.Windows.ShowStatus(true, StatusRetrieving);
    return true;
}

} // namespace

void ShowTransportMessage(const Transport& t, Support::MsgIcon icon, const std::string& caption,
                          const std::string& text, const std::string& button, Support::SoundCue sound)
{
    if (!t.Folder.messages)
        return;
    Support::MessageBoxCall call;
    call.icon = icon;
    call.caption = caption;
    call.text = text;
    call.okCaption = button;
    call.sound = sound;
    t.Folder.messages->ShowMessage(call);
}

std::string CleanSenderText(const std::string& text, std::size_t limit)
{
    const std::string clean(Database::TrimBlanks(CleanPayloadText(text)));
    return std::string(Database::TrimBlanks(Database::FirstCharacters(clean, limit)));
}

bool TellDatabaseDamage(Transport& t, bool onlyOnce)
{
    const auto damage = Database::FindDatabaseDamage(t.Folder);
    if (!damage)
        return false;
    const Support::MessageBoxCall call = Database::DatabaseDamageMessage(*damage);
    if (onlyOnce && t.State.ReportedDatabaseDamage == call.text)
        return true;
    t.State.ReportedDatabaseDamage = call.text;
    if (t.Folder.messages)
        t.Folder.messages->ShowMessage(call);
    return true;
}

void StartPass(Transport& t)
{
    t.Windows.WithDatabase([&t] {
        t.State.PendingMoveList.clear();
        t.State.NewMovesArrived = false;
    });
}

void EndPass(Transport& t)
{
    t.Windows.WithDatabase([&t] { Database::BackupDatabase(t.Folder, false); });
    t.Windows.PopulateTrayGameMenu();
}

bool ComposeMoveText(const Database::DataFolder& folder, std::int32_t gameID, GameRecord& record,
                     MoveList& moves, std::string& text)
{
    Database::FoundGame found = Database::FindGame(folder, gameID);
    if (!found.ok || !found.game)
        return false;
    record = std::move(*found.game);
    if (!Database::LoadGameMoves(folder, moves, gameID))
        return false;
    text = MoveMailText(record, moves);
    // What the opponent's program will check, checked here first: a game
    // it would refuse must not leave as if it had been sent.
    return CheckMovePayload(Support::ExtractMovePayload(text)).Passed();
}

bool DeliverMoveText(Transport& t, std::int32_t gameID, const MoveTextDelivery& deliver)
{
    std::size_t sentMoves = 0;
    bool delivered = false;
    // The note goes the moment the move is where the opponent can take it;
    // what the delivery does after that (removing its temporary name) no
    // longer decides whether the move was sent.
    auto confirm = [&] {
        if (delivered)
            return;
        delivered = true;
        t.Windows.WithDatabase([&] {
            // A note that cannot be taken away only tells of a sent move as
            // unsent, and the next send tries again.
            ForgetUnsentMove(t.Folder, gameID, sentMoves);
        });
    };
    bool noted = false;
    try {
        GameRecord record;
        MoveList moves;
        std::string text;
        if (!ComposeMoveText(t.Folder, gameID, record, moves, text)) {
            ShowTransmissionFailure(t, "The game could not be read from the game database, or it "
                                       "would not pass your opponent's checks.");
            return false;
        }
        // Noted before the transport starts (the save noted it already; a
        // game stored before there were notes is noted here), so that a
        // kill from here on leaves the move known as unsent.
        std::string unnoted;
        t.Windows.WithDatabase([&] {
            noted = NoteUnsentMove(t.Folder, UnsentMove{gameID, record.GAME_DATESTAMP, moves.size()},
                                   &unnoted);
        });
        if (!noted) {
            ShowTransmissionFailure(t, unnoted + " So nothing was sent.");
            return false;
        }
        sentMoves = moves.size();
        std::string why;
        if (!deliver(record, moves, text, confirm, why) && !delivered) {
            // The tray's games menu marks the game as not sent.
            t.Windows.PopulateTrayGameMenu();
            ShowTransmissionFailure(t, why);
            return false;
        }
    } catch (const std::exception& e) {
        if (!delivered) {
            if (noted)
                t.Windows.PopulateTrayGameMenu();
            ShowTransmissionFailure(t, e.what());
            return false;
        }
    }
    confirm();
    t.Windows.WithDatabase([&] { Database::BackupDatabase(t.Folder, false); });
    // The game's mark as not sent leaves the tray's games menu too.
    t.Windows.PopulateTrayGameMenu();
    return true;
}

void SignOn(Transport& t, bool showStatus)
{
    t.State.MailOffline = true;
    // Stand-alone games travel as move files: the program neither signs on
    // nor asks for a mail account, whatever account is stored.
    if (t.State.StandAloneMode)
        return;
    if (t.Logon.GetLogonStatus()) {
        // A caller's "Logging on..." goes before the report.
        if (showStatus)
            t.Windows.ShowStatus(false, "");
        ShowLogonCrashed(t);
        return;
    }
    if (t.Mail.IsSignedOn()) {
        t.State.MailOffline = false;
        return;
    }
    const bool signedOn = !t.State.NoNetwork && SignOnAndTell(t, showStatus);
    t.State.MailOffline = !signedOn;
    // A failed sign-on took its status window away as it told the failure.
    if (showStatus && (signedOn || t.State.NoNetwork))
        t.Windows.ShowStatus(false, "");
}

void SignOff(Transport& t, bool showStatus)
{
    if (showStatus)
        t.Windows.ShowStatus(true, StatusQuitting);
    t.Mail.SignOff();
    if (showStatus)
        t.Windows.ShowStatus(false, "");
}

void ConnectAndRetrieve(Transport& t, bool importFile, bool showStatus, bool fetchAll)
{
    SignOn(t, showStatus);
    if (importFile)
        ImportMoveFiles(t, showStatus, true);
    else if (!t.State.MailOffline)
        RetrieveMoveMails(t, showStatus, fetchAll);
    else if (t.State.StandAloneMode)
        ImportMoveFiles(t, showStatus, false);
}

bool SendMoveMail(Transport& t, std::int32_t gameID)
{
    std::string notice;
    bool waitingKept = true;
    const bool sent = DeliverMoveText(
        t, gameID,
        [&t, &notice, &waitingKept, gameID](const GameRecord& record, const MoveList& moves,
                                            const std::string& text,
                                            const std::function<void()>& delivered, std::string& why) {
            OutgoingMail mail;
            mail.RecipientAddress = record.GAME_OPPONENTS_EMAIL;
            mail.RecipientName = record.GAME_HOST ? record.GAME_BLACK_NAME : record.GAME_WHITE_NAME;
            mail.Subject = MoveMailSubject(moves.back());
            mail.Body = text;
            // A move that waits unread is known as such before its unsent
            // note goes, so that no kill leaves it waiting and forgotten.
            bool waitingNoted = false;
            auto noteWaiting = [&] {
                if (waitingNoted || t.Mail.SendNotice().empty())
                    return;
                waitingNoted = true;
                const WaitingMove waiting{{gameID, record.GAME_DATESTAMP, moves.size()},
                                          record.GAME_OPPONENTS_EMAIL,
                                          t.Mail.PostOfficeFolder()};
                t.Windows.WithDatabase([&] { waitingKept = NoteWaitingMove(t.Folder, waiting); });
            };
            mail.Delivered = [&] {
                noteWaiting();
                delivered();
            };
            if (t.Mail.Send(mail)) {
                noteWaiting();
                // Delivered where the opponent reads it: a note of an
                // earlier move of this game waiting elsewhere (one a change
                // of folder could not settle) is no longer to be told.
                if (!waitingNoted)
                    t.Windows.WithDatabase([&] { ForgetWaitingMoves(t.Folder, gameID); });
                notice = t.Mail.SendNotice();
                // Nothing will remember the move as waiting: the player must.
                if (!waitingKept)
                    notice += "||Marrowdale could not note this in " + std::string(WaitingMovesFileName)
                              + " in your data folder: should you choose another post office "
                                "folder, open this game and press Resend.";
                return true;
            }
            why = t.Mail.LastError();
            return false;
        });
    if (sent && !notice.empty() && (t.State.ToldUnopenedMailbox.insert(gameID).second || !waitingKept))
        ShowTransportMessage(t, Support::MsgIcon::Information, "Move waiting in the post office", notice,
                             "OK", Support::SoundCue::Information);
    return sent;
}

namespace {

// What the pass remembers a mail by: its id and, where the mail system
// may give a name again (the post office), which file it was.
std::string HandledKey(const InboxMessage& message)
{
    return message.Identity.empty() ? message.Id : message.Id + " " + message.Identity;
}

// Forgets the handled and told mails that are no longer listed, so that
// what the run remembers stays as large as the inbox, however many mails
// come and go.
void ForgetUnlisted(MailState& state, const std::vector<InboxMessage>& inbox)
{
    std::set<std::string> listed;
    for (const InboxMessage& message : inbox)
        if (IsMoveMailSubject(message.Subject))
            listed.insert(HandledKey(message));
    std::erase_if(state.HandledMails, [&](const std::string& key) { return !listed.count(key); });
    constexpr std::string_view MailKey = "mail:";
    std::erase_if(state.ToldArrivals, [&](const std::string& key) {
        return key.starts_with(MailKey) && !listed.count(key.substr(MailKey.size()));
    });
}

// Whether a mail whose read failed or brought nothing has left the inbox
// since the listing. Asking may find the connection lost, which ends the
// pass as a lost read does.
bool GoneSinceListed(Transport& t, const InboxMessage& message)
{
    const MailPresence presence = t.Mail.StillInInbox(message);
    if (presence == MailPresence::Unknown)
        throw std::runtime_error(t.Mail.LastError());
    return presence == MailPresence::Gone;
}

// At most this many later refused mails of a pass are named by their file.
constexpr std::size_t NamedRefusals = 10;

// What follows the first refusal of a pass in its one message: where each
// later refused mail stays (`places`; its file, in a post office), so that
// the player can delete the one he means; where a mail system names no
// file, or past NamedRefusals, they are counted as staying in `inbox`.
std::string MoreRefusedMails(const std::vector<std::string>& places, const std::string& inbox)
{
    std::vector<std::string> named;
    std::size_t unnamed = 0;
    for (const std::string& place : places) {
        if (place != inbox && named.size() < NamedRefusals)
            named.push_back(place);
        else
            ++unnamed;
    }
    std::string text = places.size() == 1
                           ? "||One more move mail of this pass was not stored either; it stays in "
                           : "||" + std::to_string(places.size())
                                 + " more move mails of this pass were not stored either; they stay in ";
    if (named.empty())
        return text + inbox + ".";
    for (std::size_t i = 0; i < named.size(); ++i)
        text += (i == 0 ? "" : i + 1 == named.size() && !unnamed ? " and " : ", ") + named[i];
    if (unnamed)
        text += ", and " + (unnamed == 1 ? std::string("one more") : std::to_string(unnamed) + " more")
                + " in " + inbox;
    return text + ".";
}

// The last words of a pass's refusals: each start's first pass reads the
// whole inbox again, so the mails left there are told again until the
// player deletes them.
std::string RefusalsComeBack(std::size_t refused, const std::string& place)
{
    return refused == 1 ? "||Marrowdale tells this again each time it starts while that mail stays in "
                              + place + "; delete it there to stop this message."
                        : "||Marrowdale tells this again each time it starts while those mails stay in "
                              + place + "; delete them there to stop this message.";
}

} // namespace

void RetrieveMoveMails(Transport& t, bool showStatus, bool fetchAll)
{
    if (showStatus)
        t.Windows.ShowStatus(true, StatusRetrieving);
    const InboxScope scope = fetchAll ? InboxScope::All : InboxScope::UnreadOnly;
    std::vector<InboxMessage> inbox;
    // Servers close idle connections; only a second failure means off-line
    // (the user's Cancel at once). A listing that fails after a good sign-on
    // again is not told: the tray icon shows the program off-line.
    if (!t.Mail.ListInbox(scope, inbox)
        && (t.Mail.Cancelled() || !SignOnAgain(t, showStatus) || !t.Mail.ListInbox(scope, inbox))) {
        t.State.MailOffline = true;
        if (showStatus)
            t.Windows.ShowStatus(false, "");
        return;
    }
    StartPass(t);
    ForgetUnlisted(t.State, inbox);
    std::set<std::string>& handled = t.State.HandledMails;
    // Nothing a sender puts in the inbox holds the pass up: its refusals
    // are told in one message once the pass is over, and its questions
    // asked once every honest mail is stored.
    PassRefusals refusals(t.Folder.messages);
    Transport pass = t;
    pass.Folder.messages = &refusals;
    ArrivalQuestions questions;
    bool unreadable = false;
    // The pass's status window goes before its messages show.
    auto finish = [&] {
        if (showStatus)
            t.Windows.ShowStatus(false, "");
        refusals.Tell(
            [&t](const std::vector<std::string>& places) {
                return MoreRefusedMails(places, t.Mail.InboxPlace());
            },
            [&t](std::size_t refused) { return RefusalsComeBack(refused, t.Mail.InboxPlace()); });
        if (unreadable)
            ShowRetrieveFailure(t);
    };
    try {
        for (const InboxMessage& message : inbox) {
            // No move mail is judged again at no cost, and not remembered.
            if (!IsMoveMailSubject(message.Subject))
                continue;
            refusals.Judging(t.Mail.MessagePlace(message.Id));
            const std::string key = HandledKey(message);
            const bool seenBefore = handled.count(key) > 0;
            if (!fetchAll && seenBefore)
                continue;
            if (message.TooLarge) {
                // Never fetched; told once, as polling passes over it.
                if (!seenBefore)
                    ShowTooLargeMail(pass, message);
                handled.insert(key);
                continue;
            }
            std::string body;
            const bool read = t.Mail.ReadBody(message.Id, body);
            // A lost connection ends the pass with this mail and the rest
            // unmarked.
            if (!read && !t.Mail.IsSignedOn())
                throw std::runtime_error(t.Mail.LastError());
            // The other copy on this address may have taken the mail since
            // the listing: no failure, and nothing to tell.
            if ((!read || body.empty()) && GoneSinceListed(t, message))
                continue;
            if (!read) {
                // A mail that cannot be read is told about once and passed
                // over.
                unreadable = unreadable || !seenBefore;
                handled.insert(key);
                continue;
            }
            const std::string payload = Support::ExtractMovePayload(body);
            const bool valid = ValidateMovePayload(payload, false, pass.Folder.messages);
            const auto game = valid ? ReadMovePayload(payload) : std::nullopt;
            if (!game) {
                // Left in the inbox; polling does not report it again.
                handled.insert(key);
                continue;
            }
            const ArrivalSender sender{message.SenderName, message.SenderAddress};
            if (SentByThisCopy(t, *game, sender)) {
                // Our own move to a player who shares this inbox: it stays
                // there for the other copy.
                handled.insert(key);
                continue;
            }
            const ArrivalSource source{"mail:" + key,
                                       "A move mail from "
                                           + CleanSenderText(message.SenderAddress, SenderAddressLimit),
                                       "in " + t.Mail.MessagePlace(message.Id)};
            auto settle = [&t, &handled, id = message.Id, key](ArrivalAction action) {
                if (action == ArrivalAction::Delete && !t.Mail.Delete(id))
                    throw std::runtime_error(t.Mail.LastError());
                if (action == ArrivalAction::Delete || action == ArrivalAction::Keep)
                    handled.insert(key);
            };
            const ArrivalAction action =
                StoreArrivingGame(pass, *game, sender, source, questions, settle);
            if (action == ArrivalAction::Failed) {
                // The mail stays in the inbox for the next pass.
                finish();
                if (!TellDatabaseDamage(t, true))
                    ShowSaveFailure(t);
                return;
            }
            if (action != ArrivalAction::Deferred)
                settle(action);
        }
        if (!questions.questions.empty()) {
            if (showStatus)
                t.Windows.ShowStatus(false, "");
            if (!AskArrivalQuestions(pass, questions)) {
                finish();
                if (!TellDatabaseDamage(t, true))
                    ShowSaveFailure(t);
                return;
            }
        }
        EndPass(t);
    } catch (const std::exception&) {
        // Cancelled half-way: what is not merged stays in the inbox, unmarked,
        // for the next pass; the user asked for no report.
        const bool cancelled = t.Mail.Cancelled();
        unreadable = unreadable || !cancelled;
        finish();
        if (cancelled)
            t.State.MailOffline = true;
        return;
    }
    finish();
}

} // namespace MailSupport

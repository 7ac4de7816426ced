// Games travelling as move mails between two players' programs, the same
// table of scenarios over every mail service: a new game arrives as a new
// game, the reply merges back, broken, duplicate and unrelated mails are
// handled, the polling pass and the start-up pass see what they should, and
// an unreachable mail system leaves the program off-line with nothing lost.
#include "tests/mail/transport_scenario.h"

#include "platform/mail_internet.h"
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "store/database.h"
#include "store/file_system.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace MailTesting {
namespace {

TEST_P(TransportScenario, NewGameArrivesAndTheReplyMergesBack)
{
    AliceStartsGame();
    EXPECT_EQ(world->Subjects(1), (std::vector<std::string>{"Marrowdale : e4, Good luck"}));

    // Bob's program starts and takes every mail.
    MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
    EXPECT_FALSE(bob->state.MailOffline);
    EXPECT_EQ(bob->state.PendingMoveList, "2;");
    EXPECT_TRUE(bob->state.NewMovesArrived);
    EXPECT_TRUE(bob->sink.calls.empty()) << bob->sink.calls.front().text;
    EXPECT_TRUE(world->Subjects(1).empty());
    const GameRecord arrived = bob->Game(2);
    EXPECT_EQ(arrived.GAME_STATUS, StatusPlayersMove);
    EXPECT_FALSE(arrived.GAME_HOST);
    EXPECT_EQ(arrived.GAME_OPPONENTS_ID, 1);
    EXPECT_EQ(arrived.GAME_DATESTAMP, TransportScenario::Datestamp);
    EXPECT_EQ(arrived.GAME_WHITE_NAME, world->Name(0));
    EXPECT_EQ(arrived.GAME_BLACK_NAME, world->Name(1));
    EXPECT_EQ(arrived.GAME_OPPONENTS_NAME, world->Name(0));
    EXPECT_EQ(arrived.GAME_OPPONENTS_EMAIL, world->Address(0));
    EXPECT_EQ(bob->Moves(2), (MoveList{Move(1, "5254", "e4", "Good luck")}));
    EXPECT_EQ(bob->windows.menuRebuilds, 1);

    // His reply finds Alice's game by her id and the datestamp.
    bob->Reply(2, Move(2, "5755", "e5"));
    ASSERT_TRUE(MailSupport::SendMoveMail(bob->transport, 2));
    ASSERT_TRUE(world->WaitForMail(0, 1));
    EXPECT_EQ(world->Subjects(0), (std::vector<std::string>{"Marrowdale : e5, No comment."}));
    MailSupport::RetrieveMoveMails(alice->transport, false, false);
    EXPECT_EQ(alice->state.PendingMoveList, "1;");
    EXPECT_TRUE(alice->state.NewMovesArrived);
    const GameRecord back = alice->Game(1);
    EXPECT_EQ(back.GAME_STATUS, StatusPlayersMove);
    EXPECT_EQ(back.GAME_OPPONENTS_ID, 2);
    EXPECT_EQ(back.GAME_WHITE_NAME, world->Name(0));
    EXPECT_EQ(back.GAME_OPPONENTS_EMAIL, world->Address(1));
    EXPECT_EQ(alice->Moves(1).size(), 2u);
    EXPECT_EQ(alice->Games().size(), 1u);
    EXPECT_TRUE(world->Subjects(0).empty());

    // Alice's next move is found on Bob's side by her id and the datestamp.
    alice->Reply(1, Move(3, "7163", "Nf3"));
    ASSERT_TRUE(MailSupport::SendMoveMail(alice->transport, 1));
    ASSERT_TRUE(world->WaitForMail(1, 1));
    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    EXPECT_EQ(bob->state.PendingMoveList, "2;");
    EXPECT_EQ(bob->Moves(2).size(), 3u);
    EXPECT_EQ(bob->Games().size(), 2u);
}

TEST_P(TransportScenario, AMailOverTheLimitIsNeverFetchedAndToldOnce)
{
    // Larger than any game, in lines as a mail carries them, ahead of the
    // honest move mail.
    std::string huge = "<<MARROWDALE:";
    const std::string line = std::string(76, 'x') + "\r\n";
    while (huge.size() <= Database::ReceivedInputLimit)
        huge += line;
    world->Inject(1, "Mallory", "mallory@example.org", "Marrowdale : e4, No comment.", huge);
    AliceStartsGame();
    const auto* internet = dynamic_cast<const MailSupport::InternetMailService*>(bob->mail.get());

    MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
    EXPECT_FALSE(bob->state.MailOffline);
    EXPECT_EQ(bob->Moves(2), (MoveList{Move(1, "5254", "e4", "Good luck")}));
    ASSERT_EQ(bob->sink.calls.size(), 1u);
    // Where it stays, in the transport's own terms: a server's Inbox, or
    // in the post office the mail's own file, the one left in the mailbox.
    std::string kept = bob->mail->InboxPlace();
    if (const auto* office = dynamic_cast<const MailSupport::PostOfficeMailService*>(bob->mail.get())) {
        const std::filesystem::path box = office->MaildirOf(world->Address(1));
        const std::vector<MailSupport::Maildir::Entry> left = MailSupport::Maildir::Scan(box);
        ASSERT_EQ(left.size(), 1u);
        kept = "the file " + MailSupport::Maildir::PathOf(box, left[0]).string();
    }
    EXPECT_EQ(bob->sink.calls[0].text,
              "A move mail from mallory@example.org is larger than any game, so "
              "Marrowdale left it in "
                  + kept + ".||Marrowdale tells this again each time it starts while that mail stays in "
                  + bob->mail->InboxPlace() + "; delete it there to stop this message.");
    // The whole pass, log-on and honest mail included, came nowhere near it.
    if (internet) {
        EXPECT_LT(internet->BytesReceived(), std::uint64_t{256} << 10);
    }

    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
    EXPECT_EQ(bob->sink.calls.size(), 1u);
    if (internet) {
        EXPECT_LT(internet->BytesReceived(), std::uint64_t{512} << 10);
    }
    EXPECT_EQ(world->Subjects(1), (std::vector<std::string>{"Marrowdale : e4, No comment."}));
}

TEST_P(TransportScenario, BrokenDuplicateAndUnrelatedMails)
{
    world->Inject(1, "Mallory", "mallory@example.org", "Marrowdale : e4, No comment.",
                  "<<MARROWDALE:not a game:MARROWDALE>>");
    world->Inject(1, "Carol", "carol@example.org", "Lunch on Friday?", "Noon?");
    AliceStartsGame();

    MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
    ASSERT_EQ(bob->sink.Captions(), (std::vector<std::string>{"Message retrival error"}));
    EXPECT_NE(bob->sink.calls[0].text.find("Validation progress : 1."), std::string::npos);
    EXPECT_EQ(bob->state.PendingMoveList, "2;");
    EXPECT_EQ(world->Subjects(1),
              (std::vector<std::string>{"Marrowdale : e4, No comment.", "Lunch on Friday?"}));

    // The same game again (a delete that failed, a resend) adds nothing.
    world->Inject(1, world->Name(0), world->Address(0), "Marrowdale : e4, Good luck", AlicesMoveText());
    bob->sink.calls.clear();
    MailSupport::RetrieveMoveMails(bob->transport, false, true);
    EXPECT_EQ(bob->state.PendingMoveList, "");
    EXPECT_FALSE(bob->state.NewMovesArrived);
    EXPECT_EQ(bob->Games().size(), 2u);
    EXPECT_EQ(bob->Moves(2).size(), 1u);
    EXPECT_EQ(bob->sink.Captions(), (std::vector<std::string>{"Message retrival error"}));
    EXPECT_EQ(world->Subjects(1),
              (std::vector<std::string>{"Marrowdale : e4, No comment.", "Lunch on Friday?"}));
}

TEST_P(TransportScenario, PollingTakesUnreadMailsAndStartUpTakesAll)
{
    MailSupport::SignOn(bob->transport, false);
    ASSERT_FALSE(bob->state.MailOffline);
    AliceStartsGame();
    if (world->MarkAllRead(1)) {
        MailSupport::RetrieveMoveMails(bob->transport, false, false);
        EXPECT_EQ(bob->state.PendingMoveList, "");
        EXPECT_EQ(bob->Games().size(), 1u);
        EXPECT_EQ(world->Subjects(1).size(), 1u);
        MailSupport::RetrieveMoveMails(bob->transport, false, true);
        EXPECT_EQ(bob->state.PendingMoveList, "2;");
        EXPECT_TRUE(world->Subjects(1).empty());
    }

    // A broken mail is reported by the pass that first sees it; later
    // polling leaves it be, the next manual or start-up pass reports it again.
    world->Inject(1, "Mallory", "mallory@example.org", "Marrowdale : e4, No comment.",
                  "<<MARROWDALE:1|2|3:MARROWDALE>>");
    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    EXPECT_EQ(bob->sink.calls.size(), 1u);
    bob->Reply(2, Move(2, "5755", "e5"));
    alice->Reply(1, Move(2, "5755", "e5"));
    alice->Reply(1, Move(3, "0000", "Draw offer"));
    ASSERT_TRUE(MailSupport::SendMoveMail(alice->transport, 1));
    ASSERT_TRUE(world->WaitForMail(1, 2));
    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    EXPECT_EQ(bob->sink.calls.size(), 1u);
    EXPECT_FALSE(bob->state.PendingMoveList.empty());
    EXPECT_EQ(world->Subjects(1).size(), 1u);
    MailSupport::RetrieveMoveMails(bob->transport, false, true);
    EXPECT_EQ(bob->sink.calls.size(), 2u);
}

TEST_P(TransportScenario, UnreachableMailSystemLeavesTheProgramOffline)
{
    AliceStartsGame();
    Player offline(world->DeadService(1), bob->temp.Path());
    MailSupport::ConnectAndRetrieve(offline.transport, false, true, true);
    EXPECT_TRUE(offline.state.MailOffline);
    ASSERT_EQ(offline.sink.Captions(), (std::vector<std::string>{"Network error."}));
    // The service's own words follow.
    ASSERT_FALSE(offline.mail->LastError().empty());
    EXPECT_EQ(offline.sink.calls[0].text,
              "Marrowdale failed to connect to your mail service.||Please ensure you are logged "
              "onto a network and running an email client.  Marrowdale is now running Offline.||"
                  + offline.mail->LastError());
    EXPECT_EQ(offline.sink.calls[0].okCaption, "Ok");
    EXPECT_EQ(offline.windows.statuses, (std::vector<std::string>{"Logging on...", "(hidden)"}));
    // Nothing lost: the game waits on the server, the database is as it was.
    EXPECT_EQ(world->Subjects(1).size(), 1u);
    EXPECT_EQ(offline.Games().size(), 1u);
    // A sign-on that came back, even with a refusal, is no crash: the next
    // one tries again without a word of one.
    EXPECT_FALSE(offline.logon.status);
    offline.sink.calls.clear();
    MailSupport::SignOn(offline.transport, false);
    EXPECT_TRUE(offline.sink.calls.empty());

    // Once the mail system is back the mail is still there to be fetched.
    MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
    EXPECT_EQ(bob->state.PendingMoveList, "2;");
}

// The failure names where the mails stay in the service's own terms.
std::string RetrieveFailureText(const MailSupport::MailService& mail)
{
    return "An error occured trying to retrieve some or all of the game information from "
           + mail.InboxPlace() + ".||Please select Retrieve games... from the File menu and try again.";
}

// A player's service, every call passed on to the service under it, for a
// test to step in before one of them.
class PassedOn : public MailSupport::MailService {
public:
    explicit PassedOn(std::unique_ptr<MailSupport::MailService> inner) : inner_(std::move(inner)) { }
    bool SignOn() override { return inner_->SignOn(); }
    void SignOff() override { inner_->SignOff(); }
    bool IsSignedOn() const override { return inner_->IsSignedOn(); }
    bool ListInbox(MailSupport::InboxScope scope,
                   std::vector<MailSupport::InboxMessage>& messages) override
    {
        return inner_->ListInbox(scope, messages);
    }
    bool ReadBody(const std::string& id, std::string& body) override
    {
        return inner_->ReadBody(id, body);
    }
    MailSupport::MailPresence StillInInbox(const MailSupport::InboxMessage& message) override
    {
        return inner_->StillInInbox(message);
    }
    bool Delete(const std::string& id) override { return inner_->Delete(id); }
    bool Send(const MailSupport::OutgoingMail& mail) override { return inner_->Send(mail); }
    std::string LastError() const override { return inner_->LastError(); }
    std::string InboxPlace() const override { return inner_->InboxPlace(); }

private:
    std::unique_ptr<MailSupport::MailService> inner_;
};

// A player's service whose first body read finds the connection dropped by
// the server.
class DroppedAtFirstRead : public PassedOn {
public:
    DroppedAtFirstRead(std::unique_ptr<MailSupport::MailService> inner, MailWorld& world)
        : PassedOn(std::move(inner)), world_(world)
    {
    }
    bool ReadBody(const std::string& id, std::string& body) override
    {
        if (!dropped_) {
            dropped_ = true;
            Dropped = world_.DropConnections(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return PassedOn::ReadBody(id, body);
    }
    bool Dropped = false;

private:
    MailWorld& world_;
    bool dropped_ = false;
};

// A pass that fails part-way marks nothing it did not handle: the next
// poll brings the mail it failed on and every mail after it.
TEST_P(TransportScenario, ConnectionLostWhileReadingHidesNothingFromTheNextPoll)
{
    Player polling(std::make_unique<DroppedAtFirstRead>(world->NewService(1), *world), bob->temp.Path());
    MailSupport::SignOn(polling.transport, false);
    world->Inject(1, "Mallory", "mallory@example.org", "Marrowdale : e4, No comment.",
                  "<<MARROWDALE:1|2|3:MARROWDALE>>");
    AliceStartsGame();
    MailSupport::RetrieveMoveMails(polling.transport, false, false);
    if (!static_cast<DroppedAtFirstRead&>(*polling.mail).Dropped)
        GTEST_SKIP() << "no connection to drop";
    ASSERT_EQ(polling.sink.Captions(), (std::vector<std::string>{"Network error"}));
    EXPECT_EQ(polling.sink.calls[0].text, RetrieveFailureText(*polling.mail));
    EXPECT_EQ(polling.state.PendingMoveList, "");
    EXPECT_EQ(world->Subjects(1).size(), 2u);

    MailSupport::RetrieveMoveMails(polling.transport, false, false);
    EXPECT_FALSE(polling.state.MailOffline);
    EXPECT_EQ(polling.state.PendingMoveList, "2;");
    EXPECT_EQ(polling.sink.Captions(),
              (std::vector<std::string>{"Network error", "Message retrival error"}));
    EXPECT_EQ(world->Subjects(1), (std::vector<std::string>{"Marrowdale : e4, No comment."}));
}

// A mail the mail library cannot decode is told about once and passed
// over; the pass goes on with the mail after it.
TEST_P(TransportScenario, UnreadableMailIsReportedOnceAndTheNextOneMerged)
{
    if (!world->InjectUnreadable(1, "Mallory", "mallory@example.org", "Marrowdale : e4, No comment."))
        GTEST_SKIP() << "every body reads here";
    MailSupport::SignOn(bob->transport, false);
    AliceStartsGame();
    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    ASSERT_EQ(bob->sink.Captions(), (std::vector<std::string>{"Network error"}));
    EXPECT_EQ(bob->sink.calls[0].text, RetrieveFailureText(*bob->mail));
    EXPECT_EQ(bob->state.PendingMoveList, "2;");
    EXPECT_EQ(world->Subjects(1), (std::vector<std::string>{"Marrowdale : e4, No comment."}));

    // Neither the next poll nor a full pass tells about it again.
    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    MailSupport::RetrieveMoveMails(bob->transport, false, true);
    EXPECT_EQ(bob->sink.calls.size(), 1u);
    EXPECT_FALSE(bob->state.MailOffline);
    EXPECT_EQ(world->Subjects(1).size(), 1u);
}

// The other copy on Bob's address signs on, takes the mail of `subject`
// out of the inbox (a move it stores) and signs off; whether it took it.
bool TheOtherCopyTakes(MailSupport::MailService& otherCopy, const std::string& subject)
{
    bool took = false;
    std::vector<MailSupport::InboxMessage> inbox;
    EXPECT_TRUE(otherCopy.SignOn()) << otherCopy.LastError();
    EXPECT_TRUE(otherCopy.ListInbox(MailSupport::InboxScope::All, inbox));
    for (const MailSupport::InboxMessage& message : inbox)
        if (message.Subject == subject)
            took = otherCopy.Delete(message.Id);
    otherCopy.SignOff();
    return took;
}

// One of two copies sharing Bob's address. After this copy has listed the
// inbox, the other copy takes the mail of `subject` (a move it stores) out
// of it before this one reads it.
class SharingTheAddress : public PassedOn {
public:
    // The other copy takes the mail of `subject` as this one is about to
    // read the mail of `whileReading` (that very mail when not given).
    SharingTheAddress(std::unique_ptr<MailSupport::MailService> inner,
                      std::unique_ptr<MailSupport::MailService> otherCopy, std::string subject,
                      std::string whileReading = {})
        : PassedOn(std::move(inner)), otherCopy_(std::move(otherCopy)), subject_(std::move(subject)),
          whileReading_(whileReading.empty() ? subject_ : std::move(whileReading))
    {
    }
    bool ListInbox(MailSupport::InboxScope scope,
                   std::vector<MailSupport::InboxMessage>& messages) override
    {
        const bool listed = PassedOn::ListInbox(scope, messages);
        // This copy reads that mail first, in whatever order the mail
        // system lists them.
        std::stable_partition(messages.begin(), messages.end(),
                              [this](const MailSupport::InboxMessage& message) {
                                  return message.Subject == whileReading_;
                              });
        for (const MailSupport::InboxMessage& message : messages)
            if (message.Subject == whileReading_)
                taking_ = message.Id;
        return listed;
    }
    bool ReadBody(const std::string& id, std::string& body) override
    {
        if (id == taking_ && !Taken)
            Taken = TheOtherCopyTakes(*otherCopy_, subject_);
        return PassedOn::ReadBody(id, body);
    }
    bool Taken = false;

private:
    std::unique_ptr<MailSupport::MailService> otherCopy_;
    std::string subject_;
    std::string whileReading_;
    std::string taking_;
};

// The other copy took its mail, and this one told nothing, stayed on-line
// and stored the one move mail meant for it.
void ExpectTakenUntoldAndStored(const Player& copy, bool taken)
{
    EXPECT_TRUE(taken);
    EXPECT_TRUE(copy.sink.calls.empty()) << copy.sink.calls.front().text;
    EXPECT_FALSE(copy.state.MailOffline);
    EXPECT_EQ(copy.state.PendingMoveList, "1;");
}

// Two copies share Bob's address, and the other copy takes a mail between
// this one's listing and its read of it: however the mail system answers
// that read (it fails, or brings an empty body), the mail is no failure.
// Neither the timer's pass nor the player's Retrieve tells anything, and the
// pass stores Alice's game, which came after it.
TEST_P(TransportScenario, AMailTheOtherCopyTookBeforeItsReadIsPassedOverUntold)
{
    const std::string taken = "Marrowdale : d4, Taken by the other copy";
    for (const bool playersRetrieve : {false, true}) {
        SCOPED_TRACE(playersRetrieve ? "the player's Retrieve" : "the timer's pass");
        const std::int32_t game = playersRetrieve ? 2 : 1;
        ASSERT_NO_FATAL_FAILURE(TheOtherCopysMailThenAlicesMove(taken, game));
        Player copy(
            std::make_unique<SharingTheAddress>(world->NewService(1), world->NewService(1), taken));
        if (playersRetrieve) {
            MailSupport::ConnectAndRetrieve(copy.transport, false, true, true);
        } else {
            MailSupport::SignOn(copy.transport, false);
            MailSupport::RetrieveMoveMails(copy.transport, false, false);
        }
        ExpectTakenUntoldAndStored(copy, static_cast<SharingTheAddress&>(*copy.mail).Taken);
        ASSERT_EQ(copy.Games().size(), 1u);
        EXPECT_EQ(copy.Game(1).GAME_OPPONENTS_ID, game);
        EXPECT_TRUE(world->Subjects(1).empty());
    }
}

// The other copy on Bob's address takes an earlier move mail while this one
// reads a later one: an IMAP server tells of that inside its answer to the
// read, which leaves the mail library counting a message no longer there.
// The move is stored and its mail removed all the same, the mail taken is
// passed over, and nothing is told.
TEST_P(TransportScenario, AMailTakenWhileAnotherIsReadLeavesTheCountTrue)
{
    const std::string other = "Marrowdale : d4, Taken by the other copy";
    ASSERT_NO_FATAL_FAILURE(TheOtherCopysMailThenAlicesMove(other));
    Player copy(std::make_unique<SharingTheAddress>(world->NewService(1), world->NewService(1), other,
                                                    "Marrowdale : e4, No comment."));
    MailSupport::SignOn(copy.transport, false);
    MailSupport::RetrieveMoveMails(copy.transport, false, false);
    ExpectTakenUntoldAndStored(copy, static_cast<SharingTheAddress&>(*copy.mail).Taken);
    EXPECT_TRUE(world->Subjects(1).empty());
}

// Two copies share Bob's address, and the other copy takes a mail between
// this copy's log-on and its read of that mail's headers (a POP3 listing
// logs on afresh and sees the inbox as it was then). The pass passes over
// the mail at once, nowhere near the 30 seconds a silent server is given,
// tells nothing, stays on-line and stores Alice's game.
TEST_P(TransportScenario, AMailTheOtherCopyTookBeforeItsHeadersWereReadIsPassedOverAtOnce)
{
    const std::string taken = "Marrowdale : d4, Taken by the other copy";
    const std::unique_ptr<MailSupport::MailService> otherCopy = world->NewService(1);
    // Set on the relay's thread while this one waits for its header.
    std::atomic<bool> took{false};
    std::unique_ptr<MailSupport::MailService> service =
        world->ServiceInterruptedBeforeHeaders(1, [&] { took = TheOtherCopyTakes(*otherCopy, taken); });
    if (!service)
        GTEST_SKIP() << "no listing here logs on before it reads the headers";
    ASSERT_NO_FATAL_FAILURE(TheOtherCopysMailThenAlicesMove(taken));
    Player copy(std::move(service));
    MailSupport::SignOn(copy.transport, false);
    const auto start = std::chrono::steady_clock::now();
    MailSupport::RetrieveMoveMails(copy.transport, false, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ExpectTakenUntoldAndStored(copy, took);
    EXPECT_TRUE(world->Subjects(1).empty());
}

// The server drops the connection in the same place, between the log-on
// and the listing's first header question: a lost connection, not a mail
// gone, so the pass signs on again, stores the move and tells nothing.
TEST_P(TransportScenario, AConnectionDroppedBeforeTheListingsHeaderQuestionIsRestoredOnce)
{
    std::atomic<bool> dropped{false};
    std::unique_ptr<MailSupport::MailService> service =
        world->ServiceInterruptedBeforeHeaders(1, [&] { dropped = world->DropConnections(1); });
    if (!service)
        GTEST_SKIP() << "no listing here logs on before it reads the headers";
    AliceStartsGame();
    Player copy(std::move(service));
    MailSupport::SignOn(copy.transport, false);
    const auto start = std::chrono::steady_clock::now();
    MailSupport::RetrieveMoveMails(copy.transport, false, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(copy.state.MailOffline);
    EXPECT_EQ(copy.state.PendingMoveList, "1;");
    EXPECT_TRUE(copy.sink.calls.empty()) << copy.sink.calls.at(0).text;
    EXPECT_TRUE(world->Subjects(1).empty());
}

TEST_P(TransportScenario, DroppedConnectionIsRestoredOnce)
{
    MailSupport::SignOn(bob->transport, false);
    AliceStartsGame();
    if (!world->DropConnections(1))
        GTEST_SKIP() << "no connection to drop";
    MailSupport::RetrieveMoveMails(bob->transport, false, false);
    EXPECT_FALSE(bob->state.MailOffline);
    EXPECT_EQ(bob->state.PendingMoveList, "2;");
    EXPECT_TRUE(bob->sink.calls.empty());
}

// Alice and Bob each begin game 1 of their databases against the other in
// the same minute under the same title, with the same first move, and
// send it; then each answers the other's game. Each copy stores the
// other's game as a game of its own, each answer lands in the game it
// answers, both inboxes end empty and nothing is told: whether each plays
// under a name of his own or both under one name, which only the mail's
// sender address then tells apart.
TEST_P(TransportScenario, GamesBegunAlikeStayTwoGames)
{
    ASSERT_TRUE(Database::DeleteGame(bob->transport.Folder, 1));
    auto play = [&](const std::string& oneName) {
        Player* players[] = {alice.get(), bob.get()};
        for (Player* player : players)
            MailSupport::SignOn(player->transport, false);
        for (int p = 0; p < 2; ++p) {
            GameRecord game = NewMailGame(1, world->Name(1 - p), world->Address(1 - p), Datestamp);
            game.GAME_WHITE_NAME = oneName.empty() ? world->Name(p) : oneName;
            players[p]->Store(game, {Move(1, "5254", "e4")});
            ASSERT_TRUE(MailSupport::SendMoveMail(players[p]->transport, 1));
        }
        auto bothRetrieve = [&](const std::string& arrivedIn) {
            for (int p = 0; p < 2; ++p) {
                ASSERT_TRUE(world->WaitForMail(p, 1));
                MailSupport::RetrieveMoveMails(players[p]->transport, false, false);
            }
            for (int p = 0; p < 2; ++p) {
                SCOPED_TRACE(world->Name(p));
                EXPECT_TRUE(world->Subjects(p).empty());
                EXPECT_TRUE(players[p]->sink.calls.empty()) << players[p]->sink.calls.at(0).text;
                EXPECT_EQ(players[p]->state.PendingMoveList, arrivedIn);
                players[p]->state.PendingMoveList.clear();
                ASSERT_EQ(players[p]->Games().size(), 2u);
                EXPECT_FALSE(players[p]->Game(2).GAME_HOST);
                EXPECT_EQ(players[p]->Game(2).GAME_WHITE_NAME, world->Name(1 - p));
            }
        };
        ASSERT_NO_FATAL_FAILURE(bothRetrieve("2;"));
        const MoveRecord answers[] = {Move(2, "4745", "d5"), Move(2, "5755", "e5")};
        for (int p = 0; p < 2; ++p) {
            players[p]->Reply(2, answers[p]);
            ASSERT_TRUE(MailSupport::SendMoveMail(players[p]->transport, 2));
        }
        ASSERT_NO_FATAL_FAILURE(bothRetrieve("1;"));
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(world->Name(p));
            EXPECT_EQ(players[p]->Moves(1), (MoveList{Move(1, "5254", "e4"), answers[1 - p]}));
            EXPECT_EQ(players[p]->Moves(2), (MoveList{Move(1, "5254", "e4"), answers[p]}));
        }
    };
    {
        SCOPED_TRACE("each under his own name");
        play("");
    }
    // Two new copies on the same addresses, both players named alike.
    alice = std::make_unique<Player>(world->NewService(0));
    bob = std::make_unique<Player>(world->NewService(1));
    {
        SCOPED_TRACE("both under one name");
        play("Chris");
    }
}

} // namespace

} // namespace MailTesting

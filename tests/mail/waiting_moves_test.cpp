// A move delivered into a post office mailbox nobody has opened waits there
// until its player chooses that post office. When the sender leaves that
// folder instead, the move is told and noted as not sent, so that Resend
// sends it into the folder in use; the opponent stores it once, whichever
// copy he reads first.
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "store/unsent_moves.h"
#include "store/waiting_moves.h"
#include "tests/mail/transport_harness.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace MailTesting {
namespace {

constexpr const char* AliceAddress = "alice@marrowdale.test";
constexpr const char* BobAddress = "bob@marrowdale.test";

class WaitingMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(oldFolder);
        fs::create_directory(newFolder);
    }
    std::unique_ptr<MailSupport::MailService> Office(const fs::path& folder, const char* address)
    {
        return std::make_unique<MailSupport::PostOfficeMailService>(folder, address, address);
    }
    // What leaving the old folder does (the shell runs it when the player
    // keeps an account with another post office folder).
    MailSupport::LeftWaitingMoves LeaveOldFolder(Player& player)
    {
        return MailSupport::NoteLeftWaitingMovesUnsent(
            player.transport.Folder, [this](const std::string& address) {
                return MailSupport::MoveMayWaitUnread(oldFolder, address);
            });
    }
    static std::size_t Delivered(const fs::path& folder, const char* address)
    {
        return MailSupport::Maildir::Scan(folder / MailSupport::Maildir::FolderNameFor(address)).size();
    }

    TempFolder shared;
    const fs::path oldFolder = shared.Path() / "proposed";
    const fs::path newFolder = shared.Path() / "shared";
};

// The two newcomers: Alice sends into a mailbox only her send made, then
// both choose one shared folder. Her game is told and shown as not sent,
// Resend delivers it there, and Bob stores the move once, also when he
// later reads the copy left in the old folder.
TEST_F(WaitingMoves, AMoveLeftInAnUnopenedMailboxIsToldResentAndStoredOnce)
{
    Player alice(Office(oldFolder, AliceAddress));
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    alice.Store(NewMailGame(2, "Bob Birch", BobAddress, "110120260830"), {Move(1, "4244", "d4")});
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    EXPECT_EQ(alice.sink.Captions(), (std::vector<std::string>(2, "Move waiting in the post office")));
    EXPECT_EQ(MailSupport::ReadWaitingMoves(alice.transport.Folder).size(), 2u);
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    alice.sink.calls.clear();

    // Alice chooses the shared folder: both games are noted and told.
    const MailSupport::LeftWaitingMoves left = LeaveOldFolder(alice);
    ASSERT_EQ(left.Games.size(), 2u);
    EXPECT_TRUE(left.NotedUnsent);
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 2u);
    EXPECT_TRUE(MailSupport::ReadWaitingMoves(alice.transport.Folder).empty()) << "all taken";
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, oldFolder.string(), false);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Moves not sent"}));
    const std::string& told = alice.sink.calls[0].text;
    for (const std::string& piece :
         {"may still wait unread in the post office folder you left, " + oldFolder.string(),
          std::string("|\"Friendly 1\" with Bob Birch|\"Friendly 2\" with Bob Birch"),
          MailSupport::ResendAdvice(false, 2)})
        EXPECT_NE(told.find(piece), std::string::npos) << piece << "\n" << told;
    // Nothing was sent by itself.
    EXPECT_EQ(Delivered(newFolder, BobAddress), 0u);

    // Alice's Resend from the shared folder; Bob there stores each game once.
    Player aliceThere(Office(newFolder, AliceAddress), alice.transport.Folder.path);
    MailSupport::ConnectAndRetrieve(aliceThere.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, 1));
    ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, 2));
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    Player bob(Office(newFolder, BobAddress));
    MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
    ASSERT_EQ(bob.Games().size(), 2u);
    EXPECT_EQ(bob.state.PendingMoveList, "1;2;");
    for (const GameRecord& game : bob.Games())
        EXPECT_EQ(bob.Moves(game.GAME_ID).size(), 1u);

    // Bob's program later opens the old mailbox too: the copies left there
    // bring nothing new, and go without a word.
    Player bobThere(Office(oldFolder, BobAddress), bob.transport.Folder.path);
    MailSupport::ConnectAndRetrieve(bobThere.transport, false, false, true);
    EXPECT_EQ(bob.Games().size(), 2u);
    EXPECT_TRUE(bobThere.state.PendingMoveList.empty());
    EXPECT_TRUE(bobThere.sink.calls.empty());
    EXPECT_EQ(Delivered(oldFolder, BobAddress), 0u);
}

// What is not stranded is not told: a mailbox its player has opened since
// (he took the move), a game answered since, and a send into a mailbox
// that was opened already. A folder that cannot be looked into may still
// hold the move unread: told.
TEST_F(WaitingMoves, OnlyMovesThatMayStillWaitUnreadAreNotedAsNotSent)
{
    Player alice(Office(oldFolder, AliceAddress));
    constexpr const char* CarolAddress = "carol@marrowdale.test";
    constexpr const char* DanAddress = "dan@marrowdale.test";
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    alice.Store(NewMailGame(2, "Carol Cole", CarolAddress, "110120260830"), {Move(1, "5254", "e4")});
    alice.Store(NewMailGame(3, "Dan Dale", DanAddress, "120120260830"), {Move(1, "5254", "e4")});
    // Dan's program had opened his mailbox before Alice's send.
    Player dan(Office(oldFolder, DanAddress));
    MailSupport::ConnectAndRetrieve(dan.transport, false, false, true);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    for (std::int32_t id : {1, 2, 3})
        ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, id));
    EXPECT_EQ(MailSupport::ReadWaitingMoves(alice.transport.Folder).size(), 2u) << "Bob's, Carol's";
    // Bob's program opens his mailbox and stores the move; Carol's game is
    // answered by some other way (here: stored with her reply).
    Player bob(Office(oldFolder, BobAddress));
    MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
    ASSERT_EQ(bob.Games().size(), 1u);
    alice.Reply(2, Move(2, "5755", "e5"));

    EXPECT_TRUE(LeaveOldFolder(alice).Games.empty());
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    EXPECT_TRUE(MailSupport::ReadWaitingMoves(alice.transport.Folder).empty());

    // A move into Carol's unopened mailbox, and the old folder then out of
    // reach (its disk not mounted): told, as it may wait there unread.
    alice.Store(NewMailGame(4, "Carol Cole", CarolAddress, "130120260830"), {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 4));
    fs::rename(oldFolder, shared.Path() / "unmounted");
    const MailSupport::LeftWaitingMoves left = LeaveOldFolder(alice);
    ASSERT_EQ(left.Games.size(), 1u);
    EXPECT_EQ(left.Games[0].GAME_ID, 4);
    EXPECT_FALSE(fs::exists(oldFolder)) << "nothing made";
}

// Lists that cannot be read or written never make a waiting move
// forgotten: a list of waiting moves that cannot be read is left as it is
// and told with the folder left; a move that could not be noted as not
// sent keeps its waiting note, and is told.
TEST_F(WaitingMoves, AListThatCannotBeReadOrWrittenLosesNoWaitingMove)
{
    Player alice(Office(oldFolder, AliceAddress));
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    alice.sink.calls.clear();
    const fs::path data = alice.transport.Folder.path;

    // The list of unsent moves cannot be read (something else holds its name).
    fs::create_directory(data / MailSupport::UnsentMovesFileName);
    MailSupport::LeftWaitingMoves left = LeaveOldFolder(alice);
    ASSERT_EQ(left.Games.size(), 1u);
    EXPECT_FALSE(left.NotedUnsent);
    EXPECT_EQ(MailSupport::ReadWaitingMoves(alice.transport.Folder).size(), 1u) << "kept";
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, oldFolder.string(), false);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Moves not sent"}));
    EXPECT_NE(alice.sink.calls[0].text.find("could not be written"), std::string::npos);
    fs::remove(data / MailSupport::UnsentMovesFileName);
    alice.sink.calls.clear();

    // The list of waiting moves cannot be read.
    const fs::path waiting = data / MailSupport::WaitingMovesFileName;
    fs::rename(waiting, data / "kept");
    fs::create_directory(waiting);
    left = LeaveOldFolder(alice);
    EXPECT_TRUE(left.Games.empty());
    EXPECT_EQ(left.Unreadable, waiting.string());
    EXPECT_TRUE(fs::is_directory(waiting)) << "left as it is";
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, oldFolder.string(), false);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Database error."}));
    for (const std::string& piece : {waiting.string(), oldFolder.string(), std::string("Resend")})
        EXPECT_NE(alice.sink.calls[0].text.find(piece), std::string::npos) << alice.sink.calls[0].text;
    alice.sink.calls.clear();

    // A move sent into an unopened mailbox while the list cannot be written:
    // its notice says that the player must remember it.
    alice.Store(NewMailGame(2, "Bob Birch", BobAddress, "110120260830"), {Move(1, "4244", "d4")});
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Move waiting in the post office"}));
    EXPECT_NE(alice.sink.calls[0].text.find("could not note this in mdgdb.waiting"), std::string::npos)
        << alice.sink.calls[0].text;
}

} // namespace
} // namespace MailTesting

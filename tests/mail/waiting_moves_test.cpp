// A move delivered into a post office mailbox nobody has opened waits there
// until its player chooses that post office. When the sender leaves that
// folder instead, the move is told and noted as not sent, so that Resend
// sends it into the folder in use; the opponent stores it once, whichever
// copy he reads first.
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "platform/waiting_moves_left.h"
#include "store/note_lines.h"
#include "store/unsent_moves.h"
#include "store/waiting_moves.h"
#include "tests/mail/transport_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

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
    // What leaving the old folder does (the shell runs it once the player
    // has kept an account with another post office folder).
    MailSupport::LeftWaitingMoves LeaveOldFolder(Player& player)
    {
        return MailSupport::SettleWaitingMoves(player.transport,
                                               {newFolder.string(), oldFolder.string()});
    }
    // What a start does with the folder `inUse` in the settings.
    static MailSupport::LeftWaitingMoves Start(Player& player, const fs::path& inUse)
    {
        return MailSupport::SettleWaitingMoves(player.transport, {inUse.string(), inUse.string()});
    }
    static std::vector<MailSupport::WaitingMove> Waiting(const Player& player)
    {
        return MailSupport::ReadWaitingMoves(player.transport.Folder).value();
    }
    // "Friendly 1" and "Friendly 2" against Bob, each with the player's
    // first move, not yet sent.
    static void StoreTwoGamesForBob(Player& player)
    {
        player.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
        player.Store(NewMailGame(2, "Bob Birch", BobAddress, "110120260830"), {Move(1, "4244", "d4")});
    }
    // Both games stored, and the moves of `sent` sent from the old folder
    // into Bob's mailbox there, which nobody has opened.
    static void SendFromOldFolder(Player& alice, std::initializer_list<std::int32_t> sent)
    {
        StoreTwoGamesForBob(alice);
        MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
        for (std::int32_t id : sent)
            ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, id));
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
    StoreTwoGamesForBob(alice);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    EXPECT_EQ(alice.sink.Captions(), (std::vector<std::string>(2, "Move waiting in the post office")));
    EXPECT_EQ(Waiting(alice).size(), 2u);
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    alice.sink.calls.clear();

    // Alice chooses the shared folder: both games are noted and told.
    const MailSupport::LeftWaitingMoves left = LeaveOldFolder(alice);
    ASSERT_EQ(left.Games.size(), 2u);
    EXPECT_TRUE(left.NotedUnsent);
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 2u);
    EXPECT_TRUE(Waiting(alice).empty()) << "all taken";
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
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
    EXPECT_EQ(Waiting(alice).size(), 2u) << "Bob's, Carol's";
    // Bob's program opens his mailbox and stores the move; Carol's game is
    // answered by some other way (here: stored with her reply).
    Player bob(Office(oldFolder, BobAddress));
    MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
    ASSERT_EQ(bob.Games().size(), 1u);
    alice.Reply(2, Move(2, "5755", "e5"));

    EXPECT_TRUE(LeaveOldFolder(alice).Games.empty());
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    EXPECT_TRUE(Waiting(alice).empty());

    // A move into Carol's unopened mailbox, and the old folder then out of
    // reach (its disk not mounted): told, as it may wait there unread.
    alice.Store(NewMailGame(4, "Carol Cole", CarolAddress, "130120260830"), {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 4));
    fs::rename(oldFolder, shared.Path() / "unmounted");
    const MailSupport::LeftWaitingMoves left = LeaveOldFolder(alice);
    ASSERT_EQ(left.Games.size(), 1u);
    EXPECT_EQ(left.Games[0].Game.GAME_ID, 4);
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
    EXPECT_EQ(Waiting(alice).size(), 1u) << "kept";
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Moves not sent"}));
    EXPECT_NE(alice.sink.calls[0].text.find("could not be written"), std::string::npos);
    // Which list, and why.
    EXPECT_NE(alice.sink.calls[0].text.find((data / MailSupport::UnsentMovesFileName).string()
                                            + " cannot be read"),
              std::string::npos)
        << alice.sink.calls[0].text;
    fs::remove(data / MailSupport::UnsentMovesFileName);
    alice.sink.calls.clear();

    // The list of waiting moves cannot be read.
    const fs::path waiting = data / MailSupport::WaitingMovesFileName;
    fs::rename(waiting, data / "kept");
    fs::create_directory(waiting);
    left = LeaveOldFolder(alice);
    EXPECT_TRUE(left.Games.empty());
    EXPECT_NE(left.Unreadable.find(waiting.string()), std::string::npos);
    EXPECT_EQ(left.LeftFolder, oldFolder.string());
    EXPECT_TRUE(fs::is_directory(waiting)) << "left as it is";
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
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

// A disk that stops at its `stopAt`-th step (looking for, reading,
// writing, renaming or removing a file): the process ends there, as a kill
// would end it, or, with `fail`, that one read or write fails and the
// program goes on (a look for a file is then no step: it cannot fail, only
// find nothing).
class StoppingDisk : public Database::FileSystem {
public:
    static constexpr int StoppedExit = 9;
    StoppingDisk(int stopAt, bool fail) : stopAt_(stopAt), fail_(fail) { }
    bool Exists(const fs::path& file) override { return (fail_ || Step()) && FileSystem::Exists(file); }
    std::optional<std::string> ReadAll(const fs::path& file, std::uint64_t limit) override
    {
        return Step() ? FileSystem::ReadAll(file, limit) : std::nullopt;
    }
    bool WriteAndFlush(const fs::path& file, std::string_view bytes) override
    {
        return Step() && FileSystem::WriteAndFlush(file, bytes);
    }
    bool Rename(const fs::path& from, const fs::path& to) override
    {
        return Step() && FileSystem::Rename(from, to);
    }
    bool Remove(const fs::path& file) override { return Step() && FileSystem::Remove(file); }
    int steps = 0;

private:
    bool Step()
    {
        if (++steps != stopAt_)
            return true;
        if (!fail_)
            _exit(StoppedExit);
        errno = EIO;
        return false;
    }
    int stopAt_;
    bool fail_;
};

// Alice's two moves wait in Bob's unopened mailbox of the old folder, and
// Dan's move went into his opened one; the settings of her program (here a
// file that names the post office folder in use) say the old folder.
class StoppedChange : public WaitingMoves {
protected:
    static constexpr const char* DanAddress = "dan@marrowdale.test";

    void SetUp() override
    {
        WaitingMoves::SetUp();
        Player dan(Office(oldFolder, DanAddress));
        MailSupport::ConnectAndRetrieve(dan.transport, false, false, true);
        StoreTwoGamesForBob(alice);
        alice.Store(NewMailGame(3, "Dan Dale", DanAddress, "120120260830"), {Move(1, "5254", "e4")});
        MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
        for (std::int32_t id : {1, 2, 3})
            ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, id));
        ASSERT_EQ(Waiting(alice).size(), 2u);
        alice.sink.calls.clear();
        SaveSettings(Database::RealFileSystem(), oldFolder);
    }

    // The data folder and both post office folders as they are, kept to
    // be restored, so that each stop starts from the same change.
    void KeepFolders()
    {
        fs::remove_all(Kept());
        fs::create_directory(Kept());
        for (const fs::path& folder : Folders())
            fs::copy(folder, Kept() / folder.filename(), fs::copy_options::recursive);
    }
    void RestoreFolders()
    {
        for (const fs::path& folder : Folders()) {
            fs::remove_all(folder);
            fs::copy(Kept() / folder.filename(), folder, fs::copy_options::recursive);
        }
        alice.sink.calls.clear();
    }
    fs::path Kept() const { return shared.Path() / "kept"; }
    std::vector<fs::path> Folders() const { return {alice.transport.Folder.path, oldFolder, newFolder}; }

    fs::path Settings() const { return alice.transport.Folder.path / "settings"; }
    bool SaveSettings(Database::FileSystem& disk, const fs::path& folder)
    {
        return disk.WriteAndFlush(Settings(), folder.string());
    }
    fs::path FolderInUse() const
    {
        std::ifstream in(Settings());
        std::string folder;
        std::getline(in, folder);
        return folder;
    }

    // The program's change of folder, in its order: the account saved,
    // then the notes of the folder left settled; the player told.
    void ChangeFolder(Database::FileSystem& disk)
    {
        alice.transport.Folder.files = &disk;
        if (SaveSettings(disk, newFolder))
            MailSupport::TellLeftWaitingMoves(alice.transport.Folder, LeaveOldFolder(alice), false);
        alice.transport.Folder.files = nullptr;
    }

    // The change back to the old folder after ChangeFolder, in the same
    // order: the account saved, then the notes settled.
    void ChangeBack(Database::FileSystem& disk)
    {
        alice.transport.Folder.files = &disk;
        if (SaveSettings(disk, oldFolder))
            MailSupport::TellLeftWaitingMoves(
                alice.transport.Folder,
                MailSupport::SettleWaitingMoves(alice.transport,
                                                {oldFolder.string(), newFolder.string()}),
                false);
        alice.transport.Folder.files = nullptr;
    }

    // The program killed at each step of `change` that reads or writes a
    // file (a forked child ends there), then started again: no move is
    // stranded, none is told twice. The steps the change ran to its end.
    int KillAtEachStep(const std::function<void(Database::FileSystem&)>& change)
    {
        int step = 1;
        for (;; ++step) {
            if (step >= 100) {
                ADD_FAILURE() << "the change never ran to its end";
                return step;
            }
            // Each stop from the same start: the folders as they were.
            KeepFolders();
            const pid_t child = fork();
            if (child < 0) {
                ADD_FAILURE() << "no fork";
                return step;
            }
            if (child == 0) {
                StoppingDisk disk(step, false);
                change(disk);
                _exit(0);
            }
            int status = 0;
            EXPECT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status));
            const bool stopped = WEXITSTATUS(status) == StoppingDisk::StoppedExit;
            EXPECT_TRUE(stopped || WEXITSTATUS(status) == 0);
            const std::size_t from = alice.sink.calls.size();
            Restart();
            ExpectNoMoveStranded(from, "killed at step " + std::to_string(step));
            if (!stopped)
                return step;
            // Back to the start of the change for the next step.
            RestoreFolders();
        }
    }

    // The next start: the notes of folders no longer in use settled and
    // told, then the start's word of the unsent moves.
    void Restart()
    {
        const MailSupport::LeftWaitingMoves left = Start(alice, FolderInUse());
        MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
        std::set<std::int32_t> told;
        for (const MailSupport::LeftGame& game : left.Games)
            told.insert(game.Game.GAME_ID);
        MailSupport::TellUnsentMoves(alice.transport.Folder, false, told);
    }

    // How many messages since `from` name the game.
    std::size_t Told(std::int32_t id, std::size_t from = 0) const
    {
        const std::string title = "\"Friendly " + std::to_string(id) + "\"";
        std::size_t count = 0;
        for (std::size_t i = from; i < alice.sink.calls.size(); ++i)
            count += alice.sink.calls[i].text.find(title) != std::string::npos;
        return count;
    }

    // After the stop and the restart: each of Bob's moves still waits in
    // the folder in use, or was told (once since `from`) and stands as not
    // sent; Resend sends those into the folder in use, and Bob, there,
    // stores each game once. Dan's move, which he read, is never told.
    void ExpectNoMoveStranded(std::size_t from, const std::string& step)
    {
        SCOPED_TRACE(step);
        const fs::path inUse = FolderInUse();
        const std::vector<MailSupport::UnsentMove> unsent =
            MailSupport::StandingUnsentMoves(alice.transport.Folder);
        const std::vector<MailSupport::WaitingMove> waiting = Waiting(alice);
        std::vector<std::int32_t> resend;
        for (std::int32_t id : {1, 2}) {
            const bool isUnsent = std::any_of(unsent.begin(), unsent.end(),
                                              [id](const auto& note) { return note.GameId == id; });
            const bool waitsInUse =
                std::any_of(waiting.begin(), waiting.end(), [&](const MailSupport::WaitingMove& note) {
                    return note.Move.GameId == id
                           && (note.Folder.empty() || note.Folder == inUse.string());
                });
            if (isUnsent) {
                EXPECT_EQ(Told(id, from), 1u) << "game " << id;
                EXPECT_NE(inUse, oldFolder) << "game " << id;
                resend.push_back(id);
            } else {
                EXPECT_TRUE(waitsInUse && inUse == oldFolder) << "game " << id << " stranded";
                EXPECT_EQ(Told(id, from), 0u) << "game " << id;
            }
        }
        EXPECT_EQ(Told(3), 0u);
        Player aliceThere(Office(inUse, AliceAddress), alice.transport.Folder.path);
        MailSupport::ConnectAndRetrieve(aliceThere.transport, false, false, true);
        for (std::int32_t id : resend)
            ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, id));
        EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
        if (inUse == newFolder) {
            EXPECT_EQ(Delivered(newFolder, BobAddress), resend.size()) << "each sent once";
        }
        Player bob(Office(inUse, BobAddress));
        MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
        ASSERT_EQ(bob.Games().size(), 2u);
        for (const GameRecord& game : bob.Games())
            EXPECT_EQ(bob.Moves(game.GAME_ID).size(), 1u);
    }

    Player alice{Office(oldFolder, AliceAddress)};
};

// The program killed at each step of the change that reads or writes a file
// (a forked child ends there), then started again: no move is stranded,
// none is told twice.
TEST_F(StoppedChange, KilledAtAnyStepAndStartedAgainStrandsNoMove)
{
    const int steps = KillAtEachStep([this](Database::FileSystem& disk) { ChangeFolder(disk); });
    // Saving the settings, reading the waiting moves, the unsent moves
    // read, written and renamed, the waiting moves rewritten...
    EXPECT_GE(steps, 8);
}

// The change back to the old folder, where Bob's mailbox is still unopened,
// killed at each step: after the restart each move waits in the old folder
// again, told by nothing, or (the settings not yet saved) is told once as
// not sent in the new one.
TEST_F(StoppedChange, KilledAtAnyStepOfAChangeBackStrandsNoMove)
{
    ChangeFolder(Database::RealFileSystem());
    ASSERT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 2u);
    alice.sink.calls.clear();
    const int steps = KillAtEachStep([this](Database::FileSystem& disk) { ChangeBack(disk); });
    // Saving the settings, then for each game its waiting note written and
    // its unsent note taken away.
    EXPECT_GE(steps, 6);
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
}

// Create where the folder in use went, killed at each step that reads or
// writes a file (a forked child ends there), then started again with that
// folder in use: while no new folder was made, each of Bob's moves still
// waits in the one that went, told by nothing; once one is, each is told
// once as not sent, and Resend brings it to Bob in the new folder.
TEST_F(StoppedChange, KilledAtAnyStepOfCreateStrandsNoMove)
{
    const fs::path away = shared.Path() / "moved away";
    fs::rename(oldFolder, away);
    const fs::path data = alice.transport.Folder.path;
    const fs::path keptData = shared.Path() / "kept data";
    fs::copy(data, keptData, fs::copy_options::recursive);
    const std::string office = oldFolder.string();
    int step = 1;
    for (;; ++step) {
        ASSERT_LT(step, 100) << "Create never ran to its end";
        SCOPED_TRACE("killed at step " + std::to_string(step));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoppingDisk disk(step, false);
            alice.transport.Folder.files = &disk;
            MailSupport::MarkWaitingInFolderGoing(alice.transport.Folder, {office, office}, office);
            fs::create_directory(oldFolder);
            MailSupport::TellLeftWaitingMoves(
                alice.transport.Folder,
                MailSupport::SettleWaitingMoves(alice.transport, {office, office, office}), false);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool stopped = WEXITSTATUS(status) == StoppingDisk::StoppedExit;
        const std::size_t from = alice.sink.calls.size();
        Restart();
        const bool made = fs::exists(oldFolder);
        const auto unsent = MailSupport::StandingUnsentMoves(alice.transport.Folder);
        EXPECT_EQ(unsent.size(), made ? 2u : 0u);
        for (std::int32_t id : {1, 2})
            EXPECT_EQ(Told(id, from), made ? 1u : 0u) << "game " << id;
        EXPECT_EQ(Told(3), 0u);
        if (made) {
            Player aliceThere(Office(oldFolder, AliceAddress), data);
            MailSupport::ConnectAndRetrieve(aliceThere.transport, false, false, true);
            for (std::int32_t id : {1, 2})
                ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, id));
            Player bob(Office(oldFolder, BobAddress));
            MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
            EXPECT_EQ(bob.Games().size(), 2u);
        } else {
            EXPECT_EQ(Waiting(alice).size(), 2u);
        }
        if (!stopped)
            break;
        fs::remove_all(oldFolder);
        fs::remove_all(data);
        fs::copy(keptData, data, fs::copy_options::recursive);
        alice.sink.calls.clear();
    }
    // The marks read and written, the unsent moves read, written and
    // renamed, the waiting moves rewritten...
    EXPECT_GE(step, 10);
}

// Each step of the change failing in turn (a full disk, say) while the
// program goes on: the run tells each move it settled once, and after a
// restart no move is stranded.
TEST_F(StoppedChange, AFailedStepLosesNoMove)
{
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 100);
        KeepFolders();
        StoppingDisk disk(step, true);
        ChangeFolder(disk);
        const bool failed = disk.steps >= step;
        for (std::int32_t id : {1, 2})
            EXPECT_LE(Told(id), 1u) << "step " << step;
        // Told in the run, the restart may tell a move again whose note
        // could not be settled: once more, not twice.
        const std::size_t from = alice.sink.calls.size();
        Restart();
        for (std::int32_t id : {1, 2})
            EXPECT_LE(Told(id, from), 1u) << "step " << step;
        const fs::path inUse = FolderInUse();
        {
            SCOPED_TRACE("failed at step " + std::to_string(step));
            const auto unsent = MailSupport::StandingUnsentMoves(alice.transport.Folder);
            if (inUse == newFolder) {
                EXPECT_EQ(unsent.size(), 2u);
            } else {
                EXPECT_EQ(Waiting(alice).size(), 2u);
            }
            for (std::int32_t id : {1, 2})
                EXPECT_GE(Told(id), inUse == newFolder ? 1u : 0u) << "game " << id;
        }
        if (!failed)
            break;
        RestoreFolders();
    }
}

// A list of waiting moves that is not what the program writes is never
// read as a shorter one: told at a start and at a change as an unreadable
// one is (which file, and that moves may not have reached the opponent),
// left as it is, and no send's note is written over it.
TEST_F(WaitingMoves, ADamagedListIsToldAndLeftAsItIs)
{
    const auto huge = [](const fs::path& file) {
        std::ofstream(file) << "1|100120260830|1|bob@marrowdale.test\n";
        fs::resize_file(file, MailSupport::NoteLines::ListLimit + 1);
    };
    const auto text = [](std::string content) {
        return [content](const fs::path& file) { std::ofstream(file, std::ios::binary) << content; };
    };
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR|||\n", 20);
    const std::string damaged = "is damaged";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        // What the words say of it.
        std::string why;
    } cases[] = {
        {"other text", text("Dear diary,\ntoday I moved.\n"), damaged},
        {"garbage", text(garbage), damaged},
        // Refused by its size, unread.
        {"a huge file", huge, "cannot be read: File too large"},
        {"a note cut short", text("folder|/x\n1|100120260830|1|bob@mar"), damaged},
        {"a number that is none", text("1|100120260830|one|bob@marrowdale.test\n"), damaged},
        {"a folder line that is none", text("folder|/x%zz\n1|100120260830|1|bob@marrowdale.test\n"),
         damaged},
        {"nothing at all", text(""), damaged},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player alice(Office(oldFolder, AliceAddress));
        alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
        const fs::path list = alice.transport.Folder.path / MailSupport::WaitingMovesFileName;
        c.make(list);
        const auto before = fs::is_regular_file(list) ? fs::file_size(list) : 0;
        std::string why;
        EXPECT_FALSE(MailSupport::ReadWaitingMoves(alice.transport.Folder, &why));
        EXPECT_NE(why.find(list.string() + ", " + c.why), std::string::npos) << why;

        MailSupport::TellLeftWaitingMoves(alice.transport.Folder, Start(alice, oldFolder), false);
        MailSupport::TellLeftWaitingMoves(alice.transport.Folder, LeaveOldFolder(alice), false);
        ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>(2, "Database error.")));
        EXPECT_NE(alice.sink.calls[0].text.find("may not have reached your opponent"), std::string::npos)
            << alice.sink.calls[0].text;
        EXPECT_NE(alice.sink.calls[1].text.find("folder you left, " + oldFolder.string()),
                  std::string::npos)
            << alice.sink.calls[1].text;
        for (const auto& call : alice.sink.calls)
            EXPECT_NE(call.text.find(list.string()), std::string::npos) << call.text;

        // A send into an unopened mailbox says that it could not be noted.
        MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
        alice.sink.calls.clear();
        ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
        ASSERT_EQ(alice.sink.calls.size(), 1u);
        EXPECT_NE(alice.sink.calls[0].text.find("could not note this"), std::string::npos);
        // Create's marks pass over it and do not refuse Create: the
        // settling once the folder is made tells it, as every start does.
        const std::string office = oldFolder.string();
        EXPECT_TRUE(
            MailSupport::MarkWaitingInFolderGoing(alice.transport.Folder, {office, office}, office));
        EXPECT_EQ(fs::is_regular_file(list) ? fs::file_size(list) : 0, before) << "left as it is";
        EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
        fs::remove_all(list);
        fs::remove_all(newFolder);
        fs::remove_all(oldFolder);
        fs::create_directory(oldFolder);
        fs::create_directory(newFolder);
    }
}

// A list an earlier Marrowdale wrote (no folder named) is read: its notes
// belong to the folder in use until a change of folder settles them, and
// the next note names their folder. An earlier Marrowdale reading the list
// as written now finds the same notes. Any folder name is kept whole.
TEST_F(WaitingMoves, NotesOfAnEarlierListBelongToTheFolderInUse)
{
    const fs::path odd = shared.Path() / "odd|name %41\nend";
    fs::create_directory(odd);
    Player alice(Office(odd, AliceAddress));
    StoreTwoGamesForBob(alice);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    const fs::path list = alice.transport.Folder.path / MailSupport::WaitingMovesFileName;
    std::ofstream(list) << "1|100120260830|1|" << BobAddress << "\n";

    // A start with the folder in use keeps it, and tells nothing.
    const MailSupport::LeftWaitingMoves started = Start(alice, odd);
    EXPECT_TRUE(started.Empty());
    ASSERT_EQ(Waiting(alice).size(), 1u);

    // The next send names both notes' folder.
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    const std::vector<MailSupport::WaitingMove> notes = Waiting(alice);
    ASSERT_EQ(notes.size(), 2u);
    for (const MailSupport::WaitingMove& note : notes)
        EXPECT_EQ(note.Folder, odd.string());
    const std::string written = Database::RealFileSystem().ReadAll(list).value();
    const auto earlier = MailSupport::NoteLines::Parse(written, 4);
    ASSERT_EQ(earlier.size(), 2u) << written;
    for (const auto& fields : earlier)
        EXPECT_EQ(fields[3], BobAddress) << written;

    // An earlier note settled at a change: it waits in the folder left.
    std::ofstream(list) << "1|100120260830|1|" << BobAddress << "\n";
    const MailSupport::LeftWaitingMoves left =
        MailSupport::SettleWaitingMoves(alice.transport, {newFolder.string(), odd.string()});
    ASSERT_EQ(left.Games.size(), 1u);
    EXPECT_EQ(left.Games[0].Folder, odd.string());
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 1u);
    EXPECT_TRUE(Waiting(alice).empty());
}

// Moves left in two folders (a change stopped half-way, then another) are
// told in one message, each game once under the folder it waits in.
TEST_F(WaitingMoves, MovesLeftInTwoFoldersAreToldInOneMessage)
{
    const fs::path third = shared.Path() / "third";
    fs::create_directory(third);
    Player alice(Office(oldFolder, AliceAddress));
    StoreTwoGamesForBob(alice);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    Player aliceThere(Office(newFolder, AliceAddress), alice.transport.Folder.path);
    MailSupport::ConnectAndRetrieve(aliceThere.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, 2));
    ASSERT_EQ(Waiting(alice).size(), 2u);
    alice.sink.calls.clear();

    MailSupport::LeftWaitingMoves left = Start(alice, third);
    left.Add(Start(alice, third));
    ASSERT_EQ(left.Games.size(), 2u);
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Moves not sent"}));
    const std::string& told = alice.sink.calls[0].text;
    for (const std::string& piece :
         {"post office folders you left:|" + oldFolder.string() + ":|\"Friendly 1\" with Bob Birch|"
          + newFolder.string() + ":|\"Friendly 2\" with Bob Birch"})
        EXPECT_NE(told.find(piece), std::string::npos) << told;
    // One of them in a folder that went: no word claims what the folder at
    // its path now is.
    left.Games[1].Reason = MailSupport::UnsentReason::WaitsInFolderGone;
    const std::string mixed = MailSupport::MayWaitUnreadText(left.Games);
    EXPECT_NE(mixed.find("post office folders no longer in use:|" + oldFolder.string()
                         + " (you left it):|\"Friendly 1\" with Bob Birch|" + newFolder.string()
                         + " (gone; the folder there now may be a new one):|\"Friendly 2\""),
              std::string::npos)
        << mixed;
}

} // namespace
} // namespace MailTesting

namespace MailTesting {
namespace {
// A list an earlier Marrowdale wrote (no folder named) while the player
// used the old folder; the first start of this one names its notes with
// the folder in use, so that a change stopped right after the new folder
// is saved still finds the move waiting in the old one.
TEST_F(WaitingMoves, AnEarlierListIsNamedAtTheFirstStartSoAStoppedChangeFindsItsMoves)
{
    Player alice(Office(oldFolder, AliceAddress));
    StoreTwoGamesForBob(alice);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    const fs::path list = alice.transport.Folder.path / MailSupport::WaitingMovesFileName;
    // As the earlier version wrote it.
    std::ofstream(list, std::ios::trunc) << "1|100120260830|1|" << BobAddress << "\n";
    // First start of the new version: old folder in use.
    EXPECT_TRUE(Start(alice, oldFolder).Empty());
    // The change: settings saved with the new folder, then killed. Restart:
    const MailSupport::LeftWaitingMoves left = Start(alice, newFolder);
    EXPECT_EQ(left.Games.size(), 1u) << "the move waiting in the old folder is told";
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 1u);
    EXPECT_EQ(Delivered(oldFolder, BobAddress), 1u);
}
} // namespace
} // namespace MailTesting

namespace MailTesting {
namespace {
class FailWaitingRewrite : public Database::FileSystem {
public:
    bool WriteAndFlush(const fs::path& file, std::string_view bytes) override
    {
        if (file.filename().string().find("waiting") != std::string::npos) {
            errno = ENOSPC;
            return false;
        }
        return FileSystem::WriteAndFlush(file, bytes);
    }
    bool Remove(const fs::path& file) override
    {
        if (file.filename() == MailSupport::WaitingMovesFileName) {
            errno = EIO;
            return false;
        }
        return FileSystem::Remove(file);
    }
};
// The change's rewrite of the waiting list fails (a full disk), so the old
// folder's note stays; the player resends into the new folder, where Bob's
// mailbox is open. That delivery ends the note: later starts do not tell
// the move as not sent again.
TEST_F(WaitingMoves, ADeliveryWhereTheOpponentReadsEndsANoteAFailedRewriteLeft)
{
    Player bobNew(Office(newFolder, BobAddress));
    MailSupport::ConnectAndRetrieve(bobNew.transport, false, false, true); // opens his mailbox there
    Player alice(Office(oldFolder, AliceAddress));
    StoreTwoGamesForBob(alice);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    FailWaitingRewrite disk;
    alice.transport.Folder.files = &disk;
    const auto left = LeaveOldFolder(alice);
    alice.transport.Folder.files = nullptr;
    ASSERT_EQ(left.Games.size(), 1u);
    EXPECT_TRUE(left.NotedUnsent);
    EXPECT_EQ(Waiting(alice).size(), 1u) << "the note of the old folder stays after the failed rewrite";
    // Resend into the new folder.
    Player aliceThere(Office(newFolder, AliceAddress), alice.transport.Folder.path);
    MailSupport::ConnectAndRetrieve(aliceThere.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, 1));
    ASSERT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    EXPECT_TRUE(Waiting(alice).empty());
    // Next start, and the one after.
    for (int start = 0; start < 2; ++start) {
        const auto again = Start(alice, newFolder);
        EXPECT_TRUE(again.Games.empty())
            << "start " << start << ": the resent move told as not sent again";
        EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty())
            << "start " << start;
    }
}
} // namespace
} // namespace MailTesting

namespace MailTesting {
namespace {

// What a start tells: the notes of folders no longer in use settled, then
// the start's word of the unsent moves (the games the first told left out).
std::vector<Support::MessageBoxCall> StartTells(Player& player, const fs::path& inUse)
{
    player.sink.calls.clear();
    const MailSupport::LeftWaitingMoves left =
        MailSupport::SettleWaitingMoves(player.transport, {inUse.string(), inUse.string()});
    MailSupport::TellLeftWaitingMoves(player.transport.Folder, left, false);
    std::set<std::int32_t> told;
    for (const MailSupport::LeftGame& game : left.Games)
        told.insert(game.Game.GAME_ID);
    MailSupport::TellUnsentMoves(player.transport.Folder, false, told);
    return player.sink.calls;
}

bool Says(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// A move a change of folder noted as not sent is told at every later start
// as the change told it: it may still wait unread in the folder left, named.
// A failed Resend keeps that reason; a game whose send was never confirmed
// keeps its own. An earlier Marrowdale reading the list finds every note.
TEST_F(WaitingMoves, AMoveNotedAsNotSentByAChangeNamesTheFolderLeftAtEveryStart)
{
    Player alice(Office(oldFolder, AliceAddress));
    StoreTwoGamesForBob(alice);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    ASSERT_EQ(LeaveOldFolder(alice).Games.size(), 1u);
    // Game 2's send into the new folder fails: it is not there yet.
    fs::remove(newFolder);
    Player aliceThere(Office(newFolder, AliceAddress), alice.transport.Folder.path);
    for (std::int32_t id : {1, 2})
        EXPECT_FALSE(MailSupport::SendMoveMail(aliceThere.transport, id)) << "resend of game " << id;

    const std::string left = "may still wait unread in the post office folder you left, "
                             + oldFolder.string() + ":|\"Friendly 1\" with Bob Birch";
    const std::string unconfirmed = "no send of it was confirmed.||\"Friendly 2\" with Bob Birch";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const auto told = StartTells(alice, newFolder);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].caption, "Moves not sent");
        EXPECT_TRUE(Says(told[0].text, left)) << told[0].text;
        EXPECT_TRUE(Says(told[0].text, unconfirmed)) << told[0].text;
        EXPECT_EQ(told[0].text.find("Friendly 1"), told[0].text.rfind("Friendly 1")) << "once";
    }
    const std::string list = Database::RealFileSystem()
                                 .ReadAll(alice.transport.Folder.path / MailSupport::UnsentMovesFileName)
                                 .value();
    std::vector<std::int32_t> earlier;
    for (const auto& fields : MailSupport::NoteLines::Parse(list, 3)) {
        std::int32_t id = 0;
        std::size_t moves = 0;
        if (MailSupport::NoteLines::ReadNumber(fields[0], id)
            && MailSupport::NoteLines::ReadNumber(fields[2], moves))
            earlier.push_back(id);
    }
    EXPECT_EQ(earlier, (std::vector<std::int32_t>{2, 1})) << list;

    // Resend, the folder there now: nothing is told any more.
    fs::create_directory(newFolder);
    for (std::int32_t id : {1, 2})
        ASSERT_TRUE(MailSupport::SendMoveMail(aliceThere.transport, id));
    EXPECT_TRUE(StartTells(alice, newFolder).empty());
}

// Alice leaves the folder where her move waits in Bob's unopened mailbox,
// and comes back to it before any restart: the move is settled by what
// Bob's mailbox there holds. Still unopened, the move waits there again, as
// Bob will read it: nothing tells it as not sent, then or at a start, and
// Bob stores it once. Read there meanwhile (Bob stayed in that folder), it
// reached him: nothing is noted or told. Gone, it stays not sent.
TEST_F(WaitingMoves, AChangeBackToTheFolderWhereTheMoveWaitsIsSettledByItsMailbox)
{
    enum class Meanwhile { Nothing, BobReads, MailboxGone };
    const struct {
        const char* what;
        Meanwhile meanwhile;
        bool waits;
        bool notSent;
    } cases[] = {
        {"Bob's mailbox unopened", Meanwhile::Nothing, true, false},
        {"Bob read the move there", Meanwhile::BobReads, false, false},
        {"Bob's mailbox gone", Meanwhile::MailboxGone, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(oldFolder);
        fs::create_directory(oldFolder);
        Player alice(Office(oldFolder, AliceAddress));
        SendFromOldFolder(alice, {1});
        ASSERT_EQ(LeaveOldFolder(alice).Games.size(), 1u);
        ASSERT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 1u);
        Player bob(Office(oldFolder, BobAddress));
        if (c.meanwhile == Meanwhile::BobReads) {
            MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
            ASSERT_EQ(bob.Games().size(), 1u);
        }
        if (c.meanwhile == Meanwhile::MailboxGone)
            fs::remove_all(oldFolder / MailSupport::Maildir::FolderNameFor(BobAddress));

        alice.sink.calls.clear();
        const MailSupport::LeftWaitingMoves back =
            MailSupport::SettleWaitingMoves(alice.transport, {oldFolder.string(), newFolder.string()});
        MailSupport::TellLeftWaitingMoves(alice.transport.Folder, back, false);
        EXPECT_TRUE(alice.sink.calls.empty());
        EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), c.notSent ? 1u : 0u);
        const std::vector<MailSupport::WaitingMove> waiting = Waiting(alice);
        EXPECT_EQ(waiting.size(), c.waits ? 1u : 0u);
        for (int start = 0; start < 2; ++start) {
            const auto told = StartTells(alice, oldFolder);
            if (!c.notSent) {
                EXPECT_TRUE(told.empty()) << told[0].text;
                continue;
            }
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(Says(told[0].text, "folder you left, " + oldFolder.string())) << told[0].text;
        }
        if (!c.waits)
            continue;
        EXPECT_EQ(waiting[0].Move.GameId, 1);
        EXPECT_EQ(waiting[0].Folder, oldFolder.string());
        MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
        ASSERT_EQ(bob.Games().size(), 1u);
        EXPECT_EQ(bob.Moves(bob.Games()[0].GAME_ID).size(), 1u);
        // Read there: a later change tells nothing of it.
        EXPECT_TRUE(LeaveOldFolder(alice).Games.empty());
    }
}

// The player's Create where the post office folder in use went, in its
// order: the moves that waited there marked, the new folder made (unless
// `make` says it could not be), then settled and told.
MailSupport::LeftWaitingMoves CreateAnew(Player& player, const fs::path& office,
                                         const std::function<bool()>& make)
{
    const std::string whole = office.string();
    EXPECT_TRUE(MailSupport::MarkWaitingInFolderGoing(player.transport.Folder, {whole, whole}, whole));
    if (!make())
        return {};
    return MailSupport::SettleWaitingMoves(player.transport, {whole, whole, whole});
}

// The post office folder in use went (a disk not mounted, a folder moved
// away) while Alice's moves waited unread in it, and her Create makes a new
// one in its place: each is told once, as a change of folder tells it, with
// the folder that went; noted as not sent, and so at every start; Resend
// delivers each exactly once into the new post office, where Bob stores it.
TEST_F(WaitingMoves, AFolderMadeAnewSettlesTheMovesThatWaitedInIt)
{
    Player alice(Office(oldFolder, AliceAddress));
    SendFromOldFolder(alice, {1, 2});
    fs::rename(oldFolder, shared.Path() / "moved away");
    alice.sink.calls.clear();

    const std::string office = oldFolder.string();
    const MailSupport::LeftWaitingMoves left =
        CreateAnew(alice, oldFolder, [&] { return fs::create_directory(oldFolder); });
    ASSERT_EQ(left.Games.size(), 2u);
    for (const MailSupport::LeftGame& game : left.Games)
        EXPECT_EQ(game.Reason, MailSupport::UnsentReason::WaitsInFolderGone);
    MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Moves not sent"}));
    const std::string gone = "in the post office folder that went from " + office
                             + " (the folder there now may be a new one):|\"Friendly 1\" with Bob "
                               "Birch|\"Friendly 2\" with Bob Birch";
    EXPECT_TRUE(Says(alice.sink.calls[0].text, gone)) << alice.sink.calls[0].text;
    EXPECT_TRUE(Waiting(alice).empty());
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 2u);
    // A start with the new folder in use says it so, and looks for none of
    // these moves in it.
    const auto told = StartTells(alice, oldFolder);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(Says(told[0].text, gone)) << told[0].text;
    // Another game's move, sent into the new folder before Bob joins it,
    // makes his mailbox there, unopened: not taken for one that holds them.
    alice.Store(NewMailGame(3, "Bob Birch", BobAddress, "120120260830"), {Move(1, "5254", "e4")});
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 3));
    EXPECT_EQ(StartTells(alice, oldFolder).size(), 1u);
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 2u);

    Player bob(Office(oldFolder, BobAddress));
    MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
    // Bob's mailbox there, opened, is not taken for one that read the moves.
    EXPECT_EQ(StartTells(alice, oldFolder).size(), 1u);
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 2u);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
    for (std::int32_t id : {1, 2})
        ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, id));
    EXPECT_EQ(Delivered(oldFolder, BobAddress), 2u) << "each exactly once";
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
    ASSERT_EQ(bob.Games().size(), 3u);
    for (const GameRecord& game : bob.Games())
        EXPECT_EQ(bob.Moves(game.GAME_ID).size(), 1u);
    EXPECT_TRUE(StartTells(alice, oldFolder).empty());
}

// The data folder's disk refuses to write the list of unsent moves (full,
// or the file made unchangeable) while Create makes the folder that went
// anew: its move is told with why it could not be noted, and its waiting
// note stays, marked. Every later start tells it again until the list can
// be written; then it is noted as not sent, whether or not Bob has joined
// the new folder by then, and Resend brings it to him.
class UnsentListFull : public Database::FileSystem {
public:
    bool WriteAndFlush(const fs::path& file, std::string_view bytes) override
    {
        if (file.filename().string().starts_with(MailSupport::UnsentMovesFileName)) {
            errno = ENOSPC;
            return false;
        }
        return FileSystem::WriteAndFlush(file, bytes);
    }
};

TEST_F(WaitingMoves, AMoveCreateCouldNotNoteIsToldAtEveryStartUntilItIs)
{
    for (const bool bobJoinsFirst : {false, true}) {
        SCOPED_TRACE(bobJoinsFirst ? "Bob joins the new folder first" : "Bob not there yet");
        fs::remove_all(shared.Path() / "moved away");
        fs::remove_all(oldFolder);
        fs::create_directory(oldFolder);
        Player alice(Office(oldFolder, AliceAddress));
        SendFromOldFolder(alice, {1});
        fs::rename(oldFolder, shared.Path() / "moved away");
        alice.sink.calls.clear();

        UnsentListFull full;
        alice.transport.Folder.files = &full;
        const MailSupport::LeftWaitingMoves left =
            CreateAnew(alice, oldFolder, [&] { return fs::create_directory(oldFolder); });
        ASSERT_EQ(left.Games.size(), 1u);
        EXPECT_FALSE(left.NotedUnsent);
        MailSupport::TellLeftWaitingMoves(alice.transport.Folder, left, false);
        ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Moves not sent"}));
        EXPECT_TRUE(Says(alice.sink.calls[0].text, "No space left on device"))
            << alice.sink.calls[0].text;
        ASSERT_EQ(Waiting(alice).size(), 1u) << "kept";
        // Still full at the next start: told again, nothing lost.
        auto told = StartTells(alice, oldFolder);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(Says(told[0].text, "could not be written")) << told[0].text;
        alice.transport.Folder.files = nullptr;

        Player bob(Office(oldFolder, BobAddress));
        if (bobJoinsFirst)
            MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
        const std::string gone = "the post office folder that went from " + oldFolder.string()
                                 + " (the folder there now may be a new one):|\"Friendly 1\"";
        told = StartTells(alice, oldFolder);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(Says(told[0].text, gone)) << told[0].text;
        EXPECT_FALSE(Says(told[0].text, "could not be written")) << told[0].text;
        EXPECT_TRUE(Waiting(alice).empty());
        EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 1u);
        // Noted: told by the start's word of unsent moves from now on.
        told = StartTells(alice, oldFolder);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(Says(told[0].text, gone)) << told[0].text;

        MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
        ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
        MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
        ASSERT_EQ(bob.Games().size(), 1u);
        EXPECT_EQ(bob.Moves(bob.Games()[0].GAME_ID).size(), 1u);
        EXPECT_TRUE(StartTells(alice, oldFolder).empty());
    }
}

// Create marked the moves that waited in the folder that went, and then
// the folder was not made (the program killed, or the disk refused it):
// the folder comes back (the disk mounted again) and a start judges the
// moves by what it holds. Bob's mailbox still unopened: the move waits
// there, nothing is noted or told as not sent, and no word speaks of a new
// folder. A move an earlier Marrowdale's Create noted as not sent before
// it made the folder, which waits unread in the folder back, waits there
// again too. Bob's mailbox opened there: as a new folder at that path
// looks, where Create made it and was stopped before its settling, and
// Bob opened his mailbox; the move is told and noted as not sent, at every
// start, and Resend brings it to Bob once (a copy he read is ignored).
TEST_F(WaitingMoves, AFolderBackAfterCreateIsJudgedByWhatItHolds)
{
    const struct {
        const char* what;
        bool notedEarlier;
        bool madeAnew;
        bool bobOpens;
        bool waits;
    } cases[] = {
        {"back, unread", false, false, false, true},
        {"back, read by Bob", false, false, true, false},
        {"back, noted by an earlier Create, unread", true, false, false, true},
        {"made anew, Bob's mailbox opened there", false, true, true, false},
    };
    const fs::path away = shared.Path() / "moved away";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(away);
        fs::remove_all(oldFolder);
        fs::create_directory(oldFolder);
        Player alice(Office(oldFolder, AliceAddress));
        SendFromOldFolder(alice, {1});
        fs::rename(oldFolder, away);
        alice.sink.calls.clear();
        if (c.notedEarlier) {
            // What an earlier Marrowdale's Create left: the move noted as
            // waiting in the folder that went, its waiting note gone.
            ASSERT_TRUE(MailSupport::NoteUnsentMove(alice.transport.Folder,
                                                    {1, "100120260830", 1,
                                                     MailSupport::UnsentReason::WaitsInFolderGone,
                                                     oldFolder.string()}));
            ASSERT_TRUE(MailSupport::ForgetWaitingMoves(alice.transport.Folder, 1));
        } else {
            EXPECT_TRUE(CreateAnew(alice, oldFolder, [] { return false; }).Empty());
            EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
        }
        // Started while the folder is still away: nothing is judged.
        EXPECT_EQ(StartTells(alice, oldFolder).size(), c.notedEarlier ? 1u : 0u);

        if (c.madeAnew)
            fs::create_directory(oldFolder);
        else
            fs::rename(away, oldFolder);
        Player bob(Office(oldFolder, BobAddress));
        if (c.bobOpens) {
            MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
            ASSERT_EQ(bob.Games().size(), c.madeAnew ? 0u : 1u);
        }
        const std::string gone = "the post office folder that went from " + oldFolder.string()
                                 + " (the folder there now may be a new one):|\"Friendly 1\"";
        for (int start = 0; start < 2; ++start) {
            const auto told = StartTells(alice, oldFolder);
            if (c.waits) {
                EXPECT_TRUE(told.empty()) << told[0].text;
                continue;
            }
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(Says(told[0].text, gone)) << told[0].text;
        }
        EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), c.waits ? 0u : 1u);
        const std::vector<MailSupport::WaitingMove> waiting = Waiting(alice);
        ASSERT_EQ(waiting.size(), c.waits ? 1u : 0u);
        if (c.waits) {
            EXPECT_EQ(waiting[0].Kept, MailSupport::WaitingFolder::AsSent);
            EXPECT_EQ(waiting[0].Folder, oldFolder.string());
        } else {
            MailSupport::ConnectAndRetrieve(alice.transport, false, false, true);
            ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
            EXPECT_TRUE(StartTells(alice, oldFolder).empty());
        }
        MailSupport::ConnectAndRetrieve(bob.transport, false, false, true);
        ASSERT_EQ(bob.Games().size(), 1u);
        EXPECT_EQ(bob.Moves(bob.Games()[0].GAME_ID).size(), 1u);
    }
}

// A list a Marrowdale that knows no marked notes reads: a marked note is a
// note of four fields whose address names no mailbox, every other note as
// it was.
TEST_F(WaitingMoves, MarkedNotesAreNotesToAnEarlierReader)
{
    Player alice(Office(oldFolder, AliceAddress));
    SendFromOldFolder(alice, {1, 2});
    const std::string office = oldFolder.string();
    ASSERT_TRUE(MailSupport::MarkWaitingInFolderGoing(alice.transport.Folder, {office, office}, office));
    const std::string list =
        Database::RealFileSystem()
            .ReadAll(alice.transport.Folder.path / MailSupport::WaitingMovesFileName)
            .value();
    const auto notes = MailSupport::NoteLines::ParseList(list, 4, {"folder"});
    ASSERT_TRUE(notes) << list;
    ASSERT_EQ(notes->size(), 2u);
    for (const auto& note : *notes) {
        EXPECT_EQ(note.Place, office);
        EXPECT_EQ(MailSupport::Maildir::FolderNameFor(note.Fields[3]).find('|'), std::string::npos);
        EXPECT_NE(note.Fields[3], BobAddress);
    }
    for (const MailSupport::WaitingMove& note : Waiting(alice)) {
        EXPECT_EQ(note.Address, BobAddress);
        EXPECT_EQ(note.Kept, MailSupport::WaitingFolder::Went);
    }
}

} // namespace
} // namespace MailTesting

// A stored move that has not reached the opponent is never lost without a
// word: it stays noted as unsent through a failed send and through a
// program killed inside the transport, the next start tells of it once,
// and a send that succeeds takes the note away. A failed send says why.
#include "platform/mail_post_office.h"
#include "store/copy_mark.h"
#include "store/move_files.h"
#include "store/note_lines.h"
#include "store/unsent_moves.h"
#include "store/waiting_moves.h"
#include "tests/mail/fake_mail_service.h"
#include "tests/mail/transport_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MailTesting {
namespace {

constexpr const char* AliceAddress = "alice@marrowdale.test";
constexpr const char* BobAddress = "bob@marrowdale.test";
constexpr const char* Unsent = "Moves not sent";

// A mail service that dies inside its send, as a program killed there does.
class DyingMailService : public FakeMailService {
public:
    using FakeMailService::FakeMailService;
    bool Send(const MailSupport::OutgoingMail&) override { _exit(9); }
};

class UnsentMovesTest : public ::testing::Test {
protected:
    UnsentMovesTest() : alice(std::make_unique<FakeMailService>(system, AliceAddress, "Alice Amber"))
    {
        alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
        alice.Store(NewMailGame(2, "Carol Cole", "carol@marrowdale.test", "110120260830"),
                    {Move(1, "4244", "d4")});
    }

    // What a new start of Alice's program tells, on-line or off-line.
    std::vector<Support::MessageBoxCall> NextStartTells(bool offline = false)
    {
        RecordingSink sink;
        MailSupport::TellUnsentMoves(Database::DataFolder(alice.transport.Folder.path, nullptr, &sink),
                                     offline);
        return sink.calls;
    }

    FakeMailSystem system;
    Player alice;
};

TEST_F(UnsentMovesTest, FailedSendStaysNotedAndSaysWhyUntilAResendGoesThrough)
{
    // The tray's games menu, which marks the unsent games, is rebuilt as
    // each send ends, with the notes as the send left them.
    std::vector<std::size_t> unsentAtRebuild;
    alice.windows.MenuRebuilt = [&] {
        unsentAtRebuild.push_back(MailSupport::StandingUnsentMoves(alice.transport.Folder).size());
    };
    system.Down = true;
    EXPECT_FALSE(MailSupport::SendMoveMail(alice.transport, 1));
    EXPECT_EQ(unsentAtRebuild, std::vector<std::size_t>{1});
    ASSERT_EQ(alice.sink.calls.size(), 1u);
    EXPECT_EQ(alice.sink.calls[0].caption, "Transmission error.");
    // The old words stand, and the transport's own reason follows them.
    EXPECT_EQ(alice.sink.calls[0].text, "Marrowdale was unable to send your chess move.||Please "
                                        "re-open the game and re-send it.||"
                                            + alice.mail->LastError());
    EXPECT_FALSE(alice.mail->LastError().empty());

    const std::vector<MailSupport::UnsentMove> noted{{1, "100120260830", 1}};
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder), noted);
    const auto told = NextStartTells();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, Unsent);
    // No transport confirmed the move, which is all the program knows.
    EXPECT_EQ(told[0].text, "Your last move in this game may not have reached your opponent: no "
                            "send of it was confirmed.||\"Friendly 1\" with Bob Birch||To send it "
                            "again, open the game and press Resend. Your opponent's Marrowdale takes "
                            "a move only once.");

    // Two games unsent: one message names both. Off-line, Resend is
    // disabled: the words name the log-on that comes first.
    EXPECT_FALSE(MailSupport::SendMoveMail(alice.transport, 2));
    const auto both = NextStartTells(true);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(
        both[0].text,
        "Your last move in these games may not have reached your opponent: no send of it was "
        "confirmed.||\"Friendly 1\" with Bob Birch|\"Friendly 2\" with Carol Cole||Marrowdale "
        "is off-line: first choose \"Logon / Retrieve games\" in the tray menu (or \"Retrieve "
        "games\" in the game list's File menu), then open each game and press Resend. Your opponent's Marrowdale takes a move only once.");
    EXPECT_NE(NextStartTells(false)[0].text.find("To send it again, open each game and press Resend."),
              std::string::npos);

    system.Down = false;
    alice.sink.calls.clear();
    EXPECT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    EXPECT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    EXPECT_EQ(unsentAtRebuild, (std::vector<std::size_t>{1, 2, 1, 0}));
    EXPECT_TRUE(alice.sink.calls.empty());
    EXPECT_EQ(system.Inbox(BobAddress).size(), 1u);
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
    EXPECT_TRUE(NextStartTells().empty());
}

TEST_F(UnsentMovesTest, ProgramKilledInsideTheSendLeavesTheMoveNotedForTheNextStart)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Alice's program, from the same data folder, dying mid-send.
        Player dying(std::make_unique<DyingMailService>(system, AliceAddress, "Alice Amber"),
                     alice.transport.Folder.path);
        MailSupport::SendMoveMail(dying.transport, 2);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the send never started";

    const auto told = NextStartTells();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find("\"Friendly 2\" with Carol Cole"), std::string::npos) << told[0].text;
    EXPECT_EQ(told[0].text.find("Bob Birch"), std::string::npos) << "game 1 was never sent";
}

// A note stands only while its game is stored as it counted it: deleted,
// answered since, or its id taken by a later game, nothing is told.
TEST_F(UnsentMovesTest, NoteOfAGameChangedSinceTellsNothing)
{
    const struct {
        const char* name;
        MailSupport::UnsentMove note;
        bool stands;
    } cases[] = {
        {"as stored", {1, "100120260830", 1}, true},
        {"answered since", {1, "100120260830", 0}, false},
        {"more moves than stored", {1, "100120260830", 2}, false},
        {"another game under the id", {1, "010120200000", 1}, false},
        {"deleted game", {7, "100120260830", 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MailSupport::NoteUnsentMove(alice.transport.Folder, c.note));
        EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), c.stands ? 1u : 0u);
        EXPECT_EQ(NextStartTells().size(), c.stands ? 1u : 0u);
        ASSERT_TRUE(MailSupport::ForgetUnsentMove(alice.transport.Folder, c.note.GameId, 99));
    }
    // The last note gone, so is its file.
    EXPECT_FALSE(
        std::filesystem::exists(alice.transport.Folder.path / MailSupport::UnsentMovesFileName));
}

// A list of unsent moves that is not what the program writes is never read
// as a shorter one: the start tells it (which file, and that moves may not
// have reached the opponent), no save writes over it, and it is left as it
// is.
TEST_F(UnsentMovesTest, ADamagedOrOversizedListIsToldAndLeftAsItIs)
{
    const auto text = [](std::string content) {
        return [content](const std::filesystem::path& file) {
            std::ofstream(file, std::ios::binary) << content;
        };
    };
    const auto huge = [](const std::filesystem::path& file) {
        std::ofstream(file) << "1|100120260830|1\n";
        std::filesystem::resize_file(file, MailSupport::NoteLines::ListLimit + 1);
    };
    const std::string damaged = "is damaged";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string why;
    } cases[] = {
        {"other text", text("Dear diary,\ntoday I moved.\n"), damaged},
        {"garbage", text(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR|||\n", 20)), damaged},
        {"a huge file", huge, "cannot be read: File too large"},
        {"a note cut short", text("1|100120260830|1\n2|1101202"), damaged},
        {"a number that is none", text("1|100120260830|one\n"), damaged},
        {"a reason that names no folder", text("left|\n1|100120260830|1\n"), damaged},
        {"nothing at all", text(""), damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path list =
            alice.transport.Folder.path / MailSupport::UnsentMovesFileName;
        c.make(list);
        const auto before = std::filesystem::file_size(list);
        std::string why;
        EXPECT_FALSE(MailSupport::ReadUnsentList(alice.transport.Folder, &why));
        EXPECT_NE(why.find("The list of unsent moves " + list.string() + " " + c.why), std::string::npos)
            << why;
        const auto told = NextStartTells();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].caption, "Database error.");
        for (const std::string& piece :
             {list.string(), std::string("may not have reached your opponent")})
            EXPECT_NE(told[0].text.find(piece), std::string::npos) << told[0].text;
        // A send needs its note first: nothing is sent, and the list stays.
        EXPECT_FALSE(MailSupport::SendMoveMail(alice.transport, 1));
        EXPECT_FALSE(MailSupport::ForgetUnsentMove(alice.transport.Folder, 1, 1));
        EXPECT_EQ(std::filesystem::file_size(list), before) << "left as it is";
        EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
        std::filesystem::remove(list);
        alice.sink.calls.clear();
    }
}

// The program dies right after the database work that follows its move's
// delivery (the note's removal), before the delivery has cleaned up.
class DyingOnceDelivered : public RecordingWindows {
public:
    void WithDatabase(const std::function<void()>& work) override
    {
        work();
        // The first is the note before the transport starts; a send into a
        // mailbox nobody has opened notes the move as waiting there before
        // the unsent note goes.
        if (++calls == dieAt)
            _exit(7);
    }
    int calls = 0;
    int dieAt = 2;
};

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files.push_back(entry.path());
    return files;
}

std::size_t CountNamed(const std::filesystem::path& folder, std::string_view prefix)
{
    std::size_t count = 0;
    for (const auto& file : FilesIn(folder))
        count += file.filename().string().starts_with(prefix);
    return count;
}

// A move counts as sent once the opponent can take it: the mail in his
// mailbox's new/, the move file under its name. A program killed after
// that step, before it removed the delivery's temporary name, tells
// nothing at its next start; a delivery that failed before it leaves the
// note for the next start.
TEST(UnsentMovesDelivery, AMoveIsSentOnceTheOpponentCanTakeIt)
{
    enum class Way { PostOffice, MoveFile };
    const struct {
        const char* name;
        Way way;
        bool refused;
    } cases[] = {
        {"post office, in new/", Way::PostOffice, false},
        {"post office, refused before new/", Way::PostOffice, true},
        {"move file, named", Way::MoveFile, false},
        {"move file, no name free", Way::MoveFile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder shared;
        FakeMailSystem system;
        std::unique_ptr<MailSupport::MailService> service =
            c.way == Way::PostOffice
                ? std::unique_ptr<MailSupport::MailService>(
                    std::make_unique<MailSupport::PostOfficeMailService>(shared.Path(), AliceAddress,
                                                                         "Alice Amber"))
                : std::make_unique<FakeMailService>(system, AliceAddress, "Alice Amber");
        Player alice(std::move(service));
        alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
        const std::filesystem::path bobsBox =
            MailSupport::PostOfficeMailService(shared.Path(), BobAddress, "Bob").MaildirOf(BobAddress);
        const std::filesystem::path folder = alice.transport.Folder.path;
        if (c.refused && c.way == Way::PostOffice) {
            std::filesystem::create_directories(bobsBox / "tmp");
            std::filesystem::create_directories(bobsBox / "cur");
            std::ofstream(bobsBox / "new") << "not a folder";
        }
        if (c.refused && c.way == Way::MoveFile) {
            std::string why;
            const MailSupport::CopyMark mark =
                MailSupport::KeepCopyMark(alice.transport.Folder, {}, why);
            for (unsigned again = 0; again < 100; ++again)
                std::ofstream(folder
                              / MailSupport::MoveFileName(
                                  MailSupport::MoveFileNumber(mark.Mark, alice.Game(1), 1, again)))
                    << "someone's";
        }

        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DyingOnceDelivered dying;
            dying.dieAt = c.way == Way::PostOffice ? 3 : 2;
            MailSupport::Transport t{alice.transport.Mail, alice.transport.Folder, alice.state,
                                     alice.logon, dying};
            if (c.way == Way::PostOffice)
                MailSupport::SendMoveMail(t, 1);
            else
                MailSupport::ExportMoveFile(t, 1);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const std::size_t standing = MailSupport::StandingUnsentMoves(alice.transport.Folder).size();
        if (c.refused) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the delivery went through";
            EXPECT_EQ(standing, 1u);
            EXPECT_TRUE(FilesIn(bobsBox / "tmp").empty());
            EXPECT_EQ(CountNamed(folder, ".mdmove-"), 0u);
            continue;
        }
        ASSERT_EQ(WEXITSTATUS(status), 7) << "the program did not die once the move was delivered";
        EXPECT_EQ(standing, 0u);
        // Killed before the clean-up: the temporary name is still there.
        if (c.way == Way::PostOffice) {
            EXPECT_EQ(FilesIn(bobsBox / "new").size(), 1u);
            EXPECT_EQ(FilesIn(bobsBox / "tmp").size(), 1u);
            // Bob's mailbox was made by this send: the move waits there.
            EXPECT_EQ(MailSupport::ReadWaitingMoves(alice.transport.Folder).value().size(), 1u);
        } else {
            EXPECT_EQ(MailSupport::ListMoveFiles(folder).size(), 1u);
            EXPECT_EQ(CountNamed(folder, ".mdmove-"), 1u);
        }
        RecordingSink sink;
        MailSupport::TellUnsentMoves(Database::DataFolder(folder, nullptr, &sink), false);
        EXPECT_TRUE(sink.calls.empty());
    }
}

// A delivery killed between writing its file in the recipient's tmp/ and
// naming it in new/ leaves the file there: the recipient's next pass
// takes away what is older than any delivery, and nothing younger.
TEST(PostOfficeTemporaries, APassRemovesWhatAKilledDeliveryLeft)
{
    TempFolder shared;
    MailSupport::PostOfficeMailService alice(shared.Path(), AliceAddress, "Alice Amber");
    ASSERT_TRUE(alice.SignOn());
    const std::filesystem::path tmp = alice.MaildirOf(AliceAddress) / "tmp";
    const auto now = std::chrono::system_clock::now();
    const struct {
        const char* name;
        std::chrono::hours age;
        bool kept;
    } files[] = {{"1.M1P1Q1.killed", std::chrono::hours(37), false},
                 {"2.M2P2Q2.underway", std::chrono::hours(0), true},
                 {"3.M3P3Q3.yesterday", std::chrono::hours(35), true}};
    for (const auto& f : files) {
        std::ofstream(tmp / f.name) << "From: Bob\r\n";
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>((now - f.age).time_since_epoch()).count();
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (tmp / f.name).c_str(), times, 0), 0);
    }
    std::vector<MailSupport::InboxMessage> inbox;
    ASSERT_TRUE(alice.ListInbox(MailSupport::InboxScope::All, inbox));
    EXPECT_TRUE(inbox.empty());
    for (const auto& f : files)
        EXPECT_EQ(std::filesystem::exists(tmp / f.name), f.kept) << f.name;
}

} // namespace
} // namespace MailTesting

// What a failing disk, a crash or a damaged file can do to the database:
// never a mixed file, never a damaged file over the last good backup.

#include "store/database.h"
#include "store/database_damage.h"
#include "store_test_support.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Database;
using namespace StoreTest;

namespace {

// Fails the write of one chosen file after half of its bytes, as a full
// disk would, a given number of times. When the chosen file is the backup's
// temporary, the disk gives no file a second name either, so that a
// rewrite's backup is a copy that can fail.
class DiskFullHalfWay : public FileSystem {
public:
    // The name is compared with the path's last component only, so the same file fails in any
    // folder; `failures` counts how many writes of it are cut short, and every later write of it
    // goes through whole.
    DiskFullHalfWay(std::string fileName, int failures)
        : fileName_(std::move(fileName)), failures_(failures)
    {
    }

    // Counts every WriteAndFlush of the chosen file, cut short or not; the first test expects 2
    // for the rewrite's new file and 1 for the backup's temporary, where the save stops before any
    // rewrite.
    int writes = 0; // of the chosen file

    // Only a link under the chosen name is refused, so when the rewrite's new file is chosen, the
    // backup's link still works.
    bool Link(const std::filesystem::path& existing, const std::filesystem::path& link) override
    {
        return link.filename() != fileName_ && FileSystem::Link(existing, link);
    }

    bool WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) override
    {
        if (file.filename() == fileName_)
            ++writes;
        // The budget is reset on every call, so a write of another file is never limited by a cut
        // left from before; `failures_--` runs only when the name matches, thanks to the
        // short-circuit, so other files use up none of the failures. A 1000-byte write of the
        // chosen file gets 500.
        budget_ = (file.filename() == fileName_ && failures_-- > 0) ? bytes.size() / 2 : SIZE_MAX;
        return FileSystem::WriteAndFlush(file, bytes);
    }

protected:
    // Clamping each chunk to the budget stops the file exactly at half; with a budget of 500 and a
    // 1000-byte chunk, 500 bytes land, the budget drops to 0 and the next chunk call fails with
    // ENOSPC. SIZE_MAX stands for no limit and is never decremented.
    ssize_t WriteChunk(int fd, const char* data, std::size_t size) override
    {
        if (budget_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const auto n = FileSystem::WriteChunk(fd, data, std::min(size, budget_));
        if (n > 0 && budget_ != SIZE_MAX)
            budget_ -= static_cast<std::size_t>(n);
        return n;
    }

private:
    std::string fileName_;
    int failures_;
    std::size_t budget_ = SIZE_MAX;
};

// Stops dead at the n-th change it makes to the disk, as a power cut would:
// the exception is no std::exception, so no recovery code runs.
struct PowerCut { };
// Each Rename, Remove, Link, chunk write and Flush is one step, counted before it acts, so the
// step that cuts does nothing and every earlier step is complete; reads are not counted.
class CutsPowerAt : public FileSystem {
public:
    explicit CutsPowerAt(int step) : step_(step) { }
    int Steps() const { return count_; }

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        Tick();
        return FileSystem::Rename(from, to);
    }
    bool Remove(const std::filesystem::path& file) override
    {
        Tick();
        return FileSystem::Remove(file);
    }
    bool Link(const std::filesystem::path& existing, const std::filesystem::path& link) override
    {
        Tick();
        return FileSystem::Link(existing, link);
    }

protected:
    // Tick comes first, so nothing of the cutting chunk is written; one step earlier the chunk is
    // short, for example 51 of 100 bytes, and the +1 keeps a 1-byte chunk from writing nothing.
    ssize_t WriteChunk(int fd, const char* data, std::size_t size) override
    {
        Tick();
        // Half a chunk lands before the cut.
        return FileSystem::WriteChunk(fd, data, count_ == step_ - 1 ? size / 2 + 1 : size);
    }
    bool Flush(int fd) override
    {
        Tick();
        return FileSystem::Flush(fd);
    }

private:
    // Counting before comparing makes a step of 1 cut at the first change to the disk; a step of 0
    // or less never cuts.
    void Tick()
    {
        if (++count_ == step_)
            throw PowerCut{};
    }
    int step_;
    int count_ = 0;
};

// Reads fail: the file is there but cannot be read.
class UnreadableDisk : public FileSystem {
public:
    // Every read fails whatever its path or size limit, while the file still exists, so the code
    // under test must tell an unreadable file from a missing one.
    std::optional<std::string> ReadAll(const std::filesystem::path&, std::uint64_t) override
    {
        return std::nullopt;
    }
};

// The id is a parameter so that a test can save the game under the id GetNextGameID hands out.
GameRecord NewGame(std::int32_t id)
{
    GameRecord r;
    r.GAME_ID = id;
    r.GAME_DATESTAMP = "050620241415";
    r.GAME_NAME = "Fresh";
    r.GAME_DATE = "05/06/2024";
    r.GAME_STATUS = StatusAwaitingOpponent;
    r.GAME_HOST = true;
    return r;
}

// The second move carries a comment, so a save writes a non-empty comment field as well.
const MoveList kMoves{{1, "5254", "e4", ""}, {2, "5755", "e5", "ok"}};

class DatabaseFaults : public ::testing::Test {
protected:
    // Tests that loop call SetUp again to put both files back in the same folder. The old backup
    // holds only the fixture's first line with its CRLF, so it never equals the live file and a
    // fresh backup can be told from it.
    void SetUp() override
    {
        live = Fixture("three_games.dat");
        oldBackup = live.substr(0, live.find("\r\n") + 2);
        WriteBytes(folder / "Mdgdb.dat", live);
        WriteBytes(folder / "mdgdb.bak", oldBackup);
    }
    std::string Live() const { return ReadBytes(folder / "Mdgdb.dat"); }
    std::string Backup() const { return ReadBytes(folder / "mdgdb.bak"); }

    TempFolder folder;
    std::string live;
    std::string oldBackup;
};

} // namespace

TEST_F(DatabaseFaults, WriteFailingHalfWayLeavesTheFileAndRestores)
{
    // The rewrite's new file and the backup's temporary are cut in turn; in both runs the save and
    // the delete must fail, the live file must stay as it was and neither temporary may be left.
    for (const char* failing : {"mdgdb.new", "mdgdb.bak.tmp"}) {
        SetUp();
        DiskFullHalfWay disk(failing, 1);
        const DataFolder data(folder.Path(), &disk);
        GameRecord game = NewGame(4);
        EXPECT_FALSE(SaveGame(data, game, kMoves)) << failing;
        // A failed rewrite is followed by the restore, which writes the same file.
        EXPECT_EQ(disk.writes, std::string(failing) == "mdgdb.new" ? 2 : 1) << failing;
        // A second disk is needed because the first one's single failure is already used up.
        DiskFullHalfWay deleteDisk(failing, 1);
        EXPECT_FALSE(DeleteGame(DataFolder(folder.Path(), &deleteDisk), 1)) << failing;
        EXPECT_EQ(Live(), live) << failing;
        EXPECT_FALSE(std::filesystem::exists(folder / "mdgdb.new")) << failing;
        EXPECT_FALSE(std::filesystem::exists(folder / "mdgdb.bak.tmp")) << failing;
        // The backup is the fresh one when it got written, else the old one.
        EXPECT_EQ(Backup(), std::string(failing) == "mdgdb.bak.tmp" ? oldBackup : live) << failing;
    }
    // Once the disk has room again the same save goes through.
    GameRecord game = NewGame(4);
    // Without a file system argument the real disk is used, with no faults.
    ASSERT_TRUE(SaveGame(DataFolder(folder.Path()), game, kMoves));
    // The fourth game is added after the three, which stay byte for byte; the backup is the file
    // as it was before this save.
    EXPECT_EQ(Live().substr(0, live.size()), live);
    EXPECT_EQ(Backup(), live);
}

TEST_F(DatabaseFaults, PowerCutAtAnyMomentLeavesOldOrNewWhole)
{
    // The result a save without faults produces is made first in a scratch folder, so each cut can
    // be compared with it.
    GameRecord game = NewGame(4);
    std::string expectedNew;
    {
        TempFolder scratch;
        WriteBytes(scratch / "Mdgdb.dat", live);
        ASSERT_TRUE(SaveGame(DataFolder(scratch.Path()), game, kMoves));
        expectedNew = ReadBytes(scratch / "Mdgdb.dat");
    }
    bool sawOld = false, sawNew = false;
    int step = 1;
    // The cut moves one step later on each pass, and the loop ends at the first pass where the
    // save finishes before its step comes, so every change the save makes to the disk gets a cut
    // once.
    for (;; ++step) {
        SetUp();
        CutsPowerAt disk(step);
        bool finished = false;
        try {
            // SaveGame takes the record by non-const reference, so each pass hands it a fresh copy
            // of the same game.
            GameRecord copy = game;
            finished = SaveGame(DataFolder(folder.Path(), &disk), copy, kMoves);
        } catch (const PowerCut&) {
        }
        const std::string after = Live();
        EXPECT_TRUE(after == live || after == expectedNew) << "cut at step " << step;
        sawOld = sawOld || after == live;
        sawNew = sawNew || after == expectedNew;
        EXPECT_TRUE(Backup() == oldBackup || Backup() == live) << "cut at step " << step;

        // Started again, the program reads every game and saves on.
        const DataFolder data(folder.Path());
        // After each cut a program started anew on the real disk must read every game and save one
        // more, so whatever a cut leaves behind may not block the next save.
        std::vector<GameRecord> games;
        ASSERT_TRUE(SelectGames(data, games, "", "")) << step;
        GameRecord next = NewGame(*GetNextGameID(data));
        ASSERT_TRUE(SaveGame(data, next, {})) << step;
        if (finished)
            break;
    }
    EXPECT_GE(step, 6); // backup link, rename; rewrite write, flush, rename
    EXPECT_TRUE(sawOld && sawNew);
}

TEST_F(DatabaseFaults, DamagedLiveFileNeverReplacesTheBackup)
{
    // A crash's zeros, a last line cut inside a move, a line that is no game.
    for (const std::string& damaged :
         {live + std::string(64, '\0'), live.substr(0, live.size() - 6), live + "not a game\r\n"}) {
        SetUp();
        // The backup is set to the good file, so the test can check that no step copies the damage
        // over it.
        WriteBytes(folder / "mdgdb.bak", live);
        WriteBytes(folder / "Mdgdb.dat", damaged);
        RecordingSink sink;
        const DataFolder data(folder.Path(), nullptr, &sink);
        // With messages on, the refused backup shows the error box that is checked below.
        EXPECT_FALSE(BackupDatabase(data, true));
        GameRecord game = NewGame(4);
        EXPECT_FALSE(SaveGame(data, game, kMoves));
        EXPECT_FALSE(DeleteGame(data, 1));
        EXPECT_EQ(Backup(), live);
        EXPECT_EQ(Live(), damaged);

        int refreshed = 0;
        // The callback runs once, after the good file has been put back.
        EXPECT_TRUE(RestoreDatabase(data, true, [&] { ++refreshed; }));
        EXPECT_EQ(Live(), live);
        EXPECT_EQ(refreshed, 1);
        // Only two boxes: the save and the delete refused on the damaged file add none to the
        // sink.
        ASSERT_EQ(sink.boxes.size(), 2u);
        EXPECT_EQ(
            sink.boxes[0],
            (Support::MessageBoxCall{
                Support::MsgIcon::Database, "File system error.",
                "A general file system error has prevented Marrowdale from backing up the database.||Please try again.",
                "OK", "", false, std::nullopt}));
        EXPECT_EQ(sink.boxes[1],
                  (Support::MessageBoxCall{Support::MsgIcon::Information, "Restore complete.",
                                           "The database has been restored successfully.", "OK", "",
                                           false, std::nullopt}));
    }
    // A damaged backup is not restored either.
    WriteBytes(folder / "mdgdb.bak", std::string("1|x\r\n") + '\0');
    // A backup holding a NUL is refused as damaged, and the live file stays as it was.
    EXPECT_FALSE(RestoreDatabase(DataFolder(folder.Path()), false));
    EXPECT_EQ(Live(), live);
}

TEST_F(DatabaseFaults, HarmlessEndIsMendedOnTheRewrite)
{
    // The file without its final CRLF, and below with only the CR, is damage that a rewrite mends
    // instead of refusing.
    const std::string unended = live.substr(0, live.size() - 2);
    const std::string fourth =
        "4|050620241415|0|Fresh|05/06/2024||||-1||2|0||1|5254|e4||2|5755|e5|ok\r\n";
    for (const std::string& text : {unended, unended + "\r"}) {
        WriteBytes(folder / "Mdgdb.dat", text);
        const DataFolder data(folder.Path());
        GameRecord game = NewGame(4);
        ASSERT_TRUE(SaveGame(data, game, kMoves));
        // The new line follows a mended end, and the backup taken before the rewrite is the full
        // file with its CRLF, not the file as found.
        EXPECT_EQ(Live(), live + fourth);
        EXPECT_EQ(Backup(), live);
        EXPECT_EQ(FindDatabaseDamage(data), std::nullopt);

        // The unended file is written again so that the backup and the delete each start from the
        // unmended text.
        WriteBytes(folder / "Mdgdb.dat", text);
        EXPECT_TRUE(BackupDatabase(data, false));
        EXPECT_EQ(Backup(), live);
        EXPECT_TRUE(DeleteGame(data, 3));
        EXPECT_EQ(Lines(Live()), (std::vector<std::string>{Lines(live)[0], Lines(live)[1]}));
    }
}

TEST_F(DatabaseFaults, DamageIsNamedWithFileAndLine)
{
    using Kind = DatabaseDamage::Kind;
    struct Row {
        const char* what;
        std::string text;
        Kind kind;
        int line;
        const char* said;
    };
    const Row rows[] = {
        {"zeros of a crash", live + std::string(64, '\0'), Kind::HalfWritten, 4,
         "line 4 holds the remains of an interrupted write"},
        {"last line cut inside a move", live.substr(0, live.size() - 6), Kind::CutShort, 3,
         "its last line, line 3, is cut short"},
        {"a line that is no game", Lines(live)[0] + "\r\nnot a game\r\n" + Lines(live)[2] + "\r\n",
         Kind::BadLine, 2, "line 2 is not a game Marrowdale can read"},
    };
    for (const auto& row : rows) {
        WriteBytes(folder / "Mdgdb.dat", row.text);
        const DataFolder data(folder.Path());
        GameRecord game = NewGame(4);
        EXPECT_FALSE(SaveGame(data, game, kMoves)) << row.what;
        EXPECT_EQ(Live(), row.text) << row.what;
        const auto damage = FindDatabaseDamage(data);
        ASSERT_TRUE(damage) << row.what;
        EXPECT_EQ(*damage, (DatabaseDamage{row.kind, folder / "Mdgdb.dat", row.line})) << row.what;
        const auto message = DatabaseDamageMessage(*damage);
        EXPECT_EQ(message.caption, "Game database damaged");
        // The message must give the path followed by " because ", the phrase for the kind and a
        // full stop.
        EXPECT_NE(message.text.find((folder / "Mdgdb.dat").string() + " because " + row.said + "."),
                  std::string::npos)
            << message.text;
        // The damage message never points to restoring the database.
        EXPECT_EQ(message.text.find("Restore database"), std::string::npos);
    }
    UnreadableDisk disk;
    EXPECT_EQ(FindDatabaseDamage(DataFolder(folder.Path(), &disk)),
              (DatabaseDamage{Kind::Unreadable, folder / "Mdgdb.dat", 0}));
    WriteBytes(folder / "Mdgdb.dat", live);
    EXPECT_EQ(FindDatabaseDamage(DataFolder(folder.Path())), std::nullopt);
}

TEST_F(DatabaseFaults, CorruptLineDoesNotCostGameOne)
{
    const std::string gameOne = Lines(live)[0];
    // A line whose id reads but whose status does not: every selection
    // fails and a new game would get a fresh id, but no rewrite starts, as
    // its backup would carry the damage over the good one; game 1 stays.
    const std::string corrupt = "5|d|0|n|01/01/2024|e|w|b|0|o|lost|0|\r\n";
    WriteBytes(folder / "Mdgdb.dat", live + corrupt);
    WriteBytes(folder / "mdgdb.bak", live);
    const DataFolder data(folder.Path());
    std::vector<GameRecord> games;
    EXPECT_FALSE(SelectGames(data, games, "", "Game_ID;A"));
    const auto id = GetNextGameID(data);
    // The corrupt line's id of 5 still counts, so the next id is 6, not 4.
    ASSERT_EQ(id, 6);
    GameRecord game = NewGame(*id);
    EXPECT_FALSE(SaveGame(data, game, kMoves));
    EXPECT_FALSE(BackupDatabase(data, false));
    EXPECT_EQ(Lines(Live())[0], gameOne);
    EXPECT_EQ(Live(), live + corrupt);
    EXPECT_EQ(ReadBytes(folder / "mdgdb.bak"), live);

    // A line whose id does not read stops the rewrite: nothing changes.
    const std::string unreadable = live + "garbage|line\r\n";
    WriteBytes(folder / "Mdgdb.dat", unreadable);
    // The garbage line yields no id, so the next id comes from the readable lines alone: 4.
    EXPECT_EQ(GetNextGameID(data), 4);
    GameRecord other = NewGame(4);
    EXPECT_FALSE(SaveGame(data, other, kMoves));
    EXPECT_FALSE(DeleteGame(data, 2));
    EXPECT_EQ(Live(), unreadable);
    // No temporary is made either, so the refusal comes before any write.
    EXPECT_FALSE(std::filesystem::exists(folder / "mdgdb.new"));
}

TEST_F(DatabaseFaults, UnreadableFileHandsOutNoId)
{
    UnreadableDisk disk;
    const DataFolder data(folder.Path(), &disk);
    // With no file readable no id is handed out, and every call that reads the file below fails
    // without changing it.
    EXPECT_EQ(GetNextGameID(data), std::nullopt);
    GameRecord game = NewGame(1);
    EXPECT_FALSE(SaveGame(data, game, kMoves));
    MoveList moves;
    EXPECT_FALSE(LoadGameMoves(data, moves, 1));
    std::vector<GameRecord> games;
    EXPECT_FALSE(SelectGames(data, games, "", ""));
    EXPECT_EQ(Live(), live);
}

TEST(BackupRestore, WithoutFilesAndWithMessages)
{
    TempFolder folder;
    RecordingSink sink;
    const DataFolder data(folder.Path(), nullptr, &sink);
    int refreshed = 0;
    // With neither file present, backup and restore both succeed without making a file, and with
    // messages off no box is shown.
    EXPECT_TRUE(BackupDatabase(data, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "mdgdb.bak"));
    EXPECT_TRUE(RestoreDatabase(data, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "Mdgdb.dat"));
    EXPECT_TRUE(sink.boxes.empty());

    WriteBytes(folder / "Mdgdb.dat", Fixture("three_games.dat"));
    // With messages on, a successful backup shows one information box.
    EXPECT_TRUE(BackupDatabase(data, true));
    EXPECT_EQ(ReadBytes(folder / "mdgdb.bak"), Fixture("three_games.dat"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].caption, "Backup complete.");
    EXPECT_EQ(
        sink.boxes[0].text,
        "The database has been backed up and can be restored by selected Restore database from the File menu");
    EXPECT_EQ(sink.boxes[0].icon, Support::MsgIcon::Information);

    WriteBytes(folder / "Mdgdb.dat", "");
    // Restore overwrites the emptied live file from the backup; with messages off, no box is
    // added.
    EXPECT_TRUE(RestoreDatabase(data, false));
    EXPECT_EQ(ReadBytes(folder / "Mdgdb.dat"), Fixture("three_games.dat"));
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(sink.boxes.size(), 1u);
}

namespace {

// Every write fails, as on a full disk.
class FullDisk : public FileSystem {
protected:
    ssize_t WriteChunk(int, const char*, std::size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

} // namespace

TEST(CreateAndFlush, MakesOnlyNewFilesAndLeavesNothingOfAFailedOne)
{
    TempFolder folder;
    WriteBytes(folder / "taken", "theirs");
    FileSystem& disk = RealFileSystem();

    errno = 0;
    // An existing name is refused with EEXIST and its content is kept.
    EXPECT_FALSE(disk.CreateAndFlush(folder / "taken", "mine", 0600));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(folder / "taken"), "theirs");

    ASSERT_TRUE(disk.CreateAndFlush(folder / "fresh", "mine", 0600));
    EXPECT_EQ(ReadBytes(folder / "fresh"), "mine");
    // Mode 0600 comes out as owner read and write only.
    EXPECT_EQ(std::filesystem::status(folder / "fresh").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    FullDisk full;
    errno = 0;
    // A failed write keeps errno at ENOSPC and leaves no partly written file behind.
    EXPECT_FALSE(full.CreateAndFlush(folder / "half", "mine", 0600));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(std::filesystem::exists(folder / "half"));
}

// In a folder held by its descriptor: only one name is taken, a link there
// is never written through, and the file gets its mode whatever the umask.
TEST(CreateAndFlush, InAHeldFolderTakesOneNameAndGivesTheModeWhateverTheUmask)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    std::filesystem::create_symlink(folder / "elsewhere" / "aimed", folder / "link");
    const int held = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    FileSystem& disk = RealFileSystem();
    // The empty name, "." and "..", a name with a slash and a symlink are all refused, so only a
    // plain new name directly in the held folder is taken.
    for (const char* name : {"", ".", "..", "elsewhere/put", "link"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(disk.CreateAndFlushIn(held, name, "mine", 0660));
    }
    // The symlink's target was not created through the link.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "elsewhere"));

    const mode_t umaskBefore = ::umask(077);
    // A umask of 077 would strip the group bits from 0660; the file must still get group read and
    // write.
    const bool made = disk.CreateAndFlushIn(held, "shared", "mine", 0660);
    ::umask(umaskBefore);
    ::close(held);
    // The assertion comes after the umask is put back and the descriptor closed, so a failure
    // leaves neither behind for later tests.
    ASSERT_TRUE(made);
    EXPECT_EQ(ReadBytes(folder / "shared"), "mine");
    // The permissions are masked to the standard nine bits, so only read, write and execute for
    // owner, group and others are compared.
    EXPECT_EQ(std::filesystem::status(folder / "shared").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                  | std::filesystem::perms::group_read | std::filesystem::perms::group_write);
}

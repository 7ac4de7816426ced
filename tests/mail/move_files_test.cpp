// Games travelling as move files: the export takes the lowest free number
// and appears whole, the stand-alone polling imports every move file in
// number order and mirrors the game but leaves the copy's own files for the
// player to carry, a bad file is reported once, and a picked file is
// imported and kept.
#include "store/copy_mark.h"
#include "store/move_files.h"
#include "tests/mail/fake_mail_service.h"
#include "tests/mail/transport_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailTesting {
namespace {

constexpr const char* BobAddress = "bob@marrowdale.test";

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A stand-alone program: no network, games travel as files.
class StandAlone : public Player {
public:
    explicit StandAlone(FakeMailSystem& system, fs::path folder = {})
        : Player(std::make_unique<FakeMailService>(system, "nobody@marrowdale.test", "Nobody"), folder)
    {
        state.NoNetwork = true;
        state.StandAloneMode = true;
    }
};

// What became of a copy's mark file while its own move files wait.
struct MarkLoss {
    const char* name;
    std::optional<std::string> text; // the file's text; none: gone
};
const MarkLoss MarkLosses[] = {{"gone", std::nullopt}, {"empty", ""}, {"other text", "garbage\n"}};

void LoseMark(const fs::path& folder, const MarkLoss& loss)
{
    if (loss.text)
        WriteAll(folder / MailSupport::CopyMarkFileName, *loss.text);
    else
        fs::remove(folder / MailSupport::CopyMarkFileName);
}

// The player's own files as written, and nothing told.
void ExpectOwnFilesStay(const Player& player, const std::map<fs::path, std::string>& own)
{
    for (const auto& [file, text] : own)
        EXPECT_EQ(ReadAll(file), text) << file;
    EXPECT_TRUE(player.sink.calls.empty()) << player.sink.calls[0].text;
}

class MoveFilesTest : public ::testing::Test {
protected:
    // Moves every move file of one player's folder into the other's, as a
    // user carrying them over would.
    static void Carry(const Player& from, const Player& to)
    {
        for (const fs::path& file : MailSupport::ListMoveFiles(from.transport.Folder.path))
            fs::rename(file, to.transport.Folder.path / file.filename());
    }

    // The file the player's `again`th export of the game's last move
    // writes (0 the first).
    static fs::path Written(const Player& player, std::int32_t id, unsigned again = 0)
    {
        std::string why;
        const MailSupport::CopyMark mark = MailSupport::KeepCopyMark(player.transport.Folder, {}, why);
        EXPECT_EQ(mark.State, MailSupport::CopyMarkState::Read) << why;
        return player.transport.Folder.path
               / MailSupport::MoveFileName(MailSupport::MoveFileNumber(mark.Mark, player.Game(id),
                                                                       player.Moves(id).size(), again));
    }

    FakeMailSystem system;
};

// The file is named after the game and the move; the same move written
// again takes the next free number, and nothing is ever replaced.
TEST_F(MoveFilesTest, ExportNamesTheFileAfterTheMoveAndAppearsWhole)
{
    StandAlone alice(system);
    const GameRecord game = NewMailGame(1, "Bob Birch", BobAddress, "100120260830");
    alice.Store(game, {Move(1, "5254", "e4")});
    const fs::path folder = alice.transport.Folder.path;
    const std::string firstName = Written(alice, 1).filename().string();
    WriteAll(folder / firstName, "someone else's");
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    EXPECT_EQ(ReadAll(folder / firstName), "someone else's");
    GameRecord record;
    MoveList moves;
    std::string text;
    ASSERT_TRUE(MailSupport::ComposeMoveText(alice.transport.Folder, 1, record, moves, text));
    const std::string second = Written(alice, 1, 1).filename().string();
    const std::string third = Written(alice, 1, 2).filename().string();
    EXPECT_EQ(ReadAll(folder / second), text);
    EXPECT_EQ(ReadAll(folder / third), text);
    // Nothing half-written or temporary is left beside them; the copy's
    // mark is kept beside its database.
    std::vector<std::string> expected{firstName,   second,      third,
                                      "Mdgdb.dat", "mdgdb.bak", MailSupport::CopyMarkFileName};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder), expected);
    // Each send names the file written and its folder, and closes by itself.
    ASSERT_EQ(alice.sink.Captions(),
              (std::vector<std::string>{"Move file written", "Move file written"}));
    EXPECT_EQ(alice.sink.calls[1].text,
              "Your move has been written to the file " + third + " in the folder " + folder.string()
                  + ".||Carry this file into your opponent's Marrowdale data folder, or let your "
                    "opponent pick it with File > Import game.");
    EXPECT_TRUE(alice.sink.calls[1].timeoutOn);
    alice.sink.calls.clear();

    EXPECT_FALSE(MailSupport::ExportMoveFile(alice.transport, 5));
    EXPECT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Transmission error."}));
}

// Two players each begin games of their own against the other and send
// their first moves as files; each polls before carrying anything, then
// copies his files into the other's folder as cp does (replacing a file of
// the same name) and both poll again. Whatever the ids, minutes and titles
// (two games begun alike among them), no name is written by both, every
// game of the other player arrives as a game of its own, and every file of
// a player's own stays his, never imported by his own copy.
TEST_F(MoveFilesTest, GamesBegunAlikeByTwoPlayersStayTwoGames)
{
    struct Begun {
        std::int32_t id;
        const char* datestamp;
        const char* title;
    };
    const struct {
        const char* name;
        std::vector<Begun> alices, bobs;
    } cases[] = {
        {"begun alike", {{1, "100120260830", "Game"}}, {{1, "100120260830", "Game"}}},
        {"alike, and another each",
         {{1, "100120260830", "Game"}, {2, "100120260830", "Chess"}},
         {{1, "100120260830", "Game"}, {2, "100120260830", "Friendly 1"}}},
        {"same title, other ids", {{1, "100120260830", "Game"}}, {{2, "100120260830", "Game"}}},
        {"same id and title, other minutes",
         {{1, "100120260830", "Game"}},
         {{1, "100120260831", "Game"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandAlone alice(system);
        StandAlone bob(system);
        struct Side {
            StandAlone& player;
            const std::vector<Begun>& begun;
            std::map<fs::path, std::string> files; // name → content, as written
        };
        Side sides[] = {{alice, c.alices, {}}, {bob, c.bobs, {}}};
        for (Side& side : sides) {
            for (const Begun& b : side.begun) {
                GameRecord game = NewMailGame(b.id, "Opponent", BobAddress, b.datestamp);
                game.GAME_NAME = b.title;
                side.player.Store(game, {Move(1, "5254", "e4")});
                ASSERT_TRUE(MailSupport::ExportMoveFile(side.player.transport, b.id));
            }
            for (const fs::path& file : MailSupport::ListMoveFiles(side.player.transport.Folder.path)) {
                struct stat info { };
                ASSERT_EQ(stat(file.c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 07777, 0644u) << file;
                side.files[file.filename()] = ReadAll(file);
            }
            ASSERT_EQ(side.files.size(), side.begun.size());
            // The sender's own poll leaves his files for him to carry.
            MailSupport::ImportMoveFiles(side.player.transport, false, false);
            EXPECT_EQ(side.player.Games().size(), side.begun.size());
            side.player.sink.calls.clear();
        }
        for (const auto& [name, text] : sides[0].files)
            EXPECT_FALSE(sides[1].files.count(name)) << name << " written by both";

        for (const Side& from : sides) {
            const Side& to = &from == &sides[0] ? sides[1] : sides[0];
            for (const auto& [name, text] : from.files)
                fs::copy_file(from.player.transport.Folder.path / name,
                              to.player.transport.Folder.path / name,
                              fs::copy_options::overwrite_existing);
        }
        for (Side& side : sides) {
            const Side& other = &side == &sides[0] ? sides[1] : sides[0];
            MailSupport::ImportMoveFiles(side.player.transport, false, false);
            EXPECT_TRUE(side.player.sink.calls.empty()) << side.player.sink.calls[0].text;
            // His own games as they were, then each of the other's as a new
            // game in which he answers.
            const std::vector<GameRecord> games = side.player.Games();
            ASSERT_EQ(games.size(), side.begun.size() + other.begun.size());
            std::multiset<std::string> arrived, sent;
            for (std::size_t i = side.begun.size(); i < games.size(); ++i) {
                EXPECT_FALSE(games[i].GAME_HOST);
                EXPECT_EQ(games[i].GAME_STATUS, StatusPlayersMove);
                arrived.insert(games[i].GAME_NAME);
            }
            for (const Begun& b : other.begun)
                sent.insert(b.title);
            EXPECT_EQ(arrived, sent);
            // His own files are still his, the other's were taken in.
            std::map<fs::path, std::string> left;
            for (const fs::path& file : MailSupport::ListMoveFiles(side.player.transport.Folder.path))
                left[file.filename()] = ReadAll(file);
            EXPECT_EQ(left, side.files);
        }
    }
}

// Alice, playing stand-alone, holds a game 1 of one minute when Bob, a new
// opponent, begins his game 1 against her in that minute under the same
// title and sends e4 as a file: it carries his id and the minute, not yet
// hers, and only a game whose title and Bob's side are as his file gives
// them is his. Whatever she holds, it is stored as a game of its own,
// nothing is told, the file is taken, her earlier game stays as it was,
// his resend of it finds it, and her answer lands in his game.
TEST_F(MoveFilesTest, AFirstMoveOfANewOpponentIsAGameOfItsOwnWhateverElseBeganInThatMinute)
{
    constexpr const char* Minute = "100120260830";
    const MoveRecord e4 = Move(1, "5254", "e4"), e5 = Move(2, "5755", "e5");
    // Carl's id for her game is 1, as is Bob's for his; Carl's files named
    // his side, not his address.
    const std::vector<HeldGame> cases =
        GamesHeldInMinute(Minute, MailSupport::UnknownOpponentAddress, MailSupport::UnknownOpponentName);
    // Each case on its own: a failed one stops only itself.
    auto play = [&](const auto& c) {
        StandAlone alice(system);
        StandAlone bob(system);
        alice.Store(c.game, c.moves);
        GameRecord bobs = NewMailGame(1, "Alice Amber", BobAddress, Minute);
        bobs.GAME_WHITE_NAME = "Bob Birch";
        bob.Store(bobs, {e4});
        // Sent, and sent again before she answers.
        for (int send = 0; send < 2; ++send) {
            SCOPED_TRACE(send == 0 ? "sent" : "sent again");
            ASSERT_TRUE(MailSupport::ExportMoveFile(bob.transport, 1));
            Carry(bob, alice);
            MailSupport::ImportMoveFiles(alice.transport, false, false);
            EXPECT_TRUE(alice.sink.calls.empty()) << alice.sink.calls.at(0).text;
            EXPECT_TRUE(MailSupport::ListMoveFiles(alice.transport.Folder.path).empty());
            EXPECT_EQ(alice.state.PendingMoveList, send == 0 ? "2;" : "");
            ASSERT_NO_FATAL_FAILURE(ExpectHeldGameKeptBesideTheNewOne(alice, c, {e4}));
            EXPECT_EQ(alice.Game(2).GAME_WHITE_NAME, "Bob Birch");
        }

        alice.Reply(2, e5);
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 2));
        Carry(alice, bob);
        bob.sink.calls.clear();
        MailSupport::ImportMoveFiles(bob.transport, false, false);
        EXPECT_TRUE(MailSupport::ListMoveFiles(bob.transport.Folder.path).empty());
        ExpectAnswerLandedInTheHostsOnlyGame(bob, {e4, e5});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(c);
    }
}

// Files named before copies marked their names (the short numbers, and the
// numbers of the game and the move alone) still list and import, and the
// copy that wrote one still knows it by what it holds.
TEST_F(MoveFilesTest, FilesUnderOlderNamesStillImport)
{
    StandAlone alice(system);
    StandAlone bob(system);
    const fs::path folder = alice.transport.Folder.path;
    for (std::int32_t id : {1, 2}) {
        alice.Store(NewMailGame(id, "Bob", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, id));
    }
    const fs::path older[] = {folder / "Cmove4569380000000100.txt", folder / "Cmove2.txt"};
    fs::rename(Written(alice, 1), older[0]);
    fs::rename(Written(alice, 2), older[1]);
    alice.sink.calls.clear();
    MailSupport::ImportMoveFiles(alice.transport, false, false);
    EXPECT_TRUE(alice.sink.calls.empty());
    EXPECT_EQ(MailSupport::ListMoveFiles(folder), (std::vector<fs::path>{older[1], older[0]}));

    for (const fs::path& file : older)
        fs::copy_file(file, bob.transport.Folder.path / file.filename());
    MailSupport::ImportMoveFiles(bob.transport, false, false);
    EXPECT_TRUE(bob.sink.calls.empty());
    EXPECT_EQ(bob.state.PendingMoveList, "1;2;");
    EXPECT_TRUE(MailSupport::ListMoveFiles(bob.transport.Folder.path).empty());
}

// A copy killed while it wrote a move file leaves the file's temporary in
// the data folder; the next pass removes it once it is older than any
// write, and leaves a younger one (a write under way) alone.
TEST_F(MoveFilesTest, APassRemovesWhatAKilledWriteLeft)
{
    StandAlone alice(system);
    const fs::path folder = alice.transport.Folder.path;
    const auto now = std::chrono::system_clock::now();
    const struct {
        const char* name;
        std::chrono::minutes age;
        bool kept;
    } files[] = {{".mdmove-4242-1.tmp", std::chrono::minutes(61), false},
                 {".mdmove-4242-2.tmp", std::chrono::minutes(0), true},
                 {".mdmove-4242-3.tmp", std::chrono::minutes(59), true},
                 {".mdmove-notes.txt", std::chrono::minutes(600), true}};
    for (const auto& f : files) {
        WriteAll(folder / f.name, "<<MARROWDALE:");
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>((now - f.age).time_since_epoch()).count();
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (folder / f.name).c_str(), times, 0), 0);
    }
    MailSupport::ImportMoveFiles(alice.transport, false, false);
    EXPECT_TRUE(alice.sink.calls.empty());
    for (const auto& f : files)
        EXPECT_EQ(fs::exists(folder / f.name), f.kept) << f.name;
}

// A temporary that a killed write left under the very name the writer
// picks next (process numbers come round again) is passed over: the send
// takes another name, and the old temporary is left for the sweep.
TEST_F(MoveFilesTest, ATemporaryNameAlreadyTakenNeverFailsASend)
{
    StandAlone alice(system);
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    const fs::path folder = alice.transport.Folder.path;
    // The next names this process picks, planted as a killed write leaves
    // them.
    std::vector<fs::path> planted;
    const std::string picked = MailSupport::NextMoveFileTemporary(folder).filename().string();
    const std::string stem = picked.substr(0, picked.rfind('-') + 1);
    const unsigned next = std::stoul(picked.substr(stem.size())) + 1;
    for (unsigned n = next; n < next + 5; ++n) {
        planted.push_back(folder / (stem + std::to_string(n) + ".tmp"));
        WriteAll(planted.back(), "<<MARROWDALE: half");
    }
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1))
        << (alice.sink.calls.empty() ? "" : alice.sink.calls.back().text);
    EXPECT_TRUE(fs::exists(Written(alice, 1)));
    for (const fs::path& file : planted)
        EXPECT_EQ(ReadAll(file), "<<MARROWDALE: half") << file;
}

// The copy's mark file goes (a tidy-up, a data folder restored without it)
// or is found holding no mark, while a first move and an answer of the
// copy wait in its folder beside the other player's game begun alike. The
// passes leave the copy's own files where they are and say nothing; the
// copy knows them by the games as it stored them, so the other player's
// game is imported as a game of its own at once. The next send makes a
// mark anew that keeps the marks of the copy's own files, so they stay its
// own.
TEST_F(MoveFilesTest, ACopyKnowsItsOwnFilesWhateverBecameOfItsMarkFile)
{
    for (const MarkLoss& loss : MarkLosses) {
        SCOPED_TRACE(loss.name);
        StandAlone alice(system);
        StandAlone bob(system);
        const fs::path folder = alice.transport.Folder.path;
        // Both begin game 1 "Game" against each other in the same minute,
        // each as its White.
        GameRecord alices = NewMailGame(1, "Bob", BobAddress, "100120260830");
        alices.GAME_NAME = "Game";
        alices.GAME_WHITE_NAME = "Alice";
        GameRecord bobs = alices;
        bobs.GAME_WHITE_NAME = "Bob";
        bobs.GAME_BLACK_NAME = bobs.GAME_OPPONENTS_NAME = "Alice";
        alice.Store(alices, {Move(1, "5254", "e4")});
        bob.Store(bobs, {Move(1, "5254", "e4")});
        // And Alice answers in a game Bob began.
        GameRecord answered = NewMailGame(2, "Bob", BobAddress, "090120260800");
        answered.GAME_HOST = false;
        answered.GAME_OPPONENTS_ID = 7;
        answered.GAME_WHITE_NAME = "Bob";
        answered.GAME_BLACK_NAME = "Alice";
        alice.Store(answered, {Move(1, "5254", "e4"), Move(2, "5755", "e5")});
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 2));
        ASSERT_TRUE(MailSupport::ExportMoveFile(bob.transport, 1));
        std::map<fs::path, std::string> own;
        for (const fs::path& file : MailSupport::ListMoveFiles(folder))
            own[file] = ReadAll(file);
        ASSERT_EQ(own.size(), 2u);
        const std::string firstMark = ReadAll(folder / MailSupport::CopyMarkFileName);
        Carry(bob, alice);

        LoseMark(folder, loss);
        alice.sink.calls.clear();
        auto ownFilesStay = [&] { ExpectOwnFilesStay(alice, own); };
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        ownFilesStay();
        std::vector<GameRecord> games = alice.Games();
        ASSERT_EQ(games.size(), 3u) << "Bob's game begun alike is imported";
        EXPECT_EQ(games.back().GAME_WHITE_NAME, "Bob");
        EXPECT_FALSE(games.back().GAME_HOST);

        // A send in another game makes the mark anew.
        alice.Store(NewMailGame(3, "Carol", "carol@marrowdale.test", "110120260900"),
                    {Move(1, "5254", "e4")});
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 3));
        const std::string newMark = ReadAll(folder / MailSupport::CopyMarkFileName);
        EXPECT_NE(newMark.substr(0, 9), firstMark) << "a mark of its own";
        EXPECT_EQ(newMark.substr(9), firstMark) << "the files' mark kept as the copy's too";
        own[Written(alice, 3)] = ReadAll(Written(alice, 3));
        alice.sink.calls.clear();
        games = alice.Games();
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        ownFilesStay();
        EXPECT_EQ(alice.Games(), games) << "no game is stored";
    }
}

// Alice types only Bob's first name and sends her first move as a file,
// carrying a copy of it and keeping hers; Bob's copy, whose account gives
// his full name, answers, and her game now names him by it. Then her mark
// file goes (or holds no mark) and a send in another game of hers, begun
// beside it and since deleted, waits under the same mark. Whatever Bob's
// answer changed, her files stay hers: before the mark is made anew and
// after, no file is taken in or deleted, no game stored, nothing told. The
// mark made anew keeps the mark of her files.
TEST_F(MoveFilesTest, OwnFilesStayOwnAfterTheOpponentRenamedHimAndTheMarkWent)
{
    for (const MarkLoss& loss : MarkLosses) {
        SCOPED_TRACE(loss.name);
        StandAlone alice(system);
        StandAlone bob(system);
        bob.transport.OwnName = [] { return std::string("Bob Birch"); };
        const fs::path folder = alice.transport.Folder.path;
        GameRecord game = NewMailGame(1, "Bob", BobAddress, "100120260830");
        game.GAME_WHITE_NAME = "Alice";
        alice.Store(game, {Move(1, "5254", "e4")});
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
        const fs::path first = Written(alice, 1);
        fs::copy_file(first, bob.transport.Folder.path / first.filename());
        // A game she began against Carol, sent under the same mark, then
        // deleted from her list.
        alice.Store(NewMailGame(2, "Carol", "carol@marrowdale.test", "100120260831"),
                    {Move(1, "4244", "d4")});
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 2));
        const fs::path deleted = Written(alice, 2);
        ASSERT_TRUE(Database::DeleteGame(alice.transport.Folder, 2));

        MailSupport::ImportMoveFiles(bob.transport, false, false);
        ASSERT_EQ(bob.Game(1).GAME_BLACK_NAME, "Bob Birch");
        bob.Reply(1, Move(2, "5755", "e5"));
        ASSERT_TRUE(MailSupport::ExportMoveFile(bob.transport, 1));
        Carry(bob, alice);
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        ASSERT_EQ(alice.Moves(1).size(), 2u);
        ASSERT_EQ(alice.Game(1).GAME_BLACK_NAME, "Bob Birch") << "renamed by his answer";

        std::map<fs::path, std::string> own{{first, ReadAll(first)}, {deleted, ReadAll(deleted)}};
        const std::string firstMark = ReadAll(folder / MailSupport::CopyMarkFileName);
        LoseMark(folder, loss);
        alice.sink.calls.clear();
        std::vector<GameRecord> games = alice.Games();
        auto ownFilesStay = [&] {
            ExpectOwnFilesStay(alice, own);
            EXPECT_EQ(alice.Games(), games) << "no game is stored";
            EXPECT_EQ(alice.state.PendingMoveList, "");
        };
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        ownFilesStay();

        alice.Reply(1, Move(3, "7163", "Nf3"));
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
        EXPECT_EQ(ReadAll(folder / MailSupport::CopyMarkFileName).substr(9), firstMark)
            << "the files' mark kept as the copy's too";
        own[Written(alice, 1)] = ReadAll(Written(alice, 1));
        games = alice.Games();
        alice.sink.calls.clear();
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        ownFilesStay();
        EXPECT_EQ(MailSupport::ListMoveFiles(folder).size(), own.size());
    }
}

// A mark is never made anew while the game database cannot be read: the
// games of the files waiting in the folder could not be looked at, and a
// new mark would disown the copy's own among them. The send fails saying
// why, and nothing is written.
TEST_F(MoveFilesTest, NoMarkIsMadeWhileTheDatabaseCannotBeRead)
{
    StandAlone alice(system);
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    const fs::path folder = alice.transport.Folder.path;
    fs::remove(folder / MailSupport::CopyMarkFileName);
    // A database no line of which reads as a game.
    WriteAll(folder / "Mdgdb.dat", "not a game\n");
    EXPECT_FALSE(MailSupport::MarksOfOwnMoveFiles(alice.transport).has_value());
    std::string why;
    const MailSupport::CopyMark mark = MailSupport::KeepCopyMark(
        alice.transport.Folder, [&] { return MailSupport::MarksOfOwnMoveFiles(alice.transport); }, why);
    EXPECT_NE(mark.State, MailSupport::CopyMarkState::Read);
    EXPECT_NE(why.find("The game database cannot be read"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(folder / MailSupport::CopyMarkFileName));
}

TEST_F(MoveFilesTest, StandAloneGameIsMirroredAndTheReplyMergesBack)
{
    StandAlone alice(system);
    // A folder whose path holds a ";" must not split the list of files.
    TempFolder bobsRoot;
    const fs::path bobsFolder = bobsRoot.Path() / "Bob;s data";
    fs::create_directories(bobsFolder);
    StandAlone bob(system, bobsFolder);
    bob.Store(NewMailGame(1, "Computer", "", "010120260900"), {Move(1, "5254", "e4")});

    // Alice's game was begun by mail; its opponent is known.
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"),
                {Move(1, "5254", "e4", "By file")});
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    alice.sink.calls.clear();
    Carry(alice, bob);

    MailSupport::ConnectAndRetrieve(bob.transport, false, true, false);
    EXPECT_TRUE(bob.sink.calls.empty());
    EXPECT_EQ(bob.state.PendingMoveList, "2;");
    EXPECT_TRUE(bob.state.NewMovesArrived);
    EXPECT_TRUE(MailSupport::ListMoveFiles(bobsFolder).empty());
    // No sign-on in stand-alone mode, so no "Logging on..." either.
    EXPECT_EQ(bob.windows.statuses, (std::vector<std::string>{"Retrieving games...", "(hidden)"}));
    const GameRecord mirrored = bob.Game(2);
    EXPECT_FALSE(mirrored.GAME_HOST);
    EXPECT_EQ(mirrored.GAME_STATUS, StatusPlayersMove);
    EXPECT_EQ(mirrored.GAME_OPPONENTS_ID, 1);
    EXPECT_EQ(mirrored.GAME_WHITE_NAME, "Unknown");
    EXPECT_EQ(mirrored.GAME_BLACK_NAME, "Bob Birch");
    EXPECT_EQ(mirrored.GAME_OPPONENTS_NAME, "Unknown");
    EXPECT_EQ(mirrored.GAME_OPPONENTS_EMAIL, MailSupport::UnknownOpponentAddress);
    EXPECT_EQ(bob.Moves(2), (MoveList{Move(1, "5254", "e4", "By file")}));

    bob.Reply(2, Move(2, "5755", "e5"));
    ASSERT_TRUE(MailSupport::ExportMoveFile(bob.transport, 2));
    bob.sink.calls.clear();
    Carry(bob, alice);
    MailSupport::ImportMoveFiles(alice.transport, false, false);
    EXPECT_TRUE(alice.sink.calls.empty());
    EXPECT_EQ(alice.state.PendingMoveList, "1;");
    const GameRecord back = alice.Game(1);
    EXPECT_EQ(back.GAME_STATUS, StatusPlayersMove);
    EXPECT_EQ(back.GAME_OPPONENTS_ID, 2);
    EXPECT_EQ(alice.Moves(1).size(), 2u);
    // A file never replaces the opponent a known game was played with.
    EXPECT_EQ(back.GAME_OPPONENTS_NAME, "Bob Birch");
    EXPECT_EQ(back.GAME_OPPONENTS_EMAIL, BobAddress);
}

// Each copy polls right after it wrote its move, before the player carries
// the file: its own file stays where it is and its games stay as they were,
// whether both copies store the game under one number or under two. No
// game appears that the player would have to answer himself.
TEST_F(MoveFilesTest, SendersPollLeavesItsOwnFileUntilItIsCarried)
{
    for (const bool sameNumbers : {true, false}) {
        SCOPED_TRACE(sameNumbers ? "same numbers" : "different numbers");
        StandAlone alice(system);
        StandAlone bob(system);
        if (!sameNumbers)
            bob.Store(NewMailGame(1, "Computer", "", "010120260900"), {Move(1, "5254", "e4")});
        const std::int32_t bobsId = sameNumbers ? 1 : 2;
        alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});

        // The sender polls: its own file and game are left alone.
        auto sendAndPoll = [](StandAlone& sender, std::int32_t id) {
            ASSERT_TRUE(MailSupport::ExportMoveFile(sender.transport, id));
            ASSERT_EQ(sender.sink.Captions(), (std::vector<std::string>{"Move file written"}));
            sender.sink.calls.clear();
            const std::vector<fs::path> written =
                MailSupport::ListMoveFiles(sender.transport.Folder.path);
            ASSERT_EQ(written.size(), 1u);
            const std::string text = ReadAll(written[0]);
            const std::vector<GameRecord> games = sender.Games();
            const MoveList moves = sender.Moves(id);
            for (int poll = 0; poll < 2; ++poll)
                MailSupport::ImportMoveFiles(sender.transport, false, false);
            EXPECT_EQ(MailSupport::ListMoveFiles(sender.transport.Folder.path), written);
            EXPECT_EQ(ReadAll(written[0]), text);
            EXPECT_EQ(sender.Games(), games);
            EXPECT_EQ(sender.Moves(id), moves);
            EXPECT_EQ(sender.state.PendingMoveList, "");
            EXPECT_FALSE(sender.state.NewMovesArrived);
            EXPECT_TRUE(sender.sink.calls.empty());
        };
        ASSERT_NO_FATAL_FAILURE(sendAndPoll(alice, 1));
        Carry(alice, bob);
        MailSupport::ImportMoveFiles(bob.transport, false, false);
        EXPECT_EQ(bob.state.PendingMoveList, std::to_string(bobsId) + ";");
        ASSERT_EQ(bob.Games().size(), std::size_t(bobsId));
        EXPECT_FALSE(bob.Game(bobsId).GAME_HOST);

        bob.Reply(bobsId, Move(2, "5755", "e5"));
        ASSERT_NO_FATAL_FAILURE(sendAndPoll(bob, bobsId));
        Carry(bob, alice);
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        EXPECT_EQ(alice.state.PendingMoveList, "1;");
        ASSERT_EQ(alice.Games().size(), 1u);
        EXPECT_EQ(alice.Moves(1), bob.Moves(bobsId));
        EXPECT_EQ(alice.Game(1).GAME_OPPONENTS_ID, bobsId);
        EXPECT_TRUE(MailSupport::ListMoveFiles(alice.transport.Folder.path).empty());
        EXPECT_EQ(bob.Games().size(), std::size_t(bobsId));
    }
}

// Bob and Carl each begin a game 1 against Alice in the same minute and
// send e4 as a file; she answers both with e5. Her answer to Carl is
// carried into Bob's folder: it carries Bob's number and minute, but
// Carl's game (its title, or, under the same title, the name Carl's game
// gives Bob's side). Bob's game stays as it was and the file is refused,
// named and left where it is; nothing is crossed later: her true answer
// lands in Bob's game, his next move in hers with him, and her answer to
// Carl in Carl's game.
TEST_F(MoveFilesTest, AnAnswerCarriedToTheWrongOpponentIsRefusedAndCrossesNothing)
{
    constexpr const char* Minute = "100120260830";
    const MoveRecord e4 = Move(1, "5254", "e4"), e5 = Move(2, "5755", "e5"),
                     nf3 = Move(3, "7163", "Nf3");
    const struct {
        const char* name;
        const char* carlsTitle;
    } cases[] = {{"another title", "Carl's game"}, {"the same title", "Friendly 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandAlone alice(system);
        StandAlone bob(system);
        StandAlone carl(system);
        alice.transport.OwnName = [] { return std::string("Alice Amber"); };
        struct Opponent {
            StandAlone& player;
            const char* name;
            const char* title;
            std::int32_t hers = 0; // Alice's id for his game
        } opponents[] = {{bob, "Bob Birch", "Friendly 1"}, {carl, "Carl Cedar", c.carlsTitle}};
        for (Opponent& o : opponents) {
            GameRecord game = NewMailGame(1, "Alice Amber", BobAddress, Minute);
            game.GAME_WHITE_NAME = o.name;
            game.GAME_NAME = o.title;
            o.player.Store(game, {e4});
            ASSERT_TRUE(MailSupport::ExportMoveFile(o.player.transport, 1));
            o.player.sink.calls.clear();
            Carry(o.player, alice);
            MailSupport::ImportMoveFiles(alice.transport, false, false);
            ASSERT_TRUE(alice.sink.calls.empty()) << alice.sink.calls[0].text;
            for (const GameRecord& held : alice.Games())
                if (held.GAME_WHITE_NAME == o.name)
                    o.hers = held.GAME_ID;
            ASSERT_NE(o.hers, 0);
        }
        ASSERT_EQ(alice.Games().size(), 2u);
        // Her two answers; under one title their names differ only in
        // their last digits.
        fs::path answers[2];
        for (int i = 0; i < 2; ++i) {
            alice.Reply(opponents[i].hers, e5);
            ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, opponents[i].hers));
            for (const fs::path& file : MailSupport::ListMoveFiles(alice.transport.Folder.path))
                if (file != answers[0])
                    answers[i] = file;
        }
        alice.sink.calls.clear();

        // Her answer to Carl, carried into Bob's folder.
        const fs::path wrong = bob.transport.Folder.path / answers[1].filename();
        fs::copy_file(answers[1], wrong);
        const GameRecord bobsGame = bob.Game(1);
        for (int pass = 0; pass < 2; ++pass)
            MailSupport::ImportMoveFiles(bob.transport, false, false);
        EXPECT_EQ(bob.Games(), std::vector<GameRecord>{bobsGame});
        EXPECT_EQ(bob.Moves(1), MoveList{e4});
        EXPECT_EQ(bob.state.PendingMoveList, "");
        ASSERT_EQ(bob.sink.Captions(), std::vector<std::string>{"Move not accepted"});
        EXPECT_NE(bob.sink.calls[0].text.find("The move file " + wrong.string()), std::string::npos)
            << bob.sink.calls[0].text;
        EXPECT_NE(bob.sink.calls[0].text.find("It has been left where it is."), std::string::npos);
        EXPECT_TRUE(fs::exists(wrong));

        // Nothing crossed: each answer lands in its own game.
        fs::rename(answers[0], bob.transport.Folder.path / answers[0].filename());
        MailSupport::ImportMoveFiles(bob.transport, false, false);
        EXPECT_EQ(bob.sink.calls.size(), 1u) << bob.sink.calls.back().text;
        EXPECT_EQ(bob.Moves(1), (MoveList{e4, e5}));
        EXPECT_EQ(bob.Game(1).GAME_OPPONENTS_ID, opponents[0].hers);
        fs::rename(answers[1], carl.transport.Folder.path / answers[1].filename());
        MailSupport::ImportMoveFiles(carl.transport, false, false);
        EXPECT_TRUE(carl.sink.calls.empty()) << carl.sink.calls[0].text;
        EXPECT_EQ(carl.Moves(1), (MoveList{e4, e5}));
        EXPECT_EQ(carl.Game(1).GAME_OPPONENTS_ID, opponents[1].hers);

        bob.Reply(1, nf3);
        ASSERT_TRUE(MailSupport::ExportMoveFile(bob.transport, 1));
        fs::rename(Written(bob, 1), alice.transport.Folder.path / Written(bob, 1).filename());
        MailSupport::ImportMoveFiles(alice.transport, false, false);
        EXPECT_TRUE(alice.sink.calls.empty()) << alice.sink.calls[0].text;
        EXPECT_EQ(alice.Moves(opponents[0].hers), (MoveList{e4, e5, nf3}));
        EXPECT_EQ(alice.Moves(opponents[1].hers), (MoveList{e4, e5}));
        EXPECT_EQ(alice.Game(opponents[1].hers).GAME_WHITE_NAME, "Carl Cedar");
    }
}

// A player who picks his own move file is told what to do with it instead.
TEST_F(MoveFilesTest, PickingOnesOwnMoveFileImportsNothing)
{
    StandAlone alice(system);
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    alice.sink.calls.clear();
    const GameRecord before = alice.Game(1);
    alice.chooser.picked = Written(alice, 1).string();
    MailSupport::ConnectAndRetrieve(alice.transport, true, false, true);
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Game import"}));
    EXPECT_EQ(alice.sink.calls[0].text.substr(0, 48),
              "This file holds your own move, written for your ");
    EXPECT_EQ(alice.Games(), (std::vector<GameRecord>{before}));
    EXPECT_EQ(alice.state.PendingMoveList, "");
    EXPECT_TRUE(fs::exists(alice.chooser.picked));
}

TEST_F(MoveFilesTest, PollingImportsInNumberOrderAndReportsABadFileOnce)
{
    StandAlone alice(system);
    StandAlone bob(system);
    const char* const stamps[] = {"010220261000", "020220261000", "030220261000"};
    for (int id = 1; id <= 3; ++id) {
        alice.Store(NewMailGame(id, "Bob", BobAddress, stamps[id - 1]), {Move(1, "5254", "e4")});
        ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, id));
    }
    // Games 1, 2, 3 as files 10, 2 and 1: they arrive as 3, 2, 1.
    const fs::path to = bob.transport.Folder.path;
    fs::rename(Written(alice, 1), to / "Cmove10.txt");
    fs::rename(Written(alice, 2), to / "Cmove2.txt");
    fs::rename(Written(alice, 3), to / "Cmove1.txt");
    WriteAll(to / "Cmove5.txt", "<<MARROWDALE:broken:MARROWDALE>>");
    WriteAll(to / "cmove7.txt", "not listed");
    EXPECT_EQ(MailSupport::ListMoveFiles(to),
              (std::vector<fs::path>{to / "Cmove1.txt", to / "Cmove2.txt", to / "Cmove5.txt",
                                     to / "Cmove10.txt"}));

    MailSupport::ImportMoveFiles(bob.transport, false, false);
    EXPECT_EQ(bob.state.PendingMoveList, "1;2;3;");
    EXPECT_EQ(bob.Game(1).GAME_OPPONENTS_ID, 3);
    EXPECT_EQ(bob.Game(2).GAME_OPPONENTS_ID, 2);
    EXPECT_EQ(bob.Game(3).GAME_OPPONENTS_ID, 1);
    ASSERT_EQ(bob.sink.Captions(), (std::vector<std::string>{"Message retrival error"}));
    EXPECT_EQ(bob.sink.calls[0].text.substr(0, 40), "Marrowdale found what appeared to be a c");
    EXPECT_EQ(Names(to),
              (std::vector<std::string>{"Cmove5.txt", "Mdgdb.dat", "cmove7.txt", "mdgdb.bak"}));

    // The next polls leave it be until it changes, or the program restarts.
    MailSupport::ImportMoveFiles(bob.transport, false, false);
    EXPECT_EQ(bob.sink.calls.size(), 1u);
    EXPECT_EQ(bob.state.PendingMoveList, "");
    WriteAll(to / "Cmove5.txt", "<<MARROWDALE:still broken:MARROWDALE>>");
    MailSupport::ImportMoveFiles(bob.transport, false, false);
    EXPECT_EQ(bob.sink.calls.size(), 2u);
    StandAlone restarted(system, to);
    MailSupport::ImportMoveFiles(restarted.transport, false, false);
    EXPECT_EQ(restarted.sink.calls.size(), 1u);
}

TEST_F(MoveFilesTest, PickedFileIsImportedAndKept)
{
    StandAlone alice(system);
    alice.Store(NewMailGame(1, "Bob", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    const fs::path picked = Written(alice, 1);

    Player bob(std::make_unique<FakeMailService>(system, BobAddress, "Bob"));
    bob.state.NoNetwork = true;
    bob.chooser.picked = picked.string();
    MailSupport::ConnectAndRetrieve(bob.transport, true, true, true);
    ASSERT_EQ(bob.sink.Captions(), (std::vector<std::string>{"Game import"}));
    EXPECT_EQ(bob.sink.calls[0].text, "The game has been successfully imported.");
    EXPECT_EQ(bob.sink.calls[0].sound, Support::SoundCue::Information);
    // The pass's status window has gone before its result shows.
    EXPECT_TRUE(bob.sink.underStatus.empty());
    EXPECT_EQ(bob.state.PendingMoveList, "1;");
    EXPECT_TRUE(fs::exists(picked));

    // A picked file that fails is reported in the wording for a chosen file.
    WriteAll(picked, "<<MARROWDALE:0|1:MARROWDALE>>");
    bob.sink.calls.clear();
    MailSupport::ImportMoveFiles(bob.transport, false, true);
    ASSERT_EQ(bob.sink.Captions(), (std::vector<std::string>{"Message retrival error"}));
    EXPECT_EQ(bob.sink.calls[0].text.substr(0, 40), "The file you selected failed validation.");

    // Cancelling the chooser ends the import without a word.
    bob.chooser.picked.clear();
    bob.sink.calls.clear();
    bob.windows.statuses.clear();
    MailSupport::ImportMoveFiles(bob.transport, true, true);
    EXPECT_TRUE(bob.sink.calls.empty());
    EXPECT_EQ(bob.windows.statuses, (std::vector<std::string>{"Retrieving games...", "(hidden)"}));
}

// A FIFO (which no one writes to: reading it would wait for good), a huge
// sparse file and a link: refused at once with their own words, left where
// they are; picked and polled alike, the poll telling each once.
TEST_F(MoveFilesTest, WhatIsNoMoveFileIsRefusedAtOnceAndLeftWhereItIs)
{
    StandAlone bob(system);
    const fs::path folder = bob.transport.Folder.path;
    const fs::path fifo = folder / "Cmove1.txt";
    const fs::path big = folder / "Cmove2.txt";
    const fs::path link = folder / "Cmove3.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteAll(big, "<<MARROWDALE:");
    ASSERT_EQ(truncate(big.c_str(), off_t{3} << 30), 0);
    WriteAll(folder / "elsewhere", "<<MARROWDALE:broken:MARROWDALE>>");
    fs::create_symlink(folder / "elsewhere", link);
    const std::string notRegular = " is not a regular file (a link, a FIFO or a device), so Marrowdale "
                                   "left it where it is.";
    const std::string tooLarge = " is larger than any game, so Marrowdale left it where it is.";

    for (const auto& [file, why] : {std::pair{fifo, notRegular}, {big, tooLarge}, {link, notRegular}}) {
        SCOPED_TRACE(file.filename().string());
        bob.sink.calls.clear();
        bob.chooser.picked = file.string();
        MailSupport::ImportMoveFiles(bob.transport, true, true);
        ASSERT_EQ(bob.sink.Captions(), (std::vector<std::string>{"Game import"}));
        EXPECT_EQ(bob.sink.calls[0].text, "The move file " + file.string() + why);
        EXPECT_TRUE(bob.sink.underStatus.empty());
    }

    bob.sink.calls.clear();
    MailSupport::ImportMoveFiles(bob.transport, false, false);
    ASSERT_EQ(bob.sink.calls.size(), 3u);
    EXPECT_EQ(bob.sink.calls[0].text, "The move file " + fifo.string() + notRegular);
    EXPECT_EQ(bob.sink.calls[1].text, "The move file " + big.string() + tooLarge);
    EXPECT_EQ(bob.sink.calls[2].text, "The move file " + link.string() + notRegular);
    MailSupport::ImportMoveFiles(bob.transport, false, false);
    EXPECT_EQ(bob.sink.calls.size(), 3u);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(fs::file_size(big), std::uintmax_t{3} << 30);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bob.state.PendingMoveList, "");
}

} // namespace
} // namespace MailTesting

namespace MailTesting {
namespace {
// A game begun while the player's own side was stored without a name (by
// an earlier Marrowdale): her first move file names White "", and Bob's
// answer fills her name in. Her mark file goes; her first file stays hers,
// known by its moves.
TEST_F(MoveFilesTest, AFileWrittenWithoutThePlayersNameStaysHersOnceAnAnswerNamedHer)
{
    StandAlone alice(system);
    StandAlone bob(system);
    alice.transport.OwnName = [] { return std::string("Alice"); };
    bob.transport.OwnName = [] { return std::string("Bob Birch"); };
    GameRecord game = NewMailGame(1, "Bob", BobAddress, "100120260830");
    ASSERT_EQ(game.GAME_WHITE_NAME, "");
    alice.Store(game, {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::ExportMoveFile(alice.transport, 1));
    const fs::path first = Written(alice, 1);
    const std::string firstText = ReadAll(first);
    fs::copy_file(first, bob.transport.Folder.path / first.filename());
    MailSupport::ImportMoveFiles(bob.transport, false, false);
    bob.Reply(1, Move(2, "5755", "e5"));
    ASSERT_TRUE(MailSupport::ExportMoveFile(bob.transport, 1));
    Carry(bob, alice);
    MailSupport::ImportMoveFiles(alice.transport, false, false);
    ASSERT_EQ(alice.Moves(1).size(), 2u);
    ASSERT_EQ(alice.Game(1).GAME_WHITE_NAME, "Alice");
    fs::remove(alice.transport.Folder.path / MailSupport::CopyMarkFileName);
    alice.sink.calls.clear();
    const auto gamesBefore = alice.Games().size();
    MailSupport::ImportMoveFiles(alice.transport, false, false);
    EXPECT_EQ(ReadAll(first), firstText) << "her own first move file stays as written";
    EXPECT_EQ(alice.Games().size(), gamesBefore);
    EXPECT_TRUE(alice.sink.calls.empty()) << alice.sink.calls[0].text;
}
} // namespace
} // namespace MailTesting

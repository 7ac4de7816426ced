#include "store/move_files.h"

#include "store/arrival_merge.h"
#include "store/backup.h"
#include "store/copy_mark.h"
#include "store/file_system.h"
#include "store/own_payload.h"
#include "store/payload_validation.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailSupport {
namespace {

constexpr const char* MoveFilePrefix = "Cmove";
constexpr const char* MoveFileSuffix = ".txt";

void ShowImportFailure(const Transport& t, bool pickFile)
{
    ShowTransportMessage(
        t, Support::MsgIcon::Transmission, "File read error",
        pickFile ? "An error occured trying to import the game information.||Please ensure you "
                   "select a valid chess move file."
                 : "An error occured trying to retrieve the game information.||Please select "
                   "Retrieve games... from the File menu.",
        "OK", Support::SoundCue::Refused);
}

// A move file refused before anything of it was taken: it stays where it is.
void ShowRefusedMoveFile(const Transport& t, const fs::path& file, Database::ReadOutcome outcome,
                         bool pickFile)
{
    if (outcome == Database::ReadOutcome::Unreadable) {
        ShowImportFailure(t, pickFile);
        return;
    }
    const std::string why = outcome == Database::ReadOutcome::TooLarge
                                ? " is larger than any game"
                                : " is not a regular file (a link, a FIFO or a device)";
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Game import",
                         "The move file " + file.string() + why + ", so Marrowdale left it where it is.",
                         "OK", Support::SoundCue::Refused);
}

// A picked file that holds a move this copy wrote for the opponent.
void ShowOwnMoveFile(const Transport& t)
{
    ShowTransportMessage(t, Support::MsgIcon::Transmission, "Game import",
                         "This file holds your own move, written for your opponent, and was not "
                         "imported.||Carry it into your opponent's Marrowdale data folder, or let "
                         "your opponent pick it with File > Import game.",
                         "OK", Support::SoundCue::Information);
}

// The number of a move file's name, as digits; "" when it has none.
std::string NumberPart(const std::string& name)
{
    const std::size_t prefix = std::char_traits<char>::length(MoveFilePrefix);
    const std::size_t suffix = std::char_traits<char>::length(MoveFileSuffix);
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    if (middle.empty() || middle.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const std::size_t first = middle.find_first_not_of('0');
    return first == std::string::npos ? "0" : middle.substr(first);
}

bool IsMoveFileName(const std::string& name)
{
    const std::string prefix = MoveFilePrefix, suffix = MoveFileSuffix;
    return name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0
           && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Move files carry nothing private, and the other player (often another
// user of the machine, sharing a folder) must be able to read them.
constexpr mode_t MoveFileMode = 0644;
// A move file's number: the copy's mark, the game's identity, its entry,
// then a two-digit tie-break for the same entry written again.
constexpr unsigned TieBreaks = 100;
constexpr std::uint64_t EntrySlots = 1000000; // far beyond the longest game a payload carries
constexpr std::uint64_t GameIdentities = 100000000;
constexpr std::size_t MarkedNumberDigits = CopyMarkDigits + 8 + 6 + 2;

// A move file's temporary while it is written: a name no import lists.
constexpr std::string_view TemporaryPrefix = ".mdmove-";
constexpr std::string_view TemporarySuffix = ".tmp";

// FNV-1a: the same number on every machine and in every build, as both
// players' copies must compute it alike.
std::uint64_t StableHash(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes the text under a temporary name that no import lists, then gives
// it the lowest free move file name of the entry (the same entry sent again
// takes the next); link() refuses a name that exists, so two writers can
// never take the same number or replace a file. `delivered` is called once
// the file has its name, before the temporary name goes. On failure `why`
// says why.
std::optional<fs::path> WriteNewMoveFile(const fs::path& folder, std::uint32_t mark,
                                         const GameRecord& record, std::size_t entry,
                                         const std::string& text, const std::function<void()>& delivered,
                                         std::string& why)
{
    // A temporary a killed write left may hold the name picked (process
    // numbers come round again): the exclusive create refuses it, and the
    // next name is tried.
    constexpr unsigned TemporaryNames = 1000;
    fs::path temporary;
    bool created = false;
    for (unsigned tried = 0; !created && tried < TemporaryNames; ++tried) {
        temporary = NextMoveFileTemporary(folder);
        created = Database::RealFileSystem().CreateAndFlush(temporary, text, MoveFileMode);
        if (!created && errno != EEXIST)
            break;
    }
    if (!created) {
        why = "The move file could not be written in " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    bool named = false;
    bool moved = false; // the temporary itself became the move file
    int error = 0;
    fs::path target;
    for (unsigned again = 0; !named && again < TieBreaks; ++again) {
        target = folder / MoveFileName(MoveFileNumber(mark, record, entry, again));
        if (link(temporary.c_str(), target.c_str()) == 0) {
            named = true;
        } else if (errno == EEXIST) {
            error = EEXIST;
            continue;
        } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
            // A file system without hard links: claim the name first, then
            // move the whole file onto the claim.
            const int claim =
                open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, MoveFileMode);
            if (claim < 0) {
                error = errno;
                if (errno == EEXIST)
                    continue;
                break;
            }
            close(claim);
            named = moved = rename(temporary.c_str(), target.c_str()) == 0;
            if (!named) {
                error = errno;
                unlink(target.c_str());
            }
            break;
        } else {
            error = errno;
            break;
        }
    }
    if (!named) {
        unlink(temporary.c_str());
        why = error == EEXIST ? "Too many move files of this move wait in " + folder.string()
                                    + ": carry them to your opponent first."
                              : "The move file could not be named in " + folder.string() + ": "
                                    + std::strerror(error);
        return std::nullopt;
    }
    // The name lasts a crash before the move counts as sent.
    Database::FlushFolderEntry(target);
    delivered();
    if (!moved)
        unlink(temporary.c_str());
    return target;
}

// Where the sent move went, and how it reaches the opponent: nothing
// carries a move file but the players themselves. It closes by itself.
void ShowMoveFileWritten(const Transport& t, const fs::path& file)
{
    Support::MessageBoxCall call;
    call.icon = Support::MsgIcon::Information;
    call.caption = "Move file written";
    call.text = "Your move has been written to the file " + file.filename().string() + " in the folder "
                + file.parent_path().string()
                + ".||Carry this file into your opponent's Marrowdale data folder, or let your "
                  "opponent pick it with File > Import game.";
    call.timeoutOn = true;
    if (t.Folder.messages)
        t.Folder.messages->ShowMessage(call);
}

// Tells a file apart from its later versions: path, size and change time.
std::string FileSignature(const fs::path& path)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return path.string();
    return path.string() + "|" + std::to_string(info.st_size) + "|" + std::to_string(info.st_mtim.tv_sec)
           + "." + std::to_string(info.st_mtim.tv_nsec);
}

// The marks this copy's move files carry, as a pass knows them.
struct KnownMarks {
    // Read from the mark file: a marked file is the copy's exactly when it
    // carries one of them, whatever it holds (two games begun alike by
    // players of one name hold nothing else that tells them apart).
    bool fromMarkFile = false;
    std::vector<std::uint32_t> marks;
};

// The mark file's marks; while it is gone, holds no mark or cannot be read,
// the ones a mark made anew would keep, so that a pass treats every file
// as that mark will: a file whose own game is gone (deleted by the player)
// stays the copy's while another file of its mark holds a stored game.
// None when the database cannot be read either.
KnownMarks MarksOfThisCopy(Transport& t)
{
    const CopyMark mark = ReadCopyMark(t.Folder);
    if (mark.State != CopyMarkState::Read)
        return {false, MarksOfOwnMoveFiles(t).value_or(std::vector<std::uint32_t>{})};
    KnownMarks known{true, mark.Earlier};
    known.marks.push_back(mark.Mark);
    return known;
}

// Whether this copy wrote a move file: by the copy mark its name carries
// (store/copy_mark.h); for a name without one (a file written before
// copies marked theirs, or renamed), or a mark the pass cannot vouch for
// while the mark file is gone, by the game it holds (SentByThisCopy).
bool MoveFileOfThisCopy(Transport& t, const KnownMarks& known, std::optional<std::uint32_t> fileMark,
                        const ReceivedGame& game)
{
    if (fileMark) {
        const bool carries =
            std::find(known.marks.begin(), known.marks.end(), *fileMark) != known.marks.end();
        if (known.fromMarkFile || carries)
            return carries;
    }
    return SentByThisCopy(t, game);
}

} // namespace

fs::path NextMoveFileTemporary(const fs::path& folder)
{
    static std::atomic<unsigned> counter{0};
    return folder
           / (std::string(TemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(++counter)
              + std::string(TemporarySuffix));
}

std::string MoveFileName(std::string_view number)
{
    return MoveFilePrefix + std::string(number) + MoveFileSuffix;
}

std::string MoveFileNumber(std::uint32_t copyMark, const GameRecord& record, std::size_t entry,
                           unsigned again)
{
    const std::int32_t startersId = record.GAME_HOST ? record.GAME_ID : record.GAME_OPPONENTS_ID;
    const std::string identity = std::to_string(startersId) + "|"
                                 + CleanPayloadText(record.GAME_DATESTAMP) + "|"
                                 + CleanPayloadText(record.GAME_NAME);
    char digits[MarkedNumberDigits + 1];
    std::snprintf(digits, sizeof digits, "%08" PRIu32 "%08" PRIu64 "%06" PRIu64 "%02u", copyMark,
                  StableHash(identity) % GameIdentities, std::uint64_t(entry % EntrySlots),
                  again % TieBreaks);
    return digits;
}

std::optional<std::uint32_t> MoveFileMark(const fs::path& file)
{
    const std::string name = file.filename().string();
    if (!IsMoveFileName(name))
        return std::nullopt;
    const std::string number = NumberPart(name);
    if (number.size() != MarkedNumberDigits
        || !IsCopyMark(std::string_view(number).substr(0, CopyMarkDigits)))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(number.substr(0, CopyMarkDigits)));
}

std::optional<std::vector<std::uint32_t>> MarksOfOwnMoveFiles(Transport& t)
{
    std::vector<std::uint32_t> marks;
    for (const fs::path& path : ListMoveFiles(t.Folder.path)) {
        const std::optional<std::uint32_t> mark = MoveFileMark(path);
        if (!mark || std::find(marks.begin(), marks.end(), *mark) != marks.end())
            continue;
        const Database::BoundedRead read =
            Database::ReadReceivedFile(path, Database::ReceivedInputLimit);
        if (read.Outcome != Database::ReadOutcome::Read)
            continue;
        const std::string payload = Support::ExtractMovePayload(read.Text);
        if (!ValidateMovePayload(payload, false, nullptr))
            continue;
        const auto game = ReadMovePayload(payload);
        if (!game)
            continue;
        const std::optional<bool> wrote = WroteThisGame(t, *game);
        if (!wrote)
            return std::nullopt;
        if (*wrote)
            marks.push_back(*mark);
    }
    return marks;
}

bool ExportMoveFile(Transport& t, std::int32_t gameID)
{
    std::optional<fs::path> written;
    const bool sent =
        DeliverMoveText(t, gameID,
                        [&](const GameRecord& record, const MoveList& moves, const std::string& text,
                            const std::function<void()>& delivered, std::string& why) {
                            const CopyMark mark = KeepCopyMark(
                                t.Folder, [&] { return MarksOfOwnMoveFiles(t); }, why);
                            if (mark.State != CopyMarkState::Read)
                                return false;
                            written = WriteNewMoveFile(t.Folder.path, mark.Mark, record, moves.size(),
                                                       text, delivered, why);
                            return written.has_value();
                        });
    if (sent)
        ShowMoveFileWritten(t, *written);
    return sent;
}

std::vector<fs::path> ListMoveFiles(const fs::path& folder)
{
    struct Listed {
        std::string number; // digits without leading zeros, "" for none
        std::string name;
        fs::path path;
    };
    std::vector<Listed> listed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Anything but a folder: the import judges what it opens, and tells
        // why a link, a FIFO or a device is not taken.
        if (!IsMoveFileName(name) || it->symlink_status(ec).type() == fs::file_type::directory || ec)
            continue;
        listed.push_back({NumberPart(name), name, it->path()});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.number.empty() != b.number.empty())
            return b.number.empty();
        if (a.number.size() != b.number.size())
            return a.number.size() < b.number.size();
        if (a.number != b.number)
            return a.number < b.number;
        return a.name < b.name;
    });
    std::vector<fs::path> paths;
    for (const Listed& l : listed)
        paths.push_back(l.path);
    return paths;
}

void ImportMoveFiles(Transport& t, bool showStatus, bool pickFile)
{
    std::vector<fs::path> files;
    if (pickFile) {
        files.push_back(t.Chooser ? fs::path(t.Chooser->PickMoveFile()) : fs::path());
    } else {
        RemoveStaleMoveFileTemporaries(t.Folder.path, std::chrono::system_clock::now());
        files = ListMoveFiles(t.Folder.path);
    }
    if (showStatus)
        t.Windows.ShowStatus(true, "Retrieving games...");
    StartPass(t);
    // Read once a marked file is met.
    std::optional<KnownMarks> known;
    bool imported = false;
    bool saved = false;
    auto hideStatus = [&] {
        if (showStatus)
            t.Windows.ShowStatus(false, "");
    };
    try {
        for (const fs::path& path : files) {
            // A cancelled chooser gives no path: the pass ends without a word.
            if (path.empty()) {
                hideStatus();
                return;
            }
            // An automatic pass reports a bad file once, not at every poll.
            const std::string signature = pickFile ? std::string() : FileSignature(path);
            if (!pickFile && t.State.ReportedMoveFiles.count(signature))
                continue;
            const Database::BoundedRead read =
                Database::ReadReceivedFile(path, Database::ReceivedInputLimit);
            if (read.Outcome == Database::ReadOutcome::Missing) {
                if (pickFile) {
                    hideStatus();
                    return;
                }
                continue; // taken away meanwhile
            }
            if (read.Outcome != Database::ReadOutcome::Read) {
                // The one picked file's status window goes before its report.
                if (pickFile)
                    hideStatus();
                ShowRefusedMoveFile(t, path, read.Outcome, pickFile);
                if (!pickFile)
                    t.State.ReportedMoveFiles.insert(signature);
                continue;
            }
            const std::string payload = Support::ExtractMovePayload(read.Text);
            if (!pickFile) {
                if (!ValidateMovePayload(payload, false, t.Folder.messages)) {
                    t.State.ReportedMoveFiles.insert(signature);
                    continue;
                }
            } else if (!ValidateMovePayload(payload, true, t.Folder.messages)) {
                continue;
            }
            const auto game = ReadMovePayload(payload);
            if (!game)
                continue;
            const std::optional<std::uint32_t> fileMark = MoveFileMark(path);
            if (fileMark && !known)
                known = MarksOfThisCopy(t);
            if (MoveFileOfThisCopy(t, known.value_or(KnownMarks{}), fileMark, *game)) {
                // Our own move, written for the opponent: it stays for the
                // player to carry.
                if (pickFile)
                    ShowOwnMoveFile(t);
                continue;
            }
            imported = true;
            const ArrivalSource source{pickFile ? std::string() : "file:" + FileSignature(path),
                                       "The move file " + path.string(), "where it is"};
            const ArrivalAction action = StoreArrivingGame(t, *game, std::nullopt, source);
            if (action == ArrivalAction::Failed) {
                // The file stays where it is for the next pass; the pass's
                // status window goes before its report shows.
                hideStatus();
                if (!TellDatabaseDamage(t, !pickFile))
                    ShowImportFailure(t, pickFile);
                return;
            }
            if (action == ArrivalAction::Keep)
                continue;
            if (!pickFile) {
                std::error_code ec;
                if (!fs::remove(path, ec) || ec)
                    throw std::runtime_error("cannot delete move file");
            }
            saved = true;
        }
        EndPass(t);
        hideStatus();
        if (pickFile && imported && saved)
            ShowTransportMessage(t, Support::MsgIcon::Transmission, "Game import",
                                 "The game has been successfully imported.", "OK",
                                 Support::SoundCue::Information);
    } catch (const std::exception&) {
        hideStatus();
        ShowImportFailure(t, pickFile);
    }
}

std::size_t RemoveStaleMoveFileTemporaries(const fs::path& folder,
                                           std::chrono::system_clock::time_point now,
                                           std::chrono::seconds age)
{
    const auto before = now - age;
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix))
            continue;
        // Only a file this copy wrote: never through a link, never a folder.
        struct stat info { };
        if (lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const auto written = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(info.st_mtim.tv_sec)
                + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
        if (written < before && unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace MailSupport

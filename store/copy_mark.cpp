/*
 * Reads, checks and, when needed, makes this copy's mark file, which holds the current mark on its
 * first non-blank line and earlier marks on the lines after. ReadCopyMark parses the file into a
 * CopyMark. KeepCopyMark returns a readable mark as it is and gives up on an unreadable file.
 * Otherwise it draws a new random mark that differs from the earlier marks ownMarks gives, writes
 * it under a temporary name and moves it into place. IsOwn then tests a file's mark against the
 * current mark and the earlier ones.
 */
#include "store/copy_mark.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

namespace MailSupport {
namespace {

// The range covers every 8-digit number without a leading 0, the exact form IsCopyMark accepts, so
// a drawn mark always reads back.
constexpr std::uint32_t LowestMark = 10000000; // 8 digits, the first never 0
constexpr std::uint32_t HighestMark = 99999999;

std::uint32_t MarkOf(std::string_view digits)
{
    std::uint32_t mark = 0;
    // Only text IsCopyMark has accepted reaches here, and eight digits always fit in 32 bits.
    std::from_chars(digits.data(), digits.data() + digits.size(), mark);
    return mark;
}

// The copy's mark on the first line, the earlier ones on the lines after.
CopyMark Parse(const std::string& text)
{
    CopyMark mark;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // A single line that is not a mark makes the whole file NoMark, so KeepCopyMark replaces
        // it. Blank lines and a trailing \r are skipped: "12345678\r\n\n23456789\n" reads as Mark
        // 12345678 with Earlier {23456789}.
        if (!IsCopyMark(line))
            return CopyMark{CopyMarkState::NoMark, 0, {}};
        if (mark.State == CopyMarkState::Read)
            mark.Earlier.push_back(MarkOf(line));
        else
            mark = CopyMark{CopyMarkState::Read, MarkOf(line), {}};
    }
    // Empty text, or text of blank lines only, holds no mark.
    if (mark.State != CopyMarkState::Read)
        return CopyMark{CopyMarkState::NoMark, 0, {}};
    return mark;
}

std::string Text(const CopyMark& mark)
{
    std::string text = std::to_string(mark.Mark) + "\n";
    for (const std::uint32_t earlier : mark.Earlier)
        text += std::to_string(earlier) + "\n";
    return text;
}

} // namespace

bool CopyMark::IsOwn(std::uint32_t fileMark) const
{
    return State == CopyMarkState::Read
           && (fileMark == Mark || std::find(Earlier.begin(), Earlier.end(), fileMark) != Earlier.end());
}

bool IsCopyMark(std::string_view digits)
{
    return digits.size() == CopyMarkDigits && digits.front() != '0'
           && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

CopyMark ReadCopyMark(const Database::DataFolder& folder)
{
    const Database::OwnFile mark = Database::ReadOwnFile(folder.Files(), folder.path / CopyMarkFileName);
    if (!mark.Present)
        return CopyMark{};
    // A file that is present but whose text could not be read is Unreadable, not None, so
    // KeepCopyMark never writes over it.
    return mark.Text ? Parse(*mark.Text) : CopyMark{CopyMarkState::Unreadable, 0, {}};
}

CopyMark KeepCopyMark(const Database::DataFolder& folder,
                      const std::function<std::optional<std::vector<std::uint32_t>>()>& ownMarks,
                      std::string& why)
{
    const auto file = folder.path / CopyMarkFileName;
    const CopyMark kept = ReadCopyMark(folder);
    if (kept.State == CopyMarkState::Read)
        return kept;
    if (kept.State == CopyMarkState::Unreadable) {
        why = "The file " + file.string()
              + ", which tells this copy's move files from your opponent's, cannot be read. "
                "Removing it is safe: Marrowdale then knows the move files it wrote by the games "
                "they hold, and makes the file again.";
        return kept;
    }
    // The files this copy wrote under a mark that went stay its own.
    const std::optional<std::vector<std::uint32_t>> earlier =
        ownMarks ? ownMarks() : std::vector<std::uint32_t>{};
    if (!earlier) {
        why = "The game database cannot be read, so Marrowdale cannot tell the move files it wrote "
              "in "
              + folder.path.string() + " from your opponent's, and wrote none.";
        return CopyMark{CopyMarkState::Unreadable, 0, {}};
    }
    CopyMark made{CopyMarkState::Read, 0, *earlier};
    // Sorting and removing duplicates writes each earlier mark once.
    std::sort(made.Earlier.begin(), made.Earlier.end());
    made.Earlier.erase(std::unique(made.Earlier.begin(), made.Earlier.end()), made.Earlier.end());
    std::random_device entropy;
    std::uniform_int_distribution<std::uint32_t> pick(LowestMark, HighestMark);
    // The draw is repeated until the new mark differs from every earlier mark.
    do
        made.Mark = pick(entropy);
    while (std::find(made.Earlier.begin(), made.Earlier.end(), made.Mark) != made.Earlier.end());
    // Written whole under a temporary name, then given its own name: a new
    // mark never replaces one already there; one that holds no mark is
    // replaced, as nothing of it can be lost.
    Database::FileSystem& files = folder.Files();
    const auto temporary = folder.path / CopyMarkWriteFileName;
    const bool replace = kept.State == CopyMarkState::NoMark;
    // The chain stops at its first failing step. Link fails when a mark file appeared meanwhile,
    // while Rename is used only to replace a file that holds no mark.
    const bool written = files.Remove(temporary) && files.WriteAndFlush(temporary, Text(made))
                         && (replace ? files.Rename(temporary, file) : files.Link(temporary, file));
    // errno is saved before the cleanup Remove can overwrite it.
    const int error = errno;
    files.Remove(temporary);
    if (written) {
        Database::FlushFolderEntry(file);
        return made;
    }
    // On EEXIST, another writer placed a mark first. Its mark, if readable, is taken, so both
    // writers share one mark.
    if (error == EEXIST) {
        const CopyMark there = ReadCopyMark(folder);
        if (there.State == CopyMarkState::Read)
            return there;
    }
    why = "The file " + file.string() + " could not be written: " + std::strerror(error);
    return CopyMark{CopyMarkState::Unreadable, 0, {}};
}

} // namespace MailSupport

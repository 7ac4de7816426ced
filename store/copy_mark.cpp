#include "store/copy_mark.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

namespace MailSupport {
namespace {

constexpr std::uint32_t LowestMark = 10000000; // 8 digits, the first never 0
constexpr std::uint32_t HighestMark = 99999999;

CopyMark Parse(const std::string& text)
{
    std::string digits = text;
    while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r'))
        digits.pop_back();
    CopyMark mark;
    mark.State = CopyMarkState::Unreadable;
    if (!IsCopyMark(digits))
        return mark;
    std::from_chars(digits.data(), digits.data() + digits.size(), mark.Mark);
    mark.State = CopyMarkState::Read;
    return mark;
}

} // namespace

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
    return mark.Text ? Parse(*mark.Text) : CopyMark{CopyMarkState::Unreadable, 0};
}

CopyMark KeepCopyMark(const Database::DataFolder& folder, std::string& why)
{
    const auto file = folder.path / CopyMarkFileName;
    const CopyMark kept = ReadCopyMark(folder);
    if (kept.State == CopyMarkState::Read)
        return kept;
    if (kept.State == CopyMarkState::Unreadable) {
        why = "The file " + file.string()
              + ", which tells this copy's move files from your opponent's, cannot be read.";
        return kept;
    }
    std::random_device entropy;
    std::uniform_int_distribution<std::uint32_t> pick(LowestMark, HighestMark);
    const CopyMark made{CopyMarkState::Read, pick(entropy)};
    // Written whole under a temporary name, then given its own name, which
    // never replaces a mark already there.
    Database::FileSystem& files = folder.Files();
    const auto temporary = folder.path / CopyMarkWriteFileName;
    const bool written = files.Remove(temporary)
                         && files.WriteAndFlush(temporary, std::to_string(made.Mark) + "\n")
                         && files.Link(temporary, file);
    const int error = errno;
    files.Remove(temporary);
    if (written) {
        Database::FlushFolderEntry(file);
        return made;
    }
    if (error == EEXIST) {
        const CopyMark there = ReadCopyMark(folder);
        if (there.State == CopyMarkState::Read)
            return there;
    }
    why = "The file " + file.string() + " could not be written: " + std::strerror(error);
    return CopyMark{CopyMarkState::Unreadable, 0};
}

} // namespace MailSupport

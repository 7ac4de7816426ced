#pragma once
// The mark of this copy of the program. Both players' copies name a game
// alike (the starter's id, the datestamp and the title), and two players
// who begin games against each other in the same minute under the same
// title and id hold two games that nothing in their payloads tells apart.
// So each copy makes a number of its own once, keeps it beside its game
// database and writes it into the name of every move file it writes: files
// of two copies never share a name, and a copy takes for its own only the
// files that carry its mark.

#include "store/data_folder.h"

#include <cstdint>
#include <string>

namespace MailSupport {

inline constexpr const char* CopyMarkFileName = "mdgdb.mark";
inline constexpr const char* CopyMarkWriteFileName = "mdgdb.mark.tmp";

// A mark has exactly this many decimal digits, the first never 0.
inline constexpr std::size_t CopyMarkDigits = 8;

enum class CopyMarkState {
    Read,
    // This copy has not written a marked move file yet.
    None,
    // There is a mark file, but it cannot be read or holds no mark: the
    // copy cannot tell its own files, and never makes another mark, which
    // would disown the files it wrote.
    Unreadable,
};

struct CopyMark {
    CopyMarkState State = CopyMarkState::None;
    std::uint32_t Mark = 0;
};

// The copy's mark as kept in the data folder, if it has one.
CopyMark ReadCopyMark(const Database::DataFolder& folder);

// The copy's mark, made and kept whole the first time it is needed. State
// Unreadable (with `why` in words for the player) when it could be neither
// read nor made.
CopyMark KeepCopyMark(const Database::DataFolder& folder, std::string& why);

// Whether `digits` reads as a mark.
bool IsCopyMark(std::string_view digits);

} // namespace MailSupport

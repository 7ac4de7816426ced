#pragma once
// The mark of this copy of the program. Both players' copies name a game
// alike (the starter's id, the datestamp and the title), and two players
// who begin games against each other in the same minute under the same
// title and id hold two games that nothing in their payloads tells apart.
// So each copy makes a number of its own once, keeps it beside its game
// database and writes it into the name of every move file it writes: files
// of two copies never share a name, and a copy takes for its own only the
// files that carry its mark.
//
// The mark file can go (a tidy-up, a data folder restored without it) or
// be damaged while files the copy wrote still wait to be carried. A mark
// made anew then keeps, after its own, the marks of the files whose games
// show the copy wrote them (store/own_payload.h), so that those files, and
// every other file of their marks, are never taken for the opponent's. A
// file whose game the player has deleted shows nothing of its own: it
// stays the copy's only beside another file of its mark.

#include "store/data_folder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MailSupport {

inline constexpr const char* CopyMarkFileName = "mdgdb.mark";
inline constexpr const char* CopyMarkWriteFileName = "mdgdb.mark.tmp";

// A mark has exactly this many decimal digits, the first never 0.
inline constexpr std::size_t CopyMarkDigits = 8;

enum class CopyMarkState {
    Read,
    // This copy has no mark file: it never wrote a marked move file, or
    // the file went.
    None,
    // There is a mark file, but it cannot be read: the copy cannot tell
    // its own files, and never makes another mark over it.
    Unreadable,
    // The mark file was read but holds no mark (empty, or other text).
    NoMark,
};

struct CopyMark {
    CopyMarkState State = CopyMarkState::None;
    std::uint32_t Mark = 0;
    // Marks this copy wrote move files under before its mark was made anew.
    std::vector<std::uint32_t> Earlier;

    // Whether a file named with `fileMark` is this copy's (State Read).
    bool IsOwn(std::uint32_t fileMark) const;
};

// The copy's mark as kept in the data folder, if it has one.
CopyMark ReadCopyMark(const Database::DataFolder& folder);

// The copy's mark, made and kept whole the first time it is needed, or
// when the mark file holds no mark; `ownMarks` then gives the marks of the
// move files of the data folder that this copy wrote, which the new mark
// keeps as its own too. State Unreadable (with `why` in words for the
// player, saying which file to remove) when it could be neither read nor
// made.
// `ownMarks` gives nothing when it cannot tell (the game database cannot
// be read): no mark is made then.
CopyMark KeepCopyMark(const Database::DataFolder& folder,
                      const std::function<std::optional<std::vector<std::uint32_t>>()>& ownMarks,
                      std::string& why);

// Whether `digits` reads as a mark.
bool IsCopyMark(std::string_view digits);

} // namespace MailSupport

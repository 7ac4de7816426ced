#pragma once
// Games travelling as move files instead of mails: "Cmove" + a number +
// ".txt" in the data folder, holding the same move text as a move mail. In
// stand-alone mode every sent move becomes the next such file and the
// polling imports them; in any mode the user can import one picked file.

#include "store/mail_support.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace MailSupport {

// "Cmove" + number + ".txt"; the number as decimal digits.
std::string MoveFileName(std::string_view number);

// The number the copy marked `copyMark` writes the game's entry `entry` (1
// for its first) under, at its `again`th writing of that entry (0 the
// first): the copy's mark, then the game (both players' copies name a game
// alike: the starter's id, the datestamp and the title, as the payload
// carries them), then the entry, then `again`. Each entry is written by one
// player only (White the odd ones) and each copy has a mark of its own, so
// two copies never pick the same name, whatever their games.
std::string MoveFileNumber(std::uint32_t copyMark, const GameRecord& record, std::size_t entry,
                           unsigned again = 0);

// The copy mark a move file's name carries; none for a name without one
// (the numbers written before copies marked their files, or a file the
// user renamed).
std::optional<std::uint32_t> MoveFileMark(const std::filesystem::path& file);

// The copy marks of the move files in the data folder that this copy
// wrote, as their games tell (WroteThisGame): what a mark made anew keeps.
// Nothing when the game database cannot be read, as no mark may then be
// made: it would disown the files whose games could not be looked at.
std::optional<std::vector<std::uint32_t>> MarksOfOwnMoveFiles(Transport& t);

// Writes the stored game as a new move file, readable by others, and tells
// the user the file and its folder. Its number comes from this copy's mark,
// the game and the move; the same move written again takes the next free
// number. The file appears whole or not at all, and the move counts as sent
// once it has its name. False (after telling the user) when it could not be
// written.
bool ExportMoveFile(Transport& t, std::int32_t gameID);

// The move files of the folder (names starting "Cmove" and ending ".txt",
// case-sensitive; anything but a folder, so that a link, a FIFO or a device
// so named is told about, never opened), in the order of their numbers.
std::vector<std::filesystem::path> ListMoveFiles(const std::filesystem::path& folder);

// One import pass: the file the user picks (pickFile), or every move file
// of the data folder, each merged like an arriving move mail. Merged files
// of the data folder are deleted; a picked file is kept. A pass over the
// data folder also removes what a write killed half-way left there.
void ImportMoveFiles(Transport& t, bool showStatus, bool pickFile);

// The name the next move file of this process is written under before it
// gets its own (".mdmove-<process>-<count>.tmp"): a name no import lists.
// Each call gives the next one; a name taken is passed over.
std::filesystem::path NextMoveFileTemporary(const std::filesystem::path& folder);

// Removes the temporaries of move files that a write killed half-way left
// in the folder, once they are older than `age` (no write takes a fraction
// of that). Returns how many went.
std::size_t RemoveStaleMoveFileTemporaries(const std::filesystem::path& folder,
                                           std::chrono::system_clock::time_point now,
                                           std::chrono::seconds age = std::chrono::hours(1));

} // namespace MailSupport

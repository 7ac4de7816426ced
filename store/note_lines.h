#pragma once
// The small lists the program keeps beside the game database (the moves
// not yet sent, the moves waiting in an unopened mailbox): one note a
// line, its fields separated by "|", the file always replaced whole.

#include "store/data_folder.h"
#include "store/file_system.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MailSupport::NoteLines {

// The most a list is read of: far more than a note for every game a
// database holds, yet a file grown huge (or garbage put in its place)
// costs no more than that.
inline constexpr std::uint64_t ListLimit = Database::ReceivedInputLimit;

// The fields of each line of `text` that has at least `fields` of them,
// split at "|"; the last field takes the rest of the line. Lines with
// fewer are passed over; `passedOver`, when given, counts them.
std::vector<std::vector<std::string>> Parse(const std::string& text, std::size_t fields,
                                            std::size_t* passedOver = nullptr);

// A whole number, and nothing else, in `text`.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// A text as a note keeps it: nothing that would break its line, and no
// "|" either unless `keepBars` (the last field may hold them).
std::string Field(const std::string& text, bool keepBars = false);

// Any text as one field, whole: "%", "|" and line breaks written as "%"
// and two hex digits; Unescaped gives it back (nothing when `field` is not
// such a text).
std::string Escaped(const std::string& text);
std::optional<std::string> Unescaped(const std::string& field);

// Replaces the file `name` of the folder whole with `lines` (each ended by
// a line break), written under `rewriteName` first; with no lines the file
// is removed, and that stays so after a crash. False when it fails.
bool Write(const Database::DataFolder& folder, const char* name, const char* rewriteName,
           const std::vector<std::string>& lines);

} // namespace MailSupport::NoteLines

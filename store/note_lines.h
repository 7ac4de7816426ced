#pragma once
// The small lists the program keeps beside the game database (the moves
// not yet sent, the moves waiting in an unopened mailbox): one note a
// line, its fields separated by "|", the file always replaced whole.

#include "store/data_folder.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace MailSupport::NoteLines {

// The fields of each line of `text` that has at least `fields` of them,
// split at "|"; the last field takes the rest of the line. Lines with
// fewer are passed over.
std::vector<std::vector<std::string>> Parse(const std::string& text, std::size_t fields);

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

// Replaces the file `name` of the folder whole with `lines` (each ended by
// a line break), written under `rewriteName` first; with no lines the file
// is removed, and that stays so after a crash. False when it fails.
bool Write(const Database::DataFolder& folder, const char* name, const char* rewriteName,
           const std::vector<std::string>& lines);

} // namespace MailSupport::NoteLines

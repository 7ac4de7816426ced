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
// costs no more than that. Both lists are read through ReadList, so one
// larger than this is told as one that cannot be read.
inline constexpr std::uint64_t ListLimit = Database::ReceivedInputLimit;

// A note of a list with the place the heading above it names: a line
// "<heading>|<place>" (the place written whole, as Escaped writes it)
// stands above the notes it names; notes above any heading name none.
// A reader that knows no headings passes over their lines: they have too
// few fields to be notes.
struct ListedNote {
    std::string Heading;
    std::string Place;
    std::vector<std::string> Fields;
    bool operator==(const ListedNote&) const = default;
};

// The notes of a whole list, each of exactly `fields` fields (the last one
// taking the rest of its line), under headings among `headings`; nothing
// when a line is neither, a heading names no place, or the last line has
// no end: a list this program never wrote, which must not be taken for
// fewer notes than it had.
std::optional<std::vector<ListedNote>> ParseList(const std::string& text, std::size_t fields,
                                                 const std::vector<std::string_view>& headings);

// The lines of a list: the notes that name no place first, then each
// heading and place once, above its notes, in the order met.
std::vector<std::string> ListLines(const std::vector<ListedNote>& notes);

// A list of the folder read whole, its size bounded by ListLimit: no notes
// when there is no file; nothing when it is there and cannot be read, is
// larger, or is damaged. `why` then says so, beginning with `named` (the
// words that name the list and its file).
std::optional<std::vector<ListedNote>> ReadList(const Database::DataFolder& folder, const char* name,
                                                const std::string& named, std::size_t fields,
                                                const std::vector<std::string_view>& headings,
                                                std::string* why);

// What `why` says of a list whose lines are not all notes this program
// writes.
std::string DamagedList(const std::string& named);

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

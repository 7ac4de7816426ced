/*
 * Reads and writes the small note lists kept beside the game database. ReadList loads a list
 * bounded by ListLimit and hands it to ParseList, which tells heading lines from note lines (each
 * split by Parse) and rejects the whole file on any line it does not expect. ListLines orders
 * notes for writing, and Write joins them and replaces the file, or removes it when none are left.
 * Escaped and Unescaped carry a heading's place through "%XX" so it can never break the "|" and
 * line structure.
 */
#include "store/note_lines.h"

#include "store/file_system.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

namespace MailSupport::NoteLines {

std::vector<std::vector<std::string>> Parse(const std::string& text, std::size_t fields,
                                            std::size_t* passedOver)
{
    if (passedOver)
        *passedOver = 0;
    std::vector<std::vector<std::string>> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A last line without "\n" still counts, while a final "\n" yields no empty line, since
        // pos then reaches the end.
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        std::vector<std::string> split;
        std::size_t from = 0;
        // At most fields-1 bars are cut, so the last field keeps any further bars: "a|b|c" with
        // fields 2 gives {"a", "b|c"}. With fields 0 or 1 the whole line is one field.
        while (split.size() + 1 < fields) {
            const std::size_t bar = line.find('|', from);
            if (bar == std::string::npos)
                break;
            split.push_back(line.substr(from, bar - from));
            from = bar + 1;
        }
        // Too few bars, as with "a" for fields 2 or an empty line, means the line is passed over,
        // not padded.
        if (split.size() + 1 < fields) {
            if (passedOver)
                ++*passedOver;
            continue;
        }
        split.push_back(line.substr(from));
        lines.push_back(std::move(split));
    }
    return lines;
}

// Unlike Escaped, the characters are dropped rather than encoded, so this cannot be undone.
std::string Field(const std::string& text, bool keepBars)
{
    std::string clean;
    for (char c : text)
        if (c != '\r' && c != '\n' && (keepBars || c != '|'))
            clean += c;
    return clean;
}

std::string Escaped(const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string field;
    for (const char c : text) {
        // "%" is encoded too so that Unescaped never mistakes a literal one for an escape: "a|b"
        // becomes "a%7Cb" and "%" becomes "%25".
        if (c == '%' || c == '|' || c == '\r' || c == '\n') {
            const auto byte = static_cast<unsigned char>(c);
            field += '%';
            field += Hex[byte >> 4];
            field += Hex[byte & 0xF];
        } else {
            field += c;
        }
    }
    return field;
}

std::optional<std::string> Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A raw bar or line break means the field did not come from Escaped.
        if (field[i] == '|' || field[i] == '\r' || field[i] == '\n')
            return std::nullopt;
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        unsigned value = 0;
        // substr clamps at the end, so a "%" among the last two characters gives fewer digits and
        // is refused by the size check.
        const std::string_view digits = std::string_view(field).substr(i + 1, 2);
        const auto [at, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.size() != 2 || error != std::errc() || at != digits.data() + digits.size())
            return std::nullopt;
        text += static_cast<char>(value);
        i += 2;
    }
    return text;
}

std::optional<std::vector<ListedNote>> ParseList(const std::string& text, std::size_t fields,
                                                 const std::vector<std::string_view>& headings)
{
    // Requiring the final "\n" keeps a cut-off file from passing as a shorter list; it also means
    // find below never returns npos.
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    std::vector<ListedNote> notes;
    std::string heading;
    std::string place;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        const std::size_t bar = line.find('|');
        const std::string_view word = std::string_view(line).substr(0, bar);
        // A line is a heading only when its first field is one of `headings`; that heading and
        // place then apply to every note until the next heading.
        if (bar != std::string::npos
            && std::find(headings.begin(), headings.end(), word) != headings.end()) {
            const std::optional<std::string> named = Unescaped(line.substr(bar + 1));
            if (!named || named->empty())
                return std::nullopt;
            heading = word;
            place = *named;
            continue;
        }
        std::size_t passedOver = 0;
        std::vector<std::vector<std::string>> split = Parse(line, fields, &passedOver);
        // An empty line always fails here: Parse either passes it over or returns no line at all.
        if (passedOver || split.size() != 1)
            return std::nullopt;
        notes.push_back({heading, place, std::move(split[0])});
    }
    return notes;
}

std::vector<std::string> ListLines(const std::vector<ListedNote>& notes)
{
    std::vector<ListedNote> ordered = notes;
    // Notes without a place go first, keeping their order, so they stay above every heading line
    // and read back as placeless.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const ListedNote& note) { return note.Place.empty(); });
    // Each place once: its notes together, in the order its first was met.
    std::vector<ListedNote> grouped;
    for (const ListedNote& note : ordered) {
        const auto same = [&](const ListedNote& other) {
            return other.Heading == note.Heading && other.Place == note.Place;
        };
        // The first note of each heading and place copies all its members, and later members are
        // skipped.
        if (std::any_of(grouped.begin(), grouped.end(), same))
            continue;
        std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(grouped), same);
    }
    std::vector<std::string> lines;
    const ListedNote* under = nullptr;
    for (const ListedNote& note : grouped) {
        // A heading line is written only where the place changes from the note before, and never
        // for placeless notes.
        if (!note.Place.empty()
            && (!under || under->Heading != note.Heading || under->Place != note.Place))
            lines.push_back(note.Heading + "|" + Escaped(note.Place));
        under = &note;
        // Fields are joined as given; keeping "|" and line breaks out of them is left to Field.
        std::string line = note.Fields.empty() ? std::string() : note.Fields.front();
        for (std::size_t i = 1; i < note.Fields.size(); ++i)
            line += "|" + note.Fields[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string DamagedList(const std::string& named)
{
    return named + " is damaged: it holds what Marrowdale never writes there.";
}

std::optional<std::vector<ListedNote>> ReadList(const Database::DataFolder& folder, const char* name,
                                                const std::string& named, std::size_t fields,
                                                const std::vector<std::string_view>& headings,
                                                std::string* why)
{
    // errno is cleared so that a failure that sets none adds no stale reason to the message.
    errno = 0;
    const Database::OwnFile list = Database::ReadOwnFile(folder.Files(), folder.path / name, ListLimit);
    // A missing file is an empty list, not an error.
    if (!list.Present)
        return std::vector<ListedNote>();
    if (!list.Text) {
        const int error = errno;
        if (why)
            *why = named + " cannot be read"
                   + (error ? ": " + std::string(std::strerror(error)) : std::string()) + ".";
        return std::nullopt;
    }
    std::optional<std::vector<ListedNote>> notes = ParseList(*list.Text, fields, headings);
    if (!notes && why)
        *why = DamagedList(named);
    return notes;
}

bool Write(const Database::DataFolder& folder, const char* name, const char* rewriteName,
           const std::vector<std::string>& lines)
{
    Database::FileSystem& files = folder.Files();
    const auto target = folder.path / name;
    // An empty list removes the file instead of writing an empty one.
    if (lines.empty()) {
        if (!files.Remove(target))
            return false;
        // The last note gone must stay gone after a crash, or a move
        // would be told again that needs it no more.
        Database::FlushFolderEntry(target);
        return true;
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return Database::ReplaceFile(files, target, folder.path / rewriteName, text);
}

} // namespace MailSupport::NoteLines

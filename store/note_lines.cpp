#include "store/note_lines.h"

#include "store/file_system.h"

#include <charconv>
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
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        std::vector<std::string> split;
        std::size_t from = 0;
        while (split.size() + 1 < fields) {
            const std::size_t bar = line.find('|', from);
            if (bar == std::string::npos)
                break;
            split.push_back(line.substr(from, bar - from));
            from = bar + 1;
        }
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
        if (field[i] == '|' || field[i] == '\r' || field[i] == '\n')
            return std::nullopt;
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        unsigned value = 0;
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

bool Write(const Database::DataFolder& folder, const char* name, const char* rewriteName,
           const std::vector<std::string>& lines)
{
    Database::FileSystem& files = folder.Files();
    const auto target = folder.path / name;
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

#include "store/note_lines.h"

#include "store/file_system.h"

namespace MailSupport::NoteLines {

std::vector<std::vector<std::string>> Parse(const std::string& text, std::size_t fields)
{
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
        if (split.size() + 1 < fields)
            continue;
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

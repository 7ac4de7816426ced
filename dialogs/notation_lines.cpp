/*
 * Turns a move list into numbered move pairs, packs those pairs into paragraph lines bounded by a
 * character width and an optional fit test, and pads single pairs to fixed-width table cells.
 */
#include "dialogs/notation_lines.h"

#include "store/move_entries.h"

namespace Support {

std::vector<std::string> NotationLines(const MoveList& moves)
{
    std::vector<std::string> lines;
    // Flips only on kept rows, so skipped draw rows don't break the pairing: e4, draw offer, e5
    // gives "1.e4 e5".
    bool waitingForSecond = false;
    for (const MoveRecord& row : moves) {
        const BoardSupport::SpecialEntry special = BoardSupport::SpecialEntryOf(row.notation);
        if (special == BoardSupport::SpecialEntry::DrawOffer
            || special == BoardSupport::SpecialEntry::DrawDeclined)
            continue;
        if (waitingForSecond) {
            lines.back() += " " + row.notation;
        } else {
            lines.push_back(std::to_string(lines.size() + 1) + "." + row.notation);
        }
        waitingForSecond = !waitingForSecond;
    }
    return lines;
}

std::vector<std::string> ParagraphLines(const std::vector<std::string>& lines, std::size_t width,
                                        const ParagraphFits& fits)
{
    std::vector<std::string> paragraph;
    for (const std::string& line : lines) {
        const std::string entry = line + " ";
        // An entry placed on a new line is never split, so an entry too wide for the width stands
        // alone, whole.
        if (paragraph.empty())
            paragraph.emplace_back();
        else if (!paragraph.back().empty()) {
            const std::string joined = paragraph.back() + entry;
            if (joined.size() > width || (fits && !fits(joined)))
                paragraph.emplace_back();
        }
        paragraph.back() += entry;
    }
    return paragraph;
}

std::string NotationCell(const std::string& line)
{
    // A 30-character line gets just one trailing space, while a 10-character line is padded with
    // 17 spaces to 27.
    if (line.size() >= NotationCellWidth)
        return line + " ";
    return line + std::string(NotationCellWidth - line.size(), ' ');
}

} // namespace Support

/*
 * Backs the print options dialog without its window. PresetFor gives each printout kind its
 * starting counts and hint. PrintOptionsModel keeps the column and row counts within bounds, takes
 * what the system printer dialog returns, and builds the fit hint from the preset and the current
 * paper. The free functions at the end read and write the current printer and paper in the
 * program's run-wide state, so a later Print can start from them.
 */
#include "dialogs/print_options.h"

#include "foundation/program_state.h"

#include <algorithm>

namespace PrintSupport {

const QString NoPrinterCaption = QStringLiteral("No printer selected");

// The article depends only on the name's first letter, so 4, 4 and A4 give "4 columns by 4 rows
// will just fit on an A4 page."
QString FitInstructions(int columns, int rows, const QPageSize& paper)
{
    const QString name = Printing::PaperName(paper);
    // "an A4", "an Executive", but "a Letter", "a B5".
    const bool vowelSound = !name.isEmpty() && QStringLiteral("AEIOU").contains(name.front().toUpper());
    return QStringLiteral("%1 columns by %2 rows will just fit on %3 %4 page.")
        .arg(columns)
        .arg(rows)
        .arg(vowelSound ? QStringLiteral("an") : QStringLiteral("a"), name);
}

// The game diagrams, and any kind not listed, fall through to the last return: 4 by 4, with up to
// 20 rows.
PrintOptionsPreset PresetFor(Printing::PrintKind kind)
{
    switch (kind) {
    case Printing::PrintKind::GameNotation:
        return {3, 40, 80, true, QString()};
    case Printing::PrintKind::CurrentBoard:
        return {1, 1, 20, false,
                QStringLiteral("Cols and Rows are set to 1 as only one board is being printed")};
    case Printing::PrintKind::GameDiagrams:
        break;
    }
    return {4, 4, 20, true, QString()};
}

// Columns and rows start at 1 and then pass through the setters, so a preset's counts are clamped
// like user input. The notation preset's 40 rows stay 40 under its maximum of 80.
PrintOptionsModel::PrintOptionsModel(const PrintOptionsPreset& preset, const QString& defaultPrinter,
                                     const QPageSize& paper)
    : preset_(preset), columns_(1), rows_(1),
      currentPrinter_(defaultPrinter.isEmpty() ? NoPrinterCaption : defaultPrinter), paper_(paper)
{
    SetColumns(preset.columns);
    SetRows(preset.rows);
}

void PrintOptionsModel::SetColumns(int columns)
{
    columns_ = std::clamp(columns, 1, MaxColumns);
}

void PrintOptionsModel::SetRows(int rows)
{
    // The std::max keeps clamp's upper bound at least 1, so a preset with a row maximum of 0 or
    // less still allows one row.
    rows_ = std::clamp(rows, 1, std::max(1, preset_.rowMaximum));
}

// An empty name or an invalid paper keeps what was there before; paperChosen_ turns true only on a
// valid paper.
void PrintOptionsModel::PrinterChosen(const PrinterChoice& choice)
{
    if (!choice.printer.isEmpty())
        currentPrinter_ = choice.printer;
    if (choice.paper.isValid()) {
        paper_ = choice.paper;
        paperChosen_ = true;
    }
}

QString PrintOptionsModel::Instructions() const
{
    // The hint names the preset's counts, not the current spinner values, on the current paper.
    return preset_.spinnersShown ? FitInstructions(preset_.columns, preset_.rows, paper_)
                                 : preset_.instructions;
}

std::optional<QString> PrintOptionsModel::MatchingPrinter(const QStringList& installed) const
{
    // The comparison is exact and case-sensitive, and the first equal name wins.
    for (const QString& printer : installed)
        if (printer == currentPrinter_)
            return printer;
    return std::nullopt;
}

NoPrinterWords WordsWithoutPrinter(const QString& printerButtonCaption)
{
    return {QStringLiteral("No printer installed: Print writes a PDF file."),
            printerButtonCaption + QStringLiteral(" sets only the paper size.")};
}

QString CurrentPrinterName()
{
    return Support::Globals().CurrentPrinter;
}

void SetCurrentPrinterName(const QString& name)
{
    Support::Globals().CurrentPrinter = name;
}

QPageSize CurrentPaper()
{
    return Support::Globals().CurrentPaper;
}

void SetCurrentPaper(const QPageSize& paper)
{
    Support::Globals().CurrentPaper = paper;
}

} // namespace PrintSupport

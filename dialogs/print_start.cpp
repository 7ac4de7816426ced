/*
 * Starts every printout through the print options dialog. The three command functions fill a
 * PrintRequest of their kind and pass it to PrintWithOptions. That function presets a
 * PrintOptionsModel, runs the SelectPrinter dialog modally, then copies the model's counts, the
 * current printer and the dialog's paper into the request before Printing::Print. The Desktop()
 * hooks are one shared object for the run, so tests can replace them. A failure is shown in the
 * message box here, and every outcome is returned.
 */
#include "dialogs/print_start.h"

#include "dialogs/select_printer.h"
#include "foundation/message_box.h"
#include "foundation/modal_host.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace PrintSupport {

namespace {

QString AskForPdfFileOnTheDesktop(QWidget* owner)
{
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Print to a PDF file"),
                                        QDir::homePath() + QStringLiteral("/Marrowdale.pdf"),
                                        QStringLiteral("PDF files (*.pdf)"));
}

// The default printer's name where the settings store keeps it.
QString DefaultPrinter()
{
    return Registry::QueryValue(QStringLiteral("Printers"), QStringLiteral("Default"),
                                Registry::Root::LocalMachine, Registry::PrinterPrefix)
        .ToText();
}

Printing::PrintResult Cancelled()
{
    Printing::PrintResult result;
    result.outcome = Printing::PrintOutcome::Cancelled;
    return result;
}

} // namespace

PrintDesktop& Desktop()
{
    static PrintDesktop desktop{{}, AskForPdfFileOnTheDesktop};
    return desktop;
}

Printing::PrintResult PrintWithOptions(Printing::PrintRequest request, QWidget* owner)
{
    // The model starts on the paper chosen before the last Print in this run; without one it
    // starts on the default paper of the current printer.
    const QPageSize paper =
        CurrentPaper().isValid() ? CurrentPaper() : Printing::DefaultPaper(CurrentPrinterName());
    PrintOptionsModel model(PresetFor(request.kind), DefaultPrinter(), paper);
    {
        // The dialog lives only in this block, so it is gone before printing starts. The answer
        // outlives it in the model.
        SelectPrinter dialog(model);
        if (owner)
            dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
        if (Desktop().PrepareDialog)
            Desktop().PrepareDialog(dialog);
        // A window that cannot be skinned is not shown: nothing is printed.
        if (!dialog.Form_Load(Support::ProgramSettings().SimpleUI))
            return Cancelled();
        Support::CurrentModalHost().RunModal(dialog);
    }
    if (model.FormCanceled() != 0)
        return Cancelled();

    request.options = {model.Columns(), model.Rows()};
    request.printerName = CurrentPrinterName();
    // The page the dialog named is the page printed on.
    request.paper = model.Paper();
    // Desktop() is read when Print calls this, not now, so a hook replaced in between is still the
    // one used. An empty hook answers blank, which cancels.
    request.askForPdfFile = [owner] {
        return Desktop().AskForPdfFile ? Desktop().AskForPdfFile(owner) : QString();
    };
    // request.folder may point at this local, so the pointer is only good until this function
    // returns. It is fine here because Print is called below and the request is not kept.
    const Database::DataFolder programFolder(
        QFile::encodeName(Support::Globals().DataPath).toStdString());
    if (!request.folder)
        request.folder = &programFolder;
    Printing::PrintResult result = Printing::Print(request);
    if (result.outcome == Printing::PrintOutcome::Failed)
        Support::ShowMessage(result.icon, result.caption, result.message, QStringLiteral("OK"),
                             QString(), false);
    return result;
}

Printing::PrintResult PrintGameDiagrams(std::int32_t gameID, QWidget* owner)
{
    Printing::PrintRequest request;
    request.kind = Printing::PrintKind::GameDiagrams;
    request.gameID = gameID;
    return PrintWithOptions(request, owner);
}

Printing::PrintResult PrintGameNotation(std::int32_t gameID, QWidget* owner)
{
    Printing::PrintRequest request;
    request.kind = Printing::PrintKind::GameNotation;
    request.gameID = gameID;
    return PrintWithOptions(request, owner);
}

Printing::PrintResult PrintCurrentBoardState(const Printing::BoardToPrint& board, QWidget* owner)
{
    Printing::PrintRequest request;
    request.kind = Printing::PrintKind::CurrentBoard;
    request.board = board;
    return PrintWithOptions(request, owner);
}

} // namespace PrintSupport

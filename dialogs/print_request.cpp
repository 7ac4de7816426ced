#include "dialogs/print_request.h"

#include "dialogs/diagram_replay.h"
#include "dialogs/notation_lines.h"
#include "dialogs/print_renderer.h"
#include "store/database.h"

#include <QDate>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <langinfo.h>
#endif

namespace Printing {

namespace {

const QString DatabaseErrorText = QStringLiteral(
    "There was an error retrieving the game details from the database.||If the problem persists, the game "
    "may be corrupt in which case delete it and get your opponent to send it again.");

PrintResult Outcome(PrintOutcome outcome)
{
    PrintResult result;
    result.outcome = outcome;
    return result;
}

PrintResult Failure(Support::MsgIcon icon, const QString& caption, const QString& message)
{
    PrintResult result = Outcome(PrintOutcome::Failed);
    result.icon = icon;
    result.caption = caption;
    result.message = message;
    return result;
}

PrintResult DatabaseError()
{
    return Failure(Support::MsgIcon::Database, QStringLiteral("Database error"), DatabaseErrorText);
}

// The game's header record, or none when it cannot be read.
std::optional<GameRecord> StoredGame(const Database::DataFolder& folder, std::int32_t gameID)
{
    Database::FoundGame found = Database::FindGame(folder, gameID);
    if (!found.ok)
        return std::nullopt;
    return std::move(found.game);
}

GameHeader HeaderOf(const GameRecord& game)
{
    return {QString::fromStdString(game.GAME_NAME), QString::fromStdString(game.GAME_WHITE_NAME),
            QString::fromStdString(game.GAME_BLACK_NAME),
            LongStartDate(QString::fromStdString(game.GAME_DATE))};
}

// A PDF is written beside its final name and renamed over it once whole,
// so a failed printout never leaves a half-written file or spoils an old one.
QString PartialPdf(const QString& pdfPath)
{
    return pdfPath + QStringLiteral(".part");
}

bool FinishPdf(const QString& pdfPath, bool written)
{
    const std::filesystem::path partial = PartialPdf(pdfPath).toStdString();
    std::error_code renamed;
    if (written)
        std::filesystem::rename(partial, pdfPath.toStdString(), renamed);
    const bool finished = written && !renamed;
    std::error_code ignored;
    if (!finished && std::filesystem::is_regular_file(partial, ignored))
        std::filesystem::remove(partial, ignored);
    return finished;
}

// The printer a printout goes to: the named one, else the system's default,
// else the first; null with no printer on the system.
QPrinterInfo PrinterFor(const QString& printerName)
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        return {};
    for (const QPrinterInfo& printer : printers)
        if (printer.printerName() == printerName)
            return printer;
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    return chosen.isNull() ? printers.first() : chosen;
}

QPageSize PaperOf(const QPrinterInfo& printer)
{
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return LocalePaper();
}

// Where the printout goes: the file asked for, else the named printer, else
// the system's default printer; with no printer at all, a PDF file the user
// is asked for. Null when the user declines. The page is the paper chosen,
// else the printer's own, else (a file) the locale's.
std::unique_ptr<QPrinter> OpenPrinter(const PrintRequest& request, QString& pdfPath)
{
    pdfPath = request.pdfPath;
    std::unique_ptr<QPrinter> printer;
    QPageSize paper = request.paper;
    if (pdfPath.isEmpty()) {
        const QPrinterInfo chosen = PrinterFor(request.printerName);
        if (!chosen.isNull()) {
            printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
            if (paper.isValid())
                printer->setPageSize(paper);
            return printer;
        }
        if (request.askForPdfFile)
            pdfPath = request.askForPdfFile();
        if (pdfPath.trimmed().isEmpty())
            return nullptr;
    }
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(paper.isValid() ? paper : LocalePaper());
    printer->setOutputFileName(PartialPdf(pdfPath));
    return printer;
}

// The pages of a stored game's printout; a result other than Printed when
// there is nothing to print or the game cannot be read.
PrintResult GamePages(const PrintRequest& request, const PageMetrics& metrics, Document& document)
{
    if (!request.folder)
        return DatabaseError();
    MoveList moves;
    if (!Database::LoadGameMoves(*request.folder, moves, request.gameID))
        return DatabaseError();
    if (moves.empty())
        return Outcome(PrintOutcome::NothingToPrint);
    const std::optional<GameRecord> game = StoredGame(*request.folder, request.gameID);
    BoardSupport::Position start;
    if (!game || !BoardSupport::InitialiseBoard(start, game->startPosition))
        return DatabaseError();

    if (request.kind == PrintKind::GameNotation) {
        document = LayoutNotation(HeaderOf(*game), Support::NotationLines(moves),
                                  request.options.columns, request.options.rows, metrics);
        return Outcome(PrintOutcome::Printed);
    }
    // Each printout shows the board from the user's side.
    const bool whiteAtBottom = game->GAME_HOST;
    const std::vector<BoardSupport::BoardSquares> boards = Support::ReplayDiagramBoards(start, moves);
    std::vector<Diagram> diagrams;
    for (std::size_t i = 0; i < moves.size(); ++i)
        diagrams.push_back(
            {QString::number(i + 1) + QLatin1Char(':') + QString::fromStdString(moves[i].notation),
             Support::DiagramLines(boards[i], whiteAtBottom)});
    document = LayoutDiagrams(HeaderOf(*game), diagrams, request.options.columns, request.options.rows,
                              metrics);
    return Outcome(PrintOutcome::Printed);
}

PrintResult BoardPages(const PrintRequest& request, const PageMetrics& metrics, Document& document)
{
    const BoardToPrint& board = request.board;
    GameHeader header;
    if (board.gameID == -1) {
        header = {board.newGameName, QStringLiteral("You"), board.newOpponentName,
                  QLocale().toString(QDate::currentDate(), QLocale::LongFormat)};
    } else {
        const std::optional<GameRecord> game =
            request.folder ? StoredGame(*request.folder, board.gameID) : std::nullopt;
        if (!game)
            return DatabaseError();
        header = HeaderOf(*game);
    }
    // Before the first move there is no move to name.
    QString moveLine;
    if (board.selectedRow >= 1) {
        moveLine = QStringLiteral("Move ") + QString::number(board.selectedRow) + QStringLiteral(" : ")
                   + board.notation;
        if (!board.comment.isEmpty())
            moveLine += QStringLiteral(" - ") + board.comment;
    }
    document = LayoutCurrentBoard(header, moveLine,
                                  Support::DiagramLines(board.squares, !board.blackAtBottom), metrics);
    return Outcome(PrintOutcome::Printed);
}

QString PrinterErrorText(PrintKind kind)
{
    return kind == PrintKind::CurrentBoard
               ? QStringLiteral(
                   "There was an unknown error printing the board.  Please check the printer "
                   "before trying again.")
               : QStringLiteral(
                   "There was an unknown error printing the game.  Please check the printer "
                   "before trying again.");
}

} // namespace

QString LongStartDate(const QString& stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("d/M/yyyy"));
    return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : stored;
}

QPageSize DefaultPaper(const QString& printerName)
{
    return PaperOf(PrinterFor(printerName));
}

QPageSize PaperOfLocale(int widthMm, int heightMm, QLocale::MeasurementSystem system)
{
    if (widthMm > 0 && heightMm > 0) {
        const QPageSize::PageSizeId id =
            QPageSize::id(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QPageSize::FuzzyMatch);
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    return QPageSize(system == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QPageSize LocalePaper()
{
    int widthMm = 0;
    int heightMm = 0;
#if defined(__GLIBC__)
    // The C library knows each locale's paper (Letter in Canada too, whose
    // measures are metric), but only when the user's locale is installed;
    // in the bare C locale its A4 says nothing of the user.
    const char* paperLocale = std::setlocale(LC_PAPER, nullptr);
    const QByteArray name = paperLocale ? QByteArray(paperLocale) : QByteArray();
    if (!name.isEmpty() && name != "C" && name != "POSIX" && !name.startsWith("C.")) {
        // These two come back as numbers in the pointer's place.
        const auto number = [](nl_item item) {
            return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(item)));
        };
        widthMm = number(_NL_PAPER_WIDTH);
        heightMm = number(_NL_PAPER_HEIGHT);
    }
#endif
    return PaperOfLocale(widthMm, heightMm, QLocale::system().measurementSystem());
}

QString PaperName(const QPageSize& paper)
{
    // Qt names some sizes twice ("Letter / ANSI A"); the first is the everyday one.
    const QString name = paper.name();
    return name.section(QStringLiteral(" / "), 0, 0);
}

PrintResult Print(const PrintRequest& request)
{
    QString pdfPath;
    const std::unique_ptr<QPrinter> printer = OpenPrinter(request, pdfPath);
    if (!printer)
        return Outcome(PrintOutcome::Cancelled);
    const PageMetrics metrics = MeasurePage(*printer);

    Document document;
    PrintResult result = request.kind == PrintKind::CurrentBoard ? BoardPages(request, metrics, document)
                                                                 : GamePages(request, metrics, document);
    if (result.outcome != PrintOutcome::Printed)
        return result;

    QString error;
    bool printed = RenderDocument(document, *printer, error);
    if (!pdfPath.isEmpty())
        printed = FinishPdf(pdfPath, printed);
    if (!printed) {
        const QString message = pdfPath.isEmpty()
                                    ? PrinterErrorText(request.kind)
                                    : QStringLiteral("Marrowdale could not write the file ") + pdfPath
                                          + QStringLiteral(".||Please choose another file or folder.");
        return Failure(Support::MsgIcon::Warning, QStringLiteral("Printing error"), message);
    }
    result.pages = int(document.size());
    result.pdfPath = pdfPath;
    return result;
}

} // namespace Printing

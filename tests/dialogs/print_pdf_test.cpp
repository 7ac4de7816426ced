// The printouts as PDF files, read back with pdfinfo and pdftotext: page
// counts, the header and captions, the notation lines, and the failures a
// caller is told about.

#include "dialogs/notation_lines.h"
#include "dialogs/print_renderer.h"
#include "dialogs/print_request.h"
#include "store/database.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <numeric>

namespace {

using Printing::PrintKind;
using Printing::PrintOutcome;

// Runs an external tool and returns its standard output. A timeout of thirty seconds, a failed
// start or a nonzero exit records a non-fatal failure with the tool's standard error. Whatever
// output was read is still returned, so the caller's parsing then finds no match.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the count from the "Pages:" line that pdfinfo prints. Returns -1 when that line is
// missing, so a failed tool run can never equal a real page count.
int PageCount(const QString& pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Extracts one page's text by setting -f and -l to the same page. -layout keeps each printed
// line's words in order and spacing, so captions such as "1:e4" and runs of moves stay contiguous.
// "-" sends the text to standard output.
QString PageText(const QString& pdf, int page)
{
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Twenty rows of a real game (with a draw offer and its answer), stored
// for a game the user started.
const std::vector<std::pair<const char*, const char*>> TwentyRows = {
    {"5254", "e4"},         {"5755", "e5"},      {"7163", "Nf3"},  {"2836", "Nc6"},  {"6125", "Bb5"},
    {"1716", "a6"},         {"2536", "Bxc6"},    {"4736", "dxc6"}, {"5171", "O-O"},  {"6766", "f6"},
    {"0000", "Draw offer"}, {"0000", "Decline"}, {"4244", "d4"},   {"3837", "Bg4"},  {"3335", "c3"},
    {"5544", "exd4"},       {"3344", "cxd4"},    {"4844", "Qxd4"}, {"4144", "Qxd4"}, {"0000", "1/2-1/2"},
};

// Each test gets a fresh temporary directory holding both the data folder and the PDFs. SetUp
// stores two games there: game 7 with the twenty rows and game 8 with the same header but no
// moves. The failure tests can then reach an empty game (8) and an unknown one (99).
class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        GameRecord game;
        game.GAME_ID = 7;
        game.GAME_NAME = "Autumn match";
        // The start date is stored as day/month/year text. The tests expect longDate instead, so a
        // printout must convert the stored text rather than print it as it stands.
        game.GAME_DATE = "05/03/2024";
        game.GAME_WHITE_NAME = "Ann Ash";
        game.GAME_BLACK_NAME = "Bo Birch";
        game.GAME_HOST = true;
        MoveList moves;
        for (const auto& [coordinates, notation] : TwentyRows)
            moves.push_back({int(moves.size()) + 1, coordinates, notation, ""});
        ASSERT_TRUE(Database::SaveGame(folder, game, moves));
        // The copy differs only in its ID and in having no moves. Game 8 is therefore the same
        // header with nothing to print.
        GameRecord empty = game;
        empty.GAME_ID = 8;
        ASSERT_TRUE(Database::SaveGame(folder, empty, {}));
    }

    // Builds a request for game 7 whose output goes into the temporary directory; each test then
    // changes the fields it needs. The folder is passed by address, so the fixture must outlive
    // every Print call.
    Printing::PrintRequest Request(PrintKind kind, const QString& file)
    {
        Printing::PrintRequest request;
        request.kind = kind;
        request.folder = &folder;
        request.gameID = 7;
        request.pdfPath = dir.filePath(file);
        return request;
    }

    QTemporaryDir dir;
    // Declared after dir because it is built from dir's path; members initialise in declaration
    // order.
    Database::DataFolder folder{dir.path().toStdString()};
    // Uses the default locale's long format, the form every printed "Date started" line is
    // compared against.
    const QString longDate = QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat);
};

// With the request's own options, the twenty rows split as sixteen diagrams on page one and four
// on page two. The header appears on the first page only.
TEST_F(PrintToPdf, TwentyDiagramsAtFourByFourFillTwoPages)
{
    const Printing::PrintResult result =
        Printing::Print(Request(PrintKind::GameDiagrams, "diagrams.pdf"));
    ASSERT_EQ(result.outcome, PrintOutcome::Printed) << result.message.toStdString();
    EXPECT_EQ(result.pages, 2);
    const QString pdf = dir.filePath(QStringLiteral("diagrams.pdf"));
    EXPECT_EQ(PageCount(pdf), 2);
    const QString first = PageText(pdf, 1);
    for (const QString& line :
         {QStringLiteral("Marrowdale game, Ann Ash vs. Bo Birch"),
          QStringLiteral("Game name : Autumn match"), QStringLiteral("White : Ann Ash"),
          QStringLiteral("Black : Bo Birch"), QStringLiteral("Date started : ") + longDate,
          QStringLiteral("1:e4"), QStringLiteral("11:Draw offer"), QStringLiteral("16:exd4")})
        EXPECT_TRUE(first.contains(line)) << line.toStdString();
    // No "17:" on page one pins the page break to exactly after the sixteenth diagram.
    EXPECT_FALSE(first.contains(QStringLiteral("17:")));
    const QString second = PageText(pdf, 2);
    for (const char* caption : {"17:cxd4", "18:Qxd4", "19:Qxd4", "20:1/2-1/2"})
        EXPECT_TRUE(second.contains(QLatin1String(caption))) << caption;
    EXPECT_FALSE(second.contains(QStringLiteral("Marrowdale game")));
}

// Moves are paired by number, and the offer and decline rows are left out. Rows 1–10 give moves
// 1–5, rows 11 and 12 are dropped, and rows 13–14 become "6.d4 Bg4". Rows 19–20 end the game as
// "9.Qxd4 1/2-1/2".
TEST_F(PrintToPdf, NotationPrintsTheParagraphAndTheTable)
{
    Printing::PrintRequest request = Request(PrintKind::GameNotation, "notation.pdf");
    // Three and forty, the same values the layout tests below pass to LayoutNotation as columns
    // and rows.
    request.options = {3, 40};
    const Printing::PrintResult result = Printing::Print(request);
    ASSERT_EQ(result.outcome, PrintOutcome::Printed) << result.message.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("notation.pdf"));
    EXPECT_EQ(PageCount(pdf), 1);
    const QString text = PageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Date started : ") + longDate));
    EXPECT_TRUE(
        text.contains(QStringLiteral("1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Bxc6 dxc6 5.O-O f6 6.d4 Bg4")));
    // A count of exactly two requires each pair once in the running paragraph and once as a table
    // entry, with no further copies.
    for (const char* line : {"1.e4 e5", "5.O-O f6", "6.d4 Bg4", "9.Qxd4 1/2-1/2"})
        EXPECT_EQ(text.count(QLatin1String(line)), 2) << line; // in the paragraph and in the table
    EXPECT_FALSE(text.contains(QStringLiteral("Draw offer")));
    EXPECT_FALSE(text.contains(QStringLiteral("Decline")));
}

TEST_F(PrintToPdf, CurrentBoardPrintsTheHeaderTheMoveAndOnePage)
{
    // The case's moveLine doubles as its trace label. In the last case it holds the expected
    // game-name line instead of a move line.
    struct Case {
        std::int32_t gameID;
        const char* comment;
        QString header;
        QString moveLine;
    } cases[] = {
        {7, "", QStringLiteral("Marrowdale game, Ann Ash vs. Bo Birch"), QStringLiteral("Move 3 : Nf3")},
        {7, "a quiet one", QStringLiteral("Date started : ") + longDate,
         QStringLiteral("Move 3 : Nf3 - a quiet one")},
        // A game set up but never stored.
        {-1, "", QStringLiteral("Marrowdale game, You vs. Cy Cedar"), QStringLiteral("Move 3 : Nf3")},
        {-1, "",
         QStringLiteral("Date started : ")
             + QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
         QStringLiteral("Game name : Spring")},
    };
    // Covers a stored game with and without a comment, and an unsaved game (ID -1). The unsaved
    // game's header takes its players, its name and today's date from the request's new-game
    // fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveLine.toStdString());
        Printing::PrintRequest request = Request(PrintKind::CurrentBoard, "board.pdf");
        // Every case rewrites the same board.pdf, so each check reads only the current case's
        // output.
        request.board.squares = BoardSupport::StartPosition().squares;
        request.board.gameID = c.gameID;
        request.board.newGameName = QStringLiteral("Spring");
        request.board.newOpponentName = QStringLiteral("Cy Cedar");
        // Row 3 with notation Nf3 must print as "Move 3 : Nf3". A non-empty comment is appended
        // after " - ".
        request.board.selectedRow = 3;
        request.board.notation = QStringLiteral("Nf3");
        request.board.comment = QString::fromLatin1(c.comment);
        const Printing::PrintResult result = Printing::Print(request);
        ASSERT_EQ(result.outcome, PrintOutcome::Printed) << result.message.toStdString();
        const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
        EXPECT_EQ(PageCount(pdf), 1);
        const QString text = PageText(pdf, 1);
        EXPECT_TRUE(text.contains(c.header)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.moveLine));
    }
}

TEST_F(PrintToPdf, FailuresAreReportedAndNothingIsLeftHalfDone)
{
    struct Case {
        const char* name;
        PrintKind kind;
        std::int32_t gameID;
        QString file;
        PrintOutcome outcome;
        QString caption;
        Support::MsgIcon icon;
    } cases[] = {
        {"NoMoves",
         PrintKind::GameDiagrams,
         8,
         QStringLiteral("a.pdf"),
         PrintOutcome::NothingToPrint,
         {},
         Support::MsgIcon::Warning},
        {"UnknownGame",
         PrintKind::GameNotation,
         99,
         QStringLiteral("b.pdf"),
         PrintOutcome::NothingToPrint,
         {},
         Support::MsgIcon::Warning},
        {"UnknownBoardGame", PrintKind::CurrentBoard, 99, QStringLiteral("c.pdf"), PrintOutcome::Failed,
         QStringLiteral("Database error"), Support::MsgIcon::Database},
        {"UnwritableFile", PrintKind::GameDiagrams, 7, QStringLiteral("missing/folder/d.pdf"),
         PrintOutcome::Failed, QStringLiteral("Printing error"), Support::MsgIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printing::PrintRequest request = Request(c.kind, c.file);
        request.gameID = c.gameID;
        // Both IDs are set so that each case reaches whichever ID its kind reads.
        request.board.gameID = c.gameID;
        const Printing::PrintResult result = Printing::Print(request);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.caption, c.caption);
        // The icon and a non-empty message are only required of failures.
        if (c.outcome == PrintOutcome::Failed) {
            EXPECT_EQ(result.icon, c.icon);
            EXPECT_FALSE(result.message.isEmpty());
        }
        // Whatever the outcome, neither the requested file nor a ".part" file beside it may remain
        // afterwards.
        EXPECT_FALSE(QFileInfo::exists(request.pdfPath));
        EXPECT_FALSE(QFileInfo::exists(request.pdfPath + QStringLiteral(".part")));
    }
    Printing::PrintRequest unwritable =
        Request(PrintKind::GameDiagrams, QStringLiteral("missing/d.pdf"));
    // The failure message must name the path the caller asked for, here one inside a missing
    // folder.
    EXPECT_TRUE(Printing::Print(unwritable).message.contains(unwritable.pdfPath));

    // A printout that fails leaves an older file of that name whole.
    Printing::PrintRequest older = Request(PrintKind::GameDiagrams, QStringLiteral("older.pdf"));
    ASSERT_EQ(Printing::Print(older).outcome, PrintOutcome::Printed);
    const qint64 size = QFileInfo(older.pdfPath).size();
    // A directory holding the ".part" name makes that file impossible to create, which forces the
    // second print to fail.
    ASSERT_TRUE(QDir().mkdir(older.pdfPath + QStringLiteral(".part"))); // the file cannot be written
    EXPECT_EQ(Printing::Print(older).outcome, PrintOutcome::Failed);
    // The failed print must leave the earlier PDF unchanged in size and still readable with its
    // two pages.
    EXPECT_EQ(QFileInfo(older.pdfPath).size(), size);
    EXPECT_EQ(PageCount(older.pdfPath), 2);
}

TEST_F(PrintToPdf, WithNoPrinterAFileIsOfferedAndABlankAnswerCancels)
{
    // The prompt for a file only applies with no printer installed, so machines with printers skip
    // this test.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    // An empty pdfPath makes Print ask through askForPdfFile. An empty answer gives Cancelled, and
    // a path gives a printout at that path that is reported back in result.pdfPath.
    Printing::PrintRequest request = Request(PrintKind::GameNotation, QString());
    request.pdfPath.clear();
    int asked = 0;
    request.askForPdfFile = [&] {
        ++asked;
        return QString();
    };
    EXPECT_EQ(Printing::Print(request).outcome, PrintOutcome::Cancelled);
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    request.askForPdfFile = [&] {
        ++asked;
        return chosen;
    };
    const Printing::PrintResult result = Printing::Print(request);
    EXPECT_EQ(result.outcome, PrintOutcome::Printed);
    EXPECT_EQ(result.pdfPath, chosen);
    EXPECT_EQ(PageCount(chosen), 1);
    // Two asks over two Print calls means each call asked exactly once.
    EXPECT_EQ(asked, 2);
}

// A long game's notation rows: sixty moves of each side, with the longest
// kinds of notation a game writes.
MoveList SixtyMoves()
{
    // Fourteen notations cycle over 120 rows, which NotationLines pairs into 60 lines. Move 37
    // comes from rows 73 and 74 (i = 72 and 73, giving indices 2 and 3): "37.Qh8xh1+ exd8=Q+".
    const char* notations[] = {"e4",   "Nbd7", "Qh8xh1+", "exd8=Q+", "O-O-O", "Rfxe1", "a6",
                               "Kxg7", "Bb5+", "Nc6",     "f8=N++",  "dxc6",  "Qxd4",  "h3"};
    MoveList moves;
    for (int i = 0; i < 120; ++i)
        moves.push_back({i + 1, "0000", notations[std::size_t(i) % std::size(notations)], ""});
    return moves;
}

// Every standard page size a printer's dialog can offer.
std::vector<QPageSize> EveryPageSize()
{
    std::vector<QPageSize> sizes;
    // Walks every page size ID up to LastPageSize except Custom, which has no fixed dimensions.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (id != QPageSize::Custom)
            sizes.emplace_back(QPageSize::PageSizeId(id));
    return sizes;
}

// One word of a PDF, with its box in points and its 1-based page number.
struct Word {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    QString text;
    int page = 0;
};

// The words of a PDF's pages with their edges in points from the page's top
// left corner, as pdftotext -bbox reads them.
std::vector<Word> PdfWords(const QString& pdf)
{
    const QString xhtml =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The alternation also matches each "<page " tag, with every capture empty, which is how pages
    // are counted. Word captures come in the order xMin, yMin, xMax, yMax, which is why they are
    // reordered at 306 to fit Word's field order.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    // Starts at zero and is raised at each page tag, so the first page's words carry page 1.
    int page = 0;
    for (const QRegularExpressionMatch& m : item.globalMatch(xhtml)) {
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        words.push_back({m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                         m.captured(4).toDouble(), m.captured(5), page});
    }
    return words;
}

// The page's size in points as pdfinfo reads it.
QSizeF PdfPageSize(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(Run(QStringLiteral("pdfinfo"), {pdf}));
    // A missing "Page size" line yields a default, invalid QSizeF, which no real page size can
    // match.
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The printable area of a PDF page of the given paper, in points.
QRectF PrintableArea(const QPageSize& paper)
{
    // Set up like the printers in these tests, so the paint rectangle has the margins their PDF
    // pages get for that paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(paper);
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

void ExpectInside(const std::vector<Word>& words, const QRectF& area)
{
    // An empty word list would pass the loop vacuously, so it is rejected first. The half-point
    // slack allows for rounding in pdftotext's boxes.
    ASSERT_FALSE(words.empty());
    for (const Word& word : words) {
        EXPECT_GE(word.xMin, area.left() - 0.5) << word.text.toStdString();
        EXPECT_LE(word.xMax, area.right() + 0.5) << word.text.toStdString();
        EXPECT_GE(word.yMin, area.top() - 0.5) << word.text.toStdString();
        EXPECT_LE(word.yMax, area.bottom() + 0.5) << word.text.toStdString();
    }
}

// The notation printout of a long game on A4 and on every other page size:
// the running paragraph keeps to the printable width as its font sets it,
// with every move in it once and in order, and no word of the printed page
// lies past the printable area's right edge.
TEST(NotationOnEveryPageSize, TheParagraphFitsThePrintableWidthWithEveryMoveOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::string> lines = Support::NotationLines(SixtyMoves());
    ASSERT_EQ(lines.size(), 60u);
    std::string allMoves;
    // Joining the Small-style items without separators must give exactly this. Every line
    // therefore appears once, in order, each followed by one space.
    for (const std::string& line : lines)
        allMoves += line + " ";
    const Printing::GameHeader header{QStringLiteral("Autumn match"), QStringLiteral("Ann Ash"),
                                      QStringLiteral("Bo Birch"), QStringLiteral("5 March 2024")};
    const std::vector<QPageSize> sizes = EveryPageSize();
    // Requires the loop's first size to be Letter.
    ASSERT_EQ(sizes.front().id(), QPageSize::Letter);
    for (const QPageSize& size : sizes) {
        SCOPED_TRACE(size.name().toStdString());
        const QString pdf = dir.filePath(QStringLiteral("notation.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(size);
        printer.setOutputFileName(pdf);
        // Measured after the page size is set, since the layout is computed from this page's
        // metrics.
        const Printing::PageMetrics metrics = Printing::MeasurePage(printer);
        const Printing::Document document = Printing::LayoutNotation(header, lines, 3, 40, metrics);

        std::string paragraph;
        for (const Printing::Page& page : document)
            for (const Printing::TextItem& text : page.texts)
                if (text.style == Printing::TextStyle::Small)
                    paragraph += text.text.toStdString();
        EXPECT_EQ(paragraph, allMoves);

        QString error;
        ASSERT_TRUE(Printing::RenderDocument(document, printer, error)) << error.toStdString();
        // Taken in points to match the coordinates pdftotext reports. Only the horizontal edges
        // are checked here.
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        const std::vector<Word> words = PdfWords(pdf);
        ASSERT_FALSE(words.empty());
        int paragraphMoves = 0;
        for (const Word& word : words) {
            EXPECT_GE(word.xMin, area.left() - 0.5) << word.text.toStdString();
            EXPECT_LE(word.xMax, area.right() + 0.5) << word.text.toStdString();
            // With sixty lines, only move 37 can give a word starting "37.".
            paragraphMoves += word.text.startsWith(QStringLiteral("37.")) ? 1 : 0;
        }
        // Once in the paragraph and once in the table.
        EXPECT_EQ(paragraphMoves, 2);
    }
}

// The paper chosen in the printer settings is the PDF's page, for every
// printout, and everything printed lies within its printable area; with none
// chosen the page is the locale's paper.
TEST_F(PrintToPdf, TheChosenPaperIsThePdfsPageWithEveryWordInItsPrintableArea)
{
    // Three named papers plus an invalid QPageSize, which stands for no paper chosen; the page
    // must then be LocalePaper.
    const QPageSize papers[] = {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4),
                                QPageSize(QPageSize::Legal), QPageSize()};
    for (PrintKind kind : {PrintKind::GameDiagrams, PrintKind::GameNotation, PrintKind::CurrentBoard})
        for (const QPageSize& paper : papers) {
            SCOPED_TRACE(testing::Message() << int(kind) << " on " << paper.name().toStdString());
            Printing::PrintRequest request = Request(kind, QStringLiteral("paper.pdf"));
            // Notation uses the three and forty of the other notation tests; the diagram and board
            // printouts get 4 and 4.
            request.options = kind == PrintKind::GameNotation ? Printing::PrintOptions{3, 40}
                                                              : Printing::PrintOptions{4, 4};
            request.board.squares = BoardSupport::StartPosition().squares;
            request.board.gameID = 7;
            request.board.selectedRow = 3;
            request.board.notation = QStringLiteral("Nf3");
            request.paper = paper;
            ASSERT_EQ(Printing::Print(request).outcome, PrintOutcome::Printed);
            const QPageSize used = paper.isValid() ? paper : Printing::LocalePaper();
            const QSizeF size = PdfPageSize(request.pdfPath);
            EXPECT_NEAR(size.width(), used.size(QPageSize::Point).width(), 0.5);
            EXPECT_NEAR(size.height(), used.size(QPageSize::Point).height(), 0.5);
            ExpectInside(PdfWords(request.pdfPath), PrintableArea(used));
        }
    EXPECT_EQ(Printing::PaperName(QPageSize(QPageSize::Letter)), QStringLiteral("Letter"));
}

// Sizes are in millimetres. A size matching a standard paper wins whatever the measurement system.
// A zero size or an unmatched one falls back to Letter only for US imperial measures and to A4
// otherwise, UK imperial included.
TEST(LocalePaper, TheLocalesPaperElseLetterOnlyForUSMeasures)
{
    const struct {
        int width, height;
        QLocale::MeasurementSystem system;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {216, 279, QLocale::MetricSystem, QPageSize::Letter}, // Canada: metric measures, Letter paper
        {210, 297, QLocale::ImperialUSSystem, QPageSize::A4},
        {216, 356, QLocale::ImperialUSSystem, QPageSize::Legal},
        {0, 0, QLocale::ImperialUSSystem, QPageSize::Letter},
        {0, 0, QLocale::MetricSystem, QPageSize::A4},
        {0, 0, QLocale::ImperialUKSystem, QPageSize::A4},
        {123, 45, QLocale::MetricSystem, QPageSize::A4}, // no paper of that size
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printing::PaperOfLocale(c.width, c.height, c.system).id(), c.paper)
            << c.width << "x" << c.height;
}

// Lays a printout out for a PDF page of the given paper, prints it and gives
// back the words printed.
std::vector<Word>
PrintedWords(const QString& pdf, const QPageSize& paper,
             const std::function<Printing::Document(const Printing::PageMetrics&)>& layout)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(paper);
    printer.setOutputFileName(pdf);
    // Lays out from this printer's measured page, then renders. A render failure is non-fatal, so
    // the words of whatever was written are still returned.
    const Printing::Document document = layout(Printing::MeasurePage(printer));
    QString error;
    EXPECT_TRUE(Printing::RenderDocument(document, printer, error)) << error.toStdString();
    return PdfWords(pdf);
}

// The date is passed already in display form, because the layout functions take text as given.
const Printing::GameHeader LongGameHeader{QStringLiteral("Autumn match"), QStringLiteral("Ann Ash"),
                                          QStringLiteral("Bo Birch"), QStringLiteral("5 March 2024")};

// An 80-move game fills two columns of 40 rows: asked for in 10 columns,
// its table prints as large as in 3 (or 2), every move once and in order,
// column after column.
TEST(NotationColumns, ATableIsScaledForTheColumnsTheGameFills)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MoveList moves;
    for (int i = 0; i < 160; ++i)
        moves.push_back({i + 1, "0000", i % 2 ? "Nbd7" : "Qh8xh1+", ""});
    const std::vector<std::string> lines = Support::NotationLines(moves);
    ASSERT_EQ(lines.size(), 80u);
    static const QRegularExpression entry(QStringLiteral("^(\\d+)\\.Qh8xh1\\+$"));
    std::map<int, double> heights;
    for (int columns : {2, 3, 10}) {
        SCOPED_TRACE(columns);
        const std::vector<Word> words = PrintedWords(
            dir.filePath(QStringLiteral("notation.pdf")), QPageSize(QPageSize::A4),
            [&](const Printing::PageMetrics& metrics) {
                return Printing::LayoutNotation(LongGameHeader, lines, columns, 40, metrics);
            });
        // The table's entries are the tallest; the paragraph's are smaller.
        double tallest = 0;
        // The tallest matching word sets the table's text height. The paragraph's copies of the
        // same words are smaller.
        for (const Word& word : words)
            if (entry.match(word.text).hasMatch())
                tallest = std::max(tallest, word.yMax - word.yMin);
        std::vector<Word> table;
        for (const Word& word : words)
            if (entry.match(word.text).hasMatch() && word.yMax - word.yMin > tallest - 0.1)
                table.push_back(word);
        // Ordering by page, then x, then y reads column after column. In two columns of 40, the
        // left column gives 1 to 40 from top to bottom and the right one 41 to 80.
        std::stable_sort(table.begin(), table.end(), [](const Word& a, const Word& b) {
            return std::tie(a.page, a.xMin, a.yMin) < std::tie(b.page, b.xMin, b.yMin);
        });
        std::vector<int> numbers;
        for (const Word& word : table)
            numbers.push_back(entry.match(word.text).captured(1).toInt());
        std::vector<int> expected(80);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(numbers, expected);
        heights[columns] = tallest;
    }
    // Equal heights within 0.05 point mean the ten unused-column request does not shrink the text
    // below that of three or two columns.
    EXPECT_NEAR(heights[10], heights[3], 0.05);
    EXPECT_NEAR(heights[10], heights[2], 0.05);
}

// Diagrams many across shrink; their captions shrink with them where they
// are longer than their diagram is wide, so no two captions of a row touch
// and each reads as its own word.
TEST(DiagramCaptions, ManyAcrossNoCaptionRunsIntoItsNeighbour)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* notations[] = {"R2b6+", "Ne5", "R8b7", "Qxb7", "Rb3", "exd8=Q+", "Qh8xh1+", "O-O-O"};
    std::vector<Printing::Diagram> diagrams;
    // Sixty captions from 101 to 160, each taking notations[i % 8]. For example, 101 gives index
    // 5, "101:exd8=Q+".
    for (int i = 101; i <= 160; ++i)
        diagrams.push_back(
            {QString::number(i) + QLatin1Char(':') + QLatin1String(notations[i % std::size(notations)]),
             Support::DiagramLines(BoardSupport::StartPosition().squares, true)});
    for (int columns : {4, 9, 10}) {
        SCOPED_TRACE(columns);
        const std::vector<Word> words = PrintedWords(
            dir.filePath(QStringLiteral("diagrams.pdf")), QPageSize(QPageSize::A4),
            [&](const Printing::PageMetrics& metrics) {
                return Printing::LayoutDiagrams(LongGameHeader, diagrams, columns, 4, metrics);
            });
        std::vector<Word> captions;
        // Captions are the words that start with a digit and contain a colon.
        for (const Word& word : words)
            if (word.text.contains(QLatin1Char(':')) && word.text.front().isDigit())
                captions.push_back(word);
        QStringList read;
        for (const Word& word : captions)
            read << word.text;
        QStringList expected;
        for (const Printing::Diagram& diagram : diagrams)
            expected << diagram.caption;
        // Sorted equality requires each caption to come back as exactly one word with its full
        // text, none merged, split or missing.
        read.sort();
        expected.sort();
        EXPECT_EQ(read, expected);
        for (const Word& a : captions)
            for (const Word& b : captions)
                if (&a != &b && a.page == b.page) {
                    const bool apart =
                        a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin;
                    EXPECT_TRUE(apart) << a.text.toStdString() << " overlaps " << b.text.toStdString();
                }
    }
}

TEST(LongStartDate, StoredDatesInTheLocalesLongFormOthersUnchanged)
{
    // Day/month/year text, with or without leading zeros, becomes the locale's long date. An empty
    // string, an impossible date, another date form or free text is returned unchanged.
    EXPECT_EQ(Printing::LongStartDate(QStringLiteral("05/03/2024")),
              QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat));
    EXPECT_EQ(Printing::LongStartDate(QStringLiteral("5/3/2024")),
              QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat));
    for (const char* text : {"", "31/02/2024", "2024-03-05", "someday"})
        EXPECT_EQ(Printing::LongStartDate(QLatin1String(text)), QLatin1String(text));
}

} // namespace

int main(int argc, char** argv)
{
    // Listing the tests runs this too, without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

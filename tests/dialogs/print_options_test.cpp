/*
 * Tests the print options dialog and the printouts that start from it. The fixture swaps in a fake
 * list of installed printers and a fake printer dialog through the Desktop() hook. It also fixes
 * the default printer name and clears the current printer and paper around each test. RunDialog
 * loads the dialog in the plain or skinned layout, hands it to the modal host with a script that
 * plays the user, and checks that the answer hid it. PrintStartTest adds a stored game 3 and a
 * fake PDF file question. Its tests go through PrintGameDiagrams and PrintGameNotation, and skip
 * on machines that have printers.
 */
#include "dialogs/print_start.h"
#include "dialogs/select_printer.h"
#include "foundation/msg_form.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/skin.h"
#include "platform/display_facts.h"
#include "platform/help_viewer.h"
#include "store/database.h"
#include "tests/dialogs/dialog_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace PrintSupport;
using Printing::PrintKind;
using Printing::PrintOutcome;

namespace {

// `installed` and `chosen` are read by the stubs at each call, not copied once, so a test can
// change them between clicks inside one dialog.
class PrintOptionsTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The default name equals the first entry of `installed`, so a dialog opened with
        // Registry::DefaultPrinterName() finds it installed and shows it as the current printer.
        Registry::OverrideDefaultPrinterName(QStringLiteral("Office Laser"));
        // The current printer and paper live beyond one dialog, so each test starts from none;
        // tests read CurrentPrinterName() afterwards to see what Print selected.
        SetCurrentPrinterName(QString());
        SetCurrentPaper(QPageSize());
        Desktop().PrepareDialog = [this](SelectPrinter& dialog) {
            dialog.InstalledPrinters = [this] { return installed; };
            // The fake printer dialog records the page it was opened on in paperShown and answers
            // with `chosen`; std::nullopt plays a cancelled printer dialog.
            dialog.ChoosePrinter = [this](QWidget*, const QString&, const QPageSize& paper) {
                paperShown = paper;
                return chosen;
            };
        };
    }
    void TearDown() override
    {
        // std::nullopt ends the override, so later fixtures see the real default printer again.
        Registry::OverrideDefaultPrinterName(std::nullopt);
        SetCurrentPaper(QPageSize());
        Desktop().PrepareDialog = nullptr;
        DialogFixture::TearDown();
    }

    // Runs the dialog of a printout through the modal host with `script`;
    // the model afterwards.
    void RunDialog(PrintOptionsModel& model, bool simple,
                   const std::function<void(SelectPrinter&)>& script)
    {
        // RunDialog calls PrepareDialog itself before Form_Load, so the fake printer list is in
        // place before the form is laid out.
        SelectPrinter dialog(model);
        Desktop().PrepareDialog(dialog);
        ASSERT_TRUE(dialog.Form_Load(simple));
        // The script is captured by reference; it runs while RunModal runs, inside this call,
        // where `script` is still alive.
        host.Script = [&script](QWidget& window) { script(static_cast<SelectPrinter&>(window)); };
        Support::CurrentModalHost().RunModal(dialog);
        // The answer hides the window; it is still there for its caller.
        EXPECT_FALSE(dialog.isVisible());
        // The dialog's hidden FormCanceled box must agree with the model, where 1 means cancelled
        // and 0 means printed.
        EXPECT_EQ(dialog.FormCanceled->isChecked(), model.FormCanceled() == 1);
    }

    QStringList installed{QStringLiteral("Office Laser"), QStringLiteral("Hall Inkjet")};
    std::optional<PrinterChoice> chosen;
    QPageSize paperShown; // the page the printer dialog opened on
};

// The plain layout shows ordinary twin buttons that take click(). The skinned layout shows a face
// widget, which needs a real press and release.
void Click(const Support::SkinnedButtonParts& button, bool simple)
{
    if (simple) {
        button.plainTwin->click();
    } else {
        QTest::mousePress(button.face, Qt::LeftButton);
        QTest::mouseRelease(button.face, Qt::LeftButton);
    }
}

// For each printout this checks the preset counts, the row limit, whether scroll controls are
// shown, the fit hint, and that F1 opens the page's own help topic.
TEST_F(PrintOptionsTest, EachPrintoutPresetsTheDialogAndItsHelpTopic)
{
    CopyHelpPages();
    const struct {
        PrintKind kind;
        const char* cols;
        const char* rows;
        int rowMaximum;
        bool spinners;
        const char* instructions;
        const char* helpPage;
    } cases[] = {
        {PrintKind::GameDiagrams, "4", "4", 20, true, "4 columns by 4 rows will just fit on an A4 page.",
         "print-game.html"},
        {PrintKind::GameNotation, "3", "40", 80, true,
         "3 columns by 40 rows will just fit on an A4 page.", "print-game.html"},
        {PrintKind::CurrentBoard, "1", "1", 20, false,
         "Cols and Rows are set to 1 as only one board is being printed", "print-board.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instructions);
        // The preset decides the counts: diagrams start at 4 by 4 with at most 20 rows, notation
        // at 3 by 40 with at most 80, and the current board at 1 by 1.
        PrintOptionsModel model(PresetFor(c.kind), Registry::DefaultPrinterName());
        RunDialog(model, false, [&](SelectPrinter& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print game..."));
            EXPECT_EQ(dialog.fMDCols->text(), QLatin1String(c.cols));
            EXPECT_EQ(dialog.fMDRows->text(), QLatin1String(c.rows));
            EXPECT_EQ(dialog.RowSpin->maximum(), c.rowMaximum);
            EXPECT_EQ(dialog.ColSpin->isVisibleTo(&dialog), c.spinners);
            EXPECT_EQ(dialog.RowSpin->isVisibleTo(&dialog), c.spinners);
            // The number boxes show the counts where they stand.
            EXPECT_EQ(dialog.fMDCols->isVisibleTo(&dialog), !c.spinners);
            // Without its scroll bar a count takes the bar's room.
            EXPECT_EQ(dialog.fMDCols->width(), 24 + (c.spinners ? 0 : 11));
            EXPECT_EQ(dialog.RowColInstructions->text(), QLatin1String(c.instructions));
            EXPECT_EQ(dialog.CurrentPrinter->text(), QStringLiteral("Office Laser"));
            // F1 goes to the rows count, a child, and must still reach the dialog's help while
            // leaving the dialog open; the help window is then looked up by its dialog.
            QTest::keyClick(dialog.fMDRows, Qt::Key_F1);
            EXPECT_TRUE(dialog.isVisible());
            Platform::HelpWindow* help = Platform::ProgramHelpViewer().Find(&dialog);
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith(QLatin1String(c.helpPage)));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    }
}

// The counts move the way their controls point: the upper arrow and the
// wheel turned up raise a number, as the Up key does; digits can be typed;
// and the numbers stay within 1 to 10 columns and 1 to the printout's rows.
TEST_F(PrintOptionsTest, ArrowsWheelKeysAndDigitsMoveTheCountsTheWayTheyPoint)
{
    // Each way carries the step it should make. The six steps sum to zero, so after one pass each
    // count is back where it started.
    enum class Way { UpperArrow, LowerArrow, WheelUp, WheelDown, UpKey, DownKey };
    const struct {
        Way way;
        int step;
    } ways[] = {{Way::UpperArrow, 1}, {Way::LowerArrow, -1}, {Way::WheelUp, 1},
                {Way::WheelDown, -1}, {Way::UpKey, 1},       {Way::DownKey, -1}};
    const auto act = [](QWidget* control, Way way) {
        // The arrows are taken to sit at the control's right edge: the upper one 3 pixels from the
        // top, the lower one 4 pixels from the bottom.
        const QPoint upper(control->width() - 4, 3);
        const QPoint lower(control->width() - 4, control->height() - 4);
        switch (way) {
        case Way::UpperArrow:
        case Way::LowerArrow:
            QTest::mouseClick(control, Qt::LeftButton, {}, way == Way::UpperArrow ? upper : lower);
            break;
        case Way::WheelUp:
        case Way::WheelDown: {
            const QPoint at = control->rect().center();
            // An angle delta of 120, one standard wheel notch, should move a count by exactly one.
            QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(),
                              QPoint(0, way == Way::WheelUp ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(control, &wheel);
            break;
        }
        case Way::UpKey:
        case Way::DownKey:
            QTest::keyClick(control, way == Way::UpKey ? Qt::Key_Up : Qt::Key_Down);
            break;
        }
    };
    const struct {
        PrintKind kind;
        int rowMaximum;
    } cases[] = {{PrintKind::GameDiagrams, 20}, {PrintKind::GameNotation, 80}};
    for (bool simple : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (simple ? "plain " : "skinned ") << c.rowMaximum);
            PrintOptionsModel model(PresetFor(c.kind), QString());
            RunDialog(model, simple, [&](SelectPrinter& dialog) {
                const struct {
                    QWidget* control;
                    QLabel* count;
                    int maximum;
                } counts[] = {{dialog.ColSpin, dialog.fMDCols, 10},
                              {dialog.RowSpin, dialog.fMDRows, c.rowMaximum}};
                // The presets start below their maxima, so the first upward step is never clipped
                // and the pass ends on the starting number.
                for (const auto& count : counts) {
                    SCOPED_TRACE(count.count->objectName().toStdString());
                    for (const auto& w : ways) {
                        const int before = count.count->text().toInt();
                        act(count.control, w.way);
                        EXPECT_EQ(count.count->text().toInt(), before + w.step) << int(w.way);
                    }
                    // Ctrl+A selects the count's text, so typing 7 replaces it rather than
                    // appending to it, for example making 47.
                    QTest::keyClick(count.control, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(count.control, QStringLiteral("7"));
                    EXPECT_EQ(count.count->text(), QStringLiteral("7"));
                    // 100 presses exceed every range here (at most 80 rows), so the count must
                    // stop at its maximum; then 100 presses down must stop it at 1.
                    for (int i = 0; i < 100; ++i)
                        act(count.control, Way::UpKey);
                    EXPECT_EQ(count.count->text(), QString::number(count.maximum));
                    for (int i = 0; i < 100; ++i)
                        act(count.control, Way::DownKey);
                    EXPECT_EQ(count.count->text(), QStringLiteral("1"));
                }
                // Both counts end at 1, so one upper-arrow click leaves rows at 2. Return on the
                // columns control accepts, which gives the 1 by 2 checked below.
                act(dialog.RowSpin, Way::UpperArrow);
                QTest::keyClick(dialog.ColSpin, Qt::Key_Return);
            });
            EXPECT_EQ(model.FormCanceled(), 0);
            EXPECT_EQ(model.Columns(), 1);
            EXPECT_EQ(model.Rows(), 2);
        }
    // The model keeps its own bounds too.
    PrintOptionsModel model(PresetFor(PrintKind::GameDiagrams), QString());
    // The limits hold in the model as well: 0 columns becomes 1, and 21 rows, past the diagrams'
    // 20, becomes 20.
    model.SetColumns(0);
    model.SetRows(21);
    EXPECT_EQ(model.Columns(), 1);
    EXPECT_EQ(model.Rows(), 20);
}

TEST_F(PrintOptionsTest, PrintAndCancelAnswerEveryWayInBothLayouts)
{
    // Print and Enter must accept (0); the Cancel button, Escape and the close box must cancel
    // (1).
    enum class Way { PrintButton, CancelButton, Enter, Escape, CloseBox };
    const struct {
        Way way;
        int canceled;
    } cases[] = {{Way::PrintButton, 0},
                 {Way::Enter, 0},
                 {Way::CancelButton, 1},
                 {Way::Escape, 1},
                 {Way::CloseBox, 1}};
    for (bool simple : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (simple ? "plain " : "skinned ") << int(c.way));
            PrintOptionsModel model(PresetFor(PrintKind::GameDiagrams), QString());
            RunDialog(model, simple, [&](SelectPrinter& dialog) {
                // Each layout shows only its own kind of button: the plain twin in the plain
                // layout, the face in the skinned one.
                EXPECT_EQ(dialog.PrintButton->plainTwin->isVisibleTo(&dialog), simple);
                EXPECT_EQ(dialog.PrintButton->face->isVisibleTo(&dialog), !simple);
                switch (c.way) {
                case Way::PrintButton:
                    Click(*dialog.PrintButton, simple);
                    break;
                case Way::CancelButton:
                    Click(*dialog.CancelButton, simple);
                    break;
                case Way::Enter:
                    // Enter is the keypad key, unlike Return used elsewhere. It is sent to the
                    // printer label to show it accepts from any child.
                    QTest::keyClick(dialog.CurrentPrinter, Qt::Key_Enter);
                    break;
                case Way::Escape:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    // close() stands for the title bar's close box; closing must count as a
                    // cancel, not a print.
                    dialog.close();
                    break;
                }
            });
            EXPECT_EQ(model.FormCanceled(), c.canceled);
        }
}

TEST_F(PrintOptionsTest, PrintSelectsTheInstalledPrinterOfExactlyThatName)
{
    const struct {
        const char* what;
        std::optional<QString> defaultPrinter;
        QStringList installed;
        QString caption;
        QString afterPrint;
    } cases[] = {
        {"the default printer",
         QStringLiteral("Office Laser"),
         {QStringLiteral("office laser"), QStringLiteral("Office Laser")},
         QStringLiteral("Office Laser"),
         QStringLiteral("Office Laser")},
        {"a name that differs in case only selects nothing",
         QStringLiteral("Office Laser"),
         {QStringLiteral("office laser")},
         QStringLiteral("Office Laser"),
         QStringLiteral("Earlier")},
        {"no default printer",
         QString(),
         {QStringLiteral("Office Laser")},
         QStringLiteral("No printer selected"),
         QStringLiteral("Earlier")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Registry::OverrideDefaultPrinterName(c.defaultPrinter);
        installed = c.installed;
        // "Earlier" marks the state before Print, so an unchanged "Earlier" afterwards shows that
        // Print selected nothing.
        SetCurrentPrinterName(QStringLiteral("Earlier"));
        PrintOptionsModel model(PresetFor(PrintKind::GameDiagrams), Registry::DefaultPrinterName());
        RunDialog(model, false, [&](SelectPrinter& dialog) {
            EXPECT_EQ(dialog.CurrentPrinter->text(), c.caption);
            Click(*dialog.PrintButton, false);
        });
        EXPECT_EQ(CurrentPrinterName(), c.afterPrint);
    }
}

TEST_F(PrintOptionsTest, ThePrinterDialogChangesThePrinterOnlyWhenItIsAnswered)
{
    PrintOptionsModel model(PresetFor(PrintKind::GameDiagrams), QStringLiteral("Office Laser"));
    RunDialog(model, true, [&](SelectPrinter& dialog) {
        // The first answer changes the printer at once. The second, cancelled, must keep it, and
        // must keep the options dialog open too.
        chosen = PrinterChoice{QStringLiteral("Hall Inkjet"), QPageSize(QPageSize::A4)};
        dialog.SelectPrinterButton->plainTwin->click();
        EXPECT_EQ(dialog.CurrentPrinter->text(), QStringLiteral("Hall Inkjet"));
        chosen = std::nullopt; // cancelled
        dialog.SelectPrinterButton->plainTwin->click();
        EXPECT_EQ(dialog.CurrentPrinter->text(), QStringLiteral("Hall Inkjet"));
        EXPECT_TRUE(dialog.isVisible());
        // Only when the options are accepted does the printer chosen inside become the current
        // printer.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Hall Inkjet"));
}

// The paper chosen in the printer settings counts with or without a
// printer: the hint names it, and the settings open on it the next time.
TEST_F(PrintOptionsTest, ThePaperChosenInTheSettingsIsNamedInTheHint)
{
    const QPageSize letter(QPageSize::Letter);
    // The loop runs once with no printer and once with one. In both, the paper chosen in the
    // printer settings must count.
    for (const QStringList& printers : {QStringList(), QStringList{QStringLiteral("Office Laser")}}) {
        SCOPED_TRACE(printers.size());
        installed = printers;
        PrintOptionsModel model(PresetFor(PrintKind::GameNotation), QStringLiteral("Office Laser"),
                                QPageSize(QPageSize::A4));
        RunDialog(model, false, [&](SelectPrinter& dialog) {
            const QString printerWords = dialog.CurrentPrinter->text();
            EXPECT_EQ(dialog.RowColInstructions->text(),
                      QStringLiteral("3 columns by 40 rows will just fit on an A4 page."));
            // With no printer installed, the fake answer names no printer and carries only the
            // paper.
            chosen = PrinterChoice{printers.isEmpty() ? QString() : printers.front(), letter};
            Click(*dialog.SelectPrinterButton, false);
            // The printer dialog first opens on the model's A4; after Letter was chosen, the next
            // opening shows Letter, even though that one is then cancelled.
            EXPECT_EQ(paperShown.id(), QPageSize::A4);
            EXPECT_EQ(dialog.RowColInstructions->text(),
                      QStringLiteral("3 columns by 40 rows will just fit on a Letter page."));
            // Choosing a paper leaves the printer caption as it was.
            EXPECT_EQ(dialog.CurrentPrinter->text(), printerWords);
            chosen = std::nullopt; // cancelled: the paper stays
            Click(*dialog.SelectPrinterButton, false);
            EXPECT_EQ(paperShown.id(), QPageSize::Letter);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        EXPECT_EQ(model.Paper().id(), QPageSize::Letter);
    }
    const struct {
        QPageSize::PageSizeId paper;
        const char* words;
    } hints[] = {
        {QPageSize::A5, "2 columns by 9 rows will just fit on an A5 page."},
        {QPageSize::Executive, "2 columns by 9 rows will just fit on an Executive (7.5 x 10 in) page."},
        {QPageSize::Legal, "2 columns by 9 rows will just fit on a Legal page."},
        {QPageSize::B5, "2 columns by 9 rows will just fit on a B5 page."}};
    // FitInstructions picks "an" or "a" by the paper's name: an A5, an Executive, but a Legal and
    // a B5.
    for (const auto& hint : hints)
        EXPECT_EQ(FitInstructions(2, 9, QPageSize(hint.paper)).toStdString(), hint.words);
}

// With no printer on the system, whatever the settings name as the default,
// the dialog says what Print and the printer button (by the caption it
// shows) do then, each text within its own label of the layout.
TEST_F(PrintOptionsTest, WithNoPrinterInstalledTheDialogSaysPrintWritesAPdfFile)
{
    const QString none = QStringLiteral("No printer installed: Print writes a PDF file.");
    const struct {
        bool simple;
        QStringList installed;
        QString prompt;
        QString printer;
    } cases[] = {
        {false, {}, none, QStringLiteral("Settings... sets only the paper size.")},
        {true, {}, none, QStringLiteral("Select printer... sets only the paper size.")},
        {false,
         {QStringLiteral("Office Laser")},
         QStringLiteral("Please select a printer."),
         QStringLiteral("Office Laser")},
        {true,
         {QStringLiteral("Office Laser")},
         QStringLiteral("Please select a printer."),
         QStringLiteral("Office Laser")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.simple ? "plain " : "skinned ") << c.installed.size());
        installed = c.installed;
        PrintOptionsModel model(PresetFor(PrintKind::GameNotation), Registry::DefaultPrinterName());
        RunDialog(model, c.simple, [&](SelectPrinter& dialog) {
            EXPECT_EQ(dialog.Label3->text(), c.prompt);
            EXPECT_EQ(dialog.CurrentPrinter->text(), c.printer);
            // Every text must fit its label's width without clipping, and every label must lie
            // within the dialog in both layouts.
            for (QLabel* label : {dialog.Label3, dialog.CurrentPrinter}) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                          label->contentsRect().width())
                    << label->objectName().toStdString();
                EXPECT_TRUE(dialog.rect().contains(label->geometry()));
            }
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    }
}

TEST_F(PrintOptionsTest, ToolTipsAndThePlainLayout)
{
    // Tool tips are set when the form loads, so each setting gets a fresh dialog.
    for (bool tips : {true, false}) {
        Support::ProgramSettings().ShowToolTips = tips;
        PrintOptionsModel model(PresetFor(PrintKind::GameDiagrams), QString());
        SelectPrinter dialog(model);
        ASSERT_TRUE(dialog.Form_Load(false));
        EXPECT_EQ(dialog.CurrentPrinter->toolTip(),
                  tips ? QStringLiteral("The currently selected printer") : QString());
        EXPECT_EQ(dialog.fMDCols->toolTip(),
                  tips ? QStringLiteral("The number of boards to print across the page") : QString());
        EXPECT_EQ(dialog.fMDRows->toolTip(),
                  tips ? QStringLiteral("The number of boards to print down the page") : QString());
    }

    PrintOptionsModel model(PresetFor(PrintKind::GameDiagrams), QString());
    SelectPrinter dialog(model);
    ASSERT_TRUE(dialog.Form_Load(true));
    // The plain layout is smaller than the skinned one: 440 - 33 by 320 - 37, that is 407 by 283
    // pixels.
    EXPECT_EQ(dialog.size(), QSize(440 - 33, 320 - 37));
    EXPECT_FALSE(dialog.HelpButton->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.SelectPrinterButton->plainTwin->text(), QStringLiteral("&Select printer..."));
    EXPECT_NE(dialog.CurrentPrinter->frameShape(), QFrame::NoFrame);
    // Only direct children shown in the plain layout are checked: each must lie inside the dialog.
    for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&dialog)) {
            EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->objectName().toStdString();
        }
}

// The whole road of a printout: the dialog, then the printouts.
class PrintStartTest : public PrintOptionsTest {
protected:
    // SetUp stores game 3 with six moves, numbered 1 to 6 in the order pushed, into the folder
    // DataPath names. It ends with a trailing slash, since DataPath is used as a prefix.
    void SetUp() override
    {
        PrintOptionsTest::SetUp();
        Support::Globals().DataPath = data.path() + QStringLiteral("/");
        GameRecord game;
        game.GAME_ID = 3;
        game.GAME_NAME = "Spring match";
        game.GAME_DATE = "01/04/2024";
        game.GAME_WHITE_NAME = "Ann Ash";
        game.GAME_BLACK_NAME = "Bo Birch";
        game.GAME_HOST = true;
        MoveList moves;
        for (const auto& [coordinates, notation] :
             std::vector<std::pair<const char*, const char*>>{{"5254", "e4"},
                                                              {"5755", "e5"},
                                                              {"7163", "Nf3"},
                                                              {"2836", "Nc6"},
                                                              {"6125", "Bb5"},
                                                              {"1716", "a6"}})
            moves.push_back({int(moves.size()) + 1, coordinates, notation, ""});
        const Database::DataFolder folder(data.path().toStdString());
        ASSERT_TRUE(Database::SaveGame(folder, game, moves));
        // The fake PDF question counts how often it was asked and answers with pdfAnswer. An empty
        // answer plays a declined file choice.
        Desktop().AskForPdfFile = [this](QWidget*) {
            ++pdfAsked;
            return pdfAnswer;
        };
    }
    void TearDown() override
    {
        Desktop().AskForPdfFile = nullptr;
        Support::Globals().DataPath.clear();
        PrintOptionsTest::TearDown();
    }

    // Answers the print options with 2 columns by 1 row and Print, and every
    // message box with OK, noting its caption.
    void AnswerWithTwoByOne()
    {
        // One script serves every window the modal host shows. Message boxes are told apart with
        // qobject_cast and answered with OK; any other window is taken to be the print options.
        host.Script = [this](QWidget& window) {
            if (auto* box = qobject_cast<Support::MsgForm*>(&window)) {
                messages << box->FormCaption->text();
                box->OkButtonFace_Click();
                return;
            }
            auto& dialog = static_cast<SelectPrinter&>(window);
            // Setting the values directly skips the key handling tested above; 2 by 1 gives a
            // known page count.
            dialog.ColSpin->setValue(2);
            dialog.RowSpin->setValue(1);
            QTest::keyClick(&dialog, Qt::Key_Return);
        };
    }

    QTemporaryDir data;
    QString pdfAnswer;
    int pdfAsked = 0;
    QStringList messages;
};

TEST_F(PrintStartTest, WithNoPrinterTheGameGoesToTheChosenPdfFile)
{
    // The PDF road is taken only when no printer is installed, so the result would not be
    // comparable on a machine with one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers; the PDF road is only offered without one";
    pdfAnswer = data.filePath(QStringLiteral("diagrams.pdf"));
    AnswerWithTwoByOne();
    const Printing::PrintResult result = PrintGameDiagrams(3, nullptr);
    ASSERT_EQ(result.outcome, PrintOutcome::Printed) << result.message.toStdString();
    EXPECT_EQ(pdfAsked, 1);
    EXPECT_EQ(result.pdfPath, pdfAnswer);
    // Six diagrams, two to a row and one row to a page.
    EXPECT_EQ(result.pages, 3);
    QProcess info;
    // pdfinfo must be on the path; its report must show the same 3 pages as the result.
    info.start(QStringLiteral("pdfinfo"), {pdfAnswer});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    EXPECT_TRUE(messages.isEmpty());
}

// Letter chosen in the settings with no printer installed is the page of
// the PDF file printed, and of the printouts after it in this run; a
// choice cancelled with the print options is not kept.
TEST_F(PrintStartTest, ThePaperChosenInTheSettingsIsThePdfsPage)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers; the PDF road is only offered without one";
    installed.clear();
    pdfAnswer = data.filePath(QStringLiteral("paper.pdf"));
    const auto pageSize = [this] {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdfAnswer});
        EXPECT_TRUE(info.waitForFinished(30000));
        return QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+ pts)"))
            .match(QString::fromUtf8(info.readAllStandardOutput()))
            .captured(1);
    };
    // The runs share one program state, in order. Legal chosen, then the options cancelled, must
    // not stick. Letter accepted must stick, so the third run, with its printer dialog cancelled,
    // still prints on Letter.
    const struct {
        std::optional<QPageSize::PageSizeId> chosen; // in the settings
        Qt::Key answer;
        const char* hint;
        const char* page;
    } runs[] = {
        {QPageSize::Legal, Qt::Key_Escape, "a Legal", nullptr},
        {QPageSize::Letter, Qt::Key_Return, "a Letter", "612 x 792 pts"},
        {std::nullopt, Qt::Key_Return, "a Letter", "612 x 792 pts"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.hint);
        chosen =
            run.chosen ? std::optional(PrinterChoice{QString(), QPageSize(*run.chosen)}) : std::nullopt;
        host.Script = [&run](QWidget& window) {
            auto& dialog = static_cast<SelectPrinter&>(window);
            Click(*dialog.SelectPrinterButton, false);
            EXPECT_TRUE(dialog.RowColInstructions->text().contains(QLatin1String(run.hint)))
                << dialog.RowColInstructions->text().toStdString();
            QTest::keyClick(&dialog, run.answer);
        };
        // The old file is removed so that pageSize reads only what this run wrote.
        QFile::remove(pdfAnswer);
        const PrintOutcome outcome = PrintGameNotation(3, nullptr).outcome;
        // A run without a page is a cancel: no file is written and nothing more is checked.
        if (!run.page) {
            EXPECT_EQ(outcome, PrintOutcome::Cancelled);
            continue;
        }
        ASSERT_EQ(outcome, PrintOutcome::Printed);
        // 612 x 792 points is the Letter page, 8.5 by 11 inches at 72 points an inch.
        EXPECT_EQ(pageSize().toStdString(), run.page);
    }
}

TEST_F(PrintStartTest, CancelDeclineAndFailureEachEndTheirOwnWay)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers; the PDF road is only offered without one";
    // Cancel in the dialog: nothing asked, nothing printed, nothing said.
    host.Script = [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); };
    EXPECT_EQ(PrintGameNotation(3, nullptr).outcome, PrintOutcome::Cancelled);
    EXPECT_EQ(pdfAsked, 0);

    // No file chosen: cancelled too.
    AnswerWithTwoByOne();
    // An empty file answer after accepting the options also cancels. pdfAsked counts on from the
    // first step, so 1 means asked exactly once here.
    pdfAnswer.clear();
    EXPECT_EQ(PrintGameNotation(3, nullptr).outcome, PrintOutcome::Cancelled);
    EXPECT_EQ(pdfAsked, 1);
    EXPECT_TRUE(messages.isEmpty());

    // A file that cannot be written is reported, never passed over.
    pdfAnswer = data.filePath(QStringLiteral("no such folder/notation.pdf"));
    EXPECT_EQ(PrintGameNotation(3, nullptr).outcome, PrintOutcome::Failed);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Printing error")});
    EXPECT_FALSE(QFile::exists(pdfAnswer));
}

} // namespace

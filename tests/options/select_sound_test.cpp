/*
 * Tests the file chooser used to pick a sound or a move file to import, both through
 * FileChooserModel directly and through the AskForSoundFile and AskForMoveFile dialogs. Each
 * dialog test sets host.chooser, a callback that gets the open SelectSound window and acts on it
 * before the call returns. Error boxes raised by a refused OK are collected in host.messages. The
 * fixture builds a sounds folder with two subfolders and six empty files. Sound mode is expected
 * to list only names ending in wav in any letter case; Import mode lists every file.
 */
#include "options/select_sound.h"

#include "tests/options/options_test_support.h"

#include "foundation/options_about_entry.h"
#include "foundation/program_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

using namespace OptionsSupport;

namespace {

// Members are built before the constructor body runs, so the data folder from folders already
// exists when the files are made.
class SelectSoundTest : public ::testing::Test {
protected:
    SelectSoundTest()
    {
        // mkpath also makes the sounds folder itself, which both subfolders share.
        for (const char* sub : {"sounds/deeper", "sounds/Also"})
            QDir().mkpath(Folder() + QString::fromLatin1(sub));
        // The file named just "wav" has no extension, so Sound mode must leave it out; opening
        // each file WriteOnly creates it empty.
        for (const char* file : {"bell.wav", "Gong.WAV", "chime.Wav", "notes.txt", "wav", "game.mmf"})
            QFile(Folder() + QStringLiteral("sounds/") + QString::fromLatin1(file))
                .open(QIODevice::WriteOnly);
    }
    // Paths are built by plain concatenation, so DataPath is expected to end with a separator.
    QString Folder() const { return folders.DataPath(); }
    QString Sounds() const { return Folder() + QStringLiteral("sounds/"); }

    TestSupport::QtApp app;
    OptionsTesting::OptionsFolders folders;
    OptionsTesting::AnsweringHost host;
};

} // namespace

// Expected names are in case-sensitive order, so "Gong.WAV" sorts ahead of "bell.wav", and "Also"
// ahead of "deeper".
TEST_F(SelectSoundTest, TheFolderListingOfEachMode)
{
    const struct {
        ChooserMode mode;
        QStringList files;
    } cases[] = {
        {ChooserMode::Sound, {"Gong.WAV", "bell.wav", "chime.Wav"}},
        {ChooserMode::Import, {"Gong.WAV", "bell.wav", "chime.Wav", "game.mmf", "notes.txt", "wav"}},
    };
    for (const auto& c : cases) {
        FileChooserModel model(c.mode, Sounds(), QString());
        EXPECT_EQ(model.Folder(), Sounds());
        EXPECT_EQ(model.Files(), c.files);
        EXPECT_EQ(model.Folders(), (QStringList{"..", "Also", "deeper"}));
        EXPECT_FALSE(model.HasSelection());
    }
    FileChooserModel model(ChooserMode::Sound, Sounds(), QString());
    model.OpenFolder(QStringLiteral("deeper"));
    EXPECT_EQ(model.Folder(), Sounds() + QStringLiteral("deeper/"));
    model.OpenFolder(QStringLiteral(".."));
    EXPECT_EQ(model.Folder(), Sounds());
    // At the file-system root there is no parent, so ".." must not be offered.
    model.SetFolder(QStringLiteral("/"));
    EXPECT_EQ(model.Folder(), QStringLiteral("/"));
    EXPECT_FALSE(model.Folders().contains(QStringLiteral("..")));
    // A blank or vanished folder opens the home folder.
    EXPECT_EQ(FileChooserModel(ChooserMode::Sound, QString(), QString()).Folder(),
              QDir::homePath() + "/");
    EXPECT_EQ(FileChooserModel(ChooserMode::Sound, Sounds() + "gone", QString()).Folder(),
              QDir::homePath() + "/");
}

// The stored name is matched case-sensitively: "BELL.wav" selects nothing even though "bell.wav"
// exists.
TEST_F(SelectSoundTest, TheStoredSoundIsSelectedOnlyWhenSpeltExactlySo)
{
    EXPECT_EQ(
        FileChooserModel(ChooserMode::Sound, Sounds(), QStringLiteral("bell.wav")).SelectedFileName(),
        QStringLiteral("bell.wav"));
    EXPECT_FALSE(
        FileChooserModel(ChooserMode::Sound, Sounds(), QStringLiteral("BELL.wav")).HasSelection());
}

TEST_F(SelectSoundTest, ARefusedOkKeepsTheOldSoundAndPlayNeedsAFile)
{
    // Starting from a filled optional proves the cancelled call below really returns nothing.
    std::optional<SoundFileChoice> choice = SoundFileChoice{};
    host.chooser = [&](SelectSound& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Select a sound file..."));
        EXPECT_FALSE(window.Play()->face->isEnabled());
        window.OkCommand(); // nothing selected: refused, still open
        EXPECT_TRUE(window.isVisible());
        // Row 1 of the sorted Sound listing is "bell.wav"; any selection enables Play.
        window.FileList()->setCurrentRow(1);
        EXPECT_TRUE(window.Play()->face->isEnabled());
        QTest::keyClick(window.FileList(), Qt::Key_Escape);
    };
    // "None" names no file, so nothing is preselected and the first OK has to be refused.
    choice = AskForSoundFile(Sounds(), QStringLiteral("None"));
    EXPECT_FALSE(choice.has_value());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("File selection error..."));
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("You must either select a .WAV file or cancel this dialog."));

    host.chooser = [](SelectSound& window) {
        // Row 0 is "Gong.WAV", the name the choice must carry back alongside its folder.
        window.FileList()->setCurrentRow(0);
        QTest::keyClick(window.FileList(), Qt::Key_Return);
    };
    choice = AskForSoundFile(Sounds(), QString());
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->folder, Sounds());
    EXPECT_EQ(choice->file, QStringLiteral("Gong.WAV"));
}

TEST_F(SelectSoundTest, TheImportModeHasItsOwnCaptionAndCancelImportsNothing)
{
    host.chooser = [&](SelectSound& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Select a move file to import..."));
        EXPECT_FALSE(window.OkSelect()->face->isVisible());
        EXPECT_TRUE(window.ImportOK()->face->isVisible());
        // Row 3 in Import mode is "game.mmf"; Cancel must still return an empty path despite the
        // selection.
        window.FileList()->setCurrentRow(3);
        window.CancelCommand();
    };
    EXPECT_EQ(AskForMoveFile(Sounds()), QString());

    host.chooser = [&](SelectSound& window) {
        window.OkCommand(); // refused
        window.FileList()->setCurrentRow(3);
        // The keypad Enter key accepts the dialog just as Return does.
        QTest::keyClick(window.FileList(), Qt::Key_Enter);
    };
    // The move file comes back as one full path, not as a folder and name pair.
    EXPECT_EQ(AskForMoveFile(Sounds()), Sounds() + QStringLiteral("game.mmf"));
    EXPECT_EQ(host.messages.back().text,
              QStringLiteral("You must either select a file to import or cancel this dialog."));
}

TEST_F(SelectSoundTest, ThePlainLayoutShowsOnlyTheTwinsOfItsMode)
{
    // SimpleUI is a program-wide setting, so it is reset at the end for later tests; EXPECT
    // failures do not stop the reset.
    Support::ProgramSettings().SimpleUI = true;
    host.chooser = [](SelectSound& window) {
        EXPECT_TRUE(window.ImportOK()->plainTwin->isVisible());
        EXPECT_TRUE(window.ImportCancel()->plainTwin->isVisible());
        EXPECT_FALSE(window.OkSelect()->plainTwin->isVisible());
        EXPECT_FALSE(window.Play()->plainTwin->isVisible());
        EXPECT_FALSE(window.HelpButton()->isVisible());
        window.ImportCancel()->plainTwin->click();
    };
    EXPECT_EQ(AskForMoveFile(Sounds()), QString());
    Support::ProgramSettings().SimpleUI = false;
}

// Move files of this program carry 24 digits in their names, which differ
// anywhere (the copy, the game, the move): the list shows each name whole,
// in lines that fit its column, and picks the file shown.
TEST_F(SelectSoundTest, TheFileListShowsLongMoveFileNamesWhole)
{
    const QString folder = Folder() + QStringLiteral("moves/");
    QDir().mkpath(folder);
    const QStringList names{QStringLiteral("Cmove376096572569662100000100.txt"),
                            QStringLiteral("Cmove376096572569662100000200.txt"),
                            QStringLiteral("Cmove491057932530425900000100.txt")};
    for (const QString& name : names)
        QFile(folder + name).open(QIODevice::WriteOnly);
    host.chooser = [&](SelectSound& window) {
        // The window is shown and events are processed so that item rectangles hold real geometry
        // before they are measured.
        window.show();
        QApplication::processEvents();
        QListWidget* list = window.FileList();
        ASSERT_EQ(list->count(), names.size());
        for (int row = 0; row < list->count(); ++row) {
            const QString shown = list->item(row)->text();
            // Shown text may be broken with line separators; removing them must give back the
            // exact file name.
            EXPECT_EQ(QString(shown).remove(QChar::LineSeparator), names[row]);
            const QStringList lines = shown.split(QChar::LineSeparator);
            const QRect cell = list->visualItemRect(list->item(row));
            for (const QString& line : lines)
                EXPECT_LE(list->fontMetrics().horizontalAdvance(line), cell.width())
                    << line.toStdString();
            // Each cell must be tall enough for all its wrapped lines, one font height each.
            EXPECT_GE(cell.height(), int(lines.size()) * list->fontMetrics().height());
            EXPECT_LE(cell.right(), list->viewport()->width()) << "no part hidden to the right";
        }
        // The screenshot is only for a person to check by eye; its path is printed only when
        // saving succeeds.
        const QString shot = QDir::temp().filePath(QStringLiteral("marrowdale-import-move-files.png"));
        if (window.grab().save(shot))
            std::printf("screenshot: %s\n", qPrintable(shot));
        // Row 1 is the name ending "200.txt", which must come back as folder plus names[1].
        list->setCurrentRow(1);
        window.OkCommand();
    };
    EXPECT_EQ(AskForMoveFile(folder), folder + names[1]);
}

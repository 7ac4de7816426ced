/*
 * SelectSound is a modal file chooser with two modes: picking a sound file, or picking a move file
 * to import. Its model_ holds the folder, its subfolders, its files and the selected file.
 * AskForSoundFile and AskForMoveFile build the window, load its layout with Form_Load, run it
 * modal, and read the model only when the answer is Ok. The list widgets feed the model (a
 * subfolder opened, a root chosen, a file row picked), and Refresh redraws every list from the
 * model. The mode decides the caption, the buttons shown, the empty-choice warning and the help
 * topic.
 */
#include "options/select_sound.h"

#include "foundation/help.h"
#include "foundation/message_box.h"
#include "foundation/modal_host.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/skin.h"
#include "foundation/sound_cues.h"
#include "foundation/window_names.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace OptionsSupport {

namespace {

// The skinned layout, in pixels of the background picture (460 x 360).
constexpr QSize SkinnedSize(460, 360);
constexpr QRect CaptionRect(24, 10, 380, 20);
constexpr QRect HelpRect(420, 10, 20, 20);
constexpr QRect FolderNameRect(24, 52, 412, 18);
constexpr QRect DirListRect(24, 74, 200, 170);
constexpr QRect DriveListRect(24, 252, 200, 24);
constexpr QRect FileListRect(236, 74, 200, 202);
constexpr QRect OkRect(60, 300, 90, 26);
constexpr QRect CancelRect(185, 300, 90, 26);
constexpr QRect PlayRect(310, 300, 90, 26);
// The import buttons share the row with OK, Cancel and Play; ShowModeButtons shows only one set at
// a time.
constexpr QRect ImportRect(120, 300, 90, 26);
constexpr QRect ImportCancelRect(250, 300, 90, 26);
// Without the picture's title band and frame.
constexpr Support::PlainLayoutShift PlainLayout{13, 40, 26, 50};

constexpr int SoundHelpTopic = 17;
constexpr int ImportHelpTopic = 16;

// The same text serves as the window title and as the skinned caption label.
QString Caption(ChooserMode mode)
{
    return mode == ChooserMode::Sound ? QStringLiteral("Select a sound file...")
                                      : QStringLiteral("Select a move file to import...");
}

void RefuseEmptyChoice(ChooserMode mode)
{
    Support::ShowMessage(
        Support::MsgIcon::Warning, QStringLiteral("File selection error..."),
        mode == ChooserMode::Sound
            ? QStringLiteral("You must either select a .WAV file or cancel this dialog.")
            : QStringLiteral("You must either select a file to import or cancel this dialog."),
        QStringLiteral("Ok"), QString(), false, Support::SoundCue::Information);
}

// A file name as the file list shows it: broken into lines that each fit
// `width`, so that a long name (a move file's 24 digits) is read whole and
// two names that differ only near their end are told apart.
QString NameInLines(const QString& name, const QFontMetrics& metrics, int width)
{
    QString shown;
    QString line;
    for (const QChar c : name) {
        // The non-empty test keeps a single glyph wider than width from producing empty lines. For
        // example, if ten digits fit in width, a 24-digit name comes out as lines of 10, 10 and 4
        // digits.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
            shown += line + QChar::LineSeparator;
            line.clear();
        }
        line += c;
    }
    return shown + line;
}

} // namespace

std::optional<SoundFileChoice> AskForSoundFile(const QString& folder, const QString& file)
{
    SelectSound window(ChooserMode::Sound, folder, file);
    // If the layout fails to load, the modal run is skipped and there is no choice.
    if (!window.Form_Load(Support::ProgramSettings().SimpleUI))
        return std::nullopt;
    Support::CurrentModalHost().RunModal(window);
    if (!window.Accepted())
        return std::nullopt;
    // Folder and file name are returned apart, as the model holds them.
    return SoundFileChoice{window.Model().Folder(), window.Model().SelectedFileName()};
}

QString AskForMoveFile(const QString& folder)
{
    SelectSound window(ChooserMode::Import, folder, QString());
    if (!window.Form_Load(Support::ProgramSettings().SimpleUI))
        return QString();
    Support::CurrentModalHost().RunModal(window);
    // An empty path means cancelled or not loaded.
    return window.Accepted() ? window.Model().SelectedPath() : QString();
}

SelectSound::SelectSound(ChooserMode mode, const QString& folder, const QString& file)
    : AnsweringDialog(Support::DialogAnswer::Cancel), model_(mode, folder, file)
{
    setObjectName(QLatin1String(WindowNames::SelectSound));
    setWindowTitle(Caption(mode));
    setFixedSize(SkinnedSize);

    formCaption_ = new QLabel(Caption(mode), this);
    formCaption_->setObjectName(QStringLiteral("FormCaption"));
    formCaption_->setGeometry(CaptionRect);
    formCaption_->setStyleSheet(QStringLiteral("color: #f4e8d0; font-weight: bold;"));
    helpButton_ = new QLabel(QStringLiteral("?"), this);
    helpButton_->setObjectName(QStringLiteral("HelpButton"));
    helpButton_->setGeometry(HelpRect);
    helpButton_->setAlignment(Qt::AlignCenter);
    helpButton_->setStyleSheet(QStringLiteral(
        "color: #f4e8d0; font-weight: bold; border: 1px solid #f4e8d0; border-radius: 9px;"));
    // The help mark is a label, not a button, so its clicks arrive through eventFilter.
    helpButton_->installEventFilter(this);

    folderName_ = new QLabel(this);
    folderName_->setObjectName(QStringLiteral("FolderName"));
    folderName_->setGeometry(FolderNameRect);
    dirList_ = new QListWidget(this);
    dirList_->setObjectName(QStringLiteral("DirList"));
    dirList_->setGeometry(DirListRect);
    driveList_ = new QComboBox(this);
    driveList_->setObjectName(QStringLiteral("DriveList"));
    driveList_->setGeometry(DriveListRect);
    // Each item's data holds the path that SetFolder receives.
    driveList_->addItem(QStringLiteral("Home folder"), QDir::homePath());
    driveList_->addItem(QStringLiteral("/"), QStringLiteral("/"));
    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("FileList"));
    fileList_->setGeometry(FileListRect);

    using Support::SkinnedButton;
    okSelect_ = new SkinnedButton(*this, QStringLiteral("OkSelect"), OkRect, QStringLiteral("OK"),
                                  QStringLiteral("&OK"));
    cancelSelect_ = new SkinnedButton(*this, QStringLiteral("CancelSelect"), CancelRect,
                                      QStringLiteral("Cancel"), QStringLiteral("&Cancel"));
    play_ = new SkinnedButton(*this, QStringLiteral("Play"), PlayRect, QStringLiteral("Play"),
                              QStringLiteral("&Play"));
    importOK_ = new SkinnedButton(*this, QStringLiteral("ImportOK"), ImportRect,
                                  QStringLiteral("Import"), QStringLiteral("&Import"));
    importCancel_ = new SkinnedButton(*this, QStringLiteral("ImportCancel"), ImportCancelRect,
                                      QStringLiteral("Cancel"), QStringLiteral("&Cancel"));
    // Both OK buttons share OkCommand, so import refuses an empty choice in the same way.
    for (const auto& [button, command] :
         {std::pair{okSelect_, &SelectSound::OkCommand},
          std::pair{cancelSelect_, &SelectSound::CancelCommand},
          std::pair{play_, &SelectSound::PlayCommand}, std::pair{importOK_, &SelectSound::OkCommand},
          std::pair{importCancel_, &SelectSound::CancelCommand}})
        connect(button, &SkinnedButton::Clicked, this, command);

    // A subfolder is opened by the name the list shows for it.
    connect(dirList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        model_.OpenFolder(item->text());
        Refresh();
    });
    connect(driveList_, &QComboBox::activated, this, [this](int index) {
        model_.SetFolder(driveList_->itemData(index).toString());
        Refresh();
    });
    // During Refresh this signal is blocked, so clearing the list does not wipe the model's
    // selection.
    connect(fileList_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.SelectFile(row);
        play_->SetEnabled(model_.HasSelection());
    });
    // A double-click behaves as OK, including the empty-choice check.
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this] { OkCommand(); });
    TakeKeysFirst();
    Refresh();
}

bool SelectSound::Form_Load(bool simpleUI)
{
    // On failure the caller gives up without showing the window.
    if (!LoadLayout(simpleUI))
        return false;
    ShowModeButtons();
    return true;
}

void SelectSound::SetSimpleUI()
{
    helpButton_->hide();
    formCaption_->hide();
    // The remaining controls move by the PlainLayout offsets, since the title band and frame are
    // gone.
    Support::ShiftIntoPlainLayout(*this, PlainLayout);
}

void SelectSound::ShowModeButtons()
{
    const bool sound = model_.Mode() == ChooserMode::Sound;
    // The mode shows one set of buttons and hides the other, and SimpleLayout tells Show which
    // layout it is placed in.
    for (Support::SkinnedButton* button : {okSelect_, cancelSelect_, play_})
        sound ? button->Show(SimpleLayout()) : button->Hide();
    for (Support::SkinnedButton* button : {importOK_, importCancel_})
        sound ? button->Hide() : button->Show(SimpleLayout());
    play_->SetEnabled(model_.HasSelection());
}

void SelectSound::Refresh()
{
    folderName_->setText(model_.Folder());
    dirList_->clear();
    dirList_->addItems(model_.Folders());
    // The blocker lasts to the end of Refresh, so setCurrentRow below fires no currentRowChanged
    // either. That is why Play is enabled explicitly afterwards.
    const QSignalBlocker block(fileList_);
    fileList_->clear();
    // The room beside a scroll bar, less the item's own margins.
    const int nameWidth =
        fileList_->width() - 2 * fileList_->frameWidth()
        - fileList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, fileList_)
        - 2 * (fileList_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fileList_) + 1)
        - 2;
    for (const QString& name : model_.Files()) {
        auto* item =
            new QListWidgetItem(NameInLines(name, fileList_->fontMetrics(), nameWidth), fileList_);
        // The tool tip shows the name unbroken.
        item->setToolTip(name);
    }
    fileList_->setCurrentRow(model_.SelectedFile());
    play_->SetEnabled(model_.HasSelection());
}

void SelectSound::OkCommand()
{
    // The dialog stays open after the warning.
    if (!model_.HasSelection()) {
        // The old choice stays as it was.
        RefuseEmptyChoice(model_.Mode());
        return;
    }
    AnswerWith(Support::DialogAnswer::Ok);
}

void SelectSound::CancelCommand()
{
    AnswerWith(Support::DialogAnswer::Cancel);
}

void SelectSound::PlayCommand()
{
    // Without a selection, Play does nothing.
    if (model_.HasSelection())
        Support::PlaySound(model_.SelectedPath());
}

void SelectSound::HelpCommand()
{
    Support::ShowHelpContext(this, HelpTopic());
}

int SelectSound::HelpTopic() const
{
    return model_.Mode() == ChooserMode::Sound ? SoundHelpTopic : ImportHelpTopic;
}

void SelectSound::Answering()
{
    // Help opened for this window is closed whenever it answers.
    Support::CloseHelp(this);
}

void SelectSound::EnterPressed()
{
    OkCommand();
}

void SelectSound::EscapePressed()
{
    CancelCommand();
}

bool SelectSound::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release on the help label is handled here; returning true keeps the label from
    // handling it too.
    if (watched == helpButton_ && event->type() == QEvent::MouseButtonRelease) {
        HelpCommand();
        return true;
    }
    return AnsweringDialog::eventFilter(watched, event);
}

} // namespace OptionsSupport

/*
 * Tests the message box through a scripted host: each test sets a script that the host runs
 * against the shown MsgForm, which checks the box and then answers it by key, button, close or
 * timer tick. The test then checks the answer ShowMessage or VerboseMessage returned, and whether
 * the host saw the box left open. Both layouts are covered, skinned and plain, chosen by the
 * SimpleUI setting. The fixture skins a tray widget before each test and clears pictures and
 * globals after it, so settings changed inside one test do not carry into the next.
 */
#include "foundation/message_box.h"
#include "foundation/msg_form.h"
#include "foundation/notification_timeout.h"
#include "foundation/picture_stores.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/skin.h"
#include "widget_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Support;

namespace {

// The names array in the first test is indexed by int(action), so this order must stay Enter,
// Escape, Close.
enum class Action { Enter, Escape, Close };

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tray.setObjectName(QStringLiteral("SystemTray"));
        // ASSERT in SetUp stops the test outright when the skin cannot be applied, since every box
        // check depends on it.
        ASSERT_TRUE(ApplySkin(tray));
        // Known starting values matter because the guard test checks that the box puts these back
        // exactly as it found them.
        Globals().ModalBusy = false;
        Globals().CheckTimerEnabled = false;
    }
    void TearDown() override
    {
        // Swaps in empty picture stores so pictures loaded for one test's box are not reused by
        // the next.
        Pictures() = PictureStores{};
        ResetGlobals();
    }

    // Runs one box whose script sees the shown window.
    bool Show(const QString& cancel, std::function<void(MsgForm&)> script, bool timeoutOn = false,
              std::optional<SoundCue> sound = std::nullopt, MsgIcon icon = MsgIcon::Information)
    {
        // The host hands the script a QWidget; the cast holds only because every box it runs here
        // is a MsgForm.
        host.Script = [script](QWidget& w) { script(static_cast<MsgForm&>(w)); };
        return ShowMessage(icon, QStringLiteral("Caption"), QStringLiteral("Text"),
                           QStringLiteral("Yes"), cancel, timeoutOn, sound);
    }

    TestSupport::ProgramFolder folder;
    TestSupport::ScriptedHost host;
    QWidget tray;
};

void Act(MsgForm& box, Action action)
{
    // Keys go to the focused child when there is one, so a focused plain button gets the chance to
    // take Enter, as it would for a user.
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    switch (action) {
    case Action::Enter:
        QTest::keyClick(target, Qt::Key_Return);
        break;
    case Action::Escape:
        QTest::keyClick(target, Qt::Key_Escape);
        break;
    case Action::Close:
        // Closing goes through close(), the path the window's own close request takes, rather than
        // a button slot.
        box.close();
        break;
    }
}

TEST_F(MessageBoxTest, KeysAndClosingAnswerAlikeInBothLayouts)
{
    const char* names[] = {"Enter", "Escape", "Close"};
    // Two layouts, two button sets and three actions give twelve runs, each labelled by
    // SCOPED_TRACE.
    for (bool simple : {false, true})
        for (bool withCancel : {false, true})
            for (Action action : {Action::Enter, Action::Escape, Action::Close}) {
                SCOPED_TRACE(std::string(simple ? "plain " : "skinned ")
                             + (withCancel ? "OK+Cancel " : "OK ") + names[int(action)]);
                ProgramSettings().SimpleUI = simple;
                bool cancelShown = false;
                const bool answer =
                    Show(withCancel ? QStringLiteral("No") : QString(), [&](MsgForm& box) {
                        cancelShown = box.CancelShown();
                        if (simple)
                            box.OKButtonS->setFocus(); // a focused button must not take Enter
                        Act(box, action);
                    });
                EXPECT_EQ(cancelShown, withCancel);
                // Only Escape or Close with Cancel shown answers false; with OK alone every action
                // answers OK, e.g. OK-only Escape gives true.
                EXPECT_EQ(answer, action == Action::Enter || !withCancel);
                // Every action, in every combination, must take the box down.
                EXPECT_FALSE(host.LeftOpen);
            }
}

TEST_F(MessageBoxTest, ButtonsAnswerInBothLayouts)
{
    // The skinned buttons are clicked on their face widget, which lies over the button picture.
    EXPECT_FALSE(Show(QStringLiteral("No"),
                      [](MsgForm& box) { QTest::mouseClick(box.CancelButton.face, Qt::LeftButton); }));
    EXPECT_TRUE(Show(QStringLiteral("No"),
                     [](MsgForm& box) { QTest::mouseClick(box.OkButton.face, Qt::LeftButton); }));
    ProgramSettings().SimpleUI = true;
    // The plain layout answers through real push buttons, so click() stands in for the mouse.
    EXPECT_FALSE(Show(QStringLiteral("No"), [](MsgForm& box) { box.CancelButtonS->click(); }));
    EXPECT_TRUE(Show(QStringLiteral("No"), [](MsgForm& box) { box.OKButtonS->click(); }));
}

TEST_F(MessageBoxTest, FillsCaptionPlainTextLinesIconAndCentredButton)
{
    // The two buttons span 1000 to 3000 + 1200 = 4200, whose middle is 2600, and a 1200-wide
    // button centred there starts at 2000.
    EXPECT_EQ(CentredOkLeft(1000, 1200, 3000, 1200), 2000);
    host.Script = [](QWidget& w) {
        auto& box = static_cast<MsgForm&>(w);
        EXPECT_EQ(box.FormCaption->text(), QStringLiteral("Database error."));
        // The "||" separator becomes a blank line, and because the format is plain text the <b>
        // tags stay as literal characters.
        EXPECT_EQ(box.Message->text(), QStringLiteral("<b>one</b>\n\ntwo"));
        EXPECT_EQ(box.Message->textFormat(), Qt::PlainText);
        EXPECT_EQ(box.FormCaption->textFormat(), Qt::PlainText);
        EXPECT_EQ(box.OkButton.caption->text(), QStringLiteral("Ok"));
        // An empty Cancel text hides the Cancel face.
        EXPECT_FALSE(box.CancelButton.face->isVisibleTo(&box));
        // The lone OK button stands in the middle of the two buttons' span.
        const QRect ok = box.OkButton.picture->geometry();
        EXPECT_EQ(ok.left() + ok.width() / 2, box.width() / 2);
        // The clickable face must cover exactly the same rectangle as the OK picture.
        EXPECT_EQ(box.OkButton.face->geometry(), ok);
        // An icon number outside 1 to 5 shows the information icon.
        EXPECT_EQ(box.MessageIcon->pixmap().toImage(), box.IconList.at(0).toImage());
        EXPECT_FALSE(box.IconList.at(0).isNull());
        // Answering OK is what makes the ShowMessage below return true.
        box.OkButtonFace_Click();
    };
    EXPECT_TRUE(ShowMessage(static_cast<MsgIcon>(9), QStringLiteral("Database error."),
                            QStringLiteral("<b>one</b>||two"), QStringLiteral("Ok"), QString(), false));

    host.Script = [](QWidget& w) {
        auto& box = static_cast<MsgForm&>(w);
        EXPECT_EQ(box.Message->text(), QString());
        // The Database icon is the fifth entry of the icon list.
        EXPECT_EQ(box.MessageIcon->pixmap().toImage(), box.IconList.at(4).toImage());
    };
    ShowMessage(Support::MsgIcon::Database, QStringLiteral("C"), QString(), QStringLiteral("OK"),
                QString(), false);
}

TEST_F(MessageBoxTest, LongTextMakesTheBoxTallerInsteadOfCuttingLinesOff)
{
    const QString longText = QStringLiteral(
        "As some point in the past Marrowdale crashed while trying to connect to your email system.  "
        "You are now working off-line and will remain so until you choose Logon / Retrieve games from "
        "the system tray menu and successfully connect to your email client.||Error 13: Permission "
        "denied||/home/someone/.local/share/Tallowmere/Marrowdale/Data/Mdgdb.dat");
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "plain" : "skinned");
        ProgramSettings().SimpleUI = simple;
        QSize shortSize, longSize;
        host.Script = [&](QWidget& w) {
            auto& box = static_cast<MsgForm&>(w);
            shortSize = box.size();
            box.OkButtonFace_Click();
        };
        ShowMessage(Support::MsgIcon::Transmission, QStringLiteral("Transmission error."),
                    QStringLiteral("Short."), QStringLiteral("OK"), QString(), false);
        host.Script = [&](QWidget& w) {
            auto& box = static_cast<MsgForm&>(w);
            longSize = box.size();
            // A label at least as tall as its text needs at this width draws every wrapped line.
            EXPECT_GE(box.Message->height(), box.Message->heightForWidth(box.Message->width()));
            QWidget* ok = simple ? static_cast<QWidget*>(box.OKButtonS) : box.OkButton.picture;
            // The OK button must sit below the message and still inside the box.
            EXPECT_GE(ok->y(), box.Message->geometry().bottom());
            EXPECT_LE(ok->geometry().bottom(), box.height());
            if (!simple) {
                // Below the caption band however far the picture stretched.
                EXPECT_GE(box.Message->y() * 200, 50 * box.height());
                EXPECT_EQ(box.OkButton.face->geometry(), ok->geometry());
                // The window shape reaches past the button, so the mask does not cut the button
                // off.
                EXPECT_GT(box.mask().boundingRect().bottom(), ok->geometry().bottom());
            }
            box.OkButtonFace_Click();
        };
        ShowMessage(Support::MsgIcon::Transmission, QStringLiteral("Transmission error."), longText,
                    QStringLiteral("OK"), QString(), false);
        // Long text grows the box only downwards; its width stays fixed.
        EXPECT_EQ(longSize.width(), shortSize.width());
        EXPECT_GT(longSize.height(), shortSize.height());
    }
}

TEST_F(MessageBoxTest, TimesOutAsCancelAfterTheSettingsTicks_NeverAtZero)
{
    // A setting of 2 means two ticks of the 30-second ticker before the box gives up.
    ProgramSettings().NotificationTimeout = 2;
    bool openAfterOneTick = false;
    // A time-out answers false as Cancel does, even with no Cancel button shown.
    EXPECT_FALSE(Show(
        QString(),
        [&](MsgForm& box) {
            EXPECT_TRUE(box.TimeoutTicker.isActive());
            EXPECT_EQ(box.TimeoutTicker.interval(), 30000);
            // The slot is called directly, so the test does not wait for real time to pass.
            box.TimeoutTicker_Timer();
            // After one of two ticks the box must still be up.
            openAfterOneTick = box.isVisible();
            box.TimeoutTicker_Timer();
        },
        true));
    EXPECT_TRUE(openAfterOneTick);
    EXPECT_FALSE(host.LeftOpen);

    // Without the time-out flag, or with the setting at "Never", ticks do nothing.
    for (const auto& [setting, timeoutOn] : {std::pair{2, false}, std::pair{0, true}}) {
        ProgramSettings().NotificationTimeout = setting;
        Show(
            QStringLiteral("No"),
            [&](MsgForm& box) {
                EXPECT_FALSE(box.TimeoutTicker.isActive());
                for (int i = 0; i < 5; ++i)
                    box.TimeoutTicker_Timer();
            },
            timeoutOn);
        // The script never answers, so the box stays open; five ticks did not close it.
        EXPECT_TRUE(host.LeftOpen);
    }
}

TEST(NotificationTimeout, PositionsMapToTheTicksTheirItemsName)
{
    // Positions at or below 0 give 0, 1 to 10 map to themselves, then steps grow, and 19 and
    // beyond all give 1200.
    const std::pair<int, int> cases[] = {{-1, 0},   {0, 0},     {1, 1},    {2, 2},    {10, 10},
                                         {11, 20},  {12, 40},   {15, 100}, {16, 120}, {17, 240},
                                         {18, 600}, {19, 1200}, {25, 1200}};
    for (const auto& [position, ticks] : cases)
        EXPECT_EQ(NotificationTimeoutTicks(position), ticks) << position;
}

// The box belongs to the window the user works in, so the window manager
// keeps it above that window; never to a window that goes by itself (a
// status window), and to none when nothing is open.
TEST_F(MessageBoxTest, TheBoxBelongsToTheOpenWindow)
{
    QWidget list;
    QWidget status;
    status.setWindowFlag(Qt::Tool, true);
    struct Case {
        QWidget* active;
        QWidget* owner;
    } cases[] = {{&list, &list}, {&status, nullptr}, {nullptr, nullptr}};
    for (const Case& c : cases) {
        list.hide();
        status.hide();
        if (c.active) {
            c.active->show();
            c.active->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(c.active));
        }
        // Starting from the status window and false means a script that never ran fails both
        // checks.
        QWidget* owner = &status;
        bool window = false;
        Show(QString(), [&](MsgForm& box) {
            owner = box.parentWidget();
            window = box.isWindow() && box.isVisible();
            box.OkButtonFace_Click();
        });
        EXPECT_EQ(owner, c.owner);
        EXPECT_TRUE(window);
    }
    // The box has gone with its answer.
    EXPECT_TRUE(list.findChildren<MsgForm*>().isEmpty());
}

TEST_F(MessageBoxTest, GuardPausesPollingAndRestoresWhatWasThere)
{
    std::vector<bool> switched;
    // Records every on/off switch so the tray's last word can be checked.
    Globals().CheckTimerSwitched = [&](bool on) { switched.push_back(on); };
    for (const auto& [timerOn, busy] :
         {std::pair{false, false}, std::pair{true, true}, std::pair{true, false}}) {
        SetCheckTimer(timerOn);
        Globals().ModalBusy = busy;
        // These start opposite to what the box must set, so they only pass if the script really
        // ran.
        bool timerDuring = true, busyDuring = false;
        Show(QString(), [&](MsgForm& box) {
            timerDuring = CheckTimerEnabled();
            busyDuring = Globals().ModalBusy;
            box.OkButtonFace_Click();
        });
        EXPECT_FALSE(timerDuring);
        EXPECT_TRUE(busyDuring);
        EXPECT_EQ(CheckTimerEnabled(), timerOn);
        EXPECT_EQ(Globals().ModalBusy, busy);
    }
    // The tray heard every switch, the last one putting its timer back on.
    ASSERT_FALSE(switched.empty());
    EXPECT_TRUE(switched.back());
}

TEST_F(MessageBoxTest, SoundCuePlaysAsTheBoxOpens_VerboseOffPlaysOnly)
{
    std::vector<std::pair<SoundCue, int>> cues; // cue, boxes shown before it
    // Each cue is stored with the host's run count at that moment, showing whether it played
    // before its box ran.
    Globals().PlaySoundCue = [&](SoundCue cue) { cues.push_back({cue, host.ModalRuns}); };
    Show(
        QString(), [](MsgForm& box) { box.OkButtonFace_Click(); }, false, SoundCue::Refused);
    Show(QString(), [](MsgForm& box) { box.OkButtonFace_Click(); });
    ASSERT_EQ(cues.size(), 1u);
    // The second box had no cue, so only the first cue is heard, and it came before any box ran.
    EXPECT_EQ(cues[0], (std::pair{SoundCue::Refused, 0}));

    ProgramSettings().Verbose = false;
    VerboseMessage(QStringLiteral("That piece cannot move there."), QStringLiteral("Illegal move"),
                   SoundCue::Refused);
    // With Verbose off the message plays its cue but opens no box, so the run count stays at two.
    EXPECT_EQ(host.ModalRuns, 2);
    EXPECT_EQ(cues.size(), 2u);

    ProgramSettings().Verbose = true;
    ProgramSettings().NotificationTimeout = 1;
    QString caption;
    bool timed = false;
    host.Script = [&](QWidget& w) {
        auto& box = static_cast<MsgForm&>(w);
        caption = box.FormCaption->text();
        timed = box.TimeoutTicker.isActive();
        box.OkButtonFace_Click();
    };
    VerboseMessage(QStringLiteral("That piece cannot move there."), QStringLiteral("Illegal move"),
                   SoundCue::Information);
    // The caption comes from the second argument, and the setting of 1 starts the time-out ticker.
    EXPECT_EQ(caption, QStringLiteral("Illegal move"));
    EXPECT_TRUE(timed);
    EXPECT_EQ(cues.back(), (std::pair{SoundCue::Information, 2}));
}

// Renders the box as the desktop shows it: outside the window's shape is
// transparent. Saves PNGs for review when MD_SCREENSHOT_DIR is set.
TEST_F(MessageBoxTest, BothLayoutsRender)
{
    const QByteArray dir = qgetenv("MD_SCREENSHOT_DIR");
    for (bool simple : {false, true}) {
        ProgramSettings().SimpleUI = simple;
        QImage shot;
        host.Script = [&](QWidget& w) {
            // Pending layout and paint events are handled first, so the grab shows the finished
            // box.
            QApplication::processEvents();
            // ARGB32 gives the image an alpha channel, so pixels outside the shape can be made
            // transparent.
            shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // An empty mask means the window is not shaped, and the grab is kept whole.
            if (!w.mask().isEmpty())
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x)
                        if (!w.mask().contains(QPoint(x, y)))
                            shot.setPixelColor(x, y, Qt::transparent);
            static_cast<MsgForm&>(w).OkButtonFace_Click();
        };
        ShowMessage(
            Support::MsgIcon::Warning, QStringLiteral("Transmission error."),
            QStringLiteral(
                "The move could not be sent to your opponent.||Please check your mail settings and try again."),
            QStringLiteral("Retry"), QStringLiteral("Cancel"), false);
        ASSERT_FALSE(shot.isNull());
        // The plain box is 400 by 160 and the skinned one is 420 by 200.
        EXPECT_EQ(shot.size(), simple ? QSize(400, 160) : QSize(420, 200));
        if (!dir.isEmpty()) {
            const QString name =
                simple ? QStringLiteral("msgform-plain.png") : QStringLiteral("msgform-skinned.png");
            EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
        }
    }
}

} // namespace

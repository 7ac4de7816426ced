#include "foundation/settings.h"
#include "foundation/window_shape.h"
#include "widget_test_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace WindowShape;

namespace {

const Member& Status()
{
    const Member* m = Find("StatusWindow");
    EXPECT_NE(m, nullptr);
    return *m;
}

TEST(WindowOutline, StatusWindowScalesAtTwoScreenDensitiesRoundingHalfToEven)
{
    // 96 DPI (15 twips per pixel): the point moves by its offset only.
    const auto at96 = ScaledOutline(Status(), 1, 1, 15, 15, 2, 21);
    EXPECT_EQ(at96[0], (PixelPoint{30, 27}));
    // 120 DPI (12 twips per pixel): 28 x 1.25 + 2 = 37; 6 x 1.25 + 21 = 28.5 -> 28;
    // (302, 7): 379.5 -> 380, 29.75 -> 30.
    const auto at120 = ScaledOutline(Status(), 1, 1, 12, 12, 2, 21);
    EXPECT_EQ(at120[0], (PixelPoint{37, 28}));
    EXPECT_EQ(at120[2], (PixelPoint{380, 30}));
    EXPECT_EQ(at120.size(), 38u);
}

TEST(WindowOutline, PointsOutsideTheTableAreZero)
{
    const Member& m = Status();
    EXPECT_EQ(ShapePointX(m, -1), 0);
    EXPECT_EQ(ShapePointY(m, -1), 0);
    EXPECT_EQ(ShapePointX(m, 38), 0);
    EXPECT_EQ(ShapePointX(m, 37), 24);
    EXPECT_EQ(ShapePointY(m, 37), 7);
}

TEST(WindowOutline, EveryOutlineHasItsPointCountAndLiesInsideItsPicture)
{
    const std::pair<const char*, int> counts[] = {
        {"StatusWindow", 38},  {"NewGameInfo", 69},  {"NotifyForm", 40},     {"AboutBox", 101},
        {"Board", 81},         {"ExchangePawn", 52}, {"ChooseOpponent", 47}, {"GameInterface", 130},
        {"OptionsPage", 77},   {"SelectSound", 41},  {"Credits", 58},        {"SetupWarningForm", 86},
        {"SelectPrinter", 87}, {"MsgForm", 102}};
    EXPECT_EQ(Members().size(), std::size(counts));
    for (const auto& [window, n] : counts) {
        SCOPED_TRACE(window);
        const Member* m = Find(window);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(int(m->outline.size()), n);
        for (std::size_t i = 0; i < m->outline.size(); ++i) {
            const Point& p = m->outline[i];
            EXPECT_TRUE(p.x >= 0 && p.x < m->pictureWidth && p.y >= 0 && p.y < m->pictureHeight)
                << p.x << "," << p.y;
            EXPECT_NE(p, m->outline[(i + 1) % m->outline.size()]) << "repeated point " << i;
        }
        // Starts near the top-left corner and runs along the top edge first.
        EXPECT_LT(m->outline[0].x, m->pictureWidth / 4);
        EXPECT_LT(m->outline[0].y, m->pictureHeight / 4);
        EXPECT_GT(m->outline[1].x, m->outline[0].x);
    }
}

TEST(WindowOutline, GeneratedPicturesHaveTheOutlinesSizes)
{
    for (const Member& m : Members()) {
        SCOPED_TRACE(std::string(m.window));
        const std::string file = m.window == "GameInterface" ? "Interface.jpg"
                                 : m.window == "AboutBox"    ? "About.jpg"
                                                             : std::string(m.window) + ".jpg";
        const QImage picture(QStringLiteral(MD_SHARE_DIR "/UI Graphics/Marrowdale Classic/")
                             + QString::fromStdString(file));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), m.pictureWidth);
        EXPECT_EQ(picture.height(), m.pictureHeight);
    }
}

TEST(WindowRegion, ClipsTheWindowToItsOutline)
{
    TestSupport::EnsureQtApp();
    const QRegion region = BuildWindowRegion(Status(), 1, 1, 0, 0);
    EXPECT_TRUE(region.contains(QPoint(160, 40)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(325, 75)));

    QWidget window;
    window.setObjectName(QStringLiteral("MsgForm"));
    EXPECT_TRUE(ApplyWindowShape(window));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(210, 100)));

    QWidget unknown;
    unknown.setObjectName(QStringLiteral("SplashScreen"));
    EXPECT_FALSE(ApplyWindowShape(unknown));
}

// Mouse input as the window system hands it to Qt, at a point of the
// screen: the application's own record of the buttons held follows it.
void Input(QWidget& window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPoint global)
{
    qt_handleMouseEvent(window.windowHandle(), QPointF(window.mapFromGlobal(global)), QPointF(global),
                        held, button, type, {}, 0);
}

// An event handed to the window directly, whatever the application
// recorded: one that waited in the queue behind input handled since.
void Stale(QWidget& window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPoint global)
{
    QMouseEvent event(type, QPointF(window.mapFromGlobal(global)), QPointF(global), button, held, {});
    QCoreApplication::sendEvent(&window, &event);
}

TEST(WindowDrag, BackgroundPressDragsByTheWindowsRule)
{
    TestSupport::EnsureQtApp();
    EXPECT_FALSE(ShouldDrag(DragRule::Never, false));
    EXPECT_TRUE(ShouldDrag(DragRule::Always, true));
    EXPECT_TRUE(ShouldDrag(DragRule::OnlyWhenSkinned, false));
    EXPECT_FALSE(ShouldDrag(DragRule::OnlyWhenSkinned, true));

    // In the plain layout the board does not drag, the message box still does,
    // by any mouse button.
    Support::ProgramSettings().SimpleUI = true;
    for (const auto& [name, drags] :
         {std::pair{"Board", false}, std::pair{"MsgForm", true}, std::pair{"StatusWindow", false}}) {
        SCOPED_TRACE(name);
        QWidget window;
        window.setObjectName(QString::fromLatin1(name));
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 100);
        BackgroundDrag* drag = EnableBackgroundDrag(window);
        window.show();
        Input(window, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(150, 150));
        EXPECT_EQ(drag->Dragging(), drags);
        Input(window, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(170, 160));
        EXPECT_EQ(window.pos(), drags ? QPoint(120, 110) : QPoint(100, 100));
        Input(window, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(170, 160));
        EXPECT_FALSE(drag->Dragging());
    }
    Support::ProgramSettings() = Support::Settings{};
}

// Counts the releases that reach the window past its drag.
struct ReleasesHeard : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
        return false;
    }
};

// Where the window system does not move windows (as on the offscreen
// platform here; the desktop drag tests cover those that do), the window
// follows the pointer itself, only while the button pressed on its
// background is held: never after its release (wherever the release
// lands), never after a move that finds the button up, and never for a
// press handled only once its button was let go (the window was busy,
// say redrawing the computer's reply, when the player clicked quickly).
// The window itself hears a click's release, never a drag's.
TEST(WindowDrag, TheWindowFollowsThePointerOnlyWhileTheButtonIsHeld)
{
    TestSupport::EnsureQtApp();
    enum class Via { Input, Stale };
    struct Step {
        Via via;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        QPoint pointer;
        QPoint windowAfter;
    };
    constexpr auto Press = QEvent::MouseButtonPress;
    constexpr auto Release = QEvent::MouseButtonRelease;
    constexpr auto Move = QEvent::MouseMove;
    constexpr Qt::MouseButtons None = Qt::NoButton;
    constexpr Qt::MouseButton Left = Qt::LeftButton;
    constexpr Qt::MouseButton Right = Qt::RightButton;
    const QPoint home(100, 100);
    const struct {
        const char* name;
        std::vector<Step> steps;
        int releasesHeard;
    } cases[] = {
        {"a drag ends at a release outside the window",
         {{Via::Input, Press, Left, Left, {150, 150}, home},
          {Via::Input, Move, Qt::NoButton, Left, {180, 170}, {130, 120}},
          {Via::Input, Move, Qt::NoButton, Left, {160, 190}, {110, 140}},
          // The pointer ran ahead of the window before the release: the
          // window catches up with it and stays.
          {Via::Input, Release, Left, None, {600, 500}, {550, 450}},
          {Via::Input, Move, Qt::NoButton, None, {400, 400}, {550, 450}},
          {Via::Input, Move, Qt::NoButton, None, {620, 520}, {550, 450}}},
         0},
        {"the right button drags while it is held",
         {{Via::Input, Press, Right, Right, {150, 150}, home},
          {Via::Input, Move, Qt::NoButton, Right, {140, 130}, {90, 80}},
          {Via::Input, Release, Right, None, {140, 130}, {90, 80}},
          {Via::Input, Move, Qt::NoButton, None, {300, 300}, {90, 80}}},
         0},
        {"a click moves nothing",
         {{Via::Input, Press, Left, Left, {150, 150}, home},
          {Via::Input, Release, Left, None, {150, 150}, home},
          {Via::Input, Move, Qt::NoButton, None, {180, 190}, home}},
         1},
        {"releasing another button goes on with the drag",
         {{Via::Input, Press, Left, Left, {150, 150}, home},
          {Via::Input, Press, Right, Left | Right, {150, 150}, home},
          {Via::Input, Release, Right, Left, {150, 150}, home},
          {Via::Input, Move, Qt::NoButton, Left, {170, 150}, {120, 100}}},
         1},
        // The quick click: pressed and let go before the window handled
        // the press. Events still queued behind the press claim the button
        // down; the application knows it is up.
        {"a press handled after its release starts no move",
         {{Via::Input, Press, Left, Left, {150, 150}, home},
          {Via::Input, Release, Left, None, {150, 150}, home},
          {Via::Stale, Press, Left, Left, {150, 150}, home},
          {Via::Stale, Move, Qt::NoButton, Left, {200, 180}, home},
          {Via::Input, Move, Qt::NoButton, None, {250, 250}, home}},
         1},
        // The release went to another window: the first move that finds
        // the button up ends the drag, and a later move with the button
        // down (pressed anew elsewhere) does not bring it back.
        {"a move that finds the button up ends the drag",
         {{Via::Input, Press, Left, Left, {150, 150}, home},
          {Via::Input, Move, Qt::NoButton, Left, {160, 150}, {110, 100}},
          {Via::Input, Move, Qt::NoButton, None, {170, 150}, {110, 100}},
          {Via::Input, Move, Qt::NoButton, Left, {220, 200}, {110, 100}},
          {Via::Input, Release, Left, None, {220, 200}, {110, 100}}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setObjectName(QStringLiteral("MsgForm"));
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(QRect(home, QSize(200, 100)));
        ReleasesHeard heard; // past the drag: filters run latest first
        window.installEventFilter(&heard);
        EnableBackgroundDrag(window);
        window.show();
        ASSERT_EQ(window.pos(), home);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            (step.via == Via::Input ? Input : Stale)(window, step.type, step.button, step.held,
                                                     step.pointer);
            EXPECT_EQ(window.pos(), step.windowAfter) << "after step " << i + 1;
        }
        EXPECT_EQ(heard.count, c.releasesHeard);
        // Nothing is left held for the next case, and the window's own
        // choice of hearing moves is its own again.
        Input(window, Release, Left, None, QPoint(150, 150));
        Input(window, Release, Right, None, QPoint(150, 150));
        EXPECT_FALSE(window.hasMouseTracking());
    }
}

} // namespace

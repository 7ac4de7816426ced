#include "foundation/window_shape.h"

#include "foundation/settings.h"
#include "platform/window_system_move.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPolygon>
#include <QWidget>
#include <QWindow>

namespace WindowShape {

double ScreenTwipsPerPixel()
{
    return 15.0;
}

QRegion BuildWindowRegion(const Member& member, float scaleX, float scaleY, int offsetX, int offsetY)
{
    const double twips = ScreenTwipsPerPixel();
    QPolygon polygon;
    for (const PixelPoint& p : ScaledOutline(member, scaleX, scaleY, twips, twips, offsetX, offsetY))
        polygon << QPoint(p.x, p.y);
    return QRegion(polygon, Qt::OddEvenFill);
}

bool ApplyWindowShape(QWidget& window)
{
    const Member* member = Find(window.objectName().toStdString());
    if (!member)
        return false;
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    // A frameless window has no border or title bar above its picture.
    window.setMask(BuildWindowRegion(*member, 1.0f, 1.0f, 0, 0));
    return true;
}

bool ShouldDrag(DragRule rule, bool simpleUI)
{
    switch (rule) {
    case DragRule::Never:
        return false;
    case DragRule::Always:
        return true;
    case DragRule::OnlyWhenSkinned:
        return !simpleUI;
    }
    return false;
}

namespace {

// Whether the button is down as the event tells it and as the application
// knows it after every input it has handled: a press that waited behind
// its own release is no longer held.
bool Held(const QMouseEvent& event, Qt::MouseButton button)
{
    return event.buttons().testFlag(button) && QGuiApplication::mouseButtons().testFlag(button);
}

} // namespace

BackgroundDrag::BackgroundDrag(QWidget& window, DragRule rule)
    : QObject(&window), window_(window), rule_(rule)
{
    window.installEventFilter(this);
}

void BackgroundDrag::Begin(Qt::MouseButton button, const QPoint& pointer)
{
    button_ = button;
    pressedAt_ = pointer;
    windowAt_ = window_.pos();
    trackedBefore_ = window_.hasMouseTracking();
    window_.setMouseTracking(true);
}

bool BackgroundDrag::HandOver()
{
    QWindow* handle = window_.windowHandle();
    return handle && WindowSystemMove::Start(*handle, button_, pressedAt_);
}

void BackgroundDrag::Follow(const QPoint& pointer)
{
    window_.move(windowAt_ + pointer - pressedAt_);
}

void BackgroundDrag::End()
{
    if (!Dragging())
        return;
    button_ = Qt::NoButton;
    movingItself_ = false;
    window_.setMouseTracking(trackedBefore_);
}

bool BackgroundDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        handedOver_ = Qt::NoButton;
        // Any mouse button drags, as on a title bar.
        if (!ShouldDrag(rule_, Support::ProgramSettings().SimpleUI))
            break;
        auto* press = static_cast<QMouseEvent*>(event);
        // Another button pressed meanwhile leaves the drag to its own.
        if (Dragging() && Held(*press, button_))
            return true;
        End();
        if (Held(*press, press->button()))
            Begin(press->button(), press->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        if (!Dragging())
            break;
        auto* move = static_cast<QMouseEvent*>(event);
        if (!Held(*move, button_)) {
            End();
            break;
        }
        if (!movingItself_) {
            // The press became a drag. The display server may know better
            // than the queued event that the button is already up.
            const WindowSystemMove::ButtonState now = WindowSystemMove::ButtonNow(button_);
            if (now == WindowSystemMove::ButtonState::Up) {
                End();
                break;
            }
            if (HandOver()) {
                // The window system holds the drag till the release. An X
                // window manager may pass that release on to the window (one
                // of Xwayland does): it ends a drag, not a click. A Wayland
                // compositor keeps it, and hands on only the release of a
                // move it refused, a click that waited for the program.
                handedOver_ = now == WindowSystemMove::ButtonState::Held ? button_ : Qt::NoButton;
                End();
                return true;
            }
            movingItself_ = true;
        }
        Follow(move->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (handedOver_ != Qt::NoButton && static_cast<QMouseEvent*>(event)->button() == handedOver_) {
            // Some window systems hand the window the release that ended
            // their move: it ends a drag, not a click.
            handedOver_ = Qt::NoButton;
            return true;
        }
        if (Dragging() && static_cast<QMouseEvent*>(event)->button() == button_) {
            // A press and release that moved nothing is a click on the
            // window, which the window still hears.
            const bool moved = window_.pos() != windowAt_;
            End();
            if (moved)
                return true;
        }
        break;
    case QEvent::Hide:
    case QEvent::WindowBlocked:
        // Its release would go elsewhere.
        End();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

BackgroundDrag* EnableBackgroundDrag(QWidget& window)
{
    const Member* member = Find(window.objectName().toStdString());
    return new BackgroundDrag(window, member ? member->drag : DragRule::Always);
}

} // namespace WindowShape

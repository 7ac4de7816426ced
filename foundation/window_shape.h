#pragma once
// Shaped, borderless windows: the window is clipped to its outline (see
// window_outlines.h) and, having no title bar, is dragged by a press on its
// background. In the plain layout no shape is applied and windows keep
// their ordinary frames.

#include "foundation/window_outlines.h"

#include <QObject>
#include <QPoint>
#include <QRegion>

class QWidget;

namespace WindowShape {

// Qt lays widgets out in 96-DPI device-independent pixels and scales the
// background picture and the mask together, so an outline drawn at 96 DPI
// needs no further conversion: the screen counts 15 twips per pixel.
double ScreenTwipsPerPixel();

// The window region from the outline, as one polygon filled odd-even.
QRegion BuildWindowRegion(const Member& member, float scaleX, float scaleY, int offsetX, int offsetY);

// Makes the window frameless and clips it to the outline of the member
// named like the window (its objectName). False for a window without one.
bool ApplyWindowShape(QWidget& window);

// Whether a press on the background drags a window of that rule.
bool ShouldDrag(DragRule rule, bool simpleUI);

// Drags a window by a press on its background while the pressed button is
// held; the rule is checked at each press against the running program's
// SimpleUI mode. The first move with the button held makes the press a
// drag: from there the window system moves the window, as it does by a
// title bar, wherever it does so (a Wayland client cannot place its own
// window, and some window managers ignore one that tries). It is asked only
// while the button is still down as the display server knows it, so a
// press or move handled after its button was let go (the window was busy)
// never leaves the window following a pointer with no button held. Where
// the window system does not move windows, the window follows the
// pointer's moves itself until the release, or the first move that finds
// the button up. A press and release that moved nothing is a click, which
// the window still hears.
class BackgroundDrag : public QObject {
    Q_OBJECT
public:
    BackgroundDrag(QWidget& window, DragRule rule);

    // The window is following the pointer.
    bool Dragging() const { return button_ != Qt::NoButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Begin(Qt::MouseButton button, const QPoint& pointer);
    // Hands the drag to the window system; false where the window is to
    // follow the pointer itself.
    bool HandOver();
    void Follow(const QPoint& pointer);
    void End();

    QWidget& window_;
    DragRule rule_;
    // The button that holds the drag; none between drags.
    Qt::MouseButton button_ = Qt::NoButton;
    // The window's own choice, given back when the drag ends: while it
    // lasts the window hears moves with no button held too, so that the
    // first of them ends it.
    bool trackedBefore_ = false;
    // The window follows the pointer itself: the window system does not
    // move it.
    bool movingItself_ = false;
    // The button of the drag last handed to the window system, till its
    // release or the next press.
    Qt::MouseButton handedOver_ = Qt::NoButton;
    // Where the pointer and the window were at the press, in screen pixels.
    QPoint pressedAt_;
    QPoint windowAt_;
};

// Puts a BackgroundDrag on the window with the rule of its member (Always
// for a window without one); the window owns it.
BackgroundDrag* EnableBackgroundDrag(QWidget& window);

} // namespace WindowShape

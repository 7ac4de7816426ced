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

// Moves a window with the pointer while a button pressed on its background
// is held; the rule is checked at each press against the running program's
// SimpleUI mode. The window follows only the pointer's moves that say the
// button is still down, so the move ends at its release wherever that
// happens, or at the first move that finds the button up (a release that
// went elsewhere). A press handled only after its button was let go (the
// window was busy) starts nothing. The release of a press that moved
// nothing is left to the window: that was a click. The window is moved here rather than by
// the window manager, which, asked to move a window whose button is
// already up, keeps it on the pointer until the next click.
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
    // Where the pointer and the window were at the press, in screen pixels.
    QPoint pressedAt_;
    QPoint windowAt_;
};

// Puts a BackgroundDrag on the window with the rule of its member (Always
// for a window without one); the window owns it.
BackgroundDrag* EnableBackgroundDrag(QWidget& window);

} // namespace WindowShape

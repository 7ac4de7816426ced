#pragma once
// The desktop's own move of a top-level window with the pointer, as a
// title bar starts it. A Wayland client cannot place its own window, and
// X11 window managers may ignore a client that moves itself, so a window
// without a title bar asks the window system to move it.

#include <QPoint>
#include <Qt>

class QWindow;

namespace WindowSystemMove {

enum class ButtonState { Held, Up, Unknown };

// Whether the button is down at this moment as the display server knows
// it, past any input still queued for the program. Only an X server can be
// asked; elsewhere the answer is Unknown.
ButtonState ButtonNow(Qt::MouseButton button);

// Asks the window system to move the window with the pointer while the
// button stays down, by the pointer's way from the press at pressedAt
// (screen pixels, as Qt counts them). False where the window system does
// not move windows (no window manager that takes the request, an
// offscreen platform): the caller moves the window itself there. On
// Wayland the compositor itself refuses a move whose button is already up.
bool Start(QWindow& window, Qt::MouseButton button, QPoint pressedAt);

} // namespace WindowSystemMove

#include "platform/window_system_move.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace WindowSystemMove {

namespace {

xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The X button number of a Qt button; 0 for one the core protocol does
// not report.
int XButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 0;
    }
}

template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window manager says it takes a client's request to move
// its window (and so is there at all).
bool ManagerMovesWindows(xcb_connection_t* connection, xcb_atom_t moveResize)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || moveResize == XCB_ATOM_NONE)
        return false;
    XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, Root(connection), supported, XCB_ATOM_ATOM, 0, 4096),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, moveResize) != atoms + count;
}

// Qt's screen pixels in the display server's: a screen keeps its corner
// and scales what lies beyond it.
QPoint NativePixels(const QWindow& window, QPoint point)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return point;
    const QPoint corner = screen->geometry().topLeft();
    return corner + (point - corner) * window.devicePixelRatio();
}

bool StartOnX(xcb_connection_t* connection, QWindow& window, Qt::MouseButton button, QPoint pressedAt)
{
    const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
    if (!ManagerMovesWindows(connection, moveResize))
        return false;
    // The press's own point, not the pointer's now: the window manager moves
    // the window by the pointer's way from this point, so a move asked once
    // the pointer has left the press loses nothing of the drag.
    const QPoint from = NativePixels(window, pressedAt);
    constexpr uint32_t Move = 8;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = moveResize;
    message.data.data32[0] = uint32_t(from.x());
    message.data.data32[1] = uint32_t(from.y());
    message.data.data32[2] = Move;
    // The button whose release ends the move.
    message.data.data32[3] = uint32_t(XButton(button));
    message.data.data32[4] = 1; // asked by an application
    // The program holds the pointer since the press; the window manager
    // takes it over.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

} // namespace

ButtonState ButtonNow(Qt::MouseButton button)
{
    xcb_connection_t* connection = XConnection();
    const int number = XButton(button);
    if (!connection || number == 0)
        return ButtonState::Unknown;
    XReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, Root(connection)), nullptr),
        &std::free);
    if (!reply)
        return ButtonState::Unknown;
    const uint16_t mask = uint16_t(XCB_BUTTON_MASK_1 << (number - 1));
    return (reply->mask & mask) ? ButtonState::Held : ButtonState::Up;
}

bool Start(QWindow& window, Qt::MouseButton button, QPoint pressedAt)
{
    if (xcb_connection_t* connection = XConnection())
        return StartOnX(connection, window, button, pressedAt);
    return window.startSystemMove();
}

} // namespace WindowSystemMove

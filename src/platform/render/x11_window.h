// Small X11 steps on the program's own windows, for what Qt does not offer while a window
// exists. Outside X11 they do nothing.
#pragma once

#include <QString>
#include <cstddef>

struct xcb_connection_t;
class QWidget;

namespace wk::render {

// The X11 connection of the running application; none on other platforms.
xcb_connection_t* x11Connection();

// Sets the window role (WM_WINDOW_ROLE) of the widget's top-level window at once; Qt itself
// applies a role only when it makes the native window, which it also gets for later.
void setX11WindowRole(QWidget* widget, const QString& role);

// Lets the connection's send buffer hold at least this many bytes (as far as the system allows),
// so a window's picture sent through the connection goes out without waiting for the server to
// take the first part: a wait is a wake-up. Never shrinks it.
void reserveX11SendBuffer(std::size_t bytes);

}  // namespace wk::render

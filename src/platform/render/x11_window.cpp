/*
 * Reaches through Qt to the raw xcb connection to set a window property and to enlarge the
 * socket's send buffer. Both operations ask for the connection first and stop when there is none,
 * though the role is handed to Qt before that.
 */
#include "platform/render/x11_window.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace wk::render {

xcb_connection_t* x11Connection() {
  QGuiApplication* app = qGuiApp;
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

void setX11WindowRole(QWidget* widget, const QString& role) {
  QWidget* top = widget ? widget->window() : nullptr;
  if (!top) return;
  top->setWindowRole(role);
  xcb_connection_t* c = x11Connection();
  // Calling winId() on a widget without a native window would create one, so such a widget stops
  // here.
  if (!c || !top->testAttribute(Qt::WA_WState_Created)) return;
  static const xcb_atom_t roleAtom = [c] {
    constexpr const char* kName = "WM_WINDOW_ROLE";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(kName)), kName), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }();
  if (roleAtom == XCB_ATOM_NONE) return;
  const QByteArray text = role.toLatin1();
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(top->winId()), roleAtom,
                      XCB_ATOM_STRING, 8, uint32_t(text.size()), text.constData());
  xcb_flush(c);
}

void reserveX11SendBuffer(std::size_t bytes) {
  xcb_connection_t* c = x11Connection();
  // Keeps the cast to int below, and twice the request, within range.
  if (!c || bytes > std::size_t(INT_MAX / 2)) return;
  const int fd = xcb_get_file_descriptor(c);
  int current = 0;
  socklen_t length = sizeof current;
  // The kernel reports twice what was asked for (its own bookkeeping included) and caps the
  // request at the system's maximum.
  if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &current, &length) != 0 ||
      std::size_t(current) / 2 >= bytes) {
    // For 100000 bytes and a reported 212992, half is 106496, so the buffer already suffices.
    return;
  }
  const int wanted = int(bytes);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &wanted, sizeof wanted);
}

}  // namespace wk::render

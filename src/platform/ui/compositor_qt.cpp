// The compositor watch's backend: Wayland always composites; on X11 the owner of the compositing
// manager's selection is asked once and then followed through XFixes selection events on Qt's
// own connection to the server.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "platform/core/log.h"
#include "platform/ui/compositor.h"

namespace wk {

namespace {

// A null connection means that the program does not run on X11; callers test it before any
// request.
struct X11Display {
  xcb_connection_t* connection = nullptr;
  int screen = 0;
};

X11Display qtDisplay() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  const QByteArray display = qgetenv("DISPLAY");
  // The screen number follows a dot after the last colon: ":0.1" gives 1, ":0" gives 0, and a dot
  // within a host name, as in "a.b:0", is ignored.
  const qsizetype dot = display.lastIndexOf('.');
  return {c, dot > display.lastIndexOf(':') ? display.mid(dot + 1).toInt() : 0};
}

// The atom is created if it does not exist yet (the 0 argument), so a manager that starts later
// can still be followed. XCB_ATOM_NONE is returned when the request fails.
xcb_atom_t selectionAtom(const X11Display& x) {
  const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x.screen);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      x.connection, xcb_intern_atom(x.connection, 0, std::uint16_t(name.size()), name.constData()),
      nullptr);
  const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(atom);
  return selection;
}

bool selectionOwned(const X11Display& x, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      x.connection, xcb_get_selection_owner(x.connection, selection), nullptr);
  // A failed request counts as no owner. xcb replies belong to the caller, hence the free, which
  // accepts null.
  const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  return owned;
}

// Hears the selection's owner change among the events Qt reads; leaves every event to Qt.
class SelectionOwnerFilter final : public QAbstractNativeEventFilter {
 public:
  SelectionOwnerFilter(std::uint8_t notifyType, xcb_atom_t selection)
      : notifyType_(notifyType), selection_(selection) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != notifyType_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    // The same event type reports other selections too. An owner of none means that the manager
    // has gone.
    if (notify->selection == selection_)
      CompositorWatch::shared().setCompositing(notify->owner != XCB_WINDOW_NONE);
    return false;
  }

 private:
  // The server assigns extension event numbers at run time, so the type is passed in, not a
  // constant.
  std::uint8_t notifyType_;
  xcb_atom_t selection_;
};

// Steps through the server's screens to the wanted one; a number beyond the last gives
// XCB_WINDOW_NONE, and listen() then selects no events.
xcb_window_t rootOf(const X11Display& x) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.connection));
  for (int i = 0; i < x.screen && it.rem > 0; ++i) xcb_screen_next(&it);
  return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

}  // namespace

bool compositingAvailable() {
  if (!qGuiApp) return false;
  if (QGuiApplication::platformName().startsWith("wayland")) return true;
  const X11Display x = qtDisplay();
  if (!x.connection) return false;
  const xcb_atom_t selection = selectionAtom(x);
  return selection != XCB_ATOM_NONE && selectionOwned(x, selection);
}

void CompositorWatch::listen() {
  const X11Display x = qtDisplay();
  const xcb_atom_t selection = x.connection ? selectionAtom(x) : xcb_atom_t(XCB_ATOM_NONE);
  const xcb_window_t root = x.connection ? rootOf(x) : xcb_window_t(XCB_WINDOW_NONE);
  // This reply belongs to the connection's cache and must not be freed, unlike the others here.
  const xcb_query_extension_reply_t* xfixes =
      x.connection ? xcb_get_extension_data(x.connection, &xcb_xfixes_id) : nullptr;
  if (selection != XCB_ATOM_NONE && root != XCB_WINDOW_NONE && xfixes && xfixes->present) {
    // XFixes requires a client to negotiate the version before its other requests. The answer
    // itself is not needed, only freed.
    std::free(xcb_xfixes_query_version_reply(
        x.connection,
        xcb_xfixes_query_version(x.connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    // The two further masks cover a manager that ends without giving up the selection: its window
    // is destroyed or its connection closes.
    xcb_xfixes_select_selection_input(x.connection, root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Qt does not take ownership of a native event filter; this one stays installed as long as the
    // watch, which is never deleted.
    qApp->installNativeEventFilter(
        new SelectionOwnerFilter(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY, selection));
  } else if (x.connection) {
    warnOnce(wkDesktopLog,
             "The X server tells no change of its compositing manager (no XFixes): windows keep "
             "the look they start with.");
  }
  // Asked after listening: a change from here on is heard.
  compositing_ = compositingAvailable();
}

}  // namespace wk

#include "platform/render/covered_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render/x11_window.h"

namespace wk::render {

// One per process: watches register here, and the filter sits in the application's native event
// stream from the first use on X11 on.
class VisibilityFilter final : public QAbstractNativeEventFilter {
 public:
  static VisibilityFilter& shared() {
    static VisibilityFilter filter;
    return filter;
  }

  void add(CoveredWindowWatch* watch) { watches_.push_back(watch); }
  void remove(CoveredWindowWatch* watch) { std::erase(watches_, watch); }
  bool isCovered(quintptr window) const { return covered_.contains(window); }

  // The X11 connection of the running application, none elsewhere.
  xcb_connection_t* connection() {
    QGuiApplication* app = qGuiApp;
    if (!app) return nullptr;
    if (app_ != app) {
      app_ = app;
      covered_.clear();
      connection_ = nullptr;
      connection_ = x11Connection();
      if (connection_) app->installNativeEventFilter(this);
    }
    return connection_;
  }

  // Adds the visibility events to what this connection already selects on the window: Qt's own
  // mask stays as it is.
  void select(quintptr window) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const auto id = xcb_window_t(window);
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!reply) return;
    const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    const bool missing = mask != reply->your_event_mask;
    std::free(reply);
    if (!missing) return;
    // Checked and discarded: a window destroyed meanwhile must not put an error in Qt's stream.
    xcb_discard_reply(
        c, xcb_change_window_attributes_checked(c, id, XCB_CW_EVENT_MASK, &mask).sequence);
    xcb_flush(c);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
      case XCB_VISIBILITY_NOTIFY: {
        const auto* v = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        setCovered(v->window, v->state == XCB_VISIBILITY_FULLY_OBSCURED);
        break;
      }
      // The server reports the visibility afresh when the window is mapped again.
      case XCB_UNMAP_NOTIFY:
        covered_.erase(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
        break;
      case XCB_DESTROY_NOTIFY:
        covered_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        break;
      default:
        break;
    }
    return false;  // Qt handles every event as usual
  }

 private:
  void setCovered(quintptr window, bool covered) {
    if (covered_.contains(window) == covered) return;
    if (covered) {
      covered_.insert(window);
    } else {
      covered_.erase(window);
    }
    std::vector<CoveredWindowWatch*> affected;
    std::ranges::copy_if(watches_, std::back_inserter(affected),
                         [=](const CoveredWindowWatch* w) { return w->native_ == window; });
    // A handler may end other watches: only those still registered hear of it.
    for (CoveredWindowWatch* w : affected) {
      if (std::ranges::find(watches_, w) != watches_.end()) w->changed_();
    }
  }

  std::vector<CoveredWindowWatch*> watches_;
  std::unordered_set<quintptr> covered_;
  QPointer<QGuiApplication> app_;
  xcb_connection_t* connection_ = nullptr;
};

CoveredWindowWatch::CoveredWindowWatch(std::function<void()> changed)
    : changed_(std::move(changed)) {
  VisibilityFilter::shared().add(this);
}

CoveredWindowWatch::~CoveredWindowWatch() {
  VisibilityFilter::shared().remove(this);
}

void CoveredWindowWatch::follow(QWindow* window, bool reselect) {
  auto& filter = VisibilityFilter::shared();
  if (!window || !window->handle() || !filter.connection()) return;
  const quintptr id = window->winId();
  if (id == native_ && !reselect) return;
  native_ = id;
  filter.select(id);
}

bool CoveredWindowWatch::isCovered() const {
  return native_ != 0 && VisibilityFilter::shared().isCovered(native_);
}

}  // namespace wk::render

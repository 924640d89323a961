// CoveredWindowWatch: whether a top-level window lies entirely under other windows, which only the
// X11 server tells (visibility events) and only where no compositor redirects windows; elsewhere a
// window never counts as covered. Qt keeps such a window exposed, so without this a view that
// draws continuously would go on drawing frames nobody sees.
#pragma once

#include <QtGlobal>
#include <functional>

class QWindow;

namespace wk::render {

class CoveredWindowWatch {
 public:
  // `changed` runs on the interface thread whenever the followed window becomes covered or shows
  // again.
  explicit CoveredWindowWatch(std::function<void()> changed);
  ~CoveredWindowWatch();
  CoveredWindowWatch(const CoveredWindowWatch&) = delete;
  CoveredWindowWatch& operator=(const CoveredWindowWatch&) = delete;

  // Follows this window's native window, asking the server for its visibility events when it is
  // new (a window recreated by Qt gets a new id) or when `reselect` says Qt may have reset its
  // event mask (a show). Does nothing before the native window exists.
  void follow(QWindow* window, bool reselect = false);
  bool isCovered() const;

 private:
  friend class VisibilityFilter;
  std::function<void()> changed_;
  quintptr native_ = 0;
};

}  // namespace wk::render

/*
 * Keeps per-view state on plain Qt objects, as dynamic properties and helper children, so a widget
 * needs no special base class. Numbers written by addSubview and recordSubviewOrder are read back
 * by subviews, whose order then drives the awake walk and both searches. A scheduler source hangs
 * on a tree's root, and viewScheduler climbs the parents to the nearest one. The hover tracker and
 * the scheduler holder are children of their object, so Qt deletes them with it.
 */
#include "platform/ui/view.h"

#include <QEvent>
#include <QMetaObject>
#include <algorithm>

#include "platform/core/bound.h"

namespace wk {

namespace {

constexpr const char* kOrder = "wkSubviewOrder";

int orderOf(const QWidget* w) {
  const QVariant v = w->property(kOrder);
  return v.isValid() ? v.toInt() : -1;
}

class HoverTracker : public QObject {
 public:
  HoverTracker(QWidget* view, std::function<void(bool)> onHover)
      : QObject(view), onHover_(std::move(onHover)) {
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) onHover_(true);
    if (e->type() == QEvent::Leave) onHover_(false);
    // False passes the event on, so the view still handles its own enter and leave.
    return false;
  }

 private:
  std::function<void(bool)> onHover_;
};

constexpr const char* kScheduler = "wkViewScheduler";
constexpr const char* kSchedulerSource = "wk-view-scheduler";

// Held by the root of a view tree, as a child, so that it goes with the tree.
class TreeScheduler : public QObject {
 public:
  TreeScheduler(QObject* root, SchedulerSource source) : QObject(root), source_(std::move(source)) {
    // The class has no Q_OBJECT, so lookups go by this name and cast statically; no other direct
    // child of a root may use it.
    setObjectName(kSchedulerSource);
  }
  Scheduler& get() const { return source_(); }

 private:
  SchedulerSource source_;
};

}  // namespace

void setViewScheduler(QObject* root, SchedulerSource source) {
  // The old holder goes first, since the lookup by name could otherwise still come upon it instead
  // of the new one.
  delete root->findChild<QObject*>(kSchedulerSource, Qt::FindDirectChildrenOnly);
  new TreeScheduler(root, std::move(source));
  root->setProperty(kScheduler, true);
}

Scheduler& viewScheduler(const QObject* object) {
  for (const QObject* o = object; o; o = o->parent()) {
    if (!o->property(kScheduler).toBool()) continue;
    if (auto* source = o->findChild<QObject*>(kSchedulerSource, Qt::FindDirectChildrenOnly))
      return static_cast<TreeScheduler*>(source)->get();
  }
  return Scheduler::shared();
}

void viewDelay(QObject* view, double seconds, std::function<void()> closure) {
  viewScheduler(view).schedule(Queue::main(), secondsToNanos(seconds),
                               boundTo(view, std::move(closure)));
}

void setViewIdentifier(QObject* view, const std::string& identifier) {
  view->setProperty("identifier", QString::fromStdString(identifier));
}

void setViewTag(QObject* view, int tag) {
  view->setProperty("tag", tag);
}

std::vector<QWidget*> subviews(const QWidget* view) {
  std::vector<QWidget*> out;
  if (!view) return out;
  for (QObject* child : view->children()) {
    if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) out.push_back(w);
  }
  // Unnumbered children keep Qt's order behind the numbered ones.
  std::stable_sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
    const int oa = orderOf(a), ob = orderOf(b);
    // Numbers 2, none, 0 sort to 0, 2, none: a numbered view precedes an unnumbered one, and two
    // unnumbered ones compare equal, so the stable sort leaves them as they were.
    if (oa < 0 || ob < 0) return oa >= 0 && ob < 0;
    return oa < ob;
  });
  return out;
}

void addSubview(QWidget* parent, QWidget* child) {
  int next = 0;
  // One past the highest number, so gaps do no harm: 0 and 4 give 5. Unnumbered views contribute
  // 0, which puts the new child ahead of them.
  for (QWidget* w : subviews(parent)) next = std::max(next, orderOf(w) + 1);
  child->setParent(parent);
  child->setProperty(kOrder, next);
  // setParent hides a widget, so it has to be shown again.
  child->show();
}

void recordSubviewOrder(QWidget* root) {
  int i = 0;
  for (QObject* child : root->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;
    w->setProperty(kOrder, i++);
    recordSubviewOrder(w);
  }
}

void awakeViewsFromNib(QWidget* root) {
  if (!root) return;
  const QMetaObject* meta = root->metaObject();
  if (meta->indexOfMethod("awakeFromNib()") >= 0)
    QMetaObject::invokeMethod(root, "awakeFromNib", Qt::DirectConnection);
  for (QWidget* w : subviews(root)) awakeViewsFromNib(w);
}

QWidget* viewWithTag(QWidget* root, int tag) {
  if (!root) return nullptr;
  // The property check keeps a view that was never tagged from matching whatever tagOf gives for
  // it.
  if (tagOf(root) == tag && root->property("tag").isValid()) return root;
  for (QWidget* w : subviews(root)) {
    if (QWidget* found = viewWithTag(w, tag)) return found;
  }
  return nullptr;
}

QWidget* viewWithIdentifier(QWidget* root, const std::string& identifier) {
  if (!root) return nullptr;
  if (identifierOf(root) == identifier) return root;
  for (QWidget* w : subviews(root)) {
    if (QWidget* found = viewWithIdentifier(w, identifier)) return found;
  }
  return nullptr;
}

void setHiddenKeepingSpace(QWidget* view, bool hidden) {
  QSizePolicy policy = view->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  view->setSizePolicy(policy);
  view->setHidden(hidden);
}

void trackHover(QWidget* view, std::function<void(bool)> onHover, Qt::CursorShape cursor) {
  view->setAttribute(Qt::WA_Hover);
  view->setCursor(cursor);
  new HoverTracker(view, std::move(onHover));
}

}  // namespace wk

/*
 * Ties views, child controllers, segues and presentations into one ownership tree. view() loads on
 * demand: the builder makes the view, set-up and awake steps run on it, embed segues fill its
 * containers, and viewDidLoad comes last. Presenting moves a controller into presented_, gives it
 * a popover or window and links the closing of that back to dismissViewController, which unlinks
 * first and deletes on a later turn. parent_ and presenting_ are plain back pointers, so changes
 * to the owning lists must keep them in step. BaseWindowController likewise builds its window on
 * demand.
 */
#include "platform/ui/view_controller.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ui/popover.h"
#include "platform/ui/released_memory.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace wk {

namespace {

// A segue without a destination acts on its source only (its class says how).
std::unique_ptr<QObject> destinationOf(Storyboard& board, const Storyboard::SegueSpec& entry) {
  return entry.destination.empty() ? nullptr : board.instantiateController(entry.destination);
}

}  // namespace

void releaseFreedMemory() {
#if defined(__GLIBC__)
  // Hands free heap pages back to the system; without glibc this function does nothing.
  malloc_trim(0);
#endif
}

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // Noted now, as both pointers are empty by the time the answer is needed.
  const bool ownedWindow = ownWindow_ || popover_;
  // What this controller presents and holds goes first, in order; none of them finds this
  // controller as its presenter or parent while it goes.
  Owned presented = std::move(presented_);
  for (auto& vc : presented) vc->presenting_ = nullptr;
  presented.clear();
  Owned children = std::move(children_);
  for (auto& child : children) child->parent_ = nullptr;
  children.clear();
  // A controller still listed by its parent or presenter (deleted by hand) leaves the list
  // without being deleted twice.
  if (parent_) {
    for (auto& slot : parent_->children_) {
      if (slot.get() == this) (void)slot.release();
    }
    std::erase(parent_->children_, nullptr);
  }
  if (presenting_) {
    for (auto& slot : presenting_->presented_) {
      if (slot.get() == this) (void)slot.release();
    }
    std::erase(presenting_->presented_, nullptr);
  }
  popover_.reset();
  ownWindow_.reset();
  // view_ is a QPointer and reads null if the window took the view with it. A view inside another
  // widget is left to that parent.
  if (view_ && !view_->parentWidget()) delete view_;
  if (ownedWindow) releaseFreedMemory();
}

std::vector<ViewController*> ViewController::pointers(const Owned& owned) {
  std::vector<ViewController*> out;
  out.reserve(owned.size());
  for (const auto& vc : owned) out.push_back(vc.get());
  return out;
}

QWidget* ViewController::view() {
  // loading_ stops recursion: a view() call made while loading gets what is set so far, possibly
  // null. Should the view be deleted elsewhere, the QPointer empties and the next call loads
  // afresh, viewDidLoad included.
  if (!view_ && !loading_) {
    loading_ = true;
    loadView();
    if (!view_) view_ = new QWidget;
    // Covers loadView overrides and the empty fallback. A form's view has been through this
    // already, so the wiring must bear being run several times on one view.
    adoptViewScheduler(view_);
    viewDidLoad();
    loading_ = false;
  }
  return view_;
}

void ViewController::setView(QWidget* view) {
  // Only the pointer changes: the earlier view is not deleted, and the new one gets no scheduler
  // source or wiring here.
  view_ = view;
}

void ViewController::setViewSchedulerSource(SchedulerSource source) {
  schedulerSource_ = std::move(source);
  adoptViewScheduler(view_);
}

void ViewController::setViewWiring(std::function<void(QWidget*)> wiring) {
  wiring_ = std::move(wiring);
  if (view_ && wiring_) wiring_(view_);
}

void ViewController::adoptViewScheduler(QWidget* view) const {
  if (view && schedulerSource_) setViewScheduler(view, schedulerSource_);
  if (view && wiring_) wiring_(view);
}

void ViewController::loadView() {
  if (builder_) {
    view_ = builder_(this);
    if (view_) {
      adoptViewScheduler(view_);
      // The order matters: subview numbers steer the awake walk, inspectable values must be in
      // place when it runs, and the controller wakes after its views.
      recordSubviewOrder(view_);
      applyInspectables(this, view_);
      awakeViewsFromNib(view_);
      awakeFromNib();
    }
  }
  // Runs inside loadView, so viewDidLoad finds the embed segues already performed.
  if (view_ && storyboard_) embedScenes();
}

void ViewController::embedScenes() {
  for (const Storyboard::SegueSpec* entry : storyboard_->embedSegues(identifier_)) {
    QWidget* container = entry->container.empty()
                             ? view_.data()
                             : view_->findChild<QWidget*>(QString::fromStdString(entry->container));
    if (!container) {
      interfaceFatal("Controller \"" + identifier_ + "\" has no container view \"" +
                     entry->container + "\"");
    }
    std::unique_ptr<Segue> segue =
        storyboard_->makeSegue(*entry, this, destinationOf(*storyboard_, *entry));
    segue->container = container;
    // The container is set first so that an override can read it. Embed segues have no sender and
    // do not ask shouldPerformSegue.
    prepareForSegue(*segue, nullptr);
    segue->perform();
  }
}

ViewController* ViewController::addChildViewController(std::unique_ptr<ViewController> child) {
  return insertChildViewController(std::move(child), children_.size());
}

ViewController* ViewController::insertChildViewController(std::unique_ptr<ViewController> child,
                                                          std::size_t index) {
  if (!child || child.get() == this) return nullptr;
  ViewController* added = child.get();
  added->parent_ = this;
  // An index past the end is clamped: 7 with two children appends at 2.
  children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())),
                   std::move(child));
  return added;
}

std::unique_ptr<ViewController> ViewController::removeFromParentViewController() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& slot) { return slot.get() == this; });
  std::unique_ptr<ViewController> self;
  if (it != siblings.end()) {
    // Ownership moves out before the erase, which then drops an empty slot. A caller that ignores
    // the result deletes the controller.
    self = std::move(*it);
    siblings.erase(it);
  }
  parent_ = nullptr;
  return self;
}

bool ViewController::shouldPerformSegue(const std::string&, QObject*) {
  return true;
}

void ViewController::prepareForSegue(Segue&, QObject*) {}

void ViewController::performSegue(const std::string& identifier, QObject* sender) {
  if (!storyboard_) interfaceFatal("No storyboard holds the segue \"" + identifier + "\"");
  const Storyboard::SegueSpec* entry = storyboard_->segue(identifier_, identifier);
  if (!entry) {
    interfaceFatal("Storyboard \"" + storyboard_->name() + "\" has no segue \"" + identifier +
                   "\" from \"" + identifier_ + "\"");
  }
  // Asked before the destination is made, so a refused segue instantiates nothing.
  if (!shouldPerformSegue(identifier, sender)) return;
  std::unique_ptr<Segue> segue =
      storyboard_->makeSegue(*entry, this, destinationOf(*storyboard_, *entry));
  segue->anchor = qobject_cast<QWidget*>(sender);
  prepareForSegue(*segue, sender);
  segue->perform();
}

void ViewController::presentAsWindow(std::unique_ptr<ViewController> vc) {
  present(std::move(vc), PresentationKind::Window);
}

void ViewController::presentAsModalWindow(std::unique_ptr<ViewController> vc) {
  present(std::move(vc), PresentationKind::Modal);
}

void ViewController::presentAsSheet(std::unique_ptr<ViewController> vc) {
  present(std::move(vc), PresentationKind::Sheet);
}

ViewController* ViewController::takePresented(std::unique_ptr<ViewController> vc,
                                              PresentationKind kind) {
  // vc must not be null; both callers check. The raw pointer is kept because the move empties vc.
  ViewController* shown = vc.get();
  presented_.push_back(std::move(vc));
  shown->presenting_ = this;
  shown->presentation_ = kind;
  return shown;
}

void ViewController::presentInPopover(std::unique_ptr<ViewController> owned, Rect positioningRect,
                                      QWidget* relativeTo) {
  if (!owned) return;
  ViewController* vc = takePresented(std::move(owned), PresentationKind::Popover);
  vc->popover_ = std::make_unique<Popover>();
  vc->popover_->setBehavior(PopoverBehavior::Transient);
  vc->popover_->setContentViewController(vc);
  // With vc as context the connection ends when vc is deleted. The dismissal deletes later, so the
  // popover is not destroyed inside its own signal.
  QObject::connect(vc->popover_.get(), &Popover::didClose, vc, [vc] {
    // Closing by an outside click ends the presentation like a dismissal.
    if (vc->presenting_) vc->presenting_->dismissViewController(vc);
  });
  const QRect anchor(int(positioningRect.origin.x), int(positioningRect.origin.y),
                     int(positioningRect.size.width), int(positioningRect.size.height));
  vc->popover_->show(anchor, relativeTo);
}

void ViewController::present(std::unique_ptr<ViewController> owned, PresentationKind kind) {
  if (!owned) return;
  ViewController* vc = takePresented(std::move(owned), kind);
  QWidget* content = vc->view();
  // A view of 0 by 300 counts as empty and takes its size hint instead.
  const QSize size = content->size().isEmpty() ? content->sizeHint() : content->size();
  vc->ownWindow_ =
      std::make_unique<Window>(Rect{{0, 0}, {double(size.width()), double(size.height())}});
  Window* w = vc->ownWindow_.get();
  w->setContentViewController(vc);
  // A presented view names its window, as a form's top widget does.
  if (!content->windowTitle().isEmpty()) w->setTitle(content->windowTitle().toStdString());
  // Qt sets this attribute when an icon is given to the widget itself; windowIcon() alone could
  // also return an inherited one.
  if (content->testAttribute(Qt::WA_SetWindowIcon))
    w->widget()->setWindowIcon(content->windowIcon());
  if (kind == PresentationKind::Sheet || kind == PresentationKind::Modal) {
    // A view shown outside a Window (in a popover) lends its top-level widget, so that the
    // popover counts the sheet as its own and stays open under it.
    QWidget* parentTop = window()                         ? window()->widget()
                         : view_ && view_->parentWidget() ? view_->window()
                                                          : nullptr;
    if (parentTop) {
      // Passing window flags keeps the widget a window of its own instead of embedding it in the
      // parent.
      w->widget()->setParent(parentTop, w->widget()->windowFlags() | Qt::Sheet);
      w->widget()->setWindowModality(kind == PresentationKind::Sheet ? Qt::WindowModal
                                                                     : Qt::ApplicationModal);
    } else {
      // With no parent to block, window modality would hold nothing back, so here even a sheet
      // blocks the whole application.
      w->widget()->setWindowModality(Qt::ApplicationModal);
    }
  }
  QObject::connect(w, &Window::willClose, vc, [vc] {
    if (vc->presenting_) vc->presenting_->dismissViewController(vc);
  });
  // A window opened from a popover or another window opens near it, not somewhere far away in
  // the middle of the screen: a sheet or modal window over it, a window of its own beside it,
  // so that neither covers the other.
  QWidget* from = window() ? window()->widget() : view_ ? view_->window() : nullptr;
  if (kind == PresentationKind::Window) {
    w->placeBeside(from);
  } else {
    w->centerOver(from);
  }
  w->makeKeyAndOrderFront();
}

void ViewController::dismissViewController(ViewController* vc) {
  // vc is only compared by address until it is found, so a second dismissal, or one for a
  // controller presented elsewhere, does nothing.
  auto it = std::find_if(presented_.begin(), presented_.end(),
                         [vc](const auto& slot) { return slot.get() == vc; });
  if (it == presented_.end()) return;
  std::unique_ptr<ViewController> dismissed = std::move(*it);
  presented_.erase(it);
  // Cleared before the window closes, so a close handler finds no presenter and cannot dismiss
  // again.
  vc->presenting_ = nullptr;
  vc->presentationEnded();
  // The caller may be vc itself or a signal of its window, so the delete waits for the event loop.
  dismissed.release()->deleteLater();
}

void ViewController::presentationEnded() {
  if (popover_ && popover_->isShown()) {
    // Closing here must not come back through the didClose handler set in presentInPopover.
    QObject::disconnect(popover_.get(), nullptr, this, nullptr);
    popover_->close();
  }
  if (ownWindow_ && ownWindow_->isVisible()) {
    QObject::disconnect(ownWindow_.get(), nullptr, this, nullptr);
    ownWindow_->orderOut();
  }
  // The controller goes later; its window must not go first with a parent that closes now.
  if (ownWindow_ && ownWindow_->widget()->parentWidget()) ownWindow_->widget()->setParent(nullptr);
  presentation_ = PresentationKind::None;
}

void ViewController::dismiss() {
  if (presenting_) presenting_->dismissViewController(this);
}

Window* ViewController::window() const {
  if (!view_) return nullptr;
  const QWidget* top = view_->window();
  // A top-level widget without the wkWindow property gives null.
  return top ? qobject_cast<Window*>(top->property("wkWindow").value<QObject*>()) : nullptr;
}

BaseWindowController::BaseWindowController() = default;

BaseWindowController::~BaseWindowController() {
  // The content's view lives in the window; let the controller delete it first.
  content_.reset();
  window_.reset();
}

Window* BaseWindowController::window() {
  if (!window_ && builder_) {
    // windowDidLoad runs with window_ already set, so it may call window(). A builder that returns
    // nothing is asked again next time.
    window_ = builder_();
    if (window_) {
      window_->setWindowController(this);
      windowDidLoad();
    }
  }
  return window_.get();
}

void BaseWindowController::setWindow(std::unique_ptr<Window> window) {
  // A window handed over this way does not run windowDidLoad, and the one held before is
  // destroyed.
  window_ = std::move(window);
  if (window_) window_->setWindowController(this);
}

void BaseWindowController::setContentViewController(std::unique_ptr<ViewController> vc) {
  // The window is given the new controller before the assignment below deletes the old one.
  if (Window* w = window()) w->setContentViewController(vc.get());
  content_ = std::move(vc);
}

void BaseWindowController::showWindow() {
  if (Window* w = window()) w->makeKeyAndOrderFront();
}

void BaseWindowController::close() {
  // Uses window_ directly, so closing never builds a window.
  if (window_) window_->close();
}

}  // namespace wk

#include "platform/ui/view_controller.h"

#include <algorithm>

#include "platform/ui/popover.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace wk {

ViewController::ViewController() = default;

ViewController::~ViewController() {
  for (ViewController* vc : presented_) {
    vc->presenting_ = nullptr;
    delete vc;
  }
  for (ViewController* child : children_) {
    child->parent_ = nullptr;
    delete child;
  }
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  popover_.reset();
  ownWindow_.reset();
  if (view_ && !view_->parentWidget()) delete view_;
}

QWidget* ViewController::view() {
  if (!view_ && !loading_) {
    loading_ = true;
    loadView();
    if (!view_) view_ = new QWidget;
    viewDidLoad();
    loading_ = false;
  }
  return view_;
}

void ViewController::setView(QWidget* view) {
  view_ = view;
}

void ViewController::loadView() {
  if (builder_) {
    view_ = builder_(this);
    if (view_) {
      recordSubviewOrder(view_);
      applyInspectables(this, view_);
      awakeViewsFromNib(view_);
      awakeFromNib();
    }
  }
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
    // A segue without a destination acts on its source only (its class says how).
    QObject* destination = entry->destination.empty()
                               ? nullptr
                               : storyboard_->instantiateController(entry->destination);
    std::unique_ptr<Segue> segue = storyboard_->makeSegue(*entry, this, destination);
    segue->container = container;
    prepareForSegue(*segue, nullptr);
    segue->perform();
  }
}

void ViewController::addChildViewController(ViewController* child) {
  insertChildViewController(child, children_.size());
}

void ViewController::insertChildViewController(ViewController* child, std::size_t index) {
  if (!child || child == this) return;
  child->removeFromParentViewController();
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())), child);
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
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
  if (!shouldPerformSegue(identifier, sender)) return;
  // A segue without a destination acts on its source only (its class says how).
  QObject* destination =
      entry->destination.empty() ? nullptr : storyboard_->instantiateController(entry->destination);
  std::unique_ptr<Segue> segue = storyboard_->makeSegue(*entry, this, destination);
  segue->anchor = qobject_cast<QWidget*>(sender);
  prepareForSegue(*segue, sender);
  segue->perform();
}

void ViewController::presentAsWindow(ViewController* vc) {
  present(vc, PresentationKind::Window);
}

void ViewController::presentAsModalWindow(ViewController* vc) {
  present(vc, PresentationKind::Modal);
}

void ViewController::presentAsSheet(ViewController* vc) {
  present(vc, PresentationKind::Sheet);
}

void ViewController::presentInPopover(ViewController* vc, Rect positioningRect,
                                      QWidget* relativeTo) {
  if (!vc) return;
  presented_.push_back(vc);
  vc->presenting_ = this;
  vc->presentation_ = PresentationKind::Popover;
  vc->popover_ = std::make_unique<Popover>();
  vc->popover_->setBehavior(PopoverBehavior::Transient);
  vc->popover_->setContentViewController(vc);
  QObject::connect(vc->popover_.get(), &Popover::didClose, vc, [vc] {
    // Closing by an outside click ends the presentation like a dismissal.
    if (vc->presenting_) vc->presenting_->dismissViewController(vc);
  });
  const QRect anchor(int(positioningRect.origin.x), int(positioningRect.origin.y),
                     int(positioningRect.size.width), int(positioningRect.size.height));
  vc->popover_->show(anchor, relativeTo);
}

void ViewController::present(ViewController* vc, PresentationKind kind) {
  if (!vc) return;
  presented_.push_back(vc);
  vc->presenting_ = this;
  vc->presentation_ = kind;
  QWidget* content = vc->view();
  const QSize size = content->size().isEmpty() ? content->sizeHint() : content->size();
  vc->ownWindow_ =
      std::make_unique<Window>(Rect{{0, 0}, {double(size.width()), double(size.height())}});
  Window* w = vc->ownWindow_.get();
  w->setContentViewController(vc);
  // A presented view names its window, as a form's top widget does.
  if (!content->windowTitle().isEmpty()) w->setTitle(content->windowTitle().toStdString());
  if (kind == PresentationKind::Sheet || kind == PresentationKind::Modal) {
    // A view shown outside a Window (in a popover) lends its top-level widget, so that the
    // popover counts the sheet as its own and stays open under it.
    QWidget* parentTop = window()                         ? window()->widget()
                         : view_ && view_->parentWidget() ? view_->window()
                                                          : nullptr;
    if (parentTop) {
      w->widget()->setParent(parentTop, w->widget()->windowFlags() | Qt::Sheet);
      w->widget()->setWindowModality(kind == PresentationKind::Sheet ? Qt::WindowModal
                                                                     : Qt::ApplicationModal);
    } else {
      w->widget()->setWindowModality(Qt::ApplicationModal);
    }
  }
  QObject::connect(w, &Window::willClose, vc, [vc] {
    if (vc->presenting_) vc->presenting_->dismissViewController(vc);
  });
  // A window opened from a popover or another window opens over it, not somewhere far away in
  // the middle of the screen.
  QWidget* from = window() ? window()->widget() : view_ ? view_->window() : nullptr;
  w->centerOver(from);
  w->makeKeyAndOrderFront();
}

void ViewController::dismissViewController(ViewController* vc) {
  auto it = std::find(presented_.begin(), presented_.end(), vc);
  if (it == presented_.end()) return;
  presented_.erase(it);
  vc->presenting_ = nullptr;
  vc->presentationEnded();
  vc->deleteLater();
}

void ViewController::presentationEnded() {
  if (popover_ && popover_->isShown()) {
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
    window_ = builder_();
    if (window_) {
      window_->setWindowController(this);
      windowDidLoad();
    }
  }
  return window_.get();
}

void BaseWindowController::setWindow(std::unique_ptr<Window> window) {
  window_ = std::move(window);
  if (window_) window_->setWindowController(this);
}

void BaseWindowController::setContentViewController(ViewController* vc) {
  if (content_.get() == vc) return;
  if (Window* w = window()) w->setContentViewController(vc);
  content_.reset(vc);
}

void BaseWindowController::showWindow() {
  if (Window* w = window()) w->makeKeyAndOrderFront();
}

void BaseWindowController::close() {
  if (window_) window_->close();
}

}  // namespace wk

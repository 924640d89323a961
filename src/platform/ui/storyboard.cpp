/*
 * Builds controllers from factories registered by name and carries out the segues between them. A
 * board is created by define() and filled with factories and segue specs; instantiateController()
 * then runs a factory and tells the new controller its identifier and board. For a transition, a
 * spec and a ready destination go to makeSegue(), and perform() passes the destination on to the
 * source controller or, for a window scene, leaves it to its window. Boards and segue classes live
 * in process-wide tables. An unknown board in storyboardWithName() or an unknown controller ends
 * the program.
 */
#include "platform/ui/storyboard.h"

#include <QMetaProperty>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/ui/window.h"

namespace wk {

namespace {

// A function-local static is built on first use, so static initialisers in other files can define
// boards whatever the initialisation order.
std::map<std::string, std::unique_ptr<Storyboard>>& registry() {
  static std::map<std::string, std::unique_ptr<Storyboard>> boards;
  return boards;
}

std::map<std::string, Storyboard::SegueFactory>& segueClasses() {
  static std::map<std::string, Storyboard::SegueFactory> classes;
  return classes;
}

// Shows the destination's view inside the container, filling it.
void embed(ViewController* source, std::unique_ptr<ViewController> child, QWidget* container) {
  // The source takes ownership of the child before its view is placed, so the controller outlives
  // this call.
  QWidget* view = source->addChildViewController(std::move(child))->view();
  // A widget can have only one layout, so a container that already has one keeps it and the view
  // is added there.
  if (!container->layout()) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  container->layout()->addWidget(view);
}

}  // namespace

// Does not return, and callers rely on that: they use the pointer or cast they have just checked
// without another test.
void interfaceFatal(const std::string& message) {
  qCCritical(wkAppLog).noquote() << QString::fromStdString(message);
  std::abort();
}

void applyInspectables(QObject* target, const QWidget* formRoot) {
  if (!target || !formRoot) return;
  const QMetaObject* meta = target->metaObject();
  for (const QByteArray& name : formRoot->dynamicPropertyNames()) {
    const int index = meta->indexOfProperty(name.constData());
    // Only properties the target's class declares are written. QObject::setProperty() would
    // instead add an unknown name to the target as a new dynamic property.
    if (index < 0) continue;
    meta->property(index).write(target, formRoot->property(name.constData()));
  }
}

std::unique_ptr<ViewController> Segue::takeViewDestination() {
  // The type is checked before release(), so a destination of another type stays owned by the
  // segue and nullptr is returned.
  if (!qobject_cast<ViewController*>(destination_.get())) return nullptr;
  return std::unique_ptr<ViewController>(static_cast<ViewController*>(destination_.release()));
}

void Segue::perform() {
  if (auto* wc = qobject_cast<BaseWindowController*>(destination_.get())) {
    // A window controller can only be shown by a Window segue; for any other kind nothing happens
    // and the segue keeps the destination.
    if (kind_ != SegueKind::Window) return;
    // The window scene lives until its window closes; its window then deletes it.
    destination_.release();
    // Deletion is deferred to the event loop, so the controller is still alive while its window
    // finishes closing.
    QObject::connect(wc->window(), &Window::willClose, wc, &QObject::deleteLater);
    wc->showWindow();
    return;
  }
  std::unique_ptr<ViewController> vc = takeViewDestination();
  switch (kind_) {
    case SegueKind::Window:
    case SegueKind::Custom:
      // A custom segue without a class of its own shows its destination as a window.
      source_->presentAsWindow(std::move(vc));
      break;
    case SegueKind::Modal:
      source_->presentAsModalWindow(std::move(vc));
      break;
    case SegueKind::Sheet:
      source_->presentAsSheet(std::move(vc));
      break;
    case SegueKind::Popover: {
      // Without an anchor the popover points at the source's whole view. The rectangle is in the
      // widget's own coordinates: a button of 120 by 24 gives origin 0, 0 and size 120 by 24.
      QWidget* relativeTo = anchor ? anchor : source_->view();
      source_->presentInPopover(
          std::move(vc), Rect{{0, 0}, {double(relativeTo->width()), double(relativeTo->height())}},
          relativeTo);
      break;
    }
    case SegueKind::Embed:
      if (vc) embed(source_, std::move(vc), container ? container : source_->view());
      break;
  }
}

Storyboard& Storyboard::define(const std::string& name) {
  // The lookup inserts an empty slot for a new name, filled just below. Defining a name again
  // returns the same board with everything added so far.
  auto& slot = registry()[name];
  if (!slot) slot = std::make_unique<Storyboard>(name);
  return *slot;
}

Storyboard* Storyboard::named(const std::string& name) {
  // Uses find() because operator[] would leave an empty slot behind for each unknown name.
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second.get();
}

Storyboard& Storyboard::storyboardWithName(const std::string& name) {
  Storyboard* s = named(name);
  if (!s) interfaceFatal("No storyboard named \"" + name + "\"");
  return *s;
}

void Storyboard::addViewController(const std::string& identifier, ViewControllerFactory factory) {
  viewControllers_[identifier] = std::move(factory);
}

void Storyboard::addWindowController(const std::string& identifier,
                                     WindowControllerFactory factory) {
  windowControllers_[identifier] = std::move(factory);
}

void Storyboard::addSegue(SegueSpec entry) {
  segues_.push_back(std::move(entry));
}

void Storyboard::removeSegue(const std::string& source, const std::string& identifier) {
  // Removes every match, embed segues included, although segue() never returns those.
  std::erase_if(segues_, [&](const SegueSpec& s) {
    return s.source == source && s.identifier == identifier;
  });
}

void Storyboard::registerSegueClass(const std::string& name, SegueFactory factory) {
  segueClasses()[name] = std::move(factory);
}

bool Storyboard::hasController(const std::string& identifier) const {
  return viewControllers_.count(identifier) || windowControllers_.count(identifier);
}

std::unique_ptr<QObject> Storyboard::instantiateController(const std::string& identifier) {
  // View controllers are searched first, so an identifier registered in both tables yields the
  // view controller. Identifier and storyboard are set after the factory returns, so a
  // controller's constructor cannot use them yet.
  if (auto it = viewControllers_.find(identifier); it != viewControllers_.end()) {
    std::unique_ptr<ViewController> vc = it->second();
    vc->setIdentifier(identifier);
    vc->setStoryboard(this);
    return vc;
  }
  if (auto it = windowControllers_.find(identifier); it != windowControllers_.end()) {
    std::unique_ptr<BaseWindowController> wc = it->second();
    wc->setIdentifier(identifier);
    wc->setStoryboard(this);
    return wc;
  }
  interfaceFatal("Storyboard \"" + name_ + "\" has no controller \"" + identifier + "\"");
}

std::unique_ptr<ViewController> Storyboard::instantiateViewController(
    const std::string& identifier) {
  std::unique_ptr<QObject> c = instantiateController(identifier);
  if (!qobject_cast<ViewController*>(c.get())) {
    interfaceFatal("Controller \"" + identifier + "\" of storyboard \"" + name_ +
                   "\" is no view controller");
  }
  return std::unique_ptr<ViewController>(static_cast<ViewController*>(c.release()));
}

std::unique_ptr<BaseWindowController> Storyboard::instantiateWindowController(
    const std::string& identifier) {
  std::unique_ptr<QObject> c = instantiateController(identifier);
  if (!qobject_cast<BaseWindowController*>(c.get())) {
    interfaceFatal("Controller \"" + identifier + "\" of storyboard \"" + name_ +
                   "\" is no window controller");
  }
  return std::unique_ptr<BaseWindowController>(static_cast<BaseWindowController*>(c.release()));
}

std::unique_ptr<QObject> Storyboard::instantiateInitialController() {
  // initial_ must name a registered controller by now, or instantiateController() aborts.
  return instantiateController(initial_);
}

const Storyboard::SegueSpec* Storyboard::segue(const std::string& source,
                                               const std::string& identifier) const {
  for (const SegueSpec& s : segues_) {
    // The first match in order of addition wins, and embed segues are left to embedSegues(). The
    // result points into segues_, so do not keep it across addSegue() or removeSegue().
    if (s.source == source && s.identifier == identifier && s.kind != SegueKind::Embed) return &s;
  }
  return nullptr;
}

std::vector<const Storyboard::SegueSpec*> Storyboard::embedSegues(const std::string& source) const {
  std::vector<const SegueSpec*> out;
  for (const SegueSpec& s : segues_) {
    if (s.source == source && s.kind == SegueKind::Embed) out.push_back(&s);
  }
  return out;
}

std::unique_ptr<Segue> Storyboard::makeSegue(const SegueSpec& entry, ViewController* source,
                                             std::unique_ptr<QObject> destination) const {
  if (entry.kind == SegueKind::Custom) {
    auto it = segueClasses().find(entry.customClass);
    // A custom class nobody registered falls through to a plain Segue of kind Custom, which
    // perform() presents as a window. The destination is moved on one path only, so it is still
    // intact for the fallback.
    if (it != segueClasses().end())
      return it->second(entry.identifier, source, std::move(destination));
  }
  return std::make_unique<Segue>(entry.identifier, source, std::move(destination), entry.kind);
}

}  // namespace wk

/*
 * Each perform() moves the destination controller out of the segue into a container controller,
 * gives the views layers, resizing masks and, apart from the window variant, sizes, and then
 * starts a transition whose kind comes from the identifier. The container is the source's parent
 * in three of the segues and the source itself in AnimationSegueChild and AnimationSegueSub. Child
 * order carries the state between steps: dropping the old controller means dropping child 0, so a
 * destination inserted by index next to an existing child goes in at 1. The size and mask calls
 * must name views whose controllers are still alive, which is why the removal comes last or in the
 * completion.
 */
#include "widgets/segues/animated_segues.h"

#include <QPointer>
#include <array>
#include <string_view>

#include "platform/ui/layer.h"
#include "platform/ui/transition.h"
#include "platform/ui/window.h"

namespace wk {

namespace {

constexpr int kFollowBoth = kViewWidthSizable | kViewHeightSizable;  // 18

// Drops the parent's first child; it goes once the current turn is over, as it may be the
// controller whose segue is running.
void removeFirstChild(ViewController* parent) {
  // The completions pass a weak pointer that may have gone null by then, and the child list may
  // have been emptied meanwhile; both cases end here.
  if (!parent || parent->childViewControllers().empty()) return;
  // Detaching hands back ownership, and release() gives it up so that deleteLater() alone destroys
  // the controller. Destroying it here could pull the running segue's source from under perform().
  parent->childViewControllers().front()->removeFromParentViewController().release()->deleteLater();
}

// Only the size changes; the frame is read first so that the view keeps its origin.
void setSize(QWidget* view, Size size) {
  Rect f = viewFrame(view);
  f.size = size;
  setViewFrame(view, f);
}

void setMasks(int mask, std::initializer_list<ViewController*> controllers) {
  for (ViewController* c : controllers) setAutoresizingMask(c->view(), mask);
}

// Layer-backed views, in the order given.
void backWithLayers(std::initializer_list<ViewController*> controllers) {
  for (ViewController* c : controllers) viewLayer(c->view());
}

// The source shows the destination in place of its first child, sized like the source.
void swapFirstChild(ViewController* source, std::unique_ptr<ViewController> owned,
                    const std::string& identifier, std::function<void()> completion) {
  // Callers must have checked that the source has a child, since front() on an empty list is
  // undefined.
  ViewController* first = source->childViewControllers().front();
  // Index 1 leaves the outgoing child at 0, where removeFirstChild looks for it once the
  // transition completes.
  ViewController* destination = source->insertChildViewController(std::move(owned), 1);
  const Size size = viewFrame(source->view()).size;
  backWithLayers({destination, source});
  setMasks(kFollowBoth, {source, destination});
  setSize(destination->view(), size);
  transitionFromViewController(source, first, destination, segueTransitionOptions(identifier),
                               std::move(completion));
  destination->view()->update();
}

}  // namespace

int segueTransitionOptions(const std::string& identifier) {
  // Without a "_" find() returns npos and substr() takes the whole identifier as the key.
  const std::string_view key = std::string_view(identifier).substr(0, identifier.find('_'));
  static constexpr std::array<std::string_view, 4> kinds = {"Verse", "Image", "Audio", "Video"};
  // A key such as "ImageTheme2" matches: 11 characters are 5 + 6, then come "Image", "Theme" and a
  // digit from 0 to 3. "ImageTheme4" fails on the digit and falls through to the table. The length
  // test must stay first, as it keeps the later substr() and back() within the key.
  for (std::string_view kind : kinds)
    if (key.size() == kind.size() + 6 && key.substr(0, kind.size()) == kind &&
        key.substr(kind.size(), 5) == "Theme" && key.back() >= '0' && key.back() <= '3')
      return TransitionSlideLeft;
  struct Row {
    std::string_view key;
    int option;
  };
  static constexpr Row rows[] = {{"SlideLeft", TransitionSlideLeft},
                                 {"SlideUp", TransitionSlideUp},
                                 {"SlideRight", TransitionSlideRight},
                                 {"SlideDown", TransitionSlideDown},
                                 {"SlideBackward", TransitionSlideBackward},
                                 {"SlideForward", TransitionSlideForward},
                                 {"Crossfade", TransitionCrossfade},
                                 {"AllowUserInteraction", TransitionAllowUserInteraction}};
  // The match is exact and case-sensitive, so "slideleft" gives TransitionNone.
  for (const Row& r : rows)
    if (r.key == key) return r.option;
  return TransitionNone;
}

// The sizes are given before the transition starts, so that the views slide in at the size they
// end with.

void AnimationSegue::perform() {
  ViewController* source = sourceController();
  ViewController* parent = source ? source->parentViewController() : nullptr;
  // Checked before takeViewDestination(), so that a segue that cannot run keeps its destination.
  if (!destinationController() || !parent) return;
  ViewController* destination = parent->addChildViewController(takeViewDestination());
  if (!destination) return;
  backWithLayers({parent, source, destination});
  const Size size = viewFrame(parent->view()).size;
  setMasks(kFollowBoth, {parent, source, destination});
  setSize(source->view(), size);
  setSize(destination->view(), size);
  // The completion can run after the parent is gone, so it holds the parent weakly.
  QPointer<ViewController> weakParent(parent);
  transitionFromViewController(parent, source, destination, segueTransitionOptions(identifier()),
                               [weakParent] { removeFirstChild(weakParent); });
}

void AnimationSegueChild::perform() {
  ViewController* source = sourceController();
  // Ownership is taken before the checks, so an early return destroys the destination along with
  // this local.
  std::unique_ptr<ViewController> owned = takeViewDestination();
  if (!source || !owned) return;
  // With no child to replace there is nothing to animate from, so the destination is simply
  // embedded over the source's view.
  if (source->childViewControllers().empty()) {
    ViewController* destination = source->insertChildViewController(std::move(owned), 0);
    QWidget* view = destination->view();
    view->setParent(source->view());
    setViewFrame(view, viewFrame(source->view()));
    // Changing a widget's parent hides it in Qt, so it has to be shown again.
    view->show();
    view->raise();
    setMasks(kFollowBoth, {source, destination});
    return;
  }
  QPointer<ViewController> weakSource(source);
  swapFirstChild(source, std::move(owned), identifier(),
                 [weakSource] { removeFirstChild(weakSource); });
}

void AnimationSeguePop::perform() {
  ViewController* source = sourceController();
  ViewController* parent = source ? source->parentViewController() : nullptr;
  if (!destinationController() || !parent) return;
  ViewController* destination = parent->insertChildViewController(takeViewDestination(), 1);
  if (!destination) return;
  const Size size = viewFrame(parent->view()).size;
  backWithLayers({source, destination, parent});
  // Only the height follows the container here; the other segues let the width follow too.
  setMasks(kViewHeightSizable, {parent, source, destination});
  setSize(source->view(), size);
  setSize(destination->view(), size);
  transitionFromViewController(parent, source, destination, segueTransitionOptions(identifier()));
  // The first child is detached as soon as the transition call returns, without waiting for a
  // completion; its deletion still waits for the event loop.
  removeFirstChild(parent);
}

void AnimationSegueSub::perform() {
  ViewController* source = sourceController();
  std::unique_ptr<ViewController> owned = takeViewDestination();
  if (!source || !owned || source->childViewControllers().empty()) return;
  // The empty completion removes nothing, so the previous first child stays at index 0 behind the
  // inserted one.
  swapFirstChild(source, std::move(owned), identifier(), {});
}

void AnimationSegueWin::perform() {
  ViewController* source = sourceController();
  ViewController* parent = source ? source->parentViewController() : nullptr;
  if (!destinationController() || !parent) return;
  Window* window = parent->window();
  // A parent outside a window ends the segue before the destination is taken or any child list
  // changes.
  if (!window) return;
  ViewController* destination = parent->insertChildViewController(takeViewDestination(), 1);
  if (!destination) return;
  // Read before the transition starts, because the window is to take the destination's own size
  // and not the parent's.
  const Size d = viewFrame(destination->view()).size;
  backWithLayers({source, destination, parent});
  transitionFromViewController(parent, source, destination, segueTransitionOptions(identifier()));
  // The masks are set before the window frame changes, so that they already apply when the resize
  // reaches the views.
  setMasks(kFollowBoth, {parent, source, destination});
  const Rect w = window->frame();
  const Size p = viewFrame(parent->view()).size;
  // Half of the growth goes to each side. With a window at (100, 100), a parent view of 400 x 300
  // and a destination of 600 x 500, the origin moves by 100 both ways to (0, 0).
  window->setFrame({w.origin.x - (d.width - p.width) * 0.5,
                    w.origin.y - (d.height - p.height) * 0.5, d.width, d.height});
  removeFirstChild(parent);
}

void registerAnimatedSegues() {
  static bool done = false;
  if (done) return;
  done = true;
  // Forms refer to these strings, so they must stay as they are even if a class is renamed.
  Storyboard::registerSegueClass("AnimationSegue", segueFactoryOf<AnimationSegue>());
  Storyboard::registerSegueClass("AnimationSegueChild", segueFactoryOf<AnimationSegueChild>());
  Storyboard::registerSegueClass("AnimationSeguePop", segueFactoryOf<AnimationSeguePop>());
  Storyboard::registerSegueClass("AnimationSegueSub", segueFactoryOf<AnimationSegueSub>());
  Storyboard::registerSegueClass("AnimationSegueWin", segueFactoryOf<AnimationSegueWin>());
}

}  // namespace wk

// ViewController: owns a view (loaded on first use, usually from a form), its ordered child
// controllers and the controllers it presents. The load, appear and disappear steps are virtual;
// segues are looked up in the controller's storyboard by identifier. Controllers are QObjects so
// that forms set their inspectable properties and actions reach them by name.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/graphics/geometry.h"

namespace wk {

class Storyboard;
class Segue;
class Window;
class Popover;

enum class PresentationKind { None, Window, Modal, Sheet, Popover, Embedded };

class ViewController : public QObject {
  Q_OBJECT

 public:
  ViewController();
  ~ViewController() override;

  // The view, loaded (loadView, then viewDidLoad) on first use.
  QWidget* view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Sets the view without loading (no viewDidLoad).
  void setView(QWidget* view);
  // How loadView builds the view: the storyboard sets the form's set-up here.
  void setViewBuilder(std::function<QWidget*(ViewController*)> builder) {
    builder_ = std::move(builder);
  }
  // The scheduler the view's tree runs its timing on (see setViewScheduler): given to the view
  // when it is made, before its form's views are set up (formViewBuilder asks for it), or at
  // once when it is loaded already. Without one the view finds its ancestors' scheduler.
  void setViewSchedulerSource(SchedulerSource source);
  // Gives view this controller's scheduler source and view wiring, if it has them.
  void adoptViewScheduler(QWidget* view) const;
  // What else every view this controller makes is given with its scheduler, before its form's
  // views are set up (the screens' URL session, say); at once to a view loaded already.
  void setViewWiring(std::function<void(QWidget*)> wiring);

  virtual void loadView();
  virtual void awakeFromNib() {}
  virtual void viewDidLoad() {}
  virtual void viewWillAppear() {}
  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  virtual void viewDidDisappear() {}

  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string id) { identifier_ = std::move(id); }
  Storyboard* storyboard() const { return storyboard_; }
  void setStoryboard(Storyboard* s) { storyboard_ = s; }

  // Children, in order; the parent owns them. Adding a child that has a parent moves it.
  ViewController* parentViewController() const { return parent_; }
  std::vector<ViewController*> childViewControllers() const { return pointers(children_); }
  ViewController* addChildViewController(std::unique_ptr<ViewController> child);
  ViewController* insertChildViewController(std::unique_ptr<ViewController> child,
                                            std::size_t index);
  // Leaves the parent; the caller takes the controller (nullptr when it had no parent).
  std::unique_ptr<ViewController> removeFromParentViewController();

  // Segues of this controller's storyboard. An identifier the storyboard lacks stops the
  // program with a message naming the storyboard and the segue.
  virtual bool shouldPerformSegue(const std::string& identifier, QObject* sender);
  void performSegue(const std::string& identifier, QObject* sender = nullptr);
  virtual void prepareForSegue(Segue& segue, QObject* sender);

  // Presentation. The presenter owns what it presents; a dismissed controller goes on a later
  // turn, as it may be dismissing itself.
  void presentAsWindow(std::unique_ptr<ViewController> vc);
  void presentAsModalWindow(std::unique_ptr<ViewController> vc);
  void presentAsSheet(std::unique_ptr<ViewController> vc);
  void presentInPopover(std::unique_ptr<ViewController> vc, Rect positioningRect,
                        QWidget* relativeTo);
  void dismissViewController(ViewController* vc);
  // Dismisses this controller from its presenter.
  void dismiss();
  ViewController* presentingViewController() const { return presenting_; }
  std::vector<ViewController*> presentedViewControllers() const { return pointers(presented_); }
  PresentationKind presentationKind() const { return presentation_; }

  // The window the view is in; nullptr when none.
  Window* window() const;
  // The window made for a window, modal or sheet presentation.
  Window* presentationWindow() const { return ownWindow_.get(); }
  Popover* presentationPopover() const { return popover_.get(); }

 private:
  using Owned = std::vector<std::unique_ptr<ViewController>>;
  static std::vector<ViewController*> pointers(const Owned& owned);
  ViewController* takePresented(std::unique_ptr<ViewController> vc, PresentationKind kind);
  void present(std::unique_ptr<ViewController> vc, PresentationKind kind);
  void presentationEnded();
  void embedScenes();

  QPointer<QWidget> view_;
  std::function<QWidget*(ViewController*)> builder_;
  SchedulerSource schedulerSource_;
  std::function<void(QWidget*)> wiring_;
  std::string identifier_;
  Storyboard* storyboard_ = nullptr;
  ViewController* parent_ = nullptr;
  Owned children_;
  ViewController* presenting_ = nullptr;
  Owned presented_;
  PresentationKind presentation_ = PresentationKind::None;
  std::unique_ptr<Window> ownWindow_;
  std::unique_ptr<Popover> popover_;
  bool loading_ = false;
};

// BaseWindowController: owns a window and shows a content controller in it. windowDidLoad runs
// once, the first time the window is asked for.
class BaseWindowController : public QObject {
  Q_OBJECT

 public:
  BaseWindowController();
  ~BaseWindowController() override;

  Window* window();
  bool isWindowLoaded() const { return window_ != nullptr; }
  // Takes the window.
  void setWindow(std::unique_ptr<Window> window);
  void setWindowBuilder(std::function<std::unique_ptr<Window>()> builder) {
    builder_ = std::move(builder);
  }
  virtual void windowDidLoad() {}

  ViewController* contentViewController() const { return content_.get(); }
  // Takes the controller and shows its view in the window.
  void setContentViewController(std::unique_ptr<ViewController> vc);

  void showWindow();
  void close();

  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string id) { identifier_ = std::move(id); }
  Storyboard* storyboard() const { return storyboard_; }
  void setStoryboard(Storyboard* s) { storyboard_ = s; }

 private:
  std::unique_ptr<Window> window_;
  std::function<std::unique_ptr<Window>()> builder_;
  std::unique_ptr<ViewController> content_;
  std::string identifier_;
  Storyboard* storyboard_ = nullptr;
};

// A view builder that makes a controller's view from a form class generated by uic.
template <class Form>
std::function<QWidget*(ViewController*)> formViewBuilder() {
  return [](ViewController* owner) {
    auto* view = new QWidget;
    if (owner) owner->adoptViewScheduler(view);
    Form form;
    form.setupUi(view);
    return view;
  };
}

}  // namespace wk

// Storyboard: a named registry of controller factories and segues, standing in for an
// interface file that holds several scenes. Each instantiation makes a new controller whose view
// loads from its form; inspectable properties a form gives on its top-level widget are set on
// the controller before its awake step. An identifier the storyboard lacks stops the program with
// a message naming both.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/view_controller.h"

namespace wk {

enum class SegueKind { Window, Modal, Sheet, Popover, Embed, Custom };

class Segue {
 public:
  Segue(std::string identifier, ViewController* source, std::unique_ptr<QObject> destination,
        SegueKind kind)
      : identifier_(std::move(identifier)),
        source_(source),
        destination_(std::move(destination)),
        kind_(kind) {}
  virtual ~Segue() = default;

  const std::string& identifier() const { return identifier_; }
  ViewController* sourceController() const { return source_; }
  // A ViewController, or a BaseWindowController for a window segue to a window scene. The
  // segue owns it until perform hands it on; one never handed on goes with the segue.
  QObject* destinationController() const { return destination_.get(); }
  std::unique_ptr<QObject> takeDestination() { return std::move(destination_); }
  // The destination when it is a view controller (nullptr otherwise, and then it stays).
  std::unique_ptr<ViewController> takeViewDestination();
  SegueKind kind() const { return kind_; }
  // Presents the destination as the kind says; custom segues override it.
  virtual void perform();
  // A view the popover anchors to (the sender's view when it is one).
  QWidget* anchor = nullptr;
  // The view an embed segue fills.
  QWidget* container = nullptr;

 private:
  std::string identifier_;
  ViewController* source_;
  std::unique_ptr<QObject> destination_;
  SegueKind kind_;
};

class Storyboard {
 public:
  using ViewControllerFactory = std::function<std::unique_ptr<ViewController>()>;
  using WindowControllerFactory = std::function<std::unique_ptr<BaseWindowController>()>;
  using SegueFactory = std::function<std::unique_ptr<Segue>(
      std::string identifier, ViewController* source, std::unique_ptr<QObject> destination)>;

  struct SegueSpec {
    std::string source;       // controller identifier
    std::string identifier;   // segue identifier ("" for an embed segue)
    std::string destination;  // controller identifier
    SegueKind kind;
    std::string customClass;  // registered segue class of a custom segue
    std::string container;    // embed: objectName of the container view in the source's form
  };

  explicit Storyboard(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Registers (or returns) the storyboard of that name; lookups of unknown names give nullptr.
  static Storyboard& define(const std::string& name);
  static Storyboard* named(const std::string& name);
  // A registered storyboard or a stop with a message naming it.
  static Storyboard& storyboardWithName(const std::string& name);

  void addViewController(const std::string& identifier, ViewControllerFactory factory);
  void addWindowController(const std::string& identifier, WindowControllerFactory factory);
  void setInitialController(const std::string& identifier) { initial_ = identifier; }
  void addSegue(SegueSpec entry);
  // Drops the segues of that source and identifier (a scene set that goes away).
  void removeSegue(const std::string& source, const std::string& identifier);
  static void registerSegueClass(const std::string& name, SegueFactory factory);

  bool hasController(const std::string& identifier) const;
  // A new controller: a ViewController or a BaseWindowController.
  std::unique_ptr<QObject> instantiateController(const std::string& identifier);
  std::unique_ptr<ViewController> instantiateViewController(const std::string& identifier);
  std::unique_ptr<BaseWindowController> instantiateWindowController(const std::string& identifier);
  std::unique_ptr<QObject> instantiateInitialController();

  const SegueSpec* segue(const std::string& source, const std::string& identifier) const;
  std::vector<const SegueSpec*> embedSegues(const std::string& source) const;
  std::unique_ptr<Segue> makeSegue(const SegueSpec& entry, ViewController* source,
                                   std::unique_ptr<QObject> destination) const;

 private:
  std::string name_, initial_;
  std::map<std::string, ViewControllerFactory> viewControllers_;
  std::map<std::string, WindowControllerFactory> windowControllers_;
  std::vector<SegueSpec> segues_;
};

// The factory of a segue class T (a Segue subclass with Segue's constructor), for
// registerSegueClass; the segue is of kind Custom.
template <class T>
Storyboard::SegueFactory segueFactoryOf() {
  return [](std::string identifier, ViewController* source, std::unique_ptr<QObject> destination) {
    return std::unique_ptr<Segue>(std::make_unique<T>(std::move(identifier), source,
                                                      std::move(destination), SegueKind::Custom));
  };
}

// Copies the dynamic properties of a form's top-level widget onto target where target declares
// a property of the same name.
void applyInspectables(QObject* target, const QWidget* formRoot);

// Stops the program with a message; used for missing required interface objects.
[[noreturn]] void interfaceFatal(const std::string& message);

}  // namespace wk

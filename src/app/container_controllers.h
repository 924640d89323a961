// Containers that embed a controller of another interface file: when the container's view
// loads, it makes a new controller from that file, takes it as its first child and shows its
// view filling itself. A missing file or controller stops the program with a message.
#pragma once

#include "platform/ui/view_controller.h"

namespace wk {

class ListContainer : public ViewController {
  Q_OBJECT

 public:
  void viewDidLoad() override;
};

class DetailsContainer : public ViewController {
  Q_OBJECT

 public:
  void viewDidLoad() override;
};

// The shared embedding step: storyboard by name, controller by identifier.
void embedFromStoryboard(ViewController* container, const std::string& storyboard,
                         const std::string& identifier);

}  // namespace wk

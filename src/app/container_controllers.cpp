/*
 * Both containers run the same embedding step once the base class has loaded the view; they differ
 * only in the storyboard and identifier they pass.
 */
#include "app/container_controllers.h"

#include <QVBoxLayout>

#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"

namespace wk {

void embedFromStoryboard(ViewController* container, const std::string& storyboard,
                         const std::string& identifier) {
  ViewController* child = container->insertChildViewController(
      Storyboard::storyboardWithName(storyboard).instantiateViewController(identifier), 0);
  QWidget* own = container->view();
  QWidget* childView = child->view();
  // Read before the layout below can resize the child: the container takes over this rectangle,
  // position included, as its own starting frame.
  const QRect laidOut = childView->geometry();
  addSubview(own, childView);
  own->setGeometry(laidOut);
  // Both follow the window's size.
  for (QWidget* w : {own, childView}) {
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  // A layout the container already has is kept, margins included, and the child joins it.
  if (!own->layout()) {
    auto* layout = new QVBoxLayout(own);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  own->layout()->addWidget(childView);
}

void ListContainer::viewDidLoad() {
  ViewController::viewDidLoad();
  embedFromStoryboard(this, "HBN", "HBN");
}

void DetailsContainer::viewDidLoad() {
  ViewController::viewDidLoad();
  embedFromStoryboard(this, "Details", "StoryWeatherDetails");
}

}  // namespace wk

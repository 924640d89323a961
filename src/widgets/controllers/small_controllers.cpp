#include "widgets/controllers/small_controllers.h"

#include <QMouseEvent>
#include <QPalette>

#include "platform/ui/window.h"

namespace wk {

std::string viewAppearanceName(const QWidget* view) {
  return view ? view->property("appearanceName").toString().toStdString() : std::string();
}

SplitViewLiteDivider::SplitViewLiteDivider(QWidget* parent) : QSplitter(parent) {
  setHandleWidth(0);
}

SplitViewLiteDivider::SplitViewLiteDivider(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
  setHandleWidth(0);
}

void setVibrantDarkAppearance(QWidget* view) {
  view->setProperty("appearanceName", QString::fromUtf8(kVibrantDarkAppearance.data(),
                                                        qsizetype(kVibrantDarkAppearance.size())));
  // Dark panels with light text, whatever the desktop's own palette.
  QPalette dark = view->palette();
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(45, 45, 45));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(50, 50, 50));
  dark.setColor(QPalette::ButtonText, Qt::white);
  // A field's hint reads at 4.5:1 on the dark field (the light palette's hint is a dim black).
  dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
  view->setPalette(dark);
}

void DarkVC::viewWillAppear() {
  if (Window* w = window()) w->setAppearanceName(std::string(kVibrantDarkAppearance));
  setVibrantDarkAppearance(view());
}

NavigationButton::NavigationButton(QWidget* parent) : QPushButton(parent) {}

void NavigationButton::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  // Whatever the click did, a navigation button ends up on.
  if (isCheckable()) setChecked(true);
}

}  // namespace wk

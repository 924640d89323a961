// Small classes the forms create by name: SplitViewLiteDivider, a splitter whose dividers
// neither show nor take space; DarkVC, a controller that gives its view (and its window, once
// it has one) the dark vibrant appearance each time it is about to appear; NavigationButton, a
// checkable button that is on after every click, even one dragged off it.
#pragma once

#include <QPushButton>
#include <QSplitter>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/ui/view_controller.h"

namespace wk {

// The appearance name DarkVC gives its window and view.
inline constexpr std::string_view kVibrantDarkAppearance = "VibrantDark";

// A view's appearance name ("" when it has none of its own).
std::string viewAppearanceName(const QWidget* view);
// Gives the view (and the views in it) the dark vibrant appearance: its name and a dark palette.
void setVibrantDarkAppearance(QWidget* view);

class SplitViewLiteDivider : public QSplitter {
  Q_OBJECT

 public:
  explicit SplitViewLiteDivider(QWidget* parent = nullptr);
  explicit SplitViewLiteDivider(Qt::Orientation orientation, QWidget* parent = nullptr);

  Color dividerColor() const { return Color{0, 0, 0, 0}; }
  double dividerThickness() const { return 0.0; }
};

class DarkVC : public ViewController {
  Q_OBJECT

 public:
  void awakeFromNib() override {}
  void viewWillAppear() override;
};

class NavigationButton : public QPushButton {
  Q_OBJECT

 public:
  explicit NavigationButton(QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace wk

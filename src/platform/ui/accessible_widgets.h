// Widgets that assistive technology reads differently from their Qt base: a top-level window of
// the program is a frame named by its title (a plain top-level widget reads as a nameless
// filler), and a decorative label whose text a neighbour already speaks (the temperature's unit
// letter) is marked not there, so the neighbour's phrase is read once and whole. Plain containers
// and stacks of pages (whatever made them) offer only the children they show.
#pragma once

#include <QLabel>
#include <QWidget>

namespace wk {

class FrameWidget : public QWidget {
  Q_OBJECT

 public:
  explicit FrameWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

class DecorativeLabel : public QLabel {
  Q_OBJECT

 public:
  explicit DecorativeLabel(QWidget* parent = nullptr);
};

}  // namespace wk

// What the control tests share: a virtual clock, the bundle of test images, the view members forms
// use, a settings store for the interface style, the controls form loaded and awake, and pointer
// events sent the way the window system sends them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <filesystem>

#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "test_images.h"
#include "test_support.h"
#include "ui_controls.h"
#include "widgets/views/view_categories.h"

namespace wk::testing {

// Base class for the control and image view tests. The order of the members matters: clock, dir
// and defaults come before the scoped objects that refer to them, and root comes after all of
// these, so that it and the controls it still owns are destroyed while the scheduler, bundle and
// settings are in place.
class ControlTest : public ::testing::Test {
 protected:
  ControlTest() {
    installViewCategories();
    setColorAccent(&root, false);
  }
  ~ControlTest() override {
    setColorAccent(&root, false);
    QApplication::setPalette(savedPalette_);
  }

  // Awakening has to follow setupUi, since it works on the views that setupUi has placed under
  // root.
  void loadForm() {
    form.setupUi(&root);
    awakeViewsFromNib(&root);
  }
  // The accent is read from the palette's Highlight colour. The palette belongs to the whole
  // application, so the destructor puts the saved one back for the next test.
  void setAccent(const QColor& accent) {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Highlight, accent);
    QApplication::setPalette(p);
  }
  void setDark(bool dark) {
    defaults.setGlobalDomain({{"AppleInterfaceStyle", Value(dark ? "Dark" : "Light")}});
  }

  // sendEvent delivers the event before it returns, so a test can check the result on the next
  // line. The real pointer is not moved.
  static void enter(QWidget* view, QPointF at = {2, 2}) {
    QEnterEvent event(at, view->mapTo(view->window(), at), view->mapToGlobal(at));
    QCoreApplication::sendEvent(view, &event);
  }
  static void leave(QWidget* view) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(view, &event);
  }
  static void moveTo(QWidget* view, QPointF at) {
    QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  }

  ManualScheduler clock;
  ScopedScheduler scheduled{clock};
  TempDir dir;
  ScopedMainBundle bundle{testImageBundle(dir.path(), sourceDir())};
  DefaultsStore defaults;
  ScopedStandardDefaults standardDefaults{defaults};
  QWidget root;
  Ui::ControlsForm form;

 private:
  // Initialised before the constructor body and before any test code runs, so it holds the palette
  // as it was before setAccent.
  QPalette savedPalette_ = QApplication::palette();
};

// A view without a layer and a layer without a background both read as transparent black, so tests
// can't tell these two apart.
inline Color layerBackground(const QWidget* view) {
  const Layer* layer = existingViewLayer(view);
  return layer && layer->backgroundColor() ? *layer->backgroundColor() : Color{0, 0, 0, 0};
}
inline Color layerBorder(const QWidget* view) {
  const Layer* layer = existingViewLayer(view);
  return layer && layer->borderColor() ? *layer->borderColor() : Color{0, 0, 0, 0};
}
inline Color rgb(int r, int g, int b) {
  return Color::rgb255(r, g, b);
}

}  // namespace wk::testing

namespace wk::testing {

// Colours compared to 8 bits, as forms give them.
inline ::testing::AssertionResult sameColor(const Color& a, const Color& b) {
  // Half of one 8-bit step, about 0.00196: rounding to 8 bits passes, while neighbouring values
  // such as 230 and 231 differ. Channels are not clamped, so a shifted value of -0.1 does not
  // match 0.
  const auto close = [](double x, double y) { return std::abs(x - y) < 0.5 / 255; };
  if (close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) &&
      close(a.alpha, b.alpha))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.red << ", " << a.green << ", " << a.blue << ", " << a.alpha << ") vs ("
         << b.red << ", " << b.green << ", " << b.blue << ", " << b.alpha << ")";
}

}  // namespace wk::testing

/*
 * Keeps a window model and the Qt widget that shows it in step. Setters store a value and pass it
 * to the widget, those for style, buttons, level and background through applyChrome(), which works
 * out the window flags and ends in the translucency check that a compositor change also runs.
 * Frames are y-up in the model and y-down in Qt; a frame set by the program and a move made by the
 * user both end in frameChangedByDesktop(), which stores and autosaves the result. A user's close
 * request is refused in Qt and handed to the model, which asks the delegate and then hides the
 * window.
 */
#include "platform/ui/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/defaults.h"
#include "platform/graphics/rounded_corners.h"
#include "platform/ui/accessible_widgets.h"
#include "platform/ui/compositor.h"
#include "platform/ui/view_controller.h"

namespace wk {

namespace {

// Width in pixels of the band along each edge where a press on a frameless window resizes it.
constexpr int kResizeMargin = 6;

// Both toQt() and fromQt() measure from this rectangle, so with no screen the fixed fallback still
// keeps them each other's inverse.
QRect primaryScreenGeometry() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1280, 1024);
}

// The available area (without panels) of the screen that holds most of the rectangle.
QRect availableAreaFor(QRect r) {
  // The centre point picks the screen; a rectangle whose centre lies on none gets the primary one.
  QScreen* best = QGuiApplication::screenAt(r.center());
  if (!best) best = QGuiApplication::primaryScreen();
  return best ? best->availableGeometry() : primaryScreenGeometry();
}

std::string autosaveKey(const std::string& name) {
  return "Window Frame " + name;
}

// Reads x, y, width and height parted by spaces: "10 20 300 200" gives origin (10, 20) and size
// 300 x 200. Text after the fourth number is ignored; a missing number or an empty size gives
// nothing.
std::optional<Rect> parseFrame(const std::string& text) {
  double v[4];
  const char* p = text.data();
  const char* end = p + text.size();
  for (double& d : v) {
    while (p < end && *p == ' ') ++p;
    auto [next, ec] = std::from_chars(p, end, d);
    // from_chars also accepts "inf" and "nan", which could not be turned into pixels later.
    if (ec != std::errc() || !std::isfinite(d)) return std::nullopt;
    p = next;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Rect{{v[0], v[1]}, {v[2], v[3]}};
}

// True when some part of the frame, at least a title bar's worth, lies on a screen.
bool onSomeScreen(Rect frame) {
  const QRect r = Window::toQt(frame);
  for (QScreen* s : QGuiApplication::screens()) {
    // Each screen is tested alone: 30 pixels of width on each of two screens do not add up to the
    // 40 needed. Rectangles that do not meet give width 0.
    const QRect shared = s->geometry().intersected(r);
    if (shared.width() >= 40 && shared.height() >= 20) return true;
  }
  return false;
}

// to_chars writes the shortest text that reads back as the same double, so parseFrame() returns
// the frame exactly. A double takes at most 24 characters, so four with three spaces need 99 of
// the 128.
std::string formatFrame(Rect r) {
  char buf[128];
  char* p = buf;
  char* end = buf + sizeof buf;
  for (double d : {r.origin.x, r.origin.y, r.size.width, r.size.height}) {
    if (p != buf) *p++ = ' ';
    p = std::to_chars(p, end - 1, d).ptr;
  }
  return std::string(buf, p);
}

}  // namespace

// Paints last over the window's widgets in the backing store and clears its round corners there;
// only while the desktop shows through the window (elsewhere they would turn black).
class CornerCut : public QWidget {
 public:
  explicit CornerCut(QWidget* window) : QWidget(window) {
    // The widget covers the whole window, so without this it would take the clicks meant for the
    // content below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QWidget* w = window();
    if (!windowShowsDesktop(w)) return;
    cutWindowCorners(*this, w->size(), windowCornerRadius(w), QPointF());
  }
};

// The Qt window: shows the model's content and reports moves, resizes and close requests. A
// translucent window that nothing composes paints its background opaque under its widgets.
class WindowWidget : public FrameWidget {
 public:
  explicit WindowWidget(Window* model) : model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }

  void setContent(QWidget* content) {
    // Deleting a layout item leaves its widget alive; whether the old view is deleted is decided
    // in Window::setContentView().
    auto* l = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = l->takeAt(0)) delete item;
    if (content) l->addWidget(content);
    // A newly added child is stacked on top, and the corners must be painted after it.
    if (cut_) cut_->raise();
  }

  void setCornerRadius(double radius) {
    setProperty(kCornerRadiusProperty, radius);
    // Once made, the cutter stays: a later radius of 0 only repaints it with the new property. It
    // needs its own show(), as a child added to a visible parent starts hidden.
    if (radius > 0 && !cut_) {
      cut_ = new CornerCut(this);
      cut_->setGeometry(rect());
      cut_->show();
    }
    if (cut_) {
      cut_->raise();
      cut_->update();
    }
  }

  // Whether the native window has an alpha channel: X11 fixes it when the window is made.
  bool madeTranslucent() const {
    // Before the native window exists the attribute tells how it will be made; afterwards only the
    // value recorded at its making counts, since the attribute may have changed since.
    return internalWinId() ? madeTranslucent_ : testAttribute(Qt::WA_TranslucentBackground);
  }

  // Everything again, corners included (the GL surface draws its own picture).
  void repaintAll() {
    update();
    for (QWidget* child : findChildren<QWidget*>()) child->update();
  }

 protected:
  bool event(QEvent* e) override {
    // Sent when the native window is made or replaced, so this is the moment to record which kind
    // it got and to work out again whether the desktop shows.
    if (e->type() == QEvent::WinIdChange) {
      madeTranslucent_ = internalWinId() && testAttribute(Qt::WA_TranslucentBackground);
      model_->applyTranslucency();
    }
    return FrameWidget::event(e);
  }
  void paintEvent(QPaintEvent* e) override {
    // What would show the desktop shows this instead, never the black of a clear pixel.
    if (testAttribute(Qt::WA_TranslucentBackground) && !windowShowsDesktop(this))
      QPainter(this).fillRect(e->rect(), palette().brush(QPalette::Window));
  }
  void closeEvent(QCloseEvent* e) override {
    if (closingByModel_) return e->accept();
    // Refusing the event keeps Qt from hiding the widget by itself. The model hides it in
    // orderOut(), so its visible flag and the controller's calls stay in step.
    e->ignore();
    model_->performClose();
  }
  void moveEvent(QMoveEvent*) override {
    model_->frameChangedByDesktop(geometry());
    fitOnceFramed();
  }
  void resizeEvent(QResizeEvent*) override {
    // The cutter is not in the layout, so it has to follow the window's size by hand.
    if (cut_) cut_->setGeometry(rect());
    model_->frameChangedByDesktop(geometry());
    fitOnceFramed();
  }
  // The desktop frames a window after it is shown: its title bar may then reach past the area.
  void fitOnceFramed() {
    // Equal geometries mean that the desktop's frame is not known yet; the flag then waits for a
    // later move or resize.
    if (!model_->fitWhenFramed_ || !isVisible() || frameGeometry() == geometry()) return;
    // Cleared first, because the fitting may move the window and so come back here.
    model_->fitWhenFramed_ = false;
    model_->keepWithinAvailableArea();
  }

  void mousePressEvent(QMouseEvent* e) override {
    QWindow* handle = windowHandle();
    // A press arrives here only where no child widget accepted it, which makes the bare background
    // the handle for moving.
    if (e->button() != Qt::LeftButton || !handle || !model_->isFrameless()) {
      return QWidget::mousePressEvent(e);
    }
    const Qt::Edges edges = edgesAt(e->position().toPoint());
    // Without Resizable, a press at the edge moves the window like one anywhere else. The desktop
    // carries out the drag and reports it back through move and resize events.
    if (edges && (model_->styleMask() & style_mask::Resizable)) {
      handle->startSystemResize(edges);
    } else {
      handle->startSystemMove();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!model_->isFrameless() || !(model_->styleMask() & style_mask::Resizable)) return;
    const Qt::Edges edges = edgesAt(e->position().toPoint());
    // Corners are compared exactly and first, since the single-edge tests below would match them
    // too.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
      setCursor(Qt::SizeFDiagCursor);
    } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
      setCursor(Qt::SizeBDiagCursor);
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
      setCursor(Qt::SizeHorCursor);
    } else if (edges) {
      setCursor(Qt::SizeVerCursor);
    } else {
      unsetCursor();
    }
  }

 private:
  friend class Window;
  // In a window 100 pixels wide, x from 0 to 5 is the left edge and 94 to 99 the right. A point
  // near two sides gets both flags, which makes a corner.
  Qt::Edges edgesAt(QPoint p) const {
    Qt::Edges edges;
    if (p.x() < kResizeMargin) edges |= Qt::LeftEdge;
    if (p.x() >= width() - kResizeMargin) edges |= Qt::RightEdge;
    if (p.y() < kResizeMargin) edges |= Qt::TopEdge;
    if (p.y() >= height() - kResizeMargin) edges |= Qt::BottomEdge;
    return edges;
  }

  // Not owned; the model deletes this widget in its destructor and so outlives it.
  Window* model_;
  bool closingByModel_ = false;
  bool madeTranslucent_ = false;
  QWidget* cut_ = nullptr;  // made with the first radius
};

Window::Window(Rect contentRect, std::uint64_t styleMask)
    : styleMask_(styleMask), frame_(contentRect), widget_(new WindowWidget(this)) {
  // Hover moves without a pressed button must reach the widget for the resize cursors.
  widget_->setMouseTracking(true);
  // Lets a view find the window model it is shown in.
  widget_->setProperty("wkWindow", QVariant::fromValue(static_cast<QObject*>(this)));
  widget_->setGeometry(toQt(frame_));
  applyChrome();
  connect(&CompositorWatch::shared(), &CompositorWatch::compositingChanged, this,
          &Window::applyTranslucency);
}

Window::~Window() {
  // The widget has no Qt parent, so it is deleted here, and Qt deletes the views laid into it as
  // its children.
  delete widget_;
}

QWidget* Window::widget() const {
  return widget_;
}

void Window::setTitle(std::string title) {
  title_ = std::move(title);
  widget_->setWindowTitle(QString::fromStdString(title_));
}

void Window::setTitleVisible(bool visible) {
  titleVisible_ = visible;
  applyChrome();
}

void Window::setStyleMask(std::uint64_t mask) {
  styleMask_ = mask;
  applyChrome();
}

void Window::setTitlebarAppearsTransparent(bool transparent) {
  titlebarTransparent_ = transparent;
  applyChrome();
}

void Window::setBackgroundColor(Color color) {
  background_ = color;
  applyChrome();
}

void Window::setCornerRadius(double radius) {
  // A negative radius counts as square.
  cornerRadius_ = std::max(0.0, radius);
  widget_->setCornerRadius(cornerRadius_);
}

void Window::setAlphaValue(double alpha) {
  alpha_ = alpha;
  widget_->setWindowOpacity(alpha);
}

void Window::setLevel(WindowLevel level) {
  level_ = level;
  applyChrome();
}

bool Window::isStandardButtonHidden(StandardButton b) const {
  switch (b) {
    case StandardButton::Close:
      return closeHidden_;
    case StandardButton::Miniaturize:
      return miniaturizeHidden_;
    case StandardButton::Zoom:
      return zoomHidden_;
  }
  return false;
}

void Window::setStandardButtonHidden(StandardButton b, bool hidden) {
  switch (b) {
    case StandardButton::Close:
      closeHidden_ = hidden;
      break;
    case StandardButton::Miniaturize:
      miniaturizeHidden_ = hidden;
      break;
    case StandardButton::Zoom:
      zoomHidden_ = hidden;
      break;
  }
  applyChrome();
}

bool Window::isFrameless() const {
  return (styleMask_ & style_mask::FullSizeContentView) && titlebarTransparent_ &&
         !keepsDesktopFrame_;
}

void Window::setKeepsDesktopFrame(bool keep) {
  keepsDesktopFrame_ = keep;
  applyChrome();
}

void Window::applyChrome() {
  Qt::WindowFlags flags = Qt::Window;
  // A mask without Titled also drops the desktop's frame, but isFrameless() can still be false
  // then, and the widget leaves mouse moves and resizes alone.
  if (isFrameless() || !(styleMask_ & style_mask::Titled)) {
    flags |= Qt::FramelessWindowHint;
  } else {
    // CustomizeWindowHint turns off Qt's default set of title bar hints, so just the buttons added
    // below are asked for.
    flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if ((styleMask_ & style_mask::Closable) && !closeHidden_) flags |= Qt::WindowCloseButtonHint;
    if ((styleMask_ & style_mask::Miniaturizable) && !miniaturizeHidden_) {
      flags |= Qt::WindowMinimizeButtonHint;
    }
    if ((styleMask_ & style_mask::Resizable) && !zoomHidden_) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (level_ == WindowLevel::Floating) flags |= Qt::WindowStaysOnTopHint;
  // Changing the flags hides the window and may remake its native window, so it is done only on a
  // real difference and a visible window is shown again.
  if (widget_->windowFlags() != flags) {
    const bool shown = widget_->isVisible();
    widget_->setWindowFlags(flags);
    if (shown) widget_->show();
  }
  // Only alpha 0 counts as clear; a colour with alpha 0.5 is painted opaque below, as just its
  // red, green and blue are used.
  const bool clear = background_ && background_->alpha == 0;
  // Made with an alpha channel whether or not a compositor draws now: one may start or stop
  // while the window lives, and the window then only paints differently (applyTranslucency).
  if (widget_->testAttribute(Qt::WA_TranslucentBackground) != clear)
    widget_->setAttribute(Qt::WA_TranslucentBackground, clear);
  applyTranslucency();
  if (background_ && !clear) {
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(static_cast<float>(background_->red),
                                                    static_cast<float>(background_->green),
                                                    static_cast<float>(background_->blue)));
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(true);
  }
}

void Window::applyTranslucency() {
  // The desktop shows only if all three hold: a clear background is wanted, the native window was
  // made with alpha, and a compositor draws now.
  const bool showsDesktop = widget_->testAttribute(Qt::WA_TranslucentBackground) &&
                            widget_->madeTranslucent() && CompositorWatch::shared().isCompositing();
  // A property never set reads as false, so an opaque window returns here without a repaint.
  if (widget_->property(kShowsDesktopProperty).toBool() == showsDesktop) return;
  widget_->setProperty(kShowsDesktopProperty, showsDesktop);
  widget_->repaintAll();
}

bool Window::showsDesktop() const {
  return windowShowsDesktop(widget_);
}

QRect Window::toQt(Rect r) {
  const QRect screen = primaryScreenGeometry();
  const int w = static_cast<int>(std::lround(r.size.width));
  const int h = static_cast<int>(std::lround(r.size.height));
  const int x = screen.x() + static_cast<int>(std::lround(r.origin.x));
  // The y axis flips about the screen's height. On a 1920 x 1080 screen at (0, 0), a 480 x 360
  // frame at y 200 gets Qt y 1080 - 200 - 360 = 520, and fromQt() turns 520 back into 200.
  // Fractions are lost to rounding.
  const int y = screen.y() + screen.height() - static_cast<int>(std::lround(r.origin.y)) - h;
  return QRect(x, y, w, h);
}

Rect Window::fromQt(QRect r) {
  const QRect screen = primaryScreenGeometry();
  return Rect{
      {double(r.x() - screen.x()), double(screen.y() + screen.height() - r.y() - r.height())},
      {double(r.width()), double(r.height())}};
}

void Window::setFrame(Rect frame) {
  frame_ = frame;
  widget_->setGeometry(toQt(frame));
  // A hidden widget gets no move or resize event until it is shown, so the model is told directly.
  // frame_ then holds what the widget really took, after rounding and its minimum size. A frame
  // taken unchanged emits no frameChanged, as frame_ was set beforehand.
  frameChangedByDesktop(widget_->geometry());
}

void Window::setFrameOrigin(Point origin) {
  setFrame(Rect{origin, frame_.size});
}

QRect Window::fittedInto(QRect frame, QRect area) {
  // Shrinking comes first, so that the upper bounds below are never under the lower ones, as
  // std::clamp requires. In an area of 1000 x 800 at (0, 0), a 300 x 200 frame at (900, -50) keeps
  // its size and moves to (700, 0).
  const QSize size = frame.size().boundedTo(area.size());
  return QRect(
      QPoint(std::clamp(frame.x(), area.left(), area.left() + area.width() - size.width()),
             std::clamp(frame.y(), area.top(), area.top() + area.height() - size.height())),
      size);
}

void Window::keepWithinAvailableArea() {
  const QRect client = widget_->geometry();
  const QRect outer = widget_->isVisible() ? widget_->frameGeometry() : client;
  // The widths of the desktop's frame on each side, all 0 while the window is hidden. The fitting
  // is done on the outer rectangle and these are taken off again: with a 30 pixel title bar, an
  // outer top moved to 0 puts the content at 30.
  const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                       outer.right() - client.right(), outer.bottom() - client.bottom());
  const QRect fitted = fittedInto(outer, availableAreaFor(outer));
  if (fitted == outer) return;
  const QRect inside = fitted.marginsRemoved(frame);
  // A minimum larger than the fitted size would make Qt hold the widget beyond the area.
  widget_->setMinimumSize(widget_->minimumSize().boundedTo(inside.size()));
  setFrame(fromQt(inside));
}

void Window::center() {
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect area = s ? s->availableGeometry() : primaryScreenGeometry();
  QRect r(QPoint(), toQt(frame_).size().boundedTo(area.size()));
  r.moveCenter(area.center());
  setFrame(fromQt(fittedInto(r, area)));
}

void Window::centerOver(const QWidget* over) {
  if (!over || !over->isVisible()) {
    center();
    return;
  }
  const QRect anchor = over->frameGeometry();
  const QSize size = toQt(frame_).size();
  // The 24 pixels leave the top of the window underneath in view.
  const QRect hung(QPoint(anchor.center().x() - size.width() / 2, anchor.top() + 24), size);
  const QScreen* screen = over->screen();
  setFrame(fromQt(screen ? fittedInto(hung, screen->availableGeometry()) : hung));
}

void Window::placeBeside(const QWidget* beside) {
  if (!beside || !beside->isVisible()) {
    center();
    return;
  }
  // Room for the frame the desktop draws around each window.
  constexpr int kGap = 12;
  const QRect anchor = beside->frameGeometry();
  const QScreen* screen = beside->screen() ? beside->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : primaryScreenGeometry();
  const QSize size = toQt(frame_).size().boundedTo(area.size());
  // QRect::right() is the last pixel inside, hence the + 1 further down. In an area 1920 wide from
  // 0, a window on pixels 100 to 899 leaves 1919 - 899 - 12 = 1008 to its right and 100 - 12 = 88
  // to its left; a 480 wide window then goes right, to x 912.
  const int roomRight = area.right() - anchor.right() - kGap;
  const int roomLeft = anchor.left() - area.left() - kGap;
  int x = 0;
  // The right side wins when the window fits there, or when it fits on neither side and the right
  // has at least as much room.
  if (roomRight >= size.width() || (roomLeft < size.width() && roomRight >= roomLeft)) {
    x = anchor.right() + 1 + kGap;
  } else {
    x = anchor.left() - kGap - size.width();
  }
  // With too little room this pulls the window back into the area, over its neighbour by just the
  // missing pixels.
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
  const int y =
      std::clamp(anchor.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
  setFrame(fromQt(QRect(QPoint(x, y), size)));
}

void Window::frameChangedByDesktop(QRect geometry) {
  const Rect now = fromQt(geometry);
  // Compared before frame_ is overwritten; the signal goes out last, so that its receivers read
  // the new frame.
  const bool changed = now != frame_;
  frame_ = now;
  if (!autosaveName_.empty() && frameSettings_) {
    // A drag moves the window many times a second: its frames share a write.
    frameSettings_->setObject(autosaveKey(autosaveName_), Value(formatFrame(frame_)),
                              DefaultsStore::Commit::WithinInterval);
  }
  if (changed) emit frameChanged();
}

void Window::setContentMinSize(Size size) {
  // The model keeps the size asked for; only the widget gets the bounded one.
  minSize_ = size;
  // A minimum larger than the screen (a small one, or a large scale factor) would push the
  // window under the panels and off the screen: the screen's area bounds it.
  const QSize wanted(std::max(int(std::lround(size.width)), 0),
                     std::max(int(std::lround(size.height)), 0));
  const QSize least = wanted.boundedTo(availableAreaFor(toQt(frame_)).size());
  widget_->setMinimumSize(least);
  // A hidden widget sends no resize event for its new minimum, so frame_ may still be smaller.
  // Each side grows on its own: 300 x 400 with a minimum of 400 x 250 becomes 400 x 400.
  if (frame_.size.width < least.width() || frame_.size.height < least.height()) {
    setFrame(Rect{frame_.origin,
                  {std::max(frame_.size.width, double(least.width())),
                   std::max(frame_.size.height, double(least.height()))}});
  }
}

void Window::setFrameAutosaveName(const std::string& name, DefaultsStore& settings) {
  // With no name set, the setFrame() below writes nothing, neither under the old name nor the new.
  autosaveName_.clear();
  frameSettings_ = &settings;
  if (auto stored = settings.stringForKey(autosaveKey(name))) {
    // A frame the user could not see or reach (1 x 1, or on a screen since removed) would hide
    // the window for good.
    // One saved on a larger screen, or at a smaller scale, is moved and shrunk into this one's
    // area.
    auto r = parseFrame(*stored);
    // The widget's minimum size is compared as it stands now, so setContentMinSize() has to come
    // before this call to count.
    if (r && r->size.width >= widget_->minimumWidth() &&
        r->size.height >= widget_->minimumHeight() && onSomeScreen(*r)) {
      const QRect saved = toQt(*r);
      setFrame(fromQt(fittedInto(saved, availableAreaFor(saved))));
    }
  }
  autosaveName_ = name;
  // Stored even when nothing was restored, so that an ignored frame is replaced by the one in use.
  settings.setString(autosaveKey(name), formatFrame(frame_));
}

void Window::setContentView(QWidget* view) {
  // A view that came from a controller is not deleted, nor is one that is set again. content_ is a
  // QPointer and reads as null if the view was deleted elsewhere.
  if (content_ && content_ != view && !contentController_) delete content_;
  content_ = view;
  contentController_ = nullptr;
  widget_->setContent(view);
}

void Window::setContentViewController(ViewController* controller) {
  QWidget* view = controller ? controller->view() : nullptr;
  if (view && frame_.size.width <= 0) frame_.size = {double(view->width()), double(view->height())};
  widget_->setContent(view);
  content_ = view;
  contentController_ = controller;
}

bool Window::isKeyWindow() const {
  return visible_ && widget_->isActiveWindow();
}

bool Window::isMiniaturized() const {
  return widget_->isMinimized();
}

void Window::makeKeyAndOrderFront() {
  // The window has to be shown first, as Qt cannot activate a hidden one.
  orderFront();
  widget_->activateWindow();
}

void Window::orderFront() {
  const bool wasVisible = visible_;
  visible_ = true;
  if (contentController_ && !wasVisible) contentController_->viewWillAppear();
  // Set before show(), whose move and resize events may already bring the desktop's frame. A
  // frameless window has none to wait for.
  if (!wasVisible) fitWhenFramed_ = !isFrameless();
  widget_->show();
  widget_->raise();
  if (contentController_ && !wasVisible) contentController_->viewDidAppear();
}

void Window::orderOut() {
  // A second call does nothing, so the controller's disappear calls stay paired with the appear
  // calls of orderFront(), which are also made only on a change.
  if (!visible_) return;
  if (contentController_) contentController_->viewWillDisappear();
  visible_ = false;
  fitWhenFramed_ = false;
  widget_->hide();
  if (contentController_) contentController_->viewDidDisappear();
}

void Window::miniaturize() {
  widget_->showMinimized();
}

void Window::deminiaturize() {
  widget_->showNormal();
}

void Window::performClose() {
  // Without a delegate the close always goes ahead.
  if (delegate_ && !delegate_->windowShouldClose(this)) return;
  close();
}

void Window::close() {
  // The delegate and then the signal's receivers hear of the close before orderOut() hides the
  // window. The model itself is not deleted and can be ordered front again.
  if (delegate_) delegate_->windowWillClose(this);
  emit willClose();
  orderOut();
}

}  // namespace wk

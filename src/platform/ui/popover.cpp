#include "platform/ui/popover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/ui/accessible_widgets.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace wk {

Popover::Popover() : window_(new FrameWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

Popover::~Popover() {
  if (qApp) qApp->removeEventFilter(this);
  // The content view belongs to its controller, not to this window.
  if (content_ && content_->isViewLoaded()) content_->view()->setParent(nullptr);
  delete window_;
}

void Popover::show(QRect anchor, QWidget* view) {
  if (!content_) return;
  emit willShow();
  QWidget* contentView = content_->view();
  auto* layout = window_->layout();
  if (contentView->parentWidget() != window_) layout->addWidget(contentView);
  QSize size = contentSize_.width > 0 && contentSize_.height > 0
                   ? QSize(int(contentSize_.width), int(contentSize_.height))
                   : contentView->sizeHint().expandedTo(contentView->size());
  const QRect global = view ? QRect(view->mapToGlobal(anchor.topLeft()), anchor.size()) : anchor;
  QRect frame(QPoint(global.center().x() - size.width() / 2, global.bottom() + 1), size);
  if (QScreen* screen = QGuiApplication::screenAt(global.center())
                            ? QGuiApplication::screenAt(global.center())
                            : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // No room below: open above the anchor. Either way it stays within the screen's available
    // area (above a panel), shrunk where it is taller; its list scrolls.
    if (frame.bottom() > area.bottom()) frame.moveBottom(global.top() - 1);
    frame = Window::fittedInto(frame, area);
  }
  window_->resize(frame.size());
  window_->move(frame.topLeft());
  const bool wasShown = shown_;
  shown_ = true;
  if (!wasShown) content_->viewWillAppear();
  window_->show();
  window_->raise();
  window_->activateWindow();
  if (!wasShown) content_->viewDidAppear();
  qApp->installEventFilter(this);
}

void Popover::close() {
  if (!shown_) return;
  qApp->removeEventFilter(this);
  if (content_) content_->viewWillDisappear();
  shown_ = false;
  window_->hide();
  if (content_) content_->viewDidDisappear();
  emit didClose();
}

namespace {

// The widget of a press: the widget itself, or the top-level widget of a QWindow (which receives
// the press before its widget).
QWidget* widgetOf(QObject* object) {
  if (auto* widget = qobject_cast<QWidget*>(object)) return widget;
  if (auto* w = qobject_cast<QWindow*>(object)) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowHandle() == w) return top;
    }
  }
  return nullptr;
}

}  // namespace

bool Popover::belongsToPopover(QObject* object) const {
  for (QWidget* w = widgetOf(object); w; w = w->parentWidget()) {
    if (w == window_) return true;
  }
  return false;
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
  if (behavior_ == PopoverBehavior::ApplicationDefined || !shown_) return false;
  if (event->type() == QEvent::MouseButtonPress && !belongsToPopover(watched)) {
    QWidget* widget = widgetOf(watched);
    // Presses on windows this popover opened (their parent chain leads here) keep it open, and
    // so do presses in a menu or other popup: a context menu opened inside it is its own.
    const bool popup = widget && widget->window()->windowType() == Qt::Popup;
    if (!popup && (!widget || !belongsToPopover(widget->window()->parentWidget()))) close();
  } else if (event->type() == QEvent::KeyPress && qobject_cast<QWidget*>(watched) &&
             static_cast<QWidget*>(watched)->window() == window_ &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  } else if (event->type() == QEvent::ApplicationStateChange) {
    // A click on the desktop or on another program's window reaches no window of ours: the
    // program going inactive is all that tells of it. Focus passing between two of our own
    // windows makes the program inactive for a moment too, so only a lasting state counts.
    inactive_ = static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive;
    if (inactive_) {
      QTimer::singleShot(kInactiveGrace, this, [this] {
        if (inactive_ && shown_) close();
      });
    }
  }
  return false;
}

}  // namespace wk

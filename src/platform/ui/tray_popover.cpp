/*
 * Shows a controller in a popover and takes both down in two steps. Whether the owner or the
 * popover itself closes it, detach() moves the pair from the slot to a pending list and schedules
 * finishClosing(), which destroys them; open() and the destructor call finishClosing() directly
 * instead of waiting for that turn.
 */
#include "platform/ui/tray_popover.h"

#include <QPointer>
#include <QWidget>

#include "platform/core/scheduler.h"
#include "platform/ui/released_memory.h"
#include "platform/ui/view.h"
#include "platform/ui/view_controller.h"

namespace wk {

TrayPopover::TrayPopover(Options options) : options_(options) {}

TrayPopover::~TrayPopover() {
  close();
  finishClosing();
}

void TrayPopover::open(std::unique_ptr<ViewController> controller, QRect anchor,
                       QWidget* anchorView) {
  close();
  finishClosing();
  if (!controller) return;
  controller_ = std::move(controller);
  popover_ = std::make_unique<Popover>();
  popover_->setBehavior(options_.behavior);
  popover_->setContentViewController(controller_.get());
  if (options_.namedAfterContent)
    popover_->widget()->setWindowTitle(controller_->view()->windowTitle());
  connect(popover_.get(), &Popover::didClose, this, [this] {
    // The slot is emptied first, so handlers of dismissed() already see nullptr from popover() and
    // controller().
    detach();
    emit dismissed();
  });
  popover_->show(anchor, anchorView);
}

void TrayPopover::close() {
  if (!popover_) return;
  // Disconnected before closing, so that a close by the owner does not emit dismissed().
  disconnect(popover_.get(), nullptr, this, nullptr);
  popover_->close();
  detach();
}

void TrayPopover::detach() {
  if (!popover_) return;
  disconnect(popover_.get(), nullptr, this, nullptr);
  // The turn of the view's own scheduler, read while the view is still in the popover's window.
  QObject* view = popover_->widget();
  if (controller_ && controller_->isViewLoaded()) view = controller_->view();
  // Fetched before the moves below, which leave controller_ and popover_ empty.
  Scheduler& scheduler = viewScheduler(view);
  closing_.push_back({std::move(controller_), std::move(popover_)});
  QPointer<TrayPopover> self(this);
  scheduler.schedule(Queue::main(), secondsToNanos(0), [self] {
    if (self) self->finishClosing();
  });
}

void TrayPopover::finishClosing() {
  // The first turn to run takes every pending pair; later turns find the list empty and return.
  std::vector<Closing> closing = std::move(closing_);
  if (closing.empty()) return;
  for (Closing& c : closing) {
    // The popover was given a bare pointer to the controller, so it is cleared before the
    // controller goes.
    c.popover->setContentViewController(nullptr);
    // The view leaves the popover's window and goes with its controller (its scenes' GL
    // contexts with it), before the window.
    if (c.controller && c.controller->isViewLoaded()) c.controller->view()->setParent(nullptr);
    c.controller.reset();
    c.popover.reset();
  }
  releaseFreedMemory();
}

}  // namespace wk

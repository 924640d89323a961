// Views are Qt widgets; these helpers give them what the screens count on: an identifier and a
// tag read as properties, subviews in the order their form declares them (raise and lower never
// reorder them), hiding that keeps layout space, and hover reports.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/ui/actions.h"

namespace wk {

// Tags and identifiers are the "tag" and "identifier" properties, read by tagOf and identifierOf
// (actions.h).
void setViewIdentifier(QObject* view, const std::string& identifier);
void setViewTag(QObject* view, int tag);

// The direct child widgets in declaration order. Children added outside addSubview (and
// outside a form) come after the declared ones, in the order Qt holds them.
std::vector<QWidget*> subviews(const QWidget* view);
void addSubview(QWidget* parent, QWidget* child);
// Numbers every widget below root in its current child order; forms call it once after set-up.
void recordSubviewOrder(QWidget* root);
// Runs the Q_INVOKABLE awakeFromNib() of every widget in root's subtree (root included,
// depth-first in subview order) that has one; a form's views get it once their properties are
// set, before the controller's own awake step.
void awakeViewsFromNib(QWidget* root);

// The first view in root's subtree (root included, depth-first in subview order) with that
// tag; nullptr when none has it.
QWidget* viewWithTag(QWidget* root, int tag);
QWidget* viewWithIdentifier(QWidget* root, const std::string& identifier);

// Hidden views keep their place in a layout, so that neighbours do not move.
void setHiddenKeepingSpace(QWidget* view, bool hidden);

// Calls onHover(true) when the pointer enters view and onHover(false) when it leaves; the
// cursor shows over the view while it is inside. The tracker lives as long as the view.
void trackHover(QWidget* view, std::function<void(bool inside)> onHover,
                Qt::CursorShape cursor = Qt::ArrowCursor);

// The scheduler a view tree's timing runs on (its animations, frame ticks and deferred steps),
// as each window has its own frame clock: whoever makes a window or a top-level view gives it
// one. viewScheduler reads the nearest one among object and its ancestors; a tree without one
// runs on the process-wide scheduler.
void setViewScheduler(QObject* root, SchedulerSource source);
Scheduler& viewScheduler(const QObject* object);
// Runs closure once on the main queue of view's scheduler after `seconds` (0 or less: a later
// turn), dropped when view has gone by then.
void viewDelay(QObject* view, double seconds, std::function<void()> closure);

}  // namespace wk

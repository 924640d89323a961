// QtScheduler: the scheduler of the running program. The main queue is the Qt GUI thread's
// event loop, the global queue is Qt's thread pool, and each serial queue has one worker
// thread. Create it on the GUI thread after the QCoreApplication; steps still pending when it
// is destroyed are dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <thread>

#include "platform/core/scheduler.h"

class QTimer;
class QObject;

namespace wk {

class QtScheduler : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void cancelPerforms(const void* target, std::string_view name = {}) override;
  Nanos now() const override;
  bool isMainThread() const override;

 protected:
  void enqueue(const Queue& q, Nanos after, std::function<void()> fn, const void* target,
               std::string name) override;

 private:
  struct Worker;
  void rearm();
  void fire();
  void dispatch(TimerHeap::Entry& e);
  Worker& worker(const Queue& q);

  TimerHeap heap_;
  QObject* context_;
  QTimer* timer_;
  std::thread::id mainThread_;
  std::mutex workersMu_;
  std::map<std::uint64_t, std::unique_ptr<Worker>> workers_;
};

}  // namespace wk

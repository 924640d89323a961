/*
 * Drives timed steps from a single Qt timer set for the earliest deadline in the heap. Any thread
 * may enqueue: the step goes into the heap and a queued call makes the GUI thread set the timer
 * again. When it fires, due steps are taken out and sent to their queue: run in place for main,
 * handed to the thread pool for global, or posted to a worker thread for serial. Undelayed steps
 * for the other queues skip the heap.
 */
#include "platform/core/scheduler_qt.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>

namespace wk {

namespace {
Nanos monotonicNow() {
  return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}
}  // namespace

struct QtScheduler::Worker {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<std::function<void()>> jobs;
  bool stop = false;
  std::thread thread;

  Worker() {
    thread = std::thread([this] {
      while (true) {
        std::function<void()> job;
        {
          std::unique_lock lock(mu);
          cv.wait(lock, [this] { return stop || !jobs.empty(); });
          // The wait ends on a job or on stop, so an empty list here means stop.
          if (jobs.empty()) return;
          job = std::move(jobs.front());
          jobs.pop_front();
        }
        // Run without the lock, so the job can post to its own queue.
        job();
      }
    });
  }
  ~Worker() {
    {
      std::lock_guard lock(mu);
      stop = true;
      jobs.clear();
    }
    cv.notify_all();
    // Waits for a job already running; the jobs behind it were dropped above.
    thread.join();
  }
  // Signals under the lock: the job may run, and the scheduler that owns this worker be
  // destroyed, as soon as the lock is released, and the condition variable with it.
  void post(std::function<void()> fn) {
    std::lock_guard lock(mu);
    jobs.push_back(std::move(fn));
    cv.notify_one();
  }
};

QtScheduler::QtScheduler()
    : context_(new QObject), timer_(new QTimer(context_)), mainThread_(std::this_thread::get_id()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, context_, [this] { fire(); });
}

QtScheduler::~QtScheduler() {
  // Deletes the timer, its child, and discards queued rearm() calls, so neither can reach the
  // scheduler during the rest of its destruction.
  delete context_;
  std::lock_guard lock(workersMu_);
  workers_.clear();
}

Nanos QtScheduler::now() const {
  return monotonicNow();
}

bool QtScheduler::isMainThread() const {
  return std::this_thread::get_id() == mainThread_;
}

void QtScheduler::enqueue(const Queue& q, Nanos after, std::function<void()> fn, const void* target,
                          std::string name) {
  Nanos deadline = monotonicNow() + std::max(after, Nanos(0));
  // Without a target nothing could cancel the step, and it runs on another thread, so it needs no
  // turn of the GUI event loop. Main steps must not take this path: dispatch() would run them
  // inside the caller.
  if (after <= Nanos(0) && q.kind() != Queue::Kind::Main && target == nullptr) {
    TimerHeap::Entry e{deadline, 0, q, std::move(fn), nullptr, {}};
    dispatch(e);
    return;
  }
  heap_.push(deadline, q, std::move(fn), target, std::move(name));
  // Re-arm on the GUI thread; a queued call keeps "never inside the call" on the main queue.
  QMetaObject::invokeMethod(
      context_, [this] { rearm(); }, Qt::QueuedConnection);
}

void QtScheduler::cancelPerforms(const void* target, std::string_view name) {
  heap_.cancel(target, name);
}

void QtScheduler::rearm() {
  Nanos next;
  if (!heap_.nextDeadline(next)) {
    timer_->stop();
    return;
  }
  // Rounded up, so 1.2 ms left waits 2 ms; rounding down would fire before the step is due. An
  // overdue step gives 0. Waits are capped at a day to fit the timer's int, and a firing that
  // finds nothing due just sets the timer again.
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - monotonicNow()).count();
  timer_->start(static_cast<int>(std::clamp<long long>(ms, 0, 24LL * 3600 * 1000)));
}

void QtScheduler::fire() {
  // Run only what is due now; steps scheduled while running wait for a later turn.
  Nanos now = monotonicNow();
  std::vector<TimerHeap::Entry> due;
  TimerHeap::Entry e;
  while (heap_.popDue(now, e)) due.push_back(std::move(e));
  for (auto& d : due) dispatch(d);
  rearm();
}

void QtScheduler::dispatch(TimerHeap::Entry& e) {
  switch (e.queue.kind()) {
    case Queue::Kind::Main:
      // Reached only from fire(), which the timer calls on the GUI thread.
      e.fn();
      break;
    case Queue::Kind::Global:
      QThreadPool::globalInstance()->start(std::move(e.fn));
      break;
    case Queue::Kind::Serial:
      worker(e.queue).post(std::move(e.fn));
      break;
  }
}

QtScheduler::Worker& QtScheduler::worker(const Queue& q) {
  std::lock_guard lock(workersMu_);
  auto& w = workers_[q.id()];
  if (!w) w = std::make_unique<Worker>();
  // The reference outlives the lock because each worker sits behind its own pointer and stays
  // until the scheduler is destroyed.
  return *w;
}

}  // namespace wk

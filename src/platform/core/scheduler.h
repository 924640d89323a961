// Scheduler: the one place every timed step goes through (delays, next-turn steps, named
// deferred performs, animation ticks). Steps never run inside the call that schedules them,
// each runs exactly once unless cancelled, and steps with equal deadlines run in the order
// they were scheduled. Tests install a ManualScheduler whose virtual clock they advance.
#pragma once

#include <atomic>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

using Nanos = std::chrono::nanoseconds;

// A dispatch queue: the main queue (GUI thread), the concurrent global queue, or a serial
// queue of its own. Copies name the same queue.
class Queue {
 public:
  enum class Kind { Main, Global, Serial };
  Queue() : Queue(Kind::Main, 0, "main") {}
  static Queue main() { return Queue(Kind::Main, 0, "main"); }
  static Queue global() { return Queue(Kind::Global, 1, "global"); }
  static Queue serial(std::string label);

  Kind kind() const { return kind_; }
  std::uint64_t id() const { return id_; }
  const std::string& label() const { return label_; }
  friend bool operator==(const Queue& a, const Queue& b) { return a.id_ == b.id_; }

 private:
  Queue(Kind k, std::uint64_t id, std::string label)
      : kind_(k), id_(id), label_(std::move(label)) {}
  Kind kind_;
  std::uint64_t id_;
  std::string label_;
};

// Seconds to a whole number of nanoseconds, truncated toward zero; non-finite or out of
// range values clamp (NaN counts as 0).
Nanos secondsToNanos(double seconds);

class Scheduler {
 public:
  virtual ~Scheduler() = default;

  // Runs fn once on q after `after`; zero or negative means a later turn of q.
  void schedule(const Queue& q, Nanos after, std::function<void()> fn) {
    enqueue(q, after, std::move(fn), nullptr, {});
  }
  // A deferred perform on the main queue that cancelPerforms(target[, name]) can withdraw.
  void perform(const void* target, std::string name, Nanos after, std::function<void()> fn) {
    enqueue(Queue::main(), after, std::move(fn), target, std::move(name));
  }
  // Withdraws pending performs of target (all, or only those with that name).
  virtual void cancelPerforms(const void* target, std::string_view name = {}) = 0;

  // Monotonic time of this scheduler's clock.
  virtual Nanos now() const = 0;
  virtual bool isMainThread() const = 0;

  // The process-wide scheduler. Until one is installed, a ManualScheduler is created so that
  // code paths without an event loop still have one.
  static Scheduler& shared();
  // Installs s (not owned) as the shared scheduler; nullptr restores the default.
  static void setShared(Scheduler* s);

 protected:
  virtual void enqueue(const Queue& q, Nanos after, std::function<void()> fn, const void* target,
                       std::string name) = 0;
};

// Where a step is to run, asked when it is due: an owner that may go hands one that answers a
// scheduler dropping every step once it has gone.
using SchedulerSource = std::function<Scheduler&()>;

// Told of every reach for the process-wide scheduler or settings store ("scheduler", "settings
// store"): tests of code that is handed its own install one that fails. nullptr for none.
using GlobalReachObserver = void (*)(const char* which);
void setGlobalReachObserver(GlobalReachObserver observer);
void noteGlobalReach(const char* which);

// Pending steps ordered by deadline, then by scheduling order. Thread-safe.
class TimerHeap {
 public:
  struct Entry {
    Nanos deadline;
    std::uint64_t seq;
    Queue queue;
    std::function<void()> fn;
    const void* target;
    std::string name;
  };
  void push(Nanos deadline, const Queue& q, std::function<void()> fn, const void* target,
            std::string name);
  // Removes and returns the earliest entry due at or before `now`, if any.
  bool popDue(Nanos now, Entry& out);
  bool nextDeadline(Nanos& out) const;
  void cancel(const void* target, std::string_view name);
  bool empty() const;

 private:
  mutable std::mutex mu_;
  std::vector<Entry> heap_;
  std::uint64_t seq_ = 0;
};

// A scheduler with a virtual clock: nothing runs until the test advances time. Every queue's
// steps run on the thread that advances, in deadline order.
class ManualScheduler : public Scheduler {
 public:
  void cancelPerforms(const void* target, std::string_view name = {}) override;
  Nanos now() const override { return now_.load(); }
  bool isMainThread() const override { return true; }

  // Moves the clock forward by d, running every step that falls due, in order; steps
  // scheduled meanwhile run too when they fall due within the window.
  void advance(Nanos d);
  void advanceSeconds(double s) { advance(secondsToNanos(s)); }
  // Runs the steps due now (the "next turn"), without moving the clock.
  void runPending() { advance(Nanos(0)); }
  bool idle() const { return heap_.empty(); }

 protected:
  void enqueue(const Queue& q, Nanos after, std::function<void()> fn, const void* target,
               std::string name) override;

 private:
  TimerHeap heap_;
  // Read by threads that hand it steps (a network answer), moved by the one that advances.
  std::atomic<Nanos> now_{Nanos(0)};
};

// Installs a scheduler as the shared one for the guard's lifetime.
class ScopedScheduler {
 public:
  explicit ScopedScheduler(Scheduler& s);
  ~ScopedScheduler();
  ScopedScheduler(const ScopedScheduler&) = delete;
  ScopedScheduler& operator=(const ScopedScheduler&) = delete;

 private:
  Scheduler* previous_;
};

}  // namespace wk

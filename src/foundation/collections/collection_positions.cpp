/*
 * Runs a body over a range of indices on the calling thread and on helpers queued with the shared
 * scheduler. Threads claim indices from one atomic counter, and a latch counts the finished ones.
 * The caller works too, so the loop completes even if no helper starts.
 */
#include "foundation/collections/collection_positions.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/scheduler.h"

namespace wk {

void concurrentPerform(std::size_t iterations, const std::function<void(std::size_t)>& body) {
  if (iterations == 0) return;
  // Helpers still queued when the caller returns find every iteration taken and never touch
  // body; the shared state outlives them.
  struct Shared {
    explicit Shared(std::size_t n, const std::function<void(std::size_t)>& b)
        : count(n), body(&b), finished(static_cast<std::ptrdiff_t>(n)) {}
    const std::size_t count;
    const std::function<void(std::size_t)>* body;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMu;
    std::exception_ptr error;
    std::latch finished;
  };
  auto shared = std::make_shared<Shared>(iterations, body);
  auto work = [shared] {
    for (std::size_t i; (i = shared->next.fetch_add(1)) < shared->count;) {
      // After a failure the remaining indices skip the body but are still counted down below;
      // otherwise the caller would wait forever.
      if (!shared->failed.load()) {
        try {
          (*shared->body)(i);
        } catch (...) {
          std::lock_guard lock(shared->errorMu);
          if (!shared->error) shared->error = std::current_exception();
          shared->failed = true;
        }
      }
      shared->finished.count_down();
    }
  };
  // hardware_concurrency may return 0, hence the floor of 1.
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  // The caller is one of the workers: 3 iterations on 8 threads queue 2 helpers, a single
  // iteration none.
  const std::size_t helpers = std::min(iterations, threads) - 1;
  for (std::size_t h = 0; h < helpers; ++h)
    Scheduler::shared().schedule(Queue::global(), Nanos(0), work);
  work();
  shared->finished.wait();
  // Read without the lock, since the latch opens only after each index, failed ones included, is
  // done.
  if (shared->error) std::rethrow_exception(shared->error);
}

}  // namespace wk

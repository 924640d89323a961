/*
 * Picks random positions; each thread has its own engine, so calls need no lock.
 */
#include "foundation/collections/collection_editing.h"

#include <random>

namespace wk {

std::size_t randomIndex(std::size_t count) {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  // Both bounds are inclusive, so a count of 0 would wrap around.
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
}

}  // namespace wk

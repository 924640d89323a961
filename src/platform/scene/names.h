// Internal: the names the scene files use for enumerations.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace wk::scene::detail {

template <typename E, std::size_t N>
bool enumFromName(const std::array<const char*, N>& names, std::string_view name, E& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) {
      out = static_cast<E>(i);
      return true;
    }
  return false;
}

// A clock that runs with its parent's time and stops while paused, keeping its phase.
struct PausableClock {
  bool paused = false;
  double frozen = 0;  // own time while paused
  double offset = 0;  // parent time minus own time while running

  double time(double parentTime) const { return paused ? frozen : parentTime - offset; }
  void setPaused(bool p, double parentTime) {
    if (p == paused) return;
    if (p)
      frozen = parentTime - offset;
    else
      offset = parentTime - frozen;
    paused = p;
  }
  // Carries on from `ownTime` under a new parent.
  void continueFrom(double ownTime, double parentTime) {
    if (!paused) offset = parentTime - ownTime;
  }
};

}  // namespace wk::scene::detail

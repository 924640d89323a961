// The one value of pi the degree conversions use, so every member turns angles alike.
#pragma once

namespace wk {

constexpr double kPi = 3.141592653589793;

}  // namespace wk

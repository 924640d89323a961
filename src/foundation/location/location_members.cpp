/*
 * Computes a great-circle midpoint and an initial bearing with spherical trigonometry, converting
 * degrees to radians on entry and back on return.
 */
#include "foundation/location/location_members.h"

#include <cmath>

#include "foundation/numbers/pi.h"

namespace wk {
namespace {

double radians(double degrees) {
  return degrees * kPi / 180;
}
double degrees(double radians) {
  return radians * 180 / kPi;
}

}  // namespace

Location midLocation(const Location& start, const Location& end) {
  double phi1 = radians(start.latitude), lambda1 = radians(start.longitude);
  double phi2 = radians(end.latitude), lambda2 = radians(end.longitude);
  double dLambda = lambda2 - lambda1;
  double bx = std::cos(phi2) * std::cos(dLambda);
  double by = std::cos(phi2) * std::sin(dLambda);
  // The two places are summed as unit vectors in a frame turned to the start's meridian, so
  // lambda1 is added back below; atan2 needs no normalised sum.
  double phiM = std::atan2(std::sin(phi1) + std::sin(phi2),
                           std::sqrt((std::cos(phi1) + bx) * (std::cos(phi1) + bx) + by * by));
  double lambdaM = lambda1 + std::atan2(by, std::cos(phi1) + bx);
  return {degrees(phiM), degrees(lambdaM)};
}

double bearing(const Location& from, const Location& to) {
  double phi1 = radians(from.latitude), phi2 = radians(to.latitude);
  double dLambda = radians(to.longitude) - radians(from.longitude);
  double y = std::sin(dLambda) * std::cos(phi2);
  double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  // atan2 gives -180 to 180; adding 360 before fmod brings -90 to 270, while 90 becomes 450 and
  // then 90 again.
  return std::fmod(degrees(std::atan2(y, x)) + 360, 360);
}

}  // namespace wk

// Spherical-earth members of locations: the geographic midpoint of two places and the initial
// compass bearing from one to another. Only latitude and longitude (degrees) count.
#pragma once

namespace wk {

struct Location {
  double latitude = 0;
  double longitude = 0;
};

// The midpoint on the great circle; its longitude is not brought back into -180..180, so two
// points either side of the antimeridian give a longitude beyond 180.
Location midLocation(const Location& start, const Location& end);
// Degrees clockwise from north, 0 <= result < 360; 0 from a place to itself.
double bearing(const Location& from, const Location& to);

}  // namespace wk

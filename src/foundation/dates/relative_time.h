// A date described relative to the current moment. timeAgoDisplay writes plain English counts
// and is never translated. The other two round to whole minutes, hours and days (halves away
// from zero; each unit from the rounded smaller one) and look their phrase up with
// localized(); the key is the English phrase ("%.f min ago", "in 1 hr", "Since %.f days"),
// and "%.f" in the text found stands for the count. Beyond their last count they give the
// locale's medium date, with the locale's word for yesterday, today or tomorrow where it has
// one (counted against the context's clock, not the machine's).
#pragma once

#include <string>

#include "platform/time/date.h"

namespace wk {

std::string timeAgoDisplay(Date date);
// Minutes and hours, then the date, with the short time of day when withTime is set.
std::string relativeTimeToString(Date date, bool withTime);
// Minutes, hours and days ("Since 5 min", "in 3 days"), then the date.
std::string relativeSinceToString(Date date);

}  // namespace wk

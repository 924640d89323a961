/*
 * Turns a temperature into localised text through ICU's number formatter. The formatter is built
 * anew from the stored locale and options on each call, so a changed setting takes effect at the
 * next string().
 */
#include "platform/time/measurement_formatter.h"

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

#include "platform/time/date.h"

namespace wk {

MeasurementFormatter::MeasurementFormatter() : locale_(TimeContext::current().locale) {}

std::string MeasurementFormatter::string(Temperature measurement) const {
  namespace number = icu::number;
  icu::MeasureUnit unit =
      measurement.unit == TemperatureUnit::Fahrenheit ? icu::MeasureUnit::getFahrenheit()
      : measurement.unit == TemperatureUnit::Kelvin   ? icu::MeasureUnit::getKelvin()
                                                      : icu::MeasureUnit::getCelsius();
  // The two scales are a step apart: Short asks for ICU's narrow width, and Medium for the one ICU
  // calls short.
  UNumberUnitWidth width = unitStyle_ == UnitStyle::Short  ? UNUM_UNIT_WIDTH_NARROW
                           : unitStyle_ == UnitStyle::Long ? UNUM_UNIT_WIDTH_FULL_NAME
                                                           : UNUM_UNIT_WIDTH_SHORT;
  auto f = number::NumberFormatter::withLocale(icu::Locale(locale_.c_str()))
               .unit(unit)
               .unitWidth(width)
               .precision(number::Precision::maxFraction(3));
  // The locale's preferred unit for weather temperatures, as the region uses them.
  if (unitOptions_ == UnitOptions::Default) f = f.usage("temperature");
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text = f.formatDouble(measurement.value, status).toString(status);
  // One check covers both calls, because ICU functions do nothing once status holds a failure; the
  // caller then gets an empty string.
  if (U_FAILURE(status)) return "";
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace wk

// Writing measurements in the words of a locale, on ICU. Only temperatures so far. With the
// default unit options a value is shown in the locale's preferred unit (0 °C is "32°F" in
// en_US); ProvidedUnit keeps the given unit.
#pragma once

#include <string>

namespace wk {

enum class TemperatureUnit { Celsius, Fahrenheit, Kelvin };

struct Temperature {
  double value = 0;
  TemperatureUnit unit = TemperatureUnit::Celsius;
};

class MeasurementFormatter {
 public:
  enum class UnitOptions { Default, ProvidedUnit };
  enum class UnitStyle { Short, Medium, Long };

  MeasurementFormatter();  // the context's locale

  const std::string& locale() const { return locale_; }
  void setLocale(std::string locale) { locale_ = std::move(locale); }
  UnitOptions unitOptions() const { return unitOptions_; }
  void setUnitOptions(UnitOptions options) { unitOptions_ = options; }
  UnitStyle unitStyle() const { return unitStyle_; }
  void setUnitStyle(UnitStyle style) { unitStyle_ = style; }

  std::string string(Temperature measurement) const;

 private:
  std::string locale_;
  UnitOptions unitOptions_ = UnitOptions::Default;
  UnitStyle unitStyle_ = UnitStyle::Medium;
};

}  // namespace wk

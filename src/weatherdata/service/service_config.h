// ServiceConfiguration: where the weather services live and their built-in keys. The values
// come from the bundled resource "services.json"; a file named by WELKINARY_SERVICES_FILE, of
// the same shape, replaces each value it holds. Shape:
//   {"weatherUnderground": {"base": URL, "keyA": text, "keyB": text},
//    "worldWeatherOnline": {"base": URL, "key": text},
//    "forecastService": {"base": URL, "key": text},
//    "openWeatherMap": {"base": URL, "key": text},
//    "providerPages": {"undergroundSite": URL, "worldWeatherSite": URL, "referralToken": text}}
// A base is a scheme, a host and an optional port ("https://api.example.com",
// "http://127.0.0.1:8080"). A missing or unreadable file leaves the values it would have given
// empty and says so once in the log ("wk.weather", on standard error by default), never with a
// key in it.
#pragma once

#include <string>
#include <string_view>

namespace wk {

struct ServiceConfiguration {
  std::string undergroundBase, undergroundKeyA, undergroundKeyB;
  std::string worldWeatherBase, worldWeatherKey;
  std::string forecastServiceBase, forecastServiceKey;
  std::string openWeatherBase, openWeatherKey;
  // The providers' own web sites (the page opened from the weather view) and the referral
  // token sent to the pages that take one.
  std::string undergroundSite, worldWeatherSite, referralToken;

  // The bundled file, then the override file; read afresh on every call.
  static ServiceConfiguration load();
  // Replaces the fields that a document of the shape above holds; false (with a reason that
  // names no value) when the text is not such a document.
  bool merge(std::string_view json, std::string& error);
};

}  // namespace wk

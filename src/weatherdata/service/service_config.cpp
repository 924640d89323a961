/*
 * Builds the service configuration from JSON text laid over empty defaults. load merges the
 * bundled file first and the override file second, so a value in the later one wins. mergeFile
 * reads each and logs a problem without stopping, and merge maps section and name pairs to members
 * through one table.
 */
#include "weatherdata/service/service_config.h"

#include <fstream>
#include <sstream>

#include "platform/core/bundle.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "weatherdata/service/request_execution.h"

namespace wk {
namespace {

bool readFile(const std::filesystem::path& path, std::string& out) {
  // Binary mode hands the parser the bytes as they are stored, with no line-end conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Reports a configuration problem once per file and reason.
void reportOnce(const std::string& message) {
  warnOnce(lcWeather, QString::fromStdString(message));
}

void mergeFile(ServiceConfiguration& config, const std::filesystem::path& path) {
  std::string text, error;
  if (!readFile(path, text)) {
    reportOnce("Service configuration " + path.string() + " cannot be read.");
    return;
  }
  if (!config.merge(text, error))
    reportOnce("Service configuration " + path.string() + " is not usable: " + error);
}

}  // namespace

bool ServiceConfiguration::merge(std::string_view json, std::string& error) {
  auto result = wk::json::read(json);
  if (!result.ok()) {
    error = "not JSON";
    return false;
  }
  const Dictionary* root = result.value.asDictionary();
  if (!root) {
    error = "the top level is not an object";
    return false;
  }
  struct Field {
    const char* service;
    const char* name;
    std::string ServiceConfiguration::*member;
  };
  // A new setting needs a row here as well as a member; names in the document without a row are
  // ignored.
  static const Field kFields[] = {
      {"weatherUnderground", "base", &ServiceConfiguration::undergroundBase},
      {"weatherUnderground", "keyA", &ServiceConfiguration::undergroundKeyA},
      {"weatherUnderground", "keyB", &ServiceConfiguration::undergroundKeyB},
      {"worldWeatherOnline", "base", &ServiceConfiguration::worldWeatherBase},
      {"worldWeatherOnline", "key", &ServiceConfiguration::worldWeatherKey},
      {"forecastService", "base", &ServiceConfiguration::forecastServiceBase},
      {"forecastService", "key", &ServiceConfiguration::forecastServiceKey},
      {"openWeatherMap", "base", &ServiceConfiguration::openWeatherBase},
      {"openWeatherMap", "key", &ServiceConfiguration::openWeatherKey},
      {"providerPages", "undergroundSite", &ServiceConfiguration::undergroundSite},
      {"providerPages", "worldWeatherSite", &ServiceConfiguration::worldWeatherSite},
      {"providerPages", "referralToken", &ServiceConfiguration::referralToken},
  };
  // Works on a copy that replaces *this only after the last row: if one value is a number, the
  // call fails and the values set before it are dropped too.
  ServiceConfiguration merged = *this;
  for (const Field& f : kFields) {
    const Value& v = result.value[f.service][f.name];
    // A missing section or name keeps the current value, so an override with only
    // openWeatherMap.key changes that one member.
    if (v.isAbsent()) continue;
    const std::string* s = v.asString();
    if (!s) {
      error = std::string(f.service) + "." + f.name + " is not text";
      return false;
    }
    std::string value = *s;
    // "https://host/" and "https://host" name the same base; templates add the slash.
    if (std::string_view(f.name) == "base")
      while (!value.empty() && value.back() == '/') value.pop_back();
    merged.*f.member = std::move(value);
  }
  *this = std::move(merged);
  return true;
}

ServiceConfiguration ServiceConfiguration::load() {
  ServiceConfiguration config;
  if (auto bundled = Bundle::main().pathForResource("services.json"))
    mergeFile(config, *bundled);
  else
    reportOnce("Service configuration services.json is missing from the resources.");
  // An unset or empty variable means no override. When the override cannot be merged, config keeps
  // the bundled values, since merge changes nothing on failure.
  if (const char* path = std::getenv("WELKINARY_SERVICES_FILE"); path && *path)
    mergeFile(config, path);
  return config;
}

}  // namespace wk

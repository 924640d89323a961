// Feeds: the client of the weather services. Each call turns a query, the provider setting
// ("UVUveraraFeed"), the user's key for that provider and an attempt number into one request,
// sends it through the caller's session and returns; the completion comes later, at most once,
// on the callback queue of the caller's scheduler. A forecast's never comes on a failure (no
// connection, a refused certificate, a status other than 200, a failed second download, a late
// or oversized answer); a search's comes without data then, so that the search screen can say
// the service cannot be reached. A caller that gives `failed` hears such a failure's error
// there, before any completion. A query that makes no valid URL sends
// nothing and hears nothing. Query texts and keys are percent-encoded where they enter a URL: in
// query values "/", ":" and "," stay as the templates need them; in a path segment "/" is encoded
// too, and a URL whose path would hold a "." or ".." segment is not sent. Keys are put in only
// when the URL is finally made, and logs see the redacted form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QUrl>

#include "platform/core/value.h"
#include "weatherdata/service/service_config.h"
#include "weatherdata/service/service_link.h"

namespace wk {

class DefaultsStore;

// Result types (the service actually asked): 2 for World Weather Online, else the provider.
inline constexpr std::int64_t kWorldWeatherOnlineResult = 2;

// One request before its key goes in.
struct RequestPlan {
  enum class Service { WeatherUnderground, WorldWeatherOnline, ForecastService, OpenWeatherMap };
  enum class Purpose { Forecast, Search };
  Service service = Service::WeatherUnderground;
  Purpose purpose = Purpose::Forecast;
  std::string method;                  // "POST" or "GET"
  std::string base;                    // scheme, host and port from the configuration
  std::string format;                  // path and query with "%@" placeholders
  std::vector<std::string> arguments;  // already encoded; the key's place holds the key
  int keyArgument = -1;                // index of the key among the arguments
  std::int64_t resultType = 0;

  // The full URL text; with `redacted`, the key reads "REDACTED".
  std::string urlText(bool redacted = false) const;
  // The URL to send; nullopt when the text makes no absolute URL or its path has a dot segment.
  std::optional<QUrl> url() const;
};

const char* serviceName(RequestPlan::Service service);
// The service behind a result type: 2 World Weather Online, 3 the forecast service, 4
// OpenWeatherMap, any other Weather Underground.
RequestPlan::Service serviceOfResultType(std::int64_t resultType);

// What a request is made from; gathered afresh for every call.
struct FeedInputs {
  std::string query;     // as the caller gave it; prepared by the planners
  std::string language;  // the first preferred language
  std::int64_t provider = 0;
  std::string userKey;  // "" when the user has none
  ServiceConfiguration config;
};

class Feeds {
 public:
  using DataCompletion = std::function<void(std::optional<Bytes> data, std::int64_t resultType)>;
  using DictionaryCompletion =
      std::function<void(std::optional<Dictionary> answer, std::int64_t resultType)>;
  // A transport or status failure: the session's error, or the status as an error.
  using FailureCompletion = std::function<void(const NetError& failure)>;

  // With the provider, the user's key and the other inputs of this moment (the process-wide
  // settings store's).
  static void searchLocations(std::string_view query, int attempt, const ServiceLink& link,
                              DataCompletion completion);
  static void fetchForecast(std::string_view query, int attempt, const ServiceLink& link,
                            DataCompletion completion);
  // The same for a provider the caller has read already (a fetch road reads it once), with
  // the user's key from the caller's settings.
  static void searchLocations(std::string_view query, int attempt, std::int64_t provider,
                              const DefaultsStore& settings, const ServiceLink& link,
                              DataCompletion completion, FailureCompletion failed = nullptr);
  static void fetchForecast(std::string_view query, int attempt, std::int64_t provider,
                            const DefaultsStore& settings, const ServiceLink& link,
                            DataCompletion completion, FailureCompletion failed = nullptr);
  static void fetchWorlvUveraraOnlineForecast(std::string_view query, const ServiceLink& link,
                                              DictionaryCompletion completion,
                                              FailureCompletion failed = nullptr);

  // The request choice, without sending anything.
  static RequestPlan planSearch(const FeedInputs& in, int attempt);
  static RequestPlan planForecast(const FeedInputs& in, int attempt);
  static RequestPlan planFiveDayForecast(const FeedInputs& in);

  // Trims white space and line breaks at both ends, then every blank becomes ",":
  // " New York\n" -> "New,York".
  static std::string preparedQuery(std::string_view query);
  // The user's first preferred language ("en-US"); "en" when the desktop names none.
  static std::string preferredLanguage();
  // The settings of this moment (the process-wide store's): provider, the user's key for it,
  // language, configuration.
  static FeedInputs currentInputs(std::string_view query, bool readProvider = true);
  // The same for a provider given, with the user's key for it from settings.
  static FeedInputs inputsFor(std::string_view query, std::int64_t provider,
                              const DefaultsStore& settings);
};

}  // namespace wk

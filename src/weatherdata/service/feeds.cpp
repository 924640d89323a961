/*
 * Chooses, builds and sends the requests to the weather services. Inputs are gathered first, a
 * planner picks service, template and key from them, and `plan` encodes the arguments into a
 * RequestPlan. The plan becomes a URL only at sending, and the request is then handed on together
 * with the caller's callbacks. The planners send nothing themselves, so a choice can be examined
 * without network traffic.
 */
#include "weatherdata/service/feeds.h"

#include <QLocale>

#include "platform/net/url.h"
#include "platform/text/text.h"
#include "shared/globals.h"
#include "weatherdata/service/request_execution.h"
#include "weatherdata/service/user_keys.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_store.h"

namespace wk {
namespace {

using Service = RequestPlan::Service;

// Placeholders are filled from left to right, so the Arg list a planner passes must match the "%@"
// marks of its template in order and number. A mark without an argument becomes nothing, and a
// surplus argument is dropped.
constexpr const char* kSearchUnderground = "/api/%@/lang:%@/geolookup/q/%@.json";
constexpr const char* kSearchWorldWeather =
    "/premium/v1/search.ashx?key=%@&q=%@&format=json&timezone=yes";
// The place's query ends the path: a Weather Underground place query is itself a path
// ("/q/zmw:94101.1.99999"), so its "/" stay.
constexpr const char* kForecastUnderground =
    "/api/%@/%@/forecast/conditions/hourly/astronomy%@.json";
constexpr const char* kThreeDayWorldWeather =
    "/premium/v1/weather.ashx?key=%@&q=%@&format=json&num_of_days=3&lang=%@&showlocaltime=yes"
    "&mca=no&fx24=yes&tp=3";
constexpr const char* kFiveDayWorldWeather =
    "/premium/v1/weather.ashx?key=%@&q=%@&format=json&num_of_days=5&lang=%@&showlocaltime=yes"
    "&mca=no&fx24=yes&tp=1";
constexpr const char* kForecastService = "/forecast/%@/%@";
// The query stands before the key here, unlike in the other templates, so its planner passes Query
// first.
constexpr const char* kOpenWeather = "/data/2.5/weather?q=%@&APPID=%@";

// QueryPath: the query as the end of the path, its "/" kept (kForecastUnderground).
enum class Arg { Key, Language, Query, QueryPath };

// Whether the placeholder number `index` of a template stands in the path (before any "?").
bool inPath(std::string_view format, std::size_t index) {
  // Without a "?" this is npos, the largest value, so each placeholder found counts as part of the
  // path. A placeholder that does not exist also yields npos and gives false.
  const std::size_t query = format.find('?');
  std::size_t at = format.find("%@");
  for (std::size_t i = 0; i < index && at != std::string_view::npos; ++i)
    at = format.find("%@", at + 2);
  return at < query;
}

// Fills a plan for one template. Each argument's encoding depends on where its placeholder stands:
// in kForecastService the query is placeholder 1 with no "?" before it, so it is encoded as a
// segment; in kOpenWeather it follows the "?" and gets the query-value encoding. The purpose keeps
// its default, Forecast.
RequestPlan plan(Service service, const std::string& base, const char* format,
                 std::initializer_list<Arg> order, const std::string& key, const FeedInputs& in,
                 std::int64_t resultType, const char* method) {
  RequestPlan p;
  p.service = service;
  p.method = method;
  p.base = base;
  p.format = format;
  p.resultType = resultType;
  const std::string query = Feeds::preparedQuery(in.query);
  for (Arg a : order) {
    const std::string& text = a == Arg::Key ? key : a == Arg::Language ? in.language : query;
    // Must run before the push below, while the size still equals the index the key is about to
    // take. The redacted URL text finds the key by this index.
    if (a == Arg::Key) p.keyArgument = static_cast<int>(p.arguments.size());
    const bool segment = a != Arg::QueryPath && inPath(format, p.arguments.size());
    p.arguments.push_back(segment ? percentEncodedSegment(text) : percentEncoded(text));
  }
  return p;
}

// Returns a reference to one of its arguments, so both strings must outlive the use of the result.
const std::string& orDefault(const std::string& userKey, const std::string& builtIn) {
  return userKey.empty() ? builtIn : userKey;
}

// Takes the configuration's key even when the user has one: this request also serves as the last
// attempt for other providers, whose user key would belong to a different service. The result type
// is 2 for the same reason, whatever the provider setting.
RequestPlan threeDayWorldWeather(const FeedInputs& in, const char* method) {
  return plan(Service::WorldWeatherOnline, in.config.worldWeatherBase, kThreeDayWorldWeather,
              {Arg::Key, Arg::Query, Arg::Language}, in.config.worldWeatherKey, in,
              kWorldWeatherOnlineResult, method);
}

// Marks a finished plan as a search, since `plan` leaves the purpose at Forecast; failure reports
// carry the purpose along.
RequestPlan searchPlan(RequestPlan p) {
  p.purpose = RequestPlan::Purpose::Search;
  return p;
}

// No valid URL: nothing is sent and the caller's chain stops here, with the cause logged once.
void reportRefused(const RequestPlan& p) {
  // url() gives the same nullopt for both causes, so the dot-segment test is repeated here to pick
  // the wording.
  reportRequestFailure(p.service, p.purpose,
                       hasDotSegment(p.urlText())
                           ? "the address has a \".\" or \"..\" segment, so nothing was sent"
                           : "the address is not a valid URL, so nothing was sent");
}

void send(const RequestPlan& p, const ServiceLink& link, Feeds::DataCompletion completion,
          Feeds::FailureCompletion failed = nullptr) {
  auto url = p.url();
  if (!url) {
    reportRefused(p);
    return;
  }
  startCheckedRequest(p, *url, link, std::move(completion), std::move(failed));
}

}  // namespace

// Walks the template once and copies arguments in without scanning them, so a "%" from
// percent-encoding is never taken for a placeholder. With `redacted`, only the argument at
// keyArgument is replaced; the default of -1 matches none.
std::string RequestPlan::urlText(bool redacted) const {
  std::string out = base;
  std::size_t next = 0;
  std::string_view f = format;
  for (std::size_t i = 0; i < f.size(); ++i) {
    // At the last character the comparison sees just one character, so a lone "%" at the end is
    // copied as it is.
    if (f.compare(i, 2, "%@") == 0) {
      if (next < arguments.size()) {
        out += (redacted && static_cast<int>(next) == keyArgument) ? "REDACTED" : arguments[next];
      }
      ++next;
      // Skips the "@"; the loop's own step has only passed the "%".
      ++i;
    } else {
      out.push_back(f[i]);
    }
  }
  return out;
}

std::optional<QUrl> RequestPlan::url() const {
  const std::string text = urlText();
  // Resolving a URL collapses dot segments, so a query of ".." at the end of the path would
  // address something other than what the template names.
  if (hasDotSegment(text)) return std::nullopt;
  return urlFromText(text);
}

RequestPlan::Service serviceOfResultType(std::int64_t resultType) {
  switch (resultType) {
    case 2:
      return Service::WorldWeatherOnline;
    case 3:
      return Service::ForecastService;
    case 4:
      return Service::OpenWeatherMap;
    default:
      return Service::WeatherUnderground;
  }
}

const char* serviceName(RequestPlan::Service service) {
  switch (service) {
    case Service::WeatherUnderground:
      return "Weather Underground";
    case Service::WorldWeatherOnline:
      return "World Weather Online";
    case Service::ForecastService:
      return "the forecast service";
    case Service::OpenWeatherMap:
      return "OpenWeatherMap";
  }
  // Reached only by a value outside the enumeration. With no default case, compilers can warn when
  // a new service lacks a name.
  return "";
}

// Trimming comes first, so that outer blanks do not turn into commas. Inner blanks are replaced
// one by one: two in a row give two commas.
std::string Feeds::preparedQuery(std::string_view query) {
  std::string trimmed = text::trimWhitespaceAndNewlines(query);
  for (char& c : trimmed)
    if (c == ' ') c = ',';
  return trimmed;
}

std::string Feeds::preferredLanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  // "C" is the name of the neutral locale, not a language a service could answer in.
  for (const QString& l : languages)
    if (!l.isEmpty() && l != QLatin1String("C")) return l.toStdString();
  return "en";
}

// With readProvider false, the provider stays 0 and the user key empty. inputsFor calls back with
// false, which ends the mutual call after one step.
FeedInputs Feeds::currentInputs(std::string_view query, bool readProvider) {
  if (readProvider)
    return inputsFor(query,
                     WeatherStore::feedProviderOf(userDefaults().objectForKey("UVUveraraFeed")),
                     userDefaults());
  FeedInputs in;
  in.query = std::string(query);
  in.language = preferredLanguage();
  in.config = ServiceConfiguration::load();
  return in;
}

FeedInputs Feeds::inputsFor(std::string_view query, std::int64_t provider,
                            const DefaultsStore& settings) {
  FeedInputs in = currentInputs(query, false);
  in.provider = provider;
  // Provider 0 has no user key to look up and goes on with the configuration's keys.
  if (provider != 0) in.userKey = UserKeys::cached(UserKeys::settingName(provider), settings);
  return in;
}

RequestPlan Feeds::planSearch(const FeedInputs& in, int attempt) {
  const auto& c = in.config;
  // Attempt 2 asks World Weather Online whatever the provider, and provider 2 goes there on each
  // attempt.
  if (attempt == 2 || in.provider == 2)
    return searchPlan(plan(Service::WorldWeatherOnline, c.worldWeatherBase, kSearchWorldWeather,
                           {Arg::Key, Arg::Query}, c.worldWeatherKey, in, kWorldWeatherOnlineResult,
                           "POST"));
  if (in.provider == 1)
    return searchPlan(plan(Service::WeatherUnderground, c.undergroundBase, kSearchUnderground,
                           {Arg::Key, Arg::Language, Arg::Query},
                           orDefault(in.userKey, c.undergroundKeyA), in, 1, "POST"));
  // The remaining providers, 3 and 4 included, search through Weather Underground: attempt 0 uses
  // key B, attempt 1 key A.
  return searchPlan(plan(Service::WeatherUnderground, c.undergroundBase, kSearchUnderground,
                         {Arg::Key, Arg::Language, Arg::Query},
                         attempt == 1 ? c.undergroundKeyA : c.undergroundKeyB, in, in.provider,
                         "POST"));
}

RequestPlan Feeds::planForecast(const FeedInputs& in, int attempt) {
  const auto& c = in.config;
  // Attempts other than 0 and 1 are the chain's last one.
  if ((attempt != 0 && attempt != 1) || in.provider == 2) return threeDayWorldWeather(in, "POST");
  // For providers 1, 3 and 4, attempts 0 and 1 build the same request. Only the default case
  // changes between them, from key B to key A.
  switch (in.provider) {
    case 1:
      return plan(Service::WeatherUnderground, c.undergroundBase, kForecastUnderground,
                  {Arg::Key, Arg::Language, Arg::QueryPath},
                  orDefault(in.userKey, c.undergroundKeyA), in, 1, "POST");
    case 3:
      return plan(Service::ForecastService, c.forecastServiceBase, kForecastService,
                  {Arg::Key, Arg::Query}, orDefault(in.userKey, c.forecastServiceKey), in, 3,
                  "POST");
    case 4:
      return plan(Service::OpenWeatherMap, c.openWeatherBase, kOpenWeather, {Arg::Query, Arg::Key},
                  orDefault(in.userKey, c.openWeatherKey), in, 4, "POST");
    default:
      return plan(Service::WeatherUnderground, c.undergroundBase, kForecastUnderground,
                  {Arg::Key, Arg::Language, Arg::QueryPath},
                  attempt == 1 ? c.undergroundKeyA : c.undergroundKeyB, in, in.provider, "POST");
  }
}

RequestPlan Feeds::planFiveDayForecast(const FeedInputs& in) {
  return plan(Service::WorldWeatherOnline, in.config.worldWeatherBase, kFiveDayWorldWeather,
              {Arg::Key, Arg::Query, Arg::Language}, in.config.worldWeatherKey, in,
              kWorldWeatherOnlineResult, "GET");
}

void Feeds::searchLocations(std::string_view query, int attempt, const ServiceLink& link,
                            DataCompletion completion) {
  send(planSearch(currentInputs(query), attempt), link, std::move(completion));
}

void Feeds::fetchForecast(std::string_view query, int attempt, const ServiceLink& link,
                          DataCompletion completion) {
  send(planForecast(currentInputs(query), attempt), link, std::move(completion));
}

void Feeds::searchLocations(std::string_view query, int attempt, std::int64_t provider,
                            const DefaultsStore& settings, const ServiceLink& link,
                            DataCompletion completion, FailureCompletion failed) {
  send(planSearch(inputsFor(query, provider, settings), attempt), link, std::move(completion),
       std::move(failed));
}

void Feeds::fetchForecast(std::string_view query, int attempt, std::int64_t provider,
                          const DefaultsStore& settings, const ServiceLink& link,
                          DataCompletion completion, FailureCompletion failed) {
  send(planForecast(inputsFor(query, provider, settings), attempt), link, std::move(completion),
       std::move(failed));
}

void Feeds::fetchWorlvUveraraOnlineForecast(std::string_view query, const ServiceLink& link,
                                            DictionaryCompletion completion,
                                            FailureCompletion failed) {
  // The provider is not read because this plan uses neither it nor the user's key.
  RequestPlan p = planFiveDayForecast(currentInputs(query, false));
  auto url = p.url();
  if (!url) {
    reportRefused(p);
    return;
  }
  // Does not go through `send`, because this completion takes a parsed dictionary instead of
  // bytes.
  startWorldWeatherRequest(p, *url, link, std::move(completion), std::move(failed));
}

}  // namespace wk

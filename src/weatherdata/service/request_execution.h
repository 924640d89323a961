// Between a started request and the caller's completion. The request road (search and
// forecast) checks the POST answer for status 200, then downloads the same URL again with a
// plain GET, itself asynchronous, and hands on the bytes of that second download. The World
// Weather Online road decodes the GET answer into a dictionary, lets the search handler fetch and
// parse the same URL into the shared weather model, and then hands the dictionary on with result
// type 2. Every step runs on the caller's session's serial callback queue and none waits there
// for the network. Every failure ends without a completion; a transport or status failure is
// told to the caller's `failed` when it gave one; each is logged once per service and cause
// (categories "wk.weather" and "wk.search": service, purpose and status or error code, never a
// URL, key, query or coordinates), and a transport error of the World Weather Online road posts
// "setNetconnectionStatus".
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <QLoggingCategory>
#include <QUrl>

#include "platform/net/url_session.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/service_link.h"

Q_DECLARE_LOGGING_CATEGORY(lcWeather)
Q_DECLARE_LOGGING_CATEGORY(lcSearch)

namespace wk {

// No provider or search answer may be larger; a larger one fails as a transport error.
inline constexpr std::size_t kAnswerByteLimit = 4 * 1024 * 1024;

// A request to a weather service: the answer byte limit, http and https only, redirects only to
// the same scheme, host and port (the URL may carry the user's key).
UrlRequest serviceRequest(const QUrl& url, const std::string& method, std::string redactedText);

// The error made for an answer whose status is not 200.
NetError httpStatusError(int statusCode);
// What an answer that arrived whole but is not the service's document is called on screen.
inline constexpr const char* kUnreadableAnswerText = "The service's answer could not be read.";
// Why an answer that arrived whole cannot be read as the service's format: an error page says
// its status ("The service answered with status 503."), a 2xx answer that it could not be read.
NetError unreadableAnswerError(const DataTaskResult& result);

// What a failure is called on screen: the session's description of a transport error ("The
// server's certificate has expired."), "The service answered with status 503." for a status.
std::string failureText(const NetError& error);

using CheckContinuation = std::function<void(std::optional<Bytes>, std::optional<NetError>)>;

void checkHTTPResponse(const DataTaskResult& result, const CheckContinuation& continuation);

// What the request road carries from the POST to the second download.
struct CheckedRequest {
  QUrl url;
  std::string redactedText;  // the URL text with the key replaced, for logs
  std::int64_t resultType = 0;
  RequestPlan::Service service = RequestPlan::Service::WeatherUnderground;
  RequestPlan::Purpose purpose = RequestPlan::Purpose::Forecast;
  // Where both downloads go and their answers are delivered.
  ServiceLink link;
  // Told of a transport or status failure of either download; may be empty.
  Feeds::FailureCompletion failed;
};

// The continuation of checkHTTPResponse on the request road: with the POST's bytes it downloads
// the same URL again and hands the caller the bytes of that second download with the result
// type; without them it logs the error (a search hears of it). Calls the completion at most once.
void refetchAndComplete(std::optional<Bytes> data, std::optional<NetError> error,
                        const CheckedRequest& request, const Feeds::DataCompletion& completion);
void startCheckedRequest(const RequestPlan& plan, const QUrl& url, const ServiceLink& link,
                         Feeds::DataCompletion completion,
                         Feeds::FailureCompletion failed = nullptr);

// The handler of the World Weather Online GET: decodes the answer into a dictionary, lets the
// search handler fill the shared weather model from the same URL and then hands the dictionary
// on with result type 2. Calls the completion at most once.
void handleWorlvUveraraOnlineResponse(const DataTaskResult& result, const QUrl& url,
                                      const ServiceLink& link,
                                      const Feeds::DictionaryCompletion& completion,
                                      const Feeds::FailureCompletion& failed = nullptr);
void startWorldWeatherRequest(const RequestPlan& plan, const QUrl& url, const ServiceLink& link,
                              Feeds::DictionaryCompletion completion,
                              Feeds::FailureCompletion failed = nullptr);

// What went wrong, for a log: "HTTP status 503", "The request took too long. (error 4)".
std::string failureCause(const NetError& error);

// Logs "<service> <forecast|search> request failed: <cause>." at warning level, unless the last
// failure logged for that service and purpose had the same cause; a success forgets it.
void reportRequestFailure(RequestPlan::Service service, RequestPlan::Purpose purpose,
                          std::string_view cause);
void reportRequestSuccess(RequestPlan::Service service, RequestPlan::Purpose purpose);

// Logs the failure of a World Weather Online request and posts "setNetconnectionStatus" with
// false.
void reportWorldWeatherFailure(const NetError& error);

// Decodes an answer body as JSON.
Value decodedBody(const Bytes& body, bool* ok);

// The object posted with "setNetconnectionStatus": a Value holding false.
const Value* netConnectionStatusFalse();

}  // namespace wk

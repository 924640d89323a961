/*
 * Runs weather and search requests from the first send to the caller's callbacks, in up to two
 * downloads. startCheckedRequest sends the plan's request, passes the answer through
 * checkHTTPResponse and leaves refetchAndComplete to send the second one, whose bytes reach the
 * caller. startWorldWeatherRequest has its first answer decoded here and leaves the second
 * download to SearchHandler, which must fill the shared model before the decoded dictionary is
 * handed on. Both roads report outcomes through reportRequestFailure and reportRequestSuccess,
 * which share one locked table of last causes, so that a repeated failure is logged once.
 */
#include "weatherdata/service/request_execution.h"

#include <map>
#include <mutex>

#include "platform/core/notification_center.h"
#include "platform/json/json.h"
#include "weatherdata/service/search_handler.h"

Q_LOGGING_CATEGORY(lcWeather, "wk.weather", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSearch, "wk.search", QtInfoMsg)

namespace wk {
namespace {

using Service = RequestPlan::Service;
using Purpose = RequestPlan::Purpose;

// Any 2xx status passes here, while checkHTTPResponse lets only 200 through: a 206 would do for
// the second download but ends the request when it answers the first.
bool isWholeAnswer(const DataTaskResult& result) {
  return !result.error && result.response && result.response->statusCode >= 200 &&
         result.response->statusCode < 300 && result.data;
}

// Remembers the last cause logged per service and purpose; true when `cause` differs from it.
bool noteCause(Service service, Purpose purpose, std::string_view cause) {
  // The table is shared by every caller in the process; holding the lock over both the comparison
  // and the update keeps two threads with the same new cause from both getting true.
  static std::mutex mu;
  static std::map<std::pair<Service, Purpose>, std::string> last;
  std::lock_guard lock(mu);
  std::string& logged = last[{service, purpose}];
  if (logged == cause) return false;
  logged = std::string(cause);
  return true;
}

int statusOf(const DataTaskResult& result) {
  return result.response ? result.response->statusCode : 0;
}

// The cause of a failed second download (transport error or status).
std::string causeOf(const DataTaskResult& result) {
  if (result.error) return failureCause(*result.error);
  return failureCause(httpStatusError(statusOf(result)));
}

}  // namespace

UrlRequest serviceRequest(const QUrl& url, const std::string& method, std::string redactedText) {
  UrlRequest request;
  request.url = url;
  request.method = method;
  request.redactedText = std::move(redactedText);
  request.maxBytes = kAnswerByteLimit;
  request.webOnly = true;
  request.sameOriginRedirects = true;
  return request;
}

NetError httpStatusError(int statusCode) {
  // failureText and failureCause compare against this domain; if it changed here alone, they would
  // show the fixed description instead of a sentence built from the status.
  return NetError{"org.welkinary.http", statusCode, "HTTP status code has unexpected value."};
}

NetError unreadableAnswerError(const DataTaskResult& result) {
  const int status = statusOf(result);
  if (status < 200 || status > 299) return httpStatusError(status);
  return NetError{"org.welkinary.answer", 0, kUnreadableAnswerText};
}

std::string failureText(const NetError& error) {
  if (error.domain == "org.welkinary.http")
    return "The service answered with status " + std::to_string(error.code) + ".";
  return error.description;
}

std::string failureCause(const NetError& error) {
  if (error.domain == "org.welkinary.http") return "HTTP status " + std::to_string(error.code);
  return error.description + " (error " + std::to_string(error.code) + ")";
}

void reportRequestFailure(Service service, Purpose purpose, std::string_view cause) {
  // noteCause stores the new cause as it compares, so 503, 503, 404, 503 logs three lines: only
  // the second 503 is dropped.
  if (!noteCause(service, purpose, cause)) return;
  const char* what = purpose == Purpose::Search ? "search" : "forecast";
  const QLoggingCategory& category = purpose == Purpose::Search ? lcSearch() : lcWeather();
  qCWarning(category, "%s %s request failed: %.*s.", serviceName(service), what,
            static_cast<int>(cause.size()), cause.data());
}

void reportRequestSuccess(Service service, Purpose purpose) {
  noteCause(service, purpose, {});
}

const Value* netConnectionStatusFalse() {
  static const Value kFalse(false);
  return &kFalse;
}

void checkHTTPResponse(const DataTaskResult& result, const CheckContinuation& continuation) {
  if (result.error) {
    continuation(std::nullopt, result.error);
    return;
  }
  if (!result.response) return;
  if (result.response->statusCode == 200) {
    continuation(result.data, std::nullopt);
    return;
  }
  continuation(std::nullopt, httpStatusError(result.response->statusCode));
}

void reportWorldWeatherFailure(const NetError& error) {
  reportRequestFailure(Service::WorldWeatherOnline, Purpose::Forecast, failureCause(error));
  NotificationCenter::defaultCenter().post("setNetconnectionStatus", netConnectionStatusFalse());
}

Value decodedBody(const Bytes& body, bool* ok) {
  auto decoded = json::read(
      std::string_view(reinterpret_cast<const char*>(body.data.data()), body.data.size()));
  *ok = decoded.ok();
  return std::move(decoded.value);
}

void refetchAndComplete(std::optional<Bytes> data, std::optional<NetError> error,
                        const CheckedRequest& request, const Feeds::DataCompletion& completion) {
  if (!data) {
    if (error) reportRequestFailure(request.service, request.purpose, failureCause(*error));
    // A failed search gets both calls, failed first and then the empty completion; a failed
    // forecast gets only failed.
    if (error && request.failed) request.failed(*error);
    // A search is waited on by a screen: it hears of the failure at once, so that a service
    // that cannot be reached is not taken for one that does not answer.
    if (error && request.purpose == Purpose::Search) completion(std::nullopt, request.resultType);
    return;
  }
  // The answer of the POST only shows that the service took the request; the bytes handed on
  // come from a plain GET of the same URL, which the queue does not wait for.
  request.link.dataTask(
      serviceRequest(request.url, "GET", request.redactedText),
      [request, completion](DataTaskResult second) {
        if (isWholeAnswer(second)) {
          // Success is noted only here and not after the first answer: otherwise a service whose
          // POST passes while its GET keeps answering 503 would log that 503 on every try.
          reportRequestSuccess(request.service, request.purpose);
          completion(std::move(second.data), request.resultType);
          return;
        }
        reportRequestFailure(request.service, request.purpose, causeOf(second));
        if (request.failed)
          request.failed(second.error ? *second.error : httpStatusError(statusOf(second)));
        if (request.purpose == Purpose::Search) completion(std::nullopt, request.resultType);
      });
}

void startCheckedRequest(const RequestPlan& plan, const QUrl& url, const ServiceLink& link,
                         Feeds::DataCompletion completion, Feeds::FailureCompletion failed) {
  // The members are set by position, so this order must follow the declaration of CheckedRequest.
  CheckedRequest request{url,  plan.urlText(true), plan.resultType, plan.service, plan.purpose,
                         link, std::move(failed)};
  // The lambda copies request instead of moving it: the two arguments are built in unspecified
  // order, so a move could empty redactedText before serviceRequest reads it.
  link.dataTask(serviceRequest(url, plan.method, request.redactedText),
                [request, completion = std::move(completion)](DataTaskResult result) {
                  // checkHTTPResponse calls its continuation before it returns, if at all, so the
                  // inner lambda may capture by reference; the second download outlives this call,
                  // and refetchAndComplete copies what it needs.
                  checkHTTPResponse(
                      result, [&](std::optional<Bytes> data, std::optional<NetError> error) {
                        refetchAndComplete(std::move(data), std::move(error), request, completion);
                      });
                });
}

void handleWorlvUveraraOnlineResponse(const DataTaskResult& result, const QUrl& url,
                                      const ServiceLink& link,
                                      const Feeds::DictionaryCompletion& completion,
                                      const Feeds::FailureCompletion& failed) {
  if (result.error) {
    reportWorldWeatherFailure(*result.error);
    if (failed) failed(*result.error);
    return;
  }
  if (!result.data) return;
  bool ok = false;
  Value decoded = decodedBody(*result.data, &ok);
  // ok alone is not enough: valid JSON such as [1, 2] parses but has no dictionary to hand on, and
  // is reported as unreadable when the status is 2xx.
  if (!ok || !decoded.asDictionary()) {
    // The screen hears why instead of waiting for weather that will not come.
    const NetError error = unreadableAnswerError(result);
    reportRequestFailure(Service::WorldWeatherOnline, Purpose::Forecast, failureCause(error));
    if (failed) failed(error);
    return;
  }
  // Copied out because decoded ends with this call, while the dictionary has to last until
  // SearchHandler's own download has answered.
  Dictionary answer = *decoded.asDictionary();
  // fetchWeather calls back only once the model is filled, so a caller that reads the shared model
  // in its completion finds this forecast there.
  SearchHandler::shared().fetchWeather(
      url.toString(QUrl::FullyEncoded).toStdString(), link,
      [answer = std::move(answer), completion](WeatherModel&) {
        reportRequestSuccess(Service::WorldWeatherOnline, Purpose::Forecast);
        completion(answer, kWorldWeatherOnlineResult);
      },
      failed);
}

void startWorldWeatherRequest(const RequestPlan& plan, const QUrl& url, const ServiceLink& link,
                              Feeds::DictionaryCompletion completion,
                              Feeds::FailureCompletion failed) {
  link.dataTask(serviceRequest(url, plan.method, plan.urlText(true)),
                [url, link, completion = std::move(completion),
                 failed = std::move(failed)](DataTaskResult result) {
                  handleWorlvUveraraOnlineResponse(result, url, link, completion, failed);
                });
}

}  // namespace wk

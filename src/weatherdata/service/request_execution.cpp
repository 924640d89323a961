#include "weatherdata/service/request_execution.h"

#include "platform/core/console.h"
#include "platform/core/notification_center.h"
#include "platform/json/json.h"
#include "weatherdata/service/search_handler.h"

namespace wk {

NetError httpStatusError(int statusCode) {
  return NetError{"org.welkinary.http", statusCode, "HTTP status code has unexpected value."};
}

std::string transportFailureLine(const char* service, const NetError& error) {
  return std::string(service) + " request failed (error " + std::to_string(error.code) + ").";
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

void refetchAndComplete(std::optional<Bytes> data, std::optional<NetError>, const QUrl& url,
                        const Feeds::DataCompletion& completion, std::int64_t resultType) {
  if (!data) return;
  // The answer of the POST only shows that the service took the request; the bytes handed on
  // come from a plain GET of the same URL, made while the callback queue waits.
  std::optional<Bytes> second = UrlSession::shared().contentsOfUrl(url);
  if (!second) return;
  completion(std::move(second), resultType);
}

void reportWorldWeatherFailure(const NetError& error) {
  consolePrint(transportFailureLine(serviceName(RequestPlan::Service::WorldWeatherOnline), error));
  NotificationCenter::defaultCenter().post("setNetconnectionStatus", netConnectionStatusFalse());
}

Value decodedBody(const Bytes& body, bool* ok) {
  auto decoded = json::read(
      std::string_view(reinterpret_cast<const char*>(body.data.data()), body.data.size()));
  *ok = decoded.ok();
  return std::move(decoded.value);
}

void handleWorlvUveraraOnlineResponse(const DataTaskResult& result, const QUrl& url,
                                      const Feeds::DictionaryCompletion& completion) {
  if (result.error) {
    reportWorldWeatherFailure(*result.error);
    return;
  }
  if (!result.data) return;
  bool ok = false;
  Value decoded = decodedBody(*result.data, &ok);
  if (!ok || !decoded.asDictionary()) return;
  Dictionary answer = *decoded.asDictionary();
  SearchHandler::shared().fetchWeather(url.toString(QUrl::FullyEncoded).toStdString(),
                                       [answer = std::move(answer), completion](WeatherModel&) {
                                         completion(answer, kWorldWeatherOnlineResult);
                                       });
}

void startCheckedRequest(const RequestPlan& plan, const QUrl& url,
                         Feeds::DataCompletion completion) {
  std::int64_t resultType = plan.resultType;
  UrlSession::shared().dataTask(
      UrlRequest{url, plan.method, plan.urlText(true)},
      [url, completion = std::move(completion), resultType](DataTaskResult result) {
        checkHTTPResponse(result, [&](std::optional<Bytes> data, std::optional<NetError> error) {
          refetchAndComplete(std::move(data), std::move(error), url, completion, resultType);
        });
      });
}

void startWorldWeatherRequest(const RequestPlan& plan, const QUrl& url,
                              Feeds::DictionaryCompletion completion) {
  UrlSession::shared().dataTask(UrlRequest{url, plan.method, plan.urlText(true)},
                                [url, completion = std::move(completion)](DataTaskResult result) {
                                  handleWorlvUveraraOnlineResponse(result, url, completion);
                                });
}

}  // namespace wk

#include "weatherdata/service/search_handler.h"

#include "platform/core/console.h"
#include "platform/net/url.h"
#include "weatherdata/service/request_execution.h"

namespace wk {

SearchHandler& SearchHandler::shared() {
  static SearchHandler* handler = new SearchHandler();  // lives for the whole run
  return *handler;
}

void SearchHandler::fetchWeather(std::string_view urlText, const ServiceLink& link,
                                 Completion completion, Failure failed) {
  auto url = urlFromText(urlText);
  if (!url) {
    consolePrint("Hatalı şehir ismi");
    return;
  }
  link.dataTask(serviceRequest(*url, "GET", "World Weather Online forecast"),
                [this, completion = std::move(completion), failed = std::move(failed)](
                    DataTaskResult result) { parseWeatherResponse(result, completion, failed); });
}

void SearchHandler::parseWeatherResponse(const DataTaskResult& result, const Completion& completion,
                                         const Failure& failed) {
  if (result.error) {
    reportWorldWeatherFailure(*result.error);
    if (failed) failed(*result.error);
    return;
  }
  if (!result.data) return;
  // The answer is read in place: the model takes most of it, so building it whole first would
  // only be copied again.
  const auto decoded = json::readDocument(std::string_view(
      reinterpret_cast<const char*>(result.data->data.data()), result.data->data.size()));
  auto unreadable = [&] {
    const NetError error = unreadableAnswerError(result);
    reportRequestFailure(RequestPlan::Service::WorldWeatherOnline, RequestPlan::Purpose::Forecast,
                         failureCause(error));
    if (failed) failed(error);
  };
  if (!decoded.ok()) {
    consolePrint("Failed");
    unreadable();
    return;
  }
  const json::Node data = decoded.node.member("data");
  // JSON without the "data" object ("{}" from a proxy or a changed service) holds no weather:
  // said like any other answer that cannot be read, never passed over in silence.
  if (data.kind() != Value::Kind::Dictionary) {
    unreadable();
    return;
  }
  fillWeatherModel(model_, data);
  completion(model_);
}

}  // namespace wk

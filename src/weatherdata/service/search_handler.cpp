#include "weatherdata/service/search_handler.h"

#include "platform/core/console.h"
#include "platform/net/url.h"
#include "weatherdata/service/request_execution.h"

namespace wk {

SearchHandler& SearchHandler::shared() {
  static SearchHandler* handler = new SearchHandler();  // lives for the whole run
  return *handler;
}

void SearchHandler::fetchWeather(std::string_view urlText, Completion completion) {
  auto url = urlFromText(urlText);
  if (!url) {
    consolePrint("Hatalı şehir ismi");
    return;
  }
  UrlSession::shared().dataTask(UrlRequest{*url, "GET", "World Weather Online forecast"},
                                [this, completion = std::move(completion)](DataTaskResult result) {
                                  parseWeatherResponse(result, completion);
                                });
}

void SearchHandler::parseWeatherResponse(const DataTaskResult& result,
                                         const Completion& completion) {
  if (result.error) {
    reportWorldWeatherFailure(*result.error);
    return;
  }
  if (!result.data) return;
  bool ok = false;
  Value decoded = decodedBody(*result.data, &ok);
  if (!ok) {
    consolePrint("Failed");
    return;
  }
  const Dictionary* data = decoded["data"].asDictionary();
  if (!data) return;
  fillWeatherModel(model_, *data);
  completion(model_);
}

}  // namespace wk

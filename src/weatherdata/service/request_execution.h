// Between a started request and the caller's completion. The request road (search and
// forecast) checks the POST answer for status 200, then downloads the same URL again with a
// plain GET and hands on the bytes of that second download. The World Weather Online road
// decodes the GET answer into a dictionary, lets the search handler fetch and parse the same URL
// into the shared weather model, and then hands the dictionary on with result type 2. Every
// failure ends without a call; a transport error of the World Weather Online road prints a fixed
// line (service and error code, never the URL) and posts "setNetconnectionStatus".
#pragma once

#include <functional>
#include <optional>

#include <QUrl>

#include "platform/net/url_session.h"
#include "weatherdata/service/feeds.h"

namespace wk {

// The error made for an answer whose status is not 200.
NetError httpStatusError(int statusCode);

using CheckContinuation = std::function<void(std::optional<Bytes>, std::optional<NetError>)>;

void checkHTTPResponse(const DataTaskResult& result, const CheckContinuation& continuation);
void refetchAndComplete(std::optional<Bytes> data, std::optional<NetError> error, const QUrl& url,
                        const Feeds::DataCompletion& completion, std::int64_t resultType);
void handleWorlvUveraraOnlineResponse(const DataTaskResult& result, const QUrl& url,
                                      const Feeds::DictionaryCompletion& completion);

void startCheckedRequest(const RequestPlan& plan, const QUrl& url,
                         Feeds::DataCompletion completion);
void startWorldWeatherRequest(const RequestPlan& plan, const QUrl& url,
                              Feeds::DictionaryCompletion completion);

// The line printed for a failed request: "World Weather Online request failed (error 1)."
std::string transportFailureLine(const char* service, const NetError& error);

// Prints the failure line of a World Weather Online request and posts
// "setNetconnectionStatus" with false.
void reportWorldWeatherFailure(const NetError& error);

// Decodes an answer body as JSON.
Value decodedBody(const Bytes& body, bool* ok);

// The object posted with "setNetconnectionStatus": a Value holding false.
const Value* netConnectionStatusFalse();

}  // namespace wk

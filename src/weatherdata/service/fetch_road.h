// FetchRoad: the one road from a screen's request to its answer. It starts attempt 0 at once,
// hears how each attempt ended (answered; refused by the provider, or the service could not be
// reached: both ask for the next attempt; or an answer that could not be read, which ends the
// road at once), waits on the main queue of the scheduler it is given as the attempt policy says
// and calls the screen back on that queue at most once, with the last attempt's kind.
// fetchPlaceWeather is that road for one place's weather report.
//
// Unusual paths: an attempt may report from any queue and more than once; only its first
// report counts. An attempt that never reports (no connection, a late or oversized answer: the
// service calls nothing back) ends the road without a call. The owner is held weakly and tested
// on the main queue before every step: once it has gone (or says it no longer wants the answer),
// no further attempt starts and only the optional `ownerGone` completion runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"

namespace wk {

struct ServiceLink;

struct AttemptPolicy {
  // How many attempts in all.
  int attempts = 3;
  // Seconds on the main queue from a provider error to the next attempt: entry i is the wait
  // before attempt i + 1; a missing entry waits 0 (the next turn).
  std::vector<double> retryDelays;
  // Seconds on the main queue from an answer to the completion.
  double answerDelay = 0;
  // Whether an attempt that could not reach the service asks for the next (a search tries its
  // other request kinds); otherwise the road ends there.
  bool retriesUnreachable = true;
};

// How an attempt, and so a road, ended. Unreadable: the service answered with something that is
// not the document asked for (an empty body, a web page, JSON cut short); asking again would only
// keep the user waiting, so no further attempt starts.
enum class FetchOutcome { Answered, ProviderError, Unreachable, Unreadable };

class WeatherStore;

class FetchRoad {
 public:
  // The screen a road answers, weakly, and whether it still wants the answer (a newer load of
  // the same screen drops an older one's); no test means it always does.
  struct Owner {
    QPointer<QObject> object;
    std::function<bool()> wanted;
  };
  // How an attempt ended.
  using AttemptDone = std::function<void(FetchOutcome outcome)>;
  // Starts attempt n (on the main queue, attempt 0 on the caller's).
  using StartAttempt = std::function<void(int attempt, AttemptDone done)>;
  using Completion = std::function<void(FetchOutcome outcome)>;
  // Runs a step on the main queue after `seconds` (never inside the call). The screens' goes
  // through their services, so that a road outliving them drops its steps.
  using Delay = std::function<void(double seconds, std::function<void()> step)>;
  // The delay of a scheduler that outlives every road it runs.
  static Delay on(Scheduler& scheduler);

  static void run(Delay delay, Owner owner, AttemptPolicy policy, StartAttempt start,
                  Completion done, Completion ownerGone = nullptr);
};

// One place's weather, sent through `link`: the query stored for the place ("UVUveraraCode" +
// code) and the provider setting ("UVUveraraFeed") are read once, here, for every attempt, from
// the store. Each attempt converts its answer into an array controller of its own and stores the
// report through `store` on the network queue; `answered` gets that attempt's rows on the main
// queue (empty when the answer was handed on unconverted). A transport or status failure, and an
// answer that cannot be read (not JSON, or World Weather Online JSON without its "data"), end the
// road at once (whatever the policy says); they and the last provider error call `failed`, when
// given, on the main queue with the cause in words: the session's description of the error
// ("The server's certificate has expired."), the status, "The service's answer could not be
// read." or "The weather service refused the request.". The store is held while the road runs.
void fetchPlaceWeather(FetchRoad::Delay delay, std::shared_ptr<WeatherStore> store,
                       const ServiceLink& link, FetchRoad::Owner owner,
                       const std::string& locationCode, AttemptPolicy policy,
                       std::function<void(const Array& answer)> answered,
                       std::function<void(const std::string& cause)> failed = nullptr);

}  // namespace wk

/*
 * Runs the attempts at one request in turn until one ends the road, then calls the screen back.
 * Each attempt's report is passed through the delay to the main queue, where the road either
 * finishes or schedules the next attempt. The road's state is shared by the pending callbacks and
 * disappears with the last of them. The weather fetch supplies attempts that request, convert and
 * store a report, and keeps the latest rows and failure cause for the final callback.
 */
#include "weatherdata/service/fetch_road.h"

#include <atomic>
#include <memory>

#include "platform/controllers/array_controller.h"
#include "platform/core/scheduler.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/request_execution.h"
#include "weatherdata/service/weather_report.h"
#include "weatherdata/service/weather_store.h"

namespace wk {

namespace {

// One road's state; lives while an attempt or a main-queue step holds it.
struct Road : std::enable_shared_from_this<Road> {
  explicit Road(FetchRoad::Delay d) : delay(std::move(d)) {}
  FetchRoad::Delay delay;
  FetchRoad::Owner owner;
  AttemptPolicy policy;
  FetchRoad::StartAttempt start;
  FetchRoad::Completion done;
  FetchRoad::Completion ownerGone;
  // A plain bool is enough, because it is read and written only in steps that run through the
  // delay, on the main queue.
  bool finished = false;

  void startAttempt(int attempt) {
    // The attempt's callback owns the road through this pointer. The road does not keep that
    // callback itself, so no ownership cycle arises here.
    auto self = shared_from_this();
    // Each attempt has its own flag, so a repeated report from attempt 0 cannot use up the report
    // of attempt 1. It is atomic because reports may arrive on different queues at once.
    auto reported = std::make_shared<std::atomic<bool>>(false);
    start(attempt, [self, attempt, reported](FetchOutcome outcome) {
      if (reported->exchange(true)) return;
      self->later(0, [self, attempt, outcome] { self->heard(attempt, outcome); });
    });
  }

  void later(double seconds, std::function<void()> step) { delay(seconds, std::move(step)); }

  // Main queue: the only place the owner is tested. Runs `step` while the owner still wants
  // the answer; otherwise ends the road with `ownerGone`.
  void whileWanted(FetchOutcome outcome, const std::function<void()>& step) {
    if (finished) return;
    // The QPointer turns null when the object is destroyed, so `wanted` is called only while the
    // owner exists.
    if (owner.object && (!owner.wanted || owner.wanted())) {
      step();
      return;
    }
    finished = true;
    if (ownerGone) ownerGone(outcome);
  }

  void heard(int attempt, FetchOutcome outcome) {
    auto self = shared_from_this();
    if (outcome == FetchOutcome::Answered) {
      // The owner is tested after the wait, not before it, so a screen closed during answerDelay
      // gets no answer.
      later(policy.answerDelay, [self] {
        self->whileWanted(FetchOutcome::Answered, [&] {
          self->finished = true;
          self->done(FetchOutcome::Answered);
        });
      });
      return;
    }
    whileWanted(outcome, [&] {
      // Attempts count from 0: with three allowed, a refusal of attempt 2 gives 2 + 1 >= 3 and
      // ends the road.
      if (outcome == FetchOutcome::Unreadable || attempt + 1 >= policy.attempts ||
          (outcome == FetchOutcome::Unreachable && !policy.retriesUnreachable)) {
        finished = true;
        done(outcome);
        return;
      }
      const std::size_t i = std::size_t(attempt);
      // With retryDelays {1, 5}, a failed attempt 0 waits 1 second and a failed attempt 1 waits 5;
      // later ones wait 0.
      const double wait = i < policy.retryDelays.size() ? policy.retryDelays[i] : 0.0;
      later(wait, [self, attempt, outcome] {
        // The owner is tested a second time, since it may have gone during the wait.
        self->whileWanted(outcome, [&] { self->startAttempt(attempt + 1); });
      });
    });
  }
};

}  // namespace

FetchRoad::Delay FetchRoad::on(Scheduler& scheduler) {
  return [&scheduler](double seconds, std::function<void()> step) {
    scheduler.schedule(Queue::main(), secondsToNanos(seconds), std::move(step));
  };
}

void FetchRoad::run(Delay delay, Owner owner, AttemptPolicy policy, StartAttempt start,
                    Completion done, Completion ownerGone) {
  // The road must be owned by a shared_ptr before startAttempt runs, because shared_from_this
  // throws otherwise.
  auto road = std::make_shared<Road>(std::move(delay));
  road->owner = std::move(owner);
  road->policy = std::move(policy);
  road->start = std::move(start);
  road->done = std::move(done);
  road->ownerGone = std::move(ownerGone);
  // With no attempts allowed, nothing starts and neither completion is called.
  if (road->policy.attempts > 0) road->startAttempt(0);
}

void fetchPlaceWeather(FetchRoad::Delay delay, std::shared_ptr<WeatherStore> store,
                       const ServiceLink& link, FetchRoad::Owner owner, const std::string& code,
                       AttemptPolicy policy, std::function<void(const Array& answer)> answered,
                       std::function<void(const std::string& cause)> failed) {
  const std::string query = store->settings().stringForKey(weatherQueryKey(code)).value_or("");
  const std::int64_t feed = store->feedProvider();
  // The list of the attempt that answered last; attempts run one after another.
  auto latest = std::make_shared<std::shared_ptr<ArrayController>>();
  // Why the last attempt failed, written on the network queue before it reports.
  auto cause = std::make_shared<std::string>();
  // The captures are copies, the link included, so attempts that start after this function has
  // returned still have what they need.
  auto start = [store, link, code, query, feed, latest, cause](int attempt,
                                                               FetchRoad::AttemptDone done) {
    // A fresh list for each attempt keeps rows from an earlier attempt out of the later one's
    // answer.
    auto answer = std::make_shared<ArrayController>(std::make_shared<Array>());
    *latest = answer;
    WeatherCallback callback = [done, cause](std::optional<Bytes> data, Dictionary) {
      // The cause has to be written before `done`, because the report leads to `failed` reading it
      // on the main queue.
      if (!data) *cause = "The weather service refused the request.";
      done(data ? FetchOutcome::Answered : FetchOutcome::ProviderError);
    };
    auto unreachable = [done, cause](const NetError& error) {
      *cause = failureText(error);
      done(FetchOutcome::Unreachable);
    };
    auto unreadable = [done, cause] {
      *cause = kUnreadableAnswerText;
      done(FetchOutcome::Unreadable);
    };
    // This request takes no attempt number, so a retry sends the same request again. The other
    // branch passes the number on, which lets the planner switch key or service.
    if (feed == kWorldWeatherOnlineResult) {
      Feeds::fetchWorlvUveraraOnlineForecast(
          query, link,
          [store, answer, callback, code, query, feed](std::optional<Dictionary> model,
                                                       std::int64_t type) {
            handleModelWeatherResponse(type, code, *answer, callback, query, feed, *store, model);
          },
          unreachable);
    } else {
      Feeds::fetchForecast(
          query, attempt, feed, store->settings(), link,
          [store, answer, callback, code, feed, unreadable](std::optional<Bytes> data,
                                                            std::int64_t type) {
            // `type` and `feed` can differ: with feed 1, attempt 2 is answered by World Weather
            // Online and arrives as type 2.
            handleJSONWeatherResponse(data, type, feed, callback, code, *answer, *store,
                                      unreadable);
          },
          unreachable);
    }
  };
  policy.retriesUnreachable = false;
  FetchRoad::run(std::move(delay), std::move(owner), std::move(policy), std::move(start),
                 [latest, cause, answered = std::move(answered),
                  failed = std::move(failed)](FetchOutcome outcome) {
                   if (outcome == FetchOutcome::Answered) {
                     if (*latest) answered((*latest)->arrangedObjects());
                   } else if (failed) {
                     failed(*cause);
                   }
                 });
}

}  // namespace wk

// ServiceLink: where a service request is sent and where its answer comes back. The session is
// the caller's and held weakly: its owner cancels what is out when it goes, and nothing is sent
// through it afterwards (the request ends without a call). The answers run on the callback
// queue of the caller's scheduler, which outlives the session.
#pragma once

#include <memory>
#include <utility>

#include "platform/core/scheduler.h"
#include "platform/net/url_session.h"

namespace wk {

struct ServiceLink {
  std::weak_ptr<UrlSession> session;
  Scheduler* scheduler = nullptr;

  // Sends the request; nothing is sent, and nothing called, once the session has gone.
  void dataTask(UrlRequest request, UrlSession::Completion completion) const {
    std::shared_ptr<UrlSession> s = session.lock();
    if (!s || !scheduler) return;
    s->dataTask(std::move(request), std::move(completion),
                [scheduler = scheduler]() -> Scheduler& { return *scheduler; });
  }
};

}  // namespace wk

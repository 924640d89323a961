// A step tied to the object it belongs to, as QTimer::singleShot(msec, context, functor) ties it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace wk {

// closure, made to do nothing once `context` has been destroyed. Main thread only.
inline std::function<void()> boundTo(QObject* context, std::function<void()> closure) {
  return [context = QPointer<QObject>(context), closure = std::move(closure)] {
    if (context) closure();
  };
}

}  // namespace wk

#include "platform/core/child_environment.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace wk {

namespace {
struct Originals {
  std::mutex mutex;
  std::map<std::string, std::optional<QByteArray>> values;  // nullopt: was not set
};

Originals& originals() {
  static Originals o;
  return o;
}
}  // namespace

void setForThisProgramOnly(const char* name, const QByteArray& value) {
  Originals& o = originals();
  std::lock_guard lock(o.mutex);
  // The first value seen is the user's; a later change by this program keeps it.
  if (!o.values.contains(name)) {
    o.values[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
  }
  qputenv(name, value);
}

QProcessEnvironment childEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  Originals& o = originals();
  std::lock_guard lock(o.mutex);
  for (const auto& [name, value] : o.values) {
    const QString key = QString::fromStdString(name);
    if (value)
      env.insert(key, QString::fromLocal8Bit(*value));
    else
      env.remove(key);
  }
  return env;
}

}  // namespace wk

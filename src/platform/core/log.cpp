/*
 * Defines the logging categories, and a warning helper backed by a process-long set of the
 * category and message pairs already printed.
 */
#include "platform/core/log.h"

#include <mutex>
#include <set>

Q_LOGGING_CATEGORY(wkSettingsLog, "wk.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(wkDesktopLog, "wk.desktop", QtInfoMsg)
Q_LOGGING_CATEGORY(wkAppLog, "wk.app", QtInfoMsg)
Q_LOGGING_CATEGORY(wkSceneLog, "wk.scene", QtInfoMsg)

namespace wk {

void warnOnce(LogCategory category, const QString& message) {
  static std::mutex mu;
  static std::set<std::pair<const QLoggingCategory*, QString>> reported;
  {
    std::lock_guard lock(mu);
    if (!reported.emplace(&category(), message).second) return;
  }
  // Written after unlocking, so a Qt message handler may itself call warnOnce.
  qCWarning(category).noquote() << message;
}

}  // namespace wk

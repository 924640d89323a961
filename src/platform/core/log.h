// Logging of the program's own areas through Qt's logging categories, so that a user or a
// developer can switch each on or off (QT_LOGGING_RULES="wk.settings.warning=false"). Debug
// messages stay silent until a rule enables them ("wk.app.debug=true"). Lines never carry a
// service key, a search text or coordinates.
#pragma once

#include <QLoggingCategory>
#include <QString>

// The settings file: reading, saving, leftovers of a killed run.
Q_DECLARE_LOGGING_CATEGORY(wkSettingsLog)
// Desktop services: notifications, keyring, tray, file manager, network information.
Q_DECLARE_LOGGING_CATEGORY(wkDesktopLog)
// The application: start, single instance, interface files, screens and bundle resources.
Q_DECLARE_LOGGING_CATEGORY(wkAppLog)
// The weather scene: theme scenes and particle systems the bundle lacks.
Q_DECLARE_LOGGING_CATEGORY(wkSceneLog)

namespace wk {

using LogCategory = const QLoggingCategory& (*)();

// A warning in `category` the first time this run meets `message`; later equal messages are
// dropped, so a failure met on every attempt is reported once. Thread-safe. The one "log once"
// of the program: nothing keeps a flag of its own.
void warnOnce(LogCategory category, const QString& message);

}  // namespace wk

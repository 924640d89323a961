// The environment of the real program started in a fresh home: the developer's home, folders,
// session settings and system bus stay out of the run. The XDG folders are made under `home`,
// the runtime folder private, as a desktop session makes it.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include "test_support.h"

namespace wk::testing {

inline QProcessEnvironment freshHomeEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : kSessionVariables) env.remove(name);
  env.insert("HOME", home);
  for (const char* folder : {"config", "data", "cache", "state", "runtime", "tmp"})
    QDir(home).mkpath(folder);
  QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("XDG_DATA_HOME", home + "/data");
  env.insert("XDG_CACHE_HOME", home + "/cache");
  env.insert("XDG_STATE_HOME", home + "/state");
  env.insert("XDG_RUNTIME_DIR", home + "/runtime");
  env.insert("TMPDIR", home + "/tmp");
  env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + home + "/no-system-bus");
  return env;
}

}  // namespace wk::testing

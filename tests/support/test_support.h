// Helpers shared by the test suites: temporary folders, environment and locale guards.
#pragma once

#include <qnamespace.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wk::testing {

// The longest a test waits for something it expects (an answer, a thread's step). Waits end as
// soon as it comes, so the limit is generous: a busy 2-core machine only makes them longer.
inline constexpr std::chrono::seconds kWaitLimit{60};

// A fresh folder removed with everything in it when the guard goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) an environment variable for the guard's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Sends a standard stream of the process (STDOUT_FILENO, STDERR_FILENO) to a file for the
// guard's lifetime: what the process and the processes it starts meanwhile write there.
class ScopedStreamToFile {
 public:
  ScopedStreamToFile(int stream, std::filesystem::path file);
  ~ScopedStreamToFile();
  ScopedStreamToFile(const ScopedStreamToFile&) = delete;
  ScopedStreamToFile& operator=(const ScopedStreamToFile&) = delete;
  // What was written so far.
  std::string written() const;

 private:
  int stream_;
  std::filesystem::path file_;
  int saved_ = -1;
};

// Sets the C and C++ process locale (and Qt's default locale) for the guard's lifetime, so that
// tests prove a result does not depend on it. Falls back to C.UTF-8 when the locale is missing.
class ScopedProcessLocale {
 public:
  explicit ScopedProcessLocale(const std::string& name);
  ~ScopedProcessLocale();
  ScopedProcessLocale(const ScopedProcessLocale&) = delete;
  ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;
  bool applied() const { return applied_; }

 private:
  std::string previous_;
  bool applied_ = false;
};

// Takes from the calling thread, for the guard's lifetime, the right to pass over file
// permissions (root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), so that a read-only folder or a
// file without read permission is one to root as well. Does nothing for an ordinary user.
class ScopedFilePermissionsApply {
 public:
  ScopedFilePermissionsApply();
  ~ScopedFilePermissionsApply();
  ScopedFilePermissionsApply(const ScopedFilePermissionsApply&) = delete;
  ScopedFilePermissionsApply& operator=(const ScopedFilePermissionsApply&) = delete;

 private:
  std::array<std::uint32_t, 2> effective_{};
  bool changed_ = false;
};

// Variables of a developer's session that change what the program or Qt do: scaling, style and
// platform theme, the desktop's name and dark theme, the interface languages, and the program's
// own overrides. Test runs go without them.
inline constexpr std::array<const char*, 16> kSessionVariables = {"QT_SCALE_FACTOR",
                                                                  "QT_SCREEN_SCALE_FACTORS",
                                                                  "QT_AUTO_SCREEN_SCALE_FACTOR",
                                                                  "QT_FONT_DPI",
                                                                  "QT_ENABLE_HIGHDPI_SCALING",
                                                                  "QT_STYLE_OVERRIDE",
                                                                  "QT_QPA_PLATFORMTHEME",
                                                                  "XDG_CURRENT_DESKTOP",
                                                                  "XDG_SESSION_DESKTOP",
                                                                  "DESKTOP_SESSION",
                                                                  "GTK_THEME",
                                                                  "LANGUAGE",
                                                                  "WELKINARY_SERVICES_FILE",
                                                                  "WELKINARY_RESOURCES",
                                                                  "WELKINARY_BUNDLE_NAME",
                                                                  "WELKINARY_MEASURE"};

// Pins what a test process would otherwise take from the machine and the developer's session:
// the locale (C.UTF-8) and time zone (UTC); home, XDG and runtime folders inside `home` (no
// settings, autostart entries, desktop theme files or caches of the user); session and system
// buses that do not exist (the developer's would reach their notification daemon, tray and
// keyring); and none of kSessionVariables. Tests that need one of these set it themselves.
void pinTestEnvironment(const std::filesystem::path& home);

// The keys that press a focused push button on the desktop.
struct PressKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
inline const PressKey kPressKeys[] = {{"Space", Qt::Key_Space, Qt::NoModifier},
                                      {"Return", Qt::Key_Return, Qt::NoModifier},
                                      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

// The source tree (for fixtures): $WK_SOURCE_DIR, set by ctest.
std::filesystem::path sourceDir();
std::filesystem::path fixture(const std::string& relative);

}  // namespace wk::testing

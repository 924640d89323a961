// Helpers shared by the test suites: temporary folders, environment and locale guards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wk::testing {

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

// The source tree (for fixtures): $WK_SOURCE_DIR, set by ctest.
std::filesystem::path sourceDir();
std::filesystem::path fixture(const std::string& relative);

}  // namespace wk::testing

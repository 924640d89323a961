/*
 * The guards save a piece of state in their constructor, change it, and put it back in their
 * destructor, so nested guards of one kind must end in reverse order. Environment, locale and
 * standard streams belong to the whole process, so no other thread should be using them while a
 * guard changes them; capabilities belong to the calling thread. pinTestEnvironment() restores
 * nothing and has to run before the Qt application object reads the environment.
 */
#include "test_support.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>

namespace wk::testing {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // A name already taken is drawn again, since the destructor deletes the folder with all it
  // holds.
  do {
    path_ = base / ("wk-test-" + std::to_string(rd()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor, which would end the
  // process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ScopedStreamToFile::ScopedStreamToFile(int stream, std::filesystem::path file)
    : stream_(stream), file_(std::move(file)) {
  // Text still in stdio's buffers belongs to the old target; unflushed, it would land in the file.
  std::fflush(nullptr);
  saved_ = ::dup(stream_);
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, stream_);
  ::close(fd);
}

ScopedStreamToFile::~ScopedStreamToFile() {
  std::fflush(nullptr);
  ::dup2(saved_, stream_);
  ::close(saved_);
}

std::string ScopedStreamToFile::written() const {
  std::fflush(nullptr);
  std::ostringstream all;
  all << std::ifstream(file_).rdbuf();
  return all.str();
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied before setenv() can invalidate the pointer. An empty previous_ means the variable was
  // unset, which differs from set to an empty string.
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  if (value)
    setenv(name_.c_str(), value->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (previous_)
    setenv(name_.c_str(), previous_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

namespace {

// Capabilities are per thread; pid 0 is the calling one.
bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

ScopedFilePermissionsApply::ScopedFilePermissionsApply() {
  __user_cap_data_struct data[2]{};
  if (!capabilities(data, false)) return;
  effective_ = {data[0].effective, data[1].effective};
  // Both bits lie in the first 32-bit word. The permitted set is left as it is, which is what
  // allows the destructor to raise them again.
  data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  changed_ = data[0].effective != effective_[0] && capabilities(data, true);
}

ScopedFilePermissionsApply::~ScopedFilePermissionsApply() {
  __user_cap_data_struct data[2]{};
  // Reads the current sets anew, so that only the effective words are put back.
  if (!changed_ || !capabilities(data, false)) return;
  data[0].effective = effective_[0];
  data[1].effective = effective_[1];
  capabilities(data, true);
}

void pinTestEnvironment(const std::filesystem::path& home) {
  namespace fs = std::filesystem;
  auto folder = [&](const char* name) {
    const fs::path path = home / name;
    fs::create_directories(path);
    return path.string();
  };
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("TZ", "UTC", 1);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", folder("config").c_str(), 1);
  setenv("XDG_DATA_HOME", folder("data").c_str(), 1);
  setenv("XDG_CACHE_HOME", folder("cache").c_str(), 1);
  setenv("XDG_STATE_HOME", folder("state").c_str(), 1);
  const std::string runtime = folder("runtime");
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const std::string noBus = "unix:path=" + (home / "no-bus").string();
  setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus.c_str(), 1);
  for (const char* name : kSessionVariables) unsetenv(name);
}

ScopedProcessLocale::ScopedProcessLocale(const std::string& name) {
  // Copied into a string, because later setlocale() calls may overwrite the returned one.
  previous_ = std::setlocale(LC_ALL, nullptr);
  // For "de_DE" this tries "de_DE.UTF-8" and then "de_DE"; a failed call leaves the locale
  // unchanged.
  applied_ = std::setlocale(LC_ALL, (name + ".UTF-8").c_str()) != nullptr ||
             std::setlocale(LC_ALL, name.c_str()) != nullptr;
  if (!applied_) std::setlocale(LC_ALL, "C.UTF-8");
  QLocale::setDefault(QLocale(QString::fromStdString(name)));
}

ScopedProcessLocale::~ScopedProcessLocale() {
  std::setlocale(LC_ALL, previous_.c_str());
  QLocale::setDefault(QLocale::c());
}

std::filesystem::path sourceDir() {
  const char* dir = std::getenv("WK_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(WK_SOURCE_DIR_DEFAULT);
}

std::filesystem::path fixture(const std::string& relative) {
  return sourceDir() / "tests" / "fixtures" / relative;
}

}  // namespace wk::testing

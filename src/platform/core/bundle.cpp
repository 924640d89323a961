/*
 * Finds the resource folder, reads Info.json from it and keeps one main bundle for the process.
 * Bundle::main loads that bundle on its first call without an override and keeps it; setMain and
 * ScopedMainBundle put an override in front of it, and g_mu guards both pointers. The mutex is not
 * recursive, so nothing called under it may ask for Bundle::main, as applicationSupportDirectory
 * does.
 */
#include "platform/core/bundle.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/json/json.h"
#include "project_info.h"

namespace wk {

namespace {
std::mutex g_mu;
std::shared_ptr<const Bundle> g_main;
std::shared_ptr<const Bundle> g_override;
}  // namespace

Bundle::Bundle(std::optional<Dictionary> info, std::filesystem::path resourceDirectory)
    : info_(std::move(info)), resources_(std::move(resourceDirectory)) {}

Bundle Bundle::load(const std::filesystem::path& dir, std::optional<std::string> bundleName) {
  std::optional<Dictionary> info;
  std::ifstream in(dir / "Info.json", std::ios::binary);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    auto r = json::read(ss.str());
    if (r.ok() && r.value.asDictionary()) info = *r.value.asDictionary();
  }
  if (bundleName && !bundleName->empty()) {
    if (!info) info.emplace();
    (*info)["CFBundleName"] = Value(*bundleName);
    // Only the part after the last dot changes: with the name Foo, org.welkinary.Welkinary becomes
    // org.welkinary.Foo. Without a dot, rfind gives npos, npos + 1 is 0, and the name becomes the
    // whole identifier.
    std::string id = "org.welkinary.Welkinary";
    if (auto s = (*info)["CFBundleIdentifier"].asString()) id = *s;
    (*info)["CFBundleIdentifier"] = Value(id.substr(0, id.rfind('.') + 1) + *bundleName);
  }
  return Bundle(std::move(info), dir);
}

std::optional<std::string> Bundle::infoString(std::string_view key) const {
  if (!info_) return std::nullopt;
  auto it = info_->find(key);
  if (it == info_->end() || !it->second.asString()) return std::nullopt;
  return *it->second.asString();
}

std::string Bundle::identifier() const {
  auto id = infoString("CFBundleIdentifier");
  return id && !id->empty() ? *id : "org.welkinary.Welkinary";
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view relativePath) const {
  std::filesystem::path rel(relativePath);
  // Joining an absolute path would replace the resource folder instead of extending it.
  if (rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  std::filesystem::path p = resources_ / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

std::filesystem::path Bundle::executableDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path Bundle::resourceDirectoryFor(const std::filesystem::path& executableDir,
                                                   const char* override) {
  if (override && *override) return override;
  std::filesystem::path beside = executableDir / "resources";
  std::error_code ec;
  if (std::filesystem::is_regular_file(beside / "Info.json", ec)) return beside;
  // The ".." is folded as text, without looking at the disk: ../share/welkinary from /usr/bin
  // gives /usr/share/welkinary.
  return (executableDir / WK_RESOURCES_FROM_BINDIR).lexically_normal();
}

std::filesystem::path userBaseDirectory(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / underHome;
}

std::filesystem::path applicationSupportDirectory() {
  return userBaseDirectory("XDG_DATA_HOME", ".local/share") / "welkinary" /
         Bundle::main().identifier();
}

const Bundle& Bundle::main() {
  std::lock_guard lock(g_mu);
  // This reference lasts only while something still owns the override; replacing it may destroy
  // the bundle.
  if (g_override) return *g_override;
  if (!g_main) {
    // Loaded under the lock, so that threads racing for the first call share one load; later
    // changes of the two variables have no effect.
    const std::filesystem::path dir =
        resourceDirectoryFor(executableDirectory(), std::getenv("WELKINARY_RESOURCES"));
    std::optional<std::string> name;
    if (const char* env = std::getenv("WELKINARY_BUNDLE_NAME"); env && *env) name = env;
    g_main = std::make_shared<const Bundle>(load(dir, name));
  }
  return *g_main;
}

void Bundle::setMain(std::shared_ptr<const Bundle> bundle) {
  std::lock_guard lock(g_mu);
  g_override = std::move(bundle);
}

ScopedMainBundle::ScopedMainBundle(Bundle bundle) {
  std::lock_guard lock(g_mu);
  previous_ = g_override;
  g_override = std::make_shared<const Bundle>(std::move(bundle));
}

ScopedMainBundle::~ScopedMainBundle() {
  std::lock_guard lock(g_mu);
  // Puts back what was in force at construction, so nested overrides must end in the reverse order
  // of their start.
  g_override = previous_;
}

}  // namespace wk

#include "platform/core/defaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/bundle.h"
#include "platform/core/scheduler.h"
#include "platform/json/json.h"

namespace wk {

namespace {

std::atomic<DefaultsStore*> g_standard{nullptr};

bool isTag(const Dictionary& d) {
  if (d.size() != 1) return false;
  const std::string& k = d.begin()->first;
  return k == "$bytes" || k == "$date" || k == "$unsigned" || k == "$double" || k == "$dict";
}

Value encode(const Value& v) {
  using K = Value::Kind;
  switch (v.kind()) {
    case K::Bytes:
      return Value(Dictionary{{"$bytes", Value(json::base64Encode(*v.asBytes()))}});
    case K::Date:
      return Value(Dictionary{{"$date", Value(v.asDate()->secondsSinceReferenceDate)}});
    case K::Unsigned:
      return Value(Dictionary{{"$unsigned", Value(numberText(*v.asUnsigned()))}});
    case K::Double: {
      double d = *v.asDouble();
      if (!std::isfinite(d)) return Value(Dictionary{{"$double", Value(numberText(d))}});
      return v;
    }
    case K::Array: {
      Array out;
      for (const auto& e : *v.asArray()) out.push_back(encode(e));
      return Value(std::move(out));
    }
    case K::Dictionary: {
      Dictionary out;
      for (const auto& [k, e] : *v.asDictionary()) out.emplace(k, encode(e));
      if (isTag(out)) return Value(Dictionary{{"$dict", Value(std::move(out))}});
      return Value(std::move(out));
    }
    default:
      return v;
  }
}

Value decode(const Value& v) {
  if (auto a = v.asArray()) {
    Array out;
    for (const auto& e : *a) out.push_back(decode(e));
    return Value(std::move(out));
  }
  const Dictionary* d = v.asDictionary();
  if (!d) return v;
  if (isTag(*d)) {
    const auto& [tag, inner] = *d->begin();
    if (tag == "$bytes" && inner.asString()) {
      Bytes b;
      if (json::base64Decode(*inner.asString(), b)) return Value(std::move(b));
    } else if (tag == "$date" && inner.isNumber()) {
      return Value(DateValue{inner.toDouble()});
    } else if (tag == "$unsigned" && inner.asString()) {
      return Value(
          static_cast<unsigned long long>(std::strtoull(inner.asString()->c_str(), nullptr, 10)));
    } else if (tag == "$double" && inner.asString()) {
      return Value(std::strtod(inner.asString()->c_str(), nullptr));
    } else if (tag == "$dict" && inner.asDictionary()) {
      Dictionary out;
      for (const auto& [k, e] : *inner.asDictionary()) out.emplace(k, decode(e));
      return Value(std::move(out));
    }
  }
  Dictionary out;
  for (const auto& [k, e] : *d) out.emplace(k, decode(e));
  return Value(std::move(out));
}

// Doubles keep a fraction in the file so that they read back as doubles ("1" -> "1.0").
void writeTyped(std::string& out, const Value& v, int depth) {
  auto indent = [&](int n) {
    out += '\n';
    out.append(static_cast<std::size_t>(n) * 2, ' ');
  };
  if (auto d = v.asDouble()) {
    std::string t = numberText(*d);
    if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
    out += t;
  } else if (auto a = v.asArray()) {
    out += '[';
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (i) out += ',';
      indent(depth + 1);
      writeTyped(out, (*a)[i], depth + 1);
    }
    if (!a->empty()) indent(depth);
    out += ']';
  } else if (auto m = v.asDictionary()) {
    out += '{';
    bool first = true;
    for (const auto& [k, e] : *m) {
      if (!first) out += ',';
      first = false;
      indent(depth + 1);
      json::appendQuoted(out, k, false);
      out += ": ";
      writeTyped(out, e, depth + 1);
    }
    if (!m->empty()) indent(depth);
    out += '}';
  } else {
    out += json::write(v, {.pretty = false, .escapeSlash = false});
  }
}

std::string timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

std::string encodeSettings(const Dictionary& values) {
  Dictionary encoded;
  for (const auto& [k, v] : values) encoded.emplace(k, encode(v));
  std::string out;
  writeTyped(out, Value(std::move(encoded)), 0);
  out += '\n';
  return out;
}

bool decodeSettings(std::string_view text, Dictionary& out, std::string& error) {
  auto r = json::read(text);
  if (!r.ok()) {
    error = r.error;
    return false;
  }
  if (!r.value.asDictionary()) {
    error = "the top level is not an object";
    return false;
  }
  out = *decode(r.value).asDictionary();
  return true;
}

DefaultsStore::DefaultsStore(std::filesystem::path file, std::ostream* diagnostics)
    : file_(std::move(file)), diag_(diagnostics ? diagnostics : &std::cerr) {
  if (!file_.empty()) load();
}

DefaultsStore::~DefaultsStore() {
  Scheduler::shared().cancelPerforms(this);
  synchronize();
}

void DefaultsStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string reason;
  if (in.bad()) {
    reason = std::strerror(errno);
  } else if (decodeSettings(ss.str(), app_, reason)) {
    return;
  }
  app_.clear();
  // Keep the unreadable file for the user; never write over it.
  std::filesystem::path aside = file_;
  aside += ".unreadable-" + timestamp();
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".unreadable-" + timestamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  unreadable_ = ec ? file_ : aside;
  *diag_ << "welkinary: the settings file " << file_.string() << " could not be read (" << reason
         << "); " << (ec ? "it was left in place" : "it was kept as " + aside.string())
         << " and the program starts with default settings.\n";
  if (ec) file_.clear();  // never overwrite what could not be moved aside
}

Value DefaultsStore::lookup(std::string_view key) const {
  for (const Dictionary* d : {&app_, &global_, &registered_}) {
    auto it = d->find(key);
    if (it != d->end()) return it->second;
  }
  return Value();
}

Value DefaultsStore::objectForKey(std::string_view key) const {
  std::lock_guard lock(mu_);
  return lookup(key);
}

std::int64_t DefaultsStore::integerForKey(std::string_view key) const {
  return objectForKey(key).toInteger(0);
}

bool DefaultsStore::boolForKey(std::string_view key) const {
  return objectForKey(key).toBool(false);
}

double DefaultsStore::doubleForKey(std::string_view key) const {
  return objectForKey(key).toDouble(0);
}

float DefaultsStore::floatForKey(std::string_view key) const {
  return static_cast<float>(doubleForKey(key));
}

std::optional<std::string> DefaultsStore::stringForKey(std::string_view key) const {
  Value v = objectForKey(key);
  if (auto s = v.asString()) return *s;
  if (auto i = v.asInteger()) return numberText(*i);
  if (auto u = v.asUnsigned()) return numberText(*u);
  if (auto d = v.asDouble()) return numberText(*d);
  if (auto b = v.asBool()) return std::string(*b ? "1" : "0");
  return std::nullopt;
}

std::optional<Array> DefaultsStore::arrayForKey(std::string_view key) const {
  Value v = objectForKey(key);
  if (auto a = v.asArray()) return *a;
  return std::nullopt;
}

std::optional<Dictionary> DefaultsStore::dictionaryForKey(std::string_view key) const {
  Value v = objectForKey(key);
  if (auto d = v.asDictionary()) return *d;
  return std::nullopt;
}

void DefaultsStore::setObject(std::string_view key, Value value) {
  if (value.isAbsent()) {
    removeObjectForKey(key);
    return;
  }
  std::lock_guard lock(mu_);
  app_.insert_or_assign(std::string(key), std::move(value));
  markDirty();
}

void DefaultsStore::removeObjectForKey(std::string_view key) {
  std::lock_guard lock(mu_);
  auto it = app_.find(key);
  if (it == app_.end()) return;
  app_.erase(it);
  markDirty();
}

void DefaultsStore::registerDefaults(const Dictionary& defaults) {
  std::lock_guard lock(mu_);
  for (const auto& [k, v] : defaults) registered_.insert_or_assign(k, v);
}

void DefaultsStore::setGlobalDomain(Dictionary global) {
  std::lock_guard lock(mu_);
  global_ = std::move(global);
}

Dictionary DefaultsStore::persistentDomain() const {
  std::lock_guard lock(mu_);
  return app_;
}

std::string DefaultsStore::persistentDomainName() const {
  std::lock_guard lock(mu_);
  return file_.empty() ? std::string() : file_.stem().string();
}

void DefaultsStore::removePersistentDomainForName(std::string_view name) {
  if (name != persistentDomainName()) return;
  std::lock_guard lock(mu_);
  if (app_.empty()) return;
  app_.clear();
  markDirty();
}

void DefaultsStore::markDirty() {
  dirty_ = true;
  if (file_.empty() || flushQueued_) return;
  flushQueued_ = true;
  // Coalesce bursts of changes into one write.
  Scheduler::shared().perform(this, "flush", std::chrono::seconds(1), [this] { synchronize(); });
}

bool DefaultsStore::synchronize() {
  std::lock_guard lock(mu_);
  flushQueued_ = false;
  if (!dirty_ || file_.empty()) return true;
  if (!writeLocked()) return false;
  dirty_ = false;
  return true;
}

bool DefaultsStore::writeLocked() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string text = encodeSettings(app_);
  std::string tmp = file_.string() + ".tmp-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    *diag_ << "welkinary: settings could not be saved to " << file_.string() << " ("
           << std::strerror(errno) << ")\n";
    return false;
  }
  fchmod(fd, 0600);
  bool ok = true;
  for (std::size_t off = 0; ok && off < text.size();) {
    ssize_t n = ::write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      off += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    *diag_ << "welkinary: settings could not be saved to " << file_.string() << " ("
           << std::strerror(errno) << ")\n";
    ::unlink(tmp.c_str());
    return false;
  }
  int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::filesystem::path DefaultsStore::configDirectory() {
  return userBaseDirectory("XDG_CONFIG_HOME", ".config") / "welkinary";
}

DefaultsStore& DefaultsStore::standard() {
  if (DefaultsStore* s = g_standard.load()) return *s;
  static DefaultsStore* store = [] {
    auto* s = new DefaultsStore(configDirectory() / (Bundle::main().identifier() + ".json"));
    s->setGlobalDomain(desktopGlobalDomain());
    return s;
  }();
  return *store;
}

void DefaultsStore::setStandard(DefaultsStore* store) {
  g_standard.store(store);
}

ScopedStandardDefaults::ScopedStandardDefaults(DefaultsStore& store)
    : previous_(g_standard.load()) {
  DefaultsStore::setStandard(&store);
}

ScopedStandardDefaults::~ScopedStandardDefaults() {
  DefaultsStore::setStandard(previous_);
}

Dictionary desktopGlobalDomain() {
  bool dark = false;
  if (const char* theme = std::getenv("GTK_THEME")) {
    std::string_view t(theme);
    dark = t.size() >= 5 && t.substr(t.size() - 5) == ":dark";
  }
  if (!dark) {
    std::filesystem::path base = DefaultsStore::configDirectory().parent_path();
    for (const char* sub : {"gtk-4.0/settings.ini", "gtk-3.0/settings.ini"}) {
      std::ifstream in(base / sub);
      std::string line;
      while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        auto strip = [](std::string& s) {
          s.erase(0, s.find_first_not_of(" \t"));
          s.erase(s.find_last_not_of(" \t\r") + 1);
        };
        strip(k);
        strip(v);
        if (k == "gtk-application-prefer-dark-theme") dark = dark || v == "1" || v == "true";
      }
    }
  }
  Dictionary d;
  if (dark) d.emplace("AppleInterfaceStyle", Value("Dark"));
  return d;
}

}  // namespace wk

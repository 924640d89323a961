#include "platform/core/defaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/core/bundle.h"
#include "platform/core/log.h"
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

std::optional<Value> decode(const Value& v, std::vector<std::string>& skipped,
                            const std::string& where);

Dictionary decodeMembers(const Dictionary& d, std::vector<std::string>& skipped,
                         const std::string& where) {
  Dictionary out;
  for (const auto& [k, e] : d) {
    if (auto value = decode(e, skipped, where.empty() ? k : where + "." + k))
      out.emplace(k, std::move(*value));
  }
  return out;
}

// The value of a tag ({"$unsigned": "7"}), read strictly and without the process locale;
// nullopt when its text or type is not one the writer makes.
std::optional<Value> decodeTag(const std::string& tag, const Value& inner,
                               std::vector<std::string>& skipped, const std::string& where) {
  const std::string* text = inner.asString();
  if (tag == "$bytes" && text) {
    Bytes b;
    if (json::base64Decode(*text, b)) return Value(std::move(b));
  } else if (tag == "$date" && inner.isNumber()) {
    return Value(DateValue{inner.toDouble()});
  } else if (tag == "$unsigned" && text) {
    unsigned long long u = 0;
    const char* end = text->data() + text->size();
    const auto r = std::from_chars(text->data(), end, u);
    if (!text->empty() && r.ec == std::errc() && r.ptr == end) return Value(u);
  } else if (tag == "$double" && text) {
    double d = 0;
    if (parseNumber(*text, d)) return Value(d);
  } else if (tag == "$dict" && inner.asDictionary()) {
    return Value(decodeMembers(*inner.asDictionary(), skipped, where));
  }
  return std::nullopt;
}

// A file value as a store value. An entry holding an invalid tag is left out (its name goes to
// `skipped`); the rest of its container is kept.
std::optional<Value> decode(const Value& v, std::vector<std::string>& skipped,
                            const std::string& where) {
  std::optional<Value> out;
  if (auto a = v.asArray()) {
    Array items;
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (auto e = decode((*a)[i], skipped, where + "[" + std::to_string(i) + "]"))
        items.push_back(std::move(*e));
    }
    out = Value(std::move(items));
  } else if (const Dictionary* d = v.asDictionary()) {
    out = isTag(*d) ? decodeTag(d->begin()->first, d->begin()->second, skipped, where)
                    : Value(decodeMembers(*d, skipped, where));
  } else {
    out = v;
  }
  if (!out) skipped.push_back(where);
  return out;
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

bool decodeSettings(std::string_view text, Dictionary& out, std::string& error,
                    std::vector<std::string>* skipped) {
  auto r = json::read(text);
  if (!r.ok()) {
    error = r.error;
    return false;
  }
  if (!r.value.asDictionary()) {
    error = "the top level is not an object";
    return false;
  }
  std::vector<std::string> left;
  out = decodeMembers(*r.value.asDictionary(), left, "");
  if (skipped) *skipped = std::move(left);
  return true;
}

DefaultsStore::DefaultsStore(std::filesystem::path file, std::ostream* diagnostics)
    : file_(std::move(file)), diag_(diagnostics), writer_(std::make_shared<Writer>()) {
  writer_->store = this;
  if (file_.empty()) return;
  removeLeftovers();
  load();
}

void DefaultsStore::report(const std::string& message) {
  if (!reported_.insert(message).second) return;
  if (diag_) {
    *diag_ << "welkinary: " << message << '\n';
  } else {
    qCWarning(wkSettingsLog).noquote() << QString::fromStdString(message);
  }
}

std::string DefaultsStore::temporaryPrefix() const {
  return file_.filename().string() + ".tmp-";
}

void DefaultsStore::removeLeftovers() {
  // A save in progress holds a lock on its temporary file; one nobody holds was left by a run
  // that was killed while saving. It is a full copy of the settings, so it goes.
  const std::string prefix = temporaryPrefix();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

DefaultsStore::~DefaultsStore() {
  stopScheduledWrites();
  synchronize();
}

void DefaultsStore::stopScheduledWrites() {
  std::lock_guard lock(writer_->mu);
  writer_->store = nullptr;
}

void DefaultsStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string reason;
  std::vector<std::string> skipped;
  if (in.bad()) {
    reason = std::strerror(errno);
  } else if (decodeSettings(ss.str(), app_, reason, &skipped)) {
    for (const std::string& name : skipped)
      report("the setting \"" + name + "\" in " + file_.string() +
             " has a value that cannot be read; it is left out");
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
  report("the settings file " + file_.string() + " could not be read (" + reason + "); " +
         (ec ? "it was left in place" : "it was kept as " + aside.string()) +
         " and the program starts with default settings.");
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
  // Coalesce bursts of changes into one write, on a queue of its own: a write ends with fsync
  // of the file and its folder, which must never hold up the interface.
  static const Queue writerQueue = Queue::serial("settings writer");
  Scheduler::shared().schedule(writerQueue, std::chrono::seconds(1), [writer = writer_] {
    std::lock_guard lock(writer->mu);
    if (writer->store) writer->store->synchronize();
  });
}

void DefaultsStore::scheduleWrite() {
  std::lock_guard lock(mu_);
  if (dirty_) markDirty();
}

bool DefaultsStore::synchronize() {
  std::lock_guard writing(writeMu_);
  std::string text;
  {
    std::lock_guard lock(mu_);
    flushQueued_ = false;
    if (!dirty_ || file_.empty()) return true;
    text = encodeSettings(app_);
    dirty_ = false;
  }
  if (writeFile(text)) return true;
  std::lock_guard lock(mu_);
  dirty_ = true;
  return false;
}

bool DefaultsStore::writeFile(const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // mkstemp creates the file exclusively (O_CREAT|O_EXCL) with mode 0600 beside the settings.
  std::string tmp = (file_.parent_path() / (temporaryPrefix() + "XXXXXX")).string();
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  bool ok = fd >= 0;
  int error = ok ? 0 : errno;
  // Held until the file is renamed or removed; the next start removes only unlocked leftovers.
  ok = ok && ::flock(fd, LOCK_EX) == 0;
  for (std::size_t off = 0; ok && off < text.size();) {
    const ssize_t n = ::write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
    } else {
      off += static_cast<std::size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok && !error) error = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    if (fd >= 0) ::unlink(tmp.c_str());
    std::lock_guard lock(mu_);
    report("settings could not be saved to " + file_.string() + " (" + std::strerror(error) +
           "); the next change tries again");
    return false;
  }
  const int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

#include "platform/core/defaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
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

enum class FileRead { Missing, Read, Unreadable };

std::string notRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

std::string tooLarge() {
  return "it is larger than " + std::to_string(DefaultsStore::kFileSizeLimit >> 20) + " MiB";
}

// Why a file of this kind and size is not read; empty when it is.
std::string refusal(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  if (static_cast<std::uintmax_t>(st.st_size) > DefaultsStore::kFileSizeLimit) return tooLarge();
  return {};
}

// Reads a file of the user's without ever waiting on a writer or reading without end: a regular
// file only (a link to one is followed), opened non-blocking so that a pipe swapped in after
// the check cannot hold the open, and no more than the size limit even if it grows meanwhile.
// `movable` is false for a folder, which may hold anything of the user's.
FileRead readBoundedFile(const std::filesystem::path& file, std::string& text, std::string& reason,
                         bool& movable) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
    reason = std::strerror(errno);
    return FileRead::Unreadable;
  }
  movable = !S_ISDIR(st.st_mode);
  reason = refusal(st);
  if (!reason.empty()) return FileRead::Unreadable;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return FileRead::Unreadable;
  }
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
  } else {
    movable = !S_ISDIR(st.st_mode);
    reason = refusal(st);
  }
  if (reason.empty()) text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  while (reason.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<std::size_t>(n) > DefaultsStore::kFileSizeLimit) {
      reason = tooLarge();
    } else {
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return reason.empty() ? FileRead::Read : FileRead::Unreadable;
}

// Gives what stands at `from` a free name beside it ("<name>.unreadable-<time>[-n]"), never
// replacing anything there; a link is moved, not what it points to. A regular file moved aside
// is made readable by its owner only: it may hold keys.
bool moveAside(const std::filesystem::path& from, std::filesystem::path& to) {
  const std::string stamp = timestamp();
  for (int n = 0; n < 100; ++n) {
    to = from;
    to += ".unreadable-" + stamp + (n ? "-" + std::to_string(n) : std::string());
    int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) {
      // A file system without the no-replace rename.
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) continue;
      moved = ::rename(from.c_str(), to.c_str());
    } else if (moved != 0 && errno == EEXIST) {
      continue;
    }
    if (moved != 0) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) != 0600)
      ::chmod(to.c_str(), 0600);
    return true;
  }
  return false;
}

}  // namespace

std::string encodeSettings(const Dictionary& values, const Dictionary& unread) {
  Dictionary encoded;
  for (const auto& [k, v] : values) {
    if (!unread.contains(k)) encoded.emplace(k, encode(v));
  }
  for (const auto& [k, v] : unread) encoded.insert_or_assign(k, v);
  std::string out;
  writeTyped(out, Value(std::move(encoded)), 0);
  out += '\n';
  return out;
}

bool decodeSettings(std::string_view text, Dictionary& out, std::string& error,
                    std::vector<std::string>* skipped, Dictionary* unread) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "the file is empty";
    return false;
  }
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
  Dictionary values, kept;
  for (const auto& [k, e] : *r.value.asDictionary()) {
    const std::size_t before = left.size();
    if (auto value = decode(e, left, k)) values.emplace(k, std::move(*value));
    if (left.size() != before) kept.emplace(k, e);
  }
  out = std::move(values);
  if (skipped) *skipped = std::move(left);
  if (unread) *unread = std::move(kept);
  return true;
}

DefaultsStore::DefaultsStore(std::filesystem::path file, std::ostream* diagnostics,
                             Scheduler* scheduler)
    : file_(std::move(file)),
      diag_(diagnostics),
      scheduler_(scheduler),
      writer_(std::make_shared<Writer>()) {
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
  std::string text, reason;
  bool movable = true;
  switch (readBoundedFile(file_, text, reason, movable)) {
    case FileRead::Missing:
      return;
    case FileRead::Unreadable:
      break;
    case FileRead::Read: {
      std::vector<std::string> skipped;
      if (!decodeSettings(text, app_, reason, &skipped, &unread_)) break;
      for (const std::string& name : skipped)
        report("the setting \"" + name + "\" in " + file_.string() +
               " has a value that cannot be read; it is kept in the file as it is");
      return;
    }
  }
  app_.clear();
  unread_.clear();
  keepAside(reason, movable);
}

void DefaultsStore::keepAside(const std::string& reason, bool movable) {
  // Keep the unreadable file for the user; never write over it.
  std::filesystem::path aside;
  const bool moved = movable && moveAside(file_, aside);
  unreadable_ = moved ? aside : file_;
  report("the settings file " + file_.string() + " could not be read (" + reason + "); " +
         (moved ? "it was kept as " + aside.string() : "it was left in place") +
         " and the program starts with default settings" +
         (moved ? "." : "; changes are not saved."));
  if (!moved) file_.clear();  // never overwrite what could not be moved aside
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
  constexpr double kMax = std::numeric_limits<float>::max();
  const double d = doubleForKey(key);
  // A finite number past float's range would not convert defined.
  return static_cast<float>(std::isfinite(d) ? std::clamp(d, -kMax, kMax) : d);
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

void DefaultsStore::setObject(std::string_view key, Value value, Commit commit) {
  if (value.isAbsent()) {
    removeObjectForKey(key, commit);
    return;
  }
  std::lock_guard lock(mu_);
  unread_.erase(key);
  app_.insert_or_assign(std::string(key), std::move(value));
  markDirty(commit);
}

void DefaultsStore::removeObjectForKey(std::string_view key, Commit commit) {
  std::lock_guard lock(mu_);
  const bool kept = unread_.erase(key) != 0;
  auto it = app_.find(key);
  if (it == app_.end() && !kept) return;
  if (it != app_.end()) app_.erase(it);
  markDirty(commit);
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
  if (app_.empty() && unread_.empty()) return;
  app_.clear();
  unread_.clear();
  markDirty(Commit::AtOnce);
}

void DefaultsStore::markDirty(Commit commit) {
  dirty_ = true;
  if (file_.empty()) return;
  // Writes run on a queue of their own: a write ends with fsync of the file and its folder,
  // which must never hold up the interface. What the user entered goes at once, since a kill or
  // a power cut would lose it; what can be made again waits for a burst to end.
  static const Queue writerQueue = Queue::serial("settings writer");
  Scheduler& scheduler = scheduler_ ? *scheduler_ : Scheduler::shared();
  const Nanos wait = commit == Commit::AtOnce ? Nanos(0) : Nanos(kCommitInterval);
  const Nanos due = scheduler.now() + wait;
  // A write queued to run by then carries this change too.
  if (writeDue_ && *writeDue_ <= due) return;
  writeDue_ = due;
  scheduler.schedule(writerQueue, wait, [writer = writer_] {
    std::lock_guard lock(writer->mu);
    if (writer->store) writer->store->synchronize();
  });
}

void DefaultsStore::scheduleWrite() {
  std::lock_guard lock(mu_);
  if (dirty_) markDirty(Commit::WithinInterval);
}

bool DefaultsStore::synchronize() {
  std::lock_guard writing(writeMu_);
  std::string text;
  {
    std::lock_guard lock(mu_);
    // A write queued for later finds nothing to do, unless a change came after this one.
    writeDue_.reset();
    if (!dirty_ || file_.empty()) return true;
    text = encodeSettings(app_, unread_);
    dirty_ = false;
  }
  std::string cause;
  if (writeFile(text, cause)) return true;
  SaveFailureHandler tell;
  {
    std::lock_guard lock(mu_);
    dirty_ = true;
    if (!saveFailure_ && !saveFailureHandled_) saveFailure_ = cause;
    if (onSaveFailure_ && saveFailure_) {
      tell = onSaveFailure_;
      saveFailure_.reset();
      saveFailureHandled_ = true;
    }
  }
  if (tell) tell(file_.parent_path(), cause);
  return false;
}

void DefaultsStore::setSaveFailureHandler(SaveFailureHandler handler) {
  SaveFailureHandler tell;
  std::string cause;
  {
    std::lock_guard lock(mu_);
    onSaveFailure_ = std::move(handler);
    if (!onSaveFailure_ || !saveFailure_) return;
    tell = onSaveFailure_;
    cause = *saveFailure_;
    saveFailure_.reset();
    saveFailureHandled_ = true;
  }
  tell(file_.parent_path(), cause);
}

bool DefaultsStore::writeFile(const std::string& text, std::string& cause) {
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
    cause = std::strerror(error);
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
  noteGlobalReach("settings store");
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
      // Read as the settings are: a pipe or device there must not hold the start.
      std::string text, reason;
      bool movable = true;
      if (readBoundedFile(base / sub, text, reason, movable) != FileRead::Read) continue;
      std::istringstream in(text);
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

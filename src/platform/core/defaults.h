// DefaultsStore: the program's settings store. Three domains are searched in order: the
// application domain (persisted as one JSON file, written atomically with mode 0600), the
// read-only global domain (desktop preferences such as "AppleInterfaceStyle"), and the
// registration domain (registered defaults, memory only).
//
// Reading never blocks and never reads without end: only a regular file (a link to one is
// followed) of at most kFileSizeLimit bytes is read, opened non-blocking; a UTF-8 byte-order
// mark before the document is passed over. Anything else (a pipe, a device, a folder, a larger
// file, a document that does not parse) is unreadable: it is kept aside under a new name beside
// the settings, never overwritten or deleted (a link is moved, not what it points to; a regular
// file kept aside is made 0600, since it may hold keys), the store starts empty and says why
// once in the log ("wk.settings"). A folder is never moved: the store then keeps its settings
// in memory only. A top-level entry holding a value that does not read (a hand-edited tag) is
// hidden from readers and written back as it stood until the program sets or removes that key.
//
// Saves go through a temporary file beside the settings, made exclusively with mode 0600 and
// removed on every failure; those a killed run left behind are removed when the next store
// opens the file. The first failed save is handed to the save-failure handler (once per store).
// Thread-safe; changes are written on synchronize(), on destruction, and by the scheduled write
// on the settings writer's own serial queue, never the caller's: a change the user made
// (Commit::AtOnce, the default) is written as soon as the writer gets to it; one the program can
// make again (Commit::WithinInterval: a weather report, a window's frame) and a scheduleWrite()
// wait up to kCommitInterval, so that a burst of them is one write. Each write carries every
// change made until it runs. Readers and setters never wait for a write's fsync.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"

namespace wk {

class DefaultsStore {
 public:
  // The largest settings file read (64 MiB); a larger one is unreadable.
  static constexpr std::uintmax_t kFileSizeLimit = std::uintmax_t{64} << 20;
  // How long a change that can be made again waits for others to share its write.
  static constexpr std::chrono::seconds kCommitInterval{1};
  // When a change reaches the file (see above).
  enum class Commit { AtOnce, WithinInterval };
  // The folder the settings could not be saved in, and why (the system's error text).
  using SaveFailureHandler =
      std::function<void(const std::filesystem::path& folder, const std::string& cause)>;

  // A store persisted at `file`; an empty path keeps the application domain in memory only.
  // Its scheduled writes go through `scheduler`, which outlives the store; without one, through
  // the process-wide scheduler.
  explicit DefaultsStore(std::filesystem::path file = {}, std::ostream* diagnostics = nullptr,
                         Scheduler* scheduler = nullptr);
  virtual ~DefaultsStore();
  DefaultsStore(const DefaultsStore&) = delete;
  DefaultsStore& operator=(const DefaultsStore&) = delete;

  Value objectForKey(std::string_view key) const;
  // Numbers and bools coerce (a stored true reads 1); numeric texts are scanned; anything else
  // and a missing key read 0 / false. Numbers beyond the integer's range read as its nearest
  // end, never wrapped; floatForKey likewise keeps a finite number finite.
  std::int64_t integerForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  float floatForKey(std::string_view key) const;
  // A text, or the text of a number ("21"); nullopt for anything else.
  std::optional<std::string> stringForKey(std::string_view key) const;
  std::optional<Array> arrayForKey(std::string_view key) const;
  std::optional<Dictionary> dictionaryForKey(std::string_view key) const;

  // Stores a value in the application domain; an absent value removes the key.
  void setObject(std::string_view key, Value value, Commit commit = Commit::AtOnce);
  void setInteger(std::string_view key, std::int64_t v) {
    setObject(key, Value(static_cast<long long>(v)));
  }
  void setBool(std::string_view key, bool v) { setObject(key, Value(v)); }
  void setDouble(std::string_view key, double v) { setObject(key, Value(v)); }
  void setFloat(std::string_view key, float v) { setObject(key, Value(v)); }
  void setString(std::string_view key, std::string v) { setObject(key, Value(std::move(v))); }
  // Removes the stored value; a registered default shows through again.
  void removeObjectForKey(std::string_view key, Commit commit = Commit::AtOnce);

  // Merges into the registration domain (later registrations win per key).
  void registerDefaults(const Dictionary& defaults);
  void setGlobalDomain(Dictionary global);

  // Writes pending changes; false when the file could not be written (said once in the log;
  // the changes stay pending and the next change or call tries again).
  bool synchronize();
  // Asks for the scheduled write, within kCommitInterval, when changes are pending (after a
  // failed write too); returns at once.
  void scheduleWrite();
  // Called once, for the first save that fails, on the thread that saved (the settings writer's
  // for a scheduled write) and outside the store's lock; a failure before the handler is set is
  // handed to it when it is set.
  void setSaveFailureHandler(SaveFailureHandler handler);

  Dictionary persistentDomain() const;
  // The name of the application domain: the settings file's name without ".json" (the
  // standard store's is the bundle identifier); "" for a store kept in memory.
  std::string persistentDomainName() const;
  // Erases every stored setting when `name` is this store's domain; other names touch nothing.
  void removePersistentDomainForName(std::string_view name);
  const std::filesystem::path& file() const { return file_; }
  // Where the settings file went when it could not be read at start: the new name it was kept
  // under, or the file itself when it could not be moved (file() is then empty: nothing is
  // saved). Empty when the file read well.
  const std::filesystem::path& unreadableFile() const { return unreadable_; }

  // The store of the running product, created on first use from the main bundle's identifier
  // under $XDG_CONFIG_HOME (default ~/.config)/welkinary/.
  static DefaultsStore& standard();
  // Replaces the standard store (not owned); nullptr restores the default.
  static void setStandard(DefaultsStore* store);
  static std::filesystem::path configDirectory();

 protected:
  // Writes the encoded settings to the file, atomically and durably; false with the system's
  // error text in `cause`. The scheduled write calls it off the main queue; a test store may
  // record where it runs.
  virtual bool writeFile(const std::string& text, std::string& cause);
  // Drops scheduled writes not yet started and waits for one that runs; a store that overrides
  // writeFile calls it first in its destructor.
  void stopScheduledWrites();

 private:
  Value lookup(std::string_view key) const;
  void load();
  void markDirty(Commit commit);
  void keepAside(const std::string& reason, bool movable);
  void removeLeftovers();
  std::string temporaryPrefix() const;
  void report(const std::string& message);

  std::filesystem::path file_;
  std::filesystem::path unreadable_;
  std::ostream* diag_;
  Scheduler* scheduler_;
  mutable std::mutex mu_;
  Dictionary app_, global_, registered_;
  // Top-level entries holding a value that does not read, as they stood in the file.
  Dictionary unread_;
  bool dirty_ = false;
  // When the next scheduled write runs (on the scheduler's clock); none while none is queued.
  std::optional<Nanos> writeDue_;
  // One write at a time, in order; taken before mu_, never while holding it.
  std::mutex writeMu_;
  // What a scheduled write reaches: the store until its destructor runs.
  struct Writer {
    std::mutex mu;
    DefaultsStore* store;
  };
  std::shared_ptr<Writer> writer_;
  std::set<std::string> reported_;
  SaveFailureHandler onSaveFailure_;
  std::optional<std::string> saveFailure_;  // the first failed save's cause, until handed on
  bool saveFailureHandled_ = false;
};

// Installs a store as the standard one for the guard's lifetime.
class ScopedStandardDefaults {
 public:
  explicit ScopedStandardDefaults(DefaultsStore& store);
  ~ScopedStandardDefaults();
  ScopedStandardDefaults(const ScopedStandardDefaults&) = delete;
  ScopedStandardDefaults& operator=(const ScopedStandardDefaults&) = delete;

 private:
  DefaultsStore* previous_;
};

// The settings file's typed encoding: JSON with doubles always written with a fraction or
// exponent, and tagged objects for what JSON cannot tell apart ({"$bytes": base64},
// {"$date": seconds}, {"$unsigned": n}, {"$double": "nan"}, {"$dict": {...}}). Members of
// `unread` (as decodeSettings gives them) are written as they stand, in place of `values`'.
std::string encodeSettings(const Dictionary& values, const Dictionary& unread = {});
// False (with a reason) when the text is not a settings document; a UTF-8 byte-order mark
// before it is passed over. Tags are read strictly and without the process locale; an entry
// holding a tag that does not read is left out and named in `skipped` ("UDLocations[2].Lat"),
// and the top-level member holding it goes to `unread` as it stands in the text.
bool decodeSettings(std::string_view text, Dictionary& out, std::string& error,
                    std::vector<std::string>* skipped = nullptr, Dictionary* unread = nullptr);

// The desktop's preferences as global-domain values: "AppleInterfaceStyle" = "Dark" when the
// desktop prefers a dark style (GTK_THEME ending in ":dark", or the GTK 3/4 settings file).
Dictionary desktopGlobalDomain();

}  // namespace wk

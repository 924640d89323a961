/*
 * Finds, caches and stores secrets by name, trying a keyring backend first and the settings store
 * second. Reads and writes ask the backend on the calling thread, while the cached lookup starts
 * one background read and answers from the map it fills, or from the settings until then. One
 * mutex guards both the backend pointer and the cache, and it is not held during lookups, stores
 * or removals. Replacing the backend empties the cache and raises its generation, which makes the
 * results of earlier reads stale.
 */
#include "weatherdata/service/user_keys.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <map>
#include <mutex>

#include "platform/core/defaults.h"
#include "platform/core/log.h"

namespace wk {
namespace {

constexpr int kLastProvider = 5;

std::mutex g_mu;
// True once the backend is settled, by setBackend or by the first use. It tells a deliberate null
// backend from one not made yet, so null is not replaced by the default.
bool g_overridden = false;
std::shared_ptr<SecretBackend> g_backend;

// The keyring's entries as the worker last read them.
struct KeyCache {
  std::map<std::string, std::string, std::less<>> entries;
  bool started = false, ready = false;
  // Bumped when the backend is replaced, so that a read of the old one is dropped.
  std::uint64_t generation = 0;
};
KeyCache g_cache;

std::shared_ptr<SecretBackend> backendObject() {
  std::lock_guard lock(g_mu);
  if (!g_overridden && !g_backend) {
    g_backend = makeSecretServiceBackend();
    g_overridden = true;
  }
  return g_backend;
}

void reportNoKeyring() {
  warnOnce(wkDesktopLog,
           QStringLiteral("No desktop keyring answers; service keys stay in the settings file."));
}

// The backend when its keyring answers; asking may wait for the bus.
std::shared_ptr<SecretBackend> backend() {
  auto keyring = backendObject();
  if (keyring && !keyring->available()) {
    reportNoKeyring();
    return nullptr;
  }
  return keyring;
}

// One worker: reads never overlap. A read still running when the application object goes is
// cancelled and waited for then, before the keyring client and the bus connection go.
QThreadPool& keyReader() {
  static std::mutex mu;
  static QThreadPool* pool = nullptr;
  std::lock_guard lock(mu);
  if (!pool) {
    pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    qAddPostRoutine([] {
      {
        // The lock ends with this block, before the pool is deleted: the worker takes the same
        // mutex to publish its entries, so waiting for it with the lock held would deadlock.
        std::lock_guard keys(g_mu);
        if (g_backend) g_backend->cancel();
      }
      std::lock_guard done(mu);
      delete pool;  // waits for the running read
      pool = nullptr;
    });
  }
  return *pool;
}

void readEntries() {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(g_mu);
    // Taken before the backend is chosen. If a replacement falls between the two steps, the read
    // counts as stale; the other order could publish the old backend's entries as current.
    generation = g_cache.generation;
  }
  // Chosen here, so that a backend replaced meanwhile is not read from.
  keyReader().start([generation, keyring = backendObject()] {
    std::map<std::string, std::string, std::less<>> entries;
    if (keyring && keyring->available()) {
      for (int p = 1; p <= kLastProvider; ++p) {
        const std::string name = UserKeys::settingName(p);
        if (auto secret = keyring->lookup(name)) entries.emplace(name, std::move(*secret));
      }
    } else if (keyring) {
      reportNoKeyring();
    }
    std::lock_guard lock(g_mu);
    if (generation != g_cache.generation) return;
    // The whole map is replaced, so a key that has left the keyring leaves the cache too. Without
    // a keyring the map is empty but still becomes ready.
    g_cache.entries = std::move(entries);
    g_cache.ready = true;
  });
}

// The caller must hold g_mu, which is not recursive and so cannot be locked again here.
void resetCache() {
  g_cache.entries.clear();
  g_cache.started = g_cache.ready = false;
  ++g_cache.generation;
}

}  // namespace

std::string UserKeys::settingName(long long provider) {
  return "UDFeed" + std::to_string(provider);
}

std::string UserKeys::read(std::string_view name) {
  if (auto keyring = backend()) {
    if (auto secret = keyring->lookup(name)) return *secret;
  }
  Value v = DefaultsStore::standard().objectForKey(name);
  if (const std::string* s = v.asString()) return *s;
  return {};
}

void UserKeys::readInBackground() {
  {
    std::lock_guard lock(g_mu);
    if (g_cache.started) return;
    g_cache.started = true;
  }
  // Watching begins before the first read is queued, so that a change reported during that read
  // queues another one behind it.
  if (auto keyring = backendObject()) keyring->watchChanges(readEntries);
  readEntries();
}

std::string UserKeys::cached(std::string_view name) {
  return cached(name, DefaultsStore::standard());
}

std::string UserKeys::cached(std::string_view name, const DefaultsStore& settings) {
  readInBackground();
  {
    std::lock_guard lock(g_mu);
    auto it = g_cache.entries.find(name);
    if (it != g_cache.entries.end()) return it->second;
  }
  Value v = settings.objectForKey(name);
  if (const std::string* s = v.asString()) return *s;
  return {};
}

bool UserKeys::cacheReady() {
  std::lock_guard lock(g_mu);
  return g_cache.ready;
}

void UserKeys::write(std::string_view name, std::string_view key) {
  auto& store = DefaultsStore::standard();
  auto keyring = backend();
  bool inKeyring = false;
  if (key.empty()) {
    if (keyring) keyring->remove(name);
    store.removeObjectForKey(name);
  } else if (keyring && keyring->store(name, key)) {
    store.removeObjectForKey(name);
    inKeyring = true;
  } else {
    store.setString(name, std::string(key));
  }
  // Locked only now, because backend() takes the same mutex.
  std::lock_guard lock(g_mu);
  if (inKeyring) {
    g_cache.entries.insert_or_assign(std::string(name), std::string(key));
  } else if (auto it = g_cache.entries.find(name); it != g_cache.entries.end()) {
    // Dropping the old entry lets cached() fall through to the settings text just written, or to
    // "" after a removal.
    g_cache.entries.erase(it);
  }
}

void UserKeys::setBackend(std::shared_ptr<SecretBackend> b) {
  std::lock_guard lock(g_mu);
  g_backend = std::move(b);
  g_overridden = true;
  resetCache();
}

void UserKeys::resetBackend() {
  std::lock_guard lock(g_mu);
  g_backend.reset();
  g_overridden = false;
  resetCache();
}

}  // namespace wk

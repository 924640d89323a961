/*
 * Looks secrets up in a keyring first and in the settings store second. Reads and writes get the
 * keyring from one helper, which creates it on first use. A mutex guards that shared choice, which
 * callers can replace or reset.
 */
#include "platform/net/user_keys.h"

#include <iostream>
#include <mutex>

#include "platform/core/defaults.h"

namespace wk {
namespace {

std::mutex g_mu;
// True once the choice is settled, by first use or setBackend; a null g_backend then means no
// keyring.
bool g_overridden = false;
std::shared_ptr<SecretBackend> g_backend;

std::shared_ptr<SecretBackend> backend() {
  std::lock_guard lock(g_mu);
  if (!g_overridden && !g_backend) {
    g_backend = makeSecretServiceBackend();
    if (!g_backend->available()) {
      std::cerr << "No desktop keyring answers; service keys stay in the settings file.\n";
    }
    g_overridden = true;
  }
  // Asked on each call, so a keyring that stops answering gives way to the settings store.
  if (g_backend && !g_backend->available()) return nullptr;
  return g_backend;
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

void UserKeys::write(std::string_view name, std::string_view key) {
  auto& store = DefaultsStore::standard();
  auto keyring = backend();
  if (key.empty()) {
    if (keyring) keyring->remove(name);
    store.removeObjectForKey(name);
    return;
  }
  if (keyring && keyring->store(name, key)) {
    // Only after the keyring accepted the key, or a failed store would lose it.
    store.removeObjectForKey(name);
    return;
  }
  store.setString(name, std::string(key));
}

void UserKeys::setBackend(std::shared_ptr<SecretBackend> b) {
  std::lock_guard lock(g_mu);
  g_backend = std::move(b);
  g_overridden = true;
}

void UserKeys::resetBackend() {
  std::lock_guard lock(g_mu);
  g_backend.reset();
  g_overridden = false;
}

}  // namespace wk

// The user's own service keys ("UDFeed1" to "UDFeed5") are secrets. They live in the desktop
// keyring (the Secret Service over D-Bus) when one answers; otherwise in the settings store,
// whose file only the user can read. Nothing here prints a key. Without a session bus or a
// keyring the store says so once in the log ("wk.desktop") and uses the settings store.
//
// The keyring answers over D-Bus, so the interface thread never asks it: the keys are read once
// per run on a worker thread (and again when the keyring reports a change), and requests use
// that copy.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/secret_service.h"

namespace wk {

class DefaultsStore;

class UserKeys {
 public:
  // "UDFeed" followed by the provider number in decimal.
  static std::string settingName(long long provider);
  // The key under the setting name: the keyring's entry, else the settings store's text; an
  // absent or non-text setting reads as "" (no user key). Waits for the keyring.
  static std::string read(std::string_view name);
  // The same without waiting: the keyring's entries as last read on the worker thread (the
  // first call starts that read), else the text in settings (the process-wide store without).
  static std::string cached(std::string_view name);
  static std::string cached(std::string_view name, const DefaultsStore& settings);
  // Reads the keyring's entries of every provider ("UDFeed1" to "UDFeed5") on a worker thread
  // and watches the keyring for changes, which read them again. Later calls do nothing.
  static void readInBackground();
  // True once the worker has read the entries (tests wait on it).
  static bool cacheReady();
  // Stores the key in the keyring and removes any clear copy from the settings store; without a
  // keyring it goes to the settings store. An empty key removes it from both.
  static void write(std::string_view name, std::string_view key);

  // Replaces the keyring backend (tests); nullptr means no keyring. Restored by the guard.
  static void setBackend(std::shared_ptr<SecretBackend> backend);
  static void resetBackend();
};

}  // namespace wk

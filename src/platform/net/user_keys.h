// The user's own service keys ("UDFeed1" to "UDFeed5") are secrets. They live in the desktop
// keyring (the Secret Service over D-Bus) when one answers; otherwise in the settings store,
// whose file only the user can read. Nothing here prints a key. Without a session bus or a
// keyring the store says so once on standard error and uses the settings store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wk {

// Where secrets go when a keyring is available.
class SecretBackend {
 public:
  virtual ~SecretBackend() = default;
  virtual bool available() = 0;
  // nullopt when the keyring holds nothing under the name or cannot be read.
  virtual std::optional<std::string> lookup(std::string_view name) = 0;
  virtual bool store(std::string_view name, std::string_view secret) = 0;
  virtual bool remove(std::string_view name) = 0;
};

// The desktop keyring over D-Bus (org.freedesktop.secrets, default collection).
std::unique_ptr<SecretBackend> makeSecretServiceBackend();

class UserKeys {
 public:
  // "UDFeed" followed by the provider number in decimal.
  static std::string settingName(long long provider);
  // The key under the setting name: the keyring's entry, else the settings store's text; an
  // absent or non-text setting reads as "" (no user key).
  static std::string read(std::string_view name);
  // Stores the key in the keyring and removes any clear copy from the settings store; without a
  // keyring it goes to the settings store. An empty key removes it from both.
  static void write(std::string_view name, std::string_view key);

  // Replaces the keyring backend (tests); nullptr means no keyring. Restored by the guard.
  static void setBackend(std::shared_ptr<SecretBackend> backend);
  static void resetBackend();
};

}  // namespace wk

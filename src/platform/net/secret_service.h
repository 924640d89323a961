// The desktop keyring as a place for secrets: the backend interface that the key store writes
// through, and its Secret Service implementation over D-Bus. Nothing here prints a secret.
#pragma once

#include <functional>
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
  // From now on calls `changed` on this thread's event loop whenever the keyring's items change;
  // sets nothing up when the backend cannot tell.
  virtual void watchChanges(std::function<void()> changed) { (void)changed; }
  // The program is quitting: a call in progress gives up now, later calls at once.
  virtual void cancel() {}
};

// The desktop keyring over D-Bus (org.freedesktop.secrets, default collection) on the session
// bus, or on the bus at `busAddress` (tests).
std::unique_ptr<SecretBackend> makeSecretServiceBackend(const std::string& busAddress = {});

}  // namespace wk

// Login item: an XDG autostart entry that starts this build when the user logs in, named after
// the login item's identifier ("<bundle identifier>.helper.desktop" in
// $XDG_CONFIG_HOME/autostart). Registering makes sure the autostart folder exists; enabling
// writes the entry atomically and disabling removes it. An identifier that could leave the
// autostart folder ("/", a leading ".", empty) is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that variable is unset or relative.
std::filesystem::path autostartDirectory();
// The entry's path; none for an identifier that is no plain file name.
std::optional<std::filesystem::path> loginItemFile(std::string_view identifier);

// One argument of an Exec line, quoted when it holds a reserved character, with the escapes of
// the desktop-entry format ("%" doubled, "\" doubled for the string value):
// /opt/my app/welkinary -> "/opt/my app/welkinary".
std::string desktopExecArgument(std::string_view argument);
// The command that starts this build: the running executable, behind
// `env WELKINARY_BUNDLE_NAME=<name>` when another product of the family runs.
std::vector<std::string> loginItemCommand();
// The whole entry for a product name and a command.
std::string loginItemDesktopEntry(std::string_view name, const std::vector<std::string>& command);

// Creates the autostart folder when missing: 0, or the error number of the failure.
int registerLoginItem(const std::filesystem::path& file);
// Writes (enabled) or removes (disabled) the entry; false when that failed.
bool setLoginItemEnabled(const std::filesystem::path& file, bool enabled, std::string_view name,
                         const std::vector<std::string>& command);

}  // namespace wk

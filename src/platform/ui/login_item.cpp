/*
 * Builds the text of a desktop autostart entry and writes it to disk or removes it. loginItemFile
 * turns an identifier into the path that the two file operations take, while loginItemCommand
 * supplies the arguments that loginItemDesktopEntry escapes and joins into the Exec line. Nothing
 * is remembered between calls, the file on disk being the only state. Enabling does not create the
 * folder, so registerLoginItem has to succeed first where it may be missing.
 */
#include "platform/ui/login_item.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/bundle.h"

namespace wk {

namespace {

// A value of the string type: escapes of the format itself.
std::string escapeStringValue(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::filesystem::path autostartDirectory() {
  return userBaseDirectory("XDG_CONFIG_HOME", ".config") / "autostart";
}

std::optional<std::filesystem::path> loginItemFile(std::string_view identifier) {
  // The leading-dot test covers ".", ".." and hidden names at once.
  if (identifier.empty() || identifier.front() == '.' ||
      identifier.find_first_of("/\\\n") != std::string_view::npos) {
    return std::nullopt;
  }
  return autostartDirectory() / (std::string(identifier) + ".desktop");
}

std::string desktopExecArgument(std::string_view argument) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  static constexpr std::string_view kEscapedInQuotes = "\"`$\\";
  // An empty argument needs quotes too, or it would vanish between the spaces of the Exec line.
  const bool quote =
      argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string arg;
  if (quote) arg += '"';
  for (char c : argument) {
    if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) arg += '\\';
    if (c == '%') arg += '%';  // not a field code
    arg += c;
  }
  if (quote) arg += '"';
  // String escaping comes second because a reader undoes it first: a$b is quoted as "a\$b" and
  // then written as "a\\$b".
  return escapeStringValue(arg);
}

std::vector<std::string> loginItemCommand() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::vector<std::string> command;
  if (const char* name = std::getenv("WELKINARY_BUNDLE_NAME"); name && *name) {
    command = {"env", std::string("WELKINARY_BUNDLE_NAME=") + name};
  }
  // When the link can't be read, the bare name is left for a PATH lookup at login.
  command.push_back(ec ? std::string("welkinary") : exe.string());
  return command;
}

std::string loginItemDesktopEntry(std::string_view name, const std::vector<std::string>& command) {
  std::string exec;
  for (const std::string& arg : command) {
    if (!exec.empty()) exec += ' ';
    exec += desktopExecArgument(arg);
  }
  return "[Desktop Entry]\nType=Application\nName=" + escapeStringValue(name) + "\nExec=" + exec +
         "\nTerminal=false\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n";
}

int registerLoginItem(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return ec.value();
  return std::filesystem::is_directory(file.parent_path(), ec) ? 0 : ENOTDIR;
}

bool setLoginItemEnabled(const std::filesystem::path& file, bool enabled, std::string_view name,
                         const std::vector<std::string>& command) {
  std::error_code ec;
  if (!enabled) {
    // Removing a file that doesn't exist sets no error, so disabling twice succeeds.
    std::filesystem::remove(file, ec);
    return !ec;
  }
  // Written beside the entry and renamed over it, so a session starting meanwhile never reads
  // half an entry.
  const std::filesystem::path partial =
      file.parent_path() / (file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  {
    // The process id in the name keeps two processes from writing the same partial file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << loginItemDesktopEntry(name, command);
    // Closing flushes the buffer, so a full disk shows in the stream state before the rename; a
    // failed open ends up here too.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (!ec) return true;
  std::filesystem::remove(partial, ec);
  return false;
}

}  // namespace wk

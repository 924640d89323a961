/*
 * Loads JSON dictionaries from disk and makes temporary folders. A bundle lookup resolves a name
 * to a path and then takes the same route as a plain file: read it whole, parse, check the top
 * level. System failures become exceptions carrying errno.
 */
#include "foundation/files/file_members.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace wk {

namespace {

// Reads errno, so nothing that may change it can run between the failed call and this one.
[[noreturn]] void throwSystemError(const char* what, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(what, path,
                                          std::error_code(errno, std::generic_category()));
}

std::string readWholeFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwSystemError("cannot open file", path);
  std::string contents;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; it is simply tried again.
      if (errno == EINTR) continue;
      // Closing may overwrite errno, so the read's error is kept and put back before throwing.
      int error = errno;
      ::close(fd);
      errno = error;
      throwSystemError("cannot read file", path);
    }
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return contents;
}

}  // namespace

std::optional<Dictionary> jsonFromFile(const std::filesystem::path& path,
                                       const json::ReadOptions& options) {
  json::ReadResult result = json::read(readWholeFile(path), options);
  if (!result.ok()) throw JSONReadError(result.error);
  if (const Dictionary* dictionary = result.value.asDictionary()) return *dictionary;
  return std::nullopt;
}

std::optional<Dictionary> jsonFromFileNamed(std::string_view filename, const Bundle* bundle,
                                            const json::ReadOptions& options) {
  // Without a full stop the whole name is used, so "settings" and "settings.txt" both read
  // "settings.json".
  std::string_view name = filename.substr(0, filename.find('.'));
  const Bundle& source = bundle ? *bundle : Bundle::main();
  auto path = source.pathForResource(std::string(name) + ".json");
  if (!path) return std::nullopt;
  return jsonFromFile(*path, options);
}

std::filesystem::path createTemporaryDirectory() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) throw std::filesystem::filesystem_error("no temporary folder", error);
  std::string pattern = (base / "welkinary.XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the string returned below is the real
  // folder name.
  if (!::mkdtemp(pattern.data())) throwSystemError("cannot create temporary folder", base);
  return pattern;
}

}  // namespace wk

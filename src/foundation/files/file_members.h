// File-manager members: a JSON dictionary read from a file or from a bundle resource, and a new
// private temporary folder. They touch only the paths they are given; read and parse failures
// are thrown to the caller, while a top level that is no dictionary is simply no result.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/bundle.h"
#include "platform/core/value.h"
#include "platform/json/json.h"

namespace wk {

// The JSON reader's message for a document it could not read.
class JSONReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fragments are allowed unless the caller says otherwise.
inline json::ReadOptions fragmentsAllowed() {
  json::ReadOptions options;
  options.allowFragments = true;
  return options;
}

// The file's dictionary; nothing when the top level is another kind. A file that cannot be read
// throws std::filesystem::filesystem_error (with the system's error code), an invalid document
// JSONReadError.
std::optional<Dictionary> jsonFromFile(const std::filesystem::path& path,
                                       const json::ReadOptions& options = fragmentsAllowed());

// The same for the resource "<name>.json" of the bundle (the main bundle by default), the name
// being the file name up to its first full stop: "config.local.json" reads "config.json".
// Nothing, and no error, when the bundle has no such resource.
std::optional<Dictionary> jsonFromFileNamed(std::string_view filename,
                                            const Bundle* bundle = nullptr,
                                            const json::ReadOptions& options = fragmentsAllowed());

// A new, uniquely named folder, readable by its owner only, in the system's temporary folder
// ($TMPDIR, else /tmp). Throws std::filesystem::filesystem_error when it cannot be made.
std::filesystem::path createTemporaryDirectory();

}  // namespace wk

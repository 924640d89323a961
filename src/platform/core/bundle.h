// Bundle: the application's metadata (the Info dictionary) and its resource folder. The main
// bundle reads Info.json from $WELKINARY_RESOURCES, resources/ beside the executable or the
// installed share/welkinary (see resourceDirectoryFor); another product of the family runs from
// the same build when WELKINARY_BUNDLE_NAME names it, which replaces "CFBundleName" and gives the
// product its own identifier and settings. A missing or unreadable Info file gives a bundle
// without an Info dictionary.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace wk {

class Bundle {
 public:
  Bundle(std::optional<Dictionary> info, std::filesystem::path resourceDirectory);

  // Reads Info.json from the folder; a bundle name, when given, replaces "CFBundleName" and
  // the identifier's last component.
  static Bundle load(const std::filesystem::path& resourceDirectory,
                     std::optional<std::string> bundleName = std::nullopt);

  const std::optional<Dictionary>& infoDictionary() const { return info_; }
  // The Info value for a key when it is a string.
  std::optional<std::string> infoString(std::string_view key) const;
  // "CFBundleIdentifier", or "org.welkinary.Welkinary" when the Info file has none.
  std::string identifier() const;
  const std::filesystem::path& resourceDirectory() const { return resources_; }
  // The path of a resource when the file exists ("Art.scnassets/theme_1.scn").
  std::optional<std::filesystem::path> pathForResource(std::string_view relativePath) const;

  static const Bundle& main();
  // Replaces the main bundle (tests, tools); nullptr restores the default.
  static void setMain(std::shared_ptr<const Bundle> bundle);
  static std::filesystem::path executableDirectory();
  // Where the main bundle's resources are: the override ($WELKINARY_RESOURCES) when set; else
  // resources/ beside the program when it holds Info.json (the build tree); else the installed
  // data folder relative to the program (../share/welkinary from bin/).
  static std::filesystem::path resourceDirectoryFor(const std::filesystem::path& executableDir,
                                                    const char* override);

 private:
  std::optional<Dictionary> info_;
  std::filesystem::path resources_;
};

// A user folder by the desktop's base-directory rules, one rule for every base directory:
// $<variable> when it holds an absolute path, else underHome below $HOME (the working folder
// without a home). ("XDG_DATA_HOME", ".local/share") with no variable -> ~/.local/share.
std::filesystem::path userBaseDirectory(const char* variable, const char* underHome);

// The application's data folder: $XDG_DATA_HOME (default ~/.local/share)/welkinary/<the main
// bundle's identifier>.
std::filesystem::path applicationSupportDirectory();

class ScopedMainBundle {
 public:
  explicit ScopedMainBundle(Bundle bundle);
  ~ScopedMainBundle();
  ScopedMainBundle(const ScopedMainBundle&) = delete;
  ScopedMainBundle& operator=(const ScopedMainBundle&) = delete;

 private:
  std::shared_ptr<const Bundle> previous_;
};

}  // namespace wk

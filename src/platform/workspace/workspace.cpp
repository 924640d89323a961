/*
 * Records requests to open or reveal things and passes them to the desktop backend when it is
 * enabled. It also keeps the answers about URL schemes, which the backend fills in later through a
 * callback.
 */
#include "platform/workspace/workspace.h"

#include "platform/text/text.h"

namespace wk {

namespace {
std::string fileUrl(const std::filesystem::path& p) {
  return "file://" + text::percentEncoded(std::filesystem::absolute(p).string(), "/");
}
}  // namespace

void Workspace::activateFileViewerSelecting(const std::vector<std::filesystem::path>& files) {
  Request r{Request::Kind::RevealFiles, {}};
  for (const auto& f : files) r.targets.push_back(fileUrl(f));
  requests_.push_back(r);
  if (!backendEnabled_ || r.targets.empty()) return;
  // The folder's URL is built now and captured by value, since the callback may run after files is
  // gone.
  workspace_backend::revealFiles(r.targets, [folder = fileUrl(files.front().parent_path())] {
    workspace_backend::openUrl(folder);
  });
}

void Workspace::openUrl(const std::string& url) {
  requests_.push_back({Request::Kind::OpenUrl, {url}});
  if (backendEnabled_) workspace_backend::openUrl(url);
}

std::optional<bool> Workspace::handlesScheme(const std::string& scheme) {
  if (scheme == "http" || scheme == "https") return true;
  auto it = schemes_.find(scheme);
  if (it != schemes_.end()) return it->second;
  if (!backendEnabled_) return std::nullopt;
  // Stored before asking, so further calls while the answer is pending find this entry and start
  // no second query.
  schemes_[scheme] = std::nullopt;
  workspace_backend::askSchemeHandler(scheme,
                                      [this, scheme](bool handled) { schemes_[scheme] = handled; });
  return schemes_[scheme];
}

Workspace& Workspace::shared() {
  static Workspace w;
  return w;
}

}  // namespace wk

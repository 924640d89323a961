/*
 * Records each request to open or reveal something, then hands it to the desktop backend if that
 * is enabled. Paths become file URLs first. The record is made before the backend check, so
 * requests() shows it either way.
 */
#include "platform/ui/workspace.h"

namespace wk {

namespace {
std::string fileUrl(const std::filesystem::path& p) {
  std::string out = "file://";
  static const char hex[] = "0123456789ABCDEF";
  // Escaping works on bytes, and unsigned char keeps c >> 4 within 0 to 15: byte 0xC3 becomes
  // "%C3".
  for (unsigned char c : std::filesystem::absolute(p).string()) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
}  // namespace

void Workspace::activateFileViewerSelecting(const std::vector<std::filesystem::path>& files) {
  Request r{Request::Kind::RevealFiles, {}};
  for (const auto& f : files) r.targets.push_back(fileUrl(f));
  requests_.push_back(r);
  if (!backendEnabled_ || r.targets.empty()) return;
  if (!workspace_backend::revealFiles(r.targets))
    workspace_backend::openUrl(fileUrl(files.front().parent_path()));
}

void Workspace::openUrl(const std::string& url) {
  requests_.push_back({Request::Kind::OpenUrl, {url}});
  if (backendEnabled_) workspace_backend::openUrl(url);
}

Workspace& Workspace::shared() {
  static Workspace w;
  return w;
}

}  // namespace wk

// Workspace: asks the desktop to open or reveal things. The model records every request (tests
// read it); the desktop backend carries it out where a session bus or desktop is available and
// otherwise logs once on standard error.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wk {

class Workspace {
 public:
  struct Request {
    enum class Kind { RevealFiles, OpenUrl } kind;
    std::vector<std::string> targets;
  };

  // Shows the files selected in the desktop's file manager; falls back to opening the folder
  // of the first file.
  void activateFileViewerSelecting(const std::vector<std::filesystem::path>& files);
  void openUrl(const std::string& url);

  const std::vector<Request>& requests() const { return requests_; }
  // When false, requests are only recorded (tests).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

  static Workspace& shared();

 private:
  std::vector<Request> requests_;
  bool backendEnabled_ = true;
};

namespace workspace_backend {
// Implemented by the desktop backend; false when the request could not be handed on.
bool openUrl(const std::string& url);
// Asks the file manager without waiting for it; `failed` runs later, on this thread, when no
// file manager takes the request.
void revealFiles(const std::vector<std::string>& fileUrls, std::function<void()> failed);
}  // namespace workspace_backend

}  // namespace wk

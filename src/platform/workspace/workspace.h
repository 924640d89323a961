// Workspace: asks the desktop to open or reveal things. The model records every request (tests
// read it); the desktop backend carries it out where a session bus or desktop is available and
// otherwise logs once on standard error.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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
  // Hands the address to the desktop as written: an identifier in the host position
  // (appstream://org.welkinary.Welkinary) keeps its case.
  void openUrl(const std::string& url);

  // Whether the desktop has an application for a URL scheme ("x-scheme-handler/<scheme>" in its
  // mime database). Web addresses always count as handled. The first question of a scheme asks
  // the desktop without waiting for it and answers nullopt until the answer is in; later ones
  // answer from what it said.
  std::optional<bool> handlesScheme(const std::string& scheme);
  // Fixes the answer for a scheme (tests; a desktop without the backend).
  void setSchemeHandled(const std::string& scheme, bool handled) { schemes_[scheme] = handled; }

  const std::vector<Request>& requests() const { return requests_; }
  // When false, requests are only recorded (tests).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

  static Workspace& shared();

 private:
  std::vector<Request> requests_;
  std::map<std::string, std::optional<bool>> schemes_;  // nullopt while asked
  bool backendEnabled_ = true;
};

namespace workspace_backend {
// Implemented by the desktop backend; false when the request could not be handed on.
bool openUrl(const std::string& url);
// Asks the file manager without waiting for it; `failed` runs later, on this thread, when no
// file manager takes the request.
void revealFiles(const std::vector<std::string>& fileUrls, std::function<void()> failed);
// Asks the desktop's mime database for the default application of a scheme without blocking;
// `done` runs on the calling thread's event loop with the answer (false when it cannot be asked).
void askSchemeHandler(const std::string& scheme, std::function<void(bool)> done);
}  // namespace workspace_backend

}  // namespace wk

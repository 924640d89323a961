/*
 * Prints trace lines to the debug log or, while a ScopedConsoleCapture exists, appends them to one
 * process-wide list instead, with g_mu guarding the list and its pointer.
 */
#include "platform/core/console.h"

#include <QString>
#include <mutex>

#include "platform/core/log.h"

namespace wk {

namespace {
std::mutex g_mu;
std::vector<std::string>* g_capture = nullptr;
}  // namespace

void consolePrint(std::string_view line) {
  std::lock_guard lock(g_mu);
  if (g_capture) {
    g_capture->emplace_back(line);
    return;
  }
  qCDebug(wkAppLog).noquote() << QString::fromUtf8(line.data(), qsizetype(line.size()));
}

ScopedConsoleCapture::ScopedConsoleCapture() {
  std::lock_guard lock(g_mu);
  g_capture = new std::vector<std::string>();
}

ScopedConsoleCapture::~ScopedConsoleCapture() {
  std::lock_guard lock(g_mu);
  delete g_capture;
  g_capture = nullptr;
}

std::vector<std::string> ScopedConsoleCapture::lines() const {
  std::lock_guard lock(g_mu);
  return g_capture ? *g_capture : std::vector<std::string>{};
}

std::string ScopedConsoleCapture::text() const {
  std::string out;
  // lines() takes the lock and returns a copy, so the joining runs without it; locking here as
  // well would deadlock.
  for (const auto& l : lines()) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

}  // namespace wk

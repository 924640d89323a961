#include "platform/render/gl_support.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/core/child_environment.h"

Q_LOGGING_CATEGORY(lcRender, "wk.render", QtInfoMsg)

namespace wk::render {

namespace {
constexpr int kGpuSamples = 4;
// The send buffer a view's frame needs to leave without a wait: the kernel counts about twice
// the bytes sent, and a socket is writable again only below half its buffer.
constexpr long long kFrameSendBuffer = 4LL << 20;

struct Probe {
  bool available = false;
  bool software = false;
  int samples = kGpuSamples;
};

void reportUnavailable() {
  qCInfo(lcRender,
         "No OpenGL 3.3 scene can be drawn on the \"%s\" platform: the scenes are off, their "
         "views show the sky only.",
         qPrintable(QGuiApplication::platformName()));
}

const Probe& probe() {
  static std::optional<Probe> answer;
  if (answer) return *answer;
  // Without a GUI application nothing can be asked yet: the next call asks again.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    static const Probe unknown;
    return unknown;
  }
  answer.emplace();
  // These platforms may well make a context (offscreen does through GLX when a display is
  // set) but cannot compose a GL widget into a window: one there breaks the window's painting.
  static constexpr std::array kWithoutGlWidgets{"offscreen", "minimal", "vnc", "linuxfb"};
  const QString platform = QGuiApplication::platformName();
  if (std::ranges::any_of(kWithoutGlWidgets, [&](const char* p) { return platform == p; })) {
    reportUnavailable();
    return *answer;
  }
  QOpenGLContext* previous = QOpenGLContext::currentContext();
  QSurface* previousSurface = previous ? previous->surface() : nullptr;
  {
    QOpenGLContext context;
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    context.setFormat(format);
    QOffscreenSurface surface;
    if (context.create()) {
      surface.setFormat(context.format());
      surface.create();
      if (surface.isValid() && context.makeCurrent(&surface)) {
        answer->available = context.format().version() >= qMakePair(3, 3);
        const auto* name =
            reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        answer->software = name && isSoftwareRenderer(name);
        answer->samples = answer->software ? 0 : kGpuSamples;
        context.doneCurrent();
      }
    }
  }
  if (previous) previous->makeCurrent(previousSurface);
  if (!answer->available) {
    qCInfo(lcRender,
           "No OpenGL 3.3 context can be made on the \"%s\" platform: the scenes are "
           "off, their views show the sky only.",
           qPrintable(QGuiApplication::platformName()));
  }
  return *answer;
}
}  // namespace

void prepareSoftwareRasteriser() {
  // Whatever the environment asks: worker threads are woken several times per frame each, and
  // the pace holds the share with or without them. Programs started from here keep the user's.
  setForThisProgramOnly("LP_NUM_THREADS", "0");
  // Only where a socket may buffer a frame: with the kernel's default limit (208 KiB) a picture
  // sent through the connection waits for the server more often than the round trip costs.
  std::ifstream limit("/proc/sys/net/core/wmem_max");
  long long wmemMax = 0;
  if (limit >> wmemMax && wmemMax >= kFrameSendBuffer &&
      !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
    setForThisProgramOnly("QT_XCB_NO_MITSHM", "1");
}

bool x11FlushesWaitForTheServer() {
  return QGuiApplication::platformName() == QLatin1String("xcb") &&
         !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
}

bool isOpenGlAvailable() {
  return probe().available;
}

bool isSoftwareRenderer(std::string_view name) {
  return name.find("llvmpipe") != std::string_view::npos ||
         name.find("softpipe") != std::string_view::npos;
}

int sampleCountForCurrentContext() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) return kGpuSamples;
  const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
  return name && isSoftwareRenderer(name) ? 0 : kGpuSamples;
}

int defaultSampleCount() {
  return probe().samples;
}

bool isSoftwareRasterised() {
  return probe().available && probe().software;
}

std::size_t releaseCompilerCode() {
  std::size_t released = 0;
#ifdef __linux__
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (!maps) return 0;
  char line[4096];
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0;
    char perms[5] = {};
    int pathAt = 0;
    if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3 ||
        pathAt == 0) {
      continue;
    }
    // Only the library's machine code: read-only, executable, never written, so the file holds
    // every page as it was and nothing is lost.
    const std::string_view path(line + pathAt);
    const auto slash = path.rfind('/');
    const std::string_view file = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (std::string_view(perms) != "r-xp" || !file.starts_with("libLLVM")) continue;
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) {
      released += end - start;
    }
  }
  std::fclose(maps);
#endif
  return released;
}

}  // namespace wk::render

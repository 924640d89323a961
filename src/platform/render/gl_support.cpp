#include "platform/render/gl_support.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <optional>
#include <string>

namespace wk::render {

namespace {
constexpr int kGpuSamples = 4;
}  // namespace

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
  static std::optional<int> answer;
  if (answer) return *answer;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kGpuSamples;
  answer = kGpuSamples;
  QOpenGLContext* previous = QOpenGLContext::currentContext();
  QSurface* previousSurface = previous ? previous->surface() : nullptr;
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
      answer = sampleCountForCurrentContext();
      context.doneCurrent();
    }
  }
  if (previous) previous->makeCurrent(previousSurface);
  return *answer;
}

}  // namespace wk::render

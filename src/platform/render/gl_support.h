// What the OpenGL implementation is: a software rasteriser (llvmpipe, softpipe) pays for every
// multisample in fragment shading, so views draw without multisampling there and keep it on GPUs.
#pragma once

#include <string_view>

namespace wk::render {

// True for the GL_RENDERER text of a software rasteriser.
bool isSoftwareRenderer(std::string_view rendererName);

// Samples per pixel for a view: 0 on a software rasteriser, 4 otherwise. Needs a
// QGuiApplication; the first call asks a temporary context (GUI thread), later calls reuse
// the answer.
int defaultSampleCount();

// The same for the context current on this thread.
int sampleCountForCurrentContext();

}  // namespace wk::render

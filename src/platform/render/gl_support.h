// What the OpenGL implementation is: whether a context can be made at all (a display without GLX,
// a broken driver, the offscreen platform), and whether it is a software rasteriser (llvmpipe,
// softpipe), which pays for every multisample in fragment shading, so views draw without
// multisampling there and keep it on GPUs.
#pragma once

#include <QLoggingCategory>
#include <cstddef>
#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(lcRender)

namespace wk::render {

// Before the first context of the process: a software rasteriser (llvmpipe) draws in the calling
// thread, whatever LP_NUM_THREADS says. At the views' sizes and frame rates its worker threads
// cost more in hand-offs than they save: about twice the CPU time and some 180 wake-ups per frame
// on eight cores (each worker is woken and meets two barriers for each pass that draws into
// another framebuffer), and the ambient pace, which counts the process's CPU time, would draw no
// more frames with them.
// Also before the application is made, where the system lets a socket buffer 4 MiB: its X11
// windows reach the server through the connection rather than MIT-SHM (QT_XCB_NO_MITSHM unless
// set). Qt waits for a round trip before each paint over a shared image the server may still be
// reading, which costs the reading and the painting thread a wake-up each at every frame of a
// playing scene; through the connection, with a send buffer that holds a frame
// (reserveX11SendBuffer), a frame costs the frame timer's wake-up alone.
void prepareSoftwareRasteriser();

// True when the program's X11 windows reach the server through shared memory (MIT-SHM): Qt then
// waits for a round trip before each paint over a window's picture, two wake-ups a frame besides
// the frame timer's.
bool x11FlushesWaitForTheServer();

// True when an OpenGL 3.3 core context can be made and made current on an offscreen surface.
// Needs a QGuiApplication; the first call asks a temporary context (GUI thread) and, when there
// is none, logs once that the scenes are off; later calls reuse the answer.
bool isOpenGlAvailable();

// True for the GL_RENDERER text of a software rasteriser.
bool isSoftwareRenderer(std::string_view rendererName);

// Samples per pixel for a view: 0 on a software rasteriser, 4 otherwise; asked of the same
// temporary context as isOpenGlAvailable.
int defaultSampleCount();

// The same for the context current on this thread.
int sampleCountForCurrentContext();

// True when the contexts isOpenGlAvailable asked about are drawn by a software rasteriser.
bool isSoftwareRasterised();

// Lets go of the process's mappings of the software rasteriser's compiler (LLVM's machine code):
// it runs only while programs and their variants are built, and under llvmpipe its pages were
// some 48 MiB of the resident memory once the first frames were drawn. The pages stay in the
// page cache for the other programs that map them, and come back by minor faults with the next
// build. Returns the bytes of the mappings let go of; 0 where the compiler is not loaded (GPU
// drivers) or outside Linux.
std::size_t releaseCompilerCode();

}  // namespace wk::render

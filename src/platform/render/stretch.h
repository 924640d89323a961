// stretchBilinear: stretches a picture over a larger (or any) one on the CPU, sampling as GL's
// bilinear texture filter does when a texture is drawn over a whole framebuffer: each target
// pixel's centre mapped into the source, the four nearest texel centres weighted, clamped to the
// edge, the four channels alike (premultiplied colour and alpha as drawn). Single-threaded in
// the calling thread: QImage's smooth scaling spreads over Qt's thread pool, whose wake-ups
// cost more than the stretch.
#pragma once

class QImage;

namespace wk::render {

// Fills all of `target` from all of `source`; both hold 32-bit pixels (ARGB32 or its
// premultiplied form). Nothing is done when either is empty or not 32-bit.
void stretchBilinear(const QImage& source, QImage& target);

}  // namespace wk::render

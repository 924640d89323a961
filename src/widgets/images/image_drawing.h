// Routines that make a new image from an image or an outline: the status item, Dock tile and
// notification pictures, rotated clock hands, tinted icons and images redrawn to fill a view.
// Sizes are in points, angles in degrees (positive turns counter-clockwise, as y-up drawing
// has it). The source image is never changed.
#pragma once

#include <optional>

#include "platform/graphics/color.h"
#include "platform/graphics/image.h"
#include "platform/graphics/path.h"

namespace wk {

// The image turned by the angle about its centre, in a new image as large as the bounds of the
// turned rectangle (a quarter turn of 40 x 100 gives 100 x 40).
Image rotatedImage(const Image& image, double degrees);

// The path stroked (at line width 2, which the path keeps) and filled in opaque white on a
// transparent image of the given size; the path is in the image's y-up points, unscaled.
Image imageFromPath(Path& path, Size size);

// The whole image stretched onto a new width x height bitmap (aspect ratio not kept); none when
// either side is not positive.
std::optional<Image> resizedImage(const Image& image, int width, int height);

// A copy of the image painted over with the colour where it has coverage, keeping its alpha.
Image tintedImage(const Image& image, const Color& color);

// The largest pixel dimensions among the representations, starting from the truncated point
// size; the point size itself for an image without representations.
Size pixelSize(const Image& image);

// An image of width x height that draws the source's best representation for that size each time
// it is drawn; none when the source has no representation.
std::optional<Image> redrawnImage(const Image& image, double width, double height);

}  // namespace wk

// Image members: shrinking or enlarging an image to fit a maximum size (the same pixels at a
// new logical size), writing it to a file in a bitmap format, and a painting colour read as the
// project's colour. Writing reports nothing: a file appears only when every step worked.
#pragma once

#include <QColor>
#include <filesystem>
#include <optional>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"

namespace wk {

// The image at the size that fits maxSize along its longer side (the height for a square),
// computed in 32-bit floats and truncated: 400 x 200 into (100, 100) is 100 x 50, 3 x 7 is
// 42 x 100. The bitmap is not resampled. An empty image, or one with nothing to draw, gives
// an empty image.
Image scaled(const Image& image, Size maxSize);

enum class BitmapImageFileType { TIFF, BMP, GIF, JPEG, PNG, JPEG2000 };

// Encodes the image's bitmap in the type (the compression factor, 0 to 1, sets the quality of
// JPEG and JPEG 2000, where 1 is lossless) and writes it to exactly that path, never creating
// folders. TIFF, BMP, JPEG and PNG go through Qt's image writers (TIFF from the image-formats
// plugin), GIF and JPEG 2000 through image_encoders.h. A failed encoding, an image without
// pixels or a path that cannot be written leaves no file and no error.
void write(const Image& image, const std::filesystem::path& url, BitmapImageFileType fileType,
           double compressionFactor);

// The painting colour as the project's colour; nothing for an invalid QColor.
std::optional<Color> nsColor(const QColor& color);

}  // namespace wk

// Encoders for the bitmap file types Qt's image writers lack: GIF through giflib and JPEG 2000
// (the JP2 file format) through OpenJPEG. Both take any QImage and give the file's bytes, or
// nothing when the encoder fails.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace wk {

// 256 colours at most (more are dithered onto a colour cube); pixels less than half opaque
// become the one transparent colour.
std::optional<std::vector<std::uint8_t>> encodeGif(const QImage& image);
// Lossless at a compression factor of 1 (or more, or not a number); below it the factor is the
// inverse of the compression ratio (0.05 is 20:1). An alpha channel is kept.
std::optional<std::vector<std::uint8_t>> encodeJpeg2000(const QImage& image,
                                                        double compressionFactor);

}  // namespace wk

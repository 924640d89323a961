#include "platform/render/stretch.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wk::render {
namespace {

// Weights carry 8 bits of fraction, as a software rasteriser's filter of 8-bit textures does.
constexpr int kOne = 256;

struct Tap {
  int first = 0, second = 0;  // source indices, clamped to the edge
  int weight = 0;             // of `second`, 0..kOne
};

// Where each of `target` pixels samples among `source` texels: the pixel centre (i + 0.5) maps
// to (i + 0.5) * source / target texels, whose nearest centres lie half a texel lower.
std::vector<Tap> taps(int source, int target) {
  std::vector<Tap> out(static_cast<std::size_t>(target));
  const std::int64_t twice = 2 * std::int64_t(target);
  for (int i = 0; i < target; ++i) {
    // The position in 1/kOne texels, rounded, less half a texel.
    const std::int64_t at = ((2 * std::int64_t(i) + 1) * source * kOne + target) / twice - kOne / 2;
    const auto whole = int(at >= 0 ? at / kOne : -((-at + kOne - 1) / kOne));
    out[std::size_t(i)] = {std::clamp(whole, 0, source - 1), std::clamp(whole + 1, 0, source - 1),
                           int(at - std::int64_t(whole) * kOne)};
  }
  return out;
}

// A pixel's four channels in the four 16-bit lanes of a word, in their order.
std::uint64_t lanes(const std::uint8_t* pixel) {
  std::uint32_t packed = 0;
  std::memcpy(&packed, pixel, 4);
  std::uint64_t x = packed;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFu;
  return (x | (x << 8)) & 0x00FF00FF00FF00FFu;
}

// One source row stretched across, each channel scaled by kOne into 16 bits (at most
// 255 * kOne: a lane never carries into the next).
void stretchRow(const std::uint8_t* row, const std::vector<Tap>& across, std::uint16_t* out) {
  for (const Tap& t : across) {
    const std::uint64_t mixed = lanes(row + 4 * t.first) * std::uint64_t(kOne - t.weight) +
                                lanes(row + 4 * t.second) * std::uint64_t(t.weight);
    std::memcpy(out, &mixed, sizeof mixed);
    out += 4;
  }
}

}  // namespace

void stretchBilinear(const QImage& source, QImage& target) {
  if (source.isNull() || target.isNull() || source.depth() != 32 || target.depth() != 32) return;
  const int sourceWidth = source.width(), sourceHeight = source.height();
  const int width = target.width(), height = target.height();
  const std::vector<Tap> across = taps(sourceWidth, width), down = taps(sourceHeight, height);
  const auto channels = std::size_t(width) * 4;
  // The two source rows in use, stretched across; rows move down together, so each source row
  // is stretched once.
  std::vector<std::uint16_t> upper(channels), lower(channels);
  int upperRow = -1, lowerRow = -1;
  auto rowOf = [&](int y) { return source.constScanLine(y); };
  for (int y = 0; y < height; ++y) {
    const Tap& t = down[std::size_t(y)];
    if (t.first != upperRow) {
      if (t.first == lowerRow) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      } else {
        stretchRow(rowOf(t.first), across, upper.data());
        upperRow = t.first;
      }
    }
    if (t.second != lowerRow) {
      if (t.second == upperRow) {
        lower = upper;
      } else {
        stretchRow(rowOf(t.second), across, lower.data());
      }
      lowerRow = t.second;
    }
    std::uint8_t* out = target.scanLine(y);
    const std::uint16_t* a = upper.data();
    const std::uint16_t* b = lower.data();
    // Channel by channel down the row in 16 bits (high halves of 16 x 16-bit products), which
    // the compiler runs over many channels at once; a weight of 0 would need 17 bits.
    if (t.weight == 0) {
      for (std::size_t i = 0; i < channels; ++i) out[i] = std::uint8_t((a[i] + kOne / 2) >> 8);
      continue;
    }
    const auto wa = std::uint16_t((kOne - t.weight) << 8), wb = std::uint16_t(t.weight << 8);
    for (std::size_t i = 0; i < channels; ++i) {
      const auto sum =
          std::uint16_t(((std::uint32_t(a[i]) * wa) >> 16) + ((std::uint32_t(b[i]) * wb) >> 16));
      out[i] = std::uint8_t((sum + kOne / 2) >> 8);
    }
  }
}

}  // namespace wk::render

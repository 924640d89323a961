/*
 * Turns a QImage into the bytes of a GIF or a JP2 file without touching the disk. Each encoder
 * first converts the picture to a fixed pixel layout, then describes it to its C library, which
 * hands the encoded bytes to callbacks that find their destination through an untyped user
 * pointer. Most library objects sit in smart pointers with the matching release function, so an
 * early return frees them. The GIF handle is the exception and has to be closed on each path.
 */
#include "foundation/extensions/image_encoders.h"

#include <gif_lib.h>
#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace wk {

namespace {

// The returned count tells giflib how much was stored; anything but the full length counts as a
// failed write.
int appendGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

// Compares squared RGB distances over the first count entries only, so a caller can keep the
// entries after them out of the search. On a tie the lower index wins, and the negative start
// value makes the first entry a candidate at any distance.
int nearestIndex(const QList<QRgb>& table, QRgb colour, int count) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    const long dr = qRed(table[i]) - qRed(colour), dg = qGreen(table[i]) - qGreen(colour),
               db = qBlue(table[i]) - qBlue(colour);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

// The output of OpenJPEG: it writes forwards and seeks back to fill in box lengths.
struct MemoryStream {
  std::vector<std::uint8_t> bytes;
  // The next write position; after a seek back it lies before the end of the bytes.
  std::size_t at = 0;

  // Grows the buffer only when the write passes its end: with 100 bytes and the position at 10,
  // writing 4 replaces bytes 10 to 13 and the size stays 100.
  static OPJ_SIZE_T write(void* data, OPJ_SIZE_T length, void* user) {
    auto* self = static_cast<MemoryStream*>(user);
    if (self->bytes.size() < self->at + length) self->bytes.resize(self->at + length);
    std::memcpy(self->bytes.data() + self->at, data, length);
    self->at += length;
    return length;
  }
  // Moves relative to the current position. A step to before the start is refused and moves
  // nothing; a step past the end fills the gap with zeros.
  static OPJ_OFF_T skip(OPJ_OFF_T length, void* user) {
    auto* self = static_cast<MemoryStream*>(user);
    if (length < 0 && std::size_t(-length) > self->at) return -1;
    self->at = std::size_t(OPJ_OFF_T(self->at) + length);
    if (self->bytes.size() < self->at) self->bytes.resize(self->at);
    return length;
  }
  static OPJ_BOOL seek(OPJ_OFF_T position, void* user) {
    auto* self = static_cast<MemoryStream*>(user);
    if (position < 0) return OPJ_FALSE;
    self->at = std::size_t(position);
    if (self->bytes.size() < self->at) self->bytes.resize(self->at);
    return OPJ_TRUE;
  }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeGif(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // Dropping the alpha here makes the palette depend on colour alone; which pixels are transparent
  // is read later from the copy that still has its alpha.
  const QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
  QImage indexed =
      opaque.convertToFormat(QImage::Format_Indexed8, Qt::AutoColor | Qt::DiffuseDither);
  QList<QRgb> table = indexed.colorTable();
  const int width = indexed.width(), height = indexed.height();

  // One pixel with an alpha of 127 or less is enough to need a transparent entry, so the scan
  // stops there.
  bool seeThrough = false;
  for (int y = 0; y < height && !seeThrough; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < width && !seeThrough; ++x) seeThrough = qAlpha(row[x]) < 128;
  }
  int transparent = -1;
  if (seeThrough) {
    // The transparent colour takes a free entry, or the last one, whose pixels move to the
    // nearest colour left.
    if (table.size() < 256) {
      // The new index equals the old size, 200 for a table of 200 colours, and still fits in a
      // byte.
      transparent = int(table.size());
      table.append(qRgba(0, 0, 0, 0));
    } else {
      transparent = 255;
      // The search covers entries 0 to 254, so the entry being given up cannot be chosen as its
      // own replacement.
      const int moved = nearestIndex(table, table[255], 255);
      for (int y = 0; y < height; ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < width; ++x)
          if (line[x] == 255) line[x] = uchar(moved);
      }
    }
    // This has to come after the move above, which would otherwise turn the transparent pixels
    // back into a visible colour.
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      uchar* line = indexed.scanLine(y);
      for (int x = 0; x < width; ++x)
        if (qAlpha(row[x]) < 128) line[x] = uchar(transparent);
    }
  }

  // giflib accepts only colour maps whose size is a power of two, so the map has 256 entries and
  // the unused ones stay zero.
  GifColorType colours[256] = {};
  for (int i = 0; i < int(table.size()) && i < 256; ++i)
    colours[i] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                  GifByteType(qBlue(table[i]))};
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(256, colours),
                                                                 GifFreeMapObject);
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGifBytes, &error);
  // Either object may be missing; the map frees itself, but an opened GIF handle must be closed
  // here.
  if (!gif || !map) {
    if (gif) EGifCloseFile(gif, &error);
    return std::nullopt;
  }
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) == GIF_OK;
  if (ok && transparent >= 0) {
    EGifSetGifVersion(gif, true);
    // The control block names the transparent index and applies to the image that follows it, so
    // it is written before the image descriptor.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
  }
  // Without a map of its own the image uses the one written with the screen descriptor.
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y)
    ok = EGifPutLine(gif, indexed.scanLine(y), width) == GIF_OK;
  // Closing writes the end of the file and releases the handle, so it runs even after a failure,
  // and the output is complete only afterwards.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> encodeJpeg2000(const QImage& image,
                                                        double compressionFactor) {
  if (image.isNull()) return std::nullopt;
  // Asked of the original image, because the converted one has an alpha channel in any case.
  const bool alpha = image.hasAlphaChannel();
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const auto width = OPJ_UINT32(rgba.width()), height = OPJ_UINT32(rgba.height());
  const int components = alpha ? 4 : 3;

  opj_image_cmptparm_t parameters[4];
  std::memset(parameters, 0, sizeof parameters);
  for (auto& p : parameters) p.dx = 1, p.dy = 1, p.w = width, p.h = height, p.prec = 8;
  std::unique_ptr<opj_image_t, void (*)(opj_image_t*)> picture(
      opj_image_create(OPJ_UINT32(components), parameters, OPJ_CLRSPC_SRGB), opj_image_destroy);
  if (!picture) return std::nullopt;
  picture->x1 = width;
  picture->y1 = height;
  // Marks the fourth component as opacity, so that readers do not take it for colour.
  if (alpha) picture->comps[3].alpha = 1;
  // Splits the interleaved pixels into one plane per component: in a picture 10 wide, pixel (2, 1)
  // goes from bytes 8 and up of its line to index 12 of each plane.
  for (OPJ_UINT32 y = 0; y < height; ++y) {
    const uchar* line = rgba.constScanLine(int(y));
    for (OPJ_UINT32 x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) picture->comps[c].data[y * width + x] = line[x * 4 + c];
  }

  opj_cparameters_t settings;
  opj_set_default_encoder_parameters(&settings);
  // Each resolution level halves the picture; the smallest must keep a pixel.
  int levels = 1;
  while (levels < 6 && (std::min(width, height) >> levels) > 0) ++levels;
  // A shorter side of 5 gives 3 levels (5, 2, 1); from 32 pixels up the limit of 6 applies.
  settings.numresolution = levels;
  settings.tcp_numlayers = 1;
  settings.cp_disto_alloc = 1;
  // Written as a negation so that a factor that is not a number also counts as lossless.
  const bool lossless = !(compressionFactor < 1.0);
  settings.irreversible = lossless ? 0 : 1;
  // A rate of 0 asks for no size limit. The lower bound of 0.005 avoids a division by zero and
  // caps the ratio at 200:1.
  settings.tcp_rates[0] = lossless ? 0.0f : float(1.0 / std::max(compressionFactor, 0.005));
  settings.tcp_mct = 1;  // the colour transform of the red, green and blue components

  std::unique_ptr<opj_codec_t, void (*)(opj_codec_t*)> codec(opj_create_compress(OPJ_CODEC_JP2),
                                                             opj_destroy_codec);
  if (!codec || !opj_setup_encoder(codec.get(), &settings, picture.get())) return std::nullopt;
  MemoryStream memory;
  std::unique_ptr<opj_stream_t, void (*)(opj_stream_t*)> stream(
      opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE), opj_stream_destroy);
  if (!stream) return std::nullopt;
  opj_stream_set_write_function(stream.get(), &MemoryStream::write);
  opj_stream_set_skip_function(stream.get(), &MemoryStream::skip);
  opj_stream_set_seek_function(stream.get(), &MemoryStream::seek);
  // The null release function leaves the buffer owned by this function; it is declared before the
  // stream and so outlives it.
  opj_stream_set_user_data(stream.get(), &memory, nullptr);
  const bool ok = opj_start_compress(codec.get(), picture.get(), stream.get()) &&
                  opj_encode(codec.get(), stream.get()) &&
                  opj_end_compress(codec.get(), stream.get());
  if (!ok) return std::nullopt;
  return std::move(memory.bytes);
}

}  // namespace wk

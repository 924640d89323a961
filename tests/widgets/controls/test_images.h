// The bundle of test images the control tests and the controls sheet use: "tile", a 10 x 10
// picture red on the left and blue on the right, and the shipped "blank".
#pragma once

#include <QImage>
#include <filesystem>

#include "platform/core/bundle.h"

namespace wk::testing {

inline Bundle testImageBundle(const std::filesystem::path& dir,
                              const std::filesystem::path& sourceDir) {
  std::filesystem::create_directories(dir / "Images");
  QImage tile(10, 10, QImage::Format_ARGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) tile.setPixelColor(x, y, x < 5 ? Qt::red : Qt::blue);
  tile.save(QString::fromStdString((dir / "Images/tile.png").string()));
  std::filesystem::copy_file(sourceDir / "resources/Images/blank.png", dir / "Images/blank.png",
                             std::filesystem::copy_options::overwrite_existing);
  return Bundle(std::nullopt, dir);
}

}  // namespace wk::testing

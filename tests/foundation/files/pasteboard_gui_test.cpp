/*
 * Checks that copying text replaces the whole clipboard content, including other formats, and
 * keeps non-ASCII characters.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "foundation/files/platform_services.h"

namespace wk {
namespace {

TEST(Pasteboard, TextReplacesEverythingOnTheClipboard) {
  auto* data = new QMimeData;
  data->setHtml("<b>old</b>");
  data->setText("old");
  // The clipboard takes ownership of data, so it must not be deleted here.
  QGuiApplication::clipboard()->setMimeData(data);

  copyToPasteboard("Oslo \u2600 12\u00b0");
  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text(), QString::fromUtf8("Oslo \u2600 12\u00b0"));
  EXPECT_FALSE(now->hasHtml());
}

}  // namespace
}  // namespace wk

// An event filter over the whole application, installed once: a filter of that kind is made as
// the Qt application's child under `name`; later calls find it there and do nothing, and without
// a Qt application nothing is installed.
#pragma once

#include <QCoreApplication>

namespace wk {

template <class Filter>
void installApplicationFilter(const char* name) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new Filter(app);
  filter->setObjectName(name);
  app->installEventFilter(filter);
}

}  // namespace wk

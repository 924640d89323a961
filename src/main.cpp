// The program's entry point: starts the toolkit, the scheduler and the application delegate.
#include <QApplication>
#include <cstdio>

#include "app/app_delegate.h"
#include "foundation/text/string_members.h"
#include "platform/core/scheduler_qt.h"
#include "shared/globals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  wk::QtScheduler scheduler;
  wk::ScopedScheduler installed(scheduler);
  wk::AppDelegate delegate;
  delegate.registerDefaults();
  std::fprintf(stderr, "%s %s: the weather window is not part of this build yet.\n",
               wk::appName().value_or("Welkinary").c_str(), wk::appVersion().value_or("").c_str());
  wk::userDefaults().synchronize();
  return 0;
}

// AppDelegate: the one application delegate. It lives for the whole run; for now it holds the
// start-up steps that are built (registering the default settings).
#pragma once

#include "platform/core/value.h"

namespace wk {

class DefaultsStore;
class Bundle;

class AppDelegate;

// The one application delegate; nullptr until its constructor publishes itself.
AppDelegate* appDelegate();
void setAppDelegate(AppDelegate* delegate);

class AppDelegate {
 public:
  AppDelegate();
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Registers the default settings in userDefaults(): the fixed table, then the refresh
  // interval chosen by the bundle name.
  void registerDefaults();
};

// The fixed table of registered defaults (31 keys).
Dictionary registeredDefaultsTable();
// Registers the table, then "UVUveraraTimer" = 60 when the bundle name contains "free"
// (any case, diacritics ignored), 30 otherwise; 1 stays when the bundle has no name.
void registerApplicationDefaults(DefaultsStore& store, const Bundle& bundle);

}  // namespace wk

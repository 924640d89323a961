// The process-wide objects and free functions every subsystem reaches directly: the product
// name, the settings store, `delay`, the product-edition tests and the interface style. They sit
// below the subsystems so that none of them includes the application core. Each global is
// created on first use and lives for the run.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/bound.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"

namespace wk {

// The running product's name: the main bundle's "CFBundleName" when it is a string.
std::optional<std::string> appName();

// The program's only persistent store.
DefaultsStore& userDefaults();

// Runs closure once on queue after `seconds`, truncated to whole nanoseconds. Never runs it
// inside the call: 0 or a negative delay means a later turn of the queue. NaN counts as 0;
// delays beyond about 146 years never come due in practice.
void delay(double seconds, const Queue& queue, std::function<void()> closure);
void delay(double seconds, std::function<void()> closure);

// `delay`, dropped when `context` has gone by the time the step comes due.
void delay(double seconds, const Queue& queue, QObject* context, std::function<void()> closure);
void delay(double seconds, QObject* context, std::function<void()> closure);

// Product-edition tests: exact, case-sensitive comparisons of appName().
bool isHarbinelApp();
bool isClockApp();  // "Chronvale" or "Meridane"
bool appNameIs(std::string_view productName);

enum class InterfaceStyle { Dark, Light };
std::optional<InterfaceStyle> interfaceStyleFromRaw(std::string_view raw);  // exact match
std::string_view rawValue(InterfaceStyle style);
// "AppleInterfaceStyle" from the settings (the global domain holds the desktop's choice);
// absent means Light, and so does any other text. Without a store, the process-wide one.
InterfaceStyle currentInterfaceStyle(const DefaultsStore& settings);
InterfaceStyle currentInterfaceStyle();

// Shows the file selected in the desktop's file manager.
void openAndSelectFile(const std::filesystem::path& filename);

// The debug print: deliberately writes nothing.
template <class... Args>
void prints(Args&&...) {}

}  // namespace wk

/*
 * Thin wrappers over the platform's bundle, settings store, scheduler and workspace. The delay
 * overloads all end in the first one: the shorter forms supply the main queue, and those with a
 * context wrap the closure through boundTo before it is scheduled. The edition tests read the
 * bundle name again on each call, through appName.
 */
#include "shared/globals.h"

#include "platform/core/bundle.h"
#include "platform/workspace/workspace.h"

namespace wk {

std::optional<std::string> appName() {
  return Bundle::main().infoString("CFBundleName");
}

DefaultsStore& userDefaults() {
  return DefaultsStore::standard();
}

void delay(double seconds, const Queue& queue, std::function<void()> closure) {
  Scheduler::shared().schedule(queue, secondsToNanos(seconds), std::move(closure));
}

void delay(double seconds, std::function<void()> closure) {
  delay(seconds, Queue::main(), std::move(closure));
}

void delay(double seconds, const Queue& queue, QObject* context, std::function<void()> closure) {
  delay(seconds, queue, boundTo(context, std::move(closure)));
}

void delay(double seconds, QObject* context, std::function<void()> closure) {
  delay(seconds, Queue::main(), boundTo(context, std::move(closure)));
}

bool appNameIs(std::string_view productName) {
  auto name = appName();
  // Without a bundle name the answer is false, so an unnamed product matches no edition.
  return name && *name == productName;
}

bool isHarbinelApp() {
  return appNameIs("Harbinel");
}

bool isClockApp() {
  return appNameIs("Chronvale") || appNameIs("Meridane");
}

std::optional<InterfaceStyle> interfaceStyleFromRaw(std::string_view raw) {
  if (raw == "Dark") return InterfaceStyle::Dark;
  if (raw == "Light") return InterfaceStyle::Light;
  return std::nullopt;
}

std::string_view rawValue(InterfaceStyle style) {
  return style == InterfaceStyle::Dark ? "Dark" : "Light";
}

InterfaceStyle currentInterfaceStyle(const DefaultsStore& settings) {
  auto raw = settings.stringForKey("AppleInterfaceStyle");
  // The match is exact, so a stored "dark" yields nullopt and the second fallback turns it into
  // Light.
  return interfaceStyleFromRaw(raw.value_or("Light")).value_or(InterfaceStyle::Light);
}

InterfaceStyle currentInterfaceStyle() {
  return currentInterfaceStyle(userDefaults());
}

void openAndSelectFile(const std::filesystem::path& filename) {
  Workspace::shared().activateFileViewerSelecting({filename});
}

}  // namespace wk

// How a screen's form meets the desktop: its buttons' actions by name, Escape on the window it
// presented last, and the desktop's dark style on the views drawn in the toolkit's colours.
#pragma once

class QObject;
class QWidget;

namespace wk {

class DefaultsStore;
class ViewController;

// Buttons under root send the action their form names ("action" property) to target, with
// themselves as sender; nothing once target has gone. The clear buttons of its fields, which
// come without a name, are named for assistive tools.
void connectFormActions(QObject* target, QWidget* root);

// Escape closes the window of the controller that presenter showed last, as it closes the
// desktop's other small windows; nothing when it shows none.
void closeLastPresentedOnEscape(ViewController* presenter);

// Views drawn in the toolkit's own colours (the popover's field and list, the details' tab bar,
// the location search) take the dark palette while the desktop prefers the dark style (as
// `settings` tell it); the light style leaves them but for their fields' hints. Hints read at
// 4.5:1 on their field in either style.
void followInterfaceStyle(QWidget* view, const DefaultsStore& settings);

}  // namespace wk

// Enter presses the focused push button: on this desktop Return and keypad Enter press a focused
// button in any window as Space does, not only in a dialog (whose own default button still takes
// the key when no button has the focus). Held keys repeat nothing.
#pragma once

namespace wk {

// Installs the keys for the whole application (once; later calls do nothing). Needs the Qt
// application.
void installEnterPressesButtons();

}  // namespace wk

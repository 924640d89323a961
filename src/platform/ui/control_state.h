// ControlState: the on, off or mixed state of a menu item, a check box or a radio button.
// The numbers are the ones stored and compared (off 0, on 1, mixed -1).
#pragma once

namespace wk {

enum class ControlState { Off = 0, On = 1, Mixed = -1 };

}  // namespace wk

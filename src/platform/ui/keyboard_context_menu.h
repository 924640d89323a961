// Context menus by keyboard: Shift+F10 and the Menu key open the context menu of the control that
// has the focus (or of the first control around it that has one), at that control's insertion
// point or current item, as a right click opens it at the pointer. The X11 platform turns the
// Menu key into such a request itself; a second one while the menu is open goes to the menu and
// does nothing.
#pragma once

class QObject;

namespace wk {

// Installs the keys for the whole application (once; later calls do nothing). Needs the Qt
// application.
void installKeyboardContextMenus();

}  // namespace wk

// Menu members: popping a menu up at the mouse and marking one item as the selected one (every
// other item off).
#pragma once

#include <cstddef>

#include "platform/ui/menu.h"

namespace wk {

// Shows the menu as a context menu with its first item under the mouse; returns when it closes.
void pop(Menu& menu);

// Turns every item off, then the item at the index on; an index past the end leaves all off.
void autoSelected(Menu& menu, std::size_t at);
// The same with the first item that has the tag; no such item leaves all off.
void autoSelectedTag(Menu& menu, int tag);
// The same with the item, returning its index; an item of another menu leaves all off and
// gives -1.
int autoSelected(Menu& menu, const MenuItem& item);

}  // namespace wk

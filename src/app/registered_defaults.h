// The default settings registered at every start: a fixed table, then the refresh interval chosen
// by the product's name.
#pragma once

#include "platform/core/value.h"

namespace wk {

class DefaultsStore;
class Bundle;

// The fixed table of registered defaults (31 keys).
Dictionary registeredDefaultsTable();
// Registers the table, then "UVUveraraTimer" = 60 when the bundle name contains "free"
// (any case, diacritics ignored), 30 otherwise; 1 stays when the bundle has no name.
void registerApplicationDefaults(DefaultsStore& store, const Bundle& bundle);

}  // namespace wk

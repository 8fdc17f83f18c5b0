#pragma once

#include "platform/tablebinding/ReadOnlyGrid.h"

namespace kolvar {

// The reference windows' lists: whole rows shown and selected, never edited.
using platform::readOnlyGrid;

} // namespace kolvar

#pragma once

#include "shared/records/RecordResult.h"

namespace kolvar {

// Done, or not done with the Spanish reason the window shows. A failure
// with no reason is one the windows pass over without a message (a reading
// number not found).
using RecordResult = shared::RecordResult;

} // namespace kolvar

#pragma once
// Picking by rank turned off, to try the other way of picking on the same machine.

#include "core/card_pick.h"

namespace equity_detail {

// False turns picking by rank off, true allows it again.
void AllowRankPick(bool allowed);

}  // namespace equity_detail

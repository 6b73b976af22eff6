// The count of passes the drag threshold wait made over the message queue, for checks that a
// held mouse leaves the wait asleep.
#pragma once

#include "toolkit/docking/control_bar.h"

struct CExtControlBarProbe {
  static unsigned& DraggingWaitPasses() { return CExtControlBar::g_nDraggingWaitPasses; }
};

// The bucket rule of the equity graph on its own, for checks that compare a run's histogram with
// exact equities.
#pragma once

#include "dialogs/equity_graph_run.h"

struct EquityGraphRunProbe {
  static int Bucket(double equity) { return EquityGraphRun::Bucket(equity); }
};

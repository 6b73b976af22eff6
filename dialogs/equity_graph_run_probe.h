// The bucket rule of the equity graph on its own, for checks that compare a run's histogram with
// exact equities; and the random completion of a board.
#pragma once

#include "dialogs/equity_graph_run.h"

struct EquityGraphRunProbe {
  static int Bucket(double equity) { return EquityGraphRun::Bucket(equity); }
  static CardMask DealRandomBoard(int wanted, const std::wstring& boardText, CardMask excluded) {
    return EquityGraphRun::DealRandomBoard(wanted, boardText, excluded);
  }
};

// afxData: the system metrics the framework keeps at hand for the bars' layout, read at start-up
// and again when a frame hears that the system settings changed.
#pragma once

#include "framework/fwdefs.h"

struct AUX_DATA {
  AUX_DATA() { UpdateSysMetrics(); }
  // Reads the metrics from the system again.
  void UpdateSysMetrics();

  // The doubled window border (2 on standard systems): the edge a bar's border style takes and
  // the offset at which a bar docked without a place starts.
  int cxBorder2 = 2;
  int cyBorder2 = 2;
};

extern AUX_DATA afxData;

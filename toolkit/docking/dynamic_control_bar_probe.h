// Reads and sets a dynamic bar's own fields (its flag bits, site, state and archived values).
#pragma once

#include "toolkit/docking/dynamic_control_bar.h"

struct CExtDynamicControlBarProbe {
  using Bar = CExtDynamicControlBar;
  static BYTE DynFlags(const Bar* bar) { return bar->m_nDynFlags; }
  static CExtDynamicBarSite* Site(Bar* bar) { return bar->GetSite(); }
  static int& State(Bar* bar) { return bar->m_nState; }
  static bool& HiddenFlag(Bar* bar) { return bar->m_bHiddenFlag; }
  static int& RequestedState(Bar* bar) { return bar->m_nRequestedState; }
  static bool& RequestedShow(Bar* bar) { return bar->m_bRequestedShow; }
  static UINT& MenuResourceId(Bar* bar) { return bar->m_nMenuResourceId; }
  static int& Extra(Bar* bar) { return bar->m_nExtra; }
  static CString& Caption(Bar* bar) { return bar->m_strCaption; }
  static CExtCmdIcon& Icon(Bar* bar) { return bar->m_icon; }
};

// The parsing of the ranges file's lines, for checks of its grammar without a tree window.
#pragma once

#include <vector>

#include "controls/tree_ctrl_ex.h"

struct CTreeCtrlExProbe {
  using Line = CTreeCtrlEx::PredefinedRangeLine;
  static std::vector<CString> SplitProfileSection(const CString& section) {
    return CTreeCtrlEx::SplitProfileSection(section);
  }
  static bool ParsePredefinedRangeLine(const CString& line, Line& parsed) {
    return CTreeCtrlEx::ParsePredefinedRangeLine(line, parsed);
  }
};

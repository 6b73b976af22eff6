// The text an equity field's tip asks for, for checks without waiting for the tip to show, the
// cards picked on the hand and flop grids, the marks on the flop grid, the equity fields' brushes
// and the tooltip that holds the equity fields as tools.
#pragma once

#include "dialogs/hand_info_streets_dialog.h"

struct HandInfoStreetsDialogProbe {
  static CString TooltipTextFor(const CHandInfoStreetsDialog& dialog, int controlId) {
    return dialog.TooltipTextFor(controlId);
  }
  static CString HandText(const CHandInfoStreetsDialog& dialog) { return dialog.GetHandText(); }
  static CString FlopText(const CHandInfoStreetsDialog& dialog) { return dialog.GetFlopText(); }
  static const CardGrid& FlopGrid(const CHandInfoStreetsDialog& dialog) { return dialog.m_flopGrid; }
  static CEditWithBackground& EquityEdit(CHandInfoStreetsDialog& dialog, int k) { return dialog.m_equityEdits[k]; }
  static CPPToolTip& Tooltip(CHandInfoStreetsDialog& dialog) { return dialog.m_tooltip; }
};

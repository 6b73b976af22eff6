// The dialog's counts of the classes and hands its item selects, and its rank and suit pieces,
// for checks against the range language from outside.
#pragma once

#include "dialogs/options_dialog.h"

struct OptionsDialogProbe {
  static int ClassCount(const COptionsDialog& d) { return d.m_classCount; }
  static int HandCount(const COptionsDialog& d) { return d.m_handCount; }
  static CString RankPiece(int lo, int hi) { return COptionsDialog::FormatRankPiece(lo, hi); }
  static CString SuitPiece(int item) { return COptionsDialog::FormatSuitPiece(item); }
};

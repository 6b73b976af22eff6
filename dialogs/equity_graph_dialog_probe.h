// The dialog's chart, slider, counts and flags, and its image saving to a given path (the Save
// button takes the path from a file dialog), for checks of a run and of the written image.
#pragma once

#include "dialogs/equity_graph_dialog.h"

struct EquityGraphDialogProbe {
  static constexpr int kImageWidth = CEquityGraphDialog::kImageWidth;
  static constexpr int kImageHeight = CEquityGraphDialog::kImageHeight;
  static bool SaveGraphImage(CEquityGraphDialog& dialog, const CString& path) { return dialog.SaveGraphImage(path); }
  static CString BuildImageFileName(const CEquityGraphDialog& dialog) { return dialog.BuildImageFileName(); }

  static COwnerdrawedDiagramm& Diagram(CEquityGraphDialog& dialog) { return dialog.m_diagram; }
  static CSliderCtrl& QualitySlider(CEquityGraphDialog& dialog) { return dialog.m_qualitySlider; }
  static int PlayerCount(const CEquityGraphDialog& dialog) { return dialog.m_playerCount; }
  static int BoardCardCount(const CEquityGraphDialog& dialog) { return dialog.m_boardCardCount; }
  static int DoneRangeVsRange(const CEquityGraphDialog& dialog) { return dialog.m_doneRangeVsRange; }
  static int DoneHandVsHand(const CEquityGraphDialog& dialog) { return dialog.m_doneHandVsHand; }
  static int DoneHandVsRange(const CEquityGraphDialog& dialog) { return dialog.m_doneHandVsRange; }
};

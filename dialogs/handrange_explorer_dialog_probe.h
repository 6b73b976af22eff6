// The explorer's own state, for checks of what it shows: its page, the counts of the selection,
// the options it read, its smallest window size, and the progress window of its listings.
#pragma once

#include "dialogs/handrange_explorer_dialog.h"

struct HandrangeExplorerDialogProbe {
  // The progress window of the explorer's listings, for listings run by a check.
  using ListingProgressWindow = CHandrangeExplorerDialog::ExplorerListingProgress;

  static constexpr int kMinWidth = CHandrangeExplorerDialog::kMinWidth;
  static constexpr int kMinHeight = CHandrangeExplorerDialog::kMinHeight;

  static CWebBrowser2& Browser(CHandrangeExplorerDialog& dialog) { return dialog.m_browser; }
  static int DisplayMode(const CHandrangeExplorerDialog& dialog) { return dialog.m_displayMode; }
  static int ItemLimit(const CHandrangeExplorerDialog& dialog) { return dialog.m_itemLimit; }
  static int SelectedClassCount(const CHandrangeExplorerDialog& dialog) { return dialog.m_selectedClassCount; }
  static int SelectedHandCount(const CHandrangeExplorerDialog& dialog) { return dialog.m_selectedHandCount; }
  static int SortIndex(const CHandrangeExplorerDialog& dialog) { return dialog.m_sortIndex; }
};

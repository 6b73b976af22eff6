// The tree of predefined ranges: a tree control that draws chosen items in their own colour and
// fills itself from the predefined-ranges file. The main frame owns one (control id 2700),
// fills it once and lends it to the range dialog; every selection change is posted to the
// tree's owner window (its parent when it has none) as kTreeSelectionChangedMsg, unless that
// window is the application's main window.
#pragma once

#include <vector>

#include "framework/afxwin.h"

constexpr UINT kPredefinedTreeId = 2700;
constexpr UINT kTreeSelectionChangedMsg = WM_APP + 0x65;  // no parameters

// How one item is drawn: colour (-1: the window text colour) and font (empty face name: the
// control's own font).
struct ItemStyle {
  COLORREF colour = static_cast<COLORREF>(-1);
  LOGFONTW font = {};
};

// The item data of every item the tree inserts from the file.
struct PredefinedRangeData {
  CString range;
  int value = 0;
  int selectable = 0;  // has a range, or is named "none"
};

class CTreeCtrlEx : public CTreeCtrl {
  DECLARE_DYNAMIC(CTreeCtrlEx)
 public:
  CTreeCtrlEx();
  ~CTreeCtrlEx() override;

  void SetItemColor(HTREEITEM item, COLORREF colour);
  // Deletes the PredefinedRangeData of start and of every item after it in pre-order.
  void FreeItemData(HTREEITEM start);
  // Reads "PreflopPredefined.ini" of the current folder (see ReadPredefinedRanges) and adds one
  // item per line; the first item is selected. A missing file leaves the tree empty.
  void FillPredefinedRanges();

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CTreeCtrlExProbe;  // tree_ctrl_ex_probe.h

  // One line of the ranges file. Leading dots give the depth; "Name {range}" gives the item a
  // range text (the character right before the brace is the separator and is dropped); a
  // degree sign followed by a digit d shows the item in red when d >= 1, followed by a letter
  // picks the item's picture (letter - 'a' + 2).
  struct PredefinedRangeLine {
    int depth = 0;            // leading dots
    CString name;
    CString range;            // empty without a brace
    bool hasBrace = false;    // the item is drawn bold
    int colourFlag = 0;       // digit marker; >= 1 shows the item in red
    int imageLetter = -1;     // letter marker - 'a'; negative without one
    bool selectable = false;  // has a range, or is named "none"
  };

  // The lines of a section as the profile reading gives it, up to the first empty line.
  static std::vector<CString> SplitProfileSection(const CString& section);
  // Parses one line; false for a line that is empty once trailing white space is cut.
  static bool ParsePredefinedRangeLine(const CString& line, PredefinedRangeLine& parsed);

  // The items of section text as the profile reading gives it (NUL-separated lines).
  void FillFromSection(const CString& section);
  // The next item in pre-order: the first child, else the next sibling, else the next sibling
  // of the nearest ancestor that has one.
  HTREEITEM NextInPreOrder(HTREEITEM item) const;
  int CountAncestors(HTREEITEM item) const;

  CMap<HTREEITEM, HTREEITEM, ItemStyle, const ItemStyle&> m_itemStyles;
};

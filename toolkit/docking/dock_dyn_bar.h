// The nested dock bar: the only child of a container bar (CExtDynControlBar), whose rows hold the
// bars docked beside each other. It does not use the dock bar's row layout: it shares its client
// area among its rows and within each row among its bars one pixel at a time (dock_dyn_bar_layout.h),
// never below a bar's minimum, and places them all itself. A container left with one bar hands it
// back to the outer dock bar at the container's size and goes; one left with none just goes.
//
// It is horizontal (rows of bars side by side) under id 0xE81B and vertical (columns of stacked
// bars) under 0xE81C; length is the extent along a row, thickness the extent across.
#pragma once

#include <vector>

#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_dyn_bar_layout.h"

class CExtControlBar;
class CExtDynControlBar;

class CExtDockDynBar : public CExtDockBar {
  DECLARE_DYNAMIC(CExtDockDynBar)

 public:
  // One row of visible bars for one layout pass.
  struct VisibleLayoutItem_t {
    std::vector<CControlBar*> m_arrBars;
    int m_nThickness = 0;     // the first bar's docked thickness
    int m_nMinThickness = 0;  // the first bar's minimum thickness
    int m_nLength = 0;        // sum of the docked lengths
    bool m_bEvenSplit = false;
  };
  // The rows and their sums for one layout pass (built, used and discarded).
  struct VisibleLayout {
    std::vector<VisibleLayoutItem_t> m_arrRows;
    int m_nTotalThickness = 0;
    int m_nTotalMinThickness = 0;
    int m_nMaxMinLength = 0;
    int m_nBarCount = 0;
    int m_nPendingCount = 0;  // bars with a valid visibility snapshot, visible or not
  };

  explicit CExtDockDynBar(int circle = 0);

  // ---- overrides ----
  BOOL PreTranslateMessage(MSG*) override { return FALSE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // Locks this nested dock bar and the dock bar that holds its container, so a lock reaches outward.
  bool LockLayout(bool lock) override;
  void RefreshNestedLayout() override;
  void CompactNestedContainers() override;

  // ---- own operations ----
  // Appends every docked bar (placeholders and row breaks skipped).
  virtual void CollectDockedBars(CArray<CControlBar*, CControlBar*>& bars) const;

  // Rows are laid along x (true) or y.
  bool IsHorizontalNested() const;
  void BuildVisibleLayout(VisibleLayout& layout);
  // Shares the client area among the bars of `layout` and places them (when sized, marked
  // layout-needed, or a bar asks for it with a visibility snapshot).
  void DistributeVisibleLayout(VisibleLayout& layout);

  void MarkSized() { m_nDynFlags |= DynSized; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CExtDockDynBarProbe;  // dock_dyn_bar_probe.h

  // Flag bits (m_nDynFlags).
  enum : BYTE {
    DynLeftFrameList = 0x01,  // no longer in the frame's bar list
    DynSized = 0x02,          // resized: the next layout pass distributes
    DynLayoutNeeded = 0x04,   // a nested container collapsed: the next layout pass distributes
  };

  void MarkLayoutNeeded() { m_nDynFlags |= DynLayoutNeeded; }
  // The container bar this nested dock bar sits in.
  CExtDynControlBar* GetContainerBar() const;
  // The layout as plain records for the arithmetic: each bar's sizes, minimums and lock read from
  // it (the bars of an even-split row at clientLength / count), the sums as the layout holds them.
  extnested::Layout RecordsOf(const VisibleLayout& layout, int clientLength) const;
  // The docked sizes of a row's toolkit bars become those of its records.
  static void WriteBackSizes(const VisibleLayoutItem_t& row, const extnested::Row& sized);
  void PlaceBars(const VisibleLayout& layout, const extnested::Layout& sizes);
  // The container goes: no docked bar is left (placeholders are lost with it).
  void CollapseEmpty(CExtDynControlBar* container, CDockBar* outer);
  // The one docked bar left takes the container's place, size and remembered positions.
  void CollapseToSingle(CExtDynControlBar* container, CDockBar* outer, CControlBar* bar);
  void LeaveFrameBarList();

  BYTE m_nDynFlags = 0;
};

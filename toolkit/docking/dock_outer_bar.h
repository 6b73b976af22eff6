// The outer dock bars: the four dock bars of circle 0 that a toolkit frame gets in place of the
// framework's (CExtControlBar::InstallFrameDockBars). They lay tool bars out by priority: each
// tool bar keeps a preferred place and length in its row (CExtControlBar::OuterDockInfo); bars
// that do not fit are compressed toward their minimum sizes from the lowest priority on before
// anything wraps, wrapping is visual only (the bar array keeps one row), and the bar the user
// touched last takes length back first. The arithmetic is extouter's (outer_layout.h).
#pragma once

#include <vector>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"

// Dock bar id to bar style of the four sides.
extern CMap<UINT, UINT, DWORD, DWORD> g_mapDockBarStyles;

class CExtDockOuterBar : public CExtDockBar {
  DECLARE_DYNAMIC(CExtDockOuterBar)

 public:
  CExtDockOuterBar() : CExtDockBar(0) {}

  enum : UINT { DelayedRecalcTimerId = 901 };

  // Replaces the frame's dock bar `id` by an outer dock bar; false when the side is not in
  // `dockStyle` or the new window cannot be made. An outer dock bar in place is kept.
  static bool ReplaceFrameDockBar(UINT id, DWORD dockStyle, CFrameWnd* frame);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void RefreshNestedLayout() override { CExtDockBar::RefreshNestedLayout(); }
  void CompactNestedContainers() override { CExtDockBar::CompactNestedContainers(); }

  // ---- row operations of dragging and docking ----
  // The bar becomes the first priority of its row; the others keep their order behind it.
  void PromoteInRow(CControlBar* bar);
  // Moves the bar into the row of `rowBars` (listed in the order the drag passes them), `delta`
  // pixels along from where it is; false when the row has no room or no place for it.
  bool MoveBarWithinRow(CControlBar* bar, CExtControlBar::RowBarArray& rowBars, int delta);
  // Drags the bar `delta` pixels along its row: it moves in free space, shrinks or grows in a
  // full row, and swaps with a neighbour it passes. `tight` reports a length change.
  void DragBarAlongRow(CControlBar* bar, int delta, bool* tight);
  // Docks the bar as a new row of its own before or after the row of `reference`.
  void DockBarAsNewRow(CControlBar* reference, CControlBar* bar, bool before);

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CExtDockOuterBarProbe;

  // One bar of the row being laid out.
  struct OuterLayoutItemData {
    CControlBar* m_pBar = nullptr;
    bool m_bVisible = false;
    CSize m_sizeCalc;
    CSize m_sizeMin;
    CRect m_rcPlaced;
    CRect m_rcWindow;
  };
  using ItemArray = std::vector<OuterLayoutItemData>;

  // Lays out one array row. An item whose m_rcWindow is already set (a bar dragged without a
  // record of its own) keeps it; the others take their bar's window rectangle.
  void LayoutRow(CSize& result, const CSize& available, CPoint& running, bool horz, AFX_SIZEPARENTPARAMS& batch,
                 ItemArray& items, int* rowCount, bool* tight);
  void SwapRowItems(ItemArray& items, int a, int b);
  OuterLayoutItemData MakeItem(CControlBar* bar, const CSize& available) const;
  // The items of the row that holds array position `pos`.
  void CollectRowItems(int pos, const CSize& available, ItemArray& items) const;
  // The frame's layout now, unless it is running or must not run; true when it ran.
  bool RecalcFrameNow();

  // m_nOuterFlags bits.
  enum : BYTE { Recalculating = 0x01, RecalcPending = 0x02 };
  BYTE m_nOuterFlags = 0;
};

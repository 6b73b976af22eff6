// CExtBarMdiRightButton, the menu bar's last button while the active MDI child is maximized:
// one cell that draws and runs the child's caption parts (context help, minimize, restore or
// maximize, close), placed by the layout record the menu bar fills for it
// (CExtMenuControlBar::MdiRightButtonLayout_t, defined here). It takes no keyboard navigation.
#pragma once

#include "toolkit/bars/bar_mdi_doc_button.h"
#include "toolkit/bars/menu_control_bar.h"

// The caption parts of the active child: which exist, their size and the button's totals; built
// on the caller's stack and filled by CExtMenuControlBar::GetMdiRightButtonLayout.
struct CExtMenuControlBar::MdiRightButtonLayout_t {
  // Bits of m_flags.
  enum : BYTE { kValid = 0x01, kClose = 0x02, kMaximizeBox = 0x04, kMinimizeBox = 0x08, kHelp = 0x10 };
  // Indexes of m_parts.
  enum : int { kPartClose = 0, kPartMaximizeOnly, kPartRestore, kPartMinimize, kPartHelp, kPartCount };

  // Part sizes from the system metrics, everything else empty and invalid.
  MdiRightButtonLayout_t();

  bool Has(BYTE bit) const { return (m_flags & bit) != 0; }
  bool IsValid() const { return Has(kValid); }
  // Places the present parts in the button rectangle; all empty for an empty rectangle.
  void CalcPartRects(const RECT& button, bool horizontal);
  // The part under the point, or -1.
  int PartAt(POINT point) const;
  // The system command of a part.
  static UINT PartCommand(int part);

  CWnd* m_window = nullptr;
  CExtMenuControlBar* m_bar = nullptr;
  int m_partWidth = 0;
  int m_partHeight = 0;
  int m_totalWidth = 0;
  int m_totalHeight = 0;
  BYTE m_flags = 0;
  RECT m_parts[kPartCount]{};
};

class CExtBarMdiRightButton : public CExtBarMdiDocButton {
  DECLARE_DYNCREATE(CExtBarMdiRightButton)

 public:
  explicit CExtBarMdiRightButton(CExtToolControlBar* bar = nullptr, UINT cmdId = 0, DWORD style = 0);

  // ---- overrides ----
  SIZE CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) override;
  bool PutToPopupMenu(CExtPopupMenuWnd* menu) override;
  CExtCmdIcon* GetIcon() const override { return nullptr; }
  void Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) override;
  int OnTrackPopup(CPoint /*point*/, bool /*selectAny*/, bool /*keyboard*/) override { return -1; }
  void OnClick(CPoint point, bool down) override;
  bool OnDblClick(CPoint point) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) override;
  INT_PTR OnHelpHitTest(CPoint point) override;
  bool IsNavigable() const override { return false; }

 private:
  friend struct MdiRightButtonProbe;  // bar_mdi_right_button_probe.h

  // The tool-tip ids of the parts (their string resources).
  enum : UINT { kTipHelp = 57669, kTipRestore = 61202, kTipMinimize = 61186, kTipMaximize = 61187, kTipClose = 61190 };

  // The tip id of a part; 0 for none.
  static UINT PartTipId(int part);

  // The layout record for the orientation with the parts placed in the button; invalid without
  // a menu bar or a child.
  CExtMenuControlBar::MdiRightButtonLayout_t QueryLayout(bool horizontal);
};

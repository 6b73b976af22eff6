// A scrollable window that scrolls one child window: it owns two skinned scroll bars and a label
// in the corner between them, takes the child's size as its content size and moves the child
// instead of painting a content.
#pragma once

#include "toolkit/controls/label.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_wnd.h"

class CExtScrollContainerWnd : public CExtScrollWnd {
  DECLARE_DYNCREATE(CExtScrollContainerWnd)

 public:
  // Bits of m_nContainerFlags.
  enum : BYTE {
    SCF_AUTO_DELETE = 0x01,
    SCF_ROUTE_PRETRANSLATE = 0x02,
    SCF_ROUTE_COMMANDS = 0x04,
    SCF_FOCUS_CHILD = 0x08,
    SCF_SYNC_ENABLE = 0x10,
  };
  CExtScrollContainerWnd() = default;

  // ---- Added operations, in slot order ----
  // False when the window exists already or cannot be created.
  virtual bool CreateContainer(CWnd* parent, const RECT& rect, UINT id);
  // The first child in z-order that is neither a scroll bar nor the corner label; null when none.
  virtual CWnd* GetScrolledChild();

  // ---- Overrides ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  CScrollBar* GetScrollBarCtrl(int nBar) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;
  CSize GetContentSize() override { return m_sizeContent; }
  CSize GetPageStepSize(int /*direction*/) override { return CSize(100, 100); }
  CSize GetLineStepSize(int /*direction*/) override { return CSize(1, 1); }
  CRect LayoutScrollBars(CRect& view, bool layout, const RECT* client) override;
  bool ScrollByOffset(int dx, int dy, bool doScroll) override;
  void PaintContent(CDC& dc) override;
  void PaintCornerBox(CDC& dc, const RECT& rect) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Fields, in declaration order ----
  CSize m_sizeContent{0, 0};
  CExtScrollBar m_wndScrollBarH;
  CExtScrollBar m_wndScrollBarV;
  CExtLabel m_wndCornerLabel;
  COLORREF m_clrBackground = COLORREF(-1);
  BYTE m_nContainerFlags = SCF_FOCUS_CHILD;
  UINT m_nRedrawFlags = 0x385;

 private:
  // Creates the bars (vertical first, so it keeps the corner free) and the corner label.
  bool CreateParts();
  // Moves the child to the scroll position at the given size, under the bars, shown, with the
  // caller's further SWP_ flags.
  void PlaceChild(CWnd* child, const CSize& size, UINT flags);
};

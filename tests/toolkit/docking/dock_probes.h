// Tool-bar-like test bars of fixed sizes (no non-client area, a placement record, optional own
// row and shared thickness) and a frame with toolkit dock bars, for the dock bar tests; the bar
// array reads back as text ("|A B|C|": a bar by its window text, "#id" a placeholder, "|" a break).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bar_probes.h"
#include "gui_harness.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_outer_bar.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/foundation/cmd_manager.h"

// Rectangles print as (left, top, right, bottom) in failures.
inline void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace docktest {

// The window's hit-test code of a screen point, as the system asks for it.
inline UINT NcHitTest(CWnd* window, POINT screen) {
  return static_cast<UINT>(window->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
}

class TestToolBar : public CExtControlBar {
 public:
  TestToolBar(CSize size, CSize minimum, bool ownRow = false, bool sharesThickness = false)
      : size(size), minimum(minimum), ownRow(ownRow), shares(sharesThickness) {
    m_nFixedMode = 1;
  }

  CSize CalcDynamicLayout(int, DWORD mode) override { return (mode & LM_HORZ) ? size : CSize(size.cy, size.cx); }
  CSize CalcFixedLayout(BOOL, BOOL horz) override { return horz ? size : CSize(size.cy, size.cx); }
  int GetMinimumWidth() const override { return IsDockedVertically() ? minimum.cy : minimum.cx; }
  int GetMinimumHeight() const override { return IsDockedVertically() ? minimum.cx : minimum.cy; }
  OuterDockInfo* GetOuterDockInfo() override { return &info; }
  bool WantsOwnRow() const override { return ownRow; }
  bool SharesRowThickness() const override { return shares; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCCALCSIZE) return 0;  // no non-client area: sizes are exact
    if (message == WM_NCPAINT) return 0;
    return CExtControlBar::WindowProc(message, wParam, lParam);
  }
  void DoPaint(CDC* dc) override {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, colour);
    dc->Draw3dRect(&client, RGB(40, 40, 40), RGB(40, 40, 40));
    CString text;
    GetWindowText(text);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  CRect WindowInDock() {
    CRect r;
    GetWindowRect(&r);
    if (m_pDockBar != nullptr) m_pDockBar->ScreenToClient(&r);
    return r;
  }

  CSize size;
  CSize minimum;
  bool ownRow;
  bool shares;
  OuterDockInfo info;
  COLORREF colour = RGB(200, 220, 255);
};

constexpr DWORD kToolStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;

// A frame with dock bars (the outer ones, or plain toolkit dock bars of circle 0).
class DockFrame {
 public:
  DockFrame(CSize client, bool outer, DWORD exStyle = 0, bool shown = false, POINT at = POINT{0, 0}) {
    frame = new bartest::MenuFrame;
    EXPECT_TRUE(frame->Create(nullptr, L"Docks", WS_OVERLAPPEDWINDOW, CRect(at.x, at.y, at.x + 400, at.y + 300),
                              nullptr, nullptr, exStyle));
    if (outer) {
      EXPECT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
    } else {
      for (UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        auto* dock = new CExtDockBar(0);
        EXPECT_TRUE(dock->Create(frame, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                            extdock::AlignmentOfSide(side), side));
      }
    }
    EXPECT_TRUE(g_CommandManagerHolder->EnsureProfile(L"DockBarTest", frame->m_hWnd, nullptr));
    SetClient(client);
    if (shown) {
      frame->ShowWindow(SW_SHOW);
      ::SetForegroundWindow(frame->m_hWnd);
    }
  }
  ~DockFrame() {
    bartest::DestroyFrameAndBars(frame, bars);
  }

  void SetClient(CSize client) {
    bartest::SetClientSize(frame, client);
    frame->RecalcLayout();
  }

  CExtDockBar* Dock(UINT side) { return DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(side)); }
  CExtDockOuterBar* Outer(UINT side) { return DYNAMIC_DOWNCAST(CExtDockOuterBar, frame->GetControlBar(side)); }

  // A tool bar docked as a new row of `side` (its window laid out by the next frame layout).
  TestToolBar* Tool(const wchar_t* text, UINT id, CSize size, CSize minimum, UINT side = AFX_IDW_DOCKBAR_TOP,
                    bool ownRow = false, bool shares = false) {
    auto* bar = new TestToolBar(size, minimum, ownRow, shares);
    bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, frame, id, kToolStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    if (CExtDockBar* dock = Dock(side)) dock->DockControlBarEx(bar, nullptr, false, false);
    return bar;
  }

  // Rebuilds the array of the dock bar from rows of its bars (docked there already).
  static void SetRows(CDockBar* dock, const std::vector<std::vector<CControlBar*>>& rows) {
    dock->m_arrBars.RemoveAll();
    dock->m_arrBars.Add(nullptr);
    for (const auto& row : rows) {
      for (CControlBar* bar : row) dock->m_arrBars.Add(bar);
      dock->m_arrBars.Add(nullptr);
    }
  }

  // Puts `row` (bars docked at `side` already) as the only row of that dock bar and lays the frame out.
  CExtDockBar* LayOneRow(UINT side, const std::vector<CControlBar*>& row) {
    CExtDockBar* dock = Dock(side);
    SetRows(dock, {row});
    frame->RecalcLayout();
    return dock;
  }

  // The bar array as text.
  static std::string Text(const CDockBar* dock) {
    std::string out;
    for (INT_PTR i = 0; i < dock->m_arrBars.GetSize(); ++i) {
      void* entry = dock->m_arrBars[i];
      if (entry == nullptr) {
        out += "|";
        continue;
      }
      if (!out.empty() && out.back() != '|') out += " ";
      if (CDockBar::IsPlaceHolder(entry)) {
        out += "#" + std::to_string(reinterpret_cast<UINT_PTR>(entry));
        continue;
      }
      CString text;
      static_cast<CControlBar*>(entry)->GetWindowText(text);
      for (int k = 0; k < text.GetLength(); ++k) out += static_cast<char>(text[k]);
    }
    return out;
  }

  bartest::MenuFrame* frame = nullptr;
  std::vector<CExtControlBar*> bars;
};

}  // namespace docktest

// Control bars and a frame for the control-bar tests: a bar that records what it is asked and
// lets a test set its minimum size and help answer, and a frame that records the bars-menu
// records it is sent and can answer the first one, and the status texts it is asked to show; the
// frame sizing, tear-down and real input the docking tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_harness.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/foundation/cmd_manager.h"

namespace bartest {

// Sets the class-wide dock-marker style for one test and gives the theme its say back after it.
class MarkerStyleOverride {
 public:
  explicit MarkerStyleOverride(int style) { CExtControlBar::g_nDockMarkerStyleOverride = style; }
  ~MarkerStyleOverride() { CExtControlBar::g_nDockMarkerStyleOverride = -1; }
  MarkerStyleOverride(const MarkerStyleOverride&) = delete;
  MarkerStyleOverride& operator=(const MarkerStyleOverride&) = delete;
};

// The toolkit floating frame a bar is in; null while the bar is docked.
inline CExtMiniDockFrameWnd* FloatingFrameOf(CControlBar* bar) {
  return DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, bar->GetParentFrame());
}

class ProbeBar : public CExtControlBar {
 public:
  explicit ProbeBar(bool fixed = false) { m_nFixedMode = fixed ? 1 : 0; }

  // The flash state seen at each non-client redraw.
  struct FlashStep {
    bool active;
    bool phase;
  };

  int GetMinimumWidth() const override { return minimum.cx >= 0 ? minimum.cx : CExtControlBar::GetMinimumWidth(); }
  int GetMinimumHeight() const override {
    return minimum.cy >= 0 ? minimum.cy : CExtControlBar::GetMinimumHeight();
  }
  LRESULT HelpHitTestAt(CPoint) override { return helpAnswer; }
  void RedrawNonClient() override {
    bool phase = false;
    const bool active = IsFlashCaptionActive(&phase);
    flashSteps.push_back(FlashStep{active, phase});
    CExtControlBar::RedrawNonClient();
  }
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disable) override {
    ++cmdUIUpdates;
    CExtControlBar::OnUpdateCmdUI(target, disable);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == DelayedRedrawTimerId) ++redrawTicks;
    if (message == WM_PAINT) ++paints;
    return CExtControlBar::WindowProc(message, wParam, lParam);
  }

  void PaintBarBackground(CDC& dc) override {
    ++backgroundPaints;
    CExtControlBar::PaintBarBackground(dc);
  }

  void Paint(CDC* dc) { DoPaint(dc); }
  CSize& DockedHorizontally() { return m_sizeDockedH; }
  CSize& DockedVertically() { return m_sizeDockedV; }
  BYTE& BarFlags() { return m_nBarFlags; }

  CSize minimum{-1, -1};
  LRESULT helpAnswer = -1;
  std::vector<FlashStep> flashSteps;
  int cmdUIUpdates = 0;
  int redrawTicks = 0;
  int paints = 0;
  int backgroundPaints = 0;
};

// A frame that records every bars-menu record sent to it.
class MenuFrame : public CFrameWnd {
 public:
  struct Seen {
    bool post;
    SHORT kind;
    std::vector<UINT> ids;  // the menu's command ids at that moment, 0 for a separator
    std::vector<std::wstring> texts;  // their texts
  };

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETMESSAGESTRING) messageStrings.push_back(static_cast<UINT>(wParam));
    if (message != CExtControlBar::g_nMsgConstructPopupMenu) return CFrameWnd::WindowProc(message, wParam, lParam);
    auto* data = reinterpret_cast<CExtControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
    const bool post = (data->m_nFlags & 1) != 0;  // bit 0: sent after the menu was filled
    seen.push_back(Seen{post, data->m_nEventKind, IdsOf(data->m_pPopupMenuWnd), TextsOf(data->m_pPopupMenuWnd)});
    return post ? 0 : preAnswer;
  }

  static std::vector<UINT> IdsOf(CExtPopupMenuWnd* menu) {
    std::vector<UINT> ids;
    for (int i = 0; menu != nullptr && i < menu->ItemCount(); ++i) ids.push_back(menu->ItemCommandId(i));
    return ids;
  }

  static std::vector<std::wstring> TextsOf(CExtPopupMenuWnd* menu) {
    std::vector<std::wstring> texts;
    for (int i = 0; menu != nullptr && i < menu->ItemCount(); ++i) texts.emplace_back(menu->ItemText(i).GetString());
    return texts;
  }

  std::vector<Seen> seen;
  LRESULT preAnswer = 0;
  std::vector<UINT> messageStrings;  // string ids of WM_SETMESSAGESTRING
};

// A window's rectangle, and its client area, in screen coordinates.
inline CRect WindowOf(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  return rect;
}
inline CRect ScreenClientOf(CWnd* window) {
  CRect rect;
  window->GetClientRect(&rect);
  window->ClientToScreen(&rect);
  return rect;
}

// Sizes the frame so that its client area is `client`.
inline void SetClientSize(CFrameWnd* frame, CSize client) {
  CRect window, inside;
  frame->GetWindowRect(&window);
  frame->GetClientRect(&inside);
  frame->SetWindowPos(nullptr, 0, 0, window.Width() + client.cx - inside.Width(),
                      window.Height() + client.cy - inside.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Destroys and deletes the test's bars, then unbinds the frame from its command profile and
// destroys it.
template <class Bar>
void DestroyFrameAndBars(CFrameWnd* frame, const std::vector<Bar*>& bars) {
  for (Bar* bar : bars) {
    if (bar->m_hWnd != nullptr) bar->DestroyWindow();
    delete bar;
  }
  g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, false);
  frame->DestroyWindow();
  gui::Pump(20);
}

// Pumps until the input worker (a thread sending real input) is done, at most `timeoutMs`,
// closes it and lets the windows settle for `settleMs`.
inline void FinishInput(HANDLE worker, DWORD timeoutMs, DWORD settleMs) {
  EXPECT_TRUE(gui::PumpUntil([&] { return ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; }, timeoutMs));
  ::CloseHandle(worker);
  gui::Pump(settleMs);
}

// One real mouse button event (MOUSEEVENTF_ flags) through the input queue, then a pause.
inline void SendButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof(INPUT));
  gui::Pump(gui::kInputPauseMs);
}

}  // namespace bartest

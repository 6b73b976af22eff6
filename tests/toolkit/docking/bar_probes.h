// Control bars and a frame for the control-bar tests: a bar that records what it is asked and
// lets a test set its minimum size and help answer, and a frame that records the bars-menu
// records it is sent and can answer the first one, and the status texts it is asked to show.
#pragma once

#include <string>
#include <vector>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"

namespace bartest {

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
    seen.push_back(Seen{data->IsPostPhase(), data->m_nEventKind, IdsOf(data->m_pPopupMenuWnd),
                        TextsOf(data->m_pPopupMenuWnd)});
    return data->IsPostPhase() ? 0 : preAnswer;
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

}  // namespace bartest

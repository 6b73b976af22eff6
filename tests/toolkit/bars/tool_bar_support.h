// What the tool-bar tests share: buttons of fixed sizes (so that expected rectangles follow from
// the layout rules alone), a bar that makes them by command id, a spy of the Office 2003 theme
// that records backgrounds and dividers, and a frame with docking whose bar is docked at the top.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_push_button.h"

namespace tbtest {

// A button that always measures the same.
class FixedButton : public CExtBarButton {
 public:
  FixedButton(CExtToolControlBar* bar, UINT id, SIZE size) : CExtBarButton(bar, id, 0), m_fixed(size) {}
  SIZE CalculateLayout(CDC&, SIZE, bool) override {
    SetLayoutSize(m_fixed);
    return m_fixed;
  }
  SIZE m_fixed;
};

// A tool bar whose buttons take their sizes from a table by command id (23 x 22 when absent);
// id 0 gives the bar's own separator.
class SizedBar : public CExtToolControlBar {
 public:
  CExtBarButton* CreateButton(UINT cmdId, DWORD style) override {
    if (cmdId == 0) return CExtToolControlBar::CreateButton(cmdId, style);
    auto found = sizes.find(cmdId);
    return new FixedButton(this, cmdId, found != sizes.end() ? found->second : SIZE{23, 22});
  }
  // The caption buttons it shows when floating.
  const CArray<CExtBarNcAreaButton*, CExtBarNcAreaButton*>& NcButtons() const { return m_arrNcButtons; }
  // Every wrap width asked for, in order.
  int WrapToolBar(int width, int height) override {
    wraps.push_back(width);
    return CExtToolControlBar::WrapToolBar(width, height);
  }
  // Arranging, redrawing and re-layout requests, in order: 'a', 'r' and 'l'.
  void ArrangeButtons() override {
    calls.push_back('a');
    CExtToolControlBar::ArrangeButtons();
  }
  void RedrawBar() override {
    calls.push_back('r');
    CExtToolControlBar::RedrawBar();
  }
  void RequestFrameRecalcLayout() override {
    calls.push_back('l');
    CExtToolControlBar::RequestFrameRecalcLayout();
  }
  // Runs before the command update of a button, when set.
  void UpdateButtonCmdUI(int index) override {
    if (beforeUpdate) beforeUpdate(index);
    CExtToolControlBar::UpdateButtonCmdUI(index);
  }
  std::map<UINT, SIZE> sizes;
  std::vector<int> wraps;
  std::string calls;
  std::function<void(int)> beforeUpdate;
};

// The Office 2003 theme, recording what the bar asks it to draw.
class SpyManager : public CExtPaintManagerOffice2003 {
 public:
  struct Divider {
    RECT rect;
    bool vertical;
  };
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source, LPARAM value) override {
    Dividers().push_back(Divider{rc, vertical});
    CExtPaintManagerOffice2003::DrawDividerLine(dc, rc, vertical, noFill, source, value);
  }
  void DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override {
    Backgrounds().push_back(rc);
    CExtPaintManagerOffice2003::DrawControlBarBackground(dc, rc, bar, value);
  }
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override {
    Faces().push_back(request.m_rect);
    CExtPaintManagerOffice2003::DrawCommandButton(dc, request);
  }
  static void Clear() {
    Dividers().clear();
    Backgrounds().clear();
    Faces().clear();
  }
  // Outlive the manager, which the holder deletes when it is replaced.
  static std::vector<Divider>& Dividers() {
    static std::vector<Divider> list;
    return list;
  }
  static std::vector<RECT>& Backgrounds() {
    static std::vector<RECT> list;
    return list;
  }
  static std::vector<RECT>& Faces() {
    static std::vector<RECT> list;
    return list;
  }
};

// A frame that counts the commands it receives; commands in `handled` have handlers. It also
// notes the item-covering notifications of bar buttons (button, event kind).
class CountingFrame : public CFrameWnd {
 public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (code == CN_COMMAND && handled.count(id) != 0) {
      if (info == nullptr) delivered.push_back(id);
      return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgItemCoveringNotification) {
      const auto* record = reinterpret_cast<const CExtPopupMenuWnd::ItemCoveringNotification_t*>(wParam);
      coverings.emplace_back(record->m_pButton, record->m_eventKind);
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::set<UINT> handled;
  std::vector<UINT> delivered;
  std::vector<std::pair<CExtBarButton*, int>> coverings;
};

// A frame with docking at every side and a profile, and a sized bar docked at its top.
class ToolBarFixture : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"ToolBarTest";
  static constexpr UINT kBarId = 0xE840;

  void SetUp() override {
    g_PaintManagerHolder.ReplaceManager(new SpyManager);
    SpyManager::Clear();
    frame = new CountingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Tool bars", WS_OVERLAPPEDWINDOW, CRect(40, 40, 760, 400)));
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar = new SizedBar;
    ASSERT_TRUE(bar->Create(L"Tools", frame, kBarId,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
  }

  void TearDown() override {
    CExtToolControlBar::CloseAllButtonMenus();
    if (bar != nullptr) {
      bar->RemoveAllButtons();
      if (bar->m_hWnd != nullptr) bar->DestroyWindow();
      delete bar;
    }
    g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, false);
    g_CommandManagerHolder->ClearProfileCommands(kProfile);
    frame->DestroyWindow();
  }

  // Commands of the profile, so that buttons have texts and tips.
  void AddCommand(UINT id, const wchar_t* tip = L"") {
    CExtCmdItem item(id);
    item.m_strMenuText = tip;
    item.m_strToolTipText = tip;
    ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
  }

  // Gives the bar window a client area of the size (its non-client part measured first).
  CRect SetClientSize(int cx, int cy) {
    CRect window, client;
    bar->GetWindowRect(&window);
    bar->GetClientRect(&client);
    const int ncx = window.Width() - client.Width(), ncy = window.Height() - client.Height();
    bar->SetWindowPos(nullptr, 0, 0, cx + ncx, cy + ncy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar->GetClientRect(&client);
    return client;
  }

  std::vector<int> Visible() const {
    std::vector<int> shown;
    for (int i = 0; i < bar->GetButtonsCount(); ++i)
      if (bar->GetButton(i)->IsVisible() && !(bar->GetButtonStyle(i) & TBBS_HIDDEN)) shown.push_back(i);
    return shown;
  }

  std::vector<int> HiddenList() const {
    std::vector<int> listed;
    CExtBarContentExpandButton* chevron = bar->GetContentExpandButton();
    for (int i = 0; chevron != nullptr && i < chevron->GetHiddenCount(); ++i)
      listed.push_back(bar->FindButtonIndex(chevron->GetHiddenAt(i)));
    return listed;
  }

  CountingFrame* frame = nullptr;
  SizedBar* bar = nullptr;
};

}  // namespace tbtest

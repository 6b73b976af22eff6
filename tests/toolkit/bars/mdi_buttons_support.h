// What the MDI-button tests share: a shown MDI frame with a menu bar docked at its top, and
// document windows that record the system commands they receive (with what the menu bar showed
// at that moment) and may keep them from acting.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gui_harness.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/bar_mdi_doc_button.h"
#include "toolkit/bars/bar_mdi_right_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_office2003.h"

namespace mditest {

using Layout = CExtMenuControlBar::MdiRightButtonLayout_t;

// One system command as the document window received it.
struct SysCommand {
  UINT command;
  bool mdiButtonsVisible;  // any MDI button of the bar still visible
};

class RecordingChild : public CMDIChildWnd {
 public:
  CExtMenuControlBar* bar = nullptr;
  std::vector<SysCommand> received;
  std::set<UINT> swallowed;  // commands kept from acting

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOMMAND) {
      const UINT command = static_cast<UINT>(wParam & 0xFFF0);
      received.push_back(SysCommand{command, AnyMdiButtonVisible()});
      if (swallowed.count(command) != 0) return 0;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
  bool AnyMdiButtonVisible() const {
    for (int i = 0; bar != nullptr && i < bar->GetButtonsCount(); ++i) {
      CExtBarButton* button = bar->GetButton(i);
      if (button->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)) && button->IsVisible()) return true;
    }
    return false;
  }
};

// The menu bar, noting which buttons its right-click hook was asked about.
class RecordingMenuBar : public CExtMenuControlBar {
 public:
  bool OnButtonRClickHook(CExtBarButton* button, CPoint point) override {
    rightClicked.push_back(button);
    return CExtMenuControlBar::OnButtonRClickHook(button, point);
  }
  std::vector<CExtBarButton*> rightClicked;
};

class MdiFixture : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"MdiButtonsTest";
  static constexpr UINT kBarId = 0xE850;

  void SetUp() override {
    g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003);
    auto* made = new CMDIFrameWnd;  // deletes itself when its creation fails
    ASSERT_TRUE(made->Create(nullptr, L"MDI buttons", WS_OVERLAPPEDWINDOW, CRect(200, 40, 900, 500)));
    frame = made;
    HMENU menu = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 0xE101, L"&New");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    HMENU window = ::CreatePopupMenu();
    ::AppendMenuW(window, MF_STRING, 0xE130, L"&Cascade");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(window), L"&Window");
    ::SetMenu(frame->m_hWnd, menu);
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar = new RecordingMenuBar;
    ASSERT_TRUE(bar->Create(L"Menu bar", frame, kBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->SetForegroundWindow();
    gui::Pump(200);
  }

  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    CExtToolControlBar::CloseAllButtonMenus();
    gui::Pump(100);
    // Document windows delete themselves when destroyed: only live handles are asked.
    for (HWND window : childWindows)
      if (::IsWindow(window)) ::DestroyWindow(window);
    if (bar != nullptr) {
      if (bar->m_hWnd != nullptr) bar->DestroyWindow();
      delete bar;
    }
    g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, true);
    frame->DestroyWindow();
  }

  RecordingChild* AddChild(DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0) {
    auto* child = new RecordingChild;
    child->bar = bar;
    if (!child->Create(nullptr, L"Document", WS_CHILD | WS_VISIBLE | style, CFrameWnd::rectDefault, frame)) return nullptr;
    // The client gives every document window both boxes: take away those not asked for.
    const DWORD boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    child->ModifyStyle(boxes & ~style, 0);
    if (exStyle != 0) child->ModifyStyleEx(0, exStyle);
    childWindows.push_back(child->m_hWnd);
    // Activated through the client, as the program's frame does: the bar then hooks it.
    frame->MDIActivate(child);
    gui::Pump(100);
    return child;
  }
  void Maximize(CWnd* child) {
    ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
    SettleOnButtons(true);
  }
  void Restore(CWnd* child) {
    ::SendMessageW(frame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
    SettleOnButtons(false);
  }
  // Waits until the bar shows (or no longer has) its MDI buttons, then lets the layout settle.
  bool SettleOnButtons(bool shown) {
    const bool done = gui::PumpUntil([&] { return (RightButton() != nullptr) == shown; }, 3000);
    frame->RecalcLayout();
    gui::Pump(150);
    return done;
  }

  CExtBarMdiDocButton* DocButton() const {
    CExtBarButton* first = bar->GetButtonsCount() > 0 ? bar->GetButton(0) : nullptr;
    if (first == nullptr || !first->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)) ||
        first->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)))
      return nullptr;
    return static_cast<CExtBarMdiDocButton*>(first);
  }
  CExtBarMdiRightButton* RightButton() const {
    for (int i = 0; i < bar->GetButtonsCount(); ++i)
      if (bar->GetButton(i)->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)))
        return static_cast<CExtBarMdiRightButton*>(bar->GetButton(i));
    return nullptr;
  }
  POINT Screen(POINT client) const {
    bar->ClientToScreen(&client);
    return client;
  }

  CMDIFrameWnd* frame = nullptr;
  RecordingMenuBar* bar = nullptr;
  std::vector<HWND> childWindows;
};

}  // namespace mditest

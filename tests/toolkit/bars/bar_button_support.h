// What the bar-button tests share: a frame that answers command updates and records the
// commands it receives, a tool bar that can pose as a menu bar, a paint manager (the Office
// 2003 theme) that records every push-button request, and a fixture with a bar bound to a
// command profile whose buttons the test places itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/bars/tool_control_bar_probe.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_office2003.h"

namespace bartest {

// A frame whose update handlers and command handlers come from tables.
class CommandFrame : public CFrameWnd {
 public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      auto found = updates.find(id);
      if (found == updates.end()) return FALSE;
      found->second(static_cast<CCmdUI*>(extra));
      return TRUE;
    }
    if (code == CN_COMMAND && handled.count(id) != 0) {
      if (info == nullptr) delivered.push_back(id);
      return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }

  std::map<UINT, std::function<void(CCmdUI*)>> updates;
  std::set<UINT> handled;
  std::vector<UINT> delivered;
};

// A tool bar that may answer as a menu bar and may exempt menu buttons from command update.
class TestBar : public CExtToolControlBar {
 public:
  bool IsMenuBar() const override { return menuBar; }
  bool ExemptsMenuButtonsFromCmdUI() const override { return menuBar; }
  bool menuBar = false;
};

// One recorded push-button request, with its text copied.
struct PaintedButton {
  CExtPaintManager::PushButtonPaintRequest request;
  std::wstring text;
  // The button the bars name as drawn joined to its open menu at that moment.
  CExtBarButton* paintingOpen = nullptr;
};

// The Office 2003 theme, recording each request before it draws it.
class RecordingManager : public CExtPaintManagerOffice2003 {
 public:
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override {
    Recorded().push_back(PaintedButton{request, request.m_text != nullptr ? request.m_text : L"",
                                       CExtToolControlBarProbe::PaintingOpenButton()});
    CExtPaintManagerOffice2003::DrawCommandButton(dc, request);
  }
  // The animation kinds asked for, with the object asking.
  const CExtAnimationParameters* LookupAnimationParameters(int kind, CObject* object, CExtAnimationClient* client,
                                                           LPARAM value) override {
    AnimationKinds().push_back(kind);
    return CExtPaintManagerOffice2003::LookupAnimationParameters(kind, object, client, value);
  }
  // Outlive the manager, which the holder deletes when it is replaced.
  static std::vector<PaintedButton>& Recorded() {
    static std::vector<PaintedButton> recorded;
    return recorded;
  }
  static std::vector<int>& AnimationKinds() {
    static std::vector<int> kinds;
    return kinds;
  }
};

// One command of the bar's profile.
struct Command {
  UINT id;
  const wchar_t* toolBarText = L"";
  const wchar_t* tipText = L"";
  const wchar_t* accelText = L"";
  bool icon = false;
};

// A frame with a top tool bar (not docked: the test places the buttons), bound to a profile.
class BarFixture : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"BarButtonTest";
  static constexpr UINT kBarId = 0xE830;
  static constexpr COLORREF kIconColor = RGB(200, 30, 30);

  void SetUp() override {
    g_PaintManagerHolder.ReplaceManager(new RecordingManager);
    RecordingManager::Recorded().clear();
    frame = new CommandFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Bar buttons", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 200)));
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
    bar = MakeBar(CBRS_TOP);
  }

  void TearDown() override {
    CExtToolControlBar::CloseAllButtonMenus();
    for (TestBar* b : bars) {
      b->RemoveAllButtons();
      if (b->m_hWnd != nullptr) b->DestroyWindow();
      delete b;
    }
    g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, false);
    g_CommandManagerHolder->ClearProfileCommands(kProfile);
    frame->DestroyWindow();
    CExtToolControlBarProbe::ShowShortcutInTips() = false;
  }

  TestBar* MakeBar(DWORD align, bool menuBar = false) {
    auto* made = new TestBar;
    made->menuBar = menuBar;
    bars.push_back(made);
    EXPECT_TRUE(made->Create(L"Buttons", frame, kBarId + static_cast<UINT>(bars.size()),
                             WS_CHILD | WS_VISIBLE | align | CBRS_TOOLTIPS));
    made->SetWindowPos(nullptr, 0, 0, 600, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    return made;
  }

  void AddCommand(const Command& c) {
    CExtCmdItem item(c.id);
    item.m_strMenuText = c.toolBarText;
    item.m_strToolBarText = c.toolBarText;
    item.m_strToolTipText = c.tipText;
    item.m_strAcceleratorText = c.accelText;
    ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
    if (c.icon) {
      // A solid 16 x 16 square, easy to find in a capture.
      CClientDC screen(nullptr);
      HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 16, 16);
      HDC memory = ::CreateCompatibleDC(screen.GetSafeHdc());
      HGDIOBJ old = ::SelectObject(memory, bitmap);
      RECT all{0, 0, 16, 16};
      HBRUSH brush = ::CreateSolidBrush(kIconColor);
      ::FillRect(memory, &all, brush);
      ::DeleteObject(brush);
      ::SelectObject(memory, old);
      ::DeleteDC(memory);
      CExtCmdIcon icon;
      icon.AssignFromHBITMAP(bitmap, static_cast<COLORREF>(-1), nullptr, false);
      ::DeleteObject(bitmap);
      ASSERT_FALSE(icon.IsBlank());
      ASSERT_TRUE(g_CommandManagerHolder->SetCommandIcon(kProfile, c.id, &icon));
    }
  }

  // A button appended to the bar at a rectangle of the test's choosing.
  CExtBarButton* Place(TestBar* target, UINT id, const RECT& rect, DWORD style = 0) {
    const int count = target->GetButtonsCount();
    EXPECT_TRUE(target->InsertButton(-1, id, false));
    CExtBarButton* button = target->GetButton(count);
    if (style != 0) button->SetStyle(button->GetStyle() | style);
    button->SetRect(rect);
    return button;
  }

  // The size the button measures in a client DC of its bar.
  SIZE Measure(CExtBarButton* button, SIZE proposed, bool horizontal) {
    CClientDC dc(button->OwnerBar());
    return button->CalculateLayout(dc, proposed, horizontal);
  }

  CommandFrame* frame = nullptr;
  TestBar* bar = nullptr;
  std::vector<TestBar*> bars;
};

// A popup menu with the given command items; the caller owns it.
inline HMENU MakeMenu(std::initializer_list<std::pair<UINT, const wchar_t*>> items) {
  HMENU menu = ::CreatePopupMenu();
  for (const auto& [id, text] : items) ::AppendMenuW(menu, MF_STRING, id, text);
  return menu;
}

}  // namespace bartest

// What the tests of shown popup menus share: an owner frame bound to its own profile whose
// window procedure answers the menus' registered messages through hooks a test sets, commands
// made from a table, an injected work area and screen depth, and the Office 2003 theme.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/pm_office2003.h"

namespace popup_show {

// Hooks for the owner's registered messages: the answer, or nullopt-like false for default.
class OwnerFrame : public CFrameWnd {
 public:
  std::function<bool(UINT message, WPARAM, LPARAM, LRESULT*)> hook;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 0;
    if (message >= 0xC000 && hook && hook(message, wParam, lParam, &result)) return result;
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

constexpr RECT kWorkArea{0, 0, 800, 600};

inline int Width(const RECT& rc) { return rc.right - rc.left; }
inline int Height(const RECT& rc) { return rc.bottom - rc.top; }

class ShowTest : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"PopupMenuShow";

  void SetUp() override {
    // A screen too shallow for layered shadow windows (14 bits or less) but not a palette one:
    // menus paint their shadows into a margin of their own, which placement must carry.
    g_PaintManagerHolder.m_facts.bitsPerPixel = 12;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003));
    g_PaintManagerHolder.m_facts.monitorArea = kWorkArea;
    owner_ = new OwnerFrame;
    ASSERT_TRUE(owner_->Create(nullptr, L"Popup owner", WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350)));
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, owner_->m_hWnd, nullptr));
  }
  void TearDown() override {
    g_PaintManagerHolder.m_facts.monitorArea.reset();
    if (owner_ != nullptr) {
      owner_->hook = nullptr;
      g_CommandManagerHolder->UnbindWindow(owner_->m_hWnd, true);
      owner_->DestroyWindow();
    }
    g_PaintManagerHolder.ReplaceManager(nullptr);
    g_PaintManagerHolder.m_facts.Clear();
  }
  HWND Owner() const { return owner_->m_hWnd; }
  // A command of the owner's profile; basic commands are never rarely used.
  CExtCmdItem* AddCommand(UINT id, const wchar_t* text, bool basic = true, const wchar_t* accel = L"") {
    CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, id);
    if (item == nullptr) item = g_CommandManagerHolder->NewCommand(kProfile, id);
    item->m_strMenuText = text;
    item->m_strAcceleratorText = accel;
    item->SetBasic(basic);
    return item;
  }
  // A top-level menu of count basic commands ("Item 1", ...), ids from 1001.
  void FillCommands(CExtPopupMenuWnd& menu, int count) {
    ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
    for (int i = 1; i <= count; ++i) {
      CString text;
      text.Format(L"Item %d", i);
      AddCommand(1000 + i, text);
      ASSERT_TRUE(menu.InsertEntry(1000 + i, -1, nullptr, nullptr, nullptr));
    }
  }
  // Shows the menu without animation and gives its window rectangle.
  RECT Place(CExtPopupMenuWnd& menu, UINT flags, int x, int y, const RECT* exclude = nullptr,
             CExtPopupBaseWnd::TrackedAreaCallback callback = nullptr, UINT cookie = 0) {
    RECT rc{};
    EXPECT_TRUE(menu.CreateAndPlace(flags | 0x8000, x, y, exclude, cookie, callback, callback != nullptr));
    if (::IsWindow(menu.GetSafeHwnd())) menu.GetWindowRect(&rc);
    return rc;
  }

  OwnerFrame* owner_ = nullptr;
};

}  // namespace popup_show

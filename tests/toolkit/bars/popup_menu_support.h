// What the popup-menu tests share: an owner frame bound to a command profile of its own, with
// commands made from a table, and Win32 menus built from a table of entries.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"

namespace popup_test {

// The application object of the test programs: counts its idle calls, and stops after three.
class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(L"PopupMenuTest") {}
  BOOL OnIdle(LONG count) override {
    ++idleCalls;
    return count < 2;
  }
  int idleCalls = 0;
};

// One command of the owner's profile.
struct Command {
  UINT id;
  const wchar_t* menuText;
  const wchar_t* toolBarText = L"";
  const wchar_t* accelText = L"";
  const wchar_t* statusText = L"";
};

// One entry of a Win32 menu: a separator (id 0, no text), a command, or a sub-menu (children).
struct Entry {
  UINT id = 0;
  const wchar_t* text = nullptr;
  UINT state = 0;
  std::vector<Entry> children = {};
  bool popup = false;
};
inline Entry Sep() { return Entry{}; }
inline Entry Cmd(UINT id, const wchar_t* text, UINT state = 0) { return Entry{id, text, state}; }
inline Entry Sub(const wchar_t* text, std::vector<Entry> children) { return Entry{0, text, 0, std::move(children), true}; }

// A popup menu made from the entries; the caller destroys it.
inline HMENU MakeMenu(const std::vector<Entry>& entries) {
  HMENU menu = ::CreatePopupMenu();
  for (const Entry& e : entries) {
    if (e.popup) {
      ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(MakeMenu(e.children)), e.text);
    } else if (e.text == nullptr) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenuW(menu, MF_STRING | e.state, e.id, e.text);
    }
  }
  return menu;
}

// Texts of the items, separators as "-".
inline std::vector<std::wstring> Texts(const CExtPopupMenuWnd& menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < menu.ItemCount(); ++i)
    texts.push_back(menu.ItemCommandId(i) == 0 ? L"-" : std::wstring(menu.ItemText(i).GetString()));
  return texts;
}

// A hidden frame that owns the menus, bound to its own profile.
class OwnerTest : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"PopupMenuTest";

  void SetUp() override {
    owner_ = new CFrameWnd;
    ASSERT_TRUE(owner_->Create(nullptr, L"Popup owner", WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350)));
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, owner_->m_hWnd, nullptr));
  }
  void TearDown() override {
    if (owner_ != nullptr) {
      g_CommandManagerHolder->UnbindWindow(owner_->m_hWnd, true);
      owner_->DestroyWindow();  // the frame deletes itself
    }
  }
  void AddCommands(std::initializer_list<Command> commands) {
    for (const Command& c : commands) {
      CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, c.id);
      if (item == nullptr) item = g_CommandManagerHolder->NewCommand(kProfile, c.id);
      ASSERT_NE(item, nullptr) << c.id;
      item->m_strMenuText = c.menuText;
      item->m_strToolBarText = c.toolBarText;
      item->m_strAcceleratorText = c.accelText;
      item->m_strStatusTipText = c.statusText;
    }
  }
  HWND Owner() const { return owner_->m_hWnd; }

  CFrameWnd* owner_ = nullptr;
};

}  // namespace popup_test

extern popup_test::TestApp g_popupMenuTestApp;

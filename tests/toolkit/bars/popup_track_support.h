// What the tracking tests share: a menu that shows a plain window of its own where placement
// would place it (so tracking, the site and the hooks are tested apart from placement), and
// records the input the thread's hooks hand it; an owner frame that records commands, closed
// notifications and the input that passes on, and answers the translated wheel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gui_harness.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_site_probe.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/foundation/cmd_manager.h"

namespace track_test {

// One event that a hook handed to the menu.
struct HookedEvent {
  UINT code;
  int x, y;
};

class ShownMenu : public CExtPopupMenuWnd {
 public:
  static constexpr int kWidth = 160, kHeight = 120;

  bool CreateAndPlace(UINT flags, int x, int y, const RECT*, UINT, TrackedAreaCallback, bool) override {
    ++placements;
    if (failPlacement) return false;
    if (x < -32000 || y < -32000) {
      POINT cursor{};
      ::GetCursorPos(&cursor);
      x = cursor.x;
      y = cursor.y;
    }
    m_dwTrackFlags = flags;
    m_rcMenuArea = RECT{0, 0, kWidth, kHeight};
    for (int i = 0; i < ItemCount(); ++i) SetItemDisplayed(i, true);
    CWnd* parent = CWnd::FromHandle(m_hWndCmdReceiver);
    LPCTSTR cls = AfxRegisterWndClass(0x4803, ::LoadCursorW(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(WS_EX_TOPMOST, cls, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(x, y, x + kWidth, y + kHeight), parent, 0))
      return false;
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!IsDisplayOnly()) TakeSiteCapture();
    return true;
  }
  bool OnTrackKeyDown(UINT key, UINT, UINT, bool& noEat) override {
    keys.push_back(key);
    noEat = passKeys;
    return false;
  }
  bool OnTrackMouseClick(UINT message, int x, int y, bool& noEat) override {
    clicks.push_back({message, x, y});
    ++s_clicksSeen;
    noEat = false;
    return takeClicks;
  }
  bool OnTrackMouseMove(UINT message, int x, int y, bool&) override {
    moves.push_back({message, x, y});
    return takeMoves;
  }
  RECT ScreenRect() {
    RECT rc{};
    GetWindowRect(&rc);
    return rc;
  }

  // Clicks handed to any such menu (the menus themselves may be gone).
  static inline int s_clicksSeen = 0;
  int placements = 0;
  bool failPlacement = false;
  bool passKeys = false;
  bool takeClicks = false;
  bool takeMoves = false;
  std::vector<UINT> keys;
  std::vector<HookedEvent> clicks, moves;
};

// True while the object is alive (every popup menu is in the global list).
inline bool Alive(const CExtPopupMenuWnd* menu) { return PopupMenuWndProbe::Menus().Find(const_cast<CExtPopupMenuWnd*>(menu)) != nullptr; }

// The owner frame.
class RecordingFrame : public CFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed) {
      closedNotifications.push_back(wParam);
      return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgPopupDrawItem) {
      drawnItems.push_back(reinterpret_cast<CExtPopupMenuWnd::ItemDrawRecord_t*>(lParam)->m_pItem);
      return 0;  // drawn as the theme draws it
    }
    if (message == CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent) {
      auto* event = reinterpret_cast<CExtPopupBaseWnd::TranslatedEvent_t*>(wParam);
      ++wheelOffers;
      if (answerWheel) {
        event->m_flags |= CExtPopupBaseWnd::TranslatedEvent_t::kHandled;
        if (passWheel) event->m_flags |= CExtPopupBaseWnd::TranslatedEvent_t::kNoEat;
        else event->m_flags &= ~CExtPopupBaseWnd::TranslatedEvent_t::kNoEat;
      }
      return 0;
    }
    if (message == CExtPopupBaseWnd::g_nMsgTranslateMouseClickEvent) {
      const auto* event = reinterpret_cast<const CExtPopupBaseWnd::TranslatedEvent_t*>(wParam);
      clickOffers.push_back({event->m_pMenu, event->m_code});
      return 0;
    }
    switch (message) {
      case WM_KEYDOWN: case WM_KEYUP: ++keyMessages; break;
      case WM_CHAR: ++charMessages; break;
      case WM_MOUSEWHEEL: ++wheelMessages; break;
      case WM_LBUTTONDOWN: ++presses; break;
      default: break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }

  std::vector<UINT> commands;
  std::vector<WPARAM> closedNotifications;
  std::vector<const CExtPopupMenuWnd::MENUITEMDATA*> drawnItems;
  // The clicks offered to the owner before a menu acts on them: the menu and the message.
  struct ClickOffer {
    const CExtPopupMenuWnd* menu;
    UINT message;
  };
  std::vector<ClickOffer> clickOffers;
  int keyMessages = 0, charMessages = 0, wheelMessages = 0, presses = 0, wheelOffers = 0;
  bool answerWheel = false, passWheel = false;
};

// An owner frame, shown and active, with a profile of its own; every test leaves the site empty.
class TrackTest : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"PopupTrackTest";

  void SetUp() override {
    layered_ = g_PaintManagerHolder.m_layeredWindowsUsable;
    frame_ = new RecordingFrame;
    const BOOL created = frame_->Create(nullptr, L"Track owner", WS_OVERLAPPEDWINDOW, CRect(100, 100, 600, 450));
    if (!created) frame_ = nullptr;
    ASSERT_TRUE(created) << ::GetLastError() << " " << CExtPopupMenuWnd::g_nMsgNotifyMenuClosed << " " << CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent;
    frame_->ShowWindow(SW_SHOW);
    frame_->UpdateWindow();
    ::SetForegroundWindow(frame_->m_hWnd);
    ::SetFocus(frame_->m_hWnd);
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame_->m_hWnd, nullptr));
    gui::Pump(50);
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
    EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(g_PopupMenuSite));
    g_PaintManagerHolder.m_facts.Clear();
    g_PaintManagerHolder.m_layeredWindowsUsable = layered_;
    if (frame_ != nullptr) {
      g_CommandManagerHolder->UnbindWindow(frame_->m_hWnd, true);
      frame_->DestroyWindow();  // the frame deletes itself
    }
  }
  // A menu owned by the frame with the items given (ids, all enabled), top-level.
  ShownMenu* NewMenu(std::initializer_list<UINT> ids = {0x101, 0x102, 0x103}) {
    auto* menu = new ShownMenu;
    menu->PrepareTopLevel(Owner());
    for (UINT id : ids) {
      CString text;
      text.Format(L"Command %u", id);
      menu->InsertEntryEx(id, -1, text, nullptr, nullptr, 0, nullptr);
    }
    return menu;
  }
  HWND Owner() const { return frame_->m_hWnd; }
  RECT OwnerRect() const {
    RECT rc{};
    ::GetWindowRect(frame_->m_hWnd, &rc);
    return rc;
  }

  RecordingFrame* frame_ = nullptr;
  bool layered_ = false;
};

}  // namespace track_test

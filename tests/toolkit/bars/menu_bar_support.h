// What the menu-bar tests share: a frame (plain or MDI) that gives every message to its menu bar
// first and records what the bar consumed, the commands it received and the prepare-system-menu
// notifications; a fixture with the program's frame menu on such a frame, docked at the top; real
// keys and mouse events played from a worker thread while this thread pumps through the frame's
// PreTranslateMessage chain, as the program's message loop does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui_harness.h"
#include "menu.h"
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/menu_control_bar_probe.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"

namespace menubar_test {

struct KeySeen {
  UINT message;
  WPARAM key;
  bool consumed;
};

// The keys a host offered to its menu bar, and whether the bar took each.
struct KeyLog {
  bool Consumed(UINT message, WPARAM key) const {
    for (const KeySeen& k : keys)
      if (k.message == message && k.key == key) return k.consumed;
    return false;
  }
  bool Seen(UINT message, WPARAM key) const {
    for (const KeySeen& k : keys)
      if (k.message == message && k.key == key) return true;
    return false;
  }

  std::vector<KeySeen> keys;
};

template <class Base>
class RecordingFrame : public Base, public KeyLog {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
      const bool consumed = bar->TranslateFrameMessage(msg);
      if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        keys.push_back(KeySeen{msg->message, msg->wParam, consumed});
      if (consumed) return TRUE;
    }
    return Base::PreTranslateMessage(msg);
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (code == CN_COMMAND && id >= 0x8000 && id < 0xE000) {
      if (info == nullptr) commands.push_back(id);
      return TRUE;
    }
    return Base::OnCmdMsg(id, code, extra, info);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtMenuControlBar::g_nMsgPrepareSystemMenu) {
      ++prepared;
      preparedFor = reinterpret_cast<CWnd*>(lParam);
      return 0;
    }
    return Base::WindowProc(message, wParam, lParam);
  }

  CExtMenuControlBar* bar = nullptr;
  std::vector<UINT> commands;
  int prepared = 0;
  CWnd* preparedFor = nullptr;
};
using MenuFrame = RecordingFrame<CFrameWnd>;
using MdiMenuFrame = RecordingFrame<CMDIFrameWnd>;

// The open title menu's index; -1 when none is open.
inline int OpenTitleOf(CExtMenuControlBar* bar) {
  return CExtToolControlBar::g_bMenuTracking && CExtPopupMenuWnd::AnyMenuTracked() ? bar->GetMenuOpenIndex() : -1;
}

// Destroys and deletes the bar, then destroys its host unbound from the profile, and leaves no
// tracking state behind for the next test.
inline void DestroyBarAndHost(CExtMenuControlBar* bar, CWnd* host, const wchar_t* profile) {
  if (bar != nullptr) {
    if (bar->m_hWnd != nullptr) bar->DestroyWindow();
    delete bar;
  }
  if (host != nullptr && host->m_hWnd != nullptr) {
    g_CommandManagerHolder->UnbindWindow(host->m_hWnd, false);
    g_CommandManagerHolder->ClearProfileCommands(profile);
    host->DestroyWindow();
  }
  CExtToolControlBar::g_bMenuTracking = false;
  CExtToolControlBar::g_pTrackedButton = nullptr;
}

// ---- real input ----
struct Step {
  enum Kind { kKey, kMouse, kPause } kind;
  DWORD a = 0;
  POINT at{};
  bool up = false;
};
inline Step Down(WORD vk) { return Step{Step::kKey, vk, {}, false}; }
inline Step Up(WORD vk) { return Step{Step::kKey, vk, {}, true}; }
inline Step Wait(DWORD ms) { return Step{Step::kPause, ms}; }
inline Step Mouse(DWORD flags, POINT at) { return Step{Step::kMouse, flags, at}; }

inline DWORD WINAPI RunSteps(LPVOID param) {
  std::unique_ptr<std::vector<Step>> steps(static_cast<std::vector<Step>*>(param));
  const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  for (const Step& s : *steps) {
    if (s.kind == Step::kPause) {
      ::Sleep(s.a);
      continue;
    }
    INPUT in{};
    if (s.kind == Step::kKey) {
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = static_cast<WORD>(s.a);
      in.ki.dwFlags = s.up ? KEYEVENTF_KEYUP : 0;
    } else {
      in.type = INPUT_MOUSE;
      in.mi.dwFlags = s.a | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
      in.mi.dx = static_cast<LONG>((s.at.x * 65536LL + 32768) / w);
      in.mi.dy = static_cast<LONG>((s.at.y * 65536LL + 32768) / h);
    }
    ::SendInput(1, &in, sizeof in);
    ::Sleep(40);
  }
  return 0;
}

// Plays the steps (40 ms after each event) and pumps through the frame's pre-translation; with
// `asThread`, through the thread's own, which also hands the frame the keys of other top-level
// windows (the frame must be the thread's main window then).
inline void Play(CWnd* frame, std::vector<Step> steps, DWORD settleMs = 150, bool asThread = false) {
  HANDLE worker = ::CreateThread(nullptr, 0, &RunSteps, new std::vector<Step>(std::move(steps)), 0, nullptr);
  ASSERT_NE(worker, nullptr);
  const DWORD start = ::GetTickCount();
  auto pump = [&] {
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (asThread && AfxGetThread()->PreTranslateMessage(&m)) continue;
      if (!asThread && frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) &&
          CWnd::WalkPreTranslateTree(frame->m_hWnd, &m))
        continue;
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
  };
  for (;;) {
    const DWORD r = ::MsgWaitForMultipleObjects(1, &worker, FALSE, 20, QS_ALLINPUT);
    pump();
    if (r == WAIT_OBJECT_0) break;
    if (::GetTickCount() - start > 15000) {
      ADD_FAILURE() << "input worker did not finish";
      break;
    }
  }
  ::CloseHandle(worker);
  const DWORD settle = ::GetTickCount();
  while (::GetTickCount() - settle < settleMs) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    pump();
  }
}

inline std::vector<Step> Keys(std::initializer_list<WORD> keys) {
  std::vector<Step> steps;
  for (WORD k : keys) {
    steps.push_back(Down(k));
    steps.push_back(Up(k));
  }
  return steps;
}
inline std::vector<Step> Chord(WORD modifier, WORD key) { return {Down(modifier), Down(key), Up(key), Up(modifier)}; }
inline std::vector<Step> Click(POINT at) {
  return {Mouse(0, at), Mouse(MOUSEEVENTF_LEFTDOWN, at), Mouse(MOUSEEVENTF_LEFTUP, at)};
}
inline std::vector<Step> MoveTo(POINT at) { return {Mouse(0, at), Wait(60)}; }
inline std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// ---- the fixture ----
template <class Frame>
class MenuBarFixtureT : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"MenuBarTest";
  static constexpr UINT kBarId = 0xE850;

  void SetUp() override {
    MenuControlBarProbe::ResetAltState();
    auto* made = new Frame;  // deletes itself when its creation fails
    ASSERT_TRUE(made->Create(nullptr, L"Menu bar", WS_OVERLAPPEDWINDOW, CRect(60, 60, 660, 420)));
    frame = made;
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    ::SetMenu(frame->m_hWnd, menu);
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
    ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDR_MAINFRAME, false, true));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    if (!CreateBar()) return;
    frame->bar = bar;
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->UpdateWindow();
    ::SetForegroundWindow(frame->m_hWnd);
    ::SetFocus(frame->m_hWnd);
    ::SetCursorPos(5, 5);
    gui::Pump(100);
    // The titles have their places and the frame takes the input.
    gui::PumpUntil([&] {
      return ::GetForegroundWindow() == frame->m_hWnd &&
             (bar->GetButtonsCount() == 0 || !::IsRectEmpty(&bar->GetButton(0)->GetRect()));
    }, 2000);
  }

  virtual bool CreateBar() {
    if (bar == nullptr) bar = new CExtMenuControlBar;
    const bool created = bar->Create(L"Menu bar", frame, kBarId,
                                     WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    EXPECT_TRUE(created);
    if (!created) return false;
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    return true;
  }

  void TearDown() override {
    CExtToolControlBar::CloseAllButtonMenus();
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
    if (frame != nullptr) frame->bar = nullptr;
    DestroyBarAndHost(bar, frame, kProfile);
  }

  void Play(std::vector<Step> steps, DWORD settleMs = 150) { menubar_test::Play(frame, std::move(steps), settleMs); }

  // The title's centre on the screen.
  POINT TitleAt(int index) const {
    CRect rc(bar->GetButton(index)->GetRect());
    bar->ClientToScreen(&rc);
    return rc.CenterPoint();
  }
  CString Title(int index) const { return bar->GetButton(index)->GetText(); }
  // The open title menu's index; -1 when none is open.
  int OpenTitle() const { return OpenTitleOf(bar); }
  static CExtPopupMenuWnd* OpenMenu() { return g_PopupMenuSite.RootMenu(); }
  bool WaitOpen(int index) {
    return gui::PumpUntil([&] { return OpenTitle() == index && OpenMenu() != nullptr; }, 2000);
  }

  Frame* frame = nullptr;
  CExtMenuControlBar* bar = nullptr;
};

using MenuBarFixture = MenuBarFixtureT<MenuFrame>;

}  // namespace menubar_test

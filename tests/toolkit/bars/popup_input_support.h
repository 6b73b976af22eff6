// What the input tests of tracked menus share: real keys and mouse events sent by a worker
// thread while this thread pumps (the hooks run as this thread takes the events), and a fixture
// that tracks real menus (placed, painted, animated as the program's are) owned by the
// recording frame of the tracking tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "popup_track_support.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/sound_player_probe.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"

namespace input_test {

struct Step {
  enum Kind { kKey, kMouse, kPause, kUntil } kind;
  DWORD a = 0;  // virtual key, mouse flags or milliseconds
  POINT at{};
  bool up = false;
  int wheel = 0;                            // wheel delta of a mouse step
  const std::atomic<bool>* flag = nullptr;  // what an until step waits for
};
inline Step KeyDown(WORD vk) { return Step{Step::kKey, vk, {}, false}; }
inline Step KeyUp(WORD vk) { return Step{Step::kKey, vk, {}, true}; }
inline Step Mouse(DWORD flags, POINT at, int wheel = 0) { return Step{Step::kMouse, flags, at, false, wheel}; }
inline Step Pause(DWORD ms) { return Step{Step::kPause, ms}; }
// Holds the next input back until the pumping thread has seen what the flag marks (at most
// `ms`): a loaded machine may take longer than any fixed pause to handle the input before.
inline Step Until(const std::atomic<bool>& flag, DWORD ms = 5000) {
  return Step{Step::kUntil, ms, {}, false, 0, &flag};
}

inline DWORD WINAPI RunSteps(LPVOID param) {
  std::unique_ptr<std::vector<Step>> steps(static_cast<std::vector<Step>*>(param));
  const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  for (const Step& s : *steps) {
    INPUT in{};
    switch (s.kind) {
      case Step::kPause:
        ::Sleep(s.a);
        continue;
      case Step::kUntil:
        for (const DWORD start = ::GetTickCount(); !s.flag->load() && ::GetTickCount() - start < s.a;) ::Sleep(5);
        continue;
      case Step::kKey:
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = static_cast<WORD>(s.a);
        in.ki.dwFlags = s.up ? KEYEVENTF_KEYUP : 0;
        break;
      case Step::kMouse:
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = s.a | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        in.mi.dx = static_cast<LONG>((s.at.x * 65536LL + 32768) / w);
        in.mi.dy = static_cast<LONG>((s.at.y * 65536LL + 32768) / h);
        in.mi.mouseData = static_cast<DWORD>(s.wheel);
        break;
    }
    ::SendInput(1, &in, sizeof in);
  }
  return 0;
}

// Sends the steps and pumps (translating keys into characters) until they are all sent and
// their messages handled.
inline void Play(std::vector<Step> steps, DWORD settleMs = 120) {
  HANDLE worker = ::CreateThread(nullptr, 0, &RunSteps, new std::vector<Step>(std::move(steps)), 0, nullptr);
  ASSERT_NE(worker, nullptr);
  const DWORD start = ::GetTickCount();
  for (;;) {
    const DWORD r = ::MsgWaitForMultipleObjects(1, &worker, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
    if (r == WAIT_OBJECT_0) break;
    if (::GetTickCount() - start > 15000) {
      ADD_FAILURE() << "input worker did not finish";
      break;
    }
  }
  ::CloseHandle(worker);
  gui::Pump(settleMs);
}

// Keys pressed one after another, 40 ms apart (the hook drops presses closer than 20 ms).
inline std::vector<Step> Keys(std::initializer_list<WORD> keys) {
  std::vector<Step> steps;
  for (WORD k : keys) {
    steps.push_back(Pause(40));
    steps.push_back(KeyDown(k));
    steps.push_back(Pause(40));
    steps.push_back(KeyUp(k));
  }
  steps.push_back(Pause(40));
  return steps;
}
// One key with a modifier held.
inline std::vector<Step> Chord(WORD modifier, WORD key) {
  return {Pause(40), KeyDown(modifier), Pause(40), KeyDown(key), Pause(40), KeyUp(key), Pause(40), KeyUp(modifier),
          Pause(40)};
}
inline std::vector<Step> Click(POINT at) {
  return {Mouse(0, at), Pause(50), Mouse(MOUSEEVENTF_LEFTDOWN, at), Pause(50), Mouse(MOUSEEVENTF_LEFTUP, at), Pause(50)};
}
inline std::vector<Step> MoveTo(POINT at, DWORD pause = 50) { return {Mouse(0, at), Pause(pause)}; }

inline POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// Sounds asked of the player (the system calls replaced, so nothing sounds).
struct SoundLog {
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<std::wstring>& Played() {
    static std::vector<std::wstring> played;
    return played;
  }
  static BOOL WINAPI Record(LPCWSTR sound, HMODULE, DWORD) {
    std::lock_guard<std::mutex> guard(Lock());
    Played().push_back(sound != nullptr ? sound : L"");
    return TRUE;
  }
  // Waits (pumping) until the player's worker has played, then the sounds so far.
  static std::vector<std::wstring> Wait(size_t count) {
    gui::PumpUntil([&] {
      std::lock_guard<std::mutex> guard(Lock());
      return Played().size() >= count;
    }, 2000);
    std::lock_guard<std::mutex> guard(Lock());
    return Played();
  }
  // The same for one sound: the plays of it so far, after waiting for count of them.
  static std::vector<std::wstring> Of(const wchar_t* sound, size_t count) {
    const auto only = [sound] {
      std::lock_guard<std::mutex> guard(Lock());
      std::vector<std::wstring> same;
      for (const std::wstring& played : Played())
        if (played == sound) same.push_back(played);
      return same;
    };
    gui::PumpUntil([&] { return only().size() >= count; }, 2000);
    return only();
  }
  static void Clear() {
    std::lock_guard<std::mutex> guard(Lock());
    Played().clear();
  }
};

class InputTest : public track_test::TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    previousCalls_ = soundprobe::SetSystemCalls(nullptr);
    soundprobe::SystemCalls calls = previousCalls_;
    calls.playSound = &SoundLog::Record;
    soundprobe::SetSystemCalls(&calls);
    SoundLog::Clear();
    // Keys reach the owner frame's thread; the pointer starts away from where menus appear.
    ::SetCursorPos(20, 20);
  }
  void TearDown() override {
    CExtToolControlBar::g_bMenuTracking = false;
    CExtPopupBaseWnd::g_defaultAnimationKind = 0;
    TrackTest::TearDown();
    soundprobe::SetSystemCalls(&previousCalls_);
  }
  // A real menu owned by the frame, with standalone items of these texts ("-" a separator).
  CExtPopupMenuWnd* NewMenu(std::initializer_list<const wchar_t*> texts, UINT firstId = 0x201,
                            CExtPopupMenuWnd* object = nullptr) {
    CExtPopupMenuWnd* menu = object != nullptr ? object : new CExtPopupMenuWnd;
    menu->PrepareTopLevel(Owner());
    Fill(menu, texts, firstId);
    return menu;
  }
  static void Fill(CExtPopupMenuWnd* menu, std::initializer_list<const wchar_t*> texts, UINT firstId) {
    UINT id = firstId;
    for (const wchar_t* text : texts) {
      if (std::wstring(text) == L"-") menu->InsertEntryEx(0, -1, nullptr, nullptr, nullptr, 0, nullptr);
      else menu->InsertEntryEx(id++, -1, text, nullptr, nullptr, 0, nullptr);
    }
  }
  // A sub-menu item with the texts as its items; its index.
  static int AddSubmenu(CExtPopupMenuWnd* menu, const wchar_t* text, std::initializer_list<const wchar_t*> texts,
                        UINT firstId) {
    menu->InsertEntryEx(CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId, -1, text, nullptr, nullptr, 0, nullptr);
    const int index = menu->ItemCount() - 1;
    Fill(menu->ItemSubmenu(index), texts, firstId);
    return index;
  }
  // A menu of new profile commands ("Command <id>"), all basic but `rare`: without usage counts a
  // command that is not basic is rarely used, and a collapsed menu hides it. Null on a failure.
  CExtPopupMenuWnd* NewCommandMenu(std::initializer_list<UINT> ids, UINT rare) {
    for (UINT id : ids) {
      CExtCmdItem* cmd = g_CommandManagerHolder->NewCommand(kProfile, id);
      if (cmd == nullptr) {
        ADD_FAILURE() << "no command " << id;
        return nullptr;
      }
      cmd->m_strMenuText.Format(L"Command %u", id);
      cmd->SetBasic(id != rare);
    }
    auto* menu = new CExtPopupMenuWnd;
    menu->PrepareTopLevel(Owner());
    for (UINT id : ids) {
      if (!menu->InsertEntry(id, -1, nullptr, nullptr, nullptr)) {
        ADD_FAILURE() << "entry " << id << " not inserted";
        delete menu;
        return nullptr;
      }
    }
    return menu;
  }
  // Tracks at the point and waits until the show is done and the menu takes input.
  bool Track(CExtPopupMenuWnd* menu, UINT flags = 0, int x = 300, int y = 200, UINT* id = nullptr) {
    if (!menu->TrackAt(flags, x, y, nullptr, 0, nullptr, id, false)) return false;
    return gui::PumpUntil([&] { return menu->IsAnimationDone() && g_PopupMenuSite.AnimatingMenu() == nullptr; }, 3000);
  }
  // The item's rectangle on the screen.
  static RECT ItemOnScreen(CExtPopupMenuWnd* menu, int index) {
    RECT rc{};
    menu->GetItemRect(index, &rc, true);
    menu->ClientToScreen(&rc);
    return rc;
  }
  static bool Open(CExtPopupMenuWnd* menu) { return menu != nullptr && ::IsWindow(menu->GetSafeHwnd()); }

  soundprobe::SystemCalls previousCalls_;
};

}  // namespace input_test

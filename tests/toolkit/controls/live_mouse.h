// Real mouse input played from a worker thread, for live tests: the thread under test sits in a
// control's tracking loop while a button is held, so the input cannot come from it. A probe step
// sends WM_APP to a window of the test thread, which handles it inside that loop; an until step
// sends it WM_APP + 1 until the window answers non-zero, so the input goes on once the thread
// under test has reached a state, however long that takes it.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gui_harness.h"
#include "mouse_send.h"

namespace livemouse {

struct InputStep {
  enum Kind { Move, Down, Up, Wait, Probe, Until } kind;
  POINT screen;
  DWORD ms;
  HWND probe = nullptr;  // Probe: sends WM_APP (ms as the probe's number) and waits for it
};

// How long an until step asks at most: a state never reached fails the test, not hangs it.
constexpr DWORD kUntilLimitMs = 5000;

inline DWORD WINAPI RunSteps(LPVOID param) {
  auto* steps = static_cast<std::vector<InputStep>*>(param);
  for (const InputStep& s : *steps) {
    switch (s.kind) {
      case InputStep::Move: SendMouse(0, s.screen); break;
      case InputStep::Down: SendMouse(MOUSEEVENTF_LEFTDOWN, s.screen); break;
      case InputStep::Up: SendMouse(MOUSEEVENTF_LEFTUP, s.screen); break;
      case InputStep::Wait: break;
      case InputStep::Probe: ::SendMessageW(s.probe, WM_APP, s.ms, 0); continue;
      case InputStep::Until: {
        const DWORD start = ::GetTickCount();
        while (!::SendMessageW(s.probe, WM_APP + 1, 0, 0) && ::GetTickCount() - start < kUntilLimitMs) ::Sleep(5);
        continue;
      }
    }
    ::Sleep(s.ms);
  }
  delete steps;
  return 0;
}

// Plays the steps and pumps until they are done and the input has been handled.
inline void Play(std::vector<InputStep> steps) {
  HANDLE thread = ::CreateThread(nullptr, 0, &RunSteps, new std::vector<InputStep>(std::move(steps)), 0, nullptr);
  ASSERT_NE(thread, nullptr);
  gui::PumpUntil([&] { return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 20000);
  ::CloseHandle(thread);
  gui::Pump(150);
}

inline InputStep MoveTo(POINT p, DWORD ms = 60) { return {InputStep::Move, p, ms}; }
inline InputStep Down(POINT p, DWORD ms = 60) { return {InputStep::Down, p, ms}; }
inline InputStep Up(POINT p, DWORD ms = 60) { return {InputStep::Up, p, ms}; }
inline InputStep Wait(DWORD ms) { return {InputStep::Wait, {}, ms}; }
inline InputStep Probe(HWND wnd, int number) { return {InputStep::Probe, {}, static_cast<DWORD>(number), wnd}; }
inline InputStep Until(HWND wnd) { return {InputStep::Until, {}, 0, wnd}; }

// One wheel notch (or more) at a screen point.
inline void SendWheel(POINT screen, int delta) {
  SendMouse(0, screen);
  ::Sleep(60);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = static_cast<DWORD>(delta);
  ::SendInput(1, &input, sizeof(INPUT));
  ::Sleep(60);
}

}  // namespace livemouse

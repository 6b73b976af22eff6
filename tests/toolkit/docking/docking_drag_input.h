// A script of real input (SendInput) played by a worker thread while the test thread pumps, so
// that a drag loop running inside a message handler of the test thread sees it. Steps may also
// run a function on the worker (a screen capture, a reading taken mid-drag).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "bar_probes.h"
#include "gui_harness.h"

namespace dragtest {

struct InputStep {
  enum Kind { Move, LeftDown, LeftUp, RightDown, RightUp, KeyDown, KeyUp, Wait, Call };
  InputStep(Kind kind, POINT at, WORD vk = 0, DWORD ms = 0) : kind(kind), at(at), vk(vk), ms(ms) {}
  Kind kind;
  POINT at;
  WORD vk;
  DWORD ms;
  std::function<void()> call;
  std::function<POINT()> find;  // a move's point, found when the step plays
};

class InputScript {
 public:
  InputScript& MoveTo(POINT at) { return Add(InputStep{InputStep::Move, at}); }
  // Moves in `steps` even steps from the last point to `to`.
  InputScript& GlideTo(POINT to, int steps = 6) {
    const POINT from = last_;
    for (int i = 1; i <= steps; ++i)
      MoveTo(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    return *this;
  }
  // Moves to a point found when the step plays (a window that shows up mid-drag).
  InputScript& MoveToFound(std::function<POINT()> find) {
    InputStep step{InputStep::Move, last_};
    step.find = std::move(find);
    steps_.push_back(std::move(step));
    return *this;
  }
  InputScript& LeftDown() { return Add(InputStep{InputStep::LeftDown, last_}); }
  InputScript& LeftUp() { return Add(InputStep{InputStep::LeftUp, last_}); }
  InputScript& RightDown() { return Add(InputStep{InputStep::RightDown, last_}); }
  InputScript& RightUp() { return Add(InputStep{InputStep::RightUp, last_}); }
  InputScript& Key(WORD vk) { return KeyDown(vk).KeyUp(vk); }
  InputScript& KeyDown(WORD vk) { return Add(InputStep{InputStep::KeyDown, last_, vk}); }
  InputScript& KeyUp(WORD vk) { return Add(InputStep{InputStep::KeyUp, last_, vk}); }
  InputScript& Wait(DWORD ms) { return Add(InputStep{InputStep::Wait, last_, 0, ms}); }
  InputScript& Call(std::function<void()> call) {
    InputStep step{InputStep::Call, last_};
    step.call = std::move(call);
    return Add(std::move(step));
  }

  // Plays the script on a worker while this thread pumps; lets the windows settle afterwards.
  void Play(DWORD settleMs = 200) {
    HANDLE worker = ::CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    bartest::FinishInput(worker, 30000, settleMs);
  }

 private:
  InputScript& Add(InputStep step) {
    if (step.kind == InputStep::Move) last_ = step.at;
    steps_.push_back(std::move(step));
    return *this;
  }

  static DWORD WINAPI Run(LPVOID param) {
    // Buttons act where the last move went (a found point included).
    POINT at{0, 0};
    for (const InputStep& step : static_cast<InputScript*>(param)->steps_) {
      switch (step.kind) {
        case InputStep::Move:
          at = step.find ? step.find() : step.at;
          gui::SendScreenMouse(0, at);
          break;
        case InputStep::LeftDown: gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, at); break;
        case InputStep::LeftUp: gui::SendScreenMouse(MOUSEEVENTF_LEFTUP, at); break;
        case InputStep::RightDown: gui::SendScreenMouse(MOUSEEVENTF_RIGHTDOWN, at); break;
        case InputStep::RightUp: gui::SendScreenMouse(MOUSEEVENTF_RIGHTUP, at); break;
        case InputStep::KeyDown: gui::SendKeyInput(step.vk, false); break;
        case InputStep::KeyUp: gui::SendKeyInput(step.vk, true); break;
        case InputStep::Wait: ::Sleep(step.ms); continue;
        case InputStep::Call: step.call(); continue;
      }
      ::Sleep(2 * gui::kInputPauseMs);
    }
    return 0;
  }

  std::vector<InputStep> steps_;
  POINT last_{0, 0};
};

}  // namespace dragtest

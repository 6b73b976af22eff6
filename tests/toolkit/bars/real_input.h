// One real mouse or key event sent to the system's input queue, for the bars tests that press
// and move from a worker thread while the test thread pumps.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "framework/afxwin.h"
#include "gui_harness.h"

namespace realinput {

// A mouse event at a screen point (flags 0 for a plain move).
inline void SendMouse(DWORD flags, POINT at) { gui::SendScreenMouse(flags, at); }

inline void SendKey(WORD vk, bool up) { gui::SendKeyInput(vk, up); }

// Runs the script (its sends and pauses) on a worker thread while this thread pumps, since the
// bars' tracking loops and hooks run in this thread; then lets the last messages settle.
inline void PlayWhilePumping(const std::function<void()>& script, DWORD settleMs) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    script();
    done = true;
  });
  EXPECT_TRUE(gui::PumpUntil([&] { return done.load(); }, 30000)) << "the input script did not finish";
  worker.join();
  gui::Pump(settleMs);
}

}  // namespace realinput

// The one way control bars, floating frames, scrollable windows and buttons take and give up the
// mouse capture, so that a derived class can watch or redirect it.
#pragma once

#include <windows.h>

class CExtMouseCaptureSink {
 public:
  virtual ~CExtMouseCaptureSink() = default;
  // Sets the system mouse capture to the window.
  virtual void SetCapture(HWND hWnd);

  static HWND GetCapture() { return ::GetCapture(); }
  static void ReleaseCapture() { ::ReleaseCapture(); }
};

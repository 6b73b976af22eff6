// Layered windows in tests: a display that blends them, and a log of the alphas they are given.
#pragma once

#include <vector>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace alphalog {

// A display that blends layered windows (Wine's plain X display does not) on a screen of the given
// depth, while it lives; with `layeredWindows` the holder also takes layered windows for usable.
// On leaving every screen fact is cleared, those a test set in between too, and the holder's own
// verdict on layered windows put back.
class BlendingDisplay {
 public:
  explicit BlendingDisplay(int bitsPerPixel, bool layeredWindows = false)
      : m_usable(g_PaintManagerHolder.m_layeredWindowsUsable) {
    g_PaintManagerHolder.m_facts.bitsPerPixel = bitsPerPixel;
    g_PaintManagerHolder.m_facts.layeredAlpha = true;
    if (layeredWindows) g_PaintManagerHolder.m_layeredWindowsUsable = true;
  }
  ~BlendingDisplay() {
    g_PaintManagerHolder.m_facts.Clear();
    g_PaintManagerHolder.m_layeredWindowsUsable = m_usable;
  }
  BlendingDisplay(const BlendingDisplay&) = delete;
  BlendingDisplay& operator=(const BlendingDisplay&) = delete;

 private:
  const bool m_usable;
};

// Notes the alphas given to layered windows through the paint-manager holder's
// SetLayeredWindowAttributes while a log lives, passing every call on to the real function.
class AlphaLog {
 public:
  AlphaLog() {
    Alphas().clear();
    Real() = g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes;
    g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = &Record;
  }
  ~AlphaLog() { g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = Real(); }
  AlphaLog(const AlphaLog&) = delete;
  AlphaLog& operator=(const AlphaLog&) = delete;

  static std::vector<int>& Alphas() {
    static std::vector<int> alphas;
    return alphas;
  }

 private:
  using Fn = CExtPaintManager::CExtPaintManagerAutoPtr::SetLayeredWindowAttributesFn;
  static Fn& Real() {
    static Fn real = nullptr;
    return real;
  }
  static BOOL WINAPI Record(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    Alphas().push_back(alpha);
    return Real() != nullptr ? Real()(hwnd, key, alpha, flags) : TRUE;
  }
};

}  // namespace alphalog

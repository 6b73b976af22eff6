// Notes the alphas given to layered windows through the paint-manager holder's
// SetLayeredWindowAttributes while a log lives, passing every call on to the real function.
#pragma once

#include <vector>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace alphalog {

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

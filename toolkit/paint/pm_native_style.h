// What the native theme's drawing rows share: the window an object draws its style for, and a visual-style class opened for one drawing.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/ux_theme.h"

namespace extpaint::native {

// The handle of the window an object draws its visual style for, null when it is not a window.
inline HWND ThemedWindowOf(CObject* object) {
  CWnd* wnd = extpaint::WindowOf(object);
  return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
}

// A visual-style class opened for a window for the length of a scope (through the holder's
// wrapper); `ok` stays true while every part drawn through it succeeds.
class StyleScope {
 public:
  StyleScope(HWND hWnd, LPCWSTR classList) : m_ux(g_PaintManagerHolder.m_UxTheme) {
    const auto& missing = g_PaintManagerHolder.m_facts.missingStyleClass;
    const bool absent = missing && classList != nullptr && *missing == classList;
    m_open = !absent && hWnd != nullptr && ::IsWindow(hWnd) && m_ux.OpenThemeData(hWnd, classList) != nullptr;
  }
  ~StyleScope() {
    if (m_open) m_ux.CloseThemeData(false);
  }
  StyleScope(const StyleScope&) = delete;
  StyleScope& operator=(const StyleScope&) = delete;

  bool open() const { return m_open; }
  bool Draw(CDC& dc, int part, int state, const RECT& rc) {
    ok = ok && m_ux.DrawThemeBackground(nullptr, dc.GetSafeHdc(), part, state, &rc, &rc) == S_OK;
    return ok;
  }
  // The part's true size; 0 x 0 when the call fails.
  SIZE TrueSize(HDC dc, int part, int state) {
    SIZE size{};
    if (m_ux.GetThemePartSize(dc, part, state, nullptr, TS_TRUE, &size) != S_OK) size = SIZE{};
    return size;
  }
  // A colour property of a part; false when the style has none.
  bool Color(int part, int state, int property, COLORREF& color) {
    return m_ux.GetThemeColor(part, state, property, &color) == S_OK;
  }
  bool ok = true;

 private:
  CExtUxTheme& m_ux;
  bool m_open = false;
};

}  // namespace extpaint::native

// Visual-style parts of control elements, opened and closed around one drawing.
#include "toolkit/paint/pm_styled_part.h"

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"

namespace extpaint {

bool ControlsStyled() { return g_PaintManagerHolder.IsControlsThemed(true); }

bool ControlsStyledFor(CExtPaintManager& pm) { return ControlsStyled() && pm.AllowsControlStyles(); }

// A source with a window of its own uses that one; the owner bar is asked only for a bar button
// without one. A null result is usable: StyledPart then opens the style for the desktop window.
HWND StyleWindowOf(CObject* source, bool barButtons) {
  CWnd* window = WindowOf(source);
  if (window == nullptr && barButtons && IsSourceKindOf(source, "CExtBarButton"))
    window = WindowOf(QueryOf(source).PaintQueryOwnerBar());
  return window ? window->m_hWnd : nullptr;
}

// When nothing opens, m_open stays false and the drawing and measuring methods return false, so a
// caller can go straight to its unstyled path. The theme handle itself stays in the holder's
// shared wrapper, not in this object.
StyledPart::StyledPart(HWND window, LPCWSTR classList) {
  if (!ControlsStyled()) return;
  // A class the style lacks (a fact set in place of the system's answer) fails to open.
  const auto& missing = g_PaintManagerHolder.m_facts.missingStyleClass;
  if (missing && classList != nullptr && *missing == classList) return;
  m_open = g_PaintManagerHolder.m_UxTheme.OpenThemeData(window ? window : ::GetDesktopWindow(), classList) != nullptr;
}

StyledPart::~StyledPart() {
  if (m_open) g_PaintManagerHolder.m_UxTheme.CloseThemeData(false);
}

bool StyledPart::Draw(CDC& dc, int part, int state, const RECT& rc, const RECT* clip) {
  // The wrapper reads a missing clip as an empty one: the drawing rectangle clips by default.
  return m_open && g_PaintManagerHolder.m_UxTheme.DrawThemeBackground(nullptr, dc.GetSafeHdc(), part, state, &rc,
                                                                      clip ? clip : &rc) == S_OK;
}

// The answer goes to a local first, so a failed call leaves the caller's size, such as a preset
// default, untouched.
bool StyledPart::TrueSize(CDC& dc, int part, int state, SIZE& size) {
  SIZE got{};
  if (!m_open ||
      g_PaintManagerHolder.m_UxTheme.GetThemePartSize(dc.GetSafeHdc(), part, state, nullptr, TS_TRUE, &got) != S_OK)
    return false;
  size = got;
  return true;
}

bool StyledPart::SizeIn(CDC& dc, int part, int state, const RECT& rc, THEMESIZE kind, SIZE& size) {
  SIZE got{};
  if (!m_open || g_PaintManagerHolder.m_UxTheme.GetThemePartSize(dc.GetSafeHdc(), part, state, &rc, kind, &got) != S_OK)
    return false;
  size = got;
  return true;
}

// The facts come before the system's answer: styleWithoutInts makes every property missing, even
// when styleIntValue is set. A given value still needs an open part and a bound GetThemeInt.
bool StyledPart::Int(int part, int state, int property, int& value) {
  CExtUxTheme& ux = g_PaintManagerHolder.m_UxTheme;
  FARPROC fn = ux.BoundFunction("GetThemeInt");
  if (!m_open || fn == nullptr || g_PaintManagerHolder.m_facts.styleWithoutInts.value_or(false)) return false;
  if (const auto& given = g_PaintManagerHolder.m_facts.styleIntValue) {
    value = *given;
    return true;
  }
  int got = 0;
  // The bound pointer is untyped, so this signature and its WINAPI convention must match the
  // system function exactly.
  if (ExtEntryAs<HRESULT(WINAPI*)(HTHEME, int, int, int, int*)>(fn)(ux.GetThemeHandle(), part, state, property, &got) !=
      S_OK)
    return false;
  value = got;
  return true;
}

}  // namespace extpaint

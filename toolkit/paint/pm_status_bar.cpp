// Status bars in the native theme: the visual style's "STATUS" class draws the background and
// the panes (the last one as the gripper pane); separators are part of the style's panes.
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"
#include "toolkit/paint/paint_source.h"

using extpaint::native::StyleScope;
using extpaint::native::ThemedWindowOf;

namespace {

constexpr int kStatusPartPane = 1;
constexpr int kStatusPartGripperPane = 2;

}  // namespace

bool CExtPaintManagerNativeXP::DrawStatusBarBackground(CDC* dc, const RECT* rc, CObject* bar, LPARAM /*value*/) {
  if (!StylesActive() || dc == nullptr || rc == nullptr) return false;
  StyleScope style(ThemedWindowOf(bar), L"STATUS");
  // Without the class nothing would be drawn: the bar's own fill serves instead.
  if (!style.open()) return false;
  style.Draw(*dc, 0, 0, *rc);
  return true;
}

bool CExtPaintManagerNativeXP::DrawStatusBarPane(CDC* dc, int pane, const RECT* rc, CObject* bar,
                                                 LPARAM /*value*/) {
  if (!StylesActive() || dc == nullptr || rc == nullptr) return false;
  StyleScope style(ThemedWindowOf(bar), L"STATUS");
  if (!style.open()) return false;
  const bool last = pane + 1 == extpaint::QueryOf(bar).PaintQueryPaneCount();
  style.Draw(*dc, last ? kStatusPartGripperPane : kStatusPartPane, 0, *rc);
  return true;
}

bool CExtPaintManagerNativeXP::DrawStatusBarSeparator(CDC* /*dc*/, int /*pane*/, const RECT* /*previous*/,
                                                      const RECT* /*current*/, CObject* /*bar*/, LPARAM /*value*/) {
  return StylesActive();
}

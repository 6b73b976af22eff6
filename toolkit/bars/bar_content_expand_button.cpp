/*
 * Measures and draws the chevron that stands for a bar's hidden buttons, and works out the flags
 * its menu opens with. The theme is asked first for the size and does the drawing; a fixed
 * thickness serves when it gives no size. The hidden list, filled from outside, affects only the
 * look here: with neither hidden buttons nor a bars menu to offer, the chevron is drawn disabled.
 */
#include "toolkit/bars/bar_content_expand_button.h"

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

// Dynamic creation makes a chevron that no bar owns yet.
CObject* CExtBarContentExpandButton::CreateObject() { return new CExtBarContentExpandButton(nullptr); }
FW_IMPLEMENT_RUNTIMECLASS(CExtBarContentExpandButton, CExtBarButton, 0xFFFF, &CExtBarContentExpandButton::CreateObject)

namespace {
// As a signed number the id is negative, so the base class never looks up an icon for it.
constexpr UINT kChevronCmdId = static_cast<UINT>(-66);
constexpr int kChevronThickness = 11;
}  // namespace

CExtBarContentExpandButton::CExtBarContentExpandButton(CExtToolControlBar* bar) : CExtBarButton(bar, 0, 0) {
  SetCmdId(kChevronCmdId, false, false);
  EnableAnimation(false);
}

CExtBarContentExpandButton::~CExtBarContentExpandButton() { m_hiddenButtons.RemoveAll(); }

// Valid indexes run from 0 to the count less one; anything else gives null, so with three hidden
// buttons index 3 is null.
CExtBarButton* CExtBarContentExpandButton::GetHiddenAt(int index) const {
  if (index < 0 || index >= GetHiddenCount()) return nullptr;
  return m_hiddenButtons[index];
}

SIZE CExtBarContentExpandButton::CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) {
  SIZE size{};
  if (!g_PaintManagerHolder->MeasureChevronButton(size, proposed, &dc, horizontal, this, 0)) {
    size = horizontal ? SIZE{kChevronThickness, proposed.cy} : SIZE{proposed.cx, kChevronThickness};
  }
  // The base calculation is replaced entirely, so the size must be stored here as well as
  // returned.
  SetLayoutSize(size);
  return size;
}

UINT CExtBarContentExpandButton::GetTrackAlignment() const {
  UINT flags = CExtBarButton::GetTrackAlignment();
  CExtToolControlBar* bar = OwnerBar();
  // The layout bit is set or cleared explicitly, so whatever the base class returned for it
  // doesn't matter.
  if (bar != nullptr && bar->ChevronMirrorsButtons()) flags |= CExtPopupMenuWnd::kTrackToolLayout;
  else flags &= ~CExtPopupMenuWnd::kTrackToolLayout;
  flags &= ~CExtPopupMenuWnd::kTrackCombineMask;
  if (g_PaintManagerHolder->IsChevronFlat()) flags |= CExtPopupMenuWnd::kTrackCombineByTheme;
  return flags;
}

void CExtBarContentExpandButton::Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) {
  if (!IsPaintable(dc)) return;
  if (DrawAnimationFrame(dc)) return;
  if (paintParents) PaintParentChain(dc);
  const RECT& rect = GetRect();
  if (::IsRectEmpty(&rect)) return;
  CExtToolControlBar* bar = OwnerBar();
  const bool customizing = bar != nullptr && bar->IsInCustomizationMode();
  const bool hasContent =
      (bar != nullptr && (bar->GetBarFlags() & CExtToolControlBar::kBarChevronOffersBarsMenu)) || GetHiddenCount() > 0;
  const bool enabled = !IsDisabled() || customizing;
  const bool pushed = enabled && hasContent && IsPressed() && !customizing;
  // The hover look is dropped while any menu is tracked, as it is for ordinary buttons.
  const bool hover = enabled && hasContent && IsHover() && !CExtToolControlBar::g_bMenuTracking &&
                     !CExtPopupMenuWnd::AnyMenuTracked() && !customizing;
  g_PaintManagerHolder->DrawToolbarChevron(dc, rect, IsHorizontalLayout(), GetHiddenCount() == 0, enabled && hasContent,
                                           pushed, hover, this, 0, !hover && !pushed);
  if (paintChildren) PaintChildren(dc, childFlag);
}

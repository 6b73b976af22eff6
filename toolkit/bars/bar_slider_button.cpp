// The slider button's values, the geometry of its parts, its size and the base behaviour it
// switches off (menus, child windows, command delivery).
#include "toolkit/bars/bar_slider_button.h"

#include <algorithm>

#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/richcontent/rich_draw_text.h"
#include "toolkit/richcontent/rich_layout.h"

IMPLEMENT_DYNCREATE(CExtBarSliderButton, CExtBarButton)

namespace {
// What a caption adds along the bar (horizontal) or across it (vertical) besides its own size.
constexpr int kCaptionGapH = 6;
constexpr int kCaptionGapV = 3;
// What the bar's default button size gives up as the floor of a slider without a caption.
constexpr int kDefaultSizeShrink = 7;
// The frame around the content of a slider with a label, and across one without.
constexpr int kLabelFrame = 6;
constexpr int kBareFrame = 4;
}  // namespace

CExtBarSliderButton::CExtBarSliderButton() : CExtBarSliderButton(nullptr, 0, 0, 0, 0, 0, 0, 0, 50, 50) {}

CExtBarSliderButton::CExtBarSliderButton(CExtToolControlBar* bar, UINT cmdId, DWORD style, ULONG totalRange,
                                         ULONG position, ULONG pageSize, int arrowExtentH, int arrowExtentV,
                                         int controlExtentH, int controlExtentV)
    : CExtBarButton(bar, cmdId, style),
      m_scrollTotalRange(totalRange),
      m_scrollPosition(position),
      m_scrollPageSize(pageSize),
      m_arrowExtentH(arrowExtentH),
      m_arrowExtentV(arrowExtentV),
      m_controlExtentH(controlExtentH),
      m_controlExtentV(controlExtentV) {}

// ---- values ----

ULONG CExtBarSliderButton::SetScrollTotalRange(ULONG range) {
  const ULONG old = m_scrollTotalRange;
  m_scrollTotalRange = range;
  // With arrows the maximum is range - page, below the range itself: clamping to the range
  // alone would leave the thumb past the end of its track.
  const ULONG maximum = GetScrollMaxPosition();
  if (GetScrollPosition() > maximum) SetScrollPosition(maximum);
  RecalcSliderParts();
  return old;
}

ULONG CExtBarSliderButton::SetScrollPosition(ULONG position) { return StoreAndRecalc(m_scrollPosition, position); }

ULONG CExtBarSliderButton::SetScrollPageSize(ULONG pageSize) { return StoreAndRecalc(m_scrollPageSize, pageSize); }

int CExtBarSliderButton::SetArrowExtentH(int extent) { return StoreAndRecalc(m_arrowExtentH, extent); }

int CExtBarSliderButton::SetArrowExtentV(int extent) { return StoreAndRecalc(m_arrowExtentV, extent); }

int CExtBarSliderButton::SetControlExtentH(int extent) { return StoreAndRecalc(m_controlExtentH, extent); }

int CExtBarSliderButton::SetControlExtentV(int extent) { return StoreAndRecalc(m_controlExtentV, extent); }

ULONG CExtBarSliderButton::GetScrollMaxPosition() const {
  const ULONG range = GetScrollTotalRange();
  const ULONG page = GetScrollPageSize();
  if (page >= range) return 0;
  // The rule follows the dock side even for a button that keeps its horizontal layout.
  const bool vertical = m_ownerBar != nullptr && m_ownerBar->IsDockedVertically();
  const int arrow = vertical ? GetArrowExtentV() : GetArrowExtentH();
  return arrow < 1 ? range : range - page;
}

CRect CExtBarSliderButton::GetSliderPartRect(int part) const {
  if (part < 0 || part >= kPartCount) return CRect(0, 0, 0, 0);
  return CRect(m_partRects[part]);
}

bool CExtBarSliderButton::IsPartLayoutHorizontal() const {
  return m_ownerBar == nullptr || !m_ownerBar->IsDockedVertically() || KeepsHorizontalLayout();
}

bool CExtBarSliderButton::IsSliderActive() const {
  const bool customize = m_ownerBar != nullptr && m_ownerBar->IsInCustomizationMode();
  if (IsDisabled() && !customize) return false;
  const ULONG range = GetScrollTotalRange();
  return GetScrollPageSize() < range && range != 0;
}

// ---- geometry ----

void CExtBarSliderButton::SetRect(const RECT& rect) {
  if (CExtAnimationSite* site = GetAnimationSite()) site->StopAnimationTimer(this);
  ClearAnimationImages();
  SetAnimationRect(rect);
  m_rect = rect;
  RecalcSliderParts();
}

void CExtBarSliderButton::RecalcSliderParts() {
  if (CExtAnimationSite* site = GetAnimationSite()) site->StopAnimationTimer(this);
  ClearAnimationImages();
  for (RECT& part : m_partRects) part = RECT{};
  const CRect r(GetRect());
  const bool horizontal = IsPartLayoutHorizontal();
  const int e = horizontal ? GetControlExtentH() : GetControlExtentV();
  CRect label(r), control(r);
  if (horizontal) {
    label.right -= e;
    control.left = r.right - e;
  } else {
    label.bottom -= e;
    control.top = r.bottom - e;
  }
  m_partRects[kPartLabel] = label;
  m_partRects[kPartControl] = control;

  const int a = horizontal ? GetArrowExtentH() : GetArrowExtentV();
  CRect track(control), back(control), forward(control);
  if (horizontal) {
    track.DeflateRect(a, 0);
    back.right = back.left + a;
    forward.left = forward.right - a;
  } else {
    track.DeflateRect(0, a);
    back.bottom = back.top + a;
    forward.top = forward.bottom - a;
  }
  m_partRects[kPartTrack] = track;
  m_partRects[kPartArrowBack] = back;
  m_partRects[kPartArrowForward] = forward;

  const ULONG p = GetScrollPosition(), s = GetScrollPageSize(), t = GetScrollTotalRange();
  const ULONG m = GetScrollMaxPosition();
  const int trackLength = horizontal ? track.Width() : track.Height();
  if (trackLength < kMinThumbExtent || m == 0) return;
  int thumbLength = 0;
  if (s == 0) {
    thumbLength = a != 0 ? a : kMinThumbExtent;
  } else {
    thumbLength = ::MulDiv(trackLength, static_cast<int>(s), static_cast<int>(t));
    if (thumbLength == 0) return;
  }
  // An arrow longer than its track would otherwise give a thumb sticking out of it.
  thumbLength = std::min(std::max(thumbLength, static_cast<int>(kMinThumbExtent)), trackLength);
  CRect thumb(track);
  const int offset = ::MulDiv(trackLength - thumbLength, static_cast<int>(p), static_cast<int>(m));
  if (horizontal) {
    thumb.right = thumb.left + thumbLength;
    thumb.OffsetRect(offset, 0);
  } else {
    thumb.bottom = thumb.top + thumbLength;
    thumb.OffsetRect(0, offset);
  }
  m_partRects[kPartThumb] = thumb;
  if (p != 0) {
    CRect pageBack(track);
    (horizontal ? pageBack.right : pageBack.bottom) = horizontal ? thumb.left : thumb.top;
    m_partRects[kPartPageBack] = pageBack;
  }
  if (p < m) {
    CRect pageForward(track);
    (horizontal ? pageForward.left : pageForward.top) = horizontal ? thumb.right : thumb.bottom;
    m_partRects[kPartPageForward] = pageForward;
  }
}

// ---- size ----

SIZE CExtBarSliderButton::CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) {
  const bool vertical = !horizontal && !KeepsHorizontalLayout();
  m_layoutSize = proposed;
  if (CommandItem() == nullptr) return m_layoutSize;
  CSize icon(0, 0);
  CExtCmdIcon* cmdIcon = GetIcon();
  if (cmdIcon != nullptr && !cmdIcon->IsBlank()) {
    icon = cmdIcon->GetPixelSize();
    if (UsesLargeIcons()) icon = CSize(icon.cx * 2, icon.cy * 2);
  }
  const CString text = GetText();
  CSize size(0, 0);
  if (!text.IsEmpty()) {
    CRect measured(0, 0, 0, 0);
    DrawRichText(kRichTextDetect, vertical ? 90 : 0, dc.GetSafeHdc(), text, text.GetLength(), &measured,
                 DT_CALCRECT | DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    if (!vertical) size = CSize(icon.cx + measured.Width() + kCaptionGapH, std::max<int>(icon.cy, measured.Height()));
    else size = CSize(std::max<int>(icon.cx, measured.Width()), icon.cy + measured.Height() + kCaptionGapV);
  } else {
    // A command item comes from the bar window's profile, so the bar is there.
    const CSize floor = m_ownerBar->GetDefaultButtonSize();
    if (!vertical) size = CSize(icon.cx, std::max<int>(icon.cy, floor.cy - kDefaultSizeShrink));
    else size = CSize(std::max<int>(icon.cx, floor.cx - kDefaultSizeShrink), icon.cy);
  }
  if (!vertical) size.cx += GetControlExtentH();
  else size.cy += GetControlExtentV();
  if (text.IsEmpty() && icon.cx == 0 && icon.cy == 0) {
    (vertical ? size.cx : size.cy) += kBareFrame;
  } else {
    size.cx += kLabelFrame;
    size.cy += kLabelFrame;
  }
  m_layoutSize = size;
  return m_layoutSize;
}

// ---- switched-off behaviour ----

void CExtBarSliderButton::OnHover(CPoint point, bool enter, bool* handled) {
  if (handled != nullptr) *handled = false;
  if (m_ownerBar != nullptr && m_ownerBar->IsInCustomizationMode()) return;
  CExtBarButton::OnHover(point, enter, handled);
}

void CExtBarSliderButton::OnDeliverCmd() {
  // Only the bar's hooks hear of it: the slider's news is its position.
  if (m_ownerBar == nullptr || m_ownerBar->OnDeliverCmdHook(this)) return;
  m_ownerBar->OnDeliverCmdLateHook(this);
}

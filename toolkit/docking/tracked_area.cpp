/*
 * Draws a tracking band or drag outline by offering the record to the bar's frame and, when that
 * leaves m_bHandled clear, inverting the area itself. The message is sent, not posted, so the flag
 * can be read as soon as the call returns.
 */
#include "toolkit/docking/tracked_area.h"

#include "toolkit/docking/control_bar.h"

void TrackedAreaRequest::Draw() {
  if (m_pDC == nullptr || m_pBar == nullptr) return;
  CFrameWnd* frame = m_pBar->GetParentFrame();
  // A floating bar sits in a mini frame; the step up reaches the frame that owns it.
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) frame = frame->GetParentFrame();
  if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
    frame->SendMessage(CExtControlBar::g_nMsgDrawTrackedArea, reinterpret_cast<WPARAM>(this), 0);
    if (m_bHandled) return;
  }
  CBrush* brush = CDC::GetHalftoneBrush();
  if (brush == nullptr) return;
  CBrush* old = m_pDC->SelectObject(brush);
  const CRect rc(m_rc);
  if (m_nKind == DragOutline) {
    // Only a frame of the area: its rectangle less the rectangle deflated by the frame widths.
    CRgn outer, inner;
    CRect deflated = rc;
    deflated.DeflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    outer.CreateRectRgnIndirect(&rc);
    inner.CreateRectRgnIndirect(&deflated);
    outer.CombineRgn(&outer, &inner, RGN_DIFF);
    m_pDC->SelectClipRgn(&outer);
    m_pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
    m_pDC->SelectClipRgn(nullptr);
  } else {
    m_pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
  }
  m_pDC->SelectObject(old);
}

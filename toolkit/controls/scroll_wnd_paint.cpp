// The scrollable window's painting: double-buffered with the view origin moved by the scroll
// position, printing without the shift, and the box in the corner between two bars.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/controls/scroll_wnd.h"

void CExtScrollWnd::OnPaintMessage() {
  PAINTSTRUCT ps{};
  CDC* paint = BeginPaint(&ps);
  if (paint == nullptr || paint->GetSafeHdc() == nullptr) {
    EndPaint(&ps);
    return;
  }
  // Keeps the painting below from covering child windows, among them the bars that are controls.
  CExtPaintManager::ExcludeChildWindowsFromClip(paint->GetSafeHdc(), m_hWnd,
                                                &CExtPaintManager::TransparentChildClipFilter, 0);
  const CRect corner = CornerRect();
  const CPoint offset = GetPaintOffset();
  auto draw = [&](CDC& dc) {
    // Lets PaintContent draw in content coordinates: with an offset of 40 down, content at y 50
    // lands at client y 10. The origin is put back before the corner box, whose rectangle is in
    // client coordinates.
    const CPoint old = dc.SetViewportOrg(-offset.x, -offset.y);
    PaintContent(dc);
    dc.SetViewportOrg(old);
    if (!corner.IsRectEmpty() && dc.RectVisible(&corner)) PaintCornerBox(dc, corner);
  };
  if (m_nSwFlags & SWF_DOUBLE_BUFFER) {
    CRect area;
    if (m_nSwFlags & SWF_BUFFER_CLIENT_RECT) GetClientRect(&area);
    else paint->GetClipBox(&area);
    // The surface lives in this inner block, so it is gone before EndPaint gives up the DC it was
    // made from. When it has no DC, the content is drawn straight to the window.
    CExtMemoryDC surface(paint, &area, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    if (surface.GetSafeHdc() != nullptr) {
      draw(surface);
      surface.CopyBackAndDetach(true);
    } else {
      draw(*paint);
    }
  } else {
    draw(*paint);
  }
  EndPaint(&ps);
}

void CExtScrollWnd::OnPrintMessage(HDC hdc, LPARAM flags) {
  CDC* dc = CDC::FromHandle(hdc);
  if (dc == nullptr || hdc == nullptr) return;
  if (flags & (PRF_CLIENT | PRF_ERASEBKGND)) {
    PaintContent(*dc);
    const CRect corner = CornerRect();
    if (!corner.IsRectEmpty() && dc->RectVisible(&corner)) PaintCornerBox(*dc, corner);
  }
  // PaintContent covers this window alone, so the children are asked to print themselves.
  if (flags & PRF_CHILDREN) CExtPaintManager::ForwardPrintToChildren(m_hWnd, WM_PRINT, hdc, flags, true);
}

void CExtScrollWnd::PaintCornerBox(CDC& dc, const RECT& rect) {
  CExtMemoryDC surface(&dc, &rect, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : dc;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  if (pm == nullptr) return;
  // The solid fill is the fallback when the manager wants no inherited background or fails to draw
  // one.
  if (!(pm->WantsInheritedBackground(this, 0) && pm->DrawWindowBackground(true, target, this, 0)))
    target.FillSolidRect(&rect, pm->LookupColor(1000, this, 0));
}

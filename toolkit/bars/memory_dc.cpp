/*
 * Collects a paint in a bitmap selected into a DC of its own and sends it to the target in one
 * block transfer, or borrows the target's handles so that the same drawing goes straight through.
 * BeginOffscreen chooses between the two and first finishes a surface still open.
 * CopyBackAndDetach ends either kind, and the destructor calls it with copying on, so a caller who
 * wants to drop the picture must detach with false beforehand. After an off-screen paint the DC
 * and the bitmap object are kept; the next off-screen paint uses the DC again and replaces the
 * bitmap.
 */
#include "toolkit/bars/memory_dc.h"

#include <utility>

CExtMemoryDC::CExtMemoryDC(CDC* target, const RECT* area, DWORD flags) {
  if (target != nullptr && target->GetSafeHdc() != nullptr) BeginOffscreen(target, area, flags);
}

CExtMemoryDC::~CExtMemoryDC() {
  // Must come first: it selects the bitmap out so that it can be deleted, and it lets go of
  // borrowed handles so that the CDC destructor does not delete the target's DC.
  CopyBackAndDetach(true);
  m_bitmap.DeleteObject();
}

void CExtMemoryDC::BeginOffscreen(CDC* target, const RECT* area, DWORD flags) {
  if (m_target != nullptr || m_offscreen) CopyBackAndDetach(true);
  m_target = target;
  m_pOldBitmap = nullptr;
  m_offscreen = (flags & ToMemory) != 0 && ((flags & ForceMemory) != 0 || target == nullptr || !target->IsPrinting());
  if (area != nullptr) m_area = *area;
  else if (target != nullptr) target->GetClipBox(&m_area);
  else m_area = RECT{};

  if (m_offscreen) {
    HDC reference = ((flags & ForceMemory) != 0 || target == nullptr) ? nullptr : target->m_hDC;
    if (m_hDC == nullptr && !Attach(::CreateCompatibleDC(reference))) return;
    DWORD layout = target ? ::GetLayout(target->m_hDC) : 0;
    if (layout == GDI_ERROR) layout = 0;
    const bool mirrored = (layout & LAYOUT_RTL) != 0;
    const bool mapping = (flags & NoMapping) == 0;
    RECT dev = m_area;
    if (mapping) {
      ::SetLayout(m_hDC, layout);
      // In a mirrored layout x runs from the right, so the edges are swapped to come out left
      // below right in device units. They are swapped back before DPtoLP further down.
      if (mirrored) std::swap(dev.left, dev.right);
      if (target) ::LPtoDP(target->m_hAttribDC, reinterpret_cast<POINT*>(&dev), 2);
    }
    const int w = dev.right - dev.left, h = dev.bottom - dev.top;
    m_bitmap.DeleteObject();
    HBITMAP bmp = nullptr;
    if (flags & Monochrome) {
      bmp = ::CreateBitmap(w, h, 1, 1, nullptr);
    } else if (flags & Dib32) {
      BITMAPINFOHEADER bih{};
      bih.biSize = sizeof bih;
      bih.biWidth = (flags & DibWidthFromRight) ? dev.left - dev.right : w;
      bih.biHeight = (flags & DibTopDown) ? -h : h;
      bih.biPlanes = 1;
      bih.biBitCount = 32;
      bih.biCompression = BI_RGB;
      bih.biSizeImage = static_cast<DWORD>(w) * static_cast<DWORD>(h) * 4;
      void* bits = nullptr;
      bmp = ::CreateDIBSection(target ? target->m_hDC : nullptr, reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS,
                               &bits, nullptr, 0);
      if (bmp != nullptr && bits == nullptr) {
        ::DeleteObject(bmp);
        bmp = nullptr;
      }
      m_bits = bmp ? bits : nullptr;
    } else {
      // Made from the target when there is one, because a new memory DC holds a monochrome bitmap
      // and would yield a monochrome one.
      bmp = ::CreateCompatibleBitmap(target ? target->m_hDC : m_hDC, w, h);
    }
    if (bmp == nullptr) return;
    m_bitmap.Attach(bmp);
    m_pOldBitmap = SelectObject(&m_bitmap);
    if (mapping && target) {
      ::SetMapMode(m_hDC, ::GetMapMode(target->m_hAttribDC));
      if (mirrored) std::swap(dev.left, dev.right);
      ::DPtoLP(target->m_hAttribDC, reinterpret_cast<POINT*>(&dev), 2);
      // With the window origin at the area's corner, callers draw in the target's coordinates:
      // with one pixel per unit, an area from (100, 50) to (300, 150) puts point (100, 50) on
      // pixel (0, 0) of a 200x100 bitmap.
      m_area = dev;
      ::SetWindowOrgEx(m_hDC, m_area.left, m_area.top, nullptr);
    }
  } else if (target != nullptr) {
    // Draws straight onto the target through its own handles. A DC of its own from an earlier
    // off-screen paint would be lost under the borrowed handle: it goes now.
    if (m_hDC != nullptr) DeleteDC();
    m_hDC = target->m_hDC;
    m_hAttribDC = target->m_hAttribDC;
    m_bPrinting = target->m_bPrinting;
  }
  if (target == nullptr || m_hDC == nullptr) return;

  const int cx = m_area.right - m_area.left, cy = m_area.bottom - m_area.top;
  if (flags & CopyTarget)
    ::BitBlt(m_hDC, m_area.left, m_area.top, cx, cy, target->m_hDC, m_area.left, m_area.top, SRCCOPY);
  else if (flags & FillBackground)
    FillSolidRect(&m_area, ::GetBkColor(target->m_hAttribDC));
}

void CExtMemoryDC::CopyBackAndDetach(bool copy) {
  // A surface begun without a target has nothing to copy back, but its bitmap must still be
  // selected out: a selected bitmap cannot be deleted.
  if (m_target == nullptr && !m_offscreen) return;
  if (m_offscreen) {
    if (copy && m_target != nullptr && m_hDC != nullptr && m_bitmap.GetSafeHandle() != nullptr)
      ::BitBlt(m_target->m_hDC, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_hDC,
               m_area.left, m_area.top, SRCCOPY);
    if (m_hDC != nullptr && m_pOldBitmap != nullptr) SelectObject(m_pOldBitmap);
  } else {
    // Borrowed handles belong to the target, so they are forgotten here and not deleted.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    m_bPrinting = FALSE;
  }
  m_target = nullptr;
  m_pOldBitmap = nullptr;
  m_area = RECT{};
  m_offscreen = false;
  m_bits = nullptr;
}

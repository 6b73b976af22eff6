/*
 * Wraps GDI device contexts for drawing, measuring and state changes. An object holds two handles:
 * m_hDC receives output and m_hAttribDC answers questions. Attach makes them equal; where they
 * differ, shared settings go to both, and the attribute DC's answer is the one returned. Attach
 * and Detach also keep the handle-to-object map in step, which FromHandle searches before it makes
 * a temporary wrapper. The window DC classes attach in their constructors and must detach in their
 * destructors, since the base destructor deletes whatever is still attached.
 */
#include "framework/dc.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "framework/fwinternal.h"
#include "framework/wnd.h"

using fw::detail::HandleKind;

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Runs when a temporary wrapper is dropped. The handle belongs to someone else, so both fields are
// cleared first; otherwise the destructor would delete that DC.
void ReleaseTemporaryDC(CObject* object) {
  auto* dc = static_cast<CDC*>(object);
  dc->m_hDC = dc->m_hAttribDC = nullptr;
  delete dc;
}

}  // namespace

CDC::~CDC() {
  // Detach runs before the deletion, so the map no longer names this object when the handle dies.
  // A DC from GetDC or BeginPaint must be detached earlier, as it has to be released another way.
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

// Null for a memory or printer DC, which has no window behind it.
CWnd* CDC::GetWindow() const { return m_hDC ? CWnd::FromHandle(::WindowFromDC(m_hDC)) : nullptr; }

// Permanent objects come first, so a handle attached to a CDC leads back to that same object. A
// repeated call for an unknown handle finds the temporary made the first time. A temporary lasts
// until DeleteTempMap, so do not store the pointer.
CDC* AFXAPI CDC::FromHandle(HDC hDC) {
  if (hDC == nullptr) return nullptr;
  if (CObject* p = fw::detail::PermanentLookup(HandleKind::DC, hDC)) return static_cast<CDC*>(p);
  if (CObject* p = fw::detail::TemporaryLookup(HandleKind::DC, hDC)) return static_cast<CDC*>(p);
  CDC* dc = new CDC;
  // The fields are set directly because Attach would enter the wrapper in the permanent map.
  dc->m_hDC = dc->m_hAttribDC = hDC;
  fw::detail::TemporaryAdd(HandleKind::DC, hDC, dc, &ReleaseTemporaryDC);
  return dc;
}

void AFXAPI CDC::DeleteTempMap() { fw::detail::DeleteTemporaries(HandleKind::DC); }

BOOL CDC::Attach(HDC hDC) {
  // A failed creation call arrives here as null: the result is FALSE and the DC already attached
  // stays in use.
  if (hDC == nullptr) return FALSE;
  // A different DC is deleted before it is replaced. Attaching the same handle again must skip
  // this, or the object would hold a dead handle.
  if (m_hDC != nullptr && m_hDC != hDC) DeleteDC();
  m_hDC = m_hAttribDC = hDC;
  fw::detail::PermanentAdd(HandleKind::DC, hDC, this);
  return TRUE;
}

// Passes ownership to the caller without any GDI call; null when nothing was attached.
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h != nullptr) fw::detail::PermanentRemove(HandleKind::DC, h, this);
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
}

// An information context answers questions about a device but cannot draw on it.
BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
}

// A null pDC gives a memory DC that matches the screen. It starts with a one-pixel monochrome
// bitmap, so select a bitmap before drawing.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

// When the handles differ both states are saved, and the output DC's number is returned. RestoreDC
// uses one number for both, so their save levels must stay in step; saving and restoring through
// this class does that.
int CDC::SaveDC() {
  int n = 0;
  if (m_hAttribDC) n = ::SaveDC(m_hAttribDC);
  if (m_hDC != m_hAttribDC && m_hDC) n = ::SaveDC(m_hDC);
  return n;
}

// A negative number counts back from the latest save: -1 undoes the last SaveDC.
BOOL CDC::RestoreDC(int nSavedDC) {
  BOOL ok = TRUE;
  if (m_hDC != m_hAttribDC && m_hDC) ok = ::RestoreDC(m_hDC, nSavedDC);
  // The call stands before "&& ok" so that the attribute DC is restored even if the output DC
  // failed.
  if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, nSavedDC) && ok;
  return ok;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  if (hObject == nullptr) return nullptr;
  HGDIOBJ old = nullptr;
  if (m_hDC != m_hAttribDC && m_hDC) old = ::SelectObject(m_hDC, hObject);
  // Runs second so that the attribute DC's former object is the one returned.
  if (m_hAttribDC) old = ::SelectObject(m_hAttribDC, hObject);
  return old;
}

CPen* CDC::SelectObject(CPen* pPen) {
  if (pPen == nullptr) return nullptr;
  // The result wraps the object that was selected before. Select it back before the new one is
  // destroyed, because GDI does not delete an object that is in use; the same holds for the
  // overloads below.
  return static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pPen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (pBrush == nullptr) return nullptr;
  return static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(pBrush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (pFont == nullptr) return nullptr;
  return static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(pFont->m_hObject)));
}

// A bitmap goes only into a memory DC, and into one DC at a time.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (pBitmap == nullptr) return nullptr;
  return static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(pBitmap->m_hObject)));
}

// A region becomes the clipping area, so the answer is its complexity code and not a former
// object. Null is an error here, whereas SelectClipRgn takes null to remove clipping.
int CDC::SelectObject(CRgn* pRgn) {
  if (pRgn == nullptr) return ERROR;
  return SelectClipRgn(pRgn);
}

// Pass regions to the CRgn overload instead: for a region GDI returns a code, which cannot be
// wrapped as an object.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (pObject == nullptr) return nullptr;
  return CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}

// Useful for putting a standard pen, brush or font back. Stock objects need no deletion.
CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  return h ? CGdiObject::FromHandle(SelectObject(h)) : nullptr;
}

// Applies to the output DC alone. The colours take effect once the palette is realized.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  if (pPalette == nullptr) return nullptr;
  return CPalette::FromHandle(::SelectPalette(m_hDC, *pPalette, bForceBackground));
}

// Attribute setters change both DCs when they differ, answering from the
// attribute DC.
#define FW_SET_BOTH(call)                                   \
  if (m_hDC != m_hAttribDC && m_hDC) (void)::call(m_hDC, v); \
  return m_hAttribDC ? ::call(m_hAttribDC, v) : 0;

// The macro reads the argument by the name v and contains the return, so these setters must keep
// that parameter name. Each returns the former value, or 0 without an attribute DC; for a colour,
// 0 is also black.
COLORREF CDC::SetBkColor(COLORREF v) { FW_SET_BOTH(SetBkColor) }
int CDC::SetBkMode(int v) { FW_SET_BOTH(SetBkMode) }
COLORREF CDC::SetTextColor(COLORREF v) { FW_SET_BOTH(SetTextColor) }
int CDC::SetROP2(int v) { FW_SET_BOTH(SetROP2) }
int CDC::SetPolyFillMode(int v) { FW_SET_BOTH(SetPolyFillMode) }
int CDC::SetStretchBltMode(int v) { FW_SET_BOTH(SetStretchBltMode) }
UINT CDC::SetTextAlign(UINT v) { FW_SET_BOTH(SetTextAlign) }
int CDC::SetTextCharacterExtra(int v) { FW_SET_BOTH(SetTextCharacterExtra) }
// Set this before the extents: fixed modes ignore changes to them, and switching mode may replace
// them.
int CDC::SetMapMode(int v) { FW_SET_BOTH(SetMapMode) }

#undef FW_SET_BOTH

CPoint CDC::GetBrushOrg() const {
  // Starts at zero so that a failed call gives (0, 0), as in the getters below.
  POINT pt = {0, 0};
  ::GetBrushOrgEx(m_hDC, &pt);
  return pt;
}

// Shifts where pattern brushes begin. Only the output DC paints with them, so the attribute DC is
// left alone.
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT pt = {0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &pt);
  return pt;
}

CPoint CDC::GetViewportOrg() const {
  POINT pt = {0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &pt);
  return pt;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT pt = {0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::SetViewportOrgEx(m_hDC, x, y, &pt);
  // Both calls write to pt, and this one comes last, so the caller gets the attribute DC's former
  // origin. The later setters for origins and extents follow the same order.
  if (m_hAttribDC) ::SetViewportOrgEx(m_hAttribDC, x, y, &pt);
  return pt;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT pt = {0, 0};
  // Each DC moves from its own present origin, so origins that differ stay apart by the same
  // amount.
  if (m_hDC != m_hAttribDC && m_hDC) ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
  if (m_hAttribDC) ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
  return pt;
}

CSize CDC::GetViewportExt() const {
  SIZE s = {0, 0};
  ::GetViewportExtEx(m_hAttribDC, &s);
  return s;
}

// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC. In the isotropic mode set the window
// extent first, since this call adjusts the viewport to keep both axes at one scale.
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE s = {0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::SetViewportExtEx(m_hDC, cx, cy, &s);
  if (m_hAttribDC) ::SetViewportExtEx(m_hAttribDC, cx, cy, &s);
  return s;
}

CPoint CDC::GetWindowOrg() const {
  POINT pt = {0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &pt);
  return pt;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT pt = {0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::SetWindowOrgEx(m_hDC, x, y, &pt);
  if (m_hAttribDC) ::SetWindowOrgEx(m_hAttribDC, x, y, &pt);
  return pt;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  POINT pt = {0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &pt);
  if (m_hAttribDC) ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
  return pt;
}

CSize CDC::GetWindowExt() const {
  SIZE s = {0, 0};
  ::GetWindowExtEx(m_hAttribDC, &s);
  return s;
}

// With the viewport extent this forms the scale: a window extent of 200 over a viewport of 100
// puts 2 logical units in each pixel.
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE s = {0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::SetWindowExtEx(m_hDC, cx, cy, &s);
  if (m_hAttribDC) ::SetWindowExtEx(m_hAttribDC, cx, cy, &s);
  return s;
}

void CDC::DPtoLP(LPSIZE lpSize) const {
  // A size has no position, so two corners are converted and subtracted, which cancels the
  // origins. With 2 units per pixel and a window origin of 10, a width of 50 gives points 10 and
  // 110, hence 100. Where y grows upward, cy comes out negative.
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}

void CDC::LPtoDP(LPSIZE lpSize) const {
  // The reverse conversion, with the origins cancelled in the same way.
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}

void CDC::DPtoHIMETRIC(LPSIZE lpSize) const {
  // 2540 HIMETRIC units make an inch.
  const int dpiX = ::GetDeviceCaps(m_hAttribDC, LOGPIXELSX), dpiY = ::GetDeviceCaps(m_hAttribDC, LOGPIXELSY);
  // MulDiv multiplies in 64 bits and rounds: at 96 dpi, 48 pixels give 1270. A resolution of 0
  // leaves the value unchanged instead of dividing by it. The input is in pixels; the mapping mode
  // is not consulted.
  if (dpiX > 0) lpSize->cx = ::MulDiv(lpSize->cx, 2540, dpiX);
  if (dpiY > 0) lpSize->cy = ::MulDiv(lpSize->cy, 2540, dpiY);
}

// Null removes the clipping region. GDI works on a copy, so the caller still owns pRgn and may
// delete it right after. Region coordinates are device units.
int CDC::SelectClipRgn(CRgn* pRgn) {
  HRGN h = pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
  int r = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) r = ::SelectClipRgn(m_hDC, h);
  if (m_hAttribDC) r = ::SelectClipRgn(m_hAttribDC, h);
  return r;
}

// nMode combines the region with the present clipping, such as RGN_AND to narrow it. A null region
// is accepted only with RGN_COPY.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  HRGN h = pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
  int r = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) r = ::ExtSelectClipRgn(m_hDC, h, nMode);
  if (m_hAttribDC) r = ::ExtSelectClipRgn(m_hAttribDC, h, nMode);
  return r;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  int r = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) r = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
  if (m_hAttribDC) r = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
  return r;
}

// Keeps the window's invalid area out of drawing, on the output DC alone.
int CDC::ExcludeUpdateRgn(CWnd* pWnd) {
  if (pWnd == nullptr) return ERROR;
  return ::ExcludeUpdateRgn(m_hDC, pWnd->m_hWnd);
}

// Clipping can only shrink here; bracket it with SaveDC and RestoreDC to get the former area back.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  int r = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) r = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
  if (m_hAttribDC) r = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
  return r;
}

int CDC::OffsetClipRgn(int x, int y) {
  int r = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) r = ::OffsetClipRgn(m_hDC, x, y);
  if (m_hAttribDC) r = ::OffsetClipRgn(m_hAttribDC, x, y);
  return r;
}

CPoint CDC::GetCurrentPosition() const {
  POINT pt = {0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &pt);
  return pt;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT pt = {0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::MoveToEx(m_hDC, x, y, &pt);
  if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &pt);
  return pt;
}

BOOL CDC::LineTo(int x, int y) {
  // Drawing moves the current position of the output DC only. The separate attribute DC is moved
  // to the same end point, or GetCurrentPosition would still report the line's start.
  if (m_hAttribDC && m_hDC != m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}

// The right and bottom edges are not painted, and a missing brush draws nothing.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (pBrush && pBrush->m_hObject) ::FillRect(m_hDC, lpRect, *pBrush);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  if (pBrush && pBrush->m_hObject) ::FrameRect(m_hDC, lpRect, *pBrush);
}

// The image type is added here, so nFlags should carry only the DSS_ effect bits. The brush
// matters only with DSS_MONO.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                      nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                      nFlags | DST_ICON);
}

// A length of 0 means the text is terminated and gets measured. bPrefixText turns an ampersand
// into an underline for the next letter.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush) {
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), static_cast<WPARAM>(nTextLen),
                      pt.x, pt.y, size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

// Fills by drawing no text over an opaque rectangle, which needs no brush. The DC's background
// colour remains clr afterwards, so set it again before drawing opaque text.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  if (lpRect == nullptr) return;
  RECT r = *lpRect;
  // ExtTextOut gets a rectangle in normal order, sorted in a copy so the caller's stays unchanged.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // A negative size works through that sorting: x = 10 with cx = -4 covers 6 to 9.
  RECT r = {x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // Top and left edges in one colour, right and bottom in the other; the
  // top-right and bottom-left corner pixels belong to the second.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  // For a 10 by 6 box at (0, 0) the top line covers x 0 to 8 and this one y 0 to 4. The right
  // column at x = 9 and the bottom row at y = 5 then run the full length.
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// The region is taken in logical units here, unlike a clipping region.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  if (pRgn == nullptr || pBrush == nullptr) return FALSE;
  return ::FillRgn(m_hDC, *pRgn, *pBrush);
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  if (pRgn == nullptr || pBrush == nullptr) return FALSE;
  return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn) { return pRgn ? ::InvertRgn(m_hDC, *pRgn) : FALSE; }

BOOL CDC::PaintRgn(CRgn* pRgn) { return pRgn ? ::PaintRgn(m_hDC, *pRgn) : FALSE; }

// A null source is fine for operations that read no source pixels, such as PATCOPY.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

// The stretch mode of the destination decides how pixels are merged when shrinking. Extents of
// opposite sign mirror the image.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                      nSrcHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  // This operation always reads source pixels, so a missing source fails here.
  if (pSrcDC == nullptr) return FALSE;
  return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                          nSrcHeight, clrTransparent);
}

// With AC_SRC_ALPHA in blend, the source colours must already be multiplied by their alpha.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
  if (pSrcDC == nullptr) return FALSE;
  return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                      nSrcHeight, blend);
}

// dwMode decides how pMesh is read: GRADIENT_RECT entries for the two rectangle modes,
// GRADIENT_TRIANGLE for triangles. The void pointer hides a mismatch from the compiler.
BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode) {
  return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
  // The count must be exact; -1 does not mean a terminated string here, as it does in DrawText.
  if (lpszString == nullptr || nCount < 0) return FALSE;
  return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     LPINT lpDxWidths) {
  return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin) {
  LONG r = ::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
  // Width is in the low word and height in the high word: 0x00100064 is 100 wide and 16 high.
  return CSize(LOWORD(r), HIWORD(r));
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (lpszString == nullptr || lpRect == nullptr) return 0;
  // DT_MODIFYSTRING may write into the text: draw from a copy.
  if (nFormat & DT_MODIFYSTRING) {
    // A negative count means the text is terminated; otherwise just n characters are read and no
    // terminator is needed.
    int n = nCount < 0 ? static_cast<int>(wcslen(lpszString)) : nCount;
    std::vector<wchar_t> copy(lpszString, lpszString + n);
    // An added ellipsis may lengthen the text by up to four characters, plus a terminator. The
    // copy is dropped, so the caller never sees the shortened text.
    copy.resize(static_cast<std::size_t>(n) + 5, 0);
    return ::DrawTextW(m_hDC, copy.data(), n, lpRect, nFormat);
  }
  return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

// Works on the caller's buffer directly. With DT_MODIFYSTRING it must be writable and have room
// for four more characters.
int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams) {
  if (lpszString == nullptr || lpRect == nullptr) return 0;
  return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams) {
  std::vector<wchar_t> copy(str.GetString(), str.GetString() + str.GetLength());
  // The extra elements also give an empty string a valid buffer, which the null test in the other
  // overload needs.
  copy.resize(static_cast<std::size_t>(str.GetLength()) + 5, 0);
  // DT_MODIFYSTRING is removed because its result could not reach the const string.
  return DrawTextEx(copy.data(), str.GetLength(), lpRect, nFormat & ~DT_MODIFYSTRING, lpDTParams);
}

// Measures with the attribute DC's font, for layout; GetOutputTextExtent asks the output DC. The
// two can differ when the handles do.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE s = {0, 0};
  // Empty text yields (0, 0), so take the line height from the font metrics instead.
  if (lpszString && nCount > 0) ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &s);
  return s;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE s = {0, 0};
  if (lpszString && nCount > 0) ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &s);
  return s;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const {
  DWORD r = ::GetTabbedTextExtentW(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
  return CSize(LOWORD(r), HIWORD(r));
}

int CDC::GetTextFace(CString& rString) const {
  // One element beyond the limit passed below, zeroed, so the name is terminated in any case.
  wchar_t face[LF_FACESIZE + 1] = {};
  int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
  rString = face;
  return n;
}

// Window device contexts.

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  // Painting needs a real window, so null is refused before BeginPaint.
  if (m_hWnd == nullptr) AfxThrowInvalidArgException();
  // If this throws, the class's own destructor does not run, so EndPaint is not called; the base
  // destructor finds nothing attached.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already given the DC back. Without this the base destructor would try to delete
  // it.
  Detach();
}

// A null window gives a DC for the whole screen; the destructor passes the same null on release.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

// Detach is evaluated before the release, so the base destructor finds no handle left.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Covers the whole window with caption and borders, so (0, 0) is the window's corner and not that
// of the client area.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Copies into a region pRgn must already hold. Returns 1 when there is a clipping region, 0 when
// there is none and -1 on failure.
int CDC::GetClipRgn(CRgn* pRgn) const {
  if (pRgn == nullptr || pRgn->m_hObject == nullptr) return -1;
  return ::GetClipRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

namespace {

// The frame of thickness size inside rect, as a region (null when empty).
HRGN FrameRegion(LPCRECT rect, SIZE size) {
  if (rect == nullptr || ::IsRectEmpty(rect)) return nullptr;
  HRGN outer = ::CreateRectRgnIndirect(rect);
  RECT inner = *rect;
  ::InflateRect(&inner, -size.cx, -size.cy);
  // A 100 by 50 rectangle with thickness 4 loses a 92 by 42 hole. If the thickness leaves no
  // inside, as with a width of 6, the whole rectangle is the frame. The caller deletes the region.
  if (inner.right > inner.left && inner.bottom > inner.top) {
    HRGN hole = ::CreateRectRgnIndirect(&inner);
    ::CombineRgn(outer, outer, hole, RGN_DIFF);
    ::DeleteObject(hole);
  }
  return outer;
}

void InvertRegion(HDC hDC, HRGN region, HBRUSH brush) {
  if (region == nullptr) return;
  RECT box;
  ::GetRgnBox(region, &box);
  // The clipping set next must not stay on the caller's DC, so its state is saved here and
  // restored at the end.
  const int saved = ::SaveDC(hDC);
  ::ExtSelectClipRgn(hDC, region, RGN_AND);
  // PATINVERT combines this brush with the pixels by exclusive or, so a second pass with the same
  // region and brush restores them.
  HGDIOBJ old = ::SelectObject(hDC, brush);
  ::PatBlt(hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
  ::SelectObject(hDC, old);
  ::RestoreDC(hDC, saved);
}

}  // namespace

// Moves a drag frame without storing the screen beneath it. Pass a null last rectangle on the
// first call, then the previous rectangle and size each time, and a null lpRect at the end to
// erase. The previous values must match exactly, or traces remain.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
  HBRUSH brush = pBrush != nullptr ? static_cast<HBRUSH>(*pBrush) : static_cast<HBRUSH>(*GetHalftoneBrush());
  // Without a brush for the last frame it is taken to have been drawn with the present one.
  HBRUSH brushLast = pBrushLast != nullptr ? static_cast<HBRUSH>(*pBrushLast) : brush;
  HRGN now = FrameRegion(lpRect, size);
  HRGN last = FrameRegion(lpRectLast, sizeLast);
  if (brush == brushLast && now != nullptr && last != nullptr) {
    // Pixels in both frames stay as they are.
    HRGN change = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(change, now, last, RGN_XOR);
    // One pass over the difference erases the old frame and draws the new one, which avoids
    // flicker.
    InvertRegion(m_hDC, change, brush);
    ::DeleteObject(change);
  } else {
    // With different brushes, or just one frame, each region is inverted whole with its own brush:
    // the old one disappears, the new one appears. A null region is skipped.
    InvertRegion(m_hDC, last, brushLast);
    InvertRegion(m_hDC, now, brush);
  }
  if (now != nullptr) ::DeleteObject(now);
  if (last != nullptr) ::DeleteObject(last);
}

// Built on the first call and shared from then on, so callers must not delete it or detach its
// handle.
CBrush* AFXAPI CDC::GetHalftoneBrush() {
  static CBrush* brush = [] {
    WORD pattern[8];
    // Rows alternate between 0x5555 and 0xAAAA, the same bits shifted by one, which gives a
    // checkerboard with half the pixels set. Each row of a monochrome bitmap takes a full WORD,
    // though only 8 of its bits are used.
    for (int i = 0; i < 8; ++i) pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
    auto* b = new CBrush;
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted straight away.
    b->Attach(::CreatePatternBrush(bitmap));
    ::DeleteObject(bitmap);
    return b;
  }();
  return brush;
}

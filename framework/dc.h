// Device contexts: CDC (owns a DC it created; DeleteDC on destruction),
// CPaintDC (BeginPaint/EndPaint), CClientDC and CWindowDC (GetDC/ReleaseDC).
#pragma once

#include "framework/cstring.h"
#include "framework/gdi.h"
#include "framework/geometry.h"
#include "framework/runtime.h"

// Wraps a Windows device context so that drawing code can work with typed objects and references
// instead of raw GDI calls. Two handles run through the class: output goes to m_hDC, while state
// such as colours, mapping mode and text metrics is read from m_hAttribDC, so that layout can
// follow one device and drawing another. Overloads taking a POINT, SIZE, RECT or string unpack it
// and call the plain form, which is the one to override where it is virtual. The derived classes
// tie a context to a window for their own lifetime, keeping the window handle for the release.
class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  // Both handles start null, so GDI calls fail until a context is attached or created.
  CDC() = default;
  ~CDC() override;

  // The handle that receives output; selection queries, clipping tests and pixel reads use it as
  // well.
  HDC m_hDC = nullptr;
  // The handle that answers attribute queries. It is set separately from m_hDC, so code that
  // changes one must consider whether the other has to follow.
  HDC m_hAttribDC = nullptr;
  // Hands out the output handle without giving up ownership, so a caller must not delete what it
  // gets here.
  operator HDC() const { return m_hDC; }
  // May be called through a null CDC pointer. The test goes through fw::IsNull because a compiler
  // may assume that this is not null and drop a direct comparison.
  HDC GetSafeHdc() const { return fw::IsNull(this) ? nullptr : m_hDC; }
  CWnd* GetWindow() const;

  static CDC* AFXAPI FromHandle(HDC hDC);
  static void AFXAPI DeleteTempMap();
  BOOL Attach(HDC hDC);
  HDC Detach();
  // Replaces the stored handle only: the old one is not deleted and m_hDC stays as it was.
  virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
  virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
  // Forgets the handle without deleting it, so whoever supplied it still has to dispose of it.
  virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
  // Clears the output side only; attribute queries go on working through m_hAttribDC if that is
  // set.
  virtual void ReleaseOutputDC() { m_hDC = nullptr; }
  BOOL m_bPrinting = FALSE;  // a printer DC: off-screen surfaces draw straight onto it
  BOOL IsPrinting() const { return m_bPrinting; }

  BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
  BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  virtual int SaveDC();
  virtual BOOL RestoreDC(int nSavedDC);
  // Asks the attribute device, so resolution and page size are those of the device being laid out
  // for, even when output goes elsewhere.
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

  // Selection; the previous object comes back as a wrapper (see FromHandle).
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  // Text metrics are read on m_hAttribDC and text is drawn on m_hDC, so when the handles differ
  // both need the same font or measured and drawn widths drift apart.
  virtual CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // Returns a number rather than a previous object: GDI uses a copy of the region for clipping,
  // and the result tells how complex it is.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  // Works on bare handles, so the caller gets the previous object as a handle and must itself
  // select it back.
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  virtual CGdiObject* SelectStockObject(int nIndex);
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  // Acts on the palette currently selected, so SelectPalette has to come first. The result is the
  // number of entries remapped, or GDI_ERROR.
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }
  // Looks up the selected pen without changing the selection. The context still uses it, so it
  // must not be deleted while it stays selected. The lookup reads m_hDC, not the attribute handle.
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
  }
  CPalette* GetCurrentPalette() const {
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
  }

  // Attributes.
  COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
  virtual COLORREF SetBkColor(COLORREF crColor);
  int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
  int SetBkMode(int nBkMode);
  COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
  virtual COLORREF SetTextColor(COLORREF crColor);
  int GetROP2() const { return ::GetROP2(m_hAttribDC); }
  int SetROP2(int nDrawMode);
  int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
  int SetPolyFillMode(int nPolyFillMode);
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
  int SetStretchBltMode(int nStretchMode);
  UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
  UINT SetTextAlign(UINT nFlags);
  int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
  int SetTextCharacterExtra(int nCharExtra);
  int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
  virtual int SetMapMode(int nMapMode);
  int GetGraphicsMode() const { return ::GetGraphicsMode(m_hAttribDC); }
  int SetGraphicsMode(int iMode) { return ::SetGraphicsMode(m_hDC, iMode); }
  int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
  int SetArcDirection(int nArcDirection) { return ::SetArcDirection(m_hDC, nArcDirection); }
  CPoint GetBrushOrg() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

  // Coordinates.
  CPoint GetViewportOrg() const;
  virtual CPoint SetViewportOrg(int x, int y);
  // Goes through the virtual two-integer form, so an override sees this call too. A derived class
  // that declares its own SetViewportOrg hides this overload unless it brings it back with a using
  // declaration.
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CSize GetViewportExt() const;
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CPoint GetWindowOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CSize GetWindowExt() const;
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  // Converts the points in place, using the mapping mode, origins and extents of m_hAttribDC.
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
  // A RECT has the memory layout of two POINTs, hence the count of 2: {10, 20, 110, 70} is
  // converted as (10, 20) and (110, 70). The result is not normalised, so in a mapping mode whose
  // y axis points up, top ends up greater than bottom.
  void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  void DPtoLP(LPSIZE lpSize) const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
  // Only the two corners are converted. Under a rotating world transform they no longer describe
  // the bounding box of the area.
  void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  void LPtoDP(LPSIZE lpSize) const;
  // A size in device units to HIMETRIC (0.01 mm) by the device's pixels per inch.
  void DPtoHIMETRIC(LPSIZE lpSize) const;

  // Clipping.
  virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
  // Visibility is a matter of the surface drawn on, so this asks m_hDC, unlike the attribute
  // getters.
  virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
  // True as soon as part of the rectangle lies in the clip region; it does not mean that all of it
  // will show.
  virtual BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
  int SelectClipRgn(CRgn* pRgn);
  // Copies the clip region into pRgn (an existing region): 1 when there is
  // one, 0 when the DC has none, -1 on error.
  int GetClipRgn(CRgn* pRgn) const;
  COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hDC, crColor); }
  // Mirroring (LAYOUT_RTL) of the DC; GDI_ERROR on failure.
  DWORD SetLayout(DWORD dwLayout) { return ::SetLayout(m_hDC, dwLayout); }
  DWORD GetLayout() const { return ::GetLayout(m_hDC); }
  int SelectClipRgn(CRgn* pRgn, int nMode);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  // Reads the rectangle directly, so lpRect must not be null. As usual in GDI the right and bottom
  // edges are not part of the area.
  int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int ExcludeUpdateRgn(CWnd* pWnd);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  int OffsetClipRgn(int x, int y);
  int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }

  // Lines and shapes.
  CPoint GetCurrentPosition() const;
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  // The first four values bound the ellipse; the last four give two points that only set the
  // directions in which the arc starts and ends, so they need not lie on the curve.
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  // Angles are in degrees, counterclockwise from the x axis. GDI also draws a line from the
  // current position to the start of the arc, so call MoveTo first if that line is not wanted.
  BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle) {
    return ::AngleArc(m_hDC, x, y, nRadius, fStartAngle, fSweepAngle);
  }
  // Neither uses nor moves the current position, in contrast to PolylineTo.
  BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
  // The first curve takes four points and each further one three, because it starts where the last
  // ended: two curves need nCount 7.
  BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, nCount); }
  // The current position serves as the first point, so two curves need nCount 6, not 7.
  BOOL PolyBezierTo(const POINT* lpPoints, int nCount) { return ::PolyBezierTo(m_hDC, lpPoints, nCount); }
  BOOL PolylineTo(const POINT* lpPoints, int nCount) { return ::PolylineTo(m_hDC, lpPoints, nCount); }
  // nCount is the number of lines, not of points: with lpPolyPoints {3, 2} and nCount 2, five
  // points are read from lpPoints. A negative count would turn into a huge one in the cast.
  BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount) {
    return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
  }
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  // Inverting the same rectangle a second time restores the pixels.
  void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
  BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
  // A non-null hbrFlickerFree makes the system compose the icon over that brush off screen and
  // then copy the result, so the background is replaced.
  BOOL DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur = 0, HBRUSH hbrFlickerFree = nullptr,
                 UINT diFlags = DI_NORMAL) {
    return ::DrawIconEx(m_hDC, x, y, hIcon, cx, cy, istepIfAniCur, hbrFlickerFree, diFlags);
  }
  BOOL DrawIconEx(POINT point, HICON hIcon, SIZE size, UINT istepIfAniCur = 0, HBRUSH hbrFlickerFree = nullptr,
                 UINT diFlags = DI_NORMAL) {
    return DrawIconEx(point.x, point.y, hIcon, size.cx, size.cy, istepIfAniCur, hbrFlickerFree, diFlags);
  }
  // Inverts a frame of thickness size around lpRect with pBrush (the half-tone
  // brush when null) and takes back the frame drawn last (lpRectLast,
  // sizeLast, pBrushLast) in the same step, so the screen shows no flicker.
  // A null lpRect only erases; a null lpRectLast only draws.
  void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
                    CBrush* pBrushLast = nullptr);
  // A brush of alternating pixels (shared, never deleted).
  static CBrush* AFXAPI GetHalftoneBrush();
  BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0,
                 HBRUSH hBrush = nullptr);
  // lpRect is not const because BF_ADJUST in nFlags shrinks it to the area inside the edge.
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
  BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
  }
  // Drawn by XOR, so a second call with the same rectangle removes it. An unpaired call leaves the
  // focus frame inverted.
  void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
  // The polygons are closed by GDI and filled together under the current fill mode, so overlaps
  // can become holes. Counts {4, 3} with nCount 2 read seven points.
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
  }
  // Outlines with the current pen and fills with the current brush; select a null brush to keep
  // the inside.
  BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // x3 and y3 are the full width and height of the corner ellipse, so 8 and 8 give corners of
  // radius 4.
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
  BOOL RoundRect(LPCRECT lpRect, POINT point) {
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
  }
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);

  // Regions.
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);
  BOOL PaintRgn(CRgn* pRgn);

  // Bitmaps.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      int nSrcWidth, int nSrcHeight, UINT clrTransparent);
  BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
  // pMesh is untyped because dwMode decides its element type: GRADIENT_RECT for the rectangle
  // modes, GRADIENT_TRIANGLE for triangles. nMeshElements counts those elements, not vertices.
  BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);
  // Gives CLR_INVALID for a point outside the clip region, so check for it before using the result
  // as a colour.
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  // Returns the colour really set, which can differ from crColor when the device cannot show it
  // exactly.
  COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  // Reports only success, which spares the device from handing back the colour.
  BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
  BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
  // nFillType reverses the role of crColor: with FLOODFILLBORDER it is the boundary where filling
  // stops, with FLOODFILLSURFACE it is the colour being replaced.
  BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
  }

  // Text.
  virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  // Passes the stored length, so the text is not measured again up to a terminator.
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                          LPINT lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
  }
  virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                              LPINT lpnTabStopPositions, int nTabOrigin);
  // With DT_CALCRECT in nFormat nothing is drawn and lpRect receives the size needed.
  virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
  // The text is writable because DT_MODIFYSTRING lets the system store the shortened text with its
  // ellipsis back into the buffer.
  virtual int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
  int DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str, str.GetLength()); }
  CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
  // The same query on the output handle; it differs from GetTextMetrics only when the two contexts
  // or their fonts do.
  BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
  // nCount is the buffer size in characters, including the terminator; a longer name is cut off.
  int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFaceW(m_hAttribDC, nCount, lpszFacename); }
  int GetTextFace(CString& rString) const;
  // Both ends of the range are included, so lpBuffer needs nLastChar - nFirstChar + 1 entries: 26
  // for 'A' to 'Z'.
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
  }
  // Works for TrueType fonts only, so a caller needs a fallback such as GetCharWidth for raster
  // fonts.
  BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const {
    return ::GetCharABCWidthsW(m_hAttribDC, nFirstChar, nLastChar, lpabc);
  }

  // Paths.
  BOOL BeginPath() { return ::BeginPath(m_hDC); }
  // Completes the path begun with BeginPath. Filling, stroking and the other path operations below
  // work only after this call.
  BOOL EndPath() { return ::EndPath(m_hDC); }
  BOOL AbortPath() { return ::AbortPath(m_hDC); }
  // Belongs between BeginPath and EndPath. It joins the end of the figure to its start, whereas a
  // plain LineTo back would leave two line ends instead of a join.
  BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
  // Uses up the path, so a StrokePath after it finds nothing to draw; StrokeAndFillPath does both
  // in one go.
  BOOL FillPath() { return ::FillPath(m_hDC); }
  BOOL StrokePath() { return ::StrokePath(m_hDC); }
  BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
  BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
  // Replaces the path with the outline the current pen would paint, which requires a geometric
  // pen.
  BOOL WidenPath() { return ::WidenPath(m_hDC); }
  BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }

 private:
  // A copy would hold the same handle, and both objects would delete it on destruction.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
};

class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  // Meant for WM_PAINT handling: BeginPaint validates the update region, without which the system
  // keeps sending WM_PAINT.
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  // Filled by BeginPaint and needed again by EndPaint, so leave it unchanged. Its rcPaint tells
  // which part needs redrawing.
  PAINTSTRUCT m_ps;

 protected:
  // EndPaint needs the same window that BeginPaint was given.
  HWND m_hWnd;
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  // A null window gives a DC of the whole screen.
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // Kept because ReleaseDC takes the window together with the context.
  HWND m_hWnd;
};

// Covers the whole window with its caption and borders, so (0, 0) is the corner of the window, not
// of the client area.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

// The drop highlight window of a hovered marker: its area (half the target, or a band along
// the frame's central area at least 30 pixels thick), a layered image from the paint manager,
// or without layered windows a shaded capture of the screen under it.
#include <algorithm>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/paint/paint_manager.h"

IMPLEMENT_DYNAMIC(CExtDynDockHighlightWnd, CWnd)

namespace {

constexpr LPCWSTR kHighlightClass = L"VuroRIZ-DynDockHighlightWnd";
bool g_highlightClassRegistered = false;

bool RegisterHighlightClass() {
  return extdock::RegisterDockingClass(kHighlightClass, CS_GLOBALCLASS, ::LoadCursorW(nullptr, IDC_ARROW),
                                       g_highlightClassRegistered);
}

CRect WindowRectOf(CObject* marker) {
  CRect rc;
  if (auto* wnd = dynamic_cast<CWnd*>(marker); wnd != nullptr && wnd->GetSafeHwnd() != nullptr)
    wnd->GetWindowRect(&rc);
  return rc;
}

// The pixels of `source` at (x, y), shaded by the paint manager, as the highlight's image.
bool CaptureShaded(HDC source, int x, int y, int width, int height, CExtPaintManager* pm, CExtBitmap& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = ::CreateCompatibleDC(source);
  bool ok = false;
  if (dib != nullptr && memory != nullptr && bits != nullptr) {
    HGDIOBJ old = ::SelectObject(memory, dib);
    ok = ::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY) != FALSE;
    ::GdiFlush();
    if (ok && pm != nullptr)
      pm->ShadeDockHighlightPixels(static_cast<DWORD*>(bits), width, height, false, false, RECT{}, RECT{},
                                   kColorNone, kColorNone, 2);
    ::SelectObject(memory, old);
    ok = ok && image.ImportHBITMAP(dib, false, false);
  }
  if (memory != nullptr) ::DeleteDC(memory);
  if (dib != nullptr) ::DeleteObject(dib);
  return ok;
}

}  // namespace

bool CExtDynDockHighlightWnd::ComputeArea(CExtDynDockMarkerWnd* marker, RECT& area) {
  CExtControlBar* dragged = CExtControlBar::GetDraggedBar();
  if (marker == nullptr || dragged == nullptr) return false;
  CRect r;
  bool targetBar = false;
  if (marker->m_hWndTarget != nullptr) {
    ::GetWindowRect(marker->m_hWndTarget, &r);
    CWnd* target = CWnd::FromHandlePermanent(marker->m_hWndTarget);
    targetBar = target != nullptr && target->IsKindOf(RUNTIME_CLASS(CExtControlBar));
  } else {
    const CObArray& outer = CExtDynDockMarkerWnd::g_arrDockMarkers[0];
    if (outer.GetSize() != 4) return false;
    r = CRect(WindowRectOf(outer[2]).left, WindowRectOf(outer[0]).top, WindowRectOf(outer[3]).right,
              WindowRectOf(outer[1]).bottom);
    CExtPaintManager* pm = marker->BridgedManager();
    const RECT insets = pm != nullptr ? pm->MeasureDockMarkerInsets() : RECT{};
    r.left -= insets.left;
    r.top -= insets.top;
    r.right += insets.right;
    r.bottom += insets.bottom;
  }
  const int across = std::max<int>(30, dragged->m_sizeDockedH.cy);
  const int along = std::max<int>(30, dragged->m_sizeDockedV.cx);
  switch (marker->m_nPosition) {
    case 0: r.bottom = r.top + (targetBar ? r.Height() / 2 : across); break;
    case 1: r.top = r.bottom - (targetBar ? r.Height() / 2 : across); break;
    case 2: r.right = r.left + (targetBar ? r.Width() / 2 : along); break;
    case 3: r.left = r.right - (targetBar ? r.Width() / 2 : along); break;
    default: return false;
  }
  area = r;
  return true;
}

CExtDynDockHighlightWnd::CExtDynDockHighlightWnd(CExtDynDockMarkerWnd* marker) : m_pMarker(marker) {
  RegisterBridge(true);
  RECT r{};
  if (!ComputeArea(marker, r)) return;
  if (!RegisterHighlightClass() || CExtDynDockMarkerWnd::EnsureOwnerWindow() == nullptr) return;
  const bool layered = CExtDynDockMarkerWnd::IsLayeredDrawingOn();
  const DWORD exStyle = layered ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW;
  HWND owner = CExtDynDockMarkerWnd::g_pDockMarkerOwnerWnd->GetSafeHwnd();
  if (!CreateEx(exStyle, kHighlightClass, L"", WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top, owner,
                nullptr))
    return;
  if (layered) {
    if (CExtPaintManager* pm = BridgedManager())
      pm->RenderDockHighlightLayered(m_hWnd, r.right - r.left, r.bottom - r.top, false, false, RECT{}, RECT{},
                                     kColorNone, kColorNone, 2);
  } else {
    // What the screen shows there, taken while the window is still hidden: once shown, a
    // window's own DC may hold its own surface rather than what lies below.
    HDC screen = ::GetDC(nullptr);
    CaptureShaded(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, BridgedManager(), m_bmpShade);
    ::ReleaseDC(nullptr, screen);
  }
  ::SetWindowPos(m_hWnd, owner, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CExtDynDockHighlightWnd::~CExtDynDockHighlightWnd() { UnregisterBridge(); }

void CExtDynDockHighlightWnd::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }
void CExtDynDockHighlightWnd::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }
CExtPaintManager* CExtDynDockHighlightWnd::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

BOOL CExtDynDockHighlightWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!RegisterHighlightClass()) return FALSE;
  cs.lpszClass = kHighlightClass;
  return CWnd::PreCreateWindow(cs);
}

void CExtDynDockHighlightWnd::PaintShade(CDC& dc) {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Normally taken from the screen before the window showed (see the constructor).
  if (m_bmpShade.IsBlank())
    CaptureShaded(dc.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), BridgedManager(), m_bmpShade);
  m_bmpShade.AlphaDrawAt(dc.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), 255);
}

LRESULT CExtDynDockHighlightWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATEANDEAT;
    // The highlight only shows: the marker that made it must stay the window under the cursor
    // wherever the system stacks the highlight, or its hover (and the drag's target) would end.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT:
      if (CExtDynDockMarkerWnd::IsLayeredDrawingOn()) break;
      {
        CPaintDC dc(this);
        PaintShade(dc);
      }
      return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

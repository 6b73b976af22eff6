#include "toolkit/controls/ext_ws_gripper.h"

#include "toolkit/bars/memory_dc.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// The hit code for a parent in that state: nothing while maximised, else the sizing corner on
// the gripper's side.
LRESULT HitCodeFor(bool parentZoomed, bool parentRightToLeft) {
  if (parentZoomed) return HTNOWHERE;
  return parentRightToLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
}

}  // namespace

CExtPaintManager* CExtWSGripper::PaintManager() { return g_PaintManagerHolder.CurrentManager(); }

void CExtWSGripper::PaintGripper(CDC* dc) {
  CExtPaintManager* manager = PaintManager();
  CRect client;
  GetClientRect(&client);
  if (manager == nullptr) {
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  if (!(manager->WantsInheritedBackground(this, 0) && manager->DrawWindowBackground(true, *dc, this, 0)))
    dc->FillSolidRect(&client, manager->LookupColor(1000, this, 0));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CWnd* parent = GetParent();
  if (parent == nullptr || !parent->IsZoomed()) manager->DrawResizeGrip(*dc, client, this, 0);
  dc->SetBkMode(oldMode);
  manager->ReleasePaintCacheFor(this, 0);
}

LRESULT CExtWSGripper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CRect client;
      GetClientRect(&client);
      // Only the triangle below the diagonal belongs to the gripper: the owner's content
      // above it stays reachable.
      const POINT corners[3] = {{client.left, client.bottom}, {client.right, client.bottom}, {client.right, client.top}};
      HRGN region = ::CreatePolygonRgn(corners, 3, ALTERNATE);
      if (region != nullptr && !SetWindowRgn(region, TRUE)) ::DeleteObject(region);
      return result;
    }
    case WM_NCHITTEST: {
      CWnd* parent = GetParent();
      const bool zoomed = parent != nullptr && parent->IsZoomed();
      const bool rtl = parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
      return HitCodeFor(zoomed, rtl);
    }
    case WM_MOUSEACTIVATE:
      // A press on the gripper of an inactive window is eaten. Some systems ask on every press
      // on a child, also while its window is active: that press starts the sizing.
      return reinterpret_cast<HWND>(wParam) == ::GetActiveWindow() ? MA_NOACTIVATE : MA_NOACTIVATEANDEAT;
    case WM_NCLBUTTONDOWN:
      // The default handling would start the sizing loop on the gripper itself, which has no
      // sizing frame: the owner is the window to size.
      if (wParam == HTBOTTOMRIGHT || wParam == HTBOTTOMLEFT) {
        if (CWnd* parent = GetParent()) {
          parent->SendMessage(WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + WMSZ_LEFT), lParam);
          return 0;
        }
      }
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_ERASEBKGND:
      return 0;
    case WM_PAINT: {
      CPaintDC paint(this);
      CRect client;
      GetClientRect(&client);
      CExtMemoryDC surface(&paint, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
      PaintGripper(&surface);
      return 0;
    }
    case WM_PRINTCLIENT: {
      CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      if (dc != nullptr) PaintGripper(dc);
      return 1;
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

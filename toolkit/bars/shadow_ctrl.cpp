/*
 * Builds and shows the drop shadow of a top-level popup as a separate layered window. Create loads
 * a built-in picture chosen by depth, stretches it into a 32-bit image of the popup's size plus
 * the depth, then makes the window and gives it that image. The picture stays loaded for the
 * object's life, while the rendered image goes with the window, so a Create after destruction
 * renders afresh at the new size.
 */
#include "toolkit/bars/shadow_ctrl.h"

#include <algorithm>

#include "resources/toolkit/popup_ids.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_dib.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

IMPLEMENT_DYNCREATE(CExtShadowCtrl, CWnd)

namespace {

constexpr wchar_t kShadowClass[] = L"Professional Shadow";
constexpr int kMaxDepth = 6;

bool RegisterShadowClass() {
  WNDCLASSW wc{};
  HINSTANCE module = AfxGetInstanceHandle();
  if (::GetClassInfoW(module, kShadowClass, &wc)) return true;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = module;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kShadowClass;
  return AfxRegisterClass(&wc) != FALSE;
}

}  // namespace

namespace extbars {

// The bytes belong to the loaded module, so callers must not free or change them; on failure
// neither output is written.
bool FindPopupPicture(int id, const BYTE** data, UINT* size) {
  HINSTANCE module = nullptr;
  HRSRC resource = ExtBitmapFindResource(&module, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL handle = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
  const BYTE* bytes = handle != nullptr ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
  if (bytes == nullptr) return false;
  *data = bytes;
  // The file's own length (4,150 bytes for a template): the reader must not run past it.
  *size = static_cast<UINT>(::SizeofResource(module, resource));
  return true;
}

}  // namespace extbars

CExtShadowCtrl::CExtShadowCtrl() = default;

CExtShadowCtrl::~CExtShadowCtrl() {
  if (GetSafeHwnd()) DestroyWindow();
  m_bmpRendered.DeleteObject();
  m_bmpTemplate.Empty();
}

bool CExtShadowCtrl::IsLayeredSupported() {
  return g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater) &&
         g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != nullptr &&
         g_PaintManagerHolder.m_pfnUpdateLayeredWindow != nullptr && CExtPaintManager::ScreenBitsPerPixel() > 14 &&
         g_PaintManagerHolder.IsLayeredAlphaBlended();
}

// The extent equals the depth and the margin comes from the table: 3 gives extent 3 and margin 6,
// while 9 is cut to 6 and gives margin 10. Zero or less fails with the outputs untouched.
bool CExtShadowCtrl::TemplateMetrics(int depth, int* extent, int* margin) {
  static const int kMargins[kMaxDepth] = {3, 4, 6, 8, 8, 10};
  if (depth <= 0) return false;
  depth = std::min(depth, kMaxDepth);
  if (extent) *extent = depth;
  if (margin) *margin = kMargins[depth - 1];
  return true;
}

bool CExtShadowCtrl::TemplateData(int depth, const BYTE** data, UINT* size) {
  if (depth <= 0) return false;
  // The picture ids must be consecutive, since depth 3 is read as the first id plus 2.
  return extbars::FindPopupPicture(IDR_POPUP_SHADOW_1 + std::min(depth, kMaxDepth) - 1, data, size);
}

bool CExtShadowCtrl::Create(HWND target, UINT depth) {
  if (!IsLayeredSupported() || target == nullptr || !::IsWindow(target) ||
      (::GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD) != 0)
    return false;
  if (!RegisterShadowClass()) return false;
  // Only the first load looks at the depth; later calls on the same object reuse the picture and
  // its insets.
  if (m_bmpTemplate.IsBlank()) {
    int extent = 0, margin = 0;
    const BYTE* data = nullptr;
    UINT size = 0;
    // Compared as unsigned before the cast, so a huge depth becomes 6 rather than a negative
    // level; depth 0 stays 0 and fails in TemplateMetrics.
    const int level = static_cast<int>(std::min<UINT>(depth, static_cast<UINT>(kMaxDepth)));
    if (!TemplateMetrics(level, &extent, &margin) || !TemplateData(level, &data, &size)) return false;
    if (!m_bmpTemplate.LoadFromMemory(data, size, true, false, false)) return false;
    // There is no left or top inset, as the shadow falls to the right and below: at depth 4 a 100
    // x 50 popup gets a 104 x 54 window with the same top left corner.
    m_rcExtent = RECT{0, 0, extent, extent};
    m_rcMargins = RECT{margin, margin, margin, margin};
  }
  RECT rc{};
  ::GetWindowRect(target, &rc);
  rc.left -= m_rcExtent.left;
  rc.top -= m_rcExtent.top;
  rc.right += m_rcExtent.right;
  rc.bottom += m_rcExtent.bottom;
  if (m_bmpRendered.GetSafeHandle() == nullptr && !RenderShadow(target, rc.right - rc.left, rc.bottom - rc.top))
    return false;
  DWORD exStyle = WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED;
  if (g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater)) exStyle |= WS_EX_NOINHERITLAYOUT;
  // Owned by the popup's own owner, not by the popup: an owned window always stays above its
  // owner, and the shadow must lie just below the popup.
  if (!CWnd::CreateEx(exStyle, kShadowClass, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc.left, rc.top,
                      rc.right - rc.left, rc.bottom - rc.top, ::GetWindow(target, GW_OWNER), nullptr))
    return false;
  // The window was created hidden and is shown only once it has an image. Passing the target as
  // the insert-after window puts the shadow directly beneath it.
  if (UpdateLayered(255)) {
    ::SetWindowPos(m_hWnd, target, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSENDCHANGING);
  }
  m_hWndOwner = target;
  return true;
}

bool CExtShadowCtrl::RenderShadow(HWND owner, int cx, int cy) {
  const CExtBitmap* source = &m_bmpTemplate;
  CExtBitmap tinted;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  const COLORREF color = pm ? pm->LookupShadowColor() : kColorNone;
  if (color != kColorNone) {
    // A copy is tinted, so the loaded picture keeps its own colours for the next render.
    tinted = m_bmpTemplate;
    if (!tinted.IsBlank()) {
      tinted.ShiftHsl(kColorNone, RGB(0, 0, 0), 0.0, 0.3, 0.5, nullptr);
      tinted.RecolorKeepLightness(kColorNone, color, nullptr);
      source = &tinted;
    }
  }
  DWORD* bits = nullptr;
  HBITMAP dib = extbars::CreatePopupDib32(cx, cy, &bits);
  if (dib == nullptr) return false;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  if (memory == nullptr) {
    ::DeleteObject(dib);
    return false;
  }
  HGDIOBJ old = ::SelectObject(memory, dib);
  // Changed on a copy, because the limits hold for this size only: with margins of 10, a width of
  // 20 or less drops the left and right pair.
  RECT margins = m_rcMargins;
  // A margin pair that fills the size leaves no middle to stretch: drop it.
  if (margins.left + margins.right >= cx) margins.left = margins.right = 0;
  if (margins.top + margins.bottom >= cy) margins.top = margins.bottom = 0;
  auto* popup = dynamic_cast<CExtPopupMenuWnd*>(CWnd::FromHandlePermanent(owner));
  if (popup != nullptr && popup->IsJoined()) {
    // The popup drawn as one shape with its opener: one shadow for each of the two.
    RECT opener = popup->m_rcExclude, body{};
    ::ScreenToClient(owner, reinterpret_cast<POINT*>(&opener.left));
    ::ScreenToClient(owner, reinterpret_cast<POINT*>(&opener.right));
    popup->GetMenuAreaRect(&body);
    ::ExcludeClipRect(memory, opener.left, opener.top, opener.right, opener.bottom);
    ::ExcludeClipRect(memory, body.left, body.top, body.right, body.bottom);
    // Each shape grows by the depth to the right and bottom, while the clip set above keeps both
    // original shapes free of paint, so neither shadow falls on the other shape.
    const int depth = m_rcExtent.right;
    for (RECT part : {opener, body}) {
      part.right += depth;
      part.bottom += depth;
      source->AlphaDrawSkinWhole(memory, part, margins, 2, true, false, 255);
    }
  } else {
    source->AlphaDrawSkinWhole(memory, RECT{0, 0, cx, cy}, margins, 2, true, false, 255);
  }
  ::GdiFlush();
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // The previous image goes first, as Attach only takes over the handle; from then on
  // m_bmpRendered owns the DIB.
  m_bmpRendered.DeleteObject();
  m_bmpRendered.Attach(dib);
  return true;
}

bool CExtShadowCtrl::UpdateLayered(CBitmap& image, BYTE alpha) {
  if (image.GetSafeHandle() == nullptr || GetSafeHwnd() == nullptr ||
      g_PaintManagerHolder.m_pfnUpdateLayeredWindow == nullptr)
    return false;
  RECT rc{};
  GetWindowRect(&rc);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  bool ok = false;
  if (memory != nullptr) {
    HGDIOBJ old = ::SelectObject(memory, image.GetSafeHandle());
    POINT where{rc.left, rc.top}, origin{0, 0};
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    // The constant alpha scales the per-pixel one: 128 with a pixel alpha of 128 ends near 64.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    ok = g_PaintManagerHolder.m_pfnUpdateLayeredWindow(m_hWnd, screen, &where, &size, memory, &origin, 0, &blend,
                                                      ULW_ALPHA) != FALSE;
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  ::ReleaseDC(nullptr, screen);
  return ok;
}

LRESULT CExtShadowCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
      // Create skips rendering while an image is held, so the image must go with the window; the
      // second of the two messages finds nothing left to free.
      m_hWndOwner = nullptr;
      m_bmpRendered.DeleteObject();
      break;
    case WM_NCCALCSIZE:
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

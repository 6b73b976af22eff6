/*
 * Takes a splash window through Create, SetBitmap, Show and Hide, in that order. Create stores the
 * style and makes a hidden window of no size, SetBitmap takes size, place and shape from the
 * picture, and Show moves the window there and starts the timeout. The timer and the closing input
 * both end in the virtual Hide, which destroys the window. WM_PAINT and WM_PRINTCLIENT share one
 * routine that copies the bitmap and draws m_text over it.
 */
#include "controls/splash_screen_ex.h"

#include <vector>

IMPLEMENT_DYNAMIC(CSplashScreenEx, CWnd)

BEGIN_MESSAGE_MAP(CSplashScreenEx, CWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_PRINTCLIENT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kHideTimer = 0;

}  // namespace

CSplashScreenEx::CSplashScreenEx() {
  if (HMODULE user = ::GetModuleHandleW(L"USER32.DLL"))
    // The generic function type in between keeps the cast between function types.
    m_animateWindow = reinterpret_cast<AnimateWindowFn>(
        reinterpret_cast<void (*)()>(::GetProcAddress(user, "AnimateWindow")));
  LOGFONTW lf = {};
  if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf)) m_font.CreateFontIndirect(&lf);
}

CSplashScreenEx::~CSplashScreenEx() {
  // Destroys the window directly, without a fade; a virtual call from a destructor would not reach
  // an owner's override of Hide.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CSplashScreenEx::RegisterSplashClass() {
  WNDCLASSW wc = {};
  wc.style = CS_DBLCLKS | CS_SAVEBITS | ((m_style & kSplashDropShadow) ? CS_DROPSHADOW : 0);
  wc.lpfnWndProc = AfxGetAfxWndProc();
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kSplashWindowClass;
  if (::RegisterClassW(&wc)) return TRUE;
  if (m_style & kSplashDropShadow) {
    // Systems without drop shadows reject the class style: register without it. A later splash
    // of the same run finds the class registered and uses it.
    wc.style &= ~CS_DROPSHADOW;
    ::RegisterClassW(&wc);
    // The second result is not looked at: if the class is still missing, CreateEx fails and Create
    // returns FALSE.
    return TRUE;
  }
  return FALSE;
}

BOOL CSplashScreenEx::Create(CWnd* parent, int timeoutMs, DWORD style) {
  m_parent = parent;
  m_timeout = timeoutMs;
  m_style = style;
  // Text set before Create is lost, so owners set it afterwards.
  m_text.Empty();
  if (!RegisterSplashClass()) return FALSE;
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kSplashWindowClass, nullptr, WS_POPUP, 0, 0, 0, 0,
                parent ? parent->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  // With the capture, clicks over the thread's other windows come here too, where
  // PreTranslateMessage can close the splash.
  SetCapture();
  return TRUE;
}

BOOL CSplashScreenEx::BuildShapeRegion() {
  const HBITMAP bitmap = static_cast<HBITMAP>(m_bitmap.GetSafeHandle());
  BITMAP info = {};
  if (m_hWnd == nullptr || bitmap == nullptr || !::GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 ||
      info.bmHeight <= 0)
    return FALSE;
  const int w = info.bmWidth;
  const int h = info.bmHeight;

  // Read through a memory context compatible with the splash window's own.
  HDC window = ::GetDC(m_hWnd);
  HDC memory = ::CreateCompatibleDC(window);
  ::ReleaseDC(m_hWnd, window);
  if (memory == nullptr) return FALSE;
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  // Selecting fails, for one, while the bitmap is still selected into another context.
  if (old == nullptr) {
    ::DeleteDC(memory);
    return FALSE;
  }
  std::vector<RECT> runs;
  for (int y = h - 1; y >= 0; --y) {
    int x = 0;
    while (x < w) {
      while (x < w && ::GetPixel(memory, x, y) == kSplashKeyColour) ++x;
      if (x >= w) break;
      // The right side of a run is exclusive. In a row of five pixels with magenta at 0 and 3, the
      // runs are 1 to 3 and 4 to 5.
      const int start = x;
      while (x < w - 1 && ::GetPixel(memory, x, y) != kSplashKeyColour) ++x;
      // A run that gets to the last column takes it in, whatever its colour.
      if (x == w - 1) x = w;
      if (runs.size() == runs.capacity()) runs.reserve(runs.size() + 40);
      runs.push_back(RECT{start, y, x, y + 1});
    }
  }
  ::SelectObject(memory, old);
  ::DeleteDC(memory);

  // Starts empty and grows by one rectangle at a time, so a bitmap that is magenta throughout
  // leaves nothing of the window visible.
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (region == nullptr) return FALSE;
  for (const RECT& run : runs) {
    HRGN piece = ::CreateRectRgn(run.left, run.top, run.right, run.bottom);
    // A rectangle that cannot be made leaves a gap in the shape but does not give up the rest.
    if (piece == nullptr) continue;
    ::CombineRgn(region, region, piece, RGN_OR);
    ::DeleteObject(piece);
  }
  // The window owns the region from here on.
  if (!SetWindowRgn(region, TRUE)) {
    ::DeleteObject(region);
    return FALSE;
  }
  return TRUE;
}

BOOL CSplashScreenEx::SetBitmap(UINT bitmapId) {
  // The old bitmap goes first, so after a failed load the splash has none and paints only its
  // text.
  m_bitmap.DeleteObject();
  if (!m_bitmap.LoadBitmap(bitmapId)) return FALSE;
  BITMAP info = {};
  m_bitmap.GetBitmap(&info);
  m_bitmapSize = CSize(info.bmWidth, info.bmHeight);
  // Each load resets the text area to the whole bitmap; an owner with its own rectangle must set
  // it after this call.
  m_textRect.SetRect(0, 0, m_bitmapSize.cx, m_bitmapSize.cy);

  if (m_style & kSplashCenterParent) {
    CRect area;
    ::GetWindowRect(m_parent ? m_parent->GetSafeHwnd() : ::GetDesktopWindow(), &area);
    // A parent from 100 to 900 and a bitmap 300 wide give 100 + (800 - 300) / 2 = 350. Without
    // kSplashCenterParent the position is not touched and starts as the screen's origin.
    m_x = area.left + (area.Width() - m_bitmapSize.cx) / 2;
    m_y = area.top + (area.Height() - m_bitmapSize.cy) / 2;
  }

  // The result does not count: a splash that could not be shaped is still usable, so only a failed
  // load returns FALSE.
  BuildShapeRegion();
  return TRUE;
}

void CSplashScreenEx::Show() {
  if (m_hWnd == nullptr) return;
  SetWindowPos(nullptr, m_x, m_y, m_bitmapSize.cx, m_bitmapSize.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  // Activated either way, so that with kSplashCloseOnInput its keys come to it.
  if ((m_style & kSplashFadeIn) && m_animateWindow != nullptr)
    m_animateWindow(m_hWnd, 1, AW_BLEND | AW_ACTIVATE);
  else
    ShowWindow(SW_SHOW);
  // Painted at once: start-up keeps the thread busy for a while after this.
  UpdateWindow();
  if (m_timeout != 0) SetTimer(kHideTimer, static_cast<UINT>(m_timeout));
}

void CSplashScreenEx::Hide() {
  // Makes a repeated call harmless, such as one from the owner after the timer has already closed
  // the splash.
  if (m_hWnd == nullptr) return;
  if ((m_style & kSplashFadeOut) && m_animateWindow != nullptr)
    m_animateWindow(m_hWnd, 200, AW_BLEND | AW_HIDE);
  else
    ShowWindow(SW_HIDE);
  DestroyWindow();
}

BOOL CSplashScreenEx::PreTranslateMessage(MSG* pMsg) {
  if (m_style & kSplashCloseOnInput) {
    switch (pMsg->message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_NCMBUTTONDOWN:
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        Hide();
        // The input is used up here: the window is gone, so the message must not go on to the base
        // class or be dispatched.
        return TRUE;
      default:
        break;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CSplashScreenEx::PaintContent(CDC* pDC) {
  CDC memory;
  if (m_bitmap.GetSafeHandle() != nullptr && memory.CreateCompatibleDC(pDC)) {
    CBitmap* old = memory.SelectObject(&m_bitmap);
    pDC->BitBlt(0, 0, m_bitmapSize.cx, m_bitmapSize.cy, &memory, 0, 0, SRCCOPY);
    // A bitmap can be in only one memory context at a time, so it is released here for the next
    // paint or for BuildShapeRegion.
    memory.SelectObject(old);
  }
  CFont* oldFont = m_font.GetSafeHandle() ? pDC->SelectObject(&m_font) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_textColor);
  // DrawText may write to the rectangle it is given, depending on the format flags, so it gets a
  // copy.
  CRect textRect = m_textRect;
  pDC->DrawText(m_text, &textRect, m_textFormat);
  if (oldFont != nullptr) pDC->SelectObject(oldFont);
}

void CSplashScreenEx::OnTimer(UINT_PTR) {
  // A timer repeats until killed; this makes it fire once.
  KillTimer(kHideTimer);
  Hide();
}

void CSplashScreenEx::OnPaint() {
  CPaintDC dc(this);
  PaintContent(&dc);
}

// AnimateWindow asks for the window's picture through this message, so the fades need the same
// content as WM_PAINT.
LRESULT CSplashScreenEx::OnPrintClient(CDC* pDC, UINT) {
  if (pDC != nullptr) PaintContent(pDC);
  return TRUE;
}

// Reports the background as erased, because the bitmap covers the window; filling it with the
// class brush first would only flicker.
BOOL CSplashScreenEx::OnEraseBkgnd(CDC*) { return TRUE; }

// The group box: its messages, layout of frame and caption, and the five frame styles.
#include "toolkit/controls/group_box.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/controls/control_background.h"
#include "toolkit/controls/control_drawing.h"
#include "toolkit/richcontent/rich_draw_text.h"

// Draws a BS_GROUPBOX button entirely in the toolkit's look and keeps the system's own picture off
// the screen. Painting and printing both end in DrawGroupBox, which first cuts the controls lying
// on the box out of the clip and then composes background, frame and caption off-screen. The
// setters only store a value and ask for a redraw, so the stored styles and colours are
// interpreted at draw time. A colour left at kColorNone is resolved during drawing, and without a
// paint manager neither frame nor caption is drawn.
IMPLEMENT_DYNCREATE(CExtGroupBox, CButton)

namespace {

// The caption area keeps this far from the box's sides; the caption's gap in the frame line
// reaches this much beyond the text on either side.
constexpr int kCaptionInset = 9;
constexpr int kCaptionGap = 2;
// Without a caption the frame line sits this far down, where a one-line caption's middle is.
constexpr int kFrameDropWithoutCaption = 6;

// Answers an empty string for a window without text. The buffer has one character more than the
// reported length for the terminator, and ReleaseBuffer then takes the length from the text really
// copied, as the reported length may be larger.
CString WindowTextOf(HWND hWnd) {
  CString text;
  const int length = ::GetWindowTextLengthW(hWnd);
  if (length > 0) {
    ::GetWindowTextW(hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
  }
  return text;
}

}  // namespace

CExtGroupBox::CExtGroupBox() { RegisterBridge(true); }

// The holder is given this object's address in the constructor, so it has to be detached before
// the object goes.
CExtGroupBox::~CExtGroupBox() { UnregisterBridge(); }

void CExtGroupBox::RedrawBox() { extcontrols::RedrawNow(m_hWnd); }

// The value is stored unchecked; EffectiveAlignment falls back to the window style for anything
// outside the three explicit alignments.
void CExtGroupBox::SetCaptionAlignment(int alignment) {
  m_nCaptionAlignment = alignment;
  extcontrols::RedrawLater(m_hWnd);
}

// The style is stored unchecked. With a value outside the FRAME_ constants DrawFrame draws no
// line, but the caption is still drawn.
void CExtGroupBox::SetFrameStyle(int style) {
  m_nFrameStyle = style;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtGroupBox::SetFillColor(COLORREF color) {
  m_clrFill = color;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtGroupBox::SetTextColor(bool enabled, COLORREF color) {
  (enabled ? m_clrTextEnabled : m_clrTextDisabled) = color;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtGroupBox::SetFrameColor(bool enabled, COLORREF color) {
  (enabled ? m_clrFrameEnabled : m_clrFrameDisabled) = color;
  extcontrols::RedrawLater(m_hWnd);
}

HFONT CExtGroupBox::GetGroupFont() { return extcontrols::ControlFont(m_hWnd); }

// Drawing asks through this virtual, so a derived class can change the drawn colour.
// PaintQueryOwnTextColor reads the stored colour directly and does not see such an override.
COLORREF CExtGroupBox::ProvideTextColor(bool enabled) { return ReadTextColor(enabled); }

COLORREF CExtGroupBox::ProvideBackgroundColor(bool enabled) { return ReadBackgroundColor(enabled); }

int CExtGroupBox::EffectiveAlignment() const {
  if (m_nCaptionAlignment >= ALIGN_LEFT && m_nCaptionAlignment <= ALIGN_CENTER) return m_nCaptionAlignment;
  // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so it serves as the mask and the result
  // must be compared for equality: a style with only BS_RIGHT leaves BS_RIGHT, not BS_CENTER.
  // Before the window exists the result is 0, which means left.
  const DWORD horizontal = m_hWnd != nullptr ? (GetStyle() & BS_CENTER) : 0;
  if (horizontal == BS_CENTER) return ALIGN_CENTER;
  if (horizontal == BS_RIGHT) return ALIGN_RIGHT;
  return ALIGN_LEFT;
}

void CExtGroupBox::ExcludeSiblingsAbove(CDC& dc, const RECT& rc) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT goes down the z-order, so stopping at this
  // box visits just the siblings above it. Those below it are not excluded and may be painted
  // over.
  for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling != nullptr && sibling != m_hWnd;
       sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(sibling)) continue;
    wchar_t name[32] = {};
    ::GetClassNameW(sibling, name, 32);
    // A size gripper stays in the clip, so the box's picture is also drawn beneath it.
    if (::lstrcmpiW(name, L"VuroRIZ-SizeGripper") == 0) continue;
    // The rectangle is converted from screen to this box's client coordinates, the ones rc and the
    // clip use. Both corners are mapped in one call so that a mirrored window still gets left and
    // right in order.
    RECT r{};
    ::GetWindowRect(sibling, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    RECT part{};
    if (::IntersectRect(&part, &r, &rc)) dc.ExcludeClipRect(&part);
  }
}

void CExtGroupBox::DrawGroupBox(CDC& dc, const RECT& rc) {
  // The caller's clip comes back as it was (the box may be printed into a parent's picture).
  const int saved = dc.SaveDC();
  // The exclusions must be in the target's clip before the off-screen surface is made, and they
  // are undone only after that surface has gone out of scope.
  ExcludeSiblingsAbove(dc, rc);
  PaintBoxOffscreen(dc, rc);
  dc.RestoreDC(saved);
}

void CExtGroupBox::PaintBoxOffscreen(CDC& dc, const RECT& rc) {
  CExtMemoryDC surface(&dc, &rc, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  extcontrols::PaintControlBackground(surface, rc, this, ReadFillColor());
  const int oldMode = surface.SetBkMode(TRANSPARENT);

  const CString text = WindowTextOf(m_hWnd);
  const bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
  RECT frame = rc;
  RECT caption{};
  // In the caption-bar style DrawCaptionBar writes the text itself, so no gap is cut and no second
  // caption is drawn here.
  const bool hasCaption = !text.IsEmpty() && m_nFrameStyle != FRAME_CAPTION_BAR;
  if (!hasCaption) {
    frame.top += kFrameDropWithoutCaption;
  } else {
    // For a box from 0 to 200 the area is 9 to 191. A caption 60 wide starts at 9 when
    // left-aligned, at 131 when right-aligned and at 9 + (182 - 60) / 2 = 70 when centred. One 300
    // wide would start at -50 when centred, and the clamps below hold it to 9 to 191.
    const int areaLeft = rc.left + kCaptionInset, areaRight = rc.right - kCaptionInset;
    const RECT size = CExtPaintManager::MeasureTextRect(surface, GetGroupFont(), text, DT_SINGLELINE, 0);
    const int width = size.right - size.left, height = size.bottom - size.top;
    int left = areaLeft;
    switch (EffectiveAlignment()) {
      case ALIGN_RIGHT: left = areaRight - width; break;
      case ALIGN_CENTER: left = areaLeft + (areaRight - areaLeft - width) / 2; break;
      default: break;
    }
    // A caption wider than the area ends in an ellipsis inside it.
    caption = RECT{std::max(left, areaLeft), rc.top, std::min(left + width, areaRight), rc.top + height};
    // The line runs through the caption's middle: a text 13 high lowers it by 6, the same drop as
    // without a caption.
    frame.top += height / 2;
    // The gap is cut from the clip rather than painted over, so the background stays intact behind
    // the caption whatever the frame style draws.
    surface.ExcludeClipRect(caption.left - kCaptionGap, caption.top, caption.right + kCaptionGap, caption.bottom);
  }
  DrawFrame(surface, frame, enabled);
  if (hasCaption) {
    // The caption lies inside the excluded gap and would be clipped away, so the surface's clip is
    // dropped first. The siblings stay protected, because their exclusions are in the target DC.
    surface.SelectClipRgn(nullptr);
    // No alignment flag is needed: the rectangle is already placed and is no wider than the text.
    UINT format = DT_END_ELLIPSIS | DT_VCENTER;
    if (std::wcschr(text, L'\t') != nullptr) format |= DT_EXPANDTABS;
    DrawCaptionText(surface, caption, text, format, enabled);
  }
  surface.SetBkMode(oldMode);
  if (CExtPaintManager* manager = BridgedManager()) manager->ReleasePaintCacheFor(this, 0);
}

void CExtGroupBox::DrawCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, UINT format, bool enabled) {
  if (CExtPaintManager* manager = BridgedManager())
    manager->DrawGroupTitle(dc, text, ProvideTextColor(enabled), GetGroupFont(), format, enabled, rc, this);
}

void CExtGroupBox::DrawFrame(CDC& dc, const RECT& rc, bool enabled) {
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr) return;
  COLORREF color = ProvideBackgroundColor(enabled);
  // The theme frame receives the colour as it is, even kColorNone; the other styles need a real
  // colour and look one up below.
  if (m_nFrameStyle == FRAME_THEME) {
    manager->DrawGroupFrame(dc, rc, color, this, 0);
    return;
  }
  if (color == kColorNone) color = manager->LookupColor(1032, this, 0);
  const COLORREF window = CExtPaintManager::SysColor(COLOR_WINDOW);
  switch (m_nFrameStyle) {
    case FRAME_ETCHED: {
      // The inner rectangle repeats the outer one with its two colours swapped, which makes the
      // line look like a groove.
      dc.Draw3dRect(&rc, color, window);
      RECT inner = rc;
      ::InflateRect(&inner, -1, -1);
      dc.Draw3dRect(&inner, window, color);
      break;
    }
    case FRAME_ROUNDED: {
      CPen pen(PS_SOLID, 1, color);
      const HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), pen.GetSafeHandle());
      // The null brush keeps RoundRect from filling the box over the background. Both old objects
      // are selected back before the pen is destroyed, since a GDI object must not be deleted
      // while a DC holds it.
      const HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
      ::RoundRect(dc.GetSafeHdc(), rc.left, rc.top, rc.right, rc.bottom, 10, 10);
      ::SelectObject(dc.GetSafeHdc(), oldBrush);
      ::SelectObject(dc.GetSafeHdc(), oldPen);
      break;
    }
    case FRAME_FLAT: dc.Draw3dRect(&rc, color, color); break;
    case FRAME_CAPTION_BAR: DrawCaptionBar(dc, rc, enabled, color); break;
    default: break;
  }
}

void CExtGroupBox::DrawCaptionBar(CDC& dc, const RECT& frame, bool enabled, COLORREF frameColor) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  dc.Draw3dRect(&client, frameColor, frameColor);
  RECT bar = client;
  // The bar never reaches below the client area: with the default height of 18 and a client 10
  // high it ends at 10.
  bar.bottom = std::min(client.bottom, client.top + m_nCaptionBarHeight);
  dc.FillSolidRect(&bar, frameColor);
  const CString text = WindowTextOf(m_hWnd);
  if (text.IsEmpty()) return;

  // The caption uses a bold copy of the group's font, and the text is measured with that copy
  // because its size differs from the regular one.
  LOGFONT lf{};
  ::GetObjectW(GetGroupFont(), sizeof lf, &lf);
  lf.lfWeight = FW_BOLD;
  CFont bold;
  bold.CreateFontIndirect(&lf);
  COLORREF color = ProvideTextColor(enabled);
  // The bar is filled with the frame colour, so a caption without a colour of its own takes the
  // window colour.
  if (color == kColorNone) color = CExtPaintManager::SysColor(COLOR_WINDOW);
  UINT format = DT_END_ELLIPSIS | DT_VCENTER;
  if (std::wcschr(text, L'\t') != nullptr) format |= DT_EXPANDTABS;
  switch (EffectiveAlignment()) {
    case ALIGN_RIGHT: format |= DT_RIGHT; break;
    case ALIGN_CENTER: format |= DT_CENTER; break;
    default: break;
  }
  const RECT size = CExtPaintManager::MeasureTextRect(dc, static_cast<HFONT>(bold.GetSafeHandle()), text, format, 0);
  // The top centres the text in the bar: a height of 14 in a bar of 18 gives 2.
  RECT at{5, (m_nCaptionBarHeight - (size.bottom - size.top)) / 2, frame.right - 4, frame.bottom};
  const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), bold.GetSafeHandle());
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(color);
  DrawRichTextAuto(dc.GetSafeHdc(), text, text.GetLength(), &at, format, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                   nullptr);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CExtGroupBox::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // These styles keep the box's painting off overlapping siblings and its own children. They are
  // set here because the window handle exists by now, however the window came to be attached.
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

LRESULT CExtGroupBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      extcontrols::PaintDirect(m_hWnd, [this](CDC& dc, const RECT& client) { DrawGroupBox(dc, client); });
      return 0;
    // Nothing is erased, because painting fills the background itself; a separate erase would
    // flicker.
    case WM_ERASEBKGND: return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
      // The system box would draw itself at once; the toolkit's picture follows instead.
      HWND self = m_hWnd;
      ::SendMessageW(self, WM_SETREDRAW, FALSE, 0);
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      // Handling the message may destroy the window, and then neither redraw is switched on again
      // nor the box touched.
      if (!::IsWindow(self)) return result;
      ::SendMessageW(self, WM_SETREDRAW, TRUE, 0);
      RedrawBox();
      return result;
    }
    // Swallowed, so a change of the keyboard cues does not make the system button redraw its
    // caption.
    case WM_UPDATEUISTATE: return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      extcontrols::PrintClient(m_hWnd, wParam, [this](CDC& dc, const RECT& client) { DrawGroupBox(dc, client); });
      return 1;
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

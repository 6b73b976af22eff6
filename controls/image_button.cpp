/*
 * Keeps the state of an owner-drawn button and paints its face from it. Mouse, focus, enable and
 * check messages change flags and invalidate the window; DrawItem then refreshes the pressed,
 * focused and disabled flags from the system's item state and paints background, border, image and
 * caption in that order. PreSubclassWindow must note the template's button type before it replaces
 * it with BS_OWNERDRAW, because the window style no longer tells it afterwards. Bitmaps are
 * prepared once in SetStateBitmaps, so that drawing only has to combine mask and image.
 */
#include "controls/image_button.h"

#include <commctrl.h>

namespace {

constexpr UINT kTypeMask = 0x1F;
// AddTool and UpdateTipText must name the tool by the same id, or the text update finds no tool.
constexpr UINT_PTR kToolId = 1;

// A memory device context with one bitmap selected, restored on destruction.
class SelectedBitmap {
 public:
  // A null compatibleWith gives a context compatible with the screen. A bitmap can be selected
  // into only one context at a time, so it must be free when it comes in.
  SelectedBitmap(HDC compatibleWith, HBITMAP bitmap) {
    m_dc = ::CreateCompatibleDC(compatibleWith);
    m_old = m_dc ? ::SelectObject(m_dc, bitmap) : nullptr;
  }
  // The old bitmap goes back first, which frees the caller's bitmap for another context or for
  // DeleteObject.
  ~SelectedBitmap() {
    if (m_dc) {
      if (m_old) ::SelectObject(m_dc, m_old);
      ::DeleteDC(m_dc);
    }
  }
  // A copy would delete the same context twice.
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc = nullptr;
  HGDIOBJ m_old = nullptr;
};

}  // namespace

BEGIN_MESSAGE_MAP(CButtonST, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_KILLFOCUS()
  ON_WM_CANCELMODE()
  ON_WM_ACTIVATE()
  ON_WM_ENABLE()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(BM_SETSTYLE, &CButtonST::OnSetStyle)
  ON_MESSAGE(BM_SETCHECK, &CButtonST::OnSetCheck)
  ON_MESSAGE(BM_GETCHECK, &CButtonST::OnGetCheck)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_SYSCOLORCHANGE()
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CButtonST::OnClicked)
END_MESSAGE_MAP()

CButtonST::CButtonST() { ResetColors(); }

CButtonST::~CButtonST() {
  ReleaseImages(TRUE);
  if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
}

void CButtonST::ResetColors() {
  // Colours lie in pairs, background at the even index and text at the odd one, so the hot, normal
  // and focus pairs all start out alike.
  for (int i = 0; i < kColorCount; i += 2) {
    m_colors[i] = ::GetSysColor(COLOR_BTNFACE);
    m_colors[i + 1] = ::GetSysColor(COLOR_BTNTEXT);
  }
}

// --- Images -------------------------------------------------------------------------------

void CButtonST::ReleaseImages(BOOL deleteHandles) {
  for (ImageSlot& slot : m_bitmaps) {
    if (deleteHandles) {
      if (slot.bitmap) ::DeleteObject(slot.bitmap);
      if (slot.mask) ::DeleteObject(slot.mask);
    }
    // An emptied slot keeps a second call from deleting the handles again and tells DrawItem that
    // there is no image. With deleteHandles FALSE the handles are merely forgotten.
    slot = ImageSlot();
  }
}

// Prepares both halves of a transparent draw. A transparent pixel gets mask 1 and turns black in
// the source; a red one gets mask 0 and stays red. ANDing the mask onto the button keeps the
// ground under the first and blackens it under the second, and ORing the source then adds nothing
// to the first and red to the second.
HBITMAP CButtonST::BuildTransparencyMask(HBITMAP bitmap, DWORD width, DWORD height, COLORREF transparent) {
  HBITMAP mask = ::CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 1, nullptr);
  if (!mask) return nullptr;
  SelectedBitmap source(nullptr, bitmap);
  SelectedBitmap target(nullptr, mask);
  if (!source.dc() || !target.dc()) {
    ::DeleteObject(mask);
    return nullptr;
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  // Colour to monochrome: pixels of the background colour become 1, all others 0.
  const COLORREF oldBack = ::SetBkColor(source.dc(), transparent);
  ::BitBlt(target.dc(), 0, 0, w, h, source.dc(), 0, 0, SRCCOPY);
  // Monochrome to colour: 0 becomes the text colour (white), 1 the background (black); ANDed
  // into the source this blackens exactly the transparent pixels.
  const COLORREF oldText = ::SetTextColor(source.dc(), RGB(255, 255, 255));
  ::SetBkColor(source.dc(), RGB(0, 0, 0));
  ::BitBlt(source.dc(), 0, 0, w, h, target.dc(), 0, 0, SRCAND);
  ::SetTextColor(source.dc(), oldText);
  ::SetBkColor(source.dc(), oldBack);
  return mask;
}

DWORD CButtonST::SetStateBitmaps(HBITMAP first, HBITMAP second) {
  // The former images are deleted before the new ones are looked at, so a handle the button
  // already holds must not be passed in again. The two arguments must also be different bitmaps,
  // since each is altered and deleted on its own.
  ReleaseImages(TRUE);
  const HBITMAP given[2] = {first, second};
  const COLORREF transparent[2] = {RGB(255, 0, 255), RGB(0, 0, 0)};
  for (int i = 0; i < 2; ++i) {
    if (!given[i]) continue;
    ImageSlot& slot = m_bitmaps[i];
    slot.bitmap = given[i];
    slot.transparent = transparent[i];
    BITMAP bm;
    if (::GetObjectW(given[i], sizeof bm, &bm) == 0) {
      ReleaseImages(TRUE);
      return 1;
    }
    slot.width = static_cast<DWORD>(bm.bmWidth);
    slot.height = static_cast<DWORD>(bm.bmHeight);
    slot.mask = BuildTransparencyMask(slot.bitmap, slot.width, slot.height, slot.transparent);
    if (!slot.mask) {
      ReleaseImages(TRUE);
      return 2;
    }
  }
  // Images may be set before the window exists; there is nothing to repaint then.
  if (m_hWnd) Invalidate();
  return 0;
}

// --- Tooltip ------------------------------------------------------------------------------

void CButtonST::EnsureTooltip() {
  if (m_tooltip.GetSafeHwnd()) return;
  // The tip needs the button's window as its parent, so a SetTooltip call before the window exists
  // has no effect.
  if (!m_hWnd) return;
  m_tooltip.Create(this, 0);
  // Stays inactive until SetTooltip supplies a text, because PreTranslateMessage creates the tip
  // for buttons without one too.
  m_tooltip.Activate(FALSE);
  // Setting a maximum width also lets the tip break its text into several lines.
  m_tooltip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 400);
}

void CButtonST::SetTooltip(LPCTSTR text) {
  if (text == nullptr) return;
  EnsureTooltip();
  if (!m_tooltip.GetSafeHwnd()) return;
  // The tool is added once, with the client area of that moment; later calls only exchange its
  // text.
  if (m_tooltip.GetToolCount() == 0) {
    CRect client;
    GetClientRect(&client);
    m_tooltip.AddTool(this, text, &client, kToolId);
  }
  m_tooltip.UpdateTipText(text, this, kToolId);
  m_tooltip.Activate(TRUE);
}

void CButtonST::SetTooltipFromResource(UINT stringId) {
  CString text;
  text.LoadString(stringId);
  // A missing or empty string leaves the present tip as it is.
  if (!text.IsEmpty()) SetTooltip(text);
}

// --- Window life --------------------------------------------------------------------------

void CButtonST::PreSubclassWindow() {
  const UINT style = GetStyle() & 0xFFFF;
  // Tests one bit, not the whole type. BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3) have it,
  // BS_PUSHBUTTON (0) and BS_DEFPUSHBUTTON (1) do not, but BS_OWNERDRAW (0xB) does, so a template
  // that already asks for owner drawing gets a toggling button.
  m_isCheckBox = (style & BS_CHECKBOX) ? 1 : 0;
  m_isDefault = ((style & kTypeMask) == BS_DEFPUSHBUTTON) ? 1 : 0;
  ModifyStyle(kTypeMask, BS_OWNERDRAW, SWP_FRAMECHANGED);
  CButton::PreSubclassWindow();
}

BOOL CButtonST::PreTranslateMessage(MSG* pMsg) {
  EnsureTooltip();
  // The tip sees mouse messages only through this relay, and gets them before a double click is
  // rewritten.
  if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
  // A double click acts as a second click.
  if (pMsg->message == WM_LBUTTONDBLCLK) pMsg->message = WM_LBUTTONDOWN;
  return CButton::PreTranslateMessage(pMsg);
}

// --- Hover, focus, state ------------------------------------------------------------------

void CButtonST::LeaveHover() {
  if (!m_mouseOver) return;
  m_mouseOver = 0;
  Invalidate();
}

void CButtonST::OnMouseMove(UINT nFlags, CPoint point) {
  CButton::OnMouseMove(nFlags, point);
  POINT cursor;
  ::GetCursorPos(&cursor);
  // While a press holds the mouse capture, moves arrive from outside the button as well, so the
  // window under the pointer decides and not the message itself.
  const HWND under = ::WindowFromPoint(cursor);
  // A drag that enters the button does not light it.
  if ((nFlags & MK_LBUTTON) && !m_mouseOver) return;
  if (under == m_hWnd) {
    if (m_mouseOver) return;
    m_mouseOver = 1;
    Invalidate();
    // The request serves for one WM_MOUSELEAVE only and is made anew at each entry. Without it the
    // button would stay lit once the pointer has left.
    TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
  } else {
    LeaveHover();
  }
}

void CButtonST::OnMouseLeave() { LeaveHover(); }

void CButtonST::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  // Both tests are needed: the new window is also null when the focus goes to another program, but
  // the button is still enabled then.
  if (pNewWnd == nullptr && !IsWindowEnabled()) m_lostFocusToDisabling = true;
  LeaveHover();
}

void CButtonST::OnCancelMode() {
  CButton::OnCancelMode();
  LeaveHover();
}

void CButtonST::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CButton::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) LeaveHover();
}

void CButtonST::OnEnable(BOOL bEnable) {
  CButton::OnEnable(bEnable);
  if (bEnable) m_lostFocusToDisabling = false;
  if (!bEnable) {
    // A disabled button keeps no keyboard focus: it goes on to the next tab stop. Only the
    // button that had the focus passes it on; disabling other buttons leaves the user's focus
    // where it is.
    const bool hadFocus = m_lostFocusToDisabling || ::GetFocus() == m_hWnd;
    m_lostFocusToDisabling = false;
    if (hadFocus) {
      CWnd* parent = GetParent();
      if (parent) {
        // When the button is the only tab stop the search can come back to it, and the parent
        // takes the focus instead.
        CWnd* next = parent->GetNextDlgTabItem(this, FALSE);
        if (next && next->m_hWnd != m_hWnd) next->SetFocus();
        else parent->SetFocus();
      }
    }
    LeaveHover();
  }
}

UINT CButtonST::OnGetDlgCode() {
  UINT code = CButton::OnGetDlgCode();
  // The dialog manager asks this to find the default button; the answer comes from m_isDefault, as
  // the style now says only BS_OWNERDRAW.
  code |= m_isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
  return code;
}

// Dialogs move the default button by sending a new type. The type is remembered and BS_OWNERDRAW
// is sent on in its place: BS_DEFPUSHBUTTON (1) sets m_isDefault and goes on as 0xB. Passed
// unchanged, it would end the owner drawing and DrawItem would no longer be called.
LRESULT CButtonST::OnSetStyle(WPARAM wParam, LPARAM lParam) {
  const UINT type = static_cast<UINT>(wParam) & kTypeMask;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) m_isDefault = (type == BS_DEFPUSHBUTTON) ? 1 : 0;
  return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(kTypeMask)) | BS_OWNERDRAW, lParam);
}

LRESULT CButtonST::OnSetCheck(WPARAM wParam, LPARAM) {
  // An owner-drawn button has no check state of its own, so m_checked holds it. Indeterminate
  // counts as checked, and for a push button the value stays 0.
  if (m_isCheckBox) {
    m_checked = (wParam == BST_CHECKED || wParam == BST_INDETERMINATE) ? 1 : 0;
    Invalidate();
  }
  return 0;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM) { return m_checked; }

// The hollow brush paints nothing beforehand; DrawButtonBackground fills the whole item anyway.
HBRUSH CButtonST::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

void CButtonST::OnSysColorChange() {
  CButton::OnSysColorChange();
  ResetColors();
  Invalidate();
}

BOOL CButtonST::OnClicked() {
  SetFocus();
  if (m_isCheckBox) {
    // Toggled before the parent is notified, so a parent that asks for the check state in its
    // click handler gets the new one.
    m_checked = !m_checked;
    Invalidate();
  }
  return FALSE;  // the parent hears the click too
}

// --- Drawing ------------------------------------------------------------------------------

void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const UINT state = lpDrawItemStruct->itemState;
  m_pressed = (state & ODS_SELECTED) ? 1 : 0;
  // A checked box is painted as if held down, which also gives it the hot colours and the sunk
  // frame.
  if (m_isCheckBox && m_checked) m_pressed = 1;
  m_focused = (state & ODS_FOCUS) ? 1 : 0;
  m_disabled = (state & ODS_DISABLED) ? 1 : 0;

  CRect item = lpDrawItemStruct->rcItem;
  pDC->SetBkMode(TRANSPARENT);
  DrawButtonBackground(pDC, &item);
  DrawButtonBorder(pDC, &item);

  CString caption;
  GetWindowText(caption);
  // Starts as the whole item and is narrowed by DrawButtonBitmap, so the image has to be drawn
  // before the caption.
  CRect captionRect = item;
  if (m_bitmaps[0].bitmap) {
    // Blitting the monochrome mask turns its 1 bits into the background colour; white makes the
    // AND keep the ground there.
    pDC->SetBkColor(RGB(255, 255, 255));
    DrawButtonBitmap(pDC, !caption.IsEmpty(), &item, &captionRect, m_pressed, m_disabled);
  }
  if (!caption.IsEmpty()) DrawButtonText(pDC, caption, &item, &captionRect, m_pressed, m_disabled);
}

DWORD CButtonST::DrawButtonBackground(CDC* pDC, CRect* rect) {
  // Hover and press win over focus. DrawButtonText chooses in the same order, which keeps text and
  // background colours in matching pairs.
  const COLORREF color = (m_mouseOver || m_pressed) ? m_colors[kHotBack]
                         : m_focused                ? m_colors[kFocusBack]
                                                    : m_colors[kNormalBack];
  CBrush brush(color);
  pDC->FillRect(rect, &brush);
  return 0;
}

DWORD CButtonST::DrawButtonBorder(CDC* pDC, CRect* rect) {
  if (!m_drawBorder) return 0;
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  // The first colour goes to the top and left edges: shadow there looks sunk, highlight raised. A
  // button neither pressed nor hovered gets no frame.
  if (m_pressed) pDC->Draw3dRect(rect, shadow, highlight);
  else if (m_mouseOver) pDC->Draw3dRect(rect, highlight, shadow);
  return 0;
}

CRect CButtonST::PlaceImage(DWORD w, DWORD h, BOOL hasCaption, const CRect& item, CRect& caption,
                            BOOL pressed) const {
  // Only left and top are worked out, as the caller takes the size from the slot. In a 100 x 30
  // item at the origin, a 16 x 16 image with a caption goes to (3, 7) and the caption starts at
  // 19; placed right it goes to x = 81, where the caption ends; without a caption it goes to x =
  // 42.
  CRect image = item;
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  if (hasCaption && m_imageAlign == kImageRight) {
    image.left = item.right - 3 - width;
    caption.right -= width + 3;
  } else if (hasCaption) {
    image.left += 3;
    caption.left += width + 3;
  } else {
    image.left += (item.Width() - width) / 2;
  }
  image.top += (item.Height() - height) / 2;
  // DrawButtonText shifts the caption under the same condition, so both move together. A check box
  // stays put, since pressed may just mean checked.
  if (pressed && !m_isCheckBox) image.OffsetRect(1, 1);
  return image;
}

DWORD CButtonST::DrawButtonBitmap(CDC* pDC, BOOL hasCaption, CRect* itemRect, CRect* captionRect, BOOL pressed,
                                  BOOL disabled) {
  // Hover does not count for a check box, so its second image shows whenever it is neither checked
  // nor held down.
  const int index = (m_bitmaps[1].bitmap && !pressed && (m_isCheckBox || !m_mouseOver)) ? 1 : 0;
  const ImageSlot& slot = m_bitmaps[index];
  const CRect image = PlaceImage(slot.width, slot.height, hasCaption, *itemRect, *captionRect, pressed);
  const int w = static_cast<int>(slot.width), h = static_cast<int>(slot.height);

  SelectedBitmap bitmap(pDC->m_hDC, slot.bitmap);
  SelectedBitmap mask(nullptr, slot.mask);
  if (!disabled) {
    ::BitBlt(pDC->m_hDC, image.left, image.top, w, h, mask.dc(), 0, 0, SRCAND);
    ::BitBlt(pDC->m_hDC, image.left, image.top, w, h, bitmap.dc(), 0, 0, SRCPAINT);
  } else {
    // DrawState greys one finished bitmap and knows nothing of the mask, so the image is first put
    // together on a white ground.
    HBITMAP work = ::CreateCompatibleBitmap(pDC->m_hDC, w, h);
    if (work) {
      {
        SelectedBitmap composed(pDC->m_hDC, work);
        const RECT all = {0, 0, w, h};
        ::FillRect(composed.dc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetBkColor(composed.dc(), RGB(255, 255, 255));
        ::BitBlt(composed.dc(), 0, 0, w, h, mask.dc(), 0, 0, SRCAND);
        ::BitBlt(composed.dc(), 0, 0, w, h, bitmap.dc(), 0, 0, SRCPAINT);
      }
      // The inner block has ended by now, which releases work from its context so that DrawState
      // can use it.
      pDC->DrawState(CPoint(image.left, image.top), CSize(w, h), work, DST_BITMAP | DSS_DISABLED);
      ::DeleteObject(work);
    }
  }
  return 0;
}

DWORD CButtonST::DrawButtonText(CDC* pDC, LPCTSTR caption, CRect* itemRect, CRect* captionRect, BOOL pressed,
                                BOOL disabled) {
  (void)itemRect;
  if (pressed && !m_isCheckBox) captionRect->OffsetRect(1, 1);
  CRect centred = *captionRect;
  // This call draws nothing; it shrinks or grows the rectangle to the wrapped text. A 41 x 16 text
  // in an 81 x 30 area is then moved by 20 and 7 to sit in the middle.
  pDC->DrawText(caption, -1, &centred, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
  centred.OffsetRect((captionRect->Width() - centred.Width()) / 2, (captionRect->Height() - centred.Height()) / 2);
  pDC->SetBkMode(TRANSPARENT);
  if (disabled) {
    // The light copy, one pixel down and right, goes first so that the shadow-coloured text lies
    // over it and looks embossed.
    CRect raised = centred;
    raised.OffsetRect(1, 1);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->DrawText(caption, -1, &raised, DT_WORDBREAK | DT_CENTER);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
    pDC->DrawText(caption, -1, &centred, DT_WORDBREAK | DT_CENTER);
  } else {
    int text = kNormalText, back = kNormalBack;
    if (m_mouseOver || pressed) {
      text = kHotText;
      back = kHotBack;
    } else if (m_focused) {
      text = kFocusText;
      back = kFocusBack;
    }
    pDC->SetTextColor(m_colors[text]);
    pDC->SetBkColor(m_colors[back]);
    pDC->DrawText(caption, -1, &centred, DT_WORDBREAK | DT_CENTER);
  }
  return 0;
}

HBITMAP LoadButtonBitmap(UINT id) {
  const LPCWSTR name = MAKEINTRESOURCEW(id);
  // Size 0 by 0 without a default-size flag keeps the picture's own size. The handle is not
  // shared, which SetStateBitmaps relies on when it alters and later deletes the bitmap.
  auto image = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), name, IMAGE_BITMAP, 0, 0, 0));
  return image;
}

// The skinned button: construction and subclassing, its type, options, text, font, icon,
// colours, hit parts and the animation hooks of the button as its own animation site.
#include "toolkit/controls/button.h"

#include "framework/identityclasses.h"
#include "toolkit/controls/button_rules.h"
#include "toolkit/controls/control_drawing.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_glyphs.h"

// Turns a standard BUTTON window into an owner-drawn one and answers what the painting and click
// code ask about it. PreSubclassWindow comes first: it saves the original type, check state and
// icon style in fields, because the window's own style reports BS_OWNERDRAW afterwards. The type
// queries therefore read m_nButtonType, while flatness and alignment still come from the live
// style. The button is its own animation site, so BeginAnimation paints it through PaintButton
// before the base class carries on.
IMPLEMENT_DYNCREATE(CExtButton, CButton)
IMPLEMENT_DYNCREATE(CExtCheckBox, CExtButton)
IMPLEMENT_DYNCREATE(CExtRadioButton, CExtCheckBox)

bool CExtButton::g_bLastMnemonicWithAlt = false;


CExtButton::CExtButton() : CExtAnimationSingleton(true, 0, 5, 40, nullptr) { EnableToolTips(TRUE); }

CExtButton::~CExtButton() {
  if (m_wndToolTip.GetSafeHwnd() != nullptr) m_wndToolTip.DestroyWindow();
}

// The order matters: the style is read before BM_SETSTYLE overwrites its type bits. An auto check
// box (type 3) is remembered as 3 while the window's type becomes 0xB, BS_OWNERDRAW.
void CExtButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  const DWORD style = GetStyle();
  m_bIconHidesText = m_bIconOnly = (style & BS_ICON) != 0;
  m_nButtonType = extcontrols::ButtonTypeOf(style);
  // Sent while the standard procedure still runs, so the window really becomes owner-drawn.
  ::SendMessageW(m_hWnd, BM_SETSTYLE, (LOWORD(style) & ~BS_TYPEMASK) | BS_OWNERDRAW, TRUE);
  // Writes the style directly when the message did not change the type bits.
  if (extcontrols::ButtonTypeOf(GetStyle()) != BS_OWNERDRAW)
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                        static_cast<LONG_PTR>((GetStyle() & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW));
  m_bDefault = m_nButtonType == BS_DEFPUSHBUTTON;
  // Seeds m_nCheck, from which ClickCheckOrRadio works out the next state, with the answer of the
  // window procedure installed at this moment.
  m_nCheck = static_cast<int>(::CallWindowProcW(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)),
                                                m_hWnd, BM_GETCHECK, 0, 0));

  ::PostMessageW(m_hWnd, WM_ENABLE, ::IsWindowEnabled(m_hWnd), 0);
  SetAnimationSite(this);
  ClearAnimationImages();
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  SetAnimationRect(client);
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

  // The key that opened the dialog must not press the button when it is released.
  m_nBehaviourFlags &= ~kIgnoreNextMnemonic;
  if (m_nBehaviourFlags & kMnemonics) {
    CString text;
    GetWindowText(text);
    const wchar_t mnemonic = extcontrols::MnemonicOf(text.GetString());
    if (mnemonic != 0) {
      // The low byte is the virtual key and the high byte the shift state; -1 means that no key of
      // the layout types the character. 0x8000 is set while the key is down.
      const SHORT vk = ::VkKeyScanW(mnemonic);
      if (vk != -1 && (::GetAsyncKeyState(LOBYTE(vk)) & 0x8000) != 0) m_nBehaviourFlags |= kIgnoreNextMnemonic;
    }
  }
}

// Inside an OLE control whose container is in design mode the button counts as enabled, whatever
// the window says.
bool CExtButton::IsButtonEnabled() {
  if (m_hWnd == nullptr) return false;
  auto* control = DYNAMIC_DOWNCAST(COleControl, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  if (control != nullptr && !control->AmbientUserMode()) return true;
  return ::IsWindowEnabled(m_hWnd) != FALSE;
}

// The m_bDefault flag when stored is true, otherwise the type remembered at subclassing.
bool CExtButton::IsDefaultButton(bool stored) { return stored ? m_bDefault : m_nButtonType == BS_DEFPUSHBUTTON; }
bool CExtButton::IsPushType() { return extcontrols::IsPushButtonType(m_nButtonType); }
bool CExtButton::IsCheckOrRadioType() { return extcontrols::IsCheckOrRadioButtonType(m_nButtonType); }
bool CExtButton::IsAutoType() { return extcontrols::IsAutoButtonType(m_nButtonType); }
bool CExtButton::IsTriStateType() { return extcontrols::IsTriStateButtonType(m_nButtonType); }

void CExtButton::Repaint() {
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CExtButton::SetStickyCommand(bool on) {
  m_nStateFlags = static_cast<BYTE>(on ? (m_nStateFlags | kStickyCommand) : (m_nStateFlags & ~kStickyCommand));
  Repaint();
}

void CExtButton::SetTakeCommandAppearance(bool on) {
  m_nStateFlags2 =
      static_cast<BYTE>(on ? (m_nStateFlags2 | kTakeCommandAppearance) : (m_nStateFlags2 & ~kTakeCommandAppearance));
}

// BS_FLAT lies outside BS_TYPEMASK, so it survives the switch to owner-draw and is kept in the
// window style; without a window nothing is stored.
void CExtButton::SetFlat(bool on) {
  if (m_hWnd == nullptr) return;
  ModifyStyle(on ? 0 : BS_FLAT, on ? BS_FLAT : 0);
  Repaint();
}

bool CExtButton::IsFlat() { return m_hWnd != nullptr && (GetStyle() & BS_FLAT) != 0; }

void CExtButton::SetDrawBorder(bool on) {
  m_nStateFlags = static_cast<BYTE>(on ? (m_nStateFlags | kDrawBorder) : (m_nStateFlags & ~kDrawBorder));
}

void CExtButton::SetDrawFocusRect(bool on) {
  m_nStateFlags = static_cast<BYTE>(on ? (m_nStateFlags | kDrawFocusRect) : (m_nStateFlags & ~kDrawFocusRect));
}

COLORREF CExtButton::PaintQueryOwnTextColor(int state) {
  switch (state) {
    case 0: return m_clrTextNormal;
    case 1: return m_clrTextHover;
    case 2: return m_clrTextPressed;
    case 3: return m_clrTextDisabled;
    default: return kColorNone;
  }
}

// Starts from an empty icon, so no state image of an earlier call remains. Given only a, that
// becomes the normal image and there is no hover image.
void CExtButton::SetIcon(HICON a, HICON b, HICON c, HICON d) {
  m_icon.Empty();
  HICON normal = b != nullptr ? b : a;
  if (normal != nullptr) m_icon.ImportHICON(normal, true, false);
  auto stateImage = [](HICON icon, bool (CExtCmdIcon::*set)(const CExtBitmap&), CExtCmdIcon& target) {
    if (icon == nullptr) return;
    CExtBitmap image;
    if (image.AssignFromHICON(icon, false)) (target.*set)(image);
  };
  if (a != nullptr && b != nullptr) stateImage(a, &CExtCmdIcon::SetHoverBitmap, m_icon);
  stateImage(c, &CExtCmdIcon::SetDisabledBitmap, m_icon);
  stateImage(d, &CExtCmdIcon::SetPressedBitmap, m_icon);
  // The images are built by now. Each handle is destroyed here, so callers must pass distinct ones
  // and not use them again.
  for (HICON icon : {a, b, c, d})
    if (icon != nullptr) ::DestroyIcon(icon);
  Repaint();
}

void CExtButton::GetButtonText(CString& text) {
  text.Empty();
  if (m_hWnd == nullptr) return;
  // An icon-style button without an icon still shows its caption.
  if (m_bIconHidesText && !m_icon.IsBlank()) return;
  GetWindowText(text);
}

HFONT CExtButton::GetButtonFont() { return extcontrols::ControlFont(m_hWnd); }

void CExtButton::GetFocusRectInsets(RECT& insets) { insets = RECT{1, 1, 1, 1}; }

int CExtButton::GetTextAlignment() { return extcontrols::PushButtonAlignment(m_hWnd ? GetStyle() : 0); }

int CExtCheckBox::GetTextAlignment() { return extcontrols::CheckBoxAlignment(m_hWnd ? GetStyle() : 0); }

int CExtButton::GetIconTextDistance() {
  // Zero is a valid stored distance; only a negative one is replaced, by 9 without visible text or
  // 8 with it.
  if (m_nIconTextDistance >= 0) return m_nIconTextDistance;
  CString text;
  GetButtonText(text);
  return text.IsEmpty() ? 9 : 8;
}

int CExtButton::HitPart(POINT client) {
  RECT rc{};
  ::GetClientRect(m_hWnd, &rc);
  if (!::PtInRect(&rc, client)) return PartNone;
  // Without a split the whole client area is the main part, and ClickPush then tries the menu from
  // anywhere.
  if (!(m_nStateFlags & kSplit)) return PartMain;
  // The arrow part is as wide as the menu's arrow glyph plus 6 pixels.
  const int arrow = g_GlyphDropArrow.GetSize().cx + 6;
  // With a glyph 7 pixels wide and a client width of 100, arrow is 13 and columns 87 to 99 are the
  // arrow part.
  return client.x >= rc.right - arrow ? PartArrow : PartMain;
}

int CExtButton::PartUnderCursor() {
  POINT cursor{};
  // Another window covering the button at that point gives PartNone, even inside the client
  // rectangle.
  if (!::GetCursorPos(&cursor) || ::WindowFromPoint(cursor) != m_hWnd) return PartNone;
  ::ScreenToClient(m_hWnd, &cursor);
  return HitPart(cursor);
}

// ---- animation ----

bool CExtButton::BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) {
  if (dc != nullptr && dc->GetSafeHdc() != nullptr) PaintButton(*dc, 0, 0);
  return CExtAnimationSingleton::BeginAnimation(dc, rect, animate, kind);
}

const CExtAnimationParameters* CExtButton::GetAnimationParameters(int kind) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  return manager ? manager->LookupAnimationParameters(kind, this, this, 0) : nullptr;
}

void CExtButton::HandleManagerReplaced(CExtPaintManager* newManager) {
  // Done before the base class reacts, so anything it draws in response starts without the old
  // generated images.
  m_icon.DropGeneratedImages();
  CExtAnimationSingleton::HandleManagerReplaced(newManager);
}

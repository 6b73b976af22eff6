// Popup-menu items: the copy rule, filling from Win32 menu items and from command entries, the
// texts, mnemonics, tips and the derived properties.
#include <utility>

#include "framework/prompts.h"

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"

using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

// Implements a single popup-menu item: its filling, copying, texts, icon and sizes. Filling stores
// a separator id, a submenu id or a command id, and the queries branch on that kind. An ordinary
// item looks up its command through m_hWndTarget whenever it is asked, so the target must be set
// beforehand, while a standalone item carries its own state. The submenu is held by a plain
// pointer which copies share and the destructor ignores, so it must be freed through
// ReleaseSubmenu, and through one copy only.
template <>
void AFXAPI SerializeElements<MENUITEMDATA>(CArchive&, MENUITEMDATA*, INT_PTR) {
  // Reached if an array of items is serialized; the items hold window handles and pointers that
  // mean nothing in a stored archive.
  AfxThrowNotSupportedException();
}

MENUITEMDATA::MENUITEMDATA(CExtPopupMenuWnd* owner) : m_pOwner(owner) {}

// A newly built copy takes everything, tip and margins included, unlike assignment.
MENUITEMDATA::MENUITEMDATA(const MENUITEMDATA& other) { CopyAllBut(other, false); }

MENUITEMDATA::MENUITEMDATA(MENUITEMDATA&& other) noexcept { *this = std::move(other); }

// Assigning over an existing item keeps that item's own tip text and margins.
MENUITEMDATA& MENUITEMDATA::operator=(const MENUITEMDATA& other) {
  if (this != &other) CopyAllBut(other, true);
  return *this;
}

// The array moves its elements on insertion and removal: a move keeps everything.
MENUITEMDATA& MENUITEMDATA::operator=(MENUITEMDATA&& other) noexcept {
  if (this == &other) return *this;
  // The source is not cleared, so both items point to the same submenu until the source is
  // destroyed, which does not free it.
  CopyAllBut(other, false);
  return *this;
}

MENUITEMDATA::~MENUITEMDATA() = default;

// Every copy and move goes through this list, so a new field must be added here or it is lost when
// the array moves its items.
void MENUITEMDATA::CopyAllBut(const MENUITEMDATA& other, bool keepTipAndMargins) {
  m_pSubmenu = other.m_pSubmenu;
  m_nIndex = other.m_nIndex;
  m_nCmdId = other.m_nCmdId;
  m_sText = other.m_sText;
  m_sAccelText = other.m_sAccelText;
  if (!keepTipAndMargins) m_sTipText = other.m_sTipText;
  m_sSecondLine = other.m_sSecondLine;
  m_icon = other.m_icon;
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  m_rcOuter = other.m_rcOuter;
  m_rcInner = other.m_rcInner;
  m_nIconAreaWidth = other.m_nIconAreaWidth;
  if (!keepTipAndMargins) {
    m_nMarginLeft = other.m_nMarginLeft;
    m_nMarginTop = other.m_nMarginTop;
    m_nMarginRight = other.m_nMarginRight;
    m_nMarginBottom = other.m_nMarginBottom;
  }
  m_displayFlags = other.m_displayFlags;
  m_nStateFlags = other.m_nStateFlags;
  m_kindFlags = other.m_kindFlags;
  m_preDelivery = other.m_preDelivery;
  m_customClick = other.m_customClick;
  m_cMnemonic = other.m_cMnemonic;
  m_hWndTarget = other.m_hWndTarget;
  m_pEditWnd = other.m_pEditWnd;
  m_pEditText = other.m_pEditText;
  m_editValidate = other.m_editValidate;
  m_editCommit = other.m_editCommit;
  m_editFilter = other.m_editFilter;
  m_nEditData = other.m_nEditData;
  m_nEditWidth = other.m_nEditWidth;
  m_editState = other.m_editState;
  m_sEditCopy = other.m_sEditCopy;
  m_nExtra = other.m_nExtra;
  m_pOwner = other.m_pOwner;
}

// Fills the item from one Win32 entry, found by position. False means the entry should be left
// out; a submenu object may exist by then, so the caller releases it.
bool MENUITEMDATA::FromMenuItem(HWND owner, HMENU menu, int position, bool standalone) {
  wchar_t buffer[1024] = {};
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
  info.dwTypeData = buffer;
  info.cch = 1023;
  if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return false;
  const CString menuText = (info.fType & MFT_SEPARATOR) ? CString() : CString(buffer);  // cut at the first null

  m_nIndex = position;
  if (info.fType & MFT_SEPARATOR) {
    m_nCmdId = kSeparatorId;
    m_sText.Empty();
    m_sAccelText.Empty();
    Measure(nullptr);
    return true;
  }
  const bool bold = (info.fState & MFS_DEFAULT) != 0;
  if (bold != ((m_displayFlags & kDisplayBold) != 0)) {
    PutDisplayBit(kDisplayBold, bold);
    Measure(nullptr);
  }
  if (info.hSubMenu != nullptr) {
    if (!CreateSubmenuObject()) return false;
    m_nCmdId = kSubmenuId;
    SetTextAndAccel(menuText);
  } else {
    // The signed comparison rejects id 0 as well as ids with the top bit set.
    if (static_cast<int>(info.wID) <= 0) return false;
    m_nCmdId = info.wID;
    if (standalone) {
      m_kindFlags |= kKindStandalone;
      PutStateBit(kStateEnabled, (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0);
      PutCheckMark((info.fState & MFS_CHECKED) != 0);
      SetTextAndAccel(menuText);
    } else {
      const CExtCmdItem* cmd = extpopup::FindWindowCommand(owner, m_nCmdId);
      if (cmd == nullptr) return false;
      // The command's accelerator text is the default; a tab in the chosen text overrides it
      // below. The text itself comes from the command's menu text, then its toolbar text, then the
      // Win32 menu.
      m_sAccelText = cmd->m_strAcceleratorText;
      CString text = !cmd->m_strMenuText.IsEmpty()      ? cmd->m_strMenuText
                     : !cmd->m_strToolBarText.IsEmpty() ? cmd->m_strToolBarText
                                                        : menuText;
      const int tab = text.Find(L'\t');
      if (tab >= 0) {
        m_sAccelText = text.Mid(tab + 1);
        text = text.Left(tab);
      }
      m_sText = text;
    }
  }
  Measure(nullptr);
  return true;
}

// Fills the item from a command entry. A null command or an unusable id turns it into a separator
// with index -100 and returns false; a negative index keeps the present one.
bool MENUITEMDATA::FromCommand(const CExtCmdItem* cmd, int index) {
  m_sText.Empty();
  m_sAccelText.Empty();
  if (cmd == nullptr || static_cast<int>(cmd->m_nCommandId) <= 0) {
    m_nCmdId = kSeparatorId;
    m_nIndex = -100;
    return false;
  }
  m_nCmdId = cmd->m_nCommandId;
  if (index >= 0) m_nIndex = index;
  m_sText = cmd->m_strMenuText;
  m_sAccelText = cmd->m_strAcceleratorText;
  UpdateMnemonic();
  Measure(nullptr);
  return true;
}

// Requests the submenu object through the target window. An object that is not a CExtPopupMenuWnd
// is deleted and the call fails, leaving m_pSubmenu unchanged.
bool MENUITEMDATA::CreateSubmenuObject() {
  CExtPopupBaseWnd* object = CExtPopupMenuWnd::RequestMenuObject(m_hWndTarget, RUNTIME_CLASS(CExtPopupMenuWnd),
                                                                  reinterpret_cast<LPARAM>(m_pOwner), 0);
  auto* submenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, object);
  if (submenu == nullptr) {
    delete object;
    return false;
  }
  submenu->m_hWndCmdReceiver = m_hWndTarget;
  m_pSubmenu = submenu;
  return true;
}

// Turns the item into a submenu entry. A submenu it already has is kept, and the one passed in is
// then neither used nor freed; with neither at hand a new object is requested.
bool MENUITEMDATA::MakeSubmenu(int index, LPCTSTR text, const CExtCmdIcon* icon, CExtPopupMenuWnd* submenu) {
  if (m_pSubmenu == nullptr) {
    if (submenu != nullptr) {
      m_pSubmenu = submenu;
      submenu->m_hWndCmdReceiver = m_hWndTarget;
    } else if (!CreateSubmenuObject()) {
      return false;
    }
  }
  // Set before SetTextAndAccel, which ignores separators and would drop the text of an item that
  // was one.
  m_nCmdId = kSubmenuId;
  m_sText.Empty();
  m_sAccelText.Empty();
  m_nIndex = index;
  if (icon == nullptr || icon->IsBlank()) {
    m_icon.Empty();
  } else {
    m_icon = *icon;
  }
  SetTextAndAccel(text);
  Measure(nullptr);
  return true;
}

// Takes the character after the first ampersand, in upper case: "E&xit" gives X. An ampersand at
// the very end gives no mnemonic, and text without one uses its first character only if
// g_bFirstCharMnemonic is set.
void MENUITEMDATA::UpdateMnemonic() {
  m_cMnemonic = 0;
  if (m_sText.IsEmpty()) return;
  const int amp = m_sText.Find(L'&');
  if (amp < 0) {
    if (CExtPopupMenuWnd::g_bFirstCharMnemonic) m_cMnemonic = extpopup::UpperChar(m_sText[0]);
    return;
  }
  if (amp + 1 >= m_sText.GetLength()) return;
  m_cMnemonic = extpopup::UpperChar(m_sText[amp + 1]);
}

// Splits at the first tab: "Copy\tCtrl+C" has it at 4, so the accelerator is "Ctrl+C" and the text
// "Copy". The accelerator is cut out first because the text is then shortened. Text without a tab
// leaves the old accelerator in place.
void MENUITEMDATA::SetTextAndAccel(LPCTSTR text) {
  if (IsSeparator()) return;
  m_sText = text != nullptr ? text : L"";
  const int tab = m_sText.Find(L'\t');
  if (tab >= 0) {
    m_sAccelText = m_sText.Mid(tab + 1);
    m_sText = m_sText.Left(tab);
  }
}

// The item's own tip wins, then the prompt of a system command, then the command's status text.
// Separators and submenus have no tip.
CString MENUITEMDATA::GetTipText() const {
  if (IsSeparator() || IsSubmenu()) return CString();
  if (!m_sTipText.IsEmpty()) return m_sTipText;
  const CExtCmdItem* cmd = CommandItem();
  if (cmd == nullptr) return CString();
  if (const UINT prompt = extpopup::SystemCommandPrompt(m_nCmdId)) {
    // The program's string table first, else the framework's own prompt.
    CString text;
    if (g_ResourceManagerHolder->LoadStringById(text, prompt, nullptr, nullptr) || AfxLoadPromptString(prompt, text)) {
      // Only the part before the last line break is kept, so "Close the window\nClose" gives
      // "Close the window".
      const int lineBreak = text.ReverseFind(L'\n');
      if (lineBreak >= 0) text = text.Left(lineBreak);
      return text;
    }
  }
  return cmd->m_strStatusTipText;
}

void MENUITEMDATA::ReleaseSubmenu() {
  if (IsSubmenu() || IsStandalone()) m_icon.Empty();
  if (m_pSubmenu == nullptr) return;
  CExtPopupMenuWnd* submenu = m_pSubmenu;
  // Cleared before the window is destroyed, so code that runs during the destruction no longer
  // finds the submenu through this item.
  m_pSubmenu = nullptr;
  if (::IsWindow(submenu->GetSafeHwnd())) submenu->CExtPopupBaseWnd::DestroyWindow();
  delete submenu;
}

// A submenu is enabled unless explicitly disabled, a separator never is, and for other items
// either of the two enabling bits is enough.
bool MENUITEMDATA::IsEnabledForDisplay() const {
  if (IsSubmenu()) {
    if (m_displayFlags & kDisplaySubmenuDisabled) return false;
    return true;
  }
  if (IsSeparator()) return false;
  return (m_nStateFlags & (kStateAlwaysEnabled | kStateEnabled)) != 0;
}

CExtCmdItem* MENUITEMDATA::CommandItem() const {
  if (IsSeparator() || IsSubmenu() || IsStandalone()) return nullptr;
  HWND window = m_hWndTarget;
  // A torn-off menu lives as a child window of a bar: its commands are those of that window.
  if (m_pOwner != nullptr && ::IsWindow(m_pOwner->GetSafeHwnd()) &&
      (::GetWindowLongPtrW(m_pOwner->m_hWnd, GWL_STYLE) & WS_CHILD) != 0)
    window = m_pOwner->m_hWnd;
  return extpopup::FindWindowCommand(window, m_nCmdId);
}

// The item's own icon comes first; only then is the command manager asked, under the profile of
// the target window. Null means there is no icon.
const CExtCmdIcon* MENUITEMDATA::CommandIcon() const {
  if (IsSeparator()) return nullptr;
  if (!m_icon.IsBlank()) return &m_icon;
  if (IsSubmenu()) return nullptr;
  LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(m_hWndTarget);
  if (profile == nullptr) return nullptr;
  return g_CommandManagerHolder->FindCommandIcon(profile, m_nCmdId);
}

const CExtCmdIcon& MENUITEMDATA::IconOrShared() const {
  const CExtCmdIcon* icon = CommandIcon();
  return icon != nullptr ? *icon : extpopup::SharedEmptyIcon();
}

// Refused for ordinary command items, whose icon comes from the command manager.
bool MENUITEMDATA::SetIcon(const CExtCmdIcon& icon) {
  if (!IsSubmenu() && !IsStandalone()) return false;
  if (icon.IsBlank()) {
    m_icon.Empty();
  } else {
    m_icon = icon;
  }
  return true;
}

bool MENUITEMDATA::SwapRadioBit(bool on) {
  const bool old = (m_nStateFlags & kStateRadio) != 0;
  PutStateBit(kStateRadio, on);
  return old;
}

// The icon area only grows, and the item's width grows by the same amount: from 20 to 24, a width
// of 100 becomes 104. A separator takes the new area but keeps its width.
void MENUITEMDATA::GrowIconArea(int width) {
  if (m_displayFlags & kDisplayToolButton) return;
  if (width <= m_nIconAreaWidth) return;
  if (!IsSeparator()) m_nWidth += width - m_nIconAreaWidth;
  m_nIconAreaWidth = width;
}

// A margin of -1 means unset and yields the default: 0 at the top, 1 on the other sides. Callers
// pass null for sides they do not need.
void MENUITEMDATA::GetInnerMargins(int* left, int* top, int* right, int* bottom) const {
  if (left != nullptr) *left = m_nMarginLeft == -1 ? 1 : m_nMarginLeft;
  if (top != nullptr) *top = m_nMarginTop == -1 ? 0 : m_nMarginTop;
  if (right != nullptr) *right = m_nMarginRight == -1 ? 1 : m_nMarginRight;
  if (bottom != nullptr) *bottom = m_nMarginBottom == -1 ? 1 : m_nMarginBottom;
}

// With unset margins a width of 100 gives 102.
int MENUITEMDATA::WidthWithMargins() const {
  int left = 0, right = 0;
  GetInnerMargins(&left, nullptr, &right, nullptr);
  return m_nWidth + left + right;
}

// With unset margins a height of 20 gives 21, since the top default is 0.
int MENUITEMDATA::HeightWithMargins() const {
  int top = 0, bottom = 0;
  GetInnerMargins(nullptr, &top, nullptr, &bottom);
  return m_nHeight + top + bottom;
}

// An empty submenu counts as not prepared, and so does any standalone item.
bool MENUITEMDATA::SubmenuPrepared() const {
  if (IsStandalone() || m_pSubmenu == nullptr) return false;
  return m_pSubmenu->ItemCount() > 0;
}

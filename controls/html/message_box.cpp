// The box's run: the remembered answer, the in-memory dialog, its start, its commands and its
// countdown. Layout and painting are in message_box_layout.cpp and message_box_paint.cpp.
#include "controls/html/message_box.h"

#include "controls/html/message_box_buttons.h"
#include "controls/window_placement.h"

namespace {

HINSTANCE ProgramModule() { return ::GetModuleHandleW(nullptr); }

CString ProgramFileName() {
  // One element longer than the size passed on, so the zero at the end remains even when the path
  // is cut off.
  wchar_t path[MAX_PATH + 1] = L"";
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  CString name(path);
  const int slash = name.ReverseFind(L'\\');
  return slash >= 0 ? name.Mid(slash + 1) : name;
}

// Module for the box's texts: the caller's, else the MFC resource module, else the program itself.
// The constructor and ReadRememberedAnswer both use it, so the answer is checked against the same
// buttons the box would show.
HINSTANCE StringModuleOf(const HtmlMessageBoxParams& params) {
  if (params.stringModule) return params.stringModule;
  if (HINSTANCE resources = AfxGetResourceHandle()) return resources;
  return ProgramModule();
}

// The program's file name is part of the key, so answers are kept apart for each executable name.
// The value name below adds the prefix and the message number.
CString RememberKeyOf(const HtmlMessageBoxParams& params) {
  return ppmb::RememberKey(params.rememberCompany ? params.rememberCompany : L"", ProgramFileName());
}

CString RememberValueOf(const HtmlMessageBoxParams& params) {
  return ppmb::RememberValueName(params.rememberPrefix ? params.rememberPrefix : L"", params.messageNumber);
}

// Without a prefix no answer is stored or looked up. PPMessageBox tests it before reading and
// CloseWith before writing.
bool HasPrefix(const HtmlMessageBoxParams& params) { return params.rememberPrefix && *params.rememberPrefix; }

// The stored answer, when it is one this box could have given; 0 otherwise.
int ReadRememberedAnswer(const HtmlMessageBoxParams& params) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, RememberKeyOf(params), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG read = ::RegQueryValueExW(key, RememberValueOf(params), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  // Only a complete, non-zero DWORD counts, because 0 is this function's own sign for no answer.
  if (read != ERROR_SUCCESS || size != sizeof value || value == 0) return 0;
  // A value the box never writes (edited, or left by another version of the buttons) would
  // answer a question that was never asked: the box shows instead.
  const HINSTANCE module = StringModuleOf(params);
  const ppmb::ButtonPlan plan = ppmb::PlanButtons(
      params.flags, ppmb::ResolveText(params.customButtons, module, params.flags),
      params.reportMessage != 0 && params.owner != nullptr,
      !ppmb::ResolveText(params.moreText, module, params.flags).IsEmpty());
  return ppmb::IsOwnAnswer(plan, params.flags, value) ? static_cast<int>(value) : 0;
}

// Storing is best effort: if the key cannot be opened, the answer is still returned to the caller
// and the question simply comes up again next time.
void WriteRememberedAnswer(const HtmlMessageBoxParams& params, int answer) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, RememberKeyOf(params), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
    return;
  const DWORD value = static_cast<DWORD>(answer);
  ::RegSetValueExW(key, RememberValueOf(params), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(key);
}

}  // namespace

// Resets the whole structure, so it must run before the caller sets any field. The four areas
// start without a background effect, in the system's button face colour.
void InitHtmlMessageBoxParams(HtmlMessageBoxParams* params) {
  if (!params) return;
  *params = HtmlMessageBoxParams{};
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (PPMessageBoxAreaStyle* style : {&params->boxStyle, &params->headerStyle, &params->buttonStyle,
                                       &params->moreStyle}) {
    style->backgroundKind = -1;
    style->beginColour = style->midColour = style->endColour = face;
  }
}

int PPMessageBox(const HtmlMessageBoxParams* params) {
  if (!params) return IDCANCEL;
  // Owner and caption are filled in on a copy, so the caller's structure stays unchanged and can
  // be used again.
  HtmlMessageBoxParams p = *params;
  if (!p.owner) {
    // Takes the popup last active over the active window, so the box opens above a dialog that is
    // already showing.
    if (HWND active = ::GetActiveWindow()) p.owner = ::GetLastActivePopup(active);
  }
  CString caption;
  if (p.caption && *p.caption) {
    caption = p.caption;
  } else {
    wchar_t text[261] = L"";
    if (p.owner) ::SendMessageW(p.owner, WM_GETTEXT, 261, reinterpret_cast<LPARAM>(text));
    // Without a caption of its own the box borrows the owner's title, and falls back to a fixed
    // word when there is no owner or its title is empty.
    caption = *text ? text : L"Error";
  }
  p.caption = caption.GetString();

  if ((p.flags & PPMB_REMEMBER) && HasPrefix(p)) {
    // Returns before the sound and before any window exists, so a remembered question passes
    // unnoticed.
    if (const int remembered = ReadRememberedAnswer(p)) return remembered;
  }
  if (!(p.flags & PPMB_SILENT)) ::MessageBeep(p.flags & MB_ICONMASK);

  CPPMessageBoxTemplate box(p);
  return box.Run();
}

CPPMessageBoxTemplate::CPPMessageBoxTemplate(const HtmlMessageBoxParams& params) : m_params(params) {
  m_params.stringModule = StringModuleOf(params);
  if (!m_params.iconModule) m_params.iconModule = ProgramModule();
  m_caption = m_params.caption ? m_params.caption : L"";
  m_params.caption = nullptr;  // the copy above is the one used

  LOGFONTW font = {};
  font.lfHeight = 13;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
  m_font = ::CreateFontIndirectW(&font);

  switch (m_params.flags & MB_ICONMASK) {
    case MB_ICONHAND: m_icon = ::LoadIconW(nullptr, IDI_HAND); break;
    case MB_ICONQUESTION: m_icon = ::LoadIconW(nullptr, IDI_QUESTION); break;
    case MB_ICONEXCLAMATION: m_icon = ::LoadIconW(nullptr, IDI_EXCLAMATION); break;
    case MB_ICONASTERISK: m_icon = ::LoadIconW(nullptr, IDI_ASTERISK); break;
    case MB_USERICON:
      if (m_params.userIcon)
        m_icon = static_cast<HICON>(
            ::LoadImageW(m_params.iconModule, m_params.userIcon, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
      break;
    default: break;
  }
}

CPPMessageBoxTemplate::~CPPMessageBoxTemplate() {
  if (m_background) ::DeleteObject(m_background);
  if (m_font) ::DeleteObject(m_font);
  // Only the user icon is the box's own; the standard icons are shared.
  if (m_icon && (m_params.flags & MB_ICONMASK) == MB_USERICON) ::DestroyIcon(m_icon);
}

// Blocks until CloseWith ends the dialog, and returns the answer given there. Without memory for
// the template it answers as if cancelled.
int CPPMessageBoxTemplate::Run() {
  // An empty template: the box makes its controls itself once it knows their sizes.
  HGLOBAL memory = ::GlobalAlloc(GPTR, 36);
  if (!memory) return IDCANCEL;
  auto* dialog = static_cast<DLGTEMPLATE*>(static_cast<void*>(memory));
  // GPTR memory is zeroed, so the template has no controls, and the words behind its header read
  // as no menu, the standard dialog class and an empty title. The size set here is provisional;
  // OnInitDialog replaces it.
  dialog->style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  dialog->cx = 100;
  dialog->cy = 100;
  const INT_PTR result = ::DialogBoxIndirectParamW(ProgramModule(), dialog, m_params.owner, &DialogProc,
                                                   reinterpret_cast<LPARAM>(this));
  ::GlobalFree(memory);
  return static_cast<int>(result);
}

// Ties the window to its object: Run passes this as the parameter, and WM_INITDIALOG stores it in
// DWLP_USER for later messages. Messages arriving earlier find a null pointer there and are left
// to the dialog manager.
INT_PTR CALLBACK CPPMessageBoxTemplate::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    auto* self = reinterpret_cast<CPPMessageBoxTemplate*>(lParam);
    self->m_hwnd = hwnd;
    return self->OnInitDialog();
  }
  auto* self = reinterpret_cast<CPPMessageBoxTemplate*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
  return self ? self->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR CPPMessageBoxTemplate::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Clicks on buttons as well as Enter and Escape arrive here as a command id, so OnCommand
      // has to check whether the id may answer at all.
      OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == kCountdownTimer) OnTimer();
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case kRepaintMessage:
      RepaintTextStrips();
      return TRUE;
    case WM_SETCURSOR: {
      POINT point;
      ::GetCursorPos(&point);
      ::ScreenToClient(m_hwnd, &point);
      // Areas with no height are not shown and not asked. Over a link the message must count as
      // handled, or the default handling would set the ordinary cursor again.
      const bool link = (m_headerHeight != 0 && m_headerDrawer.HoverAt(point)) ||
                        (m_messageHeight != 0 && m_messageDrawer.HoverAt(point)) ||
                        (m_moreHeight != 0 && m_moreDrawer.HoverAt(point));
      ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, link ? TRUE : FALSE);
      return link ? TRUE : FALSE;
    }
    case WM_LBUTTONDOWN: {
      // The casts keep the sign of the coordinates.
      const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (m_headerHeight != 0) m_headerDrawer.ClickAt(point);
      if (m_messageHeight != 0) m_messageDrawer.ClickAt(point);
      if (m_moreHeight != 0) m_moreDrawer.ClickAt(point);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // A hollow brush and transparent text let the painted background show through the static
      // controls.
      return reinterpret_cast<INT_PTR>(::GetStockObject(NULL_BRUSH));
    case WM_DESTROY:
      DestroyControls();
      return FALSE;
    default:
      return FALSE;
  }
}

// The order matters: the content is measured first, then the window is sized around it, centred at
// that size and its controls placed. The timer starts last, and only when there is something to
// count.
BOOL CPPMessageBoxTemplate::OnInitDialog() {
  if (m_params.disableSeconds > 0) m_countdown = m_params.disableSeconds;
  if (m_params.autoCloseSeconds > 0) m_countdown = m_params.autoCloseSeconds;

  for (CPPHtmlDrawer* drawer : {&m_headerDrawer, &m_messageDrawer, &m_moreDrawer})
    drawer->SetHotLinkTarget(m_hwnd, kRepaintMessage, 0);
  const CSize client = CreateControlsAndMeasure(BuildMessageHtml());
  const int width = client.cx + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
  const int height = client.cy + 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
  ::SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // Here the seconds are shown in the caption, and the close box stays disabled for the whole
  // wait.
  if (m_params.disableSeconds > 0 && m_params.countdownInCaption) {
    m_captionFormat = Label(ppmb::kCaptionFormatId, ppmb::BuiltInLabel(ppmb::kCaptionFormatId));
    ShowCountdown();
    SetCloseBoxEnabled(false);
  } else {
    ::SetWindowTextW(m_hwnd, m_caption);
    // When the waiting default button is Cancel, the close box would give the same answer early,
    // so it waits too.
    const bool cancelWaits = m_params.disableSeconds > 0 && DefaultButtonId() == IDCANCEL;
    SetCloseBoxEnabled(m_closeAllowed && !cancelWaits);
  }

  CenterOverOwner();
  PlaceControls();

  if (m_params.flags & MB_TOPMOST) ::SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (m_params.flags & MB_SETFOREGROUND) ::SetForegroundWindow(m_hwnd);
  if (m_countdown != 0) ::SetTimer(m_hwnd, kCountdownTimer, 1000, nullptr);
  return FALSE;  // the default button has the focus
}

void CPPMessageBoxTemplate::CenterOverOwner() {
  RECT area;
  // For a popup window GetParent returns the owner.
  HWND owner = ::GetParent(m_hwnd);
  if (!owner || !::GetWindowRect(owner, &area))
    area = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  RECT box;
  ::GetWindowRect(m_hwnd, &box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // For an owner from 100 to 500 and a box 300 wide, left is 100 + (500 - 300 - 100) / 2 = 150.
  int left = area.left + (area.right - width - area.left) / 2;
  int top = area.top + (area.bottom - height - area.top) / 2;
  // An owner near the screen's edge, or a box wider than its owner, must not push the box (and
  // its buttons) off the screen; a box larger than the screen keeps its caption on it.
  const CRect wanted(left, top, left + width, top + height);
  const CPoint at = ClampIntoArea(wanted, WorkAreaNear(wanted)).TopLeft();
  ::SetWindowPos(m_hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPPMessageBoxTemplate::SetCloseBoxEnabled(bool enabled) {
  ::EnableMenuItem(::GetSystemMenu(m_hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Gives 0 when no button has the default index, and OnCommand ignores 0.
int CPPMessageBoxTemplate::DefaultButtonId() const {
  return m_defaultIndex < static_cast<int>(m_buttons.size()) ? m_buttons[m_defaultIndex].id : 0;
}

HWND CPPMessageBoxTemplate::DefaultButtonWindow() const {
  return m_defaultIndex < static_cast<int>(m_buttons.size()) ? m_buttons[m_defaultIndex].hwnd : nullptr;
}

void CPPMessageBoxTemplate::ShowCountdown() {
  CString text;
  if (m_params.disableSeconds > 0 && m_params.countdownInCaption) {
    // The format must take a string first and an integer second, as the arguments are passed in
    // this order.
    text.Format(m_captionFormat, m_caption.GetString(), m_countdown);
    ::SetWindowTextW(m_hwnd, text);
  } else if (HWND button = DefaultButtonWindow()) {
    text.Format(L"%s = %d", m_defaultLabel.GetString(), m_countdown);
    ::SetWindowTextW(button, text);
  }
}

// Help, report and the details toggle act and leave the box open. Any other id is an answer and
// reaches CloseWith only if it is allowed at this moment.
void CPPMessageBoxTemplate::OnCommand(int id) {
  if (id == 0) return;
  if (id == IDHELP) {
    wchar_t path[MAX_PATH + 1] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString help(path);
    const int dot = help.ReverseFind(L'.');
    if (dot >= 0) help = help.Left(dot);
    help += L".hlp";
    if (m_params.helpContextId != 0)
      ::WinHelpW(m_hwnd, help, HELP_CONTEXT, m_params.helpContextId);
    else
      ::WinHelpW(m_hwnd, help, HELP_PARTIALKEY, 0);
    return;
  }
  if (id == PPMB_ID_REPORT) {
    if (m_params.reportMessage && m_params.owner) ::SendMessageW(m_params.owner, m_params.reportMessage, 0, 0);
    return;
  }
  if (id == PPMB_ID_MORE || id == PPMB_ID_LESS) {
    ToggleMore();
    return;
  }
  // Only the box's own enabled buttons answer, and Cancel through the close box or Escape only
  // while that is allowed: Enter or Escape must not answer for a button that is not there or is
  // still counting down.
  bool accepted = false;
  for (const Button& button : m_buttons)
    if (button.id == id) accepted = ::IsWindowEnabled(button.hwnd) != FALSE;
  if (!accepted && id == IDCANCEL) {
    // The state of the close item in the system menu is the record of whether cancelling is
    // allowed now: SetCloseBoxEnabled greys it during a countdown. GetMenuState gives -1 when the
    // item does not exist.
    const UINT state = ::GetMenuState(::GetSystemMenu(m_hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND);
    accepted = m_closeAllowed && state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
  }
  if (accepted) CloseWith(id);
}

void CPPMessageBoxTemplate::CloseWith(int id) {
  ::KillTimer(m_hwnd, kCountdownTimer);
  int answer = id;
  if (m_checkBox && ::SendMessageW(m_checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    // The flag joins the answer before it is stored, so a remembered answer later comes back with
    // the same bits as the first one.
    if (m_params.flags & PPMB_REMEMBER_CHECKED) answer |= static_cast<int>(PPMB_REMEMBER_CHECKED);
    if (HasPrefix(m_params)) WriteRememberedAnswer(m_params, answer);
  }
  ::EndDialog(m_hwnd, answer);
}

void CPPMessageBoxTemplate::ToggleMore() {
  RECT window;
  ::GetWindowRect(m_hwnd, &window);
  m_moreOpen = !m_moreOpen;
  // The window grows or shrinks by exactly the measured height of the details: 200 becomes 280
  // with details of 80, and 200 again when they are closed.
  const int height = window.bottom - window.top + (m_moreOpen ? m_moreHeight : -m_moreHeight);
  ::MoveWindow(m_hwnd, window.left, window.top, window.right - window.left, height, TRUE);
  for (Button& button : m_buttons) {
    if (button.id != PPMB_ID_MORE && button.id != PPMB_ID_LESS) continue;
    // The toggle keeps its id for the dialog manager; its label says which way it goes.
    ::SetWindowTextW(button.hwnd, m_moreOpen ? m_lessLabel : m_moreLabel);
  }
}

// Runs once a second. A count of 3 goes to 2 and 1 on the first two ticks and ends on the third.
// Then either the waiting buttons are released, or the default button's command is sent, which
// passes through OnCommand like a click, including its checks and the storing of the answer.
void CPPMessageBoxTemplate::OnTimer() {
  if (m_countdown > 1) {
    --m_countdown;
    ShowCountdown();
    return;
  }
  ::KillTimer(m_hwnd, kCountdownTimer);
  m_countdown = 0;
  HWND defaultButton = DefaultButtonWindow();
  if (m_params.disableSeconds > 0) {
    if (m_closeAllowed) SetCloseBoxEnabled(true);
    // With the countdown in the caption the other buttons were waiting as well, so they are all
    // enabled here. Otherwise only the default button carried the seconds and gets its plain label
    // back.
    if (m_params.countdownInCaption) {
      ::SetWindowTextW(m_hwnd, m_caption);
      for (const Button& button : m_buttons)
        if (button.hwnd != defaultButton) ::EnableWindow(button.hwnd, TRUE);
    } else if (defaultButton) {
      ::SetWindowTextW(defaultButton, m_defaultLabel);
    }
    if (defaultButton) {
      ::SendMessageW(defaultButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      ::EnableWindow(defaultButton, TRUE);
      // Otherwise Enter answers with the dialog's default id, OK, where Cancel waited.
      ::SendMessageW(m_hwnd, DM_SETDEFID, DefaultButtonId(), 0);
    }
  } else if (m_params.autoCloseSeconds > 0 && defaultButton) {
    ::SetWindowTextW(defaultButton, m_defaultLabel);
    ::SendMessageW(m_hwnd, WM_COMMAND, MAKEWPARAM(DefaultButtonId(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(defaultButton));
  }
}

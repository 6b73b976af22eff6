// The box's texts, its controls and its size: every area is measured with its drawer, the
// buttons are sized to the widest label, and the window is made just large enough.
#include <algorithm>

#include "controls/html/message_box.h"
#include "controls/html/message_box_buttons.h"

namespace {

// Measures with the font selected into the DC, so the caller must select the font of the controls
// first.
CSize TextExtent(HDC dc, const CString& text) {
  SIZE size = {0, 0};
  if (!text.IsEmpty()) ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
  return CSize(size.cx, size.cy);
}

}  // namespace

CString CPPMessageBoxTemplate::ResolveText(LPCWSTR text) const {
  return ppmb::ResolveText(text, m_params.stringModule, m_params.flags);
}

// Takes the first text that is not empty: the caller's map, then the module's string resource,
// then builtIn. An entry that resolves to nothing, such as a missing string, falls through to the
// next source.
CString CPPMessageBoxTemplate::Label(int id, LPCWSTR builtIn) const {
  if (m_params.customLabels) {
    const auto it = m_params.customLabels->find(id);
    if (it != m_params.customLabels->end()) {
      const CString custom = ResolveText(it->second);
      if (!custom.IsEmpty()) return custom;
    }
  }
  if (const UINT stringId = ppmb::LabelStringId(id); stringId && !(m_params.flags & PPMB_LITERAL_TEXTS)) {
    const CString loaded = ResolveText(MAKEINTRESOURCEW(stringId));
    if (!loaded.IsEmpty()) return loaded;
  }
  return builtIn ? CString(builtIn) : CString();
}

// The icon must be loaded before this runs, since it decides whether the text is wrapped in a
// table. The result is empty only without text, MB_RIGHT and icon; an icon alone still yields
// markup and so a message area. The text is passed as a format argument, so percent signs in it
// stay as they are.
CString CPPMessageBoxTemplate::BuildMessageHtml() {
  CString text = ResolveText(m_params.messageText);
  if (m_params.flags & MB_RIGHT) {
    CString right;
    right.Format(L"<right>%s</right>", text.GetString());
    text = right;
  }
  if (!m_icon) return text;
  // The drawer shows only icons its owner registered; the number names this one.
  const std::uint32_t number = m_messageDrawer.RegisterIcon(m_icon);
  CString html;
  html.Format(L"<table cellpadding=%d><tr><td width=%d><icon handle=0x%X></td><td><font face=Tahoma>%s</font></td>"
              L"</tr></table>",
              kIconCellPadding, ::GetSystemMetrics(SM_CXICON), number, text.GetString());
  return html;
}

// May run repeatedly and after the dialog has gone: Windows destroys child windows with their
// parent, hence the IsWindow tests, and the cleared list and handles leave nothing for a second
// call.
void CPPMessageBoxTemplate::DestroyControls() {
  for (const Button& button : m_buttons)
    if (::IsWindow(button.hwnd)) ::DestroyWindow(button.hwnd);
  m_buttons.clear();
  for (HWND* control : {&m_checkBox, &m_checkBoxLabel}) {
    if (*control && ::IsWindow(*control)) ::DestroyWindow(*control);
    *control = nullptr;
  }
}

// Needs m_hwnd, m_font and m_countdown set beforehand. Stores the area heights that painting
// relies on and creates the controls, the buttons without a size; PlaceControls positions them
// once the window has its final size. The returned size leaves out the height of the More area but
// allows for its width, so opening it needs no wider window.
CSize CPPMessageBoxTemplate::CreateControlsAndMeasure(const CString& messageHtml) {
  DestroyControls();
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ oldFont = ::SelectObject(dc, m_font);
  const HINSTANCE module = ::GetModuleHandleW(nullptr);
  int width = 0;

  m_headerHeight = 0;
  // A minimum height of 0 switches the header off even when there is a header text.
  if (m_params.headerMinHeight != 0) {
    const CString header = ResolveText(m_params.headerText);
    if (header.IsEmpty()) {
      m_headerHeight = m_params.headerMinHeight;
    } else {
      const CSize size = m_headerDrawer.MeasureMarkup(dc, header);
      // Text 20 pixels high needs 20 + 28 = 48, so a minimum of 60 wins, while a minimum of 40
      // gives way to 48.
      m_headerHeight = std::max(static_cast<int>(size.cy) + 2 * kHtmlMargin, m_params.headerMinHeight);
      width = std::max(width, static_cast<int>(size.cx) + 2 * kHtmlMargin);
    }
    // The 10 pixels are the kSeparatorMargin that PaintSeparator takes off at both ends.
    if (m_params.headerStyle.separatorType != 0)
      width = std::max(width, static_cast<int>(TextExtent(dc, ResolveText(m_params.headerStyle.separatorText)).cx) + 10);
  }

  m_messageHeight = 0;
  if (!messageHtml.IsEmpty()) {
    const CSize size = m_messageDrawer.MeasureMarkup(dc, messageHtml);
    m_messageHeight = static_cast<int>(size.cy) + 2 * kHtmlMargin;
    width = std::max(width, static_cast<int>(size.cx) + 2 * kHtmlMargin);
  }

  m_moreHeight = 0;
  const CString more = ResolveText(m_params.moreText);
  // The same test decides on the More button below, so the button and a nonzero m_moreHeight come
  // together.
  if (!more.IsEmpty()) {
    const CSize size = m_moreDrawer.MeasureMarkup(dc, more);
    m_moreHeight = static_cast<int>(size.cy) + 2 * kHtmlMargin;
    width = std::max(width, static_cast<int>(size.cx) + 2 * kHtmlMargin);
  }

  const PPMessageBoxAreaStyle& buttonStyle = m_params.buttonStyle;
  // The single margin is the one below the controls. A background or separator makes the area's
  // top edge visible, so a second margin keeps the controls off it: with 23-pixel buttons the area
  // is 34 or 45 high, and 24 more with the check box.
  m_buttonAreaHeight = buttonStyle.backgroundKind >= 0 || buttonStyle.separatorType != 0 ? 2 * kButtonAreaMargin
                                                                                          : kButtonAreaMargin;
  if (buttonStyle.separatorType != 0)
    width = std::max(width, static_cast<int>(TextExtent(dc, ResolveText(buttonStyle.separatorText)).cx) + 10);

  if (m_params.flags & PPMB_REMEMBER) {
    m_buttonAreaHeight += kButtonGap + kCheckBoxSize;
    // The caller's label serves as the last resort in Label, so an entry in customLabels or a
    // string 9012 in the module comes before it.
    CString builtIn = ResolveText(m_params.checkBoxLabel);
    if (builtIn.IsEmpty()) builtIn = ppmb::BuiltInLabel(ppmb::kCheckBoxLabelId);
    const CString label = Label(ppmb::kCheckBoxLabelId, builtIn);
    const CSize labelSize = TextExtent(dc, label);
    // PlaceControls starts the label at 10 + 13 + 6 = 29, so 40 extra pixels leave 11 free on its
    // right.
    width = std::max(width, static_cast<int>(labelSize.cx) + 20 + 20);
    m_checkBox = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0,
                                   kCheckBoxSize, kCheckBoxSize, m_hwnd, nullptr, module, nullptr);
    if (m_params.flags & PPMB_REMEMBER_CHECKED) ::SendMessageW(m_checkBox, BM_SETCHECK, BST_CHECKED, 0);
    m_checkBoxLabel = ::CreateWindowExW(0, L"STATIC", label, WS_CHILD | WS_VISIBLE, 0, 0, labelSize.cx,
                                        kCheckBoxSize, m_hwnd, nullptr, module, nullptr);
    ::SendMessageW(m_checkBoxLabel, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
  }

  // Report needs an owner as well as a message, since the owner is the window that receives it.
  const ppmb::ButtonPlan plan =
      ppmb::PlanButtons(m_params.flags, ResolveText(m_params.customButtons),
                        m_params.reportMessage != 0 && m_params.owner != nullptr, !more.IsEmpty());
  m_closeAllowed = plan.closeAllowed;
  const int count = static_cast<int>(plan.ids.size());
  m_defaultIndex = ppmb::DefaultButtonIndex(m_params.flags, count);

  // Runs parallel to plan.ids: the same index gives a button's id and its label.
  std::vector<CString> labels;
  m_buttonWidth = kMinButtonWidth;
  m_buttonHeight = kButtonHeight;
  for (const int id : plan.ids) {
    CString label;
    int textWidth = 0;
    if (id >= PPMB_ID_CUSTOM_FIRST && id <= PPMB_ID_CUSTOM_LAST) {
      label = plan.customLabels[id - PPMB_ID_CUSTOM_FIRST];
      textWidth = TextExtent(dc, label).cx;
    } else if (id == PPMB_ID_MORE) {
      m_moreLabel = Label(PPMB_ID_MORE, ppmb::BuiltInLabel(PPMB_ID_MORE));
      m_lessLabel = Label(PPMB_ID_LESS, ppmb::BuiltInLabel(PPMB_ID_LESS));
      label = m_moreLabel;
      // One button shows both texts in turn, so it must fit the wider one.
      textWidth = std::max(TextExtent(dc, m_moreLabel).cx, TextExtent(dc, m_lessLabel).cx);
    } else {
      label = Label(id, ppmb::BuiltInLabel(id));
      textWidth = TextExtent(dc, label).cx;
    }
    // All buttons share the width of the widest label, scaled by 80/45: 60 pixels of text give
    // 107, while 42 or less stay at the minimum of 75.
    m_buttonWidth = std::max(m_buttonWidth, ::MulDiv(textWidth, 80, 45));
    labels.push_back(label);
  }

  // With the countdown in the caption, every button except Help starts disabled. Otherwise a
  // disabling countdown holds back just the default button and is shown in its text.
  const bool captionCountdown = m_params.disableSeconds > 0 && m_params.countdownInCaption;
  HWND focus = nullptr;
  bool defaultStyled = false;
  for (int i = 0; i < count; ++i) {
    const int id = plan.ids[i];
    const bool isDefault = i == m_defaultIndex;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    CString text = labels[i];
    // Help is tested first because it stays enabled during either kind of countdown; as the
    // default button it can still carry the seconds.
    if (id == IDHELP) {
      if (isDefault) {
        style |= BS_DEFPUSHBUTTON;
        m_defaultLabel = labels[i];
        if (m_params.autoCloseSeconds > 0 || (m_params.disableSeconds > 0 && !m_params.countdownInCaption))
          text.Format(L"%s = %d", labels[i].GetString(), m_countdown);
      }
    } else if (captionCountdown) {
      style |= WS_DISABLED;
    } else if (isDefault) {
      m_defaultLabel = labels[i];
      if (m_params.disableSeconds <= 0) style |= BS_DEFPUSHBUTTON;
      // Gives a text such as "OK = 5"; the plain label is kept in m_defaultLabel.
      if (m_countdown != 0) text.Format(L"%s = %d", labels[i].GetString(), m_countdown);
      if (m_params.disableSeconds > 0) style |= WS_DISABLED;
    }
    HWND button = ::CreateWindowExW(0, L"BUTTON", text, style, 0, 0, 0, 0, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    m_buttons.push_back(Button{id, button});
    if (isDefault) {
      focus = button;
      defaultStyled = (style & BS_DEFPUSHBUTTON) != 0;
    }
  }

  if (focus) {
    // Enter from the check box goes to the dialog's default id, which is OK until set. A button
    // still counting down is not made the default yet: the countdown's end does that.
    if (defaultStyled) ::SendMessageW(m_hwnd, DM_SETDEFID, DefaultButtonId(), 0);
    ::SetFocus(focus);
  }

  // Counts a gap on both outer sides too: three buttons of 75 need 3 * 86 + 11 = 269.
  width = std::max(width, count * (m_buttonWidth + kButtonGap) + kButtonGap);
  m_buttonAreaHeight += m_buttonHeight;
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(nullptr, dc);
  return CSize(width, m_headerHeight + m_messageHeight + m_buttonAreaHeight);
}

// Works upwards from the bottom of the client area, so it must run while the window ends with the
// button area; with the More area open the buttons would land in that area.
void CPPMessageBoxTemplate::PlaceControls() {
  RECT client;
  ::GetClientRect(m_hwnd, &client);
  const bool below = (m_params.flags & PPMB_REMEMBER) && (m_params.flags & PPMB_CHECKBOX_BELOW_BUTTONS);
  int top = client.bottom - kButtonAreaMargin - m_buttonHeight;
  // In a client area 200 high, buttons of 23 sit at 166 with the check box at 142 above them; with
  // the check box below, the buttons move up to 142 and it goes to 176.
  if (below) top -= kCheckBoxSize + kButtonGap;
  const int count = static_cast<int>(m_buttons.size());
  // Drops the gap after the last button, which would otherwise push centred and right-aligned rows
  // to the left.
  const int rowWidth = count * (m_buttonWidth + kButtonGap) - kButtonGap;
  int left;
  switch (m_params.buttonAlign) {
    case 0: left = client.left + kButtonAreaMargin; break;
    case 1: left = client.right - kButtonAreaMargin - rowWidth; break;
    default: left = client.left + (client.right - client.left - rowWidth) / 2; break;
  }
  for (const Button& button : m_buttons) {
    ::MoveWindow(button.hwnd, left, top, m_buttonWidth, m_buttonHeight, TRUE);
    left += m_buttonWidth + kButtonGap;
  }
  if (m_checkBox) {
    const int checkTop = below ? client.bottom - kButtonAreaMargin - kCheckBoxSize
                               : client.bottom - kButtonAreaMargin - m_buttonHeight - kButtonGap - kCheckBoxSize;
    ::MoveWindow(m_checkBox, client.left + kCheckBoxLeft, checkTop, kCheckBoxSize, kCheckBoxSize, TRUE);
    ::SetWindowPos(m_checkBoxLabel, nullptr, client.left + kCheckBoxLeft + kCheckBoxSize + 6, checkTop, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
  }
}

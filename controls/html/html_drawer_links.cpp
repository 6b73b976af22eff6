// What the drawer's owner forwards from its window: the pointer over links (hot link and hand
// cursor), clicks on address and message links, and opening addresses with the shell.
#include "controls/html/html_drawer.h"
#include "controls/html/html_drawer_probe.h"

#include <shellapi.h>

#include <cwchar>
#include <cwctype>

#include "controls/page_handler.h"

namespace {

std::function<bool(const std::wstring&)>& AddressOpener() {
  static std::function<bool(const std::wstring&)> opener;
  return opener;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || std::towlower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

bool CPPHtmlDrawer::IsAddress(const std::wstring& text) {
  // A quotation mark or a control character could end the argument early or start another.
  for (wchar_t c : text)
    if (c < 0x20 || c == 0x7F || c == L'"') return false;
  for (const wchar_t* scheme : {L"http://", L"https://", L"ftp://", L"mailto:"})
    if (StartsWithNoCase(text, scheme) && text.size() > std::wcslen(scheme)) return true;
  return false;
}

void HtmlDrawerProbe::SetAddressOpener(std::function<bool(const std::wstring&)> opener) {
  AddressOpener() = std::move(opener);
}

bool CPPHtmlDrawer::OpenAddress(const std::wstring& address) {
  if (!IsAddress(address)) return false;
  if (AddressOpener()) return AddressOpener()(address);
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW));
  if (result > 32) return true;
  return StartRegisteredPageHandler(CString(address.c_str())) > 32;
}

bool CPPHtmlDrawer::HoverAt(POINT point) {
  const int hit = m_renderer.HitTestLinks(point.x, point.y);
  auto notify = [&](int index) {
    if (m_hotLinkWnd && m_hotLinkMessage)
      ::SendMessageW(m_hotLinkWnd, m_hotLinkMessage, static_cast<WPARAM>(index), m_hotLinkParam);
  };
  if (hit < 0) {
    if (m_renderer.m_hotLink != -2) {
      m_renderer.m_hotLink = -2;
      notify(-2);
    }
    return false;
  }
  // The owner repaints on the notification, which rebuilds the link areas: keep a copy.
  const html::LinkArea area = m_renderer.Links()[hit];
  if (area.index != m_renderer.m_hotLink) {
    m_renderer.m_hotLink = area.index;
    notify(area.index);
  }
  if (area.target.empty() || !m_handCursor) return false;
  ::SetCursor(m_handCursor);
  return true;
}

void CPPHtmlDrawer::ClickAt(POINT point) {
  const int hit = m_renderer.HitTestLinks(point.x, point.y);
  if (hit < 0) return;
  const html::LinkArea area = m_renderer.Links()[hit];
  if (area.target.empty()) return;
  if (area.kind == html::kAddressLink) {
    OpenAddress(area.target);
  } else if (area.kind == html::kMessageLink && m_messageLinkWnd && m_messageLinkMessage) {
    ::SendMessageW(m_messageLinkWnd, m_messageLinkMessage, reinterpret_cast<WPARAM>(area.target.c_str()),
                   m_messageLinkParam);
  }
}

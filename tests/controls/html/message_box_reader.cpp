/*
 * Gets the text of a live HTML message box out of the process that owns it. ReadHtmlMessageBox
 * goes from the window to its object through DWLP_USER, copies the whole parameter record as bytes
 * with ProcessMemory, and then follows the message pointer in that copy. Pointers in the record
 * are addresses in the box's process, so they go to ReadProcessMemory and are not dereferenced
 * here. A record that cannot be read, or whose owner does not fit the window, leaves found false.
 */
#include "message_box_reader.h"

#include <type_traits>

#include "controls/html/html_text.h"
#include "controls/html/html_text_probe.h"
#include "controls/html/message_box.h"
#include "controls/html/message_box_probe.h"

namespace ppmbtest {

namespace {

static_assert(std::is_trivially_copyable_v<HtmlMessageBoxParams>, "the record is read as bytes");

class ProcessMemory {
 public:
  explicit ProcessMemory(HWND window) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    m_process = pid ? ::OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, pid) : nullptr;
  }
  ~ProcessMemory() {
    if (m_process) ::CloseHandle(m_process);
  }
  ProcessMemory(const ProcessMemory&) = delete;
  ProcessMemory& operator=(const ProcessMemory&) = delete;

  bool Read(const void* address, void* out, std::size_t size) const {
    SIZE_T got = 0;
    return m_process && ::ReadProcessMemory(m_process, address, out, size, &got) && got == size;
  }

  // A terminated UTF-16 string; the part before an unreadable page when it has none.
  std::wstring ReadString(const wchar_t* address) const {
    constexpr std::size_t kBlock = 64;
    constexpr std::size_t kMaxLength = 1 << 16;
    std::wstring text;
    while (text.size() < kMaxLength) {
      wchar_t block[kBlock];
      std::size_t count = kBlock;
      if (!Read(address + text.size(), block, sizeof block)) {
        // The block crosses into memory the process does not have: one character at a time.
        for (count = 0; count < kBlock && Read(address + text.size() + count, block + count, sizeof(wchar_t));)
          ++count;
        if (count == 0) return text;
      }
      for (std::size_t i = 0; i < count; ++i) {
        if (block[i] == L'\0') return text;
        text.push_back(block[i]);
      }
      // A short block means the next character was unreadable: with 10 readable characters left,
      // count stops at 10, those are kept and the string ends here.
      if (count < kBlock) return text;
    }
    return text;
  }

 private:
  HANDLE m_process = nullptr;
};

// The box's window is owned by the record's owner (a child owner gives its top-level window; the
// desktop, no owner).
bool OwnerMatches(HWND box, HWND recordOwner) {
  const HWND owner = ::GetWindow(box, GW_OWNER);
  if (!owner) return recordOwner == nullptr || recordOwner == ::GetDesktopWindow();
  return recordOwner == owner || (::IsWindow(recordOwner) && ::GetAncestor(recordOwner, GA_ROOT) == owner);
}

}  // namespace

HtmlMessageBoxContent ReadHtmlMessageBox(HWND box) {
  HtmlMessageBoxContent content;
  const auto* object = reinterpret_cast<const void*>(::GetWindowLongPtrW(box, DWLP_USER));
  if (!object) return content;
  const ProcessMemory memory(box);
  HtmlMessageBoxParams params;
  const auto* record = static_cast<const char*>(object) + CPPMessageBoxTemplateProbe::ParamsOffset();
  // Other dialogs may keep a value in DWLP_USER too, so readable bytes alone prove nothing; the
  // owner must fit as well.
  if (!memory.Read(record, &params, sizeof params) || !OwnerMatches(box, params.owner)) return content;
  content.found = true;
  // IS_INTRESOURCE also holds for null, so neither a resource id nor a null pointer is read as an
  // address.
  if (!IS_INTRESOURCE(params.messageText)) content.markup = memory.ReadString(params.messageText);
  content.text = html::MarkupToPlainText(content.markup);
  return content;
}

}  // namespace ppmbtest

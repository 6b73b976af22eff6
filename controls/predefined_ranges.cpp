#include "controls/predefined_ranges.h"

#include <vector>

namespace {

constexpr DWORD kFirstBufferSize = 15000;
// A section this long is no ranges file; stop growing there.
constexpr DWORD kLargestBufferSize = 64u * 1024 * 1024;

CString PredefinedRangesPath() {
  CString folder;
  const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
  if (length > 0) {
    ::GetCurrentDirectoryW(length, folder.GetBuffer(static_cast<int>(length)));
    folder.ReleaseBuffer();
  }
  return folder + L"/" + kPredefinedRangesFile;
}

}  // namespace

int ReadPredefinedRanges(CString& section, const ProfileNameSwap* swap) {
  section.Empty();
  const CString path = PredefinedRangesPath();
  CWinApp* app = AfxGetApp();
  LPCTSTR previous = app ? app->m_pszProfileName : nullptr;
  if (app) app->m_pszProfileName = path.GetString();

  // The profile call cuts a section that does not fit and then reports the buffer size - 2:
  // read again with more room until it fits.
  std::vector<wchar_t> buffer;
  DWORD copied = 0;
  for (DWORD size = kFirstBufferSize;; size *= 2) {
    buffer.assign(size, L'\0');
    copied = ::GetPrivateProfileSectionW(kPredefinedRangesSection, buffer.data(), size, path);
    if (copied < size - 2 || size >= kLargestBufferSize) break;
  }

  if (app) app->m_pszProfileName = swap ? swap->m_iniPath.GetString() : previous;
  section = CString(buffer.data(), static_cast<int>(copied));
  return static_cast<int>(copied);
}

#include "app/app_utils.h"
#include "app/app_utils_probe.h"

#include <string>

#include <shlobj.h>

#include "app/resource_library.h"

namespace {

CString g_appDataFolder;

const wchar_t kProgramFolder[] = L"\\OmahaVantorn";

// The user's application-data folder through the shell folder library, loaded only for the
// query; empty when the library or the function is missing or the query fails.
CString QueryShellAppDataFolder() {
  CString folder;
  HMODULE library = ::LoadLibraryW(L"shfolder.dll");
  if (!library) return folder;
  using GetFolderPathFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
  auto getFolderPath = reinterpret_cast<GetFolderPathFn>(
      reinterpret_cast<void (*)()>(::GetProcAddress(library, "SHGetFolderPathW")));
  if (getFolderPath) {
    wchar_t path[MAX_PATH] = L"";
    if (SUCCEEDED(getFolderPath(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) folder = path;
  }
  ::FreeLibrary(library);
  return folder;
}

CString ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = L"";
  if (::GetModuleFileNameW(module, path, MAX_PATH) == 0) return CString();
  path[MAX_PATH - 1] = L'\0';  // a cut path may come without its terminator
  return CString(path);
}

}  // namespace

CString GetSeatPositionName(int seat) {
  static const wchar_t* const kNames[] = {L"UTG", L"UTG+1", L"UTG+2", L"MP1", L"MP2",
                                          L"MP3", L"CO",    L"BU",    L"SB",  L"BB"};
  if (seat < 0 || seat >= 10) return CString();
  return kNames[seat];
}

void StripEscCodes(CString& text) {
  CString result;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c != 27) {
      result += c;
      continue;
    }
    // The code letter; a colour code carries one more character, its digit.
    if (i + 1 < length && text[i + 1] == L'C') ++i;
    ++i;
  }
  text = result;
}

int FirstNonAscii(const CString& text) {
  const wchar_t* chars = text.GetString();
  const int length = text.GetLength();
  int first = 0;
  while (first < length && static_cast<unsigned>(chars[first]) < 128) ++first;
  return first;
}

void EscapeNonAsciiForHtml(CString& text) {
  const int length = text.GetLength();
  const wchar_t* chars = text.GetString();
  const int first = FirstNonAscii(text);
  // A plain page (a listing of a hundred million characters) stays as it is, uncopied.
  if (first == length) return;
  std::wstring result(chars, static_cast<std::size_t>(first));
  result.reserve(static_cast<std::size_t>(length) + 16);
  for (int i = first; i < length; ++i) {
    const wchar_t c = chars[i];
    if (static_cast<unsigned>(c) >= 128)
      result += L"&#" + std::to_wstring(static_cast<unsigned>(c)) + L";";
    else
      result += c;
  }
  text = CString(result.c_str(), static_cast<int>(result.size()));
}

// The same rule for a given path (the part after the last backslash, or slash, without its
// last extension, followed by ".exe").
static CString ExeFileNameFromPath(const CString& path) {
  int slash = path.ReverseFind(L'\\');
  if (slash < 0) slash = path.ReverseFind(L'/');
  CString name = path.Mid(slash + 1);
  const int point = name.ReverseFind(L'.');
  if (point >= 0) name = name.Left(point);
  return name + L".exe";
}

CString GetExeFileName() { return ExeFileNameFromPath(ModulePath(nullptr)); }

CString GetAppDataFolder() {
  if (g_appDataFolder.IsEmpty()) {
    wchar_t overridePath[MAX_PATH] = L"";
    const DWORD n = ::GetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", overridePath, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
      g_appDataFolder = overridePath;
    else
      g_appDataFolder = QueryShellAppDataFolder();
    g_appDataFolder.TrimRight(L'\\');
    g_appDataFolder += kProgramFolder;
    ::CreateDirectoryW(g_appDataFolder, nullptr);  // an existing folder is fine
  }
  return g_appDataFolder;
}

void SetWindowTextFromResource(HWND hwnd, UINT stringId) {
  if (!::IsWindow(hwnd)) return;
  CString text;
  if (!text.LoadString(stringId)) text.Empty();
  ::SetWindowTextW(hwnd, text);
}

CString GetResourceModulePath() {
  const HINSTANCE resources = AfxGetResourceHandle();
  CString library = ResourceLibraryPath(resources);
  return library.IsEmpty() ? ModulePath(resources) : library;
}

CString FormatHandAsCardImages(LPCTSTR text, int gaps) {
  const CString module = GetResourceModulePath();
  return CString(::FormatHandAsCardImages(text ? text : L"", gaps,
                                          std::wstring_view(module.GetString(), module.GetLength()))
                     .c_str());
}

namespace apputilsprobe {

CString ExeFileNameFromPath(const CString& path) {
  return ::ExeFileNameFromPath(path);
}

void ResetAppDataFolderCache() { g_appDataFolder.Empty(); }

}  // namespace apputilsprobe

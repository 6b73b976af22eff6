#include "controls/page_handler.h"
#include "controls/page_handler_probe.h"

#include <string>

namespace {

// A string value of the classes root read into 260 bytes; empty when it is missing or longer.
CString ReadClassesValue(const CString& key) {
  wchar_t buffer[260 / sizeof(wchar_t)] = {};
  DWORD bytes = sizeof buffer;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) != ERROR_SUCCESS)
    return CString();
  return CString(buffer);
}

bool Quoted(const CString& text) {
  return text.GetLength() >= 2 && text[0] == L'"' && text[text.GetLength() - 1] == L'"' &&
         CString(text.Mid(1, text.GetLength() - 2)).Find(L'"') < 0;
}

// One argument as the run-time library's parser splits a command line: in quotation marks, a
// quotation mark inside as \", and the backslashes right before a quotation mark doubled.
CString QuoteArgument(const CString& text) {
  CString quoted = L"\"";
  int backslashes = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = 2 * backslashes + 1;
    for (; backslashes > 0; --backslashes) quoted += L'\\';
    quoted += c;
  }
  for (int i = 0; i < 2 * backslashes; ++i) quoted += L'\\';
  return quoted + L"\"";
}

}  // namespace

// The command line for a registered open command: the command up to its file placeholder
// ("%1", quoted or not; the whole command without one), a blank and the target as one argument:
// quoted, with quotation marks and the backslashes before them escaped as a program's argument
// parser reads them. A target that already stands in quotation marks is taken as it stands.
static CString BuildBrowserCommandLine(const CString& openCommand, const CString& target) {
  CString command = openCommand;
  int cut = command.Find(L"\"%1\"");
  if (cut < 0) cut = command.Find(L"%1");
  if (cut >= 0) command = command.Left(cut);
  command.TrimRight();
  return command + L" " + (Quoted(target) ? target : QuoteArgument(target));
}

CString RegisteredPageCommandLine(const CString& target) {
  const CString pageClass = ReadClassesValue(L".htm");
  if (pageClass.IsEmpty()) return CString();
  const CString openCommand = ReadClassesValue(pageClass + L"\\shell\\open\\command");
  if (openCommand.IsEmpty()) return CString();
  return BuildBrowserCommandLine(openCommand, target);
}

INT_PTR StartRegisteredPageHandler(const CString& target) {
  const CString line = RegisteredPageCommandLine(target);
  return line.IsEmpty() ? 0 : StartCommandLine(line);
}

INT_PTR StartCommandLine(const CString& commandLine) {
  // Wide all the way: a narrowed line would name other files and pages for characters the
  // 8-bit code page does not hold.
  std::wstring line(commandLine.GetString());
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // The codes of the system's classic program start: an error below 32 as it is, any other as
    // a bad format, so that no failure reads as a start.
    const DWORD error = ::GetLastError();
    return error < 32 ? static_cast<INT_PTR>(error) : static_cast<INT_PTR>(ERROR_BAD_FORMAT);
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 33;
}

namespace pageprobe {

CString BuildBrowserCommandLine(const CString& openCommand, const CString& target) {
  return ::BuildBrowserCommandLine(openCommand, target);
}

}  // namespace pageprobe

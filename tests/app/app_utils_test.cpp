// Seat names, label texts, file names, the settings folder, the clipboard and the browser
// command line.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "app/app_shell.h"
#include "app/app_utils.h"
#include "app/app_utils_probe.h"
#include "controls/page_handler.h"
#include "controls/page_handler_probe.h"
#include "gui_harness.h"
#include "message_box_reader.h"
#include "resource.h"
#include "temp_folder.h"

namespace {

TEST(SeatPositionName, NamesTheTenSeatsAndNothingElse) {
  const wchar_t* expected[] = {L"UTG", L"UTG+1", L"UTG+2", L"MP1", L"MP2", L"MP3", L"CO", L"BU", L"SB", L"BB"};
  for (int seat = 0; seat < 10; ++seat) EXPECT_STREQ(GetSeatPositionName(seat), expected[seat]) << seat;
  EXPECT_TRUE(GetSeatPositionName(-1).IsEmpty());
  EXPECT_TRUE(GetSeatPositionName(10).IsEmpty());
}

TEST(StripEscCodes, RemovesBoldAndColourCodesOnly) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"plain text", L"plain text"},
      {L"a \x1b" L"Ebold\x1b" L"F b", L"a bold b"},
      {L"\x1b" L"C3red\x1b" L"C0", L"red"},
      {L"Cards \x1b" L"C1" L"C", L"Cards C"},  // a "C" after the digit stays
      {L"ends with \x1b", L"ends with "},         // nothing read past the end
      {L"ends with colour \x1b" L"C", L"ends with colour "},
      {L"", L""},
  };
  for (const Case& c : cases) {
    CString text = c.in;
    StripEscCodes(text);
    EXPECT_STREQ(text, c.out) << static_cast<const wchar_t*>(c.in);
  }
}

TEST(StripEscCodes, CleansTheVersionStringsOfTheUpdateDialog) {
  for (UINT id : {IDS_CURRENT_VERSION, IDS_NEWER_VERSION}) {
    CString text;
    ASSERT_TRUE(text.LoadString(id));
    CString stripped = text;
    StripEscCodes(stripped);
    EXPECT_EQ(stripped.Find(L'\x1b'), -1);
    EXPECT_EQ(stripped.GetLength(), text.GetLength() - 4) << "two codes of two characters each";
    EXPECT_GE(stripped.Find(L"%s"), 0);
  }
}

TEST(EscapeNonAsciiForHtml, WritesCharacterReferencesFrom128On) {
  CString text = L"A\x00b0 <b>\x20ac\x007f";
  EscapeNonAsciiForHtml(text);
  EXPECT_STREQ(text, L"A&#176; <b>&#8364;\x007f");
}

TEST(ExeFileName, KeepsTheNameAndEndsInExe) {
  struct Case {
    const wchar_t* path;
    const wchar_t* name;
  } cases[] = {
      {L"C:\\Program Files\\X.EXE", L"X.exe"},
      {L"C:\\a.b\\prog", L"prog.exe"},
      {L"C:/tools/y.z.exe", L"y.z.exe"},
      {L"name", L"name.exe"},
  };
  for (const Case& c : cases) EXPECT_STREQ(apputilsprobe::ExeFileNameFromPath(c.path), c.name) << c.path;
  EXPECT_STREQ(GetExeFileName(), L"app_utils_test.exe");
}

class AppDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { apputilsprobe::ResetAppDataFolderCache(); }
  void TearDown() override {
    ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);
    apputilsprobe::ResetAppDataFolderCache();
  }
  apptest::TempFolder root_;
};

TEST_F(AppDataFolderTest, CreatesTheProgramFolderAndCachesIt) {
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", (root_.Path() + L"\\").c_str());
  const CString folder = GetAppDataFolder();
  EXPECT_STREQ(folder, (root_.Path() + L"\\OmahaVantorn").c_str());
  EXPECT_TRUE(apptest::FolderExists(folder.GetString()));

  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", L"C:\\elsewhere");
  EXPECT_STREQ(GetAppDataFolder(), folder) << "asked once per run";
}

TEST_F(AppDataFolderTest, WithoutOverrideUsesTheUsersApplicationDataFolder) {
  const CString folder = GetAppDataFolder();
  EXPECT_EQ(folder.Right(13), CString(L"\\OmahaVantorn"));
  EXPECT_GT(folder.GetLength(), 13) << "the shell's folder comes first";
  EXPECT_TRUE(apptest::FolderExists(folder.GetString()));
}

TEST(SetWindowTextFromResource, SetsTheStringOrNothing) {
  HWND label = ::CreateWindowW(L"STATIC", L"before", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(label, nullptr);
  SetWindowTextFromResource(label, IDS_APP_TITLE);
  wchar_t text[256] = L"";
  ::GetWindowTextW(label, text, 256);
  EXPECT_STREQ(text, L"Brightfold Vantorn - Omaha");
  SetWindowTextFromResource(label, 65000);  // no such string
  ::GetWindowTextW(label, text, 256);
  EXPECT_STREQ(text, L"");
  ::DestroyWindow(label);
  SetWindowTextFromResource(label, IDS_APP_TITLE);  // a handle that is gone is ignored
}

TEST(FormatHandAsCardImages, NamesTheResourceModule) {
  const CString html = FormatHandAsCardImages(L"As Kd 7c", 0);
  const CString module = GetResourceModulePath();
  EXPECT_EQ(module.Right(18), CString(L"app_utils_test.exe"));
  EXPECT_STREQ(html, (L"<img src=\"res://" + module + L"/bitmap_card_As.png\">&nbsp;<img src=\"res://" + module +
                      L"/bitmap_card_Kd.png\">&nbsp;<img src=\"res://" + module + L"/bitmap_card_7c.png\">&nbsp;<br>\n"));
}

TEST(Clipboard, HoldsTheCopiedTextAsUnicode) {
  const CString text = L"Seat 1\t55.20%\r\nA\x00b0\x20ac";
  CopyTextToClipboard(text);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  const wchar_t* stored = static_cast<const wchar_t*>(::GlobalLock(data));
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored, text);
  ::GlobalUnlock(data);
  ::CloseClipboard();
}

TEST(BrowserCommandLine, CutsAtThePlaceholderAndAppendsTheTargetAsOneQuotedArgument) {
  struct Case {
    const wchar_t* command;
    const wchar_t* target;
    const wchar_t* line;
  } cases[] = {
      {L"\"C:\\Browser\\b.exe\" -url \"%1\"", L"http://example.org/",
       L"\"C:\\Browser\\b.exe\" -url \"http://example.org/\""},
      {L"C:\\b.exe %1 -new", L"http://x/", L"C:\\b.exe \"http://x/\""},
      {L"C:\\b.exe", L"http://x/", L"C:\\b.exe \"http://x/\""},
      {L"C:\\b.exe \"%1\"", L"C:\\My Pages\\Syntax.html", L"C:\\b.exe \"C:\\My Pages\\Syntax.html\""},
      {L"C:\\b.exe \"%1\"", L"\"C:\\My Pages\\a.html\"", L"C:\\b.exe \"C:\\My Pages\\a.html\""},
      // What would end the argument early is escaped: a quotation mark, a final backslash.
      {L"C:\\b.exe %1", L"http://x/?q=\" -evil", L"C:\\b.exe \"http://x/?q=\\\" -evil\""},
      {L"C:\\b.exe %1", L"C:\\Pages\\", L"C:\\b.exe \"C:\\Pages\\\\\""},
  };
  for (const Case& c : cases) EXPECT_STREQ(pageprobe::BuildBrowserCommandLine(c.command, c.target), c.line) << c.command;
}

// The browser reads its arguments as the system splits a command line: every target comes back
// as exactly one argument, whatever blanks, quotation marks, backslashes or shell characters
// it holds.
TEST(BrowserCommandLine, TheSystemsSplitGivesBackTheTarget) {
  const wchar_t* targets[] = {
      L"http://example.org/a b", L"C:\\My Pages\\Syntax.html", L"x\" & calc \"", L"a\\\"b",  L"C:\\dir\\",
      L"\\\\server\\share\\p.html", L"http://x/?a=1&b=2|3", L"tab\there",          L"ends in quote\"", L"",
  };
  for (const wchar_t* target : targets) {
    const CString line = pageprobe::BuildBrowserCommandLine(L"\"C:\\Program Files\\b.exe\" -url \"%1\"", target);
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(line, &count);
    ASSERT_NE(args, nullptr);
    ASSERT_EQ(count, 3) << static_cast<const wchar_t*>(line);
    EXPECT_STREQ(args[0], L"C:\\Program Files\\b.exe");
    EXPECT_STREQ(args[2], target) << static_cast<const wchar_t*>(line);
    ::LocalFree(args);
  }
}

// The started program receives the line's characters as they are, those outside the 8-bit code
// page included: here it makes a folder named by the target.
TEST(BrowserCommandLine, TheStartedProgramGetsEveryCharacterOfTheTarget) {
  apptest::TempFolder root(L"ovpagestart");
  const std::wstring made = root.Path() + L"\\\x0416\x0430\x0440 \x00e7 \x20ac";
  ASSERT_GT(StartCommandLine(pageprobe::BuildBrowserCommandLine(L"cmd.exe /c mkdir %1", made.c_str())), 32);
  EXPECT_TRUE(gui::PumpUntil([&] { return apptest::FolderExists(made); }, 15000)) << "the program got another name";
}

// The ".htm" class and its open command are read into 260 bytes: a value of 129 characters and
// its terminator fits, one character more gives no command line. Runs only where ".htm" has no
// class yet (the test prefix), and removes what it registered.
TEST(BrowserCommandLine, TheRegisteredCommandCountsOnlyWhenItFitsIn260Bytes) {
  HKEY probe = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_QUERY_VALUE, &probe) == ERROR_SUCCESS) {
    ::RegCloseKey(probe);
    GTEST_SKIP() << "pages already have a registered class here";
  }
  const auto put = [](const std::wstring& key, const std::wstring& value) {
    HKEY handle = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                                nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(handle);
  };
  const struct {
    std::size_t classLength, commandLength;
    bool read;
  } cases[] = {{12, 129, true}, {12, 130, false}, {129, 40, true}, {130, 40, false}};
  for (const auto& c : cases) {
    const std::wstring pageClass = L"OvPage" + std::wstring(c.classLength - 6, L'p');
    const std::wstring command = std::wstring(c.commandLength - 4, L'b') + L".exe";
    put(L".htm", pageClass);
    put(pageClass + L"\\shell\\open\\command", command);
    const CString line = RegisteredPageCommandLine(L"http://x/");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, pageClass.c_str());
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".htm");
    EXPECT_STREQ(line, c.read ? (command + L" \"http://x/\"").c_str() : L"")
        << "class " << c.classLength << ", command " << c.commandLength;
  }
}

// A line that does not start gives the codes of the system's classic program start: a missing
// program 2, a file that is no program 11 (bad format), never 0 or a start.
TEST(BrowserCommandLine, ALineThatDoesNotStartGivesTheClassicStartsCode) {
  apptest::TempFolder root(L"ovpagefail");
  const std::wstring text = root / L"page.exe";
  ASSERT_TRUE(apptest::WriteFileBytes(text, "<html>not a program</html>"));
  const struct {
    std::wstring line;
    INT_PTR code;
  } cases[] = {
      {L"\"" + (root / L"missing.exe") + L"\" page.htm", ERROR_FILE_NOT_FOUND},
      {L"\"" + text + L"\" page.htm", ERROR_BAD_FORMAT},
  };
  for (const auto& c : cases) EXPECT_EQ(StartCommandLine(c.line.c_str()), c.code) << c.line;
}

}  // namespace

namespace {

// Reads the message box this process shows and presses its OK button: its caption, the plain
// text of the message it was given, and a pixel of its background.
struct BoxReader {
  std::wstring caption, text;
  bool htmlBox = false;
  COLORREF background = CLR_INVALID;
  static DWORD WINAPI Run(void* data) {
    auto* self = static_cast<BoxReader*>(data);
    for (int i = 0; i < 200; ++i) {
      ::Sleep(25);
      HWND box = ::FindWindowW(L"#32770", nullptr);
      DWORD pid = 0;
      if (box) ::GetWindowThreadProcessId(box, &pid);
      if (!box || pid != ::GetCurrentProcessId() || !::IsWindowVisible(box)) continue;
      ::Sleep(200);  // painted
      wchar_t buffer[512] = L"";
      ::GetWindowTextW(box, buffer, 512);
      self->caption = buffer;
      const ppmbtest::HtmlMessageBoxContent content = ppmbtest::ReadHtmlMessageBox(box);
      self->htmlBox = content.found;
      self->text = content.text;
      HDC dc = ::GetDC(box);
      self->background = ::GetPixel(dc, 2, 2);
      ::ReleaseDC(box, dc);
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    return 1;
  }
};

TEST(ShowMessageBox, FormatsTheTextAndNamesTheProgramWithoutAMainWindow) {
  BoxReader reader;
  HANDLE thread = ::CreateThread(nullptr, 0, &BoxReader::Run, &reader, 0, nullptr);
  const CString file = L"Omaha.bin";
  const int pressed = ShowMessageBox(nullptr, L"File %s: %d records", MB_OK, file, 16432);
  ::WaitForSingleObject(thread, 10000);
  ::CloseHandle(thread);
  EXPECT_EQ(pressed, IDOK);
  EXPECT_EQ(reader.caption, L"Brightfold Vantorn - Omaha");
  EXPECT_EQ(reader.text, L"File Omaha.bin: 16432 records");
  // The HTML box: the message is drawn, on the light grey of the program's boxes.
  EXPECT_TRUE(reader.htmlBox);
  EXPECT_EQ(reader.background, RGB(245, 245, 245));
}

// A message without arguments is a format all the same: its "%%" shows as one sign.
TEST(ShowMessageBox, AFormatWithoutArgumentsIsFormattedToo) {
  BoxReader reader;
  HANDLE thread = ::CreateThread(nullptr, 0, &BoxReader::Run, &reader, 0, nullptr);
  const int pressed = ShowMessageBox(nullptr, L"Evaluated 100%% of the deals.", MB_OK);
  ::WaitForSingleObject(thread, 10000);
  ::CloseHandle(thread);
  EXPECT_EQ(pressed, IDOK);
  EXPECT_EQ(reader.text, L"Evaluated 100% of the deals.");
}

TEST(ShowMessageBox, FileNamesAndPathsShowTheirSignsAsTheyAre) {
  BoxReader reader;
  HANDLE thread = ::CreateThread(nullptr, 0, &BoxReader::Run, &reader, 0, nullptr);
  const CString path = L"C:\\Scenarios\\<b>Tom & Jerry</b> &amp; co.ovs";
  const int pressed = ShowMessageBox(nullptr, L"This scenario [%s] already exist, overwrite?", MB_OK, path);
  ::WaitForSingleObject(thread, 10000);
  ::CloseHandle(thread);
  EXPECT_EQ(pressed, IDOK);
  EXPECT_EQ(reader.text, L"This scenario [C:\\Scenarios\\<b>Tom & Jerry</b> &amp; co.ovs] already exist, overwrite?");
}

}  // namespace

// The module version read from real files: one with a known version, one without a version
// resource, a missing one, and the test program itself, which carries the program's version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/module_version.h"
#include "controls/module_version_probe.h"
#include "gui_harness.h"
#include "resources/resource.h"

namespace {

std::wstring Fixture(const wchar_t* name) { return gui::ExeFolder() + L"\\" + name; }

TEST(ModuleVersion, ReadsTheFixedFileVersionOfAFile) {
  CModuleVersion version(Fixture(L"ctl_version_fixture.exe").c_str());
  EXPECT_EQ(ModuleVersionProbe::High(version), 0x00010002u);
  EXPECT_EQ(ModuleVersionProbe::Low(version), 0x00030028u);
  EXPECT_EQ(version.Format(), CString(L"1.2.3.40"));
}

TEST(ModuleVersion, FilesWithoutVersionGiveZeros) {
  const std::wstring plain = Fixture(L"module_version_plain.txt");
  HANDLE file = ::CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(file, "no version here", 15, &written, nullptr);
  ::CloseHandle(file);

  for (const std::wstring& path : {plain, Fixture(L"does_not_exist.exe"), std::wstring()}) {
    SCOPED_TRACE(testing::Message() << "path " << CStringA(path.c_str()).GetString());
    CModuleVersion version(path.c_str());
    EXPECT_EQ(ModuleVersionProbe::High(version), 0u);
    EXPECT_EQ(ModuleVersionProbe::Low(version), 0u);
    EXPECT_EQ(version.Format(), CString(L"0.0.0.0"));
  }
  CModuleVersion none(nullptr);
  EXPECT_EQ(none.Format(), CString(L"0.0.0.0"));
  ::DeleteFileW(plain.c_str());
}

// A version resource whose fixed block is cut short: the bytes after the short block belong to
// the next block and are no version number.
TEST(ModuleVersion, AFixedBlockCutShortGivesZeros) {
  const std::wstring path = Fixture(L"module_version_short.exe");
  ASSERT_TRUE(::CopyFileW(Fixture(L"ctl_version_fixture.exe").c_str(), path.c_str(), FALSE));
  // VS_VERSION_INFO with a 4-byte value (the signature alone), then a StringFileInfo header.
  std::vector<BYTE> blob;
  auto word = [&blob](WORD w) { blob.push_back(LOBYTE(w)); blob.push_back(HIBYTE(w)); };
  auto text = [&word](const wchar_t* s) { do word(*s); while (*s++); };
  auto align = [&blob] { while (blob.size() % 4) blob.push_back(0); };
  word(0); word(4); word(0); text(L"VS_VERSION_INFO"); align();
  word(LOWORD(VS_FFI_SIGNATURE)); word(HIWORD(VS_FFI_SIGNATURE)); align();
  const size_t child = blob.size();
  word(0); word(0); word(1); text(L"StringFileInfo"); align();
  blob[child] = static_cast<BYTE>(blob.size() - child);
  blob[0] = static_cast<BYTE>(blob.size());
  HANDLE update = ::BeginUpdateResourceW(path.c_str(), TRUE);
  ASSERT_NE(update, nullptr);
  ASSERT_TRUE(::UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), blob.data(),
                                static_cast<DWORD>(blob.size())));
  ASSERT_TRUE(::EndUpdateResourceW(update, FALSE));

  CModuleVersion version(path.c_str());
  EXPECT_EQ(version.Format(), CString(L"0.0.0.0"));
  ::DeleteFileW(path.c_str());
}

TEST(ModuleVersion, FormatsEveryPartInDecimalWithoutLeadingZeros) {
  CModuleVersion version(nullptr);
  ModuleVersionProbe::High(version) = 0xFFFF0000;
  ModuleVersionProbe::Low(version) = 0x000A0100;
  EXPECT_EQ(version.Format(), CString(L"65535.0.10.256"));
}

TEST(ModuleVersion, TheProgramCarriesItsOwnVersion) {
  CString expected;
  expected.Format(L"%d.%d.%d.%d", OV_VERSION_MAJOR, OV_VERSION_MINOR, OV_VERSION_PATCH, OV_VERSION_BUILD);
  // This test program links the program's resources; the program itself sits beside it.
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  for (const std::wstring& path : {std::wstring(self), Fixture(L"OmahaVantorn.exe")}) {
    SCOPED_TRACE(CStringA(path.c_str()).GetString());
    EXPECT_EQ(CModuleVersion(path.c_str()).Format(), expected);
  }
}

}  // namespace

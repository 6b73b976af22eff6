// The resource library search: a resource-only library replaces the program's resources; a
// library with code is never loaded, so it cannot run anything in the program.
#include <gtest/gtest.h>

#include "app/app_utils.h"
#include "app/resource_library.h"
#include "app/resource_library_probe.h"
#include "gui_harness.h"
#include "temp_folder.h"

namespace {

std::wstring Fixture(const wchar_t* name) { return gui::ExeFolder() + L"\\" + name; }

// Google Test builds a new fixture object for each test, so each one searches its own temporary
// folder, and a library placed by one test is no candidate in the next.
class ResourceLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t current[MAX_PATH] = L"";
    ::GetCurrentDirectoryW(MAX_PATH, current);
    previousFolder_ = current;
    // A planted library would leave its marker in the current folder.
    ::SetCurrentDirectoryW(folder_.Path().c_str());
  }
  // Runs while folder_ still exists. Windows does not delete a loaded module's file or a folder
  // that is a process's current directory, so both are let go here first.
  void TearDown() override {
    resourceprobe::ReleaseResourceLibrary();
    ::SetCurrentDirectoryW(previousFolder_.c_str());
  }
  // A failed ASSERT returns only from this helper: the test is marked failed, but its body carries
  // on after the call.
  void Place(const wchar_t* fixture, const wchar_t* name) {
    ASSERT_TRUE(::CopyFileW(Fixture(fixture).c_str(), (folder_ / name).c_str(), FALSE)) << fixture;
  }
  bool PlantedCodeRan() const { return apptest::FileExists(folder_ / L"planted_library_ran.txt"); }

  apptest::TempFolder folder_;
  std::wstring previousFolder_;
};

TEST_F(ResourceLibraryTest, NoLibraryMeansTheProgramsOwnResources) {
  ResourceLibrary library = FindResourceLibrary(folder_.Path().c_str());
  EXPECT_EQ(library.module, nullptr);
  EXPECT_TRUE(library.path.IsEmpty());
  // A result without a module is accepted here too and leaves the program's own resource handle in
  // place.
  UseResourceLibrary(library);
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(ResourceLibraryTest, AResourceOnlyLibraryReplacesTheResources) {
  Place(L"app_fixture_resource_only.dll", L"OmahaVantornEnglish.dll");
  // The check answers with a text: empty means accepted, non-empty means refused.
  EXPECT_TRUE(resourceprobe::CheckResourceOnlyModule((folder_ / L"OmahaVantornEnglish.dll").c_str()).IsEmpty());

  ResourceLibrary library = FindResourceLibrary(folder_.Path().c_str());
  ASSERT_NE(library.module, nullptr);
  EXPECT_STREQ(library.path, (folder_ / L"OmahaVantornEnglish.dll").c_str());
  UseResourceLibrary(library);
  CString title;
  // LoadString without an instance argument reads through the current resource handle, so the
  // title can only come from the library once that handle is switched.
  EXPECT_TRUE(title.LoadString(100));
  EXPECT_STREQ(title, L"Resource Library Title - Omaha");
  EXPECT_STREQ(GetResourceModulePath(), library.path) << "the path names the library in res:// addresses";

  // TearDown calls this again, so a second release must do no harm.
  resourceprobe::ReleaseResourceLibrary();
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  // 25 is the length of the file name compared; the folder before it varies.
  EXPECT_EQ(GetResourceModulePath().Right(25), CString(L"resource_library_test.exe"));
}

TEST_F(ResourceLibraryTest, ALibraryWithCodeIsNeverLoaded) {
  Place(L"app_fixture_planted.dll", L"OmahaVantornPlanted.dll");
  EXPECT_FALSE(resourceprobe::CheckResourceOnlyModule((folder_ / L"OmahaVantornPlanted.dll").c_str()).IsEmpty());
  ResourceLibrary library = FindResourceLibrary(folder_.Path().c_str());
  EXPECT_EQ(library.module, nullptr);
  // A refused library still reports its path, unlike an empty folder, where the path is empty as
  // well.
  EXPECT_STREQ(library.path, (folder_ / L"OmahaVantornPlanted.dll").c_str());
  EXPECT_FALSE(PlantedCodeRan());
  // GetModuleHandleW finds only modules already loaded and loads nothing itself.
  EXPECT_EQ(::GetModuleHandleW((folder_ / L"OmahaVantornPlanted.dll").c_str()), nullptr);
}

TEST_F(ResourceLibraryTest, FilesThatAreNoModulesAreRefused) {
  struct Case {
    const char* bytes;
    // The length is kept separately because the bytes contain zeros, where a plain C string would
    // end.
    size_t size;
  } cases[] = {
      {"", 0},
      {"just some text, not a module", 28},
      {"MZ\0\0\0\0", 6},                                   // cut after the signature
      {"MZ\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
       "\xff\xff\xff\x7f",
       64},  // header offset far past the end
  };
  for (const Case& c : cases) {
    // Each pass reuses the name, so the folder holds one candidate at a time.
    const std::wstring path = folder_ / L"OmahaVantornBroken.dll";
    ASSERT_TRUE(apptest::WriteFileBytes(path, std::string(c.bytes, c.size)));
    EXPECT_FALSE(resourceprobe::CheckResourceOnlyModule(path.c_str()).IsEmpty());
    EXPECT_EQ(FindResourceLibrary(folder_.Path().c_str()).module, nullptr);
  }
  EXPECT_FALSE(resourceprobe::CheckResourceOnlyModule(Fixture(L"resource_library_test.exe").c_str()).IsEmpty()) << "a program";
}

TEST_F(ResourceLibraryTest, AMatchingFolderIsNoCandidate) {
  ASSERT_TRUE(::CreateDirectoryW((folder_ / L"OmahaVantornData.dll").c_str(), nullptr));
  EXPECT_EQ(FindResourceLibrary(folder_.Path().c_str()).module, nullptr);
  // The folder stays beside the library, so the search has to pass over it and go on.
  Place(L"app_fixture_resource_only.dll", L"OmahaVantornZ.dll");
  // This result never goes to UseResourceLibrary, so the test frees the module itself.
  ResourceLibrary library = FindResourceLibrary(folder_.Path().c_str());
  EXPECT_NE(library.module, nullptr);
  EXPECT_STREQ(library.path, (folder_ / L"OmahaVantornZ.dll").c_str());
  ::FreeLibrary(library.module);
}

}  // namespace

// The profile redirect: the framework's profile calls read and write the ini file in the
// program's application-data folder, and the framework gets its own name back. The evaluation
// time the Settings dialog takes from its field.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

#include "app/app_utils.h"
#include "app/app_utils_probe.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "app/settings_dialog_probe.h"
#include "temp_folder.h"

namespace {

CWinApp g_testApp(L"SettingsTest");

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", root_.Path().c_str());
    apputilsprobe::ResetAppDataFolderCache();
  }
  void TearDown() override {
    ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);
    apputilsprobe::ResetAppDataFolderCache();
  }
  apptest::TempFolder root_;
};

TEST_F(SettingsTest, RedirectWritesKeysIntoTheProgramsIniAndRestores) {
  LPCTSTR own = g_testApp.m_pszProfileName;
  ProfileNameSwap* swap = RedirectProfileToAppData();
  const std::wstring ini = root_.Path() + L"\\OmahaVantorn\\OmahaVantorn.ini";
  EXPECT_STREQ(swap->m_iniPath, ini.c_str());
  EXPECT_EQ(g_testApp.m_pszProfileName, swap->m_iniPath.GetString());

  EXPECT_EQ(g_testApp.GetProfileInt(kSectionGlobal, kKeyEvaluationTime, 5000), 5000u) << "default without a file";
  EXPECT_TRUE(g_testApp.WriteProfileInt(kSectionGlobal, kKeyEvaluationTime, 7500));
  EXPECT_TRUE(g_testApp.WriteProfileString(kSectionGlobal, kKeySuppressUpdateVersion, L"1.2.3.4"));
  EXPECT_EQ(g_testApp.GetProfileInt(kSectionGlobal, kKeyEvaluationTime, 5000), 7500u);
  EXPECT_STREQ(ReadProfileString(kSectionGlobal, kKeySuppressUpdateVersion), L"1.2.3.4");
  EXPECT_TRUE(ReadProfileString(kSectionGlobal, kKeyDirectoryScenarioLoad).IsEmpty());

  // Written at once, as text a person can read.
  const std::string content = apptest::ReadFileBytes(ini);
  EXPECT_NE(content.find("[Global]"), std::string::npos);
  EXPECT_NE(content.find("EvaluationTime=7500"), std::string::npos);
  EXPECT_NE(content.find("SuppressUpdateVersion=1.2.3.4"), std::string::npos);

  swap->Restore(&g_testApp);
  EXPECT_EQ(g_testApp.m_pszProfileName, own);
  delete swap;
}

// Whatever the profile name points at when the record is undone, the framework gets its own
// string back: it is the one the framework frees at the end.
TEST_F(SettingsTest, RestoreAlwaysGivesTheFrameworkItsOwnName) {
  LPCTSTR own = g_testApp.m_pszProfileName;
  ProfileNameSwap* swap = RedirectProfileToAppData();
  const CString copyOfThePath = swap->m_iniPath;
  const struct {
    const char* name;
    LPCTSTR current;
  } cases[] = {
      {"the settings file", swap->m_iniPath.GetString()},
      {"an equal path in another buffer", copyOfThePath.GetString()},
      {"another file", L"other.ini"},
      {"none", nullptr},
  };
  for (const auto& c : cases) {
    g_testApp.m_pszProfileName = c.current;
    swap->Restore(&g_testApp);
    EXPECT_EQ(g_testApp.m_pszProfileName, own) << c.name;
  }
  delete swap;
}

// The typed seconds are read as the C library reads an integer: leading digits count, text after
// them is dropped, no number reads as 0. Only a number whose milliseconds an int cannot hold is
// refused: it would wrap into some other time.
TEST(EvaluationTimeText, ReadsTheLeadingIntegerAndRefusesOnlyWhatAnIntCannotHold) {
  const struct {
    const wchar_t* typed;
    std::optional<int> ms;
  } cases[] = {
      {L"1", 1000},       {L"7", 7000},         {L"007", 7000},    {L" 7", 7000},      {L"7 s", 7000},
      {L"1000", 1000000}, {L"2000", 2000000},   {L"7.5", 7000},    {L"1,000", 1000},   {L"0", 0},
      {L"-5", -5000},     {L"+5", 5000},        {L"", 0},          {L"abc", 0},        {L".5", 0},
      {L"2147483", 2147483000}, {L"-2147483", -2147483000}, {L"2147484", std::nullopt},
      {L"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settingsprobe::EvaluationTimeFromText(c.typed), c.ms) << std::string(c.typed, c.typed + wcslen(c.typed));
  }
}

}  // namespace

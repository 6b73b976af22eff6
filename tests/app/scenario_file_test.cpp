// Scenario files: what the program writes reads back, hand-written files are understood, and
// anything else is refused with a message while the record stays as it was.
#include <gtest/gtest.h>

#include "app/scenario_file.h"
#include "app/scenario_file_probe.h"
#include "temp_folder.h"

namespace {

Scenario Sample() {
  Scenario s = Scenario::Empty();
  s.players[0] = L"AsKsQhJh";
  s.players[1] = L"AA**,KK**";
  s.players[5] = L"random";
  s.players[9] = L"  spaced value\xE9";  // leading blanks belong to the value; é is one byte
  s.flop = L"AsKd7h";
  s.turn = L"2c";
  s.dead = L"Qd";
  return s;
}

TEST(ScenarioFormat, WritesFourteenLinesInOrderWithCrLf) {
  std::string bytes;
  ASSERT_TRUE(scenarioprobe::FormatScenario(Scenario::Empty(), &bytes, nullptr));
  EXPECT_EQ(bytes,
            "Player0=\r\nPlayer1=\r\nPlayer2=\r\nPlayer3=\r\nPlayer4=\r\nPlayer5=\r\nPlayer6=\r\nPlayer7=\r\n"
            "Player8=\r\nPlayer9=\r\nFlop=\r\nTurn=\r\nRiver=\r\nDead=\r\n");
  ASSERT_TRUE(scenarioprobe::FormatScenario(Sample(), &bytes, nullptr));
  EXPECT_NE(bytes.find("Player1=AA**,KK**\r\nPlayer2=\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Player9=  spaced value\xE9\r\n"), std::string::npos);
}

TEST(ScenarioFormat, RefusesCharactersAboveOneByte) {
  Scenario s = Scenario::Empty();
  s.flop = L"As\x20AC";
  std::string bytes = "untouched";
  CString error;
  EXPECT_FALSE(scenarioprobe::FormatScenario(s, &bytes, &error));
  EXPECT_EQ(bytes, "untouched");
  EXPECT_NE(error.Find(L"Flop"), -1);
}

// Each one-byte character inside a seat text: the writer refuses it with its message exactly when
// a file holding it would not give the text back (the reader refuses it, or a line feed cuts the
// value there); otherwise the text reads back as it was.
TEST(ScenarioFormat, WritesOnlyWhatReadsBack) {
  for (unsigned ch = 1; ch <= 0xFF; ++ch) {
    CString text(L"a");
    text += static_cast<wchar_t>(ch);
    text += L"b";
    Scenario s = Scenario::Empty();
    s.players[3] = text;
    std::string bytes;
    CString error;
    const bool written = scenarioprobe::FormatScenario(s, &bytes, &error);
    // Readable: the line with the character in it gives the text back whole (a line feed cuts it).
    Scenario read;
    const bool readable =
        scenarioprobe::ParseScenario("Player3=a" + std::string(1, static_cast<char>(ch)) + "b\r\n", &read, nullptr) &&
        read.players[3] == text;
    EXPECT_EQ(written, readable) << "character " << ch;
    if (written) {
      ASSERT_TRUE(scenarioprobe::ParseScenario(bytes, &read, nullptr)) << "character " << ch;
      EXPECT_EQ(read.players[3], text) << "character " << ch;
    } else {
      EXPECT_NE(error.Find(L"Player3\" holds a character that a scenario file cannot store"), -1)
          << "character " << ch << ": " << CStringA(error).GetString();
    }
  }
}

TEST(ScenarioParse, RoundTripsEveryField) {
  std::string bytes;
  ASSERT_TRUE(scenarioprobe::FormatScenario(Sample(), &bytes, nullptr));
  Scenario read;
  CString error;
  ASSERT_TRUE(scenarioprobe::ParseScenario(bytes, &read, &error)) << CStringA(error).GetString();
  Scenario want = Sample();
  want.firstFourSeatsUsed = true;  // seats 0 and 1 hold ranges
  EXPECT_EQ(read, want);
}

TEST(ScenarioParse, HandWrittenFiles) {
  // Any order, repetitions (the last wins), blanks around a line, LF only, notes and unknown keys.
  const std::string text =
      "; my favourite spot\n"
      "  River=9h  \r\n"
      "Flop=AsKd7h\n"
      "Player=KKQQ\n"          // no number: seat 0
      "Player+3=JJ**\n"
      "Player07x=77**\n"       // leading digits count
      "flop=2c2d2h\n"          // keys are case-sensitive
      "Turn =5c\n"             // a blank before "=" makes another key
      "=orphan\n"
      "\n"
      "River=Td\n";
  Scenario read;
  read.players[1] = L"kept";
  ASSERT_TRUE(scenarioprobe::ParseScenario(text, &read, nullptr));
  EXPECT_EQ(read.players[0], CString(L"KKQQ"));
  EXPECT_EQ(read.players[1], CString(L"kept")) << "a key not in the file leaves its value";
  EXPECT_EQ(read.players[3], CString(L"JJ**"));
  EXPECT_EQ(read.players[7], CString(L"77**"));
  EXPECT_EQ(read.flop, CString(L"AsKd7h"));
  EXPECT_FALSE(read.turn.has_value());
  EXPECT_EQ(read.river, CString(L"Td"));
  EXPECT_FALSE(read.dead.has_value());
  const std::vector<std::pair<int, CString>> lines = {
      {kScenarioFirstStreet + 2, L"9h"}, {kScenarioFirstStreet, L"AsKd7h"}, {0, L"KKQQ"},
      {3, L"JJ**"},                      {7, L"77**"},                      {kScenarioFirstStreet + 2, L"Td"}};
  EXPECT_EQ(read.lines, lines) << "every line that names an input, in the file's order";
}

TEST(ScenarioParse, EmptyValuesAreRead) {
  Scenario read = Sample();
  ASSERT_TRUE(scenarioprobe::ParseScenario("Player0=\r\nFlop=\r\n", &read, nullptr));
  EXPECT_EQ(read.players[0], CString());
  EXPECT_EQ(read.flop, CString());
  EXPECT_EQ(read.players[1], Sample().players[1]);
}

// One of the first four seats counts as used when any of its lines has a value, even one that
// a later empty line for the same seat replaces.
TEST(ScenarioParse, FirstFourSeatsUsedByAnyLineWithAValue) {
  const struct {
    const char* bytes;
    bool used;
  } cases[] = {
      {"Player2=AA\r\n", true},
      {"Player2=AA\r\nPlayer2=\r\n", true},
      {"Player2=\r\nPlayer3=\r\n", false},
      {"Player=KK\r\n", true},  // seat 0
      {"Player4=AA\r\nPlayer9=KK\r\n", false},
      {"Flop=AsKd7h\r\n", false},
  };
  for (const auto& c : cases) {
    Scenario read = Sample();
    read.firstFourSeatsUsed = true;  // what an earlier file left
    ASSERT_TRUE(scenarioprobe::ParseScenario(c.bytes, &read, nullptr)) << c.bytes;
    EXPECT_EQ(read.firstFourSeatsUsed, c.used) << c.bytes;
  }
}

TEST(ScenarioParse, RefusesBadFilesAndChangesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* messagePart;
  };
  const Case cases[] = {
      {"seat past the last", "Flop=AsKd7h\r\nPlayer30=AA\r\n", L"Player30"},
      {"negative seat", "Player-1=AA\r\n", L"Player-1"},
      {"huge seat number", "Player99999999999999999999=AA\r\n", L"Player9999"},
      {"seat ten", "Player10=AA\r\n", L"Player10"},
      {"binary", std::string("Flop=As\0Kd\r\n", 12), L"binary"},
      {"line too long", "Flop=" + std::string(kScenarioMaxLine, 'x') + "\r\n", L"too long"},
      {"huge", std::string(kScenarioMaxFileSize + 1, '\n'), L"too large"},
      {"nothing known", "hello\r\nworld=1\r\n", L"no scenario"},
      {"empty", "", L"no scenario"},
  };
  for (const Case& c : cases) {
    Scenario read = Sample();
    CString error;
    EXPECT_FALSE(scenarioprobe::ParseScenario(c.bytes, &read, &error)) << c.name;
    EXPECT_EQ(read, Sample()) << c.name;
    EXPECT_NE(error.Find(c.messagePart), -1) << c.name << ": " << CStringA(error).GetString();
  }
  // A last line without a line end is read (hand-edited files): its value is not lost.
  {
    Scenario read = Sample();
    ASSERT_TRUE(scenarioprobe::ParseScenario("Player0=AA\r\nFlop=2c3d4h", &read, nullptr));
    EXPECT_EQ(read.players[0], CString(L"AA"));
    EXPECT_EQ(read.flop, CString(L"2c3d4h"));
    ASSERT_TRUE(scenarioprobe::ParseScenario("River=9h", &read, nullptr)) << "a file of one line without its end";
    EXPECT_EQ(read.river, CString(L"9h"));
  }
  // The longest allowed line is read.
  Scenario read;
  EXPECT_TRUE(scenarioprobe::ParseScenario("Flop=" + std::string(kScenarioMaxLine - 5, 'x') + "\r\n", &read, nullptr));
}

TEST(ScenarioFiles, SaveLoadAndReplace) {
  apptest::TempFolder folder;
  const std::wstring path = folder / L"spot.vof";
  ASSERT_TRUE(SaveScenarioFile(path.c_str(), Sample(), nullptr));
  Scenario read;
  ASSERT_TRUE(LoadScenarioFile(path.c_str(), &read, nullptr));
  Scenario want = Sample();
  want.firstFourSeatsUsed = true;
  EXPECT_EQ(read, want);

  // Saving over an existing file replaces it and leaves no temporary file.
  ASSERT_TRUE(SaveScenarioFile(path.c_str(), Scenario::Empty(), nullptr));
  std::string bytes;
  ASSERT_TRUE(scenarioprobe::FormatScenario(Scenario::Empty(), &bytes, nullptr));
  EXPECT_EQ(apptest::ReadFileBytes(path), bytes);
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &found);
  int files = 0;
  do files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
  while (::FindNextFileW(search, &found));
  ::FindClose(search);
  EXPECT_EQ(files, 1);
}

TEST(ScenarioFiles, FailedSaveKeepsThePreviousFile) {
  apptest::TempFolder folder;
  const std::wstring path = folder / L"spot.vof";
  ASSERT_TRUE(SaveScenarioFile(path.c_str(), Sample(), nullptr));
  const std::string before = apptest::ReadFileBytes(path);

  // A text the format cannot hold (above one byte, or a control character the reader would take
  // for binary data) fails before anything is touched.
  Scenario aboveOneByte = Scenario::Empty();
  aboveOneByte.dead = L"\x0100";
  Scenario control = Scenario::Empty();
  control.players[4] = L"AA\x01" L"KK";
  CString error;
  for (const Scenario& bad : {aboveOneByte, control}) {
    error.Empty();
    EXPECT_FALSE(SaveScenarioFile(path.c_str(), bad, &error));
    EXPECT_NE(error.Find(L"cannot store"), -1) << CStringA(error).GetString();
    EXPECT_EQ(apptest::ReadFileBytes(path), before);
  }

  // A target that cannot be replaced (held open without sharing) fails and keeps its content.
  HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SaveScenarioFile(path.c_str(), Scenario::Empty(), &error));
  ::CloseHandle(held);
  EXPECT_EQ(apptest::ReadFileBytes(path), before);
  EXPECT_FALSE(apptest::FileExists(path + L".saving"));

  // A folder that does not exist.
  EXPECT_FALSE(SaveScenarioFile((folder / L"missing\\spot.vof").c_str(), Sample(), &error));
  EXPECT_NE(error.Find(L"cannot be written"), -1);
}

// A write that fails after the file was opened (the disk filled up half-way): the save fails
// with a message naming the file, the previous file keeps its bytes and nothing else is left.
int g_writes = 0;
BOOL WriteHalfThenFail(HANDLE file, const void* bytes, DWORD size, DWORD* written) {
  ++g_writes;
  ::WriteFile(file, bytes, size / 2, written, nullptr);
  ::SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

TEST(ScenarioFiles, AWriteFailingAfterTheOpenKeepsThePreviousFile) {
  apptest::TempFolder folder;
  const std::wstring path = folder / L"spot.vof";
  ASSERT_TRUE(SaveScenarioFile(path.c_str(), Sample(), nullptr));
  const std::string before = apptest::ReadFileBytes(path);
  g_writes = 0;
  scenarioprobe::SetWriter(&WriteHalfThenFail);
  CString error;
  const bool saved = SaveScenarioFile(path.c_str(), Scenario::Empty(), &error);
  scenarioprobe::SetWriter(nullptr);
  EXPECT_FALSE(saved);
  EXPECT_EQ(g_writes, 1) << "the file was opened and written to";
  EXPECT_NE(error.Find(L"cannot be written (error 112)"), -1) << CStringA(error).GetString();
  EXPECT_NE(error.Find(path.c_str()), -1) << "the message names the file";
  EXPECT_EQ(apptest::ReadFileBytes(path), before);
  EXPECT_FALSE(apptest::FileExists(path + L".saving"));
  // The system's write is back: the next save replaces the file.
  ASSERT_TRUE(SaveScenarioFile(path.c_str(), Scenario::Empty(), &error));
  EXPECT_NE(apptest::ReadFileBytes(path), before);
}

TEST(ScenarioFiles, LoadFailuresLeaveTheRecord) {
  apptest::TempFolder folder;
  Scenario read = Sample();
  CString error;
  EXPECT_FALSE(LoadScenarioFile((folder / L"none.vof").c_str(), &read, &error));
  EXPECT_NE(error.Find(L"cannot be opened"), -1);
  const std::wstring big = folder / L"big.vof";
  ASSERT_TRUE(apptest::WriteFileBytes(big, std::string(kScenarioMaxFileSize + 10, 'x')));
  EXPECT_FALSE(LoadScenarioFile(big.c_str(), &read, &error));
  EXPECT_NE(error.Find(L"too large"), -1);
  // A file another program is writing is not read half-way; once it is closed, it loads.
  const std::wstring busy = folder / L"busy.vof";
  ASSERT_TRUE(SaveScenarioFile(busy.c_str(), Scenario::Empty(), nullptr));
  HANDLE writer = ::CreateFileW(busy.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(LoadScenarioFile(busy.c_str(), &read, &error));
  EXPECT_NE(error.Find(L"cannot be opened"), -1);
  ::CloseHandle(writer);
  EXPECT_EQ(read, Sample());
  EXPECT_TRUE(LoadScenarioFile(busy.c_str(), &read, &error));
}

TEST(ScenarioName, DefaultNameFromSeatsAndBoard) {
  using Texts = std::array<CString, kScenarioSeats>;
  using Ticks = std::array<bool, kScenarioSeats>;
  const Ticks firstTwo = {true, true};
  EXPECT_EQ(DefaultScenarioName(Texts{L"AAKK", L"QQJJ"}, firstTwo, L"AsKd7h", L"Board:"),
            CString(L"[AAKK] vs. [QQJJ] Board=AsKd7h"));
  EXPECT_EQ(DefaultScenarioName(Texts{L"AA**", L"K*/Q*"}, firstTwo, L"", L"Board:"), CString(L"[AAxx] vs. [Kx-Qx]"));
  EXPECT_EQ(DefaultScenarioName(Texts{L"AAKKQQJJTT99", L"QQ"}, Ticks{true}, L"", L"Board:"), CString(L"[AAKKQQJJ...]"));
  // A two-card seat leads; a ticked seat with the same text is skipped, an empty ticked one shows as [].
  EXPECT_EQ(DefaultScenarioName(Texts{L"", L"AsKs", L"AsKs", L"", L"KK"}, Ticks{true, true, true, true, false}, L"",
                                L"Board:"),
            CString(L"AsKs vs. [] vs. []"));
  EXPECT_EQ(DefaultScenarioName(Texts{}, Ticks{true, true}, L"", L"Board:"), CString(L"")) << "empty seats, nothing to name";
}

// Range texts hold characters a file name cannot (a percentile item's ":", a "|" or "?"): the
// suggested name holds none of them, and a file of that name is saved and read back here.
TEST(ScenarioFiles, TheSuggestedNameSaves) {
  using Texts = std::array<CString, kScenarioSeats>;
  const std::array<bool, kScenarioSeats> all = {true, true, true, true, true, true, true, true, true, true};
  const Texts table = {L"AK+**/ds", L"[KQ]**", L"10%", L"****/r000/ds", L"15%:3/np",
                       L"KK**",     L"7h6h9s8s", L"20%:1"};
  const CString name = DefaultScenarioName(table, all, L"", L"Board:");
  EXPECT_EQ(name, CString(L"[AK+xx-ds] vs. [[KQ]xx] vs. [10%] vs. [xxxx-r00...] vs. [15%-3-np] vs. [KKxx] vs. "
                          L"[7h6h9s8s] vs. [20%-1]"));
  const Texts odd = {L"a<b>c", L"\"q\"", L"x|y?", L"back\\", L"tab\tend"};
  const CString oddName = DefaultScenarioName(odd, all, L"As:Kd", L"Board:");
  EXPECT_EQ(oddName, CString(L"[a-b-c] vs. [-q-] vs. [x-y-] vs. [back-] vs. [tab-end] Board=As-Kd"));

  apptest::TempFolder folder(L"ovscname");
  for (const CString& suggested : {name, oddName}) {
    const std::wstring path = folder / (std::wstring(suggested.GetString()) + L".vof");
    CString error;
    Scenario scenario = Scenario::Empty();
    scenario.players[0] = L"15%:3/np";
    ASSERT_TRUE(SaveScenarioFile(path.c_str(), scenario, &error)) << std::wstring(error.GetString());
    Scenario back;
    ASSERT_TRUE(LoadScenarioFile(path.c_str(), &back, &error));
    EXPECT_EQ(*back.players[0], CString(L"15%:3/np"));
  }
}

TEST(ScenarioFiles, FolderOfAPath) {
  EXPECT_EQ(ScenarioFolderOf(L"C:\\games\\spot.vof"), CString(L"C:\\games"));
  EXPECT_EQ(ScenarioFolderOf(L"C:\\a/b\\spot.vof"), CString(L"C:\\a")) << "the last slash wins over backslashes";
  EXPECT_EQ(ScenarioFolderOf(L"spot.vof"), CString());
}

}  // namespace

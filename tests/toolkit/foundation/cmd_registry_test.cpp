// The usage archive in the registry of the test prefix: round trips of a profile's counts,
// the keys and values a save leaves, and loads that refuse damaged, foreign or truncated
// archives and leave the profile as it was, and the key object's own value routines. Every
// key is removed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/foundation/cmd_profile.h"
#include "toolkit/foundation/registry_archive.h"

namespace {

// The tests work below Software, this name, and a second part chosen per process. The path builder
// then appends VuroRIZ\Profiles, the profile name and CommandManager, so removing the second
// part's subtree takes every profile key with it.
const wchar_t kPart1[] = L"OmahaVantornTests";

// Gives each test a profile with three unused commands and a registry subtree to save it in. Save
// writes the profile's counts, LoadInto reads them into another profile, and KeyPath and BlockPath
// lead to the stored values for tests that inspect or damage them directly. The subtree's name is
// the same for all tests of one process, so TearDown has to empty it before the next test starts.
class RegistryArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two test runs going on at the same time from deleting or loading each
    // other's keys.
    part2 = L"cmd_registry_" + std::to_wstring(::GetCurrentProcessId());
    base = std::wstring(L"Software\\") + kPart1 + L"\\" + part2;
    profile = std::make_unique<CExtCmdProfile>(L"Main");
    for (UINT id : {0x8001u, 0x8002u, 0x8003u}) ASSERT_NE(profile->NewCommand(id), nullptr);
  }
  void TearDown() override {
    CExtRegistry key;
    // A test that wrote nothing has no base key; the open then fails and there is nothing to
    // empty.
    if (key.Open(HKEY_CURRENT_USER, base.c_str(), KEY_ALL_ACCESS)) {
      // RegDeleteKeyW refuses a key that still has subkeys, so these must go before the base key
      // itself can be deleted.
      RegistryDeleteSubkeys(key.GetKey());
      key.Close();
    }
    ::RegDeleteKeyW(HKEY_CURRENT_USER, base.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kPart1).c_str());  // when empty
    // Opening the base key again is the proof of the cleanup, since the results of the deletions
    // above are not looked at.
    CExtRegistry gone;
    EXPECT_FALSE(gone.Open(HKEY_CURRENT_USER, base.c_str())) << "test keys left behind";
  }
  // Asks the production path builder instead of spelling the path out, so the tests follow the
  // same name cleaning as a save does.
  std::wstring KeyPath(const wchar_t* profileName = L"Main") const {
    return std::wstring(BuildCommandManagerKeyPath(kPart1, part2.c_str(), profileName).GetString());
  }
  // IncrementUsage raises the profile's total along with the command's count: 19 uses of one
  // command and 1 of another are saved with a total of 20.
  void Use(UINT id, int times) {
    for (int i = 0; i < times; ++i) profile->FindCommand(id)->IncrementUsage();
  }
  // The id must have been added with NewCommand before, because the result of FindCommand is used
  // without a null check.
  UINT Count(CExtCmdProfile& p, UINT id) { return p.FindCommand(id)->GetUsageCount(); }
  // The first flag selects saving over loading; the last one asks for failures as a return value
  // and not as an exception.
  bool Save() { return profile->ArchiveToRegistry(kPart1, part2.c_str(), true, HKEY_CURRENT_USER, false); }
  // A fresh profile with the same commands and some counts of its own, loaded from the registry.
  bool LoadInto(CExtCmdProfile& fresh, bool throwOnFailure = false) {
    for (UINT id : {0x8001u, 0x8002u, 0x8003u}) fresh.NewCommand(id);
    // The fields are set directly to 11, a number no archive in these tests contains. A load that
    // clears the profile, or leaves half of an archive in it, then differs from one that keeps it.
    fresh.FindCommand(0x8003)->m_nUsageCount = 11;
    fresh.m_nTotalUsage = 11;
    return fresh.ArchiveToRegistry(kPart1, part2.c_str(), false, HKEY_CURRENT_USER, throwOnFailure);
  }
  // Checks for the state LoadInto sets up before loading: 11 uses in total, all of them on 0x8003.
  void ExpectDefaults(CExtCmdProfile& fresh) {
    EXPECT_EQ(fresh.m_nTotalUsage, 11u);
    EXPECT_EQ(Count(fresh, 0x8001), 0u);
    EXPECT_EQ(Count(fresh, 0x8002), 0u);
    EXPECT_EQ(Count(fresh, 0x8003), 11u);
  }
  // The archive's bytes lie in subkeys named block_0x and an eight-digit number, while the size,
  // format and integrity values lie in the profile key itself.
  std::wstring BlockPath(const wchar_t* block) const { return KeyPath() + L"\\" + block; }

  std::wstring part2, base;
  std::unique_ptr<CExtCmdProfile> profile;
};

TEST_F(RegistryArchiveTest, UsageRoundTripsAndRarelyUsedStateSurvives) {
  // With 19 and 1 uses, 0x8002 has one use in twenty. That is few enough to be rated rarely used,
  // and the loaded counts must give the same rating.
  Use(0x8001, 19);
  Use(0x8002, 1);
  ASSERT_TRUE(Save());
  CExtCmdProfile fresh(L"Main");
  ASSERT_TRUE(LoadInto(fresh));
  // The total is taken from the archive and not summed up again: the commands now hold 19 + 1 + 11
  // = 31 uses, yet the total is 20.
  EXPECT_EQ(fresh.m_nTotalUsage, 20u);
  EXPECT_EQ(Count(fresh, 0x8001), 19u);
  EXPECT_EQ(Count(fresh, 0x8002), 1u);
  EXPECT_EQ(Count(fresh, 0x8003), 11u);  // not in the archive: kept
  EXPECT_FALSE(fresh.FindCommand(0x8001)->IsRarelyUsed());
  EXPECT_TRUE(fresh.FindCommand(0x8002)->IsRarelyUsed());
}

TEST_F(RegistryArchiveTest, SaveWritesTheCommandValuesAndReplacesAnEarlierSave) {
  // One used command makes one id and count pair, so the archive has 5 + 1 + 2 + 1 = 9 DWORDs, or
  // 36 bytes. The two unused commands are not stored.
  Use(0x8001, 7);
  ASSERT_TRUE(Save());
  CExtRegistry key;
  ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, KeyPath().c_str()));
  DWORD value = 0;
  ASSERT_TRUE(key.ReadDword(L"data_size", &value));
  EXPECT_EQ(value, 36u);  // five zeros, total, one pair, the closing zero
  ASSERT_TRUE(key.ReadDword(L"data_line_size", &value));
  EXPECT_EQ(value, 16u);
  ASSERT_TRUE(key.ReadDword(L"data_block_size", &value));
  // This counts lines, not bytes: 128 lines of 16 bytes make 2048 bytes per block.
  EXPECT_EQ(value, 128u);
  ASSERT_TRUE(key.ReadDword(L"data_fmt_rev", &value));
  EXPECT_EQ(value, 0u);
  EXPECT_FALSE(key.ReadDword(L"data_integrity", &value));  // a text, not a DWORD
  wchar_t text[128];
  ASSERT_TRUE(RegistryReadString(key.GetKey(), nullptr, L"data_generator", text, 128));
  EXPECT_STREQ(text, L"VuroRIZ registry archiver rev. 0");
  ASSERT_TRUE(RegistryReadString(HKEY_CURRENT_USER, KeyPath().c_str(), L"library_version", text, 128));
  EXPECT_STREQ(text, L"VuroRIZ v. 2.9.1.0");
  EXPECT_FALSE(RegistryReadString(key.GetKey(), nullptr, L"library_version", text, 5));  // too small a buffer
  // Three lines: 16, 16 and 4 bytes, the last one holding 7 (count) and 0 (end) in part.
  BYTE line[32];
  DWORD type = 0, size = sizeof line;
  ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, BlockPath(L"block_0x00000000").c_str(), L"data_0x00000002", RRF_RT_ANY,
                           &type, line, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(size, 4u);
  // Windows keeps a deleted key pending until its last handle is closed, so this handle must be
  // gone before the next save removes and recreates the key.
  key.Close();

  // A later save with more lines first removes the old key: no stale lines stay behind.
  ASSERT_TRUE(profile->ArchiveToRegistry(kPart1, part2.c_str(), true, HKEY_CURRENT_USER, false));
  // A 36-byte archive reaches only block 0, so block 1 is planted by hand as the remains of a
  // longer save.
  CExtRegistry stale;
  ASSERT_TRUE(stale.Create(HKEY_CURRENT_USER, BlockPath(L"block_0x00000001").c_str()));
  stale.Close();
  ASSERT_TRUE(Save());
  EXPECT_FALSE(stale.Open(HKEY_CURRENT_USER, BlockPath(L"block_0x00000001").c_str()));
}

// A text stored without its terminator is ended inside the caller's buffer: one that fills
// the buffer loses its last character rather than being read past the buffer's end.
TEST_F(RegistryArchiveTest, ATextStoredWithoutItsTerminatorIsEndedInsideTheBuffer) {
  const std::wstring path = KeyPath();
  // Four characters stored without the fifth: a terminator right after the data would be
  // counted in by the registry itself.
  const wchar_t bare[] = {L'a', L'b', L'c', L'd', L'e'};
  {
    CExtRegistry key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, path.c_str()));
    // Eight bytes are four two-byte characters: the registry gets "abcd", with no terminator.
    ASSERT_EQ(::RegSetValueExW(key.GetKey(), L"bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(bare), 8),
              ERROR_SUCCESS);
  }
  struct Case {
    DWORD capacity;
    const wchar_t* expected;
  };
  // At capacity 4 the data fills the buffer and the terminator replaces the d. At 5 it fits just
  // behind the d, and at 8 it must still follow the text directly.
  for (const Case& c : {Case{4, L"abc"}, Case{5, L"abcd"}, Case{8, L"abcd"}}) {
    wchar_t text[12];
    // The filler makes a missing terminator visible as trailing X characters, and the zero in the
    // last element keeps the comparison inside the array even then.
    std::fill(std::begin(text), std::end(text), L'X');
    text[11] = L'\0';
    ASSERT_TRUE(RegistryReadString(HKEY_CURRENT_USER, path.c_str(), L"bare", text, c.capacity)) << c.capacity;
    EXPECT_STREQ(text, c.expected) << c.capacity;
  }
  wchar_t small[3];
  EXPECT_FALSE(RegistryReadString(HKEY_CURRENT_USER, path.c_str(), L"bare", small, 3));  // 8 bytes do not fit 6
}

// The key's own value routines: a text goes in as REG_SZ with its terminator, a number as
// REG_DWORD, and only a REG_DWORD reads back as a number. An object without a key touches
// nothing, not even a key that has since taken over its old handle.
TEST_F(RegistryArchiveTest, KeyValuesKeepTheirTypesAndNeedAKey) {
  enum Op { kWriteString, kWriteDword, kReadDword };
  enum Holder { kOpen, kNeverOpened, kClosed };
  struct Raw {
    DWORD type;
    std::vector<BYTE> bytes;
  };
  const auto text = [](const wchar_t* s) {
    const BYTE* p = reinterpret_cast<const BYTE*>(s);
    // The terminator is counted in, so "Omaha" becomes (5 + 1) * 2 = 12 bytes.
    return std::vector<BYTE>(p, p + (wcslen(s) + 1) * sizeof(wchar_t));
  };
  const std::vector<BYTE> number = {0x04, 0x03, 0x02, 0x01};  // 0x01020304 as stored
  // Stands in the output variable before each operation, so a failed read must leave the caller's
  // variable alone and not set it to zero.
  const DWORD kUntouched = 0xDEADBEEF;
  struct Case {
    const char* what;
    Op op;
    Holder holder;
    std::optional<Raw> stored;  // put there beforehand, past the class
    const wchar_t* text;
    DWORD number;
    bool ok;
    std::optional<Raw> after;  // the value afterwards; none when absent
    DWORD read;                // what ReadDword hands back
  };
  // The three refused reads of four-byte or text values differ in kind: the binary and big-endian
  // rows hold the very bytes of the good number, so a check of the length alone would let them
  // through.
  const Case cases[] = {
      {"text", kWriteString, kOpen, {}, L"Omaha", 0, true, Raw{REG_SZ, text(L"Omaha")}, kUntouched},
      {"empty text", kWriteString, kOpen, {}, L"", 0, true, Raw{REG_SZ, {0, 0}}, kUntouched},
      {"text over a number", kWriteString, kOpen, Raw{REG_DWORD, number}, L"ab", 0, true, Raw{REG_SZ, text(L"ab")},
       kUntouched},
      {"number", kWriteDword, kOpen, {}, nullptr, 0x01020304, true, Raw{REG_DWORD, number}, kUntouched},
      {"number read back", kReadDword, kOpen, Raw{REG_DWORD, number}, nullptr, 0, true, Raw{REG_DWORD, number},
       0x01020304},
      {"text read as a number", kReadDword, kOpen, Raw{REG_SZ, text(L"12")}, nullptr, 0, false,
       Raw{REG_SZ, text(L"12")}, kUntouched},
      {"four binary bytes read as a number", kReadDword, kOpen, Raw{REG_BINARY, number}, nullptr, 0, false,
       Raw{REG_BINARY, number}, kUntouched},
      {"big-endian number read as a number", kReadDword, kOpen, Raw{REG_DWORD_BIG_ENDIAN, number}, nullptr, 0, false,
       Raw{REG_DWORD_BIG_ENDIAN, number}, kUntouched},
      {"missing value read", kReadDword, kOpen, {}, nullptr, 0, false, {}, kUntouched},
      {"no key: text", kWriteString, kNeverOpened, {}, L"Omaha", 0, false, {}, kUntouched},
      {"no key: number", kWriteDword, kNeverOpened, {}, nullptr, 5, false, {}, kUntouched},
      {"no key: read", kReadDword, kNeverOpened, Raw{REG_DWORD, number}, nullptr, 0, false, Raw{REG_DWORD, number},
       kUntouched},
      {"closed: text", kWriteString, kClosed, {}, L"Omaha", 0, false, {}, kUntouched},
      {"closed: number", kWriteDword, kClosed, {}, nullptr, 5, false, {}, kUntouched},
      {"closed: read", kReadDword, kClosed, Raw{REG_DWORD, number}, nullptr, 0, false, Raw{REG_DWORD, number},
       kUntouched},
  };
  const std::wstring path = base + L"\\Values";
  // This handle stays open across all rows, so values are planted and inspected through the plain
  // API, whatever state the object under test is in.
  HKEY scratch = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &scratch,
                              nullptr),
            ERROR_SUCCESS);
  int index = 0;
  for (const Case& c : cases) {
    // A name of its own for each row keeps a value written by one row out of the next row's
    // result.
    const std::wstring name = L"value_" + std::to_wstring(index++);
    if (c.stored) {
      ASSERT_EQ(::RegSetValueExW(scratch, name.c_str(), 0, c.stored->type, c.stored->bytes.data(),
                                 static_cast<DWORD>(c.stored->bytes.size())),
                ERROR_SUCCESS)
          << c.what;
    }
    CExtRegistry key;
    HKEY successor = nullptr;  // opened after the close, so it may be handed the old handle
    if (c.holder != kNeverOpened) {
      ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS)) << c.what;
    }
    if (c.holder == kClosed) {
      key.Close();
      // The new handle leads to the same key. If the closed object still used its old handle and
      // Windows had given that number out again, the operation would succeed here and show up in
      // the result or in the stored value.
      ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &successor), ERROR_SUCCESS);
    }
    DWORD read = kUntouched;
    bool ok = false;
    switch (c.op) {
      case kWriteString: ok = key.WriteString(name.c_str(), c.text); break;
      case kWriteDword: ok = key.WriteDword(name.c_str(), c.number); break;
      case kReadDword: ok = key.ReadDword(name.c_str(), &read); break;
    }
    // Closed only after the operation, because the reused handle has to be valid while the object
    // is being tried.
    if (successor != nullptr) ::RegCloseKey(successor);
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(read, c.read) << c.what;
    BYTE bytes[64];
    DWORD type = 0, size = sizeof bytes;
    const bool present = ::RegQueryValueExW(scratch, name.c_str(), nullptr, &type, bytes, &size) == ERROR_SUCCESS;
    EXPECT_EQ(present, c.after.has_value()) << c.what;
    // Without a value there is no type or content to compare; whether its absence was expected has
    // been checked just above.
    if (!present || !c.after) continue;
    EXPECT_EQ(type, c.after->type) << c.what;
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size), c.after->bytes) << c.what;
  }
  ::RegCloseKey(scratch);
}

TEST_F(RegistryArchiveTest, ProfileNamesAreMadeSafeForTheKeyPath) {
  // The star and the question mark each become an underscore, and the rest of the name is kept.
  const CString path = BuildCommandManagerKeyPath(L"Maker", L"App", L"My*Profile?");
  EXPECT_STREQ(path, L"Software\\Maker\\App\\VuroRIZ\\Profiles\\My_Profile_\\CommandManager");
  CExtCmdProfile odd(L"My*Profile?");
  ASSERT_NE(odd.NewCommand(0x8001), nullptr);
  odd.FindCommand(0x8001)->IncrementUsage();
  ASSERT_TRUE(odd.ArchiveToRegistry(kPart1, part2.c_str(), true, HKEY_CURRENT_USER, false));
  CExtRegistry key;
  // A name that is already clean passes through unchanged, so this opens the key saved for
  // "My*Profile?". Names that differ only in replaced characters therefore share one key.
  EXPECT_TRUE(key.Open(HKEY_CURRENT_USER, KeyPath(L"My_Profile_").c_str()));
}

TEST_F(RegistryArchiveTest, AnAbsentArchiveIsReportedAndThrowsOnlyWhenAsked) {
  CMemFile file;
  const CString path = BuildCommandManagerKeyPath(kPart1, part2.c_str(), L"Nobody");
  EXPECT_FALSE(RegistryReadStream(file, path, HKEY_CURRENT_USER, false));
  bool thrown = false;
  try {
    RegistryReadStream(file, path, HKEY_CURRENT_USER, true);
  } catch (CUserException* e) {
    thrown = true;
    // Framework exceptions thrown by pointer belong to whoever catches them and are released
    // through Delete.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(RegistryReadStream(file, nullptr, HKEY_CURRENT_USER, false));
  CExtCmdProfile fresh(L"Main");
  // The same profile is loaded twice; the second round adds the same ids again, and the counts
  // must still be the defaults afterwards.
  EXPECT_FALSE(LoadInto(fresh, false));
  EXPECT_FALSE(LoadInto(fresh, true));  // caught inside
  ExpectDefaults(fresh);
}

// 2050 bytes are 128 lines of 16 bytes and 2 more, so the last two bytes open a second block.
TEST_F(RegistryArchiveTest, AStreamOf2050BytesFillsTwoBlocks) {
  std::vector<BYTE> data(2050);
  // The values run 3, 10, 17 and so on, and neighbouring lines start 112 apart, so a dropped or
  // swapped neighbour changes the result.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 7 + 3);
  CMemFile out;
  out.Write(data.data(), static_cast<UINT>(data.size()));
  const std::wstring path = KeyPath(L"Stream");
  // Write has left the position at the end of the stream, and the save must still store it from
  // its first byte.
  ASSERT_TRUE(RegistryWriteStream(out, path.c_str(), HKEY_CURRENT_USER, false));
  CExtRegistry block;
  EXPECT_TRUE(block.Open(HKEY_CURRENT_USER, (path + L"\\block_0x00000001").c_str()));
  BYTE last[16];
  DWORD type = 0, size = sizeof last;
  // Lines are numbered through the whole archive and do not restart per block: 0x80 is 128, the
  // first line of block 1.
  EXPECT_EQ(::RegQueryValueExW(block.GetKey(), L"data_0x00000080", nullptr, &type, last, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);
  CMemFile in;
  ASSERT_TRUE(RegistryReadStream(in, path.c_str(), HKEY_CURRENT_USER, false));
  ASSERT_EQ(in.GetLength(), 2050u);
  // The loaded stream comes back rewound, so callers can read it without a seek.
  EXPECT_EQ(in.GetPosition(), 0u);
  std::vector<BYTE> back(2050);
  in.Read(back.data(), 2050);
  EXPECT_EQ(back, data);

  // A refused archive still hands on the lines it read; a size of 0 leaves the stream alone.
  const wchar_t wrong[] = L"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
  ::RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), L"data_integrity", REG_SZ, wrong, sizeof wrong);
  // Callers have to go by the return value, since a filled stream does not mean that the archive
  // was accepted.
  CMemFile refused;
  EXPECT_FALSE(RegistryReadStream(refused, path.c_str(), HKEY_CURRENT_USER, false));
  EXPECT_EQ(refused.GetLength(), 2050u);
  // With a size of zero the load succeeds even without an integrity text, which a non-empty
  // archive must have.
  const DWORD zero = 0;
  ::RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), L"data_size", REG_DWORD, &zero, sizeof zero);
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, path.c_str(), L"data_integrity");
  CMemFile untouched;
  untouched.Write("abc", 3);
  // Position 1 is neither the start nor the end, so a rewind, a truncation or an append would each
  // be noticed.
  untouched.Seek(1, CFile::begin);
  EXPECT_TRUE(RegistryReadStream(untouched, path.c_str(), HKEY_CURRENT_USER, false));
  EXPECT_EQ(untouched.GetLength(), 3u);
  EXPECT_EQ(untouched.GetPosition(), 1u);
}

// A stream that hands out fewer bytes than its length says.
class ShortReadFile : public CMemFile {
 public:
  // A request for 100 bytes yields 90. Requests of 10 or fewer yield none, which also keeps the
  // unsigned subtraction from wrapping around.
  UINT Read(void* buffer, UINT count) override { return CMemFile::Read(buffer, count > 10 ? count - 10 : 0); }
};

TEST_F(RegistryArchiveTest, AStreamThatReadsShortIsNotSavedAndAnEarlierSaveIsGone) {
  const std::wstring path = KeyPath(L"Stream");
  for (const bool throwOnFailure : {false, true}) {
    // A good archive is stored first, so that the missing key at the end shows a removal and not
    // just that nothing was written.
    CMemFile earlier;
    earlier.Write("earlier", 7);
    ASSERT_TRUE(RegistryWriteStream(earlier, path.c_str(), HKEY_CURRENT_USER, false));
    ShortReadFile out;
    const std::vector<BYTE> data(100, 0x5A);
    out.Write(data.data(), static_cast<UINT>(data.size()));
    bool saved = true, thrown = false;
    try {
      saved = RegistryWriteStream(out, path.c_str(), HKEY_CURRENT_USER, throwOnFailure);
    } catch (CUserException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_EQ(thrown, throwOnFailure);
    // When the call throws, nothing is assigned and the variable still has its initial true, so it
    // is checked only in the other mode.
    if (!throwOnFailure) {
      EXPECT_FALSE(saved);
    }
    CExtRegistry key;
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, path.c_str())) << "throw " << throwOnFailure;
  }
}

// Damage done to a saved archive; each one is refused and the loading profile keeps its counts.
struct Damage {
  const char* what;
  // Receives the profile's CommandManager key. It is a plain function pointer, so the lambdas in
  // the table cannot capture anything.
  void (*apply)(const std::wstring& key);
};

// Replaces the value's type as well as its data, which the last table row uses to turn a DWORD
// into binary.
void SetBinary(const std::wstring& key, const wchar_t* name, const std::vector<BYTE>& bytes) {
  ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::vector<BYTE> GetBinary(const std::wstring& key, const wchar_t* name) {
  BYTE bytes[64];
  DWORD size = sizeof bytes;
  ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, nullptr, bytes, &size);
  return std::vector<BYTE>(bytes, bytes + size);
}

const Damage kDamages[] = {
    {"one changed byte",
     [](const std::wstring& key) {
       auto line = GetBinary(key + L"\\block_0x00000000", L"data_0x00000001");
       // Byte 3 belongs to the fifth leading zero, so the total, the ids and the counts are all
       // still intact when the archive is refused.
       line[3] ^= 0x10;
       SetBinary(key + L"\\block_0x00000000", L"data_0x00000001", line);
     }},
    {"a short middle line",
     [](const std::wstring& key) {
       auto line = GetBinary(key + L"\\block_0x00000000", L"data_0x00000001");
       // Half a line is missing in the middle, with further data behind it; short lines are
       // acceptable only at the end.
       line.resize(8);
       SetBinary(key + L"\\block_0x00000000", L"data_0x00000001", line);
     }},
    {"a short last line",
     [](const std::wstring& key) {
       auto line = GetBinary(key + L"\\block_0x00000000", L"data_0x00000002");
       // Of the twelve bytes only the id 0x8002 is left.
       line.resize(4);  // zeros fill the rest, and the count 3 was not zero
       SetBinary(key + L"\\block_0x00000000", L"data_0x00000002", line);
     }},
    {"a missing line",
     [](const std::wstring& key) { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, (key + L"\\block_0x00000000").c_str(), L"data_0x00000000"); }},
    {"a line stored as text",
     [](const std::wstring& key) {
       ::RegSetKeyValueW(HKEY_CURRENT_USER, (key + L"\\block_0x00000000").c_str(), L"data_0x00000000", REG_SZ,
                         L"0123456", 16);
     }},
    {"a wrong integrity text",
     [](const std::wstring& key) {
       const wchar_t text[] = L"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
       ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"data_integrity", REG_SZ, text, sizeof text);
     }},
    {"no integrity text", [](const std::wstring& key) { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"data_integrity"); }},
    {"a size past the lines",
     [](const std::wstring& key) {
       // 48 bytes still make three lines, as 44 do, so the number of lines fits and only the last
       // line's 12 bytes fall short of the 16 now expected.
       DWORD size = 48;
       ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"data_size", REG_DWORD, &size, sizeof size);
     }},
    {"a size cut to whole lines",
     [](const std::wstring& key) {
       // Both remaining lines are present and complete, but the integrity text was made for 44
       // bytes, and the list now stops after the first pair.
       DWORD size = 32;
       ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"data_size", REG_DWORD, &size, sizeof size);
     }},
    {"a size as binary",
     [](const std::wstring& key) { SetBinary(key, L"data_size", {44, 0, 0, 0}); }},
};

TEST_F(RegistryArchiveTest, DamagedArchivesAreRefusedAndTheProfileKeepsItsCounts) {
  Use(0x8001, 5);
  Use(0x8002, 3);  // 44 bytes: lines of 16, 16 and 12
  for (const Damage& damage : kDamages) {
    // Saving again in each round replaces the damaged archive, so the damages do not add up.
    ASSERT_TRUE(Save()) << damage.what;
    damage.apply(KeyPath());
    CExtCmdProfile fresh(L"Main");
    EXPECT_FALSE(LoadInto(fresh)) << damage.what;
    ExpectDefaults(fresh);
    CExtCmdProfile throwing(L"Main");
    // Even with exceptions asked for, the profile's load reports this failure by its return value.
    EXPECT_FALSE(LoadInto(throwing, true)) << damage.what;
    ExpectDefaults(throwing);
  }
}

// Lines that pass every check but do not hold a whole usage archive are refused as well, and
// the counts read before the fault do not stay.
TEST_F(RegistryArchiveTest, AWellFormedButTruncatedUsageArchiveIsRefused) {
  struct Case {
    const char* what;
    std::vector<DWORD> words;
  };
  const Case cases[] = {
      {"list without its closing zero", {0, 0, 0, 0, 0, 40, 0x8001, 30}},
      {"no total", {0, 0, 0}},
      {"nothing at all", {}},
  };
  for (const Case& c : cases) {
    CMemFile stream;
    if (!c.words.empty()) stream.Write(c.words.data(), static_cast<UINT>(c.words.size() * 4));
    // This stores the size and integrity values that match the given bytes, so the stream itself
    // loads well and the refusal must come from reading the usage list.
    ASSERT_TRUE(SaveStreamToProfileKey(kPart1, part2.c_str(), L"Main", stream, HKEY_CURRENT_USER, false)) << c.what;
    CExtCmdProfile fresh(L"Main");
    EXPECT_FALSE(LoadInto(fresh)) << c.what;
    ExpectDefaults(fresh);
  }
}

TEST_F(RegistryArchiveTest, BytesAfterTheClosingZeroAreLeftUnread) {
  // The list ends at the zero after the pair, so the 99 must not be taken for another command id.
  const std::vector<DWORD> words = {0, 0, 0, 0, 0, 40, 0x8001, 30, 0, 99};
  CMemFile stream;
  stream.Write(words.data(), static_cast<UINT>(words.size() * 4));
  ASSERT_TRUE(SaveStreamToProfileKey(kPart1, part2.c_str(), L"Main", stream, HKEY_CURRENT_USER, false));
  CExtCmdProfile fresh(L"Main");
  EXPECT_TRUE(LoadInto(fresh));
  // The stored total need not match the counts: 40 is accepted although the only pair accounts for
  // 30.
  EXPECT_EQ(fresh.m_nTotalUsage, 40u);
  EXPECT_EQ(Count(fresh, 0x8001), 30u);
}

}  // namespace

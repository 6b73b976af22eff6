// Importing commands: the program's own menu and tool bar into one profile (texts, shortcuts,
// prompts from the string table, icons cut at the right cells of the tool-bar bitmap), small
// fixtures for text cleaning, sub-menus, transparency and missing bitmaps, and a live
// common-controls tool bar.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "command_ids.h"
#include "frame_resources.h"
#include "gui_harness.h"
#include "main_dialog_ids.h"
#include "menu.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_import.h"
#include "toolkit/foundation/cmd_import_probe.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/cmd_manager_probe.h"
#include "toolkit/foundation/cmd_profile_probe.h"

#include <commctrl.h>

namespace {

// Passed to the importers and to the image list as the transparent colour. All three channels are
// 192, so it reads 0xC0C0C0 both as a COLORREF and as a Strip pixel, although the two store red
// and blue in opposite order.
constexpr COLORREF kSilver = RGB(192, 192, 192);

// A bitmap resource of this program as 0x00RRGGBB pixels, top row first, read by the system.
struct Strip {
  // Both sizes stay 0 and pixels stays empty when the bitmap cannot be loaded.
  int width = 0, height = 0;
  std::vector<DWORD> pixels;
  // There is no range check, so x and y must lie inside the strip. In a strip 32 wide, At(16, 2)
  // reads index 2 * 32 + 16 = 80, the left edge of the second cell.
  DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Gets the expected pixels straight from GDI, without calling the import code, so that the icons
// are compared with something they did not produce themselves.
Strip LoadStrip(UINT id) {
  Strip strip;
  // LR_CREATEDIBSECTION keeps the colours stored in the resource. Without it the bitmap would be
  // converted to the display's format, and exact comparisons could fail.
  HBITMAP bitmap = static_cast<HBITMAP>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bitmap == nullptr) return strip;
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof info, &info);
  strip.width = info.bmWidth;
  strip.height = info.bmHeight;
  strip.pixels.resize(static_cast<size_t>(strip.width) * strip.height);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = strip.width;
  // A negative height asks for the rows from the top down, which is the order At counts in.
  bi.bmiHeader.biHeight = -strip.height;
  bi.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so width * height DWORDs hold the whole image.
  bi.bmiHeader.biBitCount = 32;
  HDC dc = ::GetDC(nullptr);
  ::GetDIBits(dc, bitmap, 0, strip.height, strip.pixels.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, dc);
  ::DeleteObject(bitmap);
  // The top byte of a 32-bit BI_RGB pixel carries no colour. Clearing it allows whole values to be
  // compared, such as 0xC0C0C0.
  for (DWORD& p : strip.pixels) p &= 0xFFFFFF;
  return strip;
}

// The prompt and tip of a command as the program's string table holds them ("status\ntip").
void ExpectedTips(UINT id, CString* status, CString* tip) {
  wchar_t text[1024] = {};
  status->Empty();
  tip->Empty();
  // A command without a string leaves both results empty, and the callers then expect empty texts
  // in the profile as well.
  if (::LoadStringW(::GetModuleHandleW(nullptr), id, text, 1024) <= 0) return;
  CString all(text);
  // The split is at the last line feed, so a status text may itself have several lines: "a\nb\nc"
  // gives the status "a\nb" and the tip "c". Without a line feed the whole text is the status.
  const int lineFeed = all.ReverseFind(L'\n');
  *status = lineFeed < 0 ? all : all.Left(lineFeed);
  if (lineFeed >= 0) *tip = all.Mid(lineFeed + 1);
  status->Trim();
  tip->Trim();
}

// Compares an icon with its cell of the strip: the same colours, and transparent exactly
// where the strip shows the transparent colour.
void ExpectCell(const CExtCmdIcon* icon, const Strip& strip, int cell, int cx, int cy, COLORREF transparent,
                const char* what) {
  // A failing ASSERT leaves just this helper; the calling test goes on with its next line.
  ASSERT_NE(icon, nullptr) << what;
  CExtCmdIcon& image = const_cast<CExtCmdIcon&>(*icon);
  // Checked before the loops, because they read cx by cy pixels from the icon.
  ASSERT_EQ(image.GetPixelSize(), CSize(cx, cy)) << what;
  // Differences are counted and reported once for each icon, as a wrong 16 by 16 picture could
  // otherwise print hundreds of failures.
  int mismatches = 0;
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      RGBQUAD q{};
      ASSERT_TRUE(image.GetNormalBitmap().ReadPixel(x, y, &q));
      // Cells lie side by side without gaps: column 3 of cell 1 is strip column 1 * 16 + 3 = 19.
      const DWORD expected = strip.At(cell * cx + x, y);
      // Strip pixels hold red in the high byte and a COLORREF holds it in the low one, so 0x112233
      // has to become 0x332211 before it can be compared with the transparent colour.
      const COLORREF expectedRef = RGB((expected >> 16) & 0xFF, (expected >> 8) & 0xFF, expected & 0xFF);
      // With a transparent colour of -1 this is false for each pixel, since RGB leaves the top
      // byte 0. The whole cell is then expected to be opaque.
      const bool clear = expectedRef == transparent;
      // rgbReserved holds the alpha value. It must be exactly 0 or 255, so a half-transparent edge
      // counts as a mismatch.
      if (q.rgbReserved != (clear ? 0 : 255)) ++mismatches;
      // The colour left under a transparent pixel is not compared. An opaque pixel that is wrong
      // in both alpha and colour counts twice.
      if (!clear && RGB(q.rgbRed, q.rgbGreen, q.rgbBlue) != expectedRef) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0) << what << " cell " << cell;
}

// Paints every button's icon side by side over magenta: the silver around each picture shows
// the magenta, everything else the picture's own colours.
void ExpectPaintedOverMagenta(CExtCmdProfile& profile, const std::vector<UINT>& ids, const Strip& strip) {
  const int cells = strip.width / 16;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = strip.width;
  // The surface is top-down like the strip, so both use the index y * width + x.
  bi.bmiHeader.biHeight = -16;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP surface = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(surface, nullptr);
  HGDIOBJ old = ::SelectObject(dc, surface);
  // The test fills and reads the surface through this pointer, behind GDI's back. GDI may still
  // hold drawing calls in a batch, so GdiFlush has to come between painting and reading.
  auto* pixels = static_cast<DWORD*>(bits);
  // Starting from magenta makes a pixel that was left unpainted differ from one painted silver.
  for (int i = 0; i < strip.width * 16; ++i) pixels[i] = 0xFF00FF;
  int cell = 0;
  for (UINT id : ids) {
    // Separators have no picture in the strip, so they must not advance the cell counter.
    if (id == 0) continue;
    // Icon n is painted at x = n * 16, the place it has in the strip, so that the two can be
    // compared pixel by pixel.
    profile.FindCommandIcon(id)->Paint(nullptr, dc, cell * 16, 0, -1, -1, CExtCmdIcon::StateNormal, 0xFF);
    ++cell;
  }
  ::GdiFlush();
  // As many buttons as cells: a strip with one picture too many or too few would shift or leave
  // out icons.
  ASSERT_EQ(cell, cells);
  int wrong = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < strip.width; ++x) {
      const DWORD expected = strip.At(x, y) == 0xC0C0C0 ? 0xFF00FF : strip.At(x, y);
      // Adds 1 for each differing pixel. The top byte is masked off because it is not part of the
      // colour.
      wrong += (pixels[y * strip.width + x] & 0xFFFFFF) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
  // For the eye: the icons three times their size.
  gui::Image image;
  // Enlarges by repeating pixels: output pixel (4, 5) is taken from (4 / 3, 5 / 3) = (1, 1). The
  // top byte is set to 0xFF to make the saved picture opaque.
  image.width = strip.width * 3;
  image.height = 48;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(pixels[(y / 3) * strip.width + x / 3] | 0xFF000000u);
  gui::SaveCapture(image, L"cmd_import_program_toolbar");
  ::SelectObject(dc, old);
  ::DeleteObject(surface);
  ::DeleteDC(dc);
}

// Gives each test its own profile, registered with the global manager under kProfile. The tests
// can therefore go through the manager by name or call the profile directly and reach the same
// object.
class ImportTest : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body.
  void SetUp() override { ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, nullptr, nullptr)); }
  void TearDown() override {
    // The pointer has to be fetched before the key is removed, because Profile() finds the object
    // through that key. The map holds a plain pointer, and the delete below frees the profile.
    CExtCmdProfile* profile = &Profile();
    CExtCmdManagerProbe::Profiles().RemoveKey(kProfile);
    delete profile;
  }
  // Looks the profile up on each call and dereferences the result, so kProfile must still be
  // registered.
  CExtCmdProfile& Profile() {
    CExtCmdProfile* profile = nullptr;
    CExtCmdManagerProbe::Profiles().Lookup(kProfile, profile);
    return *profile;
  }
  static constexpr const wchar_t* kProfile = L"import-test";
};

// Expected result for one menu entry, after the shortcut has been split off. An empty shortcut
// means that the entry shows none.
struct MenuCommand {
  UINT id;
  const wchar_t* text;
  const wchar_t* shortcut;
};

// The frame's menu as the program's resource script states it.
const MenuCommand kProgramMenu[] = {
    {ID_LOAD_SCENARIO, L"&Load ...", L""},
    {ID_SAVE_SCENARIO, L"&Save ...", L""},
    {ID_SETTINGS, L"S&ettings ...", L""},
    {ID_FILE_MRU_FILE1, L"<recent files>", L""},
    {ID_APP_EXIT, L"E&xit", L"Alt + F4"},
    {ID_SHORT_HANDED, L"&Short handed (6max)", L""},
    {ID_DEAD_CARDS, L"&Dead cards", L""},
    {ID_RESULTS, L"&Results", L""},
    {ID_HAND_VS_HAND, L"&Hand vs. hand", L""},
    {ID_FLOP_OUTS_COUNTER, L"&Flop outs counter", L""},
    {ID_EQUITY_GRAPH, L"Equity &graph for the next street", L""},
    {ID_SYNTAX, L"Syntax documentation and samples", L""},
    {ID_SUPPORT_FORUM, L"&Support forum", L""},
    {ID_APP_ABOUT, L"&About ...", L""},
};

// The steps build on each other: the menu creates commands without icons, the tool bar adds icons
// and further commands, and the seat popup then fills in menu texts for commands the tool bar
// created.
TEST_F(ImportTest, TheProgramsMenuAndToolBarImportIntoOneProfile) {
  ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDR_MAINFRAME, false, true));
  // Together with the lookups below, an equal count shows that separators and sub-menu titles did
  // not become commands.
  EXPECT_EQ(Profile().m_mapCommands.GetCount(), static_cast<INT_PTR>(std::size(kProgramMenu)));
  for (const MenuCommand& c : kProgramMenu) {
    const CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->m_strMenuText, c.text) << c.id;
    EXPECT_EQ(item->m_strAcceleratorText, c.shortcut) << c.id;
    CString status, tip;
    ExpectedTips(c.id, &status, &tip);
    EXPECT_EQ(item->m_strStatusTipText, status) << c.id;
    EXPECT_EQ(item->m_strToolTipText, tip) << c.id;
    // An index of -1 means no icon; a menu import brings texts but no pictures.
    EXPECT_EQ(item->m_nIconIndex, -1) << c.id;
  }

  // The import allocates this array and the caller owns it, hence the delete[] below.
  UINT* ids = nullptr;
  INT count = 0;
  ASSERT_TRUE(g_CommandManagerHolder->ImportToolbarResource(kProfile, IDR_TOOLBAR, &ids, &count, false, true, kSilver));
  ASSERT_NE(ids, nullptr);
  // The buttons in bar order, with 0 for a separator. There are 38 entries, 8 of them separators,
  // which leaves 30 buttons and so 30 pictures in the strip.
  const std::vector<UINT> expectedIds = {
      40001, 0,     32781, 32782, 0,     57665, 0,     32771, 32776, 32785, 0,     32783, 0,
      32784, 57664, 0,     32803, 32804, 32805, 0,     32777, 32778, 32779, 32780, 32786, 32787,
      32788, 32789, 32790, 32791, 32792, 32793, 32794, 32795, 0,     32772, 32773, 32798};
  EXPECT_EQ(std::vector<UINT>(ids, ids + count), expectedIds);
  delete[] ids;

  const Strip strip = LoadStrip(IDB_TOOLBAR);
  // Also stops the test when the bitmap could not be loaded, since the height is then 0.
  ASSERT_EQ(strip.height, 16);
  // Counts pictures, not list entries: 40001 uses cell 0, and 32781 uses cell 1 although it is the
  // third entry.
  int cell = 0;
  for (UINT id : expectedIds) {
    if (id == 0) continue;
    const CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, id);
    ASSERT_NE(item, nullptr) << id;
    ExpectCell(g_CommandManagerHolder->FindCommandIcon(kProfile, id), strip, cell, 16, 16, kSilver, "program tool bar");
    CString status, tip;
    ExpectedTips(id, &status, &tip);
    EXPECT_EQ(item->m_strStatusTipText, status) << id;
    EXPECT_EQ(item->m_strToolTipText, tip) << id;
    ++cell;
  }
  // One stored icon for each button, so none was added twice.
  EXPECT_EQ(CExtCmdProfileProbe::Icons(Profile()).GetSize(), cell);
  ExpectPaintedOverMagenta(Profile(), expectedIds, strip);
  // The menu texts stay as they were; menu and tool bar meet in one command.
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(kProfile, ID_LOAD_SCENARIO)->m_strMenuText, L"&Load ...");
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(kProfile, ID_APP_EXIT)->m_strAcceleratorText, L"Alt + F4");

  // The frame's list of basic commands finds every command it names.
  const UINT basic[] = {57665, 32781, 32782, 32799, 32800, 32801, 32771, 32776, 32772,
                        32784, 32785, 32780, 32783, 32784, 32804, 32805, 57664, 0};
  EXPECT_TRUE(g_CommandManagerHolder->MarkBasicCommands(kProfile, basic, true));
  EXPECT_TRUE(g_CommandManagerHolder->FindCommand(kProfile, 32805)->IsBasic());
  // 32803 is on the tool bar but not in the list, so it must stay unmarked.
  EXPECT_FALSE(g_CommandManagerHolder->FindCommand(kProfile, 32803)->IsBasic());

  // The seat popup's commands came with the tool bar; its menu adds their menu texts and
  // leaves their icons.
  ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDM_SEAT_POPUP, false, true));
  const MenuCommand seat[] = {{ID_SEAT_CARD_SELECTION, L"&Card selection...", L""},
                              {ID_SEAT_RANGE_SELECTION, L"&Range selection...", L""},
                              {ID_SEAT_PERCENTILE_SELECTION, L"&Percentile selection...", L""},
                              {ID_SEAT_DIALOG_OPTIONS, L"&Dialog options...", L""}};
  for (const MenuCommand& c : seat) {
    const CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->m_strMenuText, c.text) << c.id;
    // The index set by the tool-bar import must survive; a reset would show as -1.
    EXPECT_GE(item->m_nIconIndex, 0) << c.id;
  }
  EXPECT_EQ(CExtCmdProfileProbe::Icons(Profile()).GetSize(), cell);
}

// Covers the split into text and shortcut, commands at different menu depths, and prompts with and
// without a tip. Menu text and prompt are joined by the command's id alone, so "E&xit" can stand
// beside "Saves the scenario".
TEST_F(ImportTest, MenuTextsAreCleanedAndSplitAtTheirLastTab) {
  ASSERT_TRUE(Profile().ImportMenuResource(IDR_FIX_MENU, false, true));
  struct Row {
    UINT id;
    const wchar_t* text;
    const wchar_t* shortcut;
    const wchar_t* status;
    const wchar_t* tip;
  };
  const Row rows[] = {
      {IDC_FIX_OPEN, L"&Open", L"Ctrl+O", L"Opens a file", L"Open"},
      {IDC_FIX_SAVE, L"E&xit", L"Alt + F4", L"Saves the scenario", L""},
      {IDC_FIX_DEEP, L"Deep", L"", L"Goes deep\ninto the menu", L"Deep tip"},  // in a sub-sub-menu
      {IDC_FIX_BLANK, L"Blank", L"", L"", L""},
      {IDC_FIX_NOTEXT, L"&Direct", L"", L"", L""},  // a command at the top level
  };
  EXPECT_EQ(Profile().m_mapCommands.GetCount(), static_cast<INT_PTR>(std::size(rows)));
  for (const Row& r : rows) {
    const CExtCmdItem* item = Profile().FindCommand(r.id);
    ASSERT_NE(item, nullptr) << std::hex << r.id;
    EXPECT_EQ(item->m_strMenuText, r.text) << std::hex << r.id;
    EXPECT_EQ(item->m_strAcceleratorText, r.shortcut) << std::hex << r.id;
    EXPECT_EQ(item->m_strStatusTipText, r.status) << std::hex << r.id;
    EXPECT_EQ(item->m_strToolTipText, r.tip) << std::hex << r.id;
  }
}

TEST_F(ImportTest, ImportingAgainWithoutReplaceKeepsTheCommands) {
  ASSERT_TRUE(Profile().ImportMenuResource(IDR_FIX_MENU, false, true));
  // The pointer is kept across both later imports, so they must update this object in place and
  // not create a new one.
  CExtCmdItem* open = Profile().FindCommand(IDC_FIX_OPEN);
  open->m_strMenuText = L"Changed";
  // One text is changed and another emptied, so that the next import shows both rules: a text that
  // is present stays, an empty one is filled.
  open->m_strToolTipText.Empty();
  ASSERT_TRUE(Profile().ImportMenuResource(IDR_FIX_MENU, false, true));
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_OPEN), open);
  EXPECT_EQ(open->m_strMenuText, L"Changed");
  EXPECT_EQ(open->m_strToolTipText, L"Open");  // only the empty text is filled
  // With replace set the menu text is overwritten, yet the count below stays at 5: the commands
  // are refreshed, not added again.
  ASSERT_TRUE(Profile().ImportMenuResource(IDR_FIX_MENU, true, true));
  EXPECT_EQ(open->m_strMenuText, L"&Open");
  EXPECT_EQ(Profile().m_mapCommands.GetCount(), 5);
}

TEST_F(ImportTest, SubMenusAreFollowedOnlyWhenAskedAndAlwaysLoadTheirTips) {
  CMenu menu;
  // Attach fails on a null handle, so this also checks that the menu was loaded.
  ASSERT_TRUE(menu.Attach(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FIX_MENU))));
  ASSERT_TRUE(Profile().ImportMenuHandle(menu.GetSafeHmenu(), false, false, true));
  EXPECT_EQ(Profile().m_mapCommands.GetCount(), 1);  // "&Direct" only
  // The last argument, which asks for tips, is false here. The command from a sub-menu must have
  // its tip all the same.
  ASSERT_TRUE(Profile().ImportMenuHandle(menu.GetSafeHmenu(), false, true, false));
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_OPEN)->m_strToolTipText, L"Open");
  menu.DestroyMenu();

  // A valid menu without entries counts as success, unlike the invalid and null handles below.
  HMENU empty = ::CreatePopupMenu();
  EXPECT_TRUE(Profile().ImportMenuHandle(empty, false, true, true));
  ::DestroyMenu(empty);
  EXPECT_FALSE(Profile().ImportMenuHandle(reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x1234)), false, true, true));
  EXPECT_FALSE(Profile().ImportMenuHandle(nullptr, false, true, true));
  EXPECT_FALSE(Profile().ImportMenuResource(0x9999, false, true));
  EXPECT_FALSE(g_CommandManagerHolder->ImportMenuResource(L"no such profile", IDR_FIX_MENU, false, true));
}

TEST_F(ImportTest, ToolBarCellsBecomeIconsWithTheTransparentColourCleared) {
  UINT* ids = nullptr;
  INT count = 0;
  ASSERT_TRUE(Profile().ImportToolbarResource(IDR_FIX_TOOLBAR, &ids, &count, false, true, kSilver));
  // Two buttons and one separator, which is why the strip checked below is 32 pixels wide and not
  // 48.
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::vector<UINT>(ids, ids + count), (std::vector<UINT>{IDC_FIX_OPEN, 0, IDC_FIX_SAVE}));
  delete[] ids;
  const Strip strip = LoadStrip(IDR_FIX_TOOLBAR);
  ASSERT_EQ(strip.width, 32);
  ExpectCell(Profile().FindCommandIcon(IDC_FIX_OPEN), strip, 0, 16, 16, kSilver, "open");
  // IDC_FIX_SAVE is the third entry but takes cell 1, because the separator uses no picture.
  ExpectCell(Profile().FindCommandIcon(IDC_FIX_SAVE), strip, 1, 16, 16, kSilver, "save");
  // Neighbouring shades of silver stay opaque.
  RGBQUAD q{};
  // Transparency needs an exact colour match: the pixels at (0, 0) and (15, 15) must stay opaque,
  // and the one at (1, 1) must be cleared.
  CExtCmdIcon* open = Profile().FindCommandIcon(IDC_FIX_OPEN);
  ASSERT_TRUE(open->GetNormalBitmap().ReadPixel(0, 0, &q));
  EXPECT_EQ(q.rgbReserved, 255);
  ASSERT_TRUE(open->GetNormalBitmap().ReadPixel(15, 15, &q));
  EXPECT_EQ(q.rgbReserved, 255);
  ASSERT_TRUE(open->GetNormalBitmap().ReadPixel(1, 1, &q));
  EXPECT_EQ(q.rgbReserved, 0);
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_OPEN)->m_strToolTipText, L"Open");
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_SAVE)->m_strStatusTipText, L"Saves the scenario");

  // Without a transparent colour every pixel stays opaque; the new icon replaces the old.
  ASSERT_TRUE(Profile().ImportToolbarResource(IDR_FIX_TOOLBAR, nullptr, &count, false, false, static_cast<COLORREF>(-1)));
  // The count is delivered even though null was passed for the id array.
  EXPECT_EQ(count, 3);
  // Still two icons after the second import, so the old ones were replaced and not kept beside the
  // new ones, even with the replace argument false.
  EXPECT_EQ(CExtCmdProfileProbe::Icons(Profile()).GetSize(), 2);
  ExpectCell(Profile().FindCommandIcon(IDC_FIX_OPEN), strip, 0, 16, 16, static_cast<COLORREF>(-1), "opaque");
}

TEST_F(ImportTest, AToolBarWithoutItsBitmapImportsNothing) {
  // Marker values that show whether a failed import writes to its results. The pointer is never
  // dereferenced or freed.
  UINT* ids = reinterpret_cast<UINT*>(0x1);
  INT count = -5;
  EXPECT_FALSE(Profile().ImportToolbarResource(IDR_FIX_NOBITMAP, &ids, &count, false, true, static_cast<COLORREF>(-1)));
  EXPECT_EQ(ids, reinterpret_cast<UINT*>(0x1));
  EXPECT_EQ(count, -5);
  EXPECT_FALSE(Profile().ImportToolbarResource(0, &ids, &count, false, true, static_cast<COLORREF>(-1)));
  EXPECT_FALSE(Profile().ImportToolbarResource(0x9998, &ids, &count, false, true, static_cast<COLORREF>(-1)));
  // None of the three refused imports may leave commands behind.
  EXPECT_EQ(Profile().m_mapCommands.GetCount(), 0);
}

TEST_F(ImportTest, ToolBarRecordCutsCellsAndRefusesOtherIndexes) {
  HRSRC bitmap = ::FindResourceW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FIX_TOOLBAR), RT_BITMAP);
  const COLORREF noKey = static_cast<COLORREF>(-1);
  const ToolbarResourceData data(::GetModuleHandleW(nullptr), IDR_FIX_TOOLBAR, ::GetModuleHandleW(nullptr), bitmap,
                                 noKey);
  ASSERT_FALSE(data.IsEmpty());
  // Counts pictures and not entries, so the separator is left out.
  EXPECT_EQ(data.GetImageCount(), 2);
  EXPECT_EQ(ToolbarResourceDataProbe::Version(data), 1);
  CExtCmdIcon icon;
  // The index is a picture index: 1 skips the separator and gives the third entry, IDC_FIX_SAVE.
  EXPECT_EQ(data.ExtractButtonIcon(1, icon), static_cast<UINT>(IDC_FIX_SAVE));
  // With two pictures the valid indexes are 0 and 1. Both 2 and -1 are refused by returning 0,
  // which is also the id of a separator and so never that of a button.
  EXPECT_EQ(data.ExtractButtonIcon(2, icon), 0u);
  EXPECT_EQ(data.ExtractButtonIcon(-1, icon), 0u);
  // Without a bitmap the record counts as empty, and even index 0 is refused.
  const ToolbarResourceData none(::GetModuleHandleW(nullptr), IDR_FIX_NOBITMAP, ::GetModuleHandleW(nullptr), nullptr,
                                 noKey);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.GetImageCount(), 0);
  EXPECT_EQ(none.ExtractButtonIcon(0, icon), 0u);

  // Another version of the resource is read as it stands.
  HRSRC bitmap2 = ::FindResourceW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FIX_TOOLBAR_V2), RT_BITMAP);
  const ToolbarResourceData v2(::GetModuleHandleW(nullptr), IDR_FIX_TOOLBAR_V2, ::GetModuleHandleW(nullptr), bitmap2,
                               noKey);
  ASSERT_FALSE(v2.IsEmpty());
  // The version number is kept but does not stop the reading: ids and pictures come out as they do
  // for version 1.
  EXPECT_EQ(ToolbarResourceDataProbe::Version(v2), 2);
  EXPECT_EQ(ToolbarResourceDataProbe::Ids(v2), (std::vector<UINT>{IDC_FIX_OPEN, 0, IDC_FIX_SAVE}));
  EXPECT_EQ(v2.ExtractButtonIcon(1, icon), static_cast<UINT>(IDC_FIX_SAVE));
}

TEST_F(ImportTest, ALiveCommonControlsToolBarGivesTextsAndIcons) {
  // Registers the tool-bar window class, which must exist before the bar is created.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&init);
  // The host is never made visible. It is the bar's parent, so destroying it at the end destroys
  // the bar too.
  HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  HWND bar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | TBSTYLE_LIST, 0, 0, 200, 30, host, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(bar, nullptr);
  ::SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  CWnd barWnd;
  barWnd.Attach(bar);
  EXPECT_FALSE(Profile().ImportToolbarWindow(&barWnd, false, true));  // no image list yet

  // ILC_MASK gives the list a mask, which ImageList_AddMasked needs to make the silver pixels
  // transparent.
  HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
  HBITMAP strip = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FIX_TOOLBAR),
                                                    IMAGE_BITMAP, 0, 0, 0));
  // Returns the index of the first image added, which is 0 in an empty list, or -1 on failure. The
  // 32 pixel strip is cut into images 0 and 1.
  ASSERT_EQ(::ImageList_AddMasked(images, strip, kSilver), 0);
  ::DeleteObject(strip);
  ::SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  wchar_t open[] = L"Open";
  wchar_t save[] = L"Save";
  // TB_BUTTONSTRUCTSIZE was sent above because the control must know the size of TBBUTTON before
  // buttons are added.
  TBBUTTON buttons[4] = {};
  buttons[0] = {0, IDC_FIX_OPEN, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(open)};
  // A separator with id 0 must not become a command.
  buttons[1] = {0, 0, 0, BTNS_SEP, {}, 0, 0};
  buttons[2] = {1, IDC_FIX_SAVE, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(save)};
  // For a separator the first field is a width in pixels and not an image index, so 40 does not
  // refer to a picture.
  buttons[3] = {40, 0x5123, 0, BTNS_SEP, {}, 0, 0};  // a place kept for a control: it has an id
  ASSERT_TRUE(::SendMessageW(bar, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(buttons)));

  ASSERT_TRUE(Profile().ImportToolbarWindow(&barWnd, false, true));
  // The two buttons and the separator with an id make three commands; the plain separator adds
  // none.
  EXPECT_EQ(Profile().m_mapCommands.GetCount(), 3);
  EXPECT_NE(Profile().FindCommand(0x5123), nullptr);
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_OPEN)->m_strToolBarText, L"Open");
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_OPEN)->m_strToolTipText, L"Open");
  EXPECT_EQ(Profile().FindCommand(IDC_FIX_SAVE)->m_strToolBarText, L"Save");
  ASSERT_NE(Profile().FindCommandIcon(IDC_FIX_OPEN), nullptr);
  ASSERT_NE(Profile().FindCommandIcon(IDC_FIX_SAVE), nullptr);
  EXPECT_EQ(Profile().FindCommandIcon(IDC_FIX_SAVE)->GetPixelSize(), CSize(16, 16));
  // A second import keeps the icons the commands have.
  ASSERT_TRUE(Profile().ImportToolbarWindow(&barWnd, false, true));
  // Here existing icons are kept, while ImportToolbarResource replaces them. Either way the number
  // of stored icons must not grow.
  EXPECT_EQ(CExtCmdProfileProbe::Icons(Profile()).GetSize(), 2);
  EXPECT_FALSE(Profile().ImportToolbarWindow(nullptr, false, true));

  // Detached first, so that the CWnd no longer refers to the bar when the host's destruction takes
  // the bar with it. The image list is destroyed last, once no window uses it.
  barWnd.Detach();
  ::DestroyWindow(host);
  ::ImageList_Destroy(images);
}

}  // namespace

// The resource dialog base: modal and modeless dialogs from templates the resource manager finds
// in the toolkit's language, their dialog-init data, the theme's and the property sheet's font
// substitution, refusal of missing and damaged templates, the direction, and the bridge to the
// paint-manager holder. Modal runs are captured for review.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gui_harness.h"
#include "lang_ids.h"
#include "lang_library.h"
#include "toolkit/foundation/res_dlg.h"
#include "toolkit/foundation/res_dlg_probe.h"
#include "toolkit/foundation/resource_formats.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_holder_probe.h"

namespace {

CWinApp g_app(L"res dlg test");

constexpr UINT kInspect = WM_APP + 20;

std::wstring FaceOf(HWND hWnd) {
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  if (font == nullptr || ::GetObjectW(font, sizeof lf, &lf) == 0) return L"";
  return lf.lfFaceName;
}

// A modal dialog that looks at itself once it is up, saves a capture and closes.
class InspectedDialog : public CExtResDlg {
 public:
  InspectedDialog(UINT id, std::wstring capture) : CExtResDlg(id), capture_(std::move(capture)) {}

  std::wstring caption, face, firstItem;
  int items = -1;
  bool rtl = true;

 protected:
  // A modal dialog shows when its loop first waits: it is looked at from then on.
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM) {
    if (!posted_) PostMessage(kInspect);
    posted_ = true;
    return 0;
  }
  afx_msg LRESULT OnInspect(WPARAM, LPARAM) {
    gui::Pump(100);
    wchar_t text[128] = {};
    ::GetWindowTextW(m_hWnd, text, 128);
    caption = text;
    face = FaceOf(m_hWnd);
    rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    HWND list = ::GetDlgItem(m_hWnd, IDC_LIST);
    if (list != nullptr) {
      items = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
      if (items > 0) {
        ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        firstItem = text;
      }
    }
    if (!capture_.empty()) gui::SaveCapture(gui::CaptureWindow(m_hWnd), capture_);
    EndDialog(IDOK);
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::wstring capture_;
  bool posted_ = false;
};

BEGIN_MESSAGE_MAP(InspectedDialog, CExtResDlg)
  ON_MESSAGE(WM_KICKIDLE, &InspectedDialog::OnKickIdle)
  ON_MESSAGE(kInspect, &InspectedDialog::OnInspect)
END_MESSAGE_MAP()

class ResDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, lib.Module());
    g_ResourceManagerHolder.InstallResourceManager(nullptr);
    resdlgprobe::SetPropSheetFont(L"MS Shell Dlg", 8);  // no substitution unless a test asks
  }
  void TearDown() override {
    g_ResourceManagerHolder.InstallResourceManager(nullptr);
    resdlgprobe::SetPropSheetFont(nullptr, 0);
  }
  void Language(WORD language) {
    g_ResourceManagerHolder->SetLanguageAware(true);
    g_ResourceManagerHolder->SetLanguage(language);
  }
  LangLibrary lib;
};

TEST_F(ResDlgTest, ModalDialogFollowsTheToolkitLanguageWithItsInitData) {
  struct Case {
    WORD language;
    const wchar_t* caption;
    const wchar_t* capture;
  };
  const Case cases[] = {{0x0407, L"Deutscher Dialog", L"res_dlg_german"},
                        {0x0409, L"English dialog", L"res_dlg_english"},
                        {0x040C, L"English dialog", L""}};  // French falls back to English
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.language);
    Language(c.language);
    InspectedDialog dlg(IDD_SAMPLE, c.capture);
    EXPECT_EQ(IDOK, dlg.RememberTemplateAndDoModal());
    EXPECT_EQ(c.caption, dlg.caption);
    // The dialog-init record with message 0x401 filled the list box.
    EXPECT_EQ(1, dlg.items);
    EXPECT_EQ(L"Alpha", dlg.firstItem);
    EXPECT_EQ(L"MS Shell Dlg", dlg.face);
  }
  // A plain modal run names no dialog-init data: the list stays empty.
  InspectedDialog plain(IDD_SAMPLE, L"");
  EXPECT_EQ(IDOK, plain.DoModal());
  EXPECT_EQ(L"English dialog", plain.caption);
  EXPECT_EQ(0, plain.items);
}

// Dialog-init data handed to CreateIndirect with the template runs when no name is set;
// otherwise the data given would never reach the dialog.
TEST_F(ResDlgTest, DialogInitDataGivenWithAnInMemoryTemplateFillsTheList) {
  HRSRC res = ::FindResourceW(lib.Module(), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG);
  ASSERT_NE(nullptr, res);
  const auto* tmpl = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(lib.Module(), res)));
  ASSERT_NE(nullptr, tmpl);
  std::vector<BYTE> init;
  auto put = [&init](const void* bytes, std::size_t n) {
    const auto* b = static_cast<const BYTE*>(bytes);
    init.insert(init.end(), b, b + n);
  };
  const WORD id = IDC_LIST, message = 0x401, end = 0;
  const char text[] = "Gamma";
  const DWORD length = sizeof text;
  put(&id, 2);
  put(&message, 2);
  put(&length, 4);
  put(text, length);
  put(&end, 2);
  CExtResDlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(tmpl, nullptr, init.data()));
  HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_LIST);
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(1, ::SendMessageW(list, LB_GETCOUNT, 0, 0));
  wchar_t first[32] = {};
  ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(L"Gamma", first);
  dlg.DestroyWindow();
}

// The bytes of a template of the test library, to be handed over by pointer.
std::vector<BYTE> TemplateBytes(HMODULE module, UINT id) {
  HRSRC res = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (res == nullptr) return {};
  const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, res)));
  return std::vector<BYTE>(data, data + ::SizeofResource(module, res));
}

TEST_F(ResDlgTest, ATemplateNameComesBeforeATemplateGivenByPointer) {
  const std::vector<BYTE> courier = TemplateBytes(lib.Module(), IDD_OTHER_FACE);
  ASSERT_FALSE(courier.empty());
  const auto* given = reinterpret_cast<LPCDLGTEMPLATE>(courier.data());
  // Named and given a template: the name is looked up, the given template stays the dialog's.
  InspectedDialog named(IDD_SAMPLE, L"");
  ASSERT_TRUE(named.InitModalIndirect(given));
  EXPECT_EQ(IDOK, named.DoModal());
  EXPECT_EQ(L"English dialog", named.caption);
  EXPECT_EQ(L"MS Shell Dlg", named.face);
  // Without a name the given template serves.
  InspectedDialog unnamed(IDD_SAMPLE, L"");
  unnamed.m_lpszTemplateName = nullptr;
  ASSERT_TRUE(unnamed.InitModalIndirect(given));
  EXPECT_EQ(IDOK, unnamed.DoModal());
  EXPECT_EQ(L"Courier New", unnamed.face);
}

// An owner that counts the idle notes of the modal loops it owns and notes, when it is enabled
// again, whether the dialog is still on the screen.
int g_enterIdle = 0;
HWND g_modal = nullptr;
int g_visibleAtEnable = -1;
LRESULT CALLBACK RecordingOwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE) ++g_enterIdle;
  if (message == WM_ENABLE && wParam && g_modal != nullptr) g_visibleAtEnable = ::IsWindowVisible(g_modal) ? 1 : 0;
  return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

constexpr UINT kProbe = WM_APP + 21;

// A modal dialog that notes whether it shows while its start-up messages run, waits a while (the
// loop goes idle), notes it again and closes.
class WaitingDialog : public CExtResDlg {
 public:
  explicit WaitingDialog(CWnd* owner) : CExtResDlg(static_cast<LPCTSTR>(nullptr), owner) {}
  int visibleAtStart = -1;
  int visibleLater = -1;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CExtResDlg::OnInitDialog();
    g_modal = m_hWnd;
    PostMessage(kProbe);
    SetTimer(1, 300, nullptr);
    return result;
  }
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    visibleAtStart = IsWindowVisible() ? 1 : 0;
    return 0;
  }
  afx_msg void OnTimer(UINT_PTR) {
    KillTimer(1);
    visibleLater = IsWindowVisible() ? 1 : 0;
    SetFocus();
    EndDialog(IDOK);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WaitingDialog, CExtResDlg)
  ON_MESSAGE(kProbe, &WaitingDialog::OnProbe)
  ON_WM_TIMER()
END_MESSAGE_MAP()

// The modal loop's steps: the dialog shows once its queued start-up messages have run (also with
// DS_NOIDLEMSG, which only keeps the owner from hearing of the waits), and at the end it is hidden
// before its owner is enabled, which then has the activation back.
TEST_F(ResDlgTest, AModalDialogShowsWhenItsLoopWaitsAndHidesBeforeItsOwnerIsEnabled) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = RecordingOwnerProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ResDlgRecordingOwner";
  ::RegisterClassW(&wc);
  HWND owner = ::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                 nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(nullptr, owner);
  ::SetActiveWindow(owner);
  std::vector<BYTE> bytes = TemplateBytes(lib.Module(), IDD_PLAIN_FONT);
  ASSERT_GT(bytes.size(), 16u);
  const auto* words = reinterpret_cast<const WORD*>(bytes.data());
  const bool extended = words[0] == 1 && words[1] == 0xFFFF;
  auto* style = reinterpret_cast<DWORD*>(bytes.data() + (extended ? 12 : 0));
  ASSERT_EQ(0u, *style & WS_VISIBLE);
  for (bool noIdle : {false, true}) {
    SCOPED_TRACE(noIdle ? "DS_NOIDLEMSG" : "plain");
    if (noIdle) *style |= DS_NOIDLEMSG;
    g_enterIdle = 0;
    g_visibleAtEnable = -1;
    WaitingDialog dlg(CWnd::FromHandle(owner));
    ASSERT_TRUE(dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
    EXPECT_EQ(IDOK, dlg.DoModal());
    g_modal = nullptr;
    if (noIdle) EXPECT_EQ(0, g_enterIdle);
    else EXPECT_GT(g_enterIdle, 0);
    EXPECT_EQ(0, dlg.visibleAtStart);
    EXPECT_EQ(1, dlg.visibleLater);
    EXPECT_EQ(0, g_visibleAtEnable);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(owner, ::GetActiveWindow());
  }
  ::DestroyWindow(owner);
}

// A theme that gives every dialog a font of its own.
class FontTheme : public CExtPaintManager {
 public:
  HGLOBAL ProvideDialogTemplate(HGLOBAL hTemplate, CWnd*, LPARAM, LPARAM) override {
    ++asked;
    const auto* data = reinterpret_cast<const std::uint8_t*>(hTemplate);
    extres::DialogTemplateInfo info;
    if (!extres::ParseDialogTemplate(data, 1 << 16, &info) || !info.hasFont) return nullptr;
    const std::vector<std::uint8_t> changed = extres::ReplaceDialogFont(data, info, u"Tahoma", 10);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, changed.size());
    memcpy(::GlobalLock(copy), changed.data(), changed.size());
    ::GlobalUnlock(copy);
    return copy;
  }
  static int asked;
};
int FontTheme::asked = 0;

TEST_F(ResDlgTest, ThemeReplacesTheTemplateFont) {
  g_PaintManagerHolder.ReplaceManager(new FontTheme);
  FontTheme::asked = 0;
  Language(0x0407);
  InspectedDialog dlg(IDD_SAMPLE, L"res_dlg_theme_font");
  EXPECT_EQ(IDOK, dlg.RememberTemplateAndDoModal());
  g_PaintManagerHolder.ReplaceManager(nullptr);
  EXPECT_EQ(1, FontTheme::asked);
  EXPECT_EQ(L"Tahoma", dlg.face);
  EXPECT_EQ(L"Deutscher Dialog", dlg.caption);
  EXPECT_EQ(L"Alpha", dlg.firstItem);
}

std::wstring ModelessFace(UINT id) {
  CExtResDlg dlg;
  if (!dlg.Create(id)) return L"<none>";
  std::wstring face = FaceOf(dlg.m_hWnd);
  dlg.DestroyWindow();
  return face;
}

TEST_F(ResDlgTest, PropertySheetFontReplacesTheClassicShellFaceAtItsSize) {
  resdlgprobe::SetPropSheetFont(L"Tahoma", 8);
  EXPECT_EQ(L"Tahoma", ModelessFace(IDD_PLAIN_FONT));             // "MS Shell Dlg" 8
  EXPECT_EQ(L"MS Shell Dlg", ModelessFace(IDD_OTHER_SIZE));       // at 10 points
  EXPECT_EQ(L"Courier New", ModelessFace(IDD_OTHER_FACE));        // another face
  resdlgprobe::SetPropSheetFont(L"MS Shell Dlg", 8);               // the same face: nothing to do
  EXPECT_EQ(L"MS Shell Dlg", ModelessFace(IDD_PLAIN_FONT));
  resdlgprobe::SetPropSheetFont(L"", 8);                           // a face that is none of the two
  EXPECT_EQ(L"", ModelessFace(IDD_PLAIN_FONT));
  resdlgprobe::SetPropSheetFont(L"", -1);                          // not available
  EXPECT_EQ(L"MS Shell Dlg", ModelessFace(IDD_PLAIN_FONT));

  // From the system: read once, then answered from the cache.
  resdlgprobe::SetPropSheetFont(nullptr, 0);
  CString face1, face2;
  WORD size1 = 0, size2 = 0;
  const bool got = CExtResPP::stat_GetPropSheetFont(face1, size1, false);
  EXPECT_EQ(got, CExtResPP::stat_GetPropSheetFont(face2, size2, true));
  EXPECT_EQ(face1, face2);
  EXPECT_EQ(size1, size2);
  if (got) {
    EXPECT_FALSE(face1.IsEmpty());
    EXPECT_GT(size1, 0);
  }
}

TEST_F(ResDlgTest, MissingAndDamagedTemplatesFailWithoutAWindow) {
  for (WORD language : {WORD(0), WORD(0x0409)}) {
    if (language != 0) Language(language);
    for (UINT id : {9999u, UINT(IDD_BROKEN)}) {
      SCOPED_TRACE(testing::Message() << "id " << id << ", language " << std::hex << language);
      CExtResDlg modeless;
      EXPECT_FALSE(modeless.Create(id));
      EXPECT_EQ(nullptr, modeless.m_hWnd);
      CExtResDlg modal(id);
      EXPECT_EQ(-1, modal.DoModal());
      EXPECT_EQ(nullptr, modal.m_hWnd);
    }
  }
  // The French-only dialog exists for French only.
  Language(0x0407);
  CExtResDlg french;
  EXPECT_FALSE(french.Create(IDD_FRENCH_ONLY));
  Language(0x040C);
  EXPECT_TRUE(french.Create(IDD_FRENCH_ONLY));
  french.DestroyWindow();
}

// What a modeless dialog does at the end of its start-up.
enum class AtStart { kStaysOpen, kEnds, kEndsAndCloses, kCloses };

// A modeless dialog that may end or close itself while it starts up, and notes the window it had
// then.
class SelfEndingDialog : public CExtResDlg {
 public:
  explicit SelfEndingDialog(AtStart atStart) : atStart_(atStart) {}
  HWND madeWindow = nullptr;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CExtResDlg::OnInitDialog();
    madeWindow = m_hWnd;
    if (atStart_ == AtStart::kEnds || atStart_ == AtStart::kEndsAndCloses) EndDialog(IDCANCEL);
    if (atStart_ == AtStart::kEndsAndCloses || atStart_ == AtStart::kCloses) DestroyWindow();
    return result;
  }

 private:
  AtStart atStart_;
};

// A modeless dialog that ends itself during its start-up leaves no window behind, hidden or not,
// and counts as made, also when it closed its window too; one that only closes its window was not
// made. One that does neither keeps its window, and a later end hides it as for any modeless
// dialog. The same for a template found by name and one the caller hands over.
TEST_F(ResDlgTest, AModelessDialogEndedAtItsStartLeavesNoWindow) {
  const std::vector<BYTE> bytes = TemplateBytes(lib.Module(), IDD_PLAIN_FONT);
  ASSERT_FALSE(bytes.empty());
  HRSRC res = ::FindResourceW(lib.Module(), MAKEINTRESOURCEW(IDD_PLAIN_FONT), RT_DIALOG);
  HGLOBAL handle = res ? ::LoadResource(lib.Module(), res) : nullptr;
  ASSERT_NE(nullptr, handle);
  enum Way { kByName, kByPointer, kByHandle };
  const char* const names[] = {"by name", "by pointer", "by handle"};
  struct Start {
    AtStart atStart;
    const char* name;
    BOOL made;
  };
  const Start starts[] = {{AtStart::kEnds, "ended in its start-up", TRUE},
                          {AtStart::kStaysOpen, "left open", TRUE},
                          {AtStart::kEndsAndCloses, "ended and closed in its start-up", TRUE},
                          {AtStart::kCloses, "closed in its start-up", FALSE}};
  for (Way way : {kByName, kByPointer, kByHandle}) {
    for (const Start& start : starts) {
      SCOPED_TRACE(testing::Message() << names[way] << ", " << start.name);
      SelfEndingDialog dlg(start.atStart);
      BOOL created = FALSE;
      switch (way) {
        case kByName: created = dlg.Create(IDD_PLAIN_FONT); break;
        case kByPointer: created = dlg.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())); break;
        case kByHandle: created = dlg.CreateIndirect(handle); break;
      }
      ASSERT_NE(nullptr, dlg.madeWindow) << "the start-up ran";
      EXPECT_EQ(start.made, created);
      if (start.atStart != AtStart::kStaysOpen) {
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        EXPECT_FALSE(::IsWindow(dlg.madeWindow));
        continue;
      }
      ASSERT_EQ(dlg.madeWindow, dlg.m_hWnd);
      dlg.ShowWindow(SW_SHOWNA);
      dlg.EndDialog(IDOK);
      gui::Pump(50);
      EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
      EXPECT_FALSE(::IsWindowVisible(dlg.m_hWnd));
      dlg.DestroyWindow();
    }
  }
}

// A resource manager that answers every dialog template: with a copy of its own template, or,
// without one, with the template it was asked about.
class AnsweringResources : public CExtResourceManager {
 public:
  explicit AnsweringResources(std::vector<BYTE> own = {}) : own_(std::move(own)) {}
  HGLOBAL QueryDialogTemplate(HGLOBAL hTemplate, CWnd*, LPARAM, LPARAM) override {
    if (own_.empty()) return hTemplate;
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, own_.size());
    memcpy(::GlobalLock(copy), own_.data(), own_.size());
    ::GlobalUnlock(copy);
    return copy;
  }

 private:
  std::vector<BYTE> own_;
};

// A theme that answers every dialog template with the template it was asked about.
class SameTemplateTheme : public CExtPaintManager {
 public:
  HGLOBAL ProvideDialogTemplate(HGLOBAL hTemplate, CWnd*, LPARAM, LPARAM) override { return hTemplate; }
};

// A template answered as it is ends the search for a replacement: it is used unchanged, even where
// the property-sheet font would have taken the place of its face.
TEST_F(ResDlgTest, ATemplateAnsweredAsItIsKeepsItsFont) {
  struct Case {
    const char* answer;
    bool resources, theme;
    const wchar_t* face;
  };
  const Case cases[] = {{"nobody", false, false, L"Tahoma"},
                        {"the resource manager", true, false, L"MS Shell Dlg"},
                        {"the theme", false, true, L"MS Shell Dlg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    g_ResourceManagerHolder.InstallResourceManager(c.resources ? new AnsweringResources : nullptr);
    g_PaintManagerHolder.ReplaceManager(c.theme ? new SameTemplateTheme : nullptr);
    resdlgprobe::SetPropSheetFont(L"Tahoma", 8);
    EXPECT_EQ(c.face, ModelessFace(IDD_PLAIN_FONT));  // "MS Shell Dlg" 8
    g_PaintManagerHolder.ReplaceManager(nullptr);
  }
}

// A template handed to CreateIndirect stays the caller's when a replacement takes its place: the
// caller's memory is whole afterwards and the caller frees it once.
TEST_F(ResDlgTest, AReplacedTemplateStaysTheCallers) {
  const std::vector<BYTE> plain = TemplateBytes(lib.Module(), IDD_PLAIN_FONT);
  ASSERT_FALSE(plain.empty());
  g_ResourceManagerHolder.InstallResourceManager(new AnsweringResources(TemplateBytes(lib.Module(), IDD_OTHER_FACE)));
  HGLOBAL mine = ::GlobalAlloc(GMEM_FIXED, plain.size());
  ASSERT_NE(nullptr, mine);
  memcpy(mine, plain.data(), plain.size());
  {
    CExtResDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(mine));
    EXPECT_EQ(L"Courier New", FaceOf(dlg.m_hWnd));  // made from the replacement
    dlg.DestroyWindow();
  }
  ASSERT_EQ(plain.size(), ::GlobalSize(mine));
  EXPECT_EQ(0, memcmp(mine, plain.data(), plain.size()));
  EXPECT_EQ(nullptr, ::GlobalFree(mine));
}

// The template's bytes with the style of a child dialog (its font kept).
std::vector<BYTE> AsChildTemplate(std::vector<BYTE> bytes) {
  const auto* words = reinterpret_cast<const WORD*>(bytes.data());
  const bool extended = words[0] == 1 && words[1] == 0xFFFF;
  auto* style = reinterpret_cast<DWORD*>(bytes.data() + (extended ? 12 : 0));
  *style = (*style & (DS_SETFONT | DS_FIXEDSYS)) | WS_CHILD | DS_CONTROL;
  return bytes;
}

// Without a parent, a modeless dialog belongs to the thread's main window: a child template is
// made inside it (with no parent at all it could not be made), whichever way it is created.
TEST_F(ResDlgTest, ANullParentMeansTheMainWindow) {
  std::vector<BYTE> child = AsChildTemplate(TemplateBytes(lib.Module(), IDD_PLAIN_FONT));
  ASSERT_GT(child.size(), 16u);
  // The thread's main window for this test only (gone as the main window, it would end the
  // thread's loops).
  struct MainWindow : CWnd {
    MainWindow() { g_app.m_pMainWnd = this; }
    ~MainWindow() override {
      g_app.m_pMainWnd = nullptr;
      DestroyWindow();
    }
  } main;
  ASSERT_TRUE(main.CreateEx(0, L"STATIC", L"main", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  HGLOBAL handle = ::GlobalAlloc(GMEM_FIXED, child.size());
  ASSERT_NE(nullptr, handle);
  memcpy(handle, child.data(), child.size());
  enum Way { kByName, kByPointer, kByHandle };
  const char* const names[] = {"by name", "by pointer", "by handle"};
  for (Way way : {kByName, kByPointer, kByHandle}) {
    SCOPED_TRACE(names[way]);
    CExtResDlg dlg;
    BOOL created = FALSE;
    switch (way) {
      case kByName:
        // The resource manager answers the named template with the child one.
        g_ResourceManagerHolder.InstallResourceManager(new AnsweringResources(child));
        created = dlg.Create(IDD_PLAIN_FONT);
        break;
      case kByPointer: created = dlg.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(child.data())); break;
      case kByHandle: created = dlg.CreateIndirect(handle); break;
    }
    g_ResourceManagerHolder.InstallResourceManager(nullptr);
    EXPECT_TRUE(created);
    if (dlg.m_hWnd == nullptr) continue;
    EXPECT_NE(0u, dlg.GetStyle() & WS_CHILD);
    EXPECT_EQ(main.m_hWnd, ::GetParent(dlg.m_hWnd));
    dlg.DestroyWindow();
  }
  ::GlobalFree(handle);
}

TEST_F(ResDlgTest, DialogInitDataRunningPastItsEndIsNotSentAndTheDialogOpens) {
  InspectedDialog dlg(IDD_BAD_INIT, L"");
  EXPECT_EQ(IDOK, dlg.RememberTemplateAndDoModal());
  EXPECT_EQ(0, dlg.items);  // the record that runs past the data never reaches the list
}

class RtlDialog : public CExtResDlg {
 public:
  bool WantsRightToLeftLayout() override { return true; }
};

TEST_F(ResDlgTest, RightToLeftOnlyForDialogsThatWantIt) {
  g_ResourceManagerHolder->SetRightToLeftOverride(1);
  CExtResDlg plain;
  ASSERT_TRUE(plain.Create(IDD_PLAIN_FONT));
  EXPECT_EQ(0u, plain.GetExStyle() & WS_EX_LAYOUTRTL);
  plain.DestroyWindow();
  RtlDialog mirrored;
  ASSERT_TRUE(mirrored.Create(IDD_PLAIN_FONT));
  EXPECT_NE(0u, mirrored.GetExStyle() & WS_EX_LAYOUTRTL);
  mirrored.DestroyWindow();
  g_ResourceManagerHolder->SetRightToLeftOverride(0);
  RtlDialog unmirrored;
  ASSERT_TRUE(unmirrored.Create(IDD_PLAIN_FONT));
  EXPECT_EQ(0u, unmirrored.GetExStyle() & WS_EX_LAYOUTRTL);
  unmirrored.DestroyWindow();
}

TEST_F(ResDlgTest, BridgeFollowsTheDialogsLifeAndTheme) {
  const int before = PmHolderProbe::BridgeCount(g_PaintManagerHolder);
  {
    CExtResDlg dlg;
    EXPECT_EQ(before + 1, PmHolderProbe::BridgeCount(g_PaintManagerHolder));
    ASSERT_TRUE(dlg.Create(IDD_PLAIN_FONT));
    EXPECT_EQ(dlg.m_hWnd, dlg.BridgedWindow());
    EXPECT_EQ(g_PaintManagerHolder.CurrentManager(), dlg.BridgedManager());
    EXPECT_EQ(UINT(IDD_PLAIN_FONT), dlg.m_nIDHelp);
    EXPECT_EQ(MAKEINTRESOURCEW(IDD_PLAIN_FONT), CExtResDlgProbe::DlgInitTemplate(dlg));
    // A new theme reaches the open dialog; it stays up.
    g_PaintManagerHolder.ReplaceManager(nullptr);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
  }
  EXPECT_EQ(before, PmHolderProbe::BridgeCount(g_PaintManagerHolder));
  CObject* made = RUNTIME_CLASS(CExtResDlg)->CreateObject();
  ASSERT_NE(nullptr, made);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDialog)));
  delete made;
}

// A dialog that counts how often its frame is calculated anew.
class FrameCountingDialog : public CExtResDlg {
 public:
  int frameChanges = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCCALCSIZE && wParam != 0) ++frameChanges;
    return CExtResDlg::WindowProc(message, wParam, lParam);
  }
};

// A new theme renews the frame of every open dialog; a pop-up dialog that has an owner gets its
// own window renewed once more, a dialog without an owner or inside a window does not.
TEST_F(ResDlgTest, ANewThemeRenewsAnOwnedPopupDialogOnceMore) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  std::vector<BYTE> child = AsChildTemplate(TemplateBytes(lib.Module(), IDD_PLAIN_FONT));
  ASSERT_GT(child.size(), 16u);
  struct Case {
    const char* name;
    bool owned, asChild;
    int more;  // renewals beyond those of a dialog without an owner
  };
  const Case cases[] = {{"pop-up without an owner", false, false, 0},
                        {"pop-up with an owner", true, false, 1},
                        {"child of a window", true, true, 0}};
  int base = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameCountingDialog dlg;
    CWnd* parent = c.owned ? &owner : nullptr;
    ASSERT_TRUE(c.asChild ? dlg.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(child.data()), parent)
                          : dlg.Create(IDD_PLAIN_FONT, parent));
    dlg.frameChanges = 0;
    g_PaintManagerHolder.ReplaceManager(nullptr);
    if (base < 0) {
      base = dlg.frameChanges;
      EXPECT_GE(base, 1);
    }
    EXPECT_EQ(base + c.more, dlg.frameChanges);
    dlg.DestroyWindow();
  }
  owner.DestroyWindow();
}

}  // namespace

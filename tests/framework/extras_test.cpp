// Smaller framework services: the TOOLBAR resource reader, dialog-init data,
// the shared memory file, drag outlines and other DC operations, the module
// state guard, and the classes that exist only to be asked about.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/afxwin.h"
#include "ui_resources.h"
#include "ui_test_util.h"

namespace {

class CExtrasTestApp : public CWinApp {
 public:
  CExtrasTestApp() : CWinApp(L"Extras Test") {}
};
// The framework expects one application object, constructed as a global before any test runs.
CExtrasTestApp theApp;

TEST(ToolBarResource, ReadsButtonsAndRefusesBadData) {
  CToolBarResource bar;
  ASSERT_TRUE(bar.Load(IDR_BARS_TOOLBAR));
  EXPECT_EQ(bar.m_cxButton, 16);
  EXPECT_EQ(bar.m_cyButton, 15);
  // The 0 between the stop and option ids stands for a separator, which keeps its place in the
  // list.
  EXPECT_EQ(bar.m_ids, (std::vector<UINT>{ID_BAR_RUN, ID_BAR_STOP, 0, ID_BAR_OPTION}));
  // Another version is read as it stands.
  ASSERT_TRUE(bar.Load(IDR_BARS_VERSION2));
  EXPECT_EQ(bar.m_ids, std::vector<UINT>{40300});

  struct Bad {
    UINT id;
    const char* why;
  };
  // The bar still holds the button from the load above, so the empty list and zero width show that
  // a failed load clears old contents instead of keeping them.
  for (const Bad& b : {Bad{IDR_BARS_SHORT, "fewer ids than counted"}, Bad{999, "missing"}}) {
    SCOPED_TRACE(b.why);
    EXPECT_FALSE(bar.Load(b.id));
    EXPECT_TRUE(bar.m_ids.empty());
    EXPECT_EQ(bar.m_cxButton, 0);
  }
  // The four words are version, button width, button height and item count, 8 bytes in all. A size
  // of 7 therefore cuts the last word in half.
  const WORD header[] = {1, 16, 16, 0};
  EXPECT_TRUE(bar.Parse(header, sizeof(header)));  // no buttons is fine
  EXPECT_FALSE(bar.Parse(header, 7));              // a header cut short
}

// Dialog-init records: control id, message, length, 8-bit text.
std::vector<BYTE> DlgInit(std::initializer_list<std::pair<std::pair<WORD, WORD>, const char*>> records) {
  std::vector<BYTE> data;
  auto put = [&](const void* p, size_t n) {
    data.insert(data.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
  };
  for (const auto& r : records) {
    const WORD id = r.first.first, message = r.first.second;
    // The length counts the terminating zero: "alpha" gives 6, so its whole record takes 2 + 2 + 4
    // + 6 = 14 bytes.
    const DWORD length = static_cast<DWORD>(std::strlen(r.second) + 1);
    put(&id, 2);
    put(&message, 2);
    put(&length, 4);
    put(r.second, length);
  }
  // A control id of zero ends the list.
  const WORD end = 0;
  put(&end, 2);
  return data;
}

TEST(DialogInit, FillsListsAndCombosAndRefusesDataRunningPastItsEnd) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  CListBox list;
  CComboBox combo;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &host, IDC_LIST));
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(0, 0, 100, 100), &host, IDC_LIST_COMBO));

  // Both numeric message values must act as add-string for their control, which is why each list
  // is expected to hold two entries. The WM_SETTEXT record and the one for an absent control are
  // skipped without making the call fail.
  const std::vector<BYTE> data = DlgInit({{{IDC_LIST, LB_ADDSTRING}, "alpha"},
                                          {{IDC_LIST, 0x0401}, "beta"},
                                          {{IDC_LIST_COMBO, CB_ADDSTRING}, "gamma"},
                                          {{IDC_LIST_COMBO, 0x0403}, "delta"},
                                          {{IDC_LIST, WM_SETTEXT}, "not sent"},
                                          {{IDC_NUMBER, LB_ADDSTRING}, "no such control"}});
  EXPECT_TRUE(host.ExecuteDlgInitData(data.data(), static_cast<DWORD>(data.size())));
  ASSERT_EQ(list.GetCount(), 2);
  CString text;
  list.GetText(1, text);
  EXPECT_EQ(text, L"beta");
  ASSERT_EQ(combo.GetCount(), 2);
  combo.GetLBText(0, text);
  EXPECT_EQ(text, L"gamma");

  // Cut inside a record: refused, and nothing read past the end.
  for (size_t cut : {size_t{1}, size_t{6}, size_t{10}}) {
    SCOPED_TRACE(cut);
    // The first record is 14 bytes long, so the cuts fall inside its control id (1), its length
    // field (6) and its text (10).
    EXPECT_FALSE(host.ExecuteDlgInitData(data.data(), static_cast<DWORD>(cut)));
  }
  // The cast selects the overload that takes a data pointer. Null means there is nothing to apply,
  // which counts as success.
  EXPECT_TRUE(host.ExecuteDlgInitData(static_cast<LPVOID>(nullptr)));
  host.DestroyWindow();
}

// A dialog that records its modal steps and closes itself once initialised.
class CStepsDialog : public CDialog {
 public:
  CStepsDialog() : CDialog(IDD_VALUES) {}
  std::vector<std::string> steps;
  int listCount = -1;

 protected:
  HWND PreModal() override {
    steps.push_back("pre");
    return CDialog::PreModal();
  }
  void PostModal() override {
    // The window handle tells whether the dialog window was destroyed before this hook ran.
    steps.push_back(m_hWnd == nullptr ? "post, window gone" : "post, window alive");
    CDialog::PostModal();
  }
  HWND CreateDialogFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndParent, HINSTANCE hInst) override {
    steps.push_back("create");
    return CDialog::CreateDialogFromTemplate(lpTemplate, hWndParent, hInst);
  }
  BOOL OnInitDialog() override {
    const BOOL result = CDialog::OnInitDialog();
    // The count is taken after the base call because that is where the init data is applied.
    listCount = static_cast<int>(SendDlgItemMessage(IDC_LIST, LB_GETCOUNT));
    steps.push_back(ContinueModal() ? "init, modal" : "init");
    // The OK command is posted, not sent, so that the dialog ends from its modal loop after
    // initialisation has returned.
    PostMessage(WM_COMMAND, IDOK);
    return result;
  }
  void OnOK() override { EndDialog(IDOK); }
};

TEST(DialogInit, ModalDialogRunsItsStepsAndItsInitData) {
  const std::vector<BYTE> data =
      DlgInit({{{IDC_LIST, LB_ADDSTRING}, "alpha"}, {{IDC_LIST, LB_ADDSTRING}, "beta"}});
  CStepsDialog dialog;
  // The dialog keeps only this pointer, so data must outlive DoModal. The const_cast is needed
  // because the member is not const.
  dialog.m_lpDialogInit = const_cast<BYTE*>(data.data());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.listCount, 2);
  EXPECT_EQ(dialog.steps, (std::vector<std::string>{"pre", "create", "init, modal", "post, window gone"}));
}

TEST(SharedFile, HandsItsDataOverInAGlobalBlockAndTakesOneBack) {
  CSharedFile file;
  const char text[] = "shared memory block";
  // The text is 20 bytes with its terminator, so 300 writes make 6000 bytes.
  for (int i = 0; i < 300; ++i) file.Write(text, sizeof(text));  // grows more than once
  const ULONGLONG length = file.GetLength();
  EXPECT_EQ(length, 300u * sizeof(text));
  HGLOBAL block = file.Detach();
  ASSERT_NE(block, nullptr);
  // GlobalSize may report more than was asked for, as the system can round a block up. Detaching
  // hands the block to the caller and leaves the file empty.
  EXPECT_GE(::GlobalSize(block), length);
  EXPECT_EQ(file.GetLength(), 0u);
  {
    auto* p = static_cast<const char*>(::GlobalLock(block));
    // The last copy starts at 299 * 20 = 5980, so this also shows that earlier growth kept the
    // offsets right.
    EXPECT_EQ(std::memcmp(p + 299 * sizeof(text), text, sizeof(text)), 0);
    ::GlobalUnlock(block);
  }
  CSharedFile again;
  // FALSE forbids growing the block. The file's length is now the full block size, which may
  // exceed the 6000 bytes written.
  again.SetHandle(block, FALSE);
  EXPECT_EQ(again.GetLength(), ::GlobalSize(block));
  char first[sizeof(text)] = {};
  EXPECT_EQ(again.Read(first, sizeof(first)), sizeof(first));
  EXPECT_STREQ(first, text);
  // Without growing, writing past the end fails.
  again.SeekToEnd();
  try {
    again.Write(text, 1);
    ADD_FAILURE() << "a fixed block grew";
  } catch (CException* e) {
    // Framework exceptions are caught by pointer and released with Delete.
    e->Delete();
  }
}

TEST(DeviceContext, DragRectangleOutlinesAndComesOffAgain) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 60;
  // A negative height makes the rows run top-down, so pixel (x, y) is at y * 60 + x. At 32 bits a
  // pixel the rows need no padding.
  info.bmiHeader.biHeight = -40;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
  auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 60 + x] & 0xFFFFFF; };
  ::PatBlt(dc.m_hDC, 0, 0, 60, 40, WHITENESS);

  const CRect outline(10, 10, 50, 30);
  CBrush* white = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // With no previous rectangle only the new outline is drawn. The solid white brush inverts every
  // pixel it covers, and a thickness of 3 marks columns 10 to 12 on the left edge, so (12, 20) is
  // black and (20, 20) is not.
  dc.DrawDragRect(&outline, CSize(3, 3), nullptr, CSize(0, 0), white);
  EXPECT_EQ(pixel(10, 10), 0u);    // inverted: on the outline
  EXPECT_EQ(pixel(12, 20), 0u);
  EXPECT_EQ(pixel(20, 20), 0xFFFFFFu);  // inside stays
  EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);    // outside stays
  // Moving the outline: the old one comes off, the new one appears.
  const CRect moved(14, 10, 54, 30);
  // At row 20 the old left edge covers columns 10 to 12 and the new one 14 to 16. Inverting the
  // old edge a second time restores white.
  dc.DrawDragRect(&moved, CSize(3, 3), &outline, CSize(3, 3), white);
  EXPECT_EQ(pixel(10, 20), 0xFFFFFFu);
  EXPECT_EQ(pixel(14, 20), 0u);
  // A null new rectangle only removes the old outline, so the whole bitmap must be white again.
  dc.DrawDragRect(nullptr, CSize(0, 0), &moved, CSize(3, 3), white);
  int marked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) marked += pixel(x, y) != 0xFFFFFFu;
  EXPECT_EQ(marked, 0);
  // The half-tone brush marks every other pixel.
  dc.DrawDragRect(&outline, CSize(2, 2), nullptr, CSize(0, 0));
  EXPECT_NE(pixel(10, 10), pixel(11, 10));

  // Clip region, layout and nearest colour.
  CRgn region;
  region.CreateRectRgn(0, 0, 1, 1);
  // GetClipRgn copies into a region that must already exist, hence the 1 by 1 placeholder. It
  // returns 0 when no clip region is set and 1 when one was copied.
  EXPECT_EQ(dc.GetClipRgn(&region), 0);
  CRgn clip;
  clip.CreateRectRgn(5, 5, 20, 20);
  dc.SelectClipRgn(&clip);
  EXPECT_EQ(dc.GetClipRgn(&region), 1);
  CRect box;
  region.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(5, 5, 20, 20));
  // SetLayout returns the previous layout, here the left-to-right default of 0.
  EXPECT_EQ(dc.SetLayout(LAYOUT_RTL), 0u);
  EXPECT_EQ(dc.GetLayout(), static_cast<DWORD>(LAYOUT_RTL));
  dc.SetLayout(0);
  EXPECT_EQ(dc.GetNearestColor(RGB(12, 34, 56)), RGB(12, 34, 56));  // 32 bits: every colour exists
  ::SelectObject(dc.m_hDC, old);
  ::DeleteObject(bitmap);
}

void UsesManagedState(HINSTANCE during) {
  // The guard lives until the function returns, and its destructor undoes the resource handle
  // change made below.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  AfxSetResourceHandle(during);
}

TEST(ModuleState, TheGuardPutsTheResourceModuleBack) {
  const HINSTANCE before = AfxGetResourceHandle();
  UsesManagedState(::GetModuleHandleW(L"kernel32.dll"));
  EXPECT_EQ(AfxGetResourceHandle(), before);
  EXPECT_EQ(AfxGetStaticModuleState(), AfxGetModuleState());
}

TEST(IdentityClasses, AnOrdinaryFrameIsNoneOfThem) {
  // The frame must come from the heap, because a frame window deletes itself when DestroyWindow
  // finishes.
  CFrameWnd* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, L"plain"));
  EXPECT_TRUE(frame->IsFrameWnd());
  EXPECT_FALSE(frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
  EXPECT_EQ(DYNAMIC_DOWNCAST(CMDIChildWnd, frame), nullptr);
  CWnd plain;
  EXPECT_FALSE(plain.IsFrameWnd());
  EXPECT_EQ(plain.GetScrollBarCtrl(SB_VERT), nullptr);
  CMDIFrameWnd mdi;
  // Starting from TRUE proves that MDIGetActive writes the flag even when there is no active
  // child.
  BOOL maximized = TRUE;
  EXPECT_EQ(mdi.MDIGetActive(&maximized), nullptr);
  EXPECT_FALSE(maximized);
  COleDocument doc;
  EXPECT_TRUE(doc.IsKindOf(RUNTIME_CLASS(CDocument)));
  EXPECT_EQ(doc.GetInPlaceActiveItem(frame), nullptr);
  EXPECT_TRUE(RUNTIME_CLASS(CPropertyPage)->IsDerivedFrom(RUNTIME_CLASS(CDialog)));
  EXPECT_FALSE(RUNTIME_CLASS(CPreviewView)->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
  frame->DestroyWindow();
}

}  // namespace

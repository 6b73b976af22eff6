// Every text the user reads in the program's dialogs fits its control in this prefix's fonts:
// static texts, check boxes, radio buttons, group boxes and the owner-drawn labels (the hand
// dialogs' five-digit ranks among them) are measured in the font they are drawn with against
// their client rectangles; and the card combos of the range options show whole pictures.
// The program runs in this process, so the measuring uses the controls' own fonts and classes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/child_form_view.h"
#include "app/main_dialog.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "app/settings_dialog.h"
#include "canvas.h"
#include "controls/app_services.h"
#include "controls/dropdown_boxes.h"
#include "controls/dropdown_boxes_probe.h"
#include "controls/image_button.h"
#include "controls/image_button_probe.h"
#include "controls/ownerdrawn_labels.h"
#include "dialogs/hand_info_dialog.h"
#include "dialogs/hand_info_streets_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/percentile_dialog.h"
#include "dialogs/predefined_ranges_dialog.h"
#include "gui_harness.h"
#include "program_runner.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

struct Results {
  bool scriptRan = false;
  std::vector<std::wstring> measured;  // the dialogs whose controls were measured
  std::vector<std::wstring> misfits;   // "dialog: control id "text": why"
};
Results g_results;

std::wstring TextOf(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// A device context of the control with a font selected, released on destruction.
class FontDc {
 public:
  FontDc(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {
    old_ = ::SelectObject(dc_, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
  }
  ~FontDc() {
    ::SelectObject(dc_, old_);
    ::ReleaseDC(hwnd_, dc_);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;
  HDC dc() const { return dc_; }
  // The text's extent laid out as DrawText lays it out within width (format adds to
  // DT_CALCRECT).
  SIZE Extent(const std::wstring& text, int width, UINT format) const {
    RECT r = {0, 0, width, 0};
    ::DrawTextW(dc_, text.c_str(), -1, &r, format | DT_CALCRECT);
    return SIZE{r.right, r.bottom};
  }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

void Report(const std::wstring& dialog, HWND control, const std::wstring& text, const std::wstring& why) {
  g_results.misfits.push_back(dialog + L": control " + std::to_wstring(::GetDlgCtrlID(control)) + L" \"" + text +
                              L"\": " + why);
}

std::wstring Size(const char* what, LONG need, LONG have) {
  return std::wstring(what, what + strlen(what)) + L" " + std::to_wstring(need) + L" px in " +
         std::to_wstring(have);
}

// A standard static text: wrapping ones within their rectangle, single-line ones within its width.
void MeasureStatic(const std::wstring& dialog, HWND h, const RECT& client) {
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  const LONG type = style & SS_TYPEMASK;
  if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
    return;
  const std::wstring text = TextOf(h);
  if (text.empty()) return;
  const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
  const UINT format = (style & SS_NOPREFIX ? DT_NOPREFIX : 0) | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
  FontDc dc(h, FontOf(h));
  const SIZE need = dc.Extent(text, client.right, format);
  if (need.cx > client.right) Report(dialog, h, text, Size("width", need.cx, client.right));
  if (need.cy > client.bottom) {
    const SIZE line = dc.Extent(text, client.right, (format & ~DT_WORDBREAK) | DT_SINGLELINE);
    Report(dialog, h, text, Size("height", need.cy, client.bottom) + L" (" + Size("one line", line.cx, client.right) + L")");
  }
}

// Check boxes, radio buttons and group boxes: the caption beside the box or in the frame's top.
void MeasureButton(const std::wstring& dialog, HWND h, const RECT& client) {
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  const LONG type = style & BS_TYPEMASK;
  const std::wstring text = TextOf(h);
  if (text.empty()) return;
  int reserved = 0;
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
      // The box and the gap after it.
      reserved = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
      break;
    case BS_GROUPBOX:
      reserved = 16;  // the frame's corner and the gaps around the caption
      break;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      reserved = 8;
      break;
    default:
      return;
  }
  const bool multiline = (style & BS_MULTILINE) != 0;
  FontDc dc(h, FontOf(h));
  const int room = static_cast<int>(client.right) - reserved;
  const SIZE need = dc.Extent(text, room, multiline ? DT_WORDBREAK : DT_SINGLELINE);
  if (need.cx > room) Report(dialog, h, text, Size("width", need.cx, room));
  if (type != BS_GROUPBOX && need.cy > client.bottom) Report(dialog, h, text, Size("height", need.cy, client.bottom));
}

// Over a canvas filled white: the box of the pixels that are not white (empty when there are
// none), and how much darker than white they are altogether.
RECT InkBox(const ctltest::Canvas& canvas) {
  const gui::Image image = canvas.ToImage();
  RECT box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.left < box.right ? box : RECT{};
}
long long Darkness(const ctltest::Canvas& canvas) {
  const gui::Image image = canvas.ToImage();
  long long sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      sum += 3 * 255 - static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
    }
  return sum;
}

// The owner-drawn labels and buttons, by how each draws its text.
void MeasureOwnerDrawn(const std::wstring& dialog, HWND h, const RECT& client) {
  CWnd* wnd = CWnd::FromHandlePermanent(h);
  const std::wstring text = TextOf(h);
  if (!wnd || text.empty()) return;
  if (auto* label = dynamic_cast<COwnerdrawedStatic*>(wnd)) {
    // Drawn as DrawItem draws it, on white with room all around: its ink must stay inside the
    // client rectangle, and no token may be left out for want of room (the same text drawn where
    // all of it fits has no more ink).
    HFONT parentFont = FontOf(::GetParent(h));
    CFont* font = parentFont ? CFont::FromHandle(parentFont) : AppFonts()->GetFont(L"Tahoma", 14, 0, 0, 0);
    StyledTextOptions options;
    options.rightAligned = label->m_rightAligned != 0;
    options.centerVertically = label->m_centerVertically != 0;
    constexpr int kMargin = 300;
    ctltest::Canvas in(client.right + 2 * kMargin, client.bottom + 2 * kMargin, RGB(255, 255, 255));
    in.dc()->SetViewportOrg(kMargin, kMargin);  // the client's origin, as the label draws from it
    DrawStyledText(in.dc(), CRect(client), CString(text.c_str()), font, options, AppFonts());
    ctltest::Canvas all(4000, 400, RGB(255, 255, 255));
    DrawStyledText(all.dc(), CRect(0, 0, 4000, 400), CString(text.c_str()), font, options, AppFonts());
    if (Darkness(in) + 255 < Darkness(all)) {
      const RECT line = InkBox(all);
      Report(dialog, h, text, L"not all of it is drawn (" + Size("one line", line.right + 4, client.right) + L")");
    }
    const RECT ink = InkBox(in);
    if (ink.right <= ink.left) return;
    if (ink.left < kMargin) Report(dialog, h, text, Size("starts left of the edge by", kMargin - ink.left, client.right));
    if (ink.right > kMargin + client.right) Report(dialog, h, text, Size("ends at", ink.right - kMargin, client.right));
    if (ink.top < kMargin) Report(dialog, h, text, Size("starts above the top by", kMargin - ink.top, client.bottom));
    if (ink.bottom > kMargin + client.bottom)
      Report(dialog, h, text, Size("reaches down to", ink.bottom - kMargin, client.bottom));
    return;
  }
  if (auto* bold = dynamic_cast<COwnerdrawedBoldText*>(wnd)) {
    LOGFONTW lf{};
    HFONT own = FontOf(h);
    ::GetObjectW(own ? own : ::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    HFONT font = ::CreateFontIndirectW(&lf);
    {
      FontDc dc(h, font);
      const int room = static_cast<int>(client.right) - (bold->m_rightAlign && !bold->m_centered ? 2 : 0);
      const SIZE need = dc.Extent(text, room, DT_SINGLELINE);
      if (need.cx > room) Report(dialog, h, text, Size("width", need.cx, room));
      if (need.cy > client.bottom) Report(dialog, h, text, Size("height", need.cy, client.bottom));
    }
    ::DeleteObject(font);
    return;
  }
  if (auto* button = dynamic_cast<CButtonST*>(wnd)) {
    CRect caption(client);
    const CButtonST::ImageSlot& image = CButtonSTProbe::Bitmaps(*button)[0];
    if (image.bitmap)
      CButtonSTProbe::PlaceImage(*button, image.width, image.height, TRUE, CRect(client), caption, FALSE);
    FontDc dc(h, FontOf(h));
    const SIZE need = dc.Extent(text, caption.Width(), DT_SINGLELINE);
    if (need.cx > caption.Width()) Report(dialog, h, text, Size("caption width", need.cx, caption.Width()));
  }
}

// The picture combos draw 21-pixel pictures one pixel below the top of the selection field
// and of every list entry.
void MeasureCombo(const std::wstring& dialog, HWND h) {
  auto* box = dynamic_cast<COwnerdrawedDropDownBox*>(CWnd::FromHandlePermanent(h));
  if (!box) return;
  const int need = 1 + OwnerdrawedDropDownBoxProbe::kImageHeight;
  const int field = static_cast<int>(::SendMessageW(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  const int entry = static_cast<int>(::SendMessageW(h, CB_GETITEMHEIGHT, 0, 0));
  if (field < need) Report(dialog, h, std::wstring(), Size("picture in the field", need, field));
  if (entry < need) Report(dialog, h, std::wstring(), Size("picture in the list", need, entry));
}

void MeasureDialog(HWND dialog, const std::wstring& name) {
  g_results.measured.push_back(name);
  std::vector<HWND> children;
  ::EnumChildWindows(
      dialog,
      [](HWND hwnd, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (HWND h : children) {
    if (!::IsWindowVisible(h)) continue;
    RECT client;
    ::GetClientRect(h, &client);
    const std::wstring cls = gui::ClassName(h);
    if (cls == L"Static") {
      MeasureStatic(name, h, client);
    } else if (cls == L"Button") {
      if ((::GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW)
        MeasureOwnerDrawn(name, h, client);
      else
        MeasureButton(name, h, client);
    } else if (cls == L"ComboBox") {
      MeasureCombo(name, h);
    }
  }
}

// A modal dialog of this thread: measured by a timer while its loop runs, after prepare has put
// the longest texts into it, then cancelled.
std::wstring g_modalName;
std::function<void(HWND)> g_prepare;
void CALLBACK MeasureModal(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        if (::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd) && gui::ClassName(hwnd) == L"#32770") {
          *reinterpret_cast<HWND*>(data) = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (!found) {
    g_results.misfits.push_back(g_modalName + L": the dialog did not show");
    return;
  }
  if (g_prepare) g_prepare(found);
  gui::Pump(300);
  ::RedrawWindow(found, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  gui::SaveCapture(gui::CaptureWindow(found), L"label_fit_" + g_modalName);
  MeasureDialog(found, g_modalName);
  ::PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
}

void RunAndMeasure(CDialog& dialog, const std::wstring& name, std::function<void(HWND)> prepare = nullptr) {
  g_modalName = name;
  g_prepare = std::move(prepare);
  ::SetTimer(nullptr, 0, 500, &MeasureModal);
  dialog.DoModal();
}

void Script(apptest::ScriptedApp& /*app*/, CMainFrame& mainFrame, COmahaVantornDlg& mainDialog) {
  CMainFrame* frame = &mainFrame;
  COmahaVantornDlg* dialog = &mainDialog;
  Results& r = g_results;
  r.scriptRan = true;
  gui::Pump(300);
  MeasureDialog(dialog->m_hWnd, L"main dialog");
  {
    CSettingsDialog settings(frame);
    RunAndMeasure(settings, L"settings");
  }
  {
    CPercentileDialog percentile(dialog);
    percentile.m_seat = 4;
    // Every hand: the summary's longest numbers.
    RunAndMeasure(percentile, L"percentile", [](HWND box) { ::SetDlgItemTextW(box, 1026, L"100"); });
  }
  {
    CPredefinedHandrangesDialog predefined(dialog);
    predefined.m_seat = 4;
    // The tree's last entry, every hand: the summary's longest numbers. The borrowed tree is
    // the visible one; its placeholder stays hidden.
    RunAndMeasure(predefined, L"predefined_ranges", [](HWND box) {
      HWND tree = nullptr;
      while ((tree = ::FindWindowExW(box, tree, L"SysTreeView32", nullptr)) && !::IsWindowVisible(tree)) {
      }
      HTREEITEM item = tree ? TreeView_GetRoot(tree) : nullptr;
      while (item && TreeView_GetNextSibling(tree, item)) item = TreeView_GetNextSibling(tree, item);
      if (item) TreeView_SelectItem(tree, item);
    });
  }
  {
    COptionsDialog options(dialog);
    options.m_seat = 4;
    RunAndMeasure(options, L"range_options");
  }
  {
    // A weak hand ranks in five digits against every number of opponents: "12345 / 16432".
    CHandInfoStreetsDialog outs(dialog);
    RunAndMeasure(outs, L"flop_outs_counter");
    CHandInfoDialog versus(dialog);
    RunAndMeasure(versus, L"hand_vs_hand");
  }
  frame->PostMessage(WM_CLOSE);
}

apptest::ScriptedApp theApp(&Script);

TEST(LabelFit, EveryTextFitsItsControl) {
  apptest::TempFolder folder(L"ovfitcwd"), appData(L"ovfitappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  ASSERT_TRUE(::CopyFileW((gui::ExeFolder() + L"\\PreflopPredefined.ini").c_str(),
                          (folder / L"PreflopPredefined.ini").c_str(), FALSE));
  ASSERT_TRUE(::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr));
  const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
  ::WritePrivateProfileStringW(L"Global", L"ResultsVisible", L"1", ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"UseThreeEquities", L"0", ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"OnlyShorthanded", L"0", ini.c_str());
  ::WritePrivateProfileStringW(L"HandInfoStreetsDialog", L"Hand", L"3d7h8s2c", ini.c_str());
  ::WritePrivateProfileStringW(L"HandInfoDialog", L"Hand1", L"3d7h8s2c", ini.c_str());
  ::WritePrivateProfileStringW(L"HandInfoDialog", L"Hand2", L"2d3h7s8c", ini.c_str());
  const int exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());

  const Results& r = g_results;
  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(r.scriptRan);
  EXPECT_EQ(r.measured, (std::vector<std::wstring>{L"main dialog", L"settings", L"percentile", L"predefined_ranges",
                                                   L"range_options", L"flop_outs_counter", L"hand_vs_hand"}));
  for (const std::wstring& misfit : r.misfits) ADD_FAILURE() << misfit;
}

}  // namespace

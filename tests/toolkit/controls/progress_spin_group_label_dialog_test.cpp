// A dialog made from a template of standard controls (spins with and without buddies,
// progress bars, group boxes in the five frame styles, labels with alignments, ellipses and
// images) whose controls are then subclassed by the toolkit's classes, drawn by each theme and
// saved as PNG for review.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "skinned_colours.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/progress_wnd.h"
#include "toolkit/controls/progress_wnd_probe.h"
#include "toolkit/controls/spin_wnd.h"
#include "toolkit/controls/spin_wnd_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

// Builds a dialog template in memory: the header, then one item per control.
class TemplateBuilder {
 public:
  // Writes the fields in the fixed order Windows reads them: styles, item count, position and
  // size, menu, class, title, font. The point size and typeface at the end belong there only
  // because DS_SETFONT is set.
  TemplateBuilder(LPCWSTR title, short cx, short cy) {
    Add<DWORD>(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    Add<DWORD>(0);
    // An offset is kept, not a pointer, since the vector may move its bytes as it grows. Item
    // writes the real count here.
    m_countAt = m_bytes.size();
    Add<WORD>(0);
    Add<short>(20);
    Add<short>(20);
    Add<short>(cx);
    Add<short>(cy);
    Add<WORD>(0);  // no menu
    Add<WORD>(0);  // the dialog class
    AddText(title);
    Add<WORD>(8);
    AddText(L"MS Shell Dlg");
  }
  // Appends one control. Every item must start on a four-byte boundary, so zeros are added first:
  // after 70 bytes, two of them bring the item to offset 72.
  void Item(LPCWSTR cls, LPCWSTR text, DWORD style, short x, short y, short cx, short cy, WORD id) {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
    Add<DWORD>(style | WS_CHILD | WS_VISIBLE);
    Add<DWORD>(0);
    Add<short>(x);
    Add<short>(y);
    Add<short>(cx);
    Add<short>(cy);
    Add<WORD>(id);
    AddText(cls);
    AddText(text);
    // No creation data follows the item.
    Add<WORD>(0);
    ++m_count;
    // The header's count is rewritten after each item, so it is right whenever Get is called.
    std::memcpy(&m_bytes[m_countAt], &m_count, sizeof(WORD));
  }
  // Copies the bytes into DWORD storage, because a template must be aligned to four bytes; 70
  // bytes take (70 + 3) / 4 = 18 DWORDs. The pointer belongs to the builder and holds until the
  // next Get or the builder's end.
  LPCDLGTEMPLATE Get() {
    m_aligned.assign((m_bytes.size() + 3) / 4, 0);
    std::memcpy(m_aligned.data(), m_bytes.data(), m_bytes.size());
    return reinterpret_cast<LPCDLGTEMPLATE>(m_aligned.data());
  }

 private:
  // Appends the value's raw bytes without padding. Callers name the type, since it sets the width:
  // a bare 0 would be an int and add four bytes where a WORD needs two.
  template <class T>
  void Add(T value) {
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    m_bytes.insert(m_bytes.end(), p, p + sizeof(T));
  }
  // Writes the characters and a terminating zero, so an empty text is a single zero WORD.
  void AddText(LPCWSTR text) {
    for (; *text; ++text) Add<wchar_t>(*text);
    Add<wchar_t>(0);
  }
  std::vector<BYTE> m_bytes;
  std::vector<DWORD> m_aligned;
  size_t m_countAt = 0;
  WORD m_count = 0;
};

// The values within the label, image and box groups must stay consecutive, because
// ControlsDialog::Open subclasses each of these groups by counting from its first ID to its last.
enum : WORD {
  IdEdit1 = 100, IdSpin1, IdEdit2, IdSpin2, IdSpinHorz, IdEdit3, IdSpin3,
  IdProgSmooth = 200, IdProgSegmented, IdProgVertical, IdProgEndless,
  IdLabelLeft = 300, IdLabelCentre, IdLabelRight, IdLabelEllipsis, IdLabelPath, IdLabelBold,
  IdImage0 = 320, IdImage1, IdImage2, IdImage3, IdImage4,
  IdBoxSpins = 400, IdBoxProgress, IdBoxLabels, IdBoxFlat, IdBoxBar,
};

LPCDLGTEMPLATE BuildTemplate(TemplateBuilder& t) {
  // Contents first: above the group boxes in z-order, so the boxes leave them alone.
  t.Item(L"Edit", L"12", WS_BORDER | ES_NUMBER, 14, 18, 50, 13, IdEdit1);
  // UDS_AUTOBUDDY takes the window just before it in z-order, so this spin has to follow its edit
  // directly. The position 0, 0 does not matter, as UDS_ALIGNRIGHT places the spin at its buddy's
  // right edge.
  t.Item(UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_HOTTRACK, 0, 0, 10,
         13, IdSpin1);
  t.Item(L"Edit", L"7", WS_BORDER | ES_READONLY, 14, 36, 50, 13, IdEdit2);
  t.Item(UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, 0, 10, 13, IdSpin2);
  // Without UDS_AUTOBUDDY this spin has no buddy and stays at the coordinates given here.
  t.Item(UPDOWN_CLASSW, L"", UDS_HORZ, 14, 54, 30, 12, IdSpinHorz);
  t.Item(L"Edit", L"3", WS_BORDER | WS_DISABLED, 14, 72, 50, 13, IdEdit3);
  t.Item(UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, 0, 10, 13, IdSpin3);

  // The bars ask for WS_BORDER, and ShowDialog checks that it is gone after subclassing.
  t.Item(PROGRESS_CLASSW, L"", WS_BORDER | PBS_SMOOTH, 96, 18, 110, 12, IdProgSmooth);
  t.Item(PROGRESS_CLASSW, L"", WS_BORDER, 96, 36, 110, 12, IdProgSegmented);
  // Nothing in the template makes this bar endless; Open sets that flag once the control is
  // subclassed.
  t.Item(PROGRESS_CLASSW, L"", WS_BORDER | PBS_SMOOTH, 96, 54, 110, 12, IdProgEndless);
  t.Item(PROGRESS_CLASSW, L"", WS_BORDER | PBS_VERTICAL, 214, 14, 12, 72, IdProgVertical);

  t.Item(L"Static", L"Left aligned", SS_LEFT, 14, 112, 100, 9, IdLabelLeft);
  t.Item(L"Static", L"Centred", SS_CENTER, 14, 124, 100, 9, IdLabelCentre);
  t.Item(L"Static", L"Right aligned", SS_RIGHT, 14, 136, 100, 9, IdLabelRight);
  t.Item(L"Static", L"A caption far too long for its label ends in an ellipsis", SS_LEFT | SS_ENDELLIPSIS, 14, 148,
         100, 9, IdLabelEllipsis);
  t.Item(L"Static", L"C:\\Program Files\\Omaha\\Ranges\\Predefined\\PreflopPredefined.ini",
         SS_LEFT | SS_PATHELLIPSIS, 14, 160, 100, 9, IdLabelPath);
  t.Item(L"Static", L"Bold, underlined", SS_LEFT, 14, 172, 100, 12, IdLabelBold);
  // Labels 20 units wide at steps of 22, so x runs from 124 to 212 with gaps of 2.
  for (WORD i = 0; i < 5; ++i)
    t.Item(L"Static", L"", SS_LEFT, static_cast<short>(124 + i * 22), 112, 20, 20, static_cast<WORD>(IdImage0 + i));

  // These two boxes lie inside the Labels box, and so come before it.
  t.Item(L"Button", L"Flat frame", BS_GROUPBOX | BS_CENTER, 124, 140, 106, 24, IdBoxFlat);
  t.Item(L"Button", L"Caption bar", BS_GROUPBOX | BS_RIGHT, 124, 168, 106, 24, IdBoxBar);
  t.Item(L"Button", L"Spins", BS_GROUPBOX, 6, 6, 80, 86, IdBoxSpins);
  t.Item(L"Button", L"Progress bars", BS_GROUPBOX, 90, 6, 144, 86, IdBoxProgress);
  t.Item(L"Button", L"Labels", BS_GROUPBOX, 6, 100, 228, 94, IdBoxLabels);
  // The pointer leads into t, which must outlive its use.
  return t.Get();
}

// The gradient's green runs between 200 and 120, so this colour does not occur in it and
// ShowDialog can count the mark by exact match.
constexpr COLORREF kPictureMark = RGB(30, 30, 30);

// A picture the image labels show: a gradient with a dark square in its top-left quarter.
CExtBitmap MakePicture() {
  CExtBitmap image;
  image.CreateGradient(RGB(250, 200, 40), RGB(40, 120, 220), false, SIZE{40, 24}, 256, 0xFF, 0xFF, false);
  image.FillRectColor(kPictureMark, RECT{4, 4, 14, 12}, 0xFF);
  return image;
}

// Owns the dialog and the toolkit objects attached to its controls. Open comes first; after it Get
// finds an object by control ID.
class ControlsDialog {
 public:
  bool Open() {
    // The builder holds the template's memory, so it has to be alive while CreateIndirect reads
    // it.
    TemplateBuilder builder(L"Spin, progress, group box and label", 240, 200);
    if (!m_dialog.CreateIndirect(BuildTemplate(builder), nullptr)) return false;
    for (WORD id : {IdSpin1, IdSpin2, IdSpinHorz, IdSpin3}) Subclass<CExtSpinWnd>(id);
    for (WORD id : {IdProgSmooth, IdProgSegmented, IdProgVertical, IdProgEndless}) Subclass<CExtProgressWnd>(id);
    for (WORD id = IdLabelLeft; id <= IdLabelBold; ++id) Subclass<CExtLabel>(id);
    for (WORD id = IdImage0; id <= IdImage0 + 4; ++id) Subclass<CExtLabel>(id);
    for (WORD id = IdBoxSpins; id <= IdBoxBar; ++id) Subclass<CExtGroupBox>(id);

    static_cast<CSpinButtonCtrl*>(Get(IdSpin1))->SetRange32(0, 100);
    // The states are written through the probe, without mouse input, and show in the redraw below.
    CExtSpinWndProbe::State(*static_cast<CExtSpinWnd*>(Get(IdSpin1))) = CExtSpinWnd::SPIN_HOVER_UP;
    CExtSpinWndProbe::State(*static_cast<CExtSpinWnd*>(Get(IdSpinHorz))) =
        CExtSpinWnd::SPIN_HOVER_DOWN | CExtSpinWnd::SPIN_PRESSED_DOWN;
    const struct {
      WORD id;
      int pos;
    } positions[] = {{IdProgSmooth, 60}, {IdProgSegmented, 45}, {IdProgVertical, 70}, {IdProgEndless, 30}};
    for (const auto& p : positions) static_cast<CProgressCtrl*>(Get(p.id))->SetPos(p.pos);
    // The flag is added with OR to keep the other bits, such as ASK_PAINT_MANAGER.
    CExtProgressWndProbe::Flags(*static_cast<CExtProgressWnd*>(Get(IdProgEndless))) |= CExtProgressWnd::ENDLESS;

    auto* bold = static_cast<CExtLabel*>(Get(IdLabelBold));
    bold->SetFontEmphasis(true, false, true, false);
    bold->SetTextMargins(RECT{8, 2, 0, 0});
    bold->SetTextColor(true, RGB(160, 30, 30));
    const CExtBitmap picture = MakePicture();
    // The index picks both the label and its image mode: IdImage0 + 3 shows mode 3.
    for (int i = 0; i < 5; ++i) {
      auto* label = static_cast<CExtLabel*>(Get(static_cast<WORD>(IdImage0 + i)));
      label->SetImage(picture);
      label->SetImageMode(i);
    }
    // IdBoxSpins is not set here and keeps the frame style it was constructed with.
    static_cast<CExtGroupBox*>(Get(IdBoxProgress))->SetFrameStyle(CExtGroupBox::FRAME_ETCHED);
    static_cast<CExtGroupBox*>(Get(IdBoxLabels))->SetFrameStyle(CExtGroupBox::FRAME_ROUNDED);
    static_cast<CExtGroupBox*>(Get(IdBoxFlat))->SetFrameStyle(CExtGroupBox::FRAME_FLAT);
    static_cast<CExtGroupBox*>(Get(IdBoxBar))->SetFrameStyle(CExtGroupBox::FRAME_CAPTION_BAR);
    // The probes changed members directly, so everything is invalidated and painted at once,
    // children included, before the capture.
    m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    gui::Pump(150);
    return true;
  }
  // Members are destroyed in reverse order, m_controls before m_dialog, so the window has to be
  // destroyed here, while the control objects still exist to receive its last messages.
  ~ControlsDialog() {
    // The controls let go of their windows as those are destroyed with the dialog.
    if (m_dialog.m_hWnd) m_dialog.DestroyWindow();
    m_controls.clear();
  }
  // Asks each object's window for its ID, so it works only while the windows exist. An ID that was
  // not subclassed, such as an edit's, gives null.
  CWnd* Get(WORD id) {
    for (auto& control : m_controls)
      if (control->GetDlgCtrlID() == id) return control.get();
    return nullptr;
  }
  HWND Window() const { return m_dialog.m_hWnd; }
  const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }

 private:
  template <class T>
  void Subclass(WORD id) {
    // The object is kept only if it attached to the window; otherwise the unique_ptr frees it on
    // return.
    auto control = std::make_unique<T>();
    if (control->SubclassDlgItem(id, &m_dialog)) m_controls.push_back(std::move(control));
  }
  CDialog m_dialog;
  std::vector<std::unique_ptr<CWnd>> m_controls;
};

// With a told face the controls must show the classic theme's colours made of it.
void ShowDialog(const wchar_t* capture, bool toldFace) {
  ControlsDialog dialog;
  ASSERT_TRUE(dialog.Open());
  // Spins, progress bars, text labels, image labels and group boxes, 24 in all; the edits are not
  // subclassed.
  ASSERT_EQ(dialog.Controls().size(), 4u + 4u + 6u + 5u + 5u);
  const gui::Image image = gui::CaptureWindow(dialog.Window());
  gui::SaveCapture(image, capture);
  RECT window{};
  ::GetWindowRect(dialog.Window(), &window);
  for (const auto& control : dialog.Controls()) {
    // Screen coordinates are turned into image coordinates: a control at (130, 250) in a window at
    // (100, 200) is at (30, 50) in the capture.
    RECT r{};
    control->GetWindowRect(&r);
    ::OffsetRect(&r, -window.left, -window.top);
    // A single colour would mean that the control drew nothing visible.
    EXPECT_GT(gui::CountColours(image, r), 1) << control->GetDlgCtrlID();
    const int id = control->GetDlgCtrlID();
    if (id >= IdImage0 && id <= IdImage0 + 4) {
      // The picture's dark mark shows in every placement mode; tiled or stretched it covers
      // the whole label, so no background is left to check.
      EXPECT_GE(ctltest::CountPixels(image, r, kPictureMark), 8) << id;
    } else if (toldFace) {
      EXPECT_GE(ctltest::CountPixels(image, r, skincheck::ClassicColourOf(control.get())), 8)
          << control->GetDlgCtrlID() << " " << control->GetRuntimeClass()->m_lpszClassName;
    }
    // Every progress bar lost the system border.
    if (control->IsKindOf(RUNTIME_CLASS(CExtProgressWnd))) {
      // The client's left is 0, so its right is its width. A one-pixel system border would make it
      // two less than the window's width.
      RECT client{}, own{};
      control->GetClientRect(&client);
      control->GetWindowRect(&own);
      EXPECT_EQ(client.right, own.right - own.left) << control->GetDlgCtrlID();
    }
  }
  // The labels keep their template texts through the cache.
  CString text;
  dialog.Get(IdLabelCentre)->GetWindowText(text);
  EXPECT_STREQ(text, L"Centred");
}

TEST(ProgressSpinGroupLabelDialog, TheFourControlsDrawnByEachTheme) {
  // The up-down and progress window classes must be registered before a template that names them
  // can be created.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&init);
  struct Theme {
    const wchar_t* capture;
    // Lambdas without captures convert to this pointer. Those making a derived manager spell out
    // the base return type, since a function returning a derived pointer does not convert.
    CExtPaintManager* (*make)();
    bool styled = false;     // the common controls draw with visual styles
    bool toldFace = false;  // a face colour of its own told, the classic look
  } themes[] = {
      {L"controls/spin_progress_group_label_classic", [] { return new CExtPaintManager; }},
      {L"controls/spin_progress_group_label_classic_told_face", [] { return new CExtPaintManager; }, false, true},
      {L"controls/spin_progress_group_label_xp", []() -> CExtPaintManager* { return new CExtPaintManagerXP; }},
      {L"controls/spin_progress_group_label_office2003",
       []() -> CExtPaintManager* { return new CExtPaintManagerOffice2003; }},
      {L"controls/spin_progress_group_label_native", []() -> CExtPaintManager* { return new CExtPaintManagerNativeXP; }},
      {L"controls/spin_progress_group_label_native_styled",
       []() -> CExtPaintManager* { return new CExtPaintManagerNativeXP; }, true},
  };
  for (const Theme& theme : themes) {
    SCOPED_TRACE(static_cast<const char*>(CStringA(theme.capture)));
    // The object is named so that it lasts through ShowDialog. It and the themed flag come before
    // the manager is made.
    const skincheck::ToldFace facts(theme.toldFace);
    if (theme.styled) g_PaintManagerHolder.m_facts.controlsThemed = true;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(theme.make()));
    ShowDialog(theme.capture, theme.toldFace);
  }
}

}  // namespace

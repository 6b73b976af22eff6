// Push buttons: the paint record, its right-to-left answer, the faces, frames, drop-down parts,
// arrows, icon and caption places and focus of the base and XP drawing (drawn by the probe
// manager, so a pixel names the colour id chosen), then the real Office 2003 gradients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "probe_manager.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/paint_manager_xp_probe.h"

// Stand-ins with the run-time class names the push-button rules look for.
namespace fake {
// The dynamic-class macros store the class name without its namespace, so code that asks for the
// run-time class name reads plain "CExtPopupMenuWnd" here. Keep the names of the classes in this
// namespace as they are: a rename would compile and still change what the drawing rules recognise.
class CExtPopupMenuWnd : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtPopupMenuWnd)

 public:
  bool PaintQueryRtl() override { return rtl; }
  bool rtl = false;
};
IMPLEMENT_DYNAMIC(CExtPopupMenuWnd, CObject)
class CExtControlBar : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtControlBar)

 public:
  // Owner and parent are separate settable windows so that a test can make one of them right to
  // left while the other stays left to right.
  HWND PaintQueryOwnerWindow() override { return owner; }
  HWND PaintQueryParentWindow() override { return parent; }
  HWND owner = nullptr, parent = nullptr;
};
IMPLEMENT_DYNAMIC(CExtControlBar, CObject)
class CExtBarButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtBarButton)

 public:
  // A null bar is a valid state: it stands for a button that sits on no bar, and the right-to-left
  // question must then answer false.
  CObject* PaintQueryOwnerBar() override { return bar; }
  CObject* bar = nullptr;
};
IMPLEMENT_DYNAMIC(CExtBarButton, CObject)
class CExtBarSliderButton : public CExtBarButton {
  // Inherits the bar answer from the plain bar button and names it as its run-time base, so an
  // IsKindOf check for the base accepts a slider too. Telling the two apart takes the more derived
  // class.
  DECLARE_DYNAMIC(CExtBarSliderButton)
};
IMPLEMENT_DYNAMIC(CExtBarSliderButton, CExtBarButton)
class CExtMenuControlBar : public CObject {
  // Has no source query at all: the tests use it just as the bar that a button reports, recognised
  // by its class.
  DECLARE_DYNAMIC(CExtMenuControlBar)
};
IMPLEMENT_DYNAMIC(CExtMenuControlBar, CObject)
class CExtButton : public CObject {
  // Offers no source query, so nothing but the force flag can make a request from this source
  // right to left.
  DECLARE_DYNAMIC(CExtButton)
};
IMPLEMENT_DYNAMIC(CExtButton, CObject)
}  // namespace fake

namespace {

using namespace pmtest;
using Request = CExtPaintManager::PushButtonPaintRequest;
// One global holder serves the whole program. A test that writes its facts or replaces its manager
// has to undo that at the end, or later tests run on the leftovers.
auto& holder = g_PaintManagerHolder;

// ---- The record ----

TEST(PushButtonRequest, ConstructorsFillEveryField) {
  // The default constructor and the long one disagree on purpose in one place: here text alignment
  // 8 goes with draw-text alignment 5, while the long constructor derives 4 from the same 8 (see
  // the table below).
  Request d;
  EXPECT_STREQ(d.m_text, L"");
  EXPECT_EQ(d.m_textAlign, 8);
  EXPECT_EQ(d.m_iconAlign, 8);
  EXPECT_EQ(d.m_drawTextAlign, 5);
  EXPECT_EQ(d.m_focusMode, 0);
  EXPECT_FALSE(d.m_horizontal || d.m_enabled || d.m_multiLine || d.m_rtlReading);
  for (COLORREF c : {d.m_clrTextDisabled, d.m_clrTextNormal, d.m_clrTextHover, d.m_clrTextPressed,
                     d.m_clrIconBackground, d.m_clrFace})
    EXPECT_EQ(c, kColorNone);

  fake::CExtButton source;
  const RECT rc{1, 2, 30, 40};
  // The flags are positional bools, so the compiler can't catch a swap. The values mix true and
  // false to expose one: exchanging pushed (false) with indeterminate (true), for example, fails
  // the checks below.
  const Request f(&source, true, rc, nullptr, nullptr, true, true, false, true, true, false, true, false, 0x0A,
                  nullptr, true, SC_CLOSE, true);
  EXPECT_EQ(f.m_source, &source);
  EXPECT_STREQ(f.m_text, L"");  // null stored as ""
  EXPECT_TRUE(::EqualRect(&f.m_rect, &rc));
  EXPECT_TRUE(f.m_horizontal && f.m_flat && f.m_hover && f.m_indeterminate && f.m_enabled && f.m_drawFocusRect &&
              f.m_dropDown && f.m_transparentBackground);
  EXPECT_FALSE(f.m_pushed || f.m_drawBorder || f.m_defaultPushButton || f.m_checked || f.m_separatedDropDown);
  EXPECT_EQ(f.m_systemCommand, static_cast<UINT>(SC_CLOSE));
  // 0x0A is 2 | 8. The icon alignment has no constructor argument and keeps its default of 8,
  // which is checked next.
  EXPECT_EQ(f.m_textAlign, 0x0A);
  EXPECT_EQ(f.m_iconAlign, 8);
  EXPECT_EQ(f.m_lParam, 0);
  EXPECT_EQ(f.m_clrFace, kColorNone);
  // Draw-text alignment: 1 for bit 0, else the value of bit 1, plus 4 for bit 3.
  const struct {
    int textAlign, drawTextAlign;
  } aligns[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {8, 4}, {9, 5}, {10, 6}, {16, 0}, {4, 0}};
  // Bit 0 wins over bit 1, so 3 gives 1 and not 3; 10 is 2 + 8 and gives 2 + 4 = 6. The codes 4
  // and 16 add nothing. The results 1, 2 and 4 have the values of DT_CENTER, DT_RIGHT and
  // DT_VCENTER.
  for (const auto& a : aligns) {
    const Request r(nullptr, true, rc, L"x", nullptr, false, false, false, false, true, false, false, false,
                    a.textAlign, nullptr, false, 0, false);
    EXPECT_EQ(r.m_drawTextAlign, a.drawTextAlign) << a.textAlign;
  }
}

TEST(PushButtonRequest, StateBitsArePackedInOrder) {
  // offsetof can't be applied to a bit-field, so the flag bytes are found as the bytes straight
  // after the int member before them. Putting a new member between that int and the flags breaks
  // this test.
  const std::size_t first = offsetof(Request, m_focusMode) + sizeof(int);
  const std::size_t last = offsetof(Request, m_drawTextAlign) + sizeof(int);
  // Reading an object through unsigned char is allowed for any type, so the raw bytes can be
  // inspected without breaking the aliasing rules.
  auto byteAt = [](const Request& r, std::size_t at) { return reinterpret_cast<const unsigned char*>(&r)[at]; };
  Request r;
  EXPECT_EQ(byteAt(r, first), 0);
  r.m_flat = 1;
  r.m_drawBorder = 1;
  // 0x82 is 0x80 + 0x02: the two flags just set take bits 7 and 1 of the first byte, with the
  // flags between them still clear.
  EXPECT_EQ(byteAt(r, first), 0x82);
  r.m_drawFocusRect = 1;
  r.m_dropDownTracked = 1;
  // The second byte starts with one of these flags and ends with the other: 0x81 is bit 7 plus bit
  // 0.
  EXPECT_EQ(byteAt(r, first + 1), 0x81);
  r.m_multiLine = 1;
  EXPECT_EQ(byteAt(r, first + 2), 0x02);
  r.m_rtlReading = 1;
  // These flags live in a second group, behind the draw-text alignment, so setting this one must
  // show up there as bit 2.
  EXPECT_EQ(byteAt(r, last), 0x04);
}

HWND MakeWindow(DWORD exStyle) {
  // STATIC is a system class and needs no registration. The window is created without WS_VISIBLE,
  // so nothing appears on screen, and the caller has to destroy it.
  return ::CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(PushButtonRequest, RightToLeftFollowsTheSource) {
  HWND ltr = MakeWindow(0), rtl = MakeWindow(WS_EX_LAYOUTRTL);
  ASSERT_TRUE(ltr && rtl);
  fake::CExtPopupMenuWnd menu;
  fake::CExtControlBar bar;
  fake::CExtBarButton button;
  fake::CExtButton other;
  Request r;
  // Writes both the source and the force flag on every call, so one request can be reused and a
  // forced answer doesn't leak into the next question.
  auto answer = [&](CObject* source, bool force = false) {
    r.m_source = source;
    r.m_forceRtlLayout = force;
    return r.IsRightToLeft();
  };
  EXPECT_FALSE(answer(nullptr));
  EXPECT_TRUE(answer(nullptr, true));
  EXPECT_FALSE(answer(&menu));
  menu.rtl = true;
  EXPECT_TRUE(answer(&menu));
  EXPECT_FALSE(answer(&button));  // no bar
  button.bar = &bar;
  // Starts with both windows left to right, then turns one at a time. Either one being right to
  // left is enough for the button to be so.
  bar.owner = bar.parent = ltr;
  EXPECT_FALSE(answer(&button));
  bar.owner = rtl;
  EXPECT_TRUE(answer(&button));
  bar.owner = ltr;
  bar.parent = rtl;
  EXPECT_TRUE(answer(&button));
  EXPECT_FALSE(answer(&other));
  EXPECT_TRUE(answer(&other, true));
  ::DestroyWindow(ltr);
  ::DestroyWindow(rtl);
}

// ---- Drawing with the probe manager ----

enum Flag : unsigned {
  Hover = 1u << 0,
  Pushed = 1u << 1,
  Indeterminate = 1u << 2,
  Default = 1u << 3,
  // Disabled and Vertical are the negatives of the record's enabled and horizontal fields, so a
  // flag value of 0 means a plain enabled horizontal button.
  Disabled = 1u << 4,
  Flat = 1u << 5,
  DropDown = 1u << 6,
  Separated = 1u << 7,
  PushedDropDown = 1u << 8,
  Vertical = 1u << 9,
  Rtl = 1u << 10,
  Transparent = 1u << 11,
  Border = 1u << 12,
  Focus = 1u << 13,
};

// Builds a request without a source or an icon, with its rectangle at the origin and text
// alignment 8. Tests that need other values set the fields on the returned record.
Request Make(int cx, int cy, unsigned flags, LPCWSTR text = L"") {
  Request r(nullptr, (flags & Vertical) == 0, RECT{0, 0, cx, cy}, text, nullptr, (flags & Flat) != 0,
            (flags & Hover) != 0, (flags & Pushed) != 0, (flags & Indeterminate) != 0, (flags & Disabled) == 0,
            (flags & Border) != 0, (flags & Focus) != 0, (flags & Default) != 0, 8, nullptr, (flags & DropDown) != 0,
            0, (flags & Transparent) != 0);
  // These three have no constructor argument and must be written after construction.
  r.m_separatedDropDown = (flags & Separated) != 0;
  r.m_pushedDropDown = (flags & PushedDropDown) != 0;
  r.m_forceRtlLayout = (flags & Rtl) != 0;
  return r;
}

template <class Theme>
struct Probe {
  // The member pm is complete before this body runs, so its ProbeSysColors has already put the
  // probe colours into the shared facts. The rebuild calls therefore see probe colours and not
  // those of the real desktop.
  Probe() {
    pm.RebuildFontsAndSysColors();
    pm.BuildColorIdMap();
    pm.BuildHelperBrushes();
  }
  ProbeManager<Theme> pm;
};

// Must stay different from kNotProbe and from every id and index, all of which are zero or more,
// so that "nothing drawn" and "a computed colour" remain two separate results.
constexpr int kBackground = -2;  // the canvas shows through
int IdAt(const ctltest::Canvas& canvas, int x, int y) {
  // The background has to be tested first, as ProbeId would answer kNotProbe for it and hide the
  // difference between an untouched pixel and a mixed colour.
  return canvas.At(x, y) == kProbeBackground ? kBackground : ProbeIdAt(canvas, x, y);
}

// Four samples on the middle row describe a button. Comparing left with inner shows whether there
// is a frame and whether it is one ring or two; comparing left with right shows whether its sides
// differ.
struct FaceRow {
  const char* name;
  unsigned flags;
  int face;   // at the middle
  int left;   // at the left edge
  int inner;  // one pixel in from the left edge
  int right;  // at the right edge
};

void CheckFaces(CExtPaintManager& pm, const FaceRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const FaceRow& row = rows[i];
    // A new canvas for each row keeps the previous button from showing through, which matters for
    // the transparent rows that draw nothing.
    ctltest::Canvas canvas(40, 20, kProbeBackground);
    Request r = Make(40, 20, row.flags);
    pm.DrawCommandButton(*canvas.dc(), r);
    EXPECT_EQ(IdAt(canvas, 20, 10), row.face) << row.name << ": face " << ProbeName(canvas.At(20, 10));
    EXPECT_EQ(IdAt(canvas, 0, 10), row.left) << row.name << ": left " << ProbeName(canvas.At(0, 10));
    EXPECT_EQ(IdAt(canvas, 1, 10), row.inner) << row.name << ": inner " << ProbeName(canvas.At(1, 10));
    EXPECT_EQ(IdAt(canvas, 39, 10), row.right) << row.name << ": right " << ProbeName(canvas.At(39, 10));
  }
}

TEST(PushButtonXp, FaceAndFrameOfEveryState) {
  Probe<CExtPaintManagerXP> probe;
  // kNotProbe in a row means the colour is computed, so no id can be expected. Where the edge
  // columns have the same id as the face, as in the flat rows without a border, no frame was
  // drawn.
  const FaceRow rows[] = {
      {"idle", 0, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNSHADOW},
      {"hover", Hover, 1001, 2004, 1001, 2004},
      {"pushed", Pushed, 1001, 2004, 1001, 2004},
      {"hover and pushed", Hover | Pushed, 2003, 2004, 2003, 2004},
      {"indeterminate", Indeterminate, kNotProbe, COLOR_BTNSHADOW, kNotProbe, COLOR_BTNSHADOW},
      {"default", Default, kNotProbe, COLOR_BTNSHADOW, kNotProbe, COLOR_BTNSHADOW},
      {"disabled keeps no hover", Disabled | Hover, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNSHADOW},
      {"flat idle", Flat, 1000, 1000, 1000, 1000},
      {"flat hover", Flat | Hover, 1001, 1001, 1001, 1001},
      {"flat hover with border", Flat | Hover | Border, 1001, 2004, 1001, 2004},
      {"flat pushed", Flat | Pushed, 1001, 1001, 1001, 1001},
      {"flat pushed with border", Flat | Pushed | Border, 1001, 2004, 1001, 2004},
      {"flat transparent idle", Flat | Transparent, kBackground, kBackground, kBackground, kBackground},
      {"flat transparent indeterminate", Flat | Transparent | Indeterminate, kNotProbe, kNotProbe, kNotProbe,
       kNotProbe},
      {"disabled flat", Disabled | Flat | Hover | Pushed, 1001, 1001, 1001, 1001},
  };
  CheckFaces(probe.pm, rows, std::size(rows));
}

TEST(PushButtonBase, FaceAndFrameOfEveryState) {
  Probe<CExtPaintManager> probe;
  // Unlike the XP frame, this one has different colours left and right, for a raised or sunken
  // look: idle is 1006 and 1009, pushed is 1010 and 1007. The hover row has 1009 outside and 1006
  // one pixel in, which is the second ring.
  const FaceRow rows[] = {
      {"idle", 0, 1000, 1006, 1000, 1009},
      {"hover: two rings", Hover, 1001, 1009, 1006, 1012},
      {"pushed", Pushed, 1001, 1010, 1001, 1007},
      {"hover and pushed: the pressed-and-hot brush", Hover | Pushed, kNotProbe, 1010, kNotProbe, 1007},
      {"indeterminate: the pattern brush", Indeterminate, kNotProbe, 1010, kNotProbe, 1007},
      {"disabled keeps no hover", Disabled | Hover, 1000, 1006, 1000, 1009},
      {"flat idle", Flat, 1000, 1000, 1000, 1000},
      {"flat hover with border", Flat | Hover | Border, 1001, 1006, 1001, 1009},
      {"flat pushed with border", Flat | Pushed | Border, 1001, 1010, 1001, 1007},
      {"flat transparent idle", Flat | Transparent, kBackground, kBackground, kBackground, kBackground},
  };
  CheckFaces(probe.pm, rows, std::size(rows));
}

// The top row of the 5x3 arrow at (x, y): five arrow pixels with none left of them.
void ExpectArrowAt(const ctltest::Canvas& canvas, int x, int y, int id, const char* what) {
  // Checks the shape by a few pixels: the full top row from x to x + 4, the pixel before it, and
  // the tip two rows down in the middle. An arrow one pixel too far left or right fails.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(IdAt(canvas, x + i, y), id) << what << " at " << x + i << "," << y;
  EXPECT_NE(IdAt(canvas, x - 1, y), id) << what;
  EXPECT_EQ(IdAt(canvas, x + 2, y + 2), id) << what;
}

TEST(PushButtonXp, DropDownPartGeometryAndArrow) {
  Probe<CExtPaintManagerXP> probe;
  {
    // 12 pixels at the right edge: 5 for the arrow, 6 around it, 1 shared with the face.
    ctltest::Canvas canvas(40, 20, kProbeBackground);
    // The part covers columns 28 to 39. The arrow starts at 28 + (12 - 5) / 2 = 31 and, three rows
    // high in a height of 20, at row (20 - 3) / 2 = 8. The colour samples are taken on row 3,
    // clear of the arrow.
    Request r = Make(40, 20, DropDown | Separated | PushedDropDown | Hover);
    probe.pm.DrawCommandButton(*canvas.dc(), r);
    EXPECT_EQ(IdAt(canvas, 27, 3), 1001) << "main part";
    EXPECT_EQ(IdAt(canvas, 28, 3), 2004) << "the shared frame column";
    EXPECT_EQ(IdAt(canvas, 29, 3), 2003) << "pressed drop-down part";
    EXPECT_EQ(IdAt(canvas, 39, 3), 2004);
    ExpectArrowAt(canvas, 31, 8, COLOR_BTNTEXT, "arrow");
  }
  {
    // Right to left: the part at the left edge, its even width widened by one for the arrow.
    ctltest::Canvas canvas(40, 20, kProbeBackground);
    // With 13 columns the arrow starts at (13 - 5) / 2 = 4. The shared frame column is now on the
    // right side of the part, at 11, with the hovered main part beyond it.
    Request r = Make(40, 20, DropDown | Separated | PushedDropDown | Hover | Rtl);
    probe.pm.DrawCommandButton(*canvas.dc(), r);
    EXPECT_EQ(IdAt(canvas, 2, 3), 2003);
    EXPECT_EQ(IdAt(canvas, 11, 3), 2004);
    EXPECT_EQ(IdAt(canvas, 13, 3), 1001);
    ExpectArrowAt(canvas, 4, 8, COLOR_BTNTEXT, "right-to-left arrow");
  }
  {
    // Vertical: the part at the bottom, the arrow turned (3x5, pointing right).
    ctltest::Canvas canvas(20, 40, kProbeBackground);
    Request r = Make(20, 40, DropDown | Vertical | Disabled);
    probe.pm.DrawCommandButton(*canvas.dc(), r);
    // The part starts at row 28, so the turned arrow begins at 28 + 3 = 31. Its left column is
    // five pixels tall and its tip is at (10, 33), so the pixel above the tip's row at (10, 31)
    // must not be arrow.
    for (int y = 31; y <= 35; ++y) EXPECT_EQ(IdAt(canvas, 8, y), COLOR_BTNSHADOW) << y;
    EXPECT_EQ(IdAt(canvas, 10, 33), COLOR_BTNSHADOW);
    EXPECT_NE(IdAt(canvas, 10, 31), COLOR_BTNSHADOW);
    EXPECT_NE(IdAt(canvas, 8, 30), COLOR_BTNSHADOW);
  }
  {
    // The theme's own arrow colours win; no arrow when asked for none.
    PaintManagerXPProbe::DropDownArrowColors(probe.pm)[0] = ProbeColor(1777);
    ctltest::Canvas canvas(40, 20, kProbeBackground);
    // No other check expects id 1777, so finding it proves that the colour came from the theme's
    // own arrow table. The button is pushed, yet the arrow stays at (31, 8), as the XP theme has
    // no pressed shift.
    Request r = Make(40, 20, DropDown | Pushed);
    probe.pm.DrawCommandButton(*canvas.dc(), r);
    ExpectArrowAt(canvas, 31, 8, 1777, "theme arrow, no pressed shift");
    Request none = Make(40, 20, DropDown);
    none.m_noDropDownArrow = 1;
    // The canvas still holds the arrow of the previous draw, so it is wiped before the missing
    // arrow is tested at (33, 8), the middle of the arrow's top row.
    canvas.Fill(kProbeBackground);
    probe.pm.DrawCommandButton(*canvas.dc(), none);
    EXPECT_EQ(IdAt(canvas, 33, 8), COLOR_BTNFACE);
  }
}

TEST(PushButtonBase, PressedArrowMovesByTheShift) {
  Probe<CExtPaintManager> probe;
  SIZE shift{};
  probe.pm.MeasurePressedShift(shift);
  EXPECT_EQ(shift.cx, 1);
  EXPECT_EQ(shift.cy, 1);
  ctltest::Canvas canvas(40, 20, kProbeBackground);
  Request r = Make(40, 20, DropDown | Pushed);
  probe.pm.DrawCommandButton(*canvas.dc(), r);
  // The resting place (31, 8) plus the shift of (1, 1) gives (32, 9). The disabled button further
  // down shows the resting place itself.
  ExpectArrowAt(canvas, 32, 9, 1015, "pressed arrow");
  Request idle = Make(40, 20, DropDown | Disabled);
  probe.pm.DrawCommandButton(*canvas.dc(), idle);
  ExpectArrowAt(canvas, 31, 8, 1009, "disabled arrow");
}

TEST(PushButtonShift, NoneInTheXpFamilyAndWithThemedNativeControls) {
  // The table owns its managers through plain pointers, and the loop deletes them row by row. The
  // loop uses EXPECT and not ASSERT, because leaving early would leak the rest.
  const struct {
    const char* name;
    CExtPaintManager* pm;
    int controlsThemed;  // -1 not set
    LONG shift;
  } rows[] = {
      {"base", new CExtPaintManager, -1, 1},
      {"xp", new CExtPaintManagerXP, -1, 0},
      {"office 2003", new CExtPaintManagerOffice2003, -1, 0},
      {"native, themed", new CExtPaintManagerNativeXP, 1, 0},
      {"native, classic", new CExtPaintManagerNativeXP, 0, 1},
  };
  for (const auto& row : rows) {
    // The fact is an optional, and unset differs from false. Clearing it first keeps one row's
    // value from reaching the next.
    holder.m_facts.controlsThemed.reset();
    if (row.controlsThemed >= 0) holder.m_facts.controlsThemed = row.controlsThemed != 0;
    // Starts from -5 so that a manager that forgets to write the result fails, even where the
    // expected shift is 0.
    SIZE shift{-5, -5};
    row.pm->MeasurePressedShift(shift);
    EXPECT_EQ(shift.cx, row.shift) << row.name;
    EXPECT_EQ(shift.cy, row.shift) << row.name;
    delete row.pm;
  }
  holder.m_facts.controlsThemed.reset();
}

// ---- Icon and caption places ----

CExtCmdIcon MakeIcon(int cx, int cy) {
  CExtBitmap bitmap;
  // One plain colour lets a test find the icon's pixels by colour. The lift and shadow test below
  // repeats this RGB value as its ink, so change both together.
  bitmap.CreateSolid(RGB(10, 200, 30), SIZE{cx, cy}, 0xFF, false);
  CExtCmdIcon icon;
  icon.SetNormalBitmap(bitmap);
  return icon;
}

std::string Text(const RECT& rc) {
  return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
         std::to_string(rc.bottom) + ")";
}

TEST(PushButtonLayout, IconAndCaptionByAlignmentAndMargins) {
  Probe<CExtPaintManagerXP> xp;
  // Two probe managers are alive at once. The second saves the first one's probe colours, and
  // locals are destroyed in reverse order, so the real facts come back last.
  Probe<CExtPaintManager> base;
  CExtCmdIcon icon = MakeIcon(16, 16);
  const RECT margins{2, 3, 4, 5};
  // Align joins a first code (0, 1, 2) with a second (4, 8, 16). Left: the icon starts at margin 2
  // and the caption at 18 + 4 = 22. Right: 100 - 4 - 16 = 80, caption up to 80 - 2 = 78. Centred:
  // (100 - 16) / 2 + 2 - 4 = 40. In the narrow row 16 + 2 + 4 = 22 exceeds 20, so the icon is
  // centred and the caption goes below it. The pushed classic row moves the icon but not the
  // caption.
  const struct {
    const char* name;
    CExtPaintManager* pm;
    bool horizontal;
    RECT content;
    int align;
    bool pushed;
    RECT icon, caption;
  } rows[] = {
      {"left, centred", &xp.pm, true, {0, 0, 100, 30}, 0 | 8, false, {2, 5, 18, 21}, {22, 0, 100, 30}},
      {"right, top", &xp.pm, true, {0, 0, 100, 30}, 2 | 4, false, {80, 3, 96, 19}, {0, 0, 78, 30}},
      {"centre, bottom", &xp.pm, true, {0, 0, 100, 30}, 1 | 16, false, {40, 9, 56, 25}, {0, 0, 100, 6}},
      {"centre, top", &xp.pm, true, {0, 0, 100, 30}, 1 | 4, false, {40, 3, 56, 19}, {0, 24, 100, 30}},
      {"centred both ways: no caption", &xp.pm, true, {0, 0, 100, 30}, 1 | 8, false, {40, 5, 56, 21}, {}},
      {"too narrow: centred across", &xp.pm, true, {0, 0, 20, 30}, 0 | 4, false, {0, 3, 16, 19}, {0, 24, 20, 30}},
      {"unknown code: stays", &xp.pm, true, {0, 0, 100, 30}, 3 | 8, false, {0, 5, 16, 21}, {0, 0, 100, 30}},
      {"XP pushed: no shift", &xp.pm, true, {0, 0, 100, 30}, 0 | 8, true, {2, 5, 18, 21}, {22, 0, 100, 30}},
      {"classic pushed: shifted", &base.pm, true, {0, 0, 100, 30}, 0 | 8, true, {3, 6, 19, 22}, {22, 0, 100, 30}},
      {"vertical, first 0", &xp.pm, false, {0, 0, 30, 100}, 0 | 8, false, {9, 3, 25, 19}, {0, 19, 30, 100}},
      {"vertical, first 2", &xp.pm, false, {0, 0, 30, 100}, 2 | 8, false, {9, 79, 25, 95}, {0, 0, 30, 76}},
      // Across the button the margins hold the icon inside the content.
      {"vertical, second 4", &xp.pm, false, {0, 0, 30, 100}, 1 | 4, false, {10, 40, 26, 56}, {0, 0, 10, 100}},
      {"vertical, second 16", &xp.pm, false, {0, 0, 30, 100}, 1 | 16, false, {2, 40, 18, 56}, {18, 0, 30, 100}},
  };
  for (const auto& row : rows) {
    ctltest::Canvas canvas(120, 120, kProbeBackground);
    // The -1 values can't match any expected rectangle, so the row with an empty caption also
    // proves that the method writes the caption and doesn't just leave it alone.
    RECT iconRect{-1, -1, -1, -1}, caption{-1, -1, -1, -1};
    row.pm->LayoutIconAndText(*canvas.dc(), row.horizontal, &icon, row.content, row.pushed, true, false, row.align,
                              false, &iconRect, &caption, &margins, kColorNone);
    EXPECT_TRUE(::EqualRect(&iconRect, &row.icon)) << row.name << ": icon " << Text(iconRect);
    EXPECT_TRUE(::EqualRect(&caption, &row.caption)) << row.name << ": caption " << Text(caption);
  }
  // Without an icon: no icon rectangle, the whole content for the caption.
  RECT iconRect{1, 1, 2, 2}, caption{};
  const RECT content{0, 0, 50, 20};
  ctltest::Canvas canvas(60, 30, kProbeBackground);
  // Both the icon and the margins are null here. The icon rectangle goes in non-empty, so finding
  // it empty afterwards shows that it was reset.
  xp.pm.LayoutIconAndText(*canvas.dc(), true, nullptr, content, false, true, false, 8, false, &iconRect, &caption,
                          nullptr, kColorNone);
  EXPECT_TRUE(::IsRectEmpty(&iconRect));
  EXPECT_TRUE(::EqualRect(&caption, &content));
}

TEST(PushButtonLayout, XpIconStandsOnThePaintOriginAndLiftsTwoOverItsShadowWhenHovered) {
  Probe<CExtPaintManagerXP> xp;
  CExtCmdIcon icon = MakeIcon(16, 16);
  const COLORREF ink = RGB(10, 200, 30);
  const RECT margins{2, 3, 4, 5};
  const RECT content{0, 0, 100, 30};  // centred: the icon's place is (40, 5, 56, 21)
  // Hovered, the origin (41, 6) less the lift of 2 gives (39, 4). Right to left the origin is (39,
  // 6), and the lift still goes left and up, to (37, 4).
  const struct {
    const char* name;
    bool shadowBit, hover, pushed, rtl;
    RECT drawn;  // where the icon's pixels land
    bool shadowShows;
  } rows[] = {
      // The origin is the place moved by (+1, +1), or (-1, +1) right to left, with the switch on.
      {"normal", true, false, false, false, {41, 6, 57, 22}, false},
      {"pushed", true, false, true, false, {41, 6, 57, 22}, false},
      {"hovered: lifted by (-2, -2) over the shadow", true, true, false, false, {39, 4, 55, 20}, true},
      {"hovered right to left", true, true, false, true, {37, 4, 53, 20}, true},
      {"hovered and pushed: not lifted", true, true, true, false, {41, 6, 57, 22}, false},
      {"switch off: at the place", false, true, false, false, {40, 5, 56, 21}, false},
  };
  for (const auto& row : rows) {
    // Sets the look bits in both cases because the rows share one manager; otherwise the last row
    // would inherit the switch from the row before.
    PaintManagerXPProbe::SetLookBits(xp.pm, row.shadowBit ? CExtPaintManagerXP::XpLookHoverShadow : 0);
    ctltest::Canvas canvas(120, 40, kProbeBackground);
    canvas.dc()->SetBkColor(RGB(255, 255, 255));
    RECT iconRect{}, caption{};
    xp.pm.LayoutIconAndText(*canvas.dc(), true, &icon, content, row.pushed, true, row.hover, 1 | 8, row.rtl,
                            &iconRect, &caption, &margins, kColorNone);
    // The reported place is the same for every row. Origin and lift change where the pixels land,
    // not the rectangle that callers get back.
    const RECT place{40, 5, 56, 21};
    EXPECT_TRUE(::EqualRect(&iconRect, &place)) << row.name << ": place " << Text(iconRect);
    const RECT box = ctltest::BoxWhere(canvas, [ink](COLORREF c) { return c == ink; });
    EXPECT_TRUE(::EqualRect(&box, &row.drawn)) << row.name << ": drawn " << Text(box);
    // The shadow is the icon's shape at the origin: its far corner shows beside the lifted icon.
    const POINT corner = row.rtl ? POINT{39, 21} : POINT{56, 21};
    // Left to right the origin box ends at pixel (56, 21), while the lifted icon stops at (54,
    // 19), so just the shadow can colour this point. In the unlifted rows it is either icon ink or
    // background, and both count as no shadow.
    const COLORREF shadow = canvas.At(corner.x, corner.y);
    EXPECT_EQ(shadow != kProbeBackground && shadow != ink, row.shadowShows) << row.name;
  }
}

TEST(PushButtonLayout, CaptionLosesTheTextMarginsAndThePopupGap) {
  Probe<CExtPaintManagerXP> xp;
  CExtCmdIcon icon = MakeIcon(16, 16);
  fake::CExtPopupMenuWnd menu;
  // With text margins 1, 2, 3, 4 the caption left by the icon starts at 16 + 1 = 17 and ends at
  // 100 - 3 = 97. Vertical turns the margins: top goes to the left side, right to the top, bottom
  // to the right and left to the bottom, giving 16 + 3 = 19 and 100 - 1 = 99. The focus rectangle
  // loses the icon's room but not the text margins.
  const struct {
    const char* name;
    bool horizontal;
    CObject* source;
    bool withIcon;
    RECT content, caption, focus;
  } rows[] = {
      {"horizontal", true, nullptr, true, {0, 0, 100, 30}, {17, 2, 97, 26}, {16, 0, 100, 30}},
      {"vertical: margins turned", false, nullptr, true, {0, 0, 30, 100}, {2, 19, 26, 99}, {0, 16, 30, 100}},
      {"popup: 3 more on the leading side", true, &menu, true, {0, 0, 100, 30}, {20, 2, 97, 26}, {16, 0, 100, 30}},
      {"no icon: the content", true, nullptr, false, {0, 0, 100, 30}, {0, 0, 100, 30}, {0, 0, 100, 30}},
      {"no icon in a popup: 3 off each end", true, &menu, false, {0, 0, 100, 30}, {3, 0, 97, 30}, {0, 0, 100, 30}},
  };
  for (const auto& row : rows) {
    ctltest::Canvas canvas(120, 120, kProbeBackground);
    Request r = Make(row.content.right, row.content.bottom, row.horizontal ? 0u : unsigned{Vertical}, L"Go");
    r.m_source = row.source;
    r.m_icon = row.withIcon ? &icon : nullptr;
    r.m_iconAlign = 0 | 8;
    r.m_textMargins = RECT{1, 2, 3, 4};
    // Both rectangles are in and out parameters: they go in as the whole content and come back
    // reduced.
    RECT caption = row.content, focus = row.content;
    xp.pm.DrawCommandButtonIcon(*canvas.dc(), row.content, caption, focus, r);
    EXPECT_TRUE(::EqualRect(&caption, &row.caption)) << row.name << ": caption " << Text(caption);
    EXPECT_TRUE(::EqualRect(&focus, &row.focus)) << row.name << ": focus " << Text(focus);
  }
}

// The box of the pixels inside the frame that are not the face colour.
RECT InkBox(const ctltest::Canvas& canvas, COLORREF face) {
  // Leaves out the one-pixel frame, whose colour differs from the face and would otherwise stretch
  // the box to the whole button.
  const RECT inside{1, 1, canvas.width() - 1, canvas.height() - 1};
  return ctltest::BoxWhere(canvas, inside, [face](COLORREF c) { return c != face; });
}

TEST(PushButtonCaption, AlignedByTheTextAlignment) {
  Probe<CExtPaintManagerXP> xp;
  const COLORREF face = ProbeColor(COLOR_BTNFACE);
  const struct {
    int align;
    int where;  // -1 near the start, 0 centred, 1 near the end
    int whereV;
  } rows[] = {{0 | 8, -1, 0}, {1 | 8, 0, 0}, {2 | 8, 1, 0}, {0 | 4, -1, -1}, {0 | 16, -1, 1}, {2 | 16, 1, 1}};
  for (const auto& row : rows) {
    ctltest::Canvas canvas(120, 48, kProbeBackground);
    Request r = Make(120, 48, 0, L"IIII");
    r.m_textAlign = row.align;
    xp.pm.DrawCommandButton(*canvas.dc(), r);
    const RECT ink = InkBox(canvas, face);
    // Stops the test here if nothing was drawn, since the centre of an empty box would make the
    // position checks below meaningless.
    ASSERT_LT(ink.left, ink.right) << "no caption drawn, align " << row.align;
    // The limits below are loose, because the exact ink edges depend on the font. The centres are
    // compared with 120 / 2 = 60 and 48 / 2 = 24.
    const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    if (row.where < 0) {
      EXPECT_LE(ink.left, 5) << row.align;
    }
    if (row.where == 0) {
      EXPECT_NEAR(cx, 60, 3) << row.align;
    }
    if (row.where > 0) {
      EXPECT_GE(ink.right, 114) << row.align;
    }
    if (row.whereV < 0) {
      EXPECT_LE(ink.top, 6) << row.align;
    }
    if (row.whereV == 0) {
      EXPECT_NEAR(cy, 24, 3) << row.align;
    }
    if (row.whereV > 0) {
      EXPECT_GE(ink.bottom, 40) << row.align;
    }
  }
  // An icon centred both ways leaves no room for the caption.
  CExtCmdIcon icon = MakeIcon(16, 16);
  ctltest::Canvas canvas(120, 48, kProbeBackground);
  Request r = Make(120, 48, 0, L"IIII");
  r.m_icon = &icon;
  r.m_iconAlign = 1 | 8;
  xp.pm.DrawCommandButton(*canvas.dc(), r);
  // The icon covers 16 pixels from (120 - 16) / 2 = 52, or from 53 to 69 with the one-pixel move.
  // A caption would start near the left edge, as the text alignment is 8, and pull the box's left
  // side well below 52.
  const RECT ink = InkBox(canvas, face);
  EXPECT_GE(ink.left, 52);  // the icon alone (drawn one pixel right and down in the XP look)
  EXPECT_LE(ink.right, 69);
}

TEST(PushButtonCaption, ColourByState) {
  Probe<CExtPaintManagerXP> xp;
  Probe<CExtPaintManager> base;
  const COLORREF normal = RGB(1, 2, 3), hover = RGB(4, 5, 6), pressed = RGB(7, 8, 9), disabled = RGB(10, 11, 12);
  auto colourOf = [&](CExtPaintManager& pm, unsigned flags, bool custom) {
    ctltest::Canvas canvas(60, 30, kProbeBackground);
    Request r = Make(60, 30, flags, L"W");
    // Without custom colours the four fields keep kColorNone, and the theme's own choice shows.
    if (custom) {
      r.m_clrTextNormal = normal;
      r.m_clrTextHover = hover;
      r.m_clrTextPressed = pressed;
      r.m_clrTextDisabled = disabled;
    }
    RECT caption{0, 0, 60, 30};
    pm.DrawCommandButtonText(*canvas.dc(), caption, r);
    // Reads the colour that the drawing left selected in the device context, which avoids judging
    // smoothed glyph pixels. Where text is drawn in two passes, this is the colour of the last
    // one.
    return canvas.dc()->GetTextColor();
  };
  EXPECT_EQ(colourOf(xp.pm, 0, true), normal);
  EXPECT_EQ(colourOf(xp.pm, Hover, true), hover);
  EXPECT_EQ(colourOf(xp.pm, Pushed, true), pressed);
  EXPECT_EQ(colourOf(xp.pm, Disabled, true), disabled);
  EXPECT_EQ(ProbeId(colourOf(xp.pm, 0, false)), COLOR_BTNTEXT);
  EXPECT_EQ(ProbeId(colourOf(xp.pm, Disabled, false)), 1017);
  // Classic disabled text is engraved: highlight below, shadow on top.
  EXPECT_EQ(ProbeId(colourOf(base.pm, Disabled, false)), COLOR_BTNSHADOW);
}

// Under visual styles a hot or pressed menu-bar title stands on the highlight, so its caption
// takes the highlight text; a slider's part 7 is no bar button even on a menu bar.
TEST(PushButtonCaption, NativeHighlightTextOnlyOnHotMenuBarTitles) {
  pmtest::UseThemedDesktopFacts();
  // A real theme and not a probe manager, so the expected values are the system colours as
  // SysColor reports them.
  CExtPaintManagerNativeXP pm;
  fake::CExtMenuControlBar menuBar;
  fake::CExtControlBar toolBar;
  fake::CExtBarButton onMenuBar, onToolBar;
  fake::CExtBarSliderButton slider;
  onMenuBar.bar = slider.bar = &menuBar;
  onToolBar.bar = &toolBar;
  const struct {
    const char* name;
    CObject* source;
    LPARAM part;
    unsigned flags;
    int color;
  } rows[] = {
      {"menu bar, hot", &onMenuBar, 0, Hover, COLOR_HIGHLIGHTTEXT},
      {"menu bar, pressed", &onMenuBar, 0, Pushed, COLOR_HIGHLIGHTTEXT},
      {"menu bar, idle", &onMenuBar, 0, 0, COLOR_BTNTEXT},
      {"tool bar, hot", &onToolBar, 0, Hover, COLOR_BTNTEXT},
      {"slider part 3 on a menu bar, hot", &slider, 3, Hover, COLOR_HIGHLIGHTTEXT},
      {"slider part 7 on a menu bar, hot", &slider, 7, Hover, COLOR_BTNTEXT},
  };
  // If the desktop had the same colour for both, the rows couldn't tell a right choice from a
  // wrong one.
  ASSERT_NE(CExtPaintManager::SysColor(COLOR_HIGHLIGHTTEXT), CExtPaintManager::SysColor(COLOR_BTNTEXT));
  for (const auto& row : rows) {
    ctltest::Canvas canvas(60, 30, kProbeBackground);
    Request r = Make(60, 30, row.flags, L"W");
    r.m_source = row.source;
    r.m_lParam = row.part;
    RECT caption{0, 0, 60, 30};
    pm.DrawCommandButtonText(*canvas.dc(), caption, r);
    EXPECT_EQ(canvas.dc()->GetTextColor(), CExtPaintManager::SysColor(row.color)) << row.name;
  }
  // Removes the themed desktop facts so that later tests don't draw under them.
  holder.m_facts.Clear();
}

// ---- Focus ----

bool RowIsFace(const ctltest::Canvas& canvas, int y, COLORREF face) {
  // Skips three columns at each side, which leaves out the frame and the focus rectangle's
  // vertical sides at column 2. A single differing pixel is enough, so a dotted line is found too.
  for (int x = 3; x < canvas.width() - 3; ++x)
    if (canvas.At(x, y) != face) return false;
  return true;
}

TEST(PushButtonFocus, TwoPixelsInsideTheCaptionOnlyWhenItShows) {
  Probe<CExtPaintManagerXP> xp;
  const COLORREF face = ProbeColor(COLOR_BTNFACE);
  // Mode 0 ties the focus rectangle to a caption, and mode 1 draws it without one. A disabled
  // button gets none even when focus is asked for.
  const struct {
    const char* name;
    unsigned flags;
    LPCWSTR text;
    int mode;
    bool drawn;
  } rows[] = {
      {"with caption", Focus, L"Go", 0, true},
      {"disabled", Focus | Disabled, L"Go", 0, false},
      {"no caption, mode 0", Focus, L"", 0, false},
      {"no caption, mode 1", Focus, L"", 1, true},
      {"not asked", 0, L"Go", 0, false},
  };
  for (const auto& row : rows) {
    ctltest::Canvas canvas(60, 40, kProbeBackground);
    Request r = Make(60, 40, row.flags, row.text);
    r.m_focusMode = row.mode;
    xp.pm.DrawCommandButton(*canvas.dc(), r);
    EXPECT_TRUE(RowIsFace(canvas, 1, face)) << row.name;
    // Passes when exactly one of the two is true: row 2 is plain face, or a focus line is
    // expected. Row 1, between the frame and the focus rectangle, must stay plain in every case.
    EXPECT_NE(RowIsFace(canvas, 2, face), row.drawn) << row.name;
  }
}

// ---- The real Office 2003 gradients ----

bool Near(COLORREF a, COLORREF b, int tolerance) {
  // The channel macros return bytes, which are promoted to int before the subtraction, so a
  // negative difference is kept and doesn't wrap around.
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(PushButtonOffice2003, GradientEndsOfTheHighlightPairs) {
  auto& facts = holder.m_facts;
  // Starts from empty facts and sets what the theme is to see, so the result doesn't depend on the
  // desktop that runs the test.
  facts.Clear();
  facts.bitsPerPixel = 32;
  facts.appThemed = true;
  facts.osFlags = extpaint::OsNT6OrLater | extpaint::OsNT5OrLater;
  facts.xpColorScheme = 0;
  facts.composition = false;
  CExtPmSystemFacts::TaskbarColors taskbar;
  taskbar.valid = true;
  facts.taskbar = taskbar;
  // The new manager is handed to the holder, so this test doesn't delete it; it is reached through
  // CurrentManager and given up by the replacement at the end.
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
  CExtPaintManager& pm = *holder.CurrentManager();
  ASSERT_TRUE(pm.IsThemedDrawingOn());
  // Expected colours come from the same manager's map, so the test checks which pair is used and
  // in which direction, not fixed RGB values.
  auto c = [&](int id) { return pm.LookupColor(id, nullptr, 0); };
  const struct {
    const char* name;
    unsigned flags;
    COLORREF start, end;  // top and bottom (left and right on vertical buttons)
  } rows[] = {
      {"hover", Hover, c(3021), c(3022)},
      {"pushed", Pushed, c(3023), c(3024)},
      {"hover and pushed", Hover | Pushed, c(3025), c(3026)},
      {"default: hover pair lightened", Default, CExtPaintManager::AdjustColorHls(c(3021), 0, 0.2, 0),
       CExtPaintManager::AdjustColorHls(c(3022), 0, 0.2, 0)},
      {"vertical hover", Hover | Vertical, c(3021), c(3022)},
  };
  for (const auto& row : rows) {
    ctltest::Canvas canvas(40, 40, kProbeBackground);
    // The button is square, so the same canvas and distances serve both directions of the
    // gradient.
    Request r = Make(40, 40, row.flags);
    pm.DrawCommandButton(*canvas.dc(), r);
    const bool vertical = (row.flags & Vertical) != 0;
    const COLORREF first = vertical ? canvas.At(1, 20) : canvas.At(20, 1);
    // Samples lie on the middle line, one pixel inside the frame at each end. Even a channel that
    // spans the full 255 changes by about 6 in one fortieth of the way, so a tolerance of 12
    // covers the inset.
    const COLORREF last = vertical ? canvas.At(38, 20) : canvas.At(20, 38);
    // One pixel in from the frame, 1/40 of the way along the gradient.
    EXPECT_TRUE(Near(first, row.start, 12)) << row.name << ": " << ctltest::ColorText(first) << " for "
                                           << ctltest::ColorText(row.start);
    EXPECT_TRUE(Near(last, row.end, 12)) << row.name << ": " << ctltest::ColorText(last) << " for "
                                        << ctltest::ColorText(row.end);
  }
  // Idle: a solid face of the system face colour the map recoloured.
  ctltest::Canvas canvas(40, 40, kProbeBackground);
  Request idle = Make(40, 40, 0);
  pm.DrawCommandButton(*canvas.dc(), idle);
  EXPECT_EQ(canvas.At(20, 20), c(COLOR_BTNFACE));
  facts.Clear();
  // Puts a plain manager back once the facts are cleared, so that later tests don't find the
  // Office 2003 theme installed.
  holder.ReplaceManager(new CExtPaintManager);
}

}  // namespace

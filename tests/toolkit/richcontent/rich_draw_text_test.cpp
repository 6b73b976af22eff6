// The text-drawing entry against the system's DrawText: for plain captions and a table of DT_*
// flag sets the measured rectangles agree and the ink lands in the same place; the kind
// detector, the angle normaliser and the caller's buffer under DT_MODIFYSTRING.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tahoma_canvas.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/richcontent/rich_draw_text.h"
#include "toolkit/richcontent/rich_layout.h"

namespace {

using richtest::kWhite;

class FontCanvas : public richtest::TahomaCanvas {
 public:
  using TahomaCanvas::TahomaCanvas;
  // The bounding box of every pixel that is not white; empty when nothing was drawn.
  RECT InkBox() const {
    return ctltest::BoxWhere(*this, [](COLORREF p) { return p != kWhite; });
  }
};

std::string RectText(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

bool Near(const RECT& a, const RECT& b, int tolerance) {
  return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
         std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

struct Case {
  const wchar_t* text;
  UINT flags;
  int width;  // of the rectangle at (10, 10), 40 high
};

// Plain captions as the toolkit draws them: alignment, single and multi line, prefixes, calc-rect.
const Case kCases[] = {
    {L"File", DT_SINGLELINE | DT_VCENTER, 150},
    {L"&Open file", DT_SINGLELINE | DT_VCENTER, 150},
    {L"Save &As...", DT_SINGLELINE | DT_CENTER | DT_VCENTER, 150},
    {L"A&&B and &C", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 150},
    {L"&Hidden prefix", DT_SINGLELINE | DT_HIDEPREFIX, 150},
    {L"No & prefix", DT_SINGLELINE | DT_NOPREFIX, 150},
    {L"two words here and more words", DT_WORDBREAK, 110},
    {L"line one\nline two", 0, 150},
    {L"empty\n\nline between", 0, 150},
    {L"a line of spaces\n   \nbetween", 0, 150},
    {L"\nfirst line empty", 0, 150},
    {L"   \nfirst line spaces", 0, 150},
    {L"centred lines\nof text", DT_CENTER, 150},
};

TEST(DrawRichText, CalcRectAgreesWithDrawText) {
  FontCanvas canvas(8, 8);
  for (const Case& c : kCases) {
    RECT expected{10, 10, 10 + c.width, 50};
    RECT actual = expected;
    // Measuring keeps the text at the rectangle's top: vertical placement is for drawing only
    // (the system's DrawText here moves the bottom down by the centring offset).
    const UINT flags = (c.flags & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT;
    const int hExpected = ::DrawTextW(canvas.Hdc(), c.text, -1, &expected, flags);
    const int hActual =
        DrawRichTextAuto(canvas.Hdc(), c.text, -1, &actual, flags, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    // Widths are sums of whole-pixel word extents here, fractional line extents in the system.
    const int words = static_cast<int>(std::count(c.text, c.text + wcslen(c.text), L' ')) + 1;
    EXPECT_TRUE(Near(RECT{expected.left, expected.top, 0, expected.bottom}, RECT{actual.left, actual.top, 0, actual.bottom}, 2) &&
                std::abs(expected.right - actual.right) <= 2 + words)
        << testing::PrintToString(std::wstring(c.text)) << " flags " << c.flags << ": " << RectText(expected)
        << " vs " << RectText(actual);
    EXPECT_NEAR(hExpected, hActual, 2) << testing::PrintToString(std::wstring(c.text));
    // With vertical centring the height counts from the rectangle's top, and the measured box
    // still starts there.
    if (c.flags & (DT_VCENTER | DT_BOTTOM)) {
      RECT r{10, 10, 10 + c.width, 50};
      EXPECT_EQ(DrawRichTextAuto(canvas.Hdc(), c.text, -1, &r, c.flags | DT_CALCRECT, 0, nullptr, nullptr, 0, 0, 0,
                                 nullptr, nullptr),
                hExpected);
      EXPECT_EQ(r.top, 10);
    }
  }
  // A line measured on an empty rectangle (as list cells are measured) is one line high, however
  // it would be placed when drawn.
  TEXTMETRICW tm{};
  ::GetTextMetricsW(canvas.Hdc(), &tm);
  for (UINT place : {DT_VCENTER, DT_BOTTOM}) {
    RECT empty{0, 0, 0, 0};
    const int h = DrawRichTextAuto(canvas.Hdc(), L"Cell text", -1, &empty, DT_SINGLELINE | DT_CALCRECT | place, 0,
                                   nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(empty.bottom - empty.top, tm.tmHeight) << place;
    EXPECT_EQ(h, tm.tmHeight) << place;
  }
}

// One line measured with a vertical flag: the rectangle runs from the given top to the bottom of
// the laid-out line, as tall as the height answered, at every angle (at 180 and 270 degrees the
// line starts at the far edge, so it is not just one line high there).
TEST(DrawRichText, VerticallyPlacedLineMeasuresFromTheTop) {
  FontCanvas canvas(8, 8);
  const struct {
    int angle;
    UINT place;
    RECT given;
  } cases[] = {
      {0, DT_VCENTER, {10, 10, 160, 50}},   {0, DT_BOTTOM, {10, 10, 160, 50}},
      {180, DT_VCENTER, {10, 10, 160, 50}}, {180, DT_BOTTOM, {10, 10, 160, 50}},
      {270, DT_VCENTER, {10, 10, 50, 160}}, {270, DT_BOTTOM, {10, 10, 50, 160}},
  };
  for (const auto& c : cases) {
    RECT r = c.given;
    const int h = DrawRichText(kRichTextPlain, c.angle, canvas.Hdc(), L"Wide", -1, &r,
                               DT_SINGLELINE | DT_CALCRECT | c.place, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " flags " << c.place << " " << RectText(r));
    EXPECT_EQ(r.top, c.given.top);
    EXPECT_EQ(r.bottom - r.top, h);
    // At 180 and 270 degrees the line ends at the rectangle's bottom edge.
    if (c.angle != 0) EXPECT_EQ(r.bottom, c.given.bottom);
  }
}

TEST(DrawRichText, InkLandsWhereDrawTextPutsIt) {
  int n = 0;
  for (const Case& c : kCases) {
    FontCanvas system(180, 60), rich(180, 60);
    RECT r1{10, 10, 10 + c.width, 50}, r2 = r1;
    ::DrawTextW(system.Hdc(), c.text, -1, &r1, c.flags);
    DrawRichTextAuto(rich.Hdc(), c.text, -1, &r2, c.flags, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    const RECT a = system.InkBox(), b = rich.InkBox();
    // The engine draws each word at its measured whole-pixel place and its glyphs at the advances
    // the system measures them with, so its ink ends where the system measures the line, a pixel
    // per word boundary aside. The system's own drawing can fall short of that measure (glyph
    // bitmaps narrower than the outline metrics).
    RECT measured = r1;
    ::DrawTextW(system.Hdc(), c.text, -1, &measured, c.flags | DT_CALCRECT);
    const int words = static_cast<int>(std::count(c.text, c.text + wcslen(c.text), L' ')) + 1;
    EXPECT_NEAR(a.left, b.left, 2) << testing::PrintToString(std::wstring(c.text));
    EXPECT_NEAR(a.top, b.top, 2) << testing::PrintToString(std::wstring(c.text));
    EXPECT_NEAR(a.bottom, b.bottom, 2) << testing::PrintToString(std::wstring(c.text));
    EXPECT_NEAR(std::max(a.right, measured.right), b.right, 2 + words)
        << testing::PrintToString(std::wstring(c.text)) << " flags " << c.flags << ": " << RectText(a) << " vs "
        << RectText(b) << ", measured " << RectText(measured);
    ++n;
    rich.Save(L"rich_draw_text_" + std::to_wstring(n));
    system.Save(L"rich_draw_text_system_" + std::to_wstring(n));
  }
}

// Ellipses: the shortened text ends in "..." inside the rectangle, as DrawText's does.
TEST(DrawRichText, EllipsesStayInsideTheRectangle) {
  const Case cases[] = {
      {L"A rather long caption for a small button", DT_SINGLELINE | DT_END_ELLIPSIS, 90},
      {L"A rather long caption for a small button", DT_SINGLELINE | DT_WORD_ELLIPSIS, 90},
      {L"C:\\Program Files\\Folder\\Sub\\document.txt", DT_SINGLELINE | DT_PATH_ELLIPSIS, 140},
  };
  int n = 0;
  for (const Case& c : cases) {
    FontCanvas system(180, 60), rich(180, 60);
    RECT r1{10, 10, 10 + c.width, 50}, r2 = r1;
    ::DrawTextW(system.Hdc(), c.text, -1, &r1, c.flags);
    DrawRichTextAuto(rich.Hdc(), c.text, -1, &r2, c.flags, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    const RECT a = system.InkBox(), b = rich.InkBox();
    EXPECT_GE(b.left, 10);
    EXPECT_LE(b.right, 10 + c.width);
    EXPECT_NEAR(a.left, b.left, 2) << testing::PrintToString(std::wstring(c.text));
    // The system and the engine may cut one character apart.
    EXPECT_NEAR(a.right, b.right, 12) << testing::PrintToString(std::wstring(c.text)) << RectText(a) << RectText(b);
    EXPECT_GT(b.right - b.left, c.width / 2);
    rich.Save(L"rich_draw_text_ellipsis_" + std::to_wstring(++n));
  }
}

// DT_MODIFYSTRING writes the shortened text into the caller's buffer, never past its length.
TEST(DrawRichText, ModifyStringKeepsToTheCallersBuffer) {
  FontCanvas canvas(180, 60);
  wchar_t buffer[64];
  const std::wstring text = L"A rather long caption for a small button";
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  std::copy(text.begin(), text.end(), buffer);
  const int length = static_cast<int>(text.size());
  RECT r{10, 10, 80, 50};
  DrawRichTextPlain(0, canvas.Hdc(), buffer, length, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0, nullptr,
                    nullptr, 0, 0, 0, nullptr, nullptr);
  const std::wstring written(buffer);
  EXPECT_LT(written.size(), text.size());
  EXPECT_EQ(written.substr(written.size() - 3), L"...");
  for (int i = length; i < 64; ++i) EXPECT_EQ(buffer[i], L'#') << i;
  // Measuring only shortens the text all the same.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  std::copy(text.begin(), text.end(), buffer);
  RECT measured{10, 10, 80, 50};
  DrawRichTextPlain(0, canvas.Hdc(), buffer, length, &measured,
                    DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0, nullptr, nullptr, 0, 0, 0,
                    nullptr, nullptr);
  EXPECT_EQ(std::wstring(buffer), written);
  for (int i = length; i < 64; ++i) EXPECT_EQ(buffer[i], L'#') << i;
  // With word breaks the lines that fit stay as they are; nothing is written past the buffer.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  std::copy(text.begin(), text.end(), buffer);
  RECT lines{10, 10, 90, 10 + 3 * 16};
  DrawRichTextPlain(0, canvas.Hdc(), buffer, length, &lines, DT_WORDBREAK | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0,
                    nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  EXPECT_EQ(std::wstring(buffer, length), text);
  for (int i = length; i < 64; ++i) EXPECT_EQ(buffer[i], L'#') << i;
  // A buffer too short for the rewrite: only its own characters change.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  std::copy(L"C:\\a\\b\\longfilename.txt", L"C:\\a\\b\\longfilename.txt" + 23, buffer);
  RECT narrow{10, 10, 30, 50};
  DrawRichTextPlain(0, canvas.Hdc(), buffer, 23, &narrow, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, 0,
                    nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  for (int i = 23; i < 64; ++i) EXPECT_EQ(buffer[i], L'#') << i;
}

// An end ellipsis on one line keeps a beginning of the text that leaves room for "...", never
// with the character that last fitted before the cut, however much room that one would leave.
TEST(DrawRichText, EndEllipsisDropsTheLastCharacterThatFitted) {
  FontCanvas canvas(200, 40);
  HDC dc = canvas.Hdc();
  auto width = [&](const std::wstring& s) {
    int w = 0;
    for (wchar_t ch : s) {
      SIZE z{};
      ::GetTextExtentPoint32W(dc, &ch, 1, &z);
      w += z.cx;
    }
    return w;
  };
  SIZE dots{};
  ::GetTextExtentPoint32W(dc, L"...", 3, &dots);
  for (const std::wstring text : {L"Shortened caption", L"iiiiWWWWWW WWWW", L"Wide Mmmmmmmm"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    const int room = width(text) / 2;
    std::size_t fitted = 0;
    while (width(text.substr(0, fitted + 1)) <= room) ++fitted;
    ASSERT_GT(fitted, 1u);
    wchar_t buffer[64] = {};
    std::copy(text.begin(), text.end(), buffer);
    RECT r{10, 10, 10 + room, 30};
    DrawRichTextPlain(0, dc, buffer, static_cast<int>(text.size()), &r,
                      DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    const std::wstring written(buffer);
    ASSERT_GE(written.size(), 3u);
    const std::wstring kept = written.substr(0, written.size() - 3);
    EXPECT_EQ(written.substr(kept.size()), L"...") << testing::PrintToString(written);
    EXPECT_EQ(text.rfind(kept, 0), 0u) << testing::PrintToString(written);
    EXPECT_LT(kept.size(), fitted) << testing::PrintToString(written);
    EXPECT_LE(width(kept) + dots.cx, room) << testing::PrintToString(written);
    EXPECT_GE(kept.size() + 3, fitted / 2) << testing::PrintToString(written);
  }
}

// A path ellipsis on a text with fewer than two backslashes rewrites nothing: the caller's
// buffer keeps its prefixes, line ends and trailing characters exactly.
TEST(DrawRichText, PathEllipsisWithoutTwoBackslashesLeavesTheCallersTextAlone) {
  FontCanvas canvas(180, 60);
  const struct {
    const wchar_t* text;
    UINT flags;
  } cases[] = {
      {L"&A&B and a rather long tail", 0},
      {L"a\r\nb and a rather long tail", 0},
      {L"a long name ending in &", 0},
      {L"&File in a long caption", DT_HIDEPREFIX},
      {L"C:\\one backslash and a long name", 0},
  };
  for (const auto& c : cases) {
    wchar_t buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    const std::wstring text = c.text;
    std::copy(text.begin(), text.end(), buffer);
    const int length = static_cast<int>(text.size());
    for (UINT measure : {0u, static_cast<UINT>(DT_CALCRECT)}) {
      RECT r{10, 10, 40, 50};
      DrawRichTextPlain(0, canvas.Hdc(), buffer, length, &r,
                        measure | c.flags | DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, 0, nullptr, nullptr, 0,
                        0, 0, nullptr, nullptr);
      EXPECT_EQ(std::wstring(buffer, length), text) << (measure ? "measuring" : "drawing");
      for (int i = length; i < 64; ++i) EXPECT_EQ(buffer[i], L'#') << i;
    }
  }
}

// A path ellipsis shortens the last line only: the folders that do not fit beside "..." and
// the file name are dropped, while the lines above it, which fit, stay whole.
TEST(DrawRichText, PathEllipsisShortensOnlyTheLastLine) {
  FontCanvas canvas(180, 60);
  const struct {
    const wchar_t* text;
    UINT flags;
    const wchar_t* written;
  } cases[] = {
      {L"C:\\dir\\sub\\averylongfilename.txt", DT_SINGLELINE, L"...\\averylongfilename.txt"},
      {L"ab\nC:\\dir\\sub\\averylongfilename.txt", 0, L"ab\n...\\averylongfilename.txt"},
      {L"ab\ncd\nC:\\dir\\sub\\averylongfilename.txt", 0, L"ab\ncd\n...\\averylongfilename.txt"},
  };
  for (const auto& c : cases) {
    for (UINT measure : {0u, static_cast<UINT>(DT_CALCRECT)}) {
      wchar_t buffer[64] = {};
      const std::wstring text = c.text;
      std::copy(text.begin(), text.end(), buffer);
      RECT r{10, 10, 70, 58};
      DrawRichTextPlain(0, canvas.Hdc(), buffer, static_cast<int>(text.size()), &r,
                        measure | c.flags | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                        nullptr);
      EXPECT_EQ(std::wstring(buffer), c.written)
          << testing::PrintToString(text) << (measure ? " measuring" : " drawing");
    }
  }
}

// An empty rectangle is opened up for measuring; drawing into it stays within the device
// context's own surface.
TEST(DrawRichText, EmptyRectangle) {
  FontCanvas canvas(180, 60);
  RECT r{10, 10, 10, 10};
  SIZE size{};
  ::GetTextExtentPoint32W(canvas.Hdc(), L"File", 4, &size);
  const int h = DrawRichTextAuto(canvas.Hdc(), L"File", -1, &r, DT_SINGLELINE | DT_CALCRECT, 0, nullptr, nullptr, 0, 0,
                                 0, nullptr, nullptr);
  EXPECT_EQ(r.left, 10);
  EXPECT_NEAR(r.right - r.left, size.cx, 1);
  EXPECT_EQ(h, size.cy);
  RECT empty{10, 10, 10, 10};
  EXPECT_EQ(DrawRichTextAuto(canvas.Hdc(), L"File", -1, &empty, DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                             nullptr),
            size.cy);
  EXPECT_GT(canvas.InkBox().right, 10);
  // A text that ends in a line feed gets an empty last line (the system's DrawText drops it).
  RECT feed{10, 10, 150, 50};
  EXPECT_EQ(
      DrawRichTextAuto(canvas.Hdc(), L"end\n", -1, &feed, DT_CALCRECT, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr),
      2 * size.cy);
  // A zero length lays out nothing and collapses the rectangle.
  RECT zero{10, 10, 50, 50};
  EXPECT_EQ(DrawRichTextPlain(0, canvas.Hdc(), L"File", 0, &zero, DT_CALCRECT, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                              nullptr),
            0);
  EXPECT_EQ(RectText(zero), "(10,10,10,10)");
  // So does a text that makes no run at all (a lone carriage return or prefix character): the
  // rectangle stays where it was given and the height is never negative.
  for (const wchar_t* nothing : {L"\r", L"&", L"\r\r&"}) {
    for (const UINT flags : {UINT{DT_CALCRECT}, UINT{DT_CALCRECT | DT_SINGLELINE | DT_VCENTER},
                             UINT{DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP}}) {
      RECT blank{10, 10, 50, 50};
      EXPECT_EQ(
          DrawRichTextAuto(canvas.Hdc(), nothing, -1, &blank, flags, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr), 0)
          << testing::PrintToString(std::wstring(nothing)) << " flags " << flags;
      EXPECT_EQ(RectText(blank), (flags & DT_CALCRECT) ? "(10,10,10,10)" : "(10,10,50,50)")
          << testing::PrintToString(std::wstring(nothing)) << " flags " << flags;
    }
  }
}

TEST(DrawRichText, KindDetectionAndAngles) {
  const struct {
    const char16_t* text;
    int length;
    int kind;
  } kinds[] = {
      {u"File", -1, kRichTextPlain},
      {u"<htm", -1, kRichTextPlain},
      {u"<html", -1, kRichTextHtml},
      {u"   <HTML><b>x</b>", -1, kRichTextHtml},
      {u"<h-t-m-l>", -1, kRichTextHtml},
      {u"<!DOCTYPE html>", -1, kRichTextPlain},
      // Only the first "<" counts, and only the characters within the length.
      {u"<b><html>", -1, kRichTextPlain},
      {u"<html>", 4, kRichTextPlain},
      {u"   <html>", 5, kRichTextPlain},
      {u"<html>", 0, kRichTextPlain},
  };
  for (std::size_t i = 0; i < std::size(kinds); ++i)
    EXPECT_EQ(DetectRichTextKind(kinds[i].text, kinds[i].length), kinds[i].kind) << "case " << i;
  const int angles[][2] = {{359, 0}, {-1, 0}, {-45, 0}, {405, 90}, {-90, 270}, {44, 0}, {45, 90},
                           {134, 90}, {135, 180}, {314, 270}, {315, 0}};
  for (const auto& a : angles) EXPECT_EQ(NormalizeTextAngle(a[0]), a[1]) << a[0];
  FontCanvas canvas(40, 40);
  RECT r{0, 0, 40, 40};
  EXPECT_EQ(DrawRichText(kRichTextCss, 0, canvas.Hdc(), L"p { color: red }", -1, &r, 0, 0, nullptr, nullptr, 0, 0, 0,
                         nullptr, nullptr),
            0);
  EXPECT_EQ(
      DrawRichTextSz(kRichTextPlain, 0, canvas.Hdc(), nullptr, &r, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr),
      0);
  EXPECT_EQ(DrawRichText(7, 0, canvas.Hdc(), L"File", -1, &r, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(DrawRichTextAuto(nullptr, L"File", -1, &r, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr), 0);
  // Without a detector a text of kind 0 is not drawn.
  int (*detector)(const char16_t*, int) = g_pfnDetectRichTextKind;
  g_pfnDetectRichTextKind = nullptr;
  const int undetected =
      DrawRichTextAuto(canvas.Hdc(), L"File", -1, &r, DT_NOCLIP, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  g_pfnDetectRichTextKind = detector;
  EXPECT_EQ(undetected, 0);
  EXPECT_EQ(canvas.InkBox().right, 0);
  // An explicit length of 0 is no request to count: the plain path lays out nothing and
  // collapses a measured rectangle to its corner.
  RECT zero{5, 6, 40, 40};
  EXPECT_EQ(DrawRichTextAuto(canvas.Hdc(), L"File", 0, &zero, DT_CALCRECT, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                             nullptr),
            0);
  EXPECT_EQ(RectText(zero), "(5,6,5,6)");
}


// DT_PREFIXONLY draws only the mnemonic's one-pixel underline; rotated captions run along the
// other axis; a disabled caption at 270 degrees shows its highlight and shadow copies.
TEST(DrawRichText, PrefixOnlyRotationAndDisabledText) {
  FontCanvas prefix(120, 40);
  RECT r{10, 10, 110, 30};
  DrawRichTextAuto(prefix.Hdc(), L"&File", -1, &r, DT_SINGLELINE | DT_PREFIXONLY, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                   nullptr);
  const RECT underline = prefix.InkBox();
  EXPECT_EQ(underline.bottom - underline.top, 1) << RectText(underline);
  EXPECT_EQ(underline.left, 10);
  EXPECT_LE(underline.right - underline.left, 10);

  FontCanvas turned(60, 120);
  RECT tall{10, 10, 50, 110};
  DrawRichText(kRichTextPlain, 90, turned.Hdc(), L"Turned caption", -1, &tall, DT_SINGLELINE, 0, nullptr, nullptr, 0, 0,
               0, nullptr, nullptr);
  const RECT ink = turned.InkBox();
  turned.Save(L"rich_draw_text_turned");
  EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left)) << RectText(ink);
  // At 90 degrees without a vertical flag the text hugs the rectangle's right edge.
  EXPECT_GT(ink.left, 30) << RectText(ink);

  FontCanvas disabled(60, 120);
  RICHTEXT_DRAWSTATE_DATA state;
  state.m_clrHighlight = RGB(255, 0, 0);
  state.m_clrShadow = RGB(0, 0, 255);
  state.m_nHighlightOffsetX = state.m_nHighlightOffsetY = 1;
  RECT box{10, 10, 50, 110};
  DrawRichText(kRichTextPlain, 270, disabled.Hdc(), L"Disabled", -1, &box, DT_SINGLELINE, 0, nullptr, nullptr, 0, 0,
               0, nullptr, &state);
  int red = 0, blue = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 60; ++x) {
      red += disabled.At(x, y) == RGB(255, 0, 0);
      blue += disabled.At(x, y) == RGB(0, 0, 255);
    }
  EXPECT_GT(red, 5);
  EXPECT_GT(blue, 5);
}


// One line at each angle lies along the rectangle's edge where lines start, across its middle
// or along the opposite edge as the vertical flags say; a line thicker than the rectangle stays
// at the edge where it starts, whatever the flags.
TEST(DrawRichText, SingleLinePlacementAtEveryAngle) {
  enum Edge { Top, Bottom, Left, Right, Middle };
  const struct {
    int angle;
    UINT place;
    Edge edge;
  } cases[] = {
      {0, 0, Top},       {0, DT_VCENTER, Middle},   {0, DT_BOTTOM, Bottom},
      {90, 0, Right},    {90, DT_VCENTER, Middle},  {90, DT_BOTTOM, Left},
      {180, 0, Bottom},  {180, DT_VCENTER, Middle}, {180, DT_BOTTOM, Top},
      {270, 0, Left},    {270, DT_VCENTER, Middle}, {270, DT_BOTTOM, Right},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " flags " << c.place);
    const bool across = c.angle == 90 || c.angle == 270;
    // A wide rectangle: the line is placed in it.
    {
      FontCanvas canvas(140, 140);
      RECT r{20, 20, 120, 120};
      DrawRichText(kRichTextPlain, c.angle, canvas.Hdc(), L"Wide", -1, &r, DT_SINGLELINE | DT_NOCLIP | c.place, 0,
                   nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      const RECT ink = canvas.InkBox();
      ASSERT_LT(ink.left, ink.right) << "nothing drawn";
      switch (c.edge) {
      case Top: EXPECT_LE(ink.top - 20, 6) << RectText(ink); break;
      case Bottom: EXPECT_LE(120 - ink.bottom, 6) << RectText(ink); break;
      case Left: EXPECT_LE(ink.left - 20, 6) << RectText(ink); break;
      case Right: EXPECT_LE(120 - ink.right, 6) << RectText(ink); break;
      case Middle: {
        const int centre = across ? (ink.left + ink.right) / 2 : (ink.top + ink.bottom) / 2;
        EXPECT_NEAR(centre, 70, 4) << RectText(ink);
        break;
      }
      }
    }
    // A rectangle 6 pixels thick: the line overflows it on the side away from its start.
    {
      FontCanvas canvas(140, 140);
      RECT r = across ? RECT{60, 20, 66, 120} : RECT{20, 60, 120, 66};
      DrawRichText(kRichTextPlain, c.angle, canvas.Hdc(), L"Wide", -1, &r, DT_SINGLELINE | DT_NOCLIP | c.place, 0,
                   nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      const RECT ink = canvas.InkBox();
      ASSERT_LT(ink.left, ink.right) << "nothing drawn";
      switch (c.angle) {
      case 90: EXPECT_LE(ink.right, 66) << RectText(ink); break;
      case 180: EXPECT_LE(ink.bottom, 66) << RectText(ink); break;
      case 270: EXPECT_GE(ink.left, 60) << RectText(ink); break;
      default: EXPECT_GE(ink.top, 60) << RectText(ink); break;
      }
    }
  }
}

// Ellipses on text that wraps: the lines and their breaks land where DrawText puts them, the
// empty line between two line feeds included.
TEST(DrawRichText, WordBreakEllipsesKeepTheLines) {
  const Case cases[] = {
      {L"line one\nline two", DT_WORDBREAK | DT_END_ELLIPSIS, 150},
      {L"empty\n\nline between", DT_WORDBREAK | DT_END_ELLIPSIS, 150},
      {L"first\n\n\nfourth", DT_WORDBREAK | DT_WORD_ELLIPSIS, 150},
      {L"a few words\nthat wrap", DT_WORDBREAK | DT_END_ELLIPSIS, 70},
  };
  int n = 0;
  for (const Case& c : cases) {
    FontCanvas system(180, 80), rich(180, 80);
    RECT r1{10, 10, 10 + c.width, 75}, r2 = r1;
    const int h1 = ::DrawTextW(system.Hdc(), c.text, -1, &r1, c.flags);
    const int h2 =
        DrawRichTextAuto(rich.Hdc(), c.text, -1, &r2, c.flags, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    const RECT a = system.InkBox(), b = rich.InkBox();
    const std::string name = testing::PrintToString(std::wstring(c.text));
    EXPECT_NEAR(h1, h2, 2) << name;
    EXPECT_NEAR(a.left, b.left, 2) << name;
    EXPECT_NEAR(a.top, b.top, 2) << name;
    EXPECT_NEAR(a.bottom, b.bottom, 2) << name << RectText(a) << RectText(b);
    // As in InkLandsWhereDrawTextPutsIt: the ink ends where the system measures the lines.
    RECT measured{10, 10, 10 + c.width, 75};
    ::DrawTextW(system.Hdc(), c.text, -1, &measured, c.flags | DT_CALCRECT);
    EXPECT_NEAR(std::max(a.right, measured.right), b.right, 4) << name << RectText(a) << RectText(b) << RectText(measured);
    rich.Save(L"rich_draw_text_wrapped_ellipsis_" + std::to_wstring(++n));
  }
}

// With word breaks the first character of a line stays when only fewer dots leave it room
// beside it; the rewritten text still ends in "...".
TEST(DrawRichText, FirstCharacterKeepsItsPlaceBesideTheDots) {
  FontCanvas canvas(120, 40);
  SIZE w{}, i{}, dots{}, dot{};
  ::GetTextExtentPoint32W(canvas.Hdc(), L"W", 1, &w);
  ::GetTextExtentPoint32W(canvas.Hdc(), L"i", 1, &i);
  ::GetTextExtentPoint32W(canvas.Hdc(), L"...", 3, &dots);
  ::GetTextExtentPoint32W(canvas.Hdc(), L".", 1, &dot);
  // "W" and "i" fit, the next "W" does not: the "i" makes way for the dots, and "W" fits
  // beside a single dot only.
  ASSERT_GT(w.cx + dots.cx, w.cx + i.cx + 1);
  ASSERT_LE(w.cx + dot.cx, w.cx + i.cx + 1);
  wchar_t buffer[16] = L"WiWW";
  RECT r{10, 10, 10 + w.cx + i.cx + 1, 26};
  const int h = DrawRichTextPlain(0, canvas.Hdc(), buffer, 4, &r, DT_WORDBREAK | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0,
                                  nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  EXPECT_EQ(std::wstring(buffer), L"W...");
  EXPECT_EQ(h, w.cy);
  const RECT ink = canvas.InkBox();
  EXPECT_EQ(ink.left, 10) << RectText(ink);
  EXPECT_LE(ink.right, r.right) << RectText(ink);
  EXPECT_GT(ink.right, 10 + w.cx) << RectText(ink);  // a dot shows beside the "W"
}

// Centred or right-aligned lines that wrap start away from the rectangle's left edge; the end
// ellipsis still works line by line: the lines that show stay whole, the ones below are dropped.
TEST(DrawRichText, EndEllipsisOnCentredLinesCutsOnlyTheLastLine) {
  FontCanvas canvas(200, 60);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(canvas.Hdc(), &tm);
  SIZE first{};
  ::GetTextExtentPoint32W(canvas.Hdc(), L"aaa bbb ccc", 11, &first);
  for (const UINT align : {UINT{DT_CENTER}, UINT{DT_RIGHT}}) {
    wchar_t buffer[64] = L"aaa bbb ccc ddd eee fff ggg hhh iii";
    RECT r{10, 10, 10 + first.cx + 2, 10 + 2 * tm.tmHeight - 1};
    DrawRichTextPlain(0, canvas.Hdc(), buffer, static_cast<int>(wcslen(buffer)), &r,
                      align | DT_WORDBREAK | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                      nullptr);
    const std::wstring written(buffer);
    EXPECT_EQ(written.rfind(L"aaa bbb ccc ", 0), 0u) << align << ": " << testing::PrintToString(written);
    EXPECT_EQ(written.find(L"ggg"), std::wstring::npos) << align << ": " << testing::PrintToString(written);
  }
}

// A caption drawn through a visual style is measured with the style's text extent, so that it is
// laid out as wide as the style draws it. The tool-tip class of this system's visual style has
// a font of its own (16-pixel Tahoma), much narrower than the 30-pixel font of the device
// context.
TEST(DrawRichText, ThemedCaptionIsMeasuredAsWideAsItIsDrawn) {
  FontCanvas canvas(400, 80);
  HDC dc = canvas.Hdc();
  HFONT big = ::CreateFontW(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  HGDIOBJ old = ::SelectObject(dc, big);
  const wchar_t* text = L"Themed caption";
  const int length = static_cast<int>(wcslen(text));
  SIZE plain{};
  ::GetTextExtentPoint32W(dc, text, length, &plain);
  CExtUxTheme& ux = g_PaintManagerHolder.m_UxTheme;
  ASSERT_NE(ux.OpenThemeData(::GetDesktopWindow(), L"TOOLTIP"), nullptr);
  RECT styled{};
  ASSERT_EQ(ux.GetThemeTextExtent(dc, 1, 1, CString(text), length, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE,
                                  nullptr, &styled),
            S_OK);
  ux.CloseThemeData(false);
  ASSERT_LT(styled.right - styled.left, plain.cx - 20);  // the style's font is its own

  RECT calc{10, 10, 390, 70};
  DrawRichTextAuto(dc, text, -1, &calc, DT_SINGLELINE | DT_CALCRECT, 0, nullptr, L"TOOLTIP", 0, 1, 1, nullptr, nullptr);
  const int measured = calc.right - calc.left;
  EXPECT_NEAR(measured, styled.right - styled.left, 2);
  RECT draw{10, 10, 390, 70};
  DrawRichTextAuto(dc, text, -1, &draw, DT_SINGLELINE, 0, nullptr, L"TOOLTIP", 0, 1, 1, nullptr, nullptr);
  const RECT ink = canvas.InkBox();
  EXPECT_GE(ink.left, 10) << RectText(ink);
  EXPECT_LE(ink.right, 10 + measured + 1) << RectText(ink);
  EXPECT_GT(ink.right - ink.left, measured - 6) << RectText(ink);
  canvas.Save(L"rich_themed_caption");
  ::SelectObject(dc, old);
  ::DeleteObject(big);
}

}  // namespace

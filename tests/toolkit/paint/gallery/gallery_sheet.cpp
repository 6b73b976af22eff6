#include "gallery_sheet.h"

#include <algorithm>

namespace gallery {
namespace {

constexpr int kMargin = 12;
constexpr int kMaxRowWidth = 760;     // cells wrap to the next row beyond this
constexpr int kMaxLabelWidth = 120;   // longer labels wrap under their cell
constexpr int kCellGapX = 18;
constexpr int kCellGapY = 14;
constexpr int kLabelGap = 4;          // between a cell and its label
constexpr int kHeadingGap = 8;        // under a heading, before its cells
constexpr int kSheetGap = 20;         // between one sheet's last row and the next heading

// The gallery's own fonts: the same on every theme, so only the cells change.
struct Fonts {
  HFONT title = Make(-15, FW_BOLD);
  HFONT heading = Make(-13, FW_BOLD);
  HFONT label = Make(-11, FW_NORMAL);
  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts() {
    for (HFONT f : {title, heading, label}) ::DeleteObject(f);
  }
  static HFONT Make(int height, int weight) {
    return ::CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
  }
};

// The text's extent in the font: one line, or wrapped to `width` when width > 0.
SIZE Measure(HDC dc, HFONT font, const std::wstring& text, int width = 0) {
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT rc{0, 0, width > 0 ? width : 0, 0};
  const UINT flags = DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, flags);
  ::SelectObject(dc, old);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void PutText(HDC dc, HFONT font, const PlacedText& text, UINT flags) {
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT rc = text.rc;
  ::DrawTextW(dc, text.text.c_str(), static_cast<int>(text.text.size()), &rc, flags | DT_NOPREFIX);
  ::SelectObject(dc, old);
}

}  // namespace

Layout LayOut(const std::vector<Cell>& cells, const std::wstring& title) {
  Layout layout;
  Fonts fonts;
  HDC dc = ::CreateCompatibleDC(nullptr);
  int right = kMargin;  // the rightmost pixel used so far
  int y = kMargin;
  const SIZE titleSize = Measure(dc, fonts.title, title);
  layout.title = PlacedText{title, RECT{kMargin, y, kMargin + titleSize.cx, y + titleSize.cy}};
  right = std::max(right, static_cast<int>(layout.title.rc.right));
  int bottom = layout.title.rc.bottom;
  y = bottom + kSheetGap / 2;

  std::vector<std::wstring> sheets;
  for (const Cell& cell : cells) {
    const std::wstring name = cell.sheet ? cell.sheet : L"";
    if (std::find(sheets.begin(), sheets.end(), name) == sheets.end()) sheets.push_back(name);
  }
  for (const std::wstring& sheet : sheets) {
    const SIZE headingSize = Measure(dc, fonts.heading, sheet);
    layout.headings.push_back(PlacedText{sheet, RECT{kMargin, y, kMargin + headingSize.cx, y + headingSize.cy}});
    right = std::max(right, kMargin + static_cast<int>(headingSize.cx));
    y += headingSize.cy + kHeadingGap;
    int x = kMargin, rowBottom = y;
    for (const Cell& cell : cells) {
      if ((cell.sheet ? cell.sheet : L"") != sheet) continue;
      const std::wstring label = cell.label ? cell.label : L"";
      const int labelWidth = std::min(static_cast<int>(Measure(dc, fonts.label, label).cx), kMaxLabelWidth);
      int slotWidth = std::max({cell.cx, labelWidth, 1});
      const SIZE labelSize = Measure(dc, fonts.label, label, slotWidth);
      slotWidth = std::max(slotWidth, static_cast<int>(labelSize.cx));  // a word too long to wrap
      const int labelHeight = labelSize.cy;
      if (x > kMargin && x + slotWidth > kMargin + kMaxRowWidth) {
        x = kMargin;
        y = rowBottom + kCellGapY;
      }
      PlacedCell placed{&cell, {}, {}};
      const int left = x + (slotWidth - cell.cx) / 2;
      placed.rc = RECT{left, y, left + cell.cx, y + cell.cy};
      placed.label = RECT{x, y + cell.cy + kLabelGap, x + slotWidth, y + cell.cy + kLabelGap + labelHeight};
      layout.cells.push_back(placed);
      rowBottom = std::max(rowBottom, static_cast<int>(placed.label.bottom));
      right = std::max(right, x + slotWidth);
      x += slotWidth + kCellGapX;
    }
    bottom = rowBottom;
    y = rowBottom + kSheetGap;
  }
  ::DeleteDC(dc);
  layout.width = right + kMargin;
  layout.height = bottom + kMargin;
  return layout;
}

void Render(CDC& dc, const Layout& layout) {
  Fonts fonts;
  HDC hdc = dc.GetSafeHdc();
  // The cells get the DC as the caller gave it: the frames and labels change its state.
  const int entry = ::SaveDC(hdc);
  ::SetBkMode(hdc, TRANSPARENT);
  ::SetTextColor(hdc, RGB(0, 0, 0));
  PutText(hdc, fonts.title, layout.title, DT_SINGLELINE | DT_LEFT);
  for (const PlacedText& heading : layout.headings) {
    PutText(hdc, fonts.heading, heading, DT_SINGLELINE | DT_LEFT);
    dc.FillSolidRect(heading.rc.left, heading.rc.bottom + 1, layout.width - 2 * heading.rc.left, 1, kCellFrame);
  }
  ::SetTextColor(hdc, RGB(40, 40, 40));
  for (const PlacedCell& placed : layout.cells) {
    const RECT frame = CellFrame(placed.rc);
    HBRUSH brush = ::CreateSolidBrush(kCellFrame);
    ::FrameRect(hdc, &frame, brush);
    ::DeleteObject(brush);
    PutText(hdc, fonts.label, PlacedText{placed.cell->label ? placed.cell->label : L"", placed.label},
             DT_WORDBREAK | DT_CENTER);
  }
  ::RestoreDC(hdc, entry);
  // Cells last, each in a state of its own: one that leaves the DC changed spoils no other.
  for (const PlacedCell& placed : layout.cells) {
    const int saved = ::SaveDC(hdc);
    placed.cell->draw(dc, placed.rc);
    ::RestoreDC(hdc, saved);
  }
}

std::unique_ptr<ctltest::Canvas> RenderGallery(const std::wstring& title) {
  const Layout layout = LayOut(AllCells(), title);
  auto canvas = std::make_unique<ctltest::Canvas>(layout.width, layout.height, kBackground);
  Render(*canvas->dc(), layout);
  return canvas;
}

}  // namespace gallery

/*
 * Lays out and draws marked-up text by running the same code over it twice. MeasureMarkup prepares
 * the text and lets RenderPass store a record for each finished line; PaintMeasuredMarkup then
 * repeats the pass and reads the records back to align, justify and place the content. Within a
 * pass, tables are cut out and the text between them goes through RenderFlow, which alternates
 * runs of text with tags. Measuring has to come first, and both passes must wrap alike, because
 * lines and animations are matched by counters alone.
 */
#include "controls/html/markup_renderer.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "controls/html/markup_scanner.h"

namespace html {

namespace {

// Characters after which a run may wrap.
bool IsBreakChar(wchar_t c) {
  switch (c) {
    case L' ': case L'-': case L'.': case L',': case L'!': case L':': case L';':
    case L')': case L'}': case L']': case L'?':
      return true;
    default:
      return false;
  }
}

int CountSpaces(const std::wstring& text) { return static_cast<int>(std::count(text.begin(), text.end(), L' ')); }

void TrimRight(std::wstring& text) {
  const std::size_t end = text.find_last_not_of(L' ');
  text.erase(end == std::wstring::npos ? 0 : end + 1);
}


// Capitalising lowers the whole run first, then raises a to z at its start and after spaces: "bIG
// red-hot" becomes "Big Red-hot". The start of a run counts as the start of a word even when a tag
// has split the word.
void Transform(std::wstring& run, int transform) {
  if (transform == kUpperCase) {
    for (wchar_t& c : run) c = static_cast<wchar_t>(std::towupper(c));
  } else if (transform == kLowerCase || transform == kCapitalise) {
    for (wchar_t& c : run) c = static_cast<wchar_t>(std::towlower(c));
    if (transform == kCapitalise)
      for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i] >= L'a' && run[i] <= L'z' && (i == 0 || run[i - 1] == L' '))
          run[i] = static_cast<wchar_t>(run[i] - L'a' + L'A');
  }
}

// Runs longer than this are first measured by their start when wrapping: when the start alone
// overflows the line, the whole run does, and a long text is not measured again for every line.
constexpr std::size_t kProbeLength = 256;

}  // namespace

MarkupRenderer::MarkupRenderer(const std::function<Colour(int)>& sysColour) : m_colours(sysColour) {
  RegisterTags();
}

// An empty style name marks a tag that acts at once and leaves the style stack alone. Tags sharing
// a style name close each other, so a closing em ends an i.
void MarkupRenderer::RegisterTags() {
  const struct {
    const wchar_t* name;
    TagKind kind;
    const wchar_t* style;
    int value;
  } kTags[] = {
      {L"b", TagKind::Bold, L"bold", 0},
      {L"i", TagKind::Italic, L"italic", 0},
      {L"em", TagKind::Italic, L"italic", 0},
      {L"u", TagKind::Underline, L"underline", 0},
      {L"s", TagKind::Strikeout, L"strikeout", 0},
      {L"strike", TagKind::Strikeout, L"strikeout", 0},
      {L"font", TagKind::Font, L"font", 0},
      {L"hr", TagKind::Rule, L"", 0},
      {L"br", TagKind::Break, L"", 0},
      {L"\n", TagKind::Break, L"", 0},
      {L"t", TagKind::Tab, L"", 0},
      {L"\t", TagKind::Tab, L"", 0},
      {L"left", TagKind::HAlign, L"left", kAlignLeft},
      {L"center", TagKind::HAlign, L"center", kAlignCenter},
      {L"right", TagKind::HAlign, L"right", kAlignRight},
      {L"justify", TagKind::HAlign, L"justify", kAlignJustify},
      {L"baseline", TagKind::VAlign, L"baseline", kVAlignBaseline},
      {L"top", TagKind::VAlign, L"top", kVAlignTop},
      {L"vcenter", TagKind::VAlign, L"vcenter", kVAlignMiddle},
      {L"middle", TagKind::VAlign, L"vcenter", kVAlignMiddle},
      {L"bottom", TagKind::VAlign, L"bottom", kVAlignBottom},
      {L"bmp", TagKind::Bitmap, L"", 0},
      {L"icon", TagKind::Icon, L"", 0},
      {L"ilst", TagKind::ImageStrip, L"", 0},
      {L"string", TagKind::String, L"", 0},
      {L"span", TagKind::Span, L"span", 0},
      {L"a", TagKind::Anchor, L"link", 0},
  };
  for (const auto& t : kTags) m_tags[t.name] = TagInfo{t.kind, t.style, t.value};
  for (const wchar_t* rule : {L"body", L"h1", L"h2", L"h3", L"h4", L"h5", L"h6", L"code", L"pre", L"big", L"small",
                              L"sub", L"sup"})
    m_tags[rule] = TagInfo{TagKind::RuleTag, rule, 0};
}

// Must run before PaintMeasuredMarkup, which draws the text and line records kept here. A maximum
// width of 0 turns wrapping off. The extra pixel is added after the limit, so a text cut to 200
// reports 201.
Size MarkupRenderer::MeasureMarkup(HtmlSurface& surface, const std::wstring& text) {
  surface.SetJustification(0, 0);
  m_text = PrepareText(text, m_settings.convertBreaks);
  Size size;
  if (m_text.empty()) return size;
  m_measuring = true;
  m_tables.clear();
  size = RenderPass(surface, Rect{0, 0, m_settings.maxWidth, 0});
  // Clearing the text makes a later paint return at once for markup that produced nothing.
  if (size.cx == 0 && size.cy == 0) {
    m_text.clear();
    return size;
  }
  if (m_settings.maxWidth != 0 && size.cx > m_settings.maxWidth) size.cx = m_settings.maxWidth;
  size.cx = SatAdd(size.cx, 1);
  size.cy = SatAdd(size.cy, 1);
  return size;
}

void MarkupRenderer::PaintMeasuredMarkup(HtmlSurface& surface, const Rect& rect) {
  if (m_text.empty()) return;
  m_measuring = false;
  RenderPass(surface, rect);
}

Size MarkupRenderer::RenderPass(HtmlSurface& surface, const Rect& rect) {
  m_surface = &surface;
  if (m_measuring) {
    m_lines.clear();
    m_animations.clear();
    m_tableSlots = 0;
  }
  m_tableDepth = 0;
  // Hit testing takes the first matching area, so the areas of the latest drawing pass suffice.
  m_links.clear();
  m_lineCounter = 0;
  // Links and animations are counted up before use and so start at -1; the line counter is raised
  // after a line ends and so starts at 0.
  m_tableCounter = m_linkCounter = m_animationCounter = -1;
  m_styleStack.clear();

  ResetStyle();
  // The body rule may hold lengths relative to the font, so the pass's first metrics must be there
  // before the rule is applied; ApplyFont then replaces them with those of the resulting style.
  m_metrics = surface.BeginPass();
  ApplyStyleRule(L"body", m_style);
  ApplyFont();

  // Tables are cut out of the text and laid out as grids; the text between them flows.
  Size size;
  Rect work = rect;
  // Parts stack vertically: the widest sets the width and the heights add up. The top moves down
  // only while drawing; during measuring every part is laid out from the same top.
  auto account = [&](const Size& part) {
    size.cx = std::max(size.cx, part.cx);
    size.cy = SatAdd(size.cy, part.cy);
    if (!m_measuring) work.top = SatAdd(work.top, part.cy);
  };
  std::size_t pos = 0;
  while (pos < m_text.size()) {
    const std::size_t start = FindTag(L"table", m_text, pos);
    if (start > pos) account(RenderFlow(m_text.substr(pos, start - pos), work));
    if (start >= m_text.size()) break;
    const std::size_t end = FindTableEnd(m_text, start);
    account(RenderTable(m_text.substr(start, end - start), work));
    pos = end;
  }

  surface.EndPass();
  m_styleStack.clear();
  m_surface = nullptr;
  return size;
}

// Placement and font-relative lengths read m_metrics, so this has to follow a change of m_style
// before the next run is placed.
void MarkupRenderer::ApplyFont() { m_metrics = m_surface->ApplyStyle(m_style); }

LengthUnits MarkupRenderer::Units() {
  LengthUnits units;
  units.em = m_metrics.height;
  units.ex = m_surface ? m_surface->MeasureText(L"x").cy : 0;
  units.dpiY = m_surface ? m_surface->DpiY() : 96;
  return units;
}

void MarkupRenderer::ApplyStyleRule(const std::wstring& selector, TextStyle& style) {
  if (const std::wstring* block = m_sheet.Find(selector)) ApplyDeclarations(*block, style, m_colours, Units());
}

// The content is put between body tags so that the body rule applies to each flow and its style is
// taken off again at the end. The style stack itself is not cleared between flows, so a tag left
// open before a table still holds after it.
Size MarkupRenderer::RenderFlow(const std::wstring& content, const Rect& rect) {
  Size size;
  std::wstring text = L"<body>" + content;
  // A lone '<' at the end of the content is a literal '<': escape it so that the closing body
  // tag is not read as its second half.
  const std::size_t lastOther = content.find_last_not_of(L'<');
  // Three signs at the end are odd and get a fourth; two are already a complete pair and stay.
  // Content made of nothing but signs is counted in full.
  const std::size_t trailing = content.size() - (lastOther == std::wstring::npos ? 0 : lastOther + 1);
  if (trailing % 2 == 1) text += L'<';
  text += L"</body>";
  m_flow = rect;
  m_y = rect.top;
  const int firstLine = m_lineCounter;
  m_x = BeginLine(rect.left);

  std::wstring run, tag;
  std::size_t pos = 0;
  while (pos < text.size()) {
    NextRunAndTag(text, pos, run, tag);
    ProcessRun(run, size);
    if (!tag.empty()) ProcessTag(tag, size);
  }
  // A line that has received content is closed as an unwrapped one, so the last line of a
  // justified text is not stretched. If the pen has not moved, no line is added and the height
  // does not grow.
  if (m_x != m_lineStartX) {
    m_line.justify = 0;
    EndLines(1, size);
  }
  m_surface->SetJustification(0, 0);
  size.cy = SatSub(m_y, rect.top);

  // Rules given in percent took one pixel while measuring and get their share of the width now:
  // with a widest line of 200, a line holding only a 100 % rule needs 1 + 200, so the flow becomes
  // 201 wide.
  for (int i = std::max(firstLine, 0); i < m_lineCounter && i < static_cast<int>(m_lines.size()); ++i) {
    const int p = m_lines[i].rulePercent;
    if (p != 0) size.cx = std::max(size.cx, SatAdd(m_lines[i].width, MulDiv(p, size.cx, 100)));
  }
  return size;
}

// Starts a line and returns the pen's x. Measuring opens an empty record and ignores alignment, as
// the line's width is not known yet; drawing loads the stored record and derives the start from
// it.
int MarkupRenderer::BeginLine(int x) {
  const int width = SatSub(m_flow.right, m_flow.left);
  if (m_measuring) {
    const int justify = m_line.justify;
    m_line = LineRecord{};
    m_line.justify = justify;
    m_line.align = m_style.hAlign;
    m_lines.push_back(m_line);
    m_lineStartX = x;
    return x;
  }
  // A line the measuring pass did not store (the text measured differently) draws as an empty
  // line rather than reading past the records.
  if (m_lineCounter >= 0 && m_lineCounter < static_cast<int>(m_lines.size()))
    m_line = m_lines[m_lineCounter];
  else
    m_line = LineRecord{};
  if (m_line.rulePercent != 0) m_line.width = SatAdd(m_line.width, MulDiv(width, m_line.rulePercent, 100));
  // Only lines that ended by wrapping are stretched: with a flow of 300, a line of 280 and 4
  // spaces, 20 pixels are shared among those spaces.
  if (m_line.align == kAlignJustify && m_line.justify == 1)
    m_surface->SetJustification(SatSub(width, m_line.width), m_line.spaceCount);
  else
    m_surface->SetJustification(0, 0);
  // Both count down as content is drawn; ProcessRun uses them to recognise the last run and to
  // share out the space still left.
  m_remainingWidth = m_line.width;
  m_remainingSpaces = m_line.spaceCount;
  if (m_line.align == kAlignCenter) x = SatAdd(m_flow.left, SatSub(width, m_line.width) / 2);
  else if (m_line.align == kAlignRight) x = SatAdd(m_flow.left, SatSub(width, m_line.width));
  m_lineStartX = x;
  return x;
}

void MarkupRenderer::StoreLine() {
  if (m_lineCounter < 0) return;
  if (static_cast<std::size_t>(m_lineCounter) >= m_lines.size()) m_lines.resize(m_lineCounter + 1);
  // Stored by counter rather than appended: BeginLine also pushes a record at the start of each
  // flow, so the list can be longer than the number of finished lines.
  m_lines[m_lineCounter] = m_line;
}

// An empty line takes the current font's height. From here on the ascent holds the full line
// height: an ascent of 20 and a descent of 3 are stored as 23, and the drawing code subtracts the
// descent again to find the baseline.
void MarkupRenderer::CompleteLine(Size& size) {
  if (m_line.ascent == 0) m_line.ascent = m_metrics.height;
  const int width = SatSub(m_x, m_flow.left);
  size.cx = std::max(size.cx, width);
  m_line.width = width;
  m_line.ascent = SatAdd(m_line.ascent, m_line.descent);
  StoreLine();
}

void MarkupRenderer::EndLines(int count, Size& size) {
  if (m_measuring) CompleteLine(size);
  ++m_lineCounter;
  m_y = SatAdd(m_y, SatMul(std::max(count, 1), m_line.ascent));
  m_x = BeginLine(m_flow.left);
}

// Measuring grows the line's ascent and descent to hold the run. Drawing returns the run's top:
// for y 100, line height 23, descent 3 and a font ascent of 12, the baseline case gives 108, so
// fonts of different sizes share the baseline at 120.
int MarkupRenderer::PlaceTextRun(int y, int cy) {
  if (m_measuring) {
    m_line.descent = std::max(m_line.descent, SatSub(cy, m_metrics.ascent));
    m_line.ascent = std::max(m_line.ascent, m_metrics.ascent);
    return y;
  }
  const int h = m_line.ascent, d = m_line.descent;
  switch (m_style.vAlign) {
    case kVAlignTop: return y;
    case kVAlignMiddle: return SatAdd(y, SatSub(h, m_metrics.height) / 2);
    case kVAlignBottom: return SatSub(SatAdd(y, h), m_metrics.ascent);
    default: return SatSub(SatSub(SatAdd(y, h), m_metrics.ascent), d);
  }
}

void MarkupRenderer::AdvanceToTab(int count) {
  const int tab = m_settings.tabWidth;
  if (tab <= 0) return;
  if (count == 0) count = 1;
  const long long offset = static_cast<long long>(m_x) - m_flow.left;
  // Reaching the next stop uses up one tab: with stops every 40, an offset of 50 and a count of 2,
  // the pen goes to 80 and then to 120.
  if (offset % tab != 0) {
    const long long next = (offset / tab + (offset > 0 ? 1 : 0)) * tab;
    m_x = Saturate(m_flow.left + next);
    --count;
  }
  m_x = SatAdd(m_x, SatMul(count, tab));
}

int MarkupRenderer::WidthOf(std::wstring_view text, std::size_t length) {
  return length == 0 ? 0 : m_surface->MeasureText(std::wstring(text.substr(0, length))).cx;
}

// For a long run the size returned may be that of its first 256 characters. That is enough for the
// caller, which then only needs to know that the run overflows and lets SplitRunToFit measure the
// pieces.
Size MarkupRenderer::MeasureRun(std::wstring_view run, int room, bool wrapping) {
  if (wrapping && run.size() > kProbeLength) {
    const Size probe = m_surface->MeasureText(std::wstring(run.substr(0, kProbeLength)));
    if (probe.cx > room) return probe;
  }
  return m_surface->MeasureText(std::wstring(run));
}

// Cuts a run that is too wide for the room left on the line into the head drawn now and the
// rest, which starts at restStart. Prefix widths grow with their length, so the cut is searched
// by galloping and bisection rather than by measuring every prefix.
void MarkupRenderer::SplitRunToFit(std::wstring_view run, int room, bool lineEmpty, std::wstring& head,
                                   std::size_t& restStart, int& headWidth) {
  // Break positions are collected only as far as the search looks, and never beyond a prefix
  // that is already too wide (a long word must not be scanned to its end for every line).
  std::vector<std::size_t> breaks;
  std::size_t scanned = 0;
  bool exhausted = false;
  // Tells whether break number k exists, scanning just far enough to find out. Every 256
  // characters the prefix is measured, and once it is too wide the scan stops, as later breaks
  // could not fit either.
  auto breakAt = [&](std::size_t k) -> bool {
    while (breaks.size() <= k && scanned < run.size() && !exhausted) {
      if (IsBreakChar(run[scanned])) breaks.push_back(scanned);
      ++scanned;
      if (scanned % kProbeLength == 0 && WidthOf(run, scanned) > room) exhausted = true;
    }
    return breaks.size() > k;
  };
  // The break character is left out of the measured prefix, so a space at the edge, which is
  // trimmed anyway, does not push its word to the next line.
  auto fits = [&](std::size_t k) { return WidthOf(run, breaks[k]) <= room; };

  if (breakAt(0) && fits(0)) {
    // Break good is known to fit, and bad ends up as one that does not or as one past the last. If
    // break 5 is the last to fit, the steps try 1, 3 and 7, and the bisection then tries 5 and 6
    // and settles on 5.
    std::size_t good = 0, step = 1, bad = 0;
    while (true) {
      const std::size_t probe = good + step;
      if (!breakAt(probe)) {
        bad = breaks.size();  // past the last break
        break;
      }
      if (!fits(probe)) {
        bad = probe;
        break;
      }
      good = probe;
      step *= 2;
    }
    while (bad - good > 1) {
      const std::size_t mid = good + (bad - good) / 2;
      if (fits(mid)) good = mid;
      else bad = mid;
    }
    const std::size_t cut = breaks[good];
    // The break character stays with the head, but spaces are dropped on both sides of the cut, so
    // "alpha beta gamma" cut after beta gives "alpha beta" and "gamma".
    head.assign(run.substr(0, cut + 1));
    TrimRight(head);
    restStart = cut + 1;
    while (restStart < run.size() && run[restStart] == L' ') ++restStart;
    headWidth = WidthOf(head, head.size());
    return;
  }
  if (lineEmpty) {
    // Cut inside the word before the first character that overflows; keep at least one.
    std::size_t good = 1, bad = 0;
    // A first character that is already too wide is still taken: without that the rest would never
    // get shorter and the loop in ProcessRun would not end.
    if (WidthOf(run, 1) <= room) {
      std::size_t step = 1;
      while (true) {
        const std::size_t probe = std::min(good + step, run.size());
        if (WidthOf(run, probe) > room) {
          bad = probe;
          break;
        }
        good = probe;
        if (probe == run.size()) break;
        step *= 2;
      }
      while (bad > good + 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (WidthOf(run, mid) <= room) good = mid;
        else bad = mid;
      }
    }
    head.assign(run.substr(0, good));
    restStart = good;
    headWidth = WidthOf(head, head.size());
    return;
  }
  // Nothing fits behind the content already on the line. The empty head and a rest starting at 0
  // make ProcessRun end the line and try the whole run again on an empty one.
  head.clear();
  restStart = 0;
  headWidth = 0;
}

void MarkupRenderer::AddLinkArea(int left, int top, int right, int bottom) {
  if (m_measuring || m_style.linkKind == kNoLink) return;
  m_links.push_back(LinkArea{Rect{left, top, right, bottom}, m_style.linkKind, m_linkCounter, m_style.linkTarget});
}

void MarkupRenderer::ProcessRun(std::wstring run, Size& size) {
  Transform(run, m_style.textTransform);
  const int flowWidth = SatSub(m_flow.right, m_flow.left);
  const bool wrapping = m_settings.maxWidth != 0 && flowWidth != 0;
  // The rest of a run that wrapped is the part from `start` on.
  std::size_t start = 0;
  while (start < run.size()) {
    const std::wstring_view rest(run.data() + start, run.size() - start);
    // Widths must be measured without stretched spaces; otherwise the drawing pass would wrap at
    // other places than the measuring pass did.
    m_surface->SetJustification(0, 0);
    const int room = SatSub(flowWidth, SatSub(m_x, m_flow.left));
    const Size extent = MeasureRun(rest, room, wrapping);
    const int y = PlaceTextRun(m_y, extent.cy);

    std::wstring head;
    std::size_t restStart = rest.size();
    int headWidth = extent.cx;
    if (wrapping && extent.cx > room)
      SplitRunToFit(rest, room, m_x == m_lineStartX, head, restStart, headWidth);
    else
      head.assign(rest);

    if (!m_measuring && headWidth != 0) {
      // A width equal to all that remains of the line identifies its last run. Its trailing spaces
      // are removed from the width and the space count, so that the last visible character can
      // reach the right edge.
      if (headWidth == m_remainingWidth && !head.empty() && head.back() == L' ') {
        // The line's last content: its trailing spaces take no part in justification.
        std::wstring trimmed = head;
        TrimRight(trimmed);
        const int trimmedWidth = WidthOf(trimmed, trimmed.size());
        m_remainingSpaces = CountSpaces(trimmed);
        m_remainingWidth = SatSub(m_remainingWidth, SatSub(headWidth, trimmedWidth));
        head.swap(trimmed);
        headWidth = trimmedWidth;
      }
      // The slack is worked out afresh for each run: with the right edge at 300, the pen at 200
      // and 80 still to draw, 20 pixels go to the spaces that are left.
      if (m_line.align == kAlignJustify && m_line.justify == 1)
        m_surface->SetJustification(SatSub(SatSub(m_flow.right, m_x), m_remainingWidth), m_remainingSpaces);
      // The remainder goes down by the unstretched width, since the stored line width was measured
      // that way; the pen moves by the stretched one, measured next.
      m_remainingWidth = SatSub(m_remainingWidth, headWidth);
      const Size drawn = m_surface->MeasureText(head);
      AddLinkArea(m_x, y, SatAdd(m_x, drawn.cx), SatAdd(y, drawn.cy));
      m_surface->DrawText(m_x, y, head);
      m_remainingSpaces -= CountSpaces(head);
      if (m_style.overline)
        m_surface->DrawLine(m_x, y, SatAdd(m_x, drawn.cx), y, m_style.textColour, 1, m_style.weight >= 700 ? 2 : 1);
      headWidth = drawn.cx;
    }
    if (m_measuring) {
      // The line takes the alignment in force at its latest content, so an alignment tag in
      // mid-line applies to the whole line once more content follows.
      m_line.align = m_style.hAlign;
      m_line.spaceCount = SatAdd(m_line.spaceCount, CountSpaces(head));
    }
    m_x = SatAdd(m_x, headWidth);

    if (restStart >= rest.size()) break;
    m_line.justify = 1;
    EndLines(1, size);
    start += restStart;
  }
}

// Opening saves the style in force under the tag's style name. Closing restores it only when that
// name is on top, so in b, i, closing b, closing i the closing b is ignored and the text stays
// bold.
bool MarkupRenderer::PushOrPopStyle(bool opening, const std::wstring& styleName) {
  if (opening) {
    m_styleStack.push_back(m_style);
    m_styleStack.back().name = styleName;
    return true;
  }
  const bool restored = !m_styleStack.empty() && m_styleStack.back().name == styleName;
  if (restored) {
    m_style = std::move(m_styleStack.back());
    m_styleStack.pop_back();
  }
  m_style.name.clear();
  return restored;
}

void MarkupRenderer::ProcessTag(const std::wstring& tag, Size& size) {
  m_style.name.clear();
  std::wstring name, attributes;
  SplitTag(tag, name, attributes);
  const bool closing = !name.empty() && name[0] == L'/';
  if (closing) name.erase(0, 1);
  const auto it = m_tags.find(name);
  if (it == m_tags.end()) return;
  const TagInfo& info = it->second;

  // Tags in this branch act on their name alone, and the closing slash is not looked at: a closing
  // br breaks the line just as an opening one does.
  if (info.styleName.empty()) {
    switch (info.kind) {
      case TagKind::Break:
      case TagKind::Tab: {
        const int count = attributes.empty() ? 1 : ParseLength(1, attributes.substr(1), false, Units());
        if (info.kind == TagKind::Tab) {
          AdvanceToTab(count);
        } else {
          // A written line break ends the line on purpose, so it must not be stretched like a
          // wrapped one.
          m_line.justify = 0;
          EndLines(count, size);
        }
        break;
      }
      case TagKind::Rule:
        ProcessRule(attributes);
        break;
      case TagKind::Bitmap:
      case TagKind::Icon:
      case TagKind::ImageStrip:
        ProcessImage(info.kind, attributes, size);
        break;
      case TagKind::String:
        ProcessString(attributes);
        break;
      default:
        break;
    }
    return;
  }

  if (closing) {
    if (PushOrPopStyle(false, info.styleName)) ApplyFont();
    return;
  }
  // The style is saved before the tag changes it, and the font is applied last so that the metrics
  // match the new style.
  PushOrPopStyle(true, info.styleName);
  ApplyStyledTag(info, attributes);
  ApplyFont();
}

void MarkupRenderer::ApplyStyledTag(const TagInfo& info, const std::wstring& attributes) {
  std::wstring name, value;
  std::size_t pos = 0;
  switch (info.kind) {
    case TagKind::Bold:
      // The weight doubles up to 900: normal 400 becomes 800, and a second b inside it gives 900.
      m_style.weight = std::min(SatMul(m_style.weight, 2), 900);
      break;
    case TagKind::Italic:
      // Nested tags toggle, so an italic word inside italic text stands upright; underline and
      // strikeout work alike.
      m_style.italic = m_style.italic ? 0 : 1;
      break;
    case TagKind::Underline:
      m_style.underline = m_style.underline ? 0 : 1;
      break;
    case TagKind::Strikeout:
      m_style.strikeout = m_style.strikeout ? 0 : 1;
      break;
    case TagKind::Font:
      ApplyFontAttributes(attributes);
      break;
    case TagKind::HAlign:
      m_style.hAlign = info.value;
      break;
    case TagKind::VAlign:
      m_style.vAlign = info.value;
      break;
    case TagKind::RuleTag:
      ApplyStyleRule(info.styleName, m_style);
      break;
    case TagKind::Span:
      while (NextAttribute(attributes, pos, name, value))
        if (name == L"class") ApplyStyleRule(L"." + value, m_style);
      break;
    case TagKind::Anchor:
      // An anchor without attributes is a message link with an empty target. If both href and msg
      // are given, the later one decides.
      m_style.linkKind = kMessageLink;
      m_style.linkTarget.clear();
      while (NextAttribute(attributes, pos, name, value)) {
        if (name == L"href") {
          m_style.linkKind = kAddressLink;
          m_style.linkTarget = value;
        } else if (name == L"msg") {
          m_style.linkKind = kMessageLink;
          m_style.linkTarget = value;
        }
      }
      // Links are numbered from 0 in text order. The link areas carry this number, and comparing
      // it with m_hotLink picks the hover rule.
      ++m_linkCounter;
      ApplyStyleRule(m_linkCounter == m_hotLink ? L"a:hover" : L"a:link", m_style);
      break;
    default:
      break;
  }
}

void MarkupRenderer::ApplyFontAttributes(const std::wstring& attributes) {
  std::wstring name, value;
  std::size_t pos = 0;
  while (NextAttribute(attributes, pos, name, value)) {
    if (name == L"face") {
      m_style.faceName = value;
    } else if (name == L"size") {
      m_style.fontSize = ParseLength(m_style.fontSize, value, true, Units());
    } else if (name == L"color") {
      m_style.textColour = m_colours.enabled ? ParseColour(m_style.textColour, value, m_colours) : m_colours.disabled;
    } else if (name == L"style") {
      // A minus holds for the next known letter only: "b-iu" sets bold, clears italic and sets
      // underline. Unknown letters leave a pending sign in place.
      bool on = true;
      for (wchar_t c : value) {
        switch (c) {
          case L'-': on = false; continue;
          case L'+': on = true; continue;
          case L'b': m_style.weight = on ? 700 : 400; break;
          case L'i': m_style.italic = on; break;
          case L'u': m_style.underline = on; break;
          case L's': m_style.strikeout = on; break;
          case L'o': m_style.overline = on; break;
          default: continue;
        }
        on = true;
      }
    } else if (name == L"weight") {
      // The weight is worked out on a fresh style, so it starts from 400 and not from the weight
      // in force, and no other property can change.
      TextStyle scratch;
      ApplyProperty(L"font-weight", value, scratch, m_colours, Units());
      m_style.weight = scratch.weight;
    } else if (name == L"bkgnd") {
      if (value == L"transparent" || !m_colours.enabled) {
        m_style.backgroundMode = kTransparent;
      } else {
        m_style.backgroundMode = kOpaque;
        m_style.backgroundColour = ParseColour(m_style.backgroundColour, value, m_colours);
      }
    }
  }
}

void MarkupRenderer::ProcessRule(const std::wstring& attributes) {
  // Works on a copy, so the hr rule and the attributes do not affect the text that follows.
  TextStyle rule = m_style;
  rule.borderWidth = 1;
  ApplyStyleRule(L"hr", rule);
  int width = 100;
  bool percent = true;
  std::wstring name, value;
  std::size_t pos = 0;
  while (NextAttribute(attributes, pos, name, value)) {
    if (name == L"width") {
      percent = !value.empty() && value.back() == L'%';
      width = ParseLength(100, value, false, Units());
    } else if (name == L"size") {
      rule.borderWidth = ParseLength(rule.borderWidth, value, false, Units());
    } else if (name == L"color") {
      rule.textColour = m_colours.enabled ? ParseColour(rule.textColour, value, m_colours) : m_colours.disabled;
    }
  }
  if (m_measuring) {
    // A percentage cannot be resolved before the flow's width is known, so the rule counts as one
    // pixel and its share is noted in the line for RenderFlow and BeginLine to add.
    if (percent) m_line.rulePercent = SatAdd(m_line.rulePercent, width);
    // The line leaves 8 pixels around the rule, so a rule 1 thick makes a line at least 9 high;
    // drawn at y 100, it lies at 104.
    m_line.ascent = std::max(m_line.ascent, SatAdd(rule.borderWidth, 8));
    m_line.align = m_style.hAlign;
    m_x = SatAdd(m_x, percent ? 1 : width);
    return;
  }
  const int drawn = percent ? MulDiv(SatSub(m_flow.right, m_flow.left), width, 100) : width;
  const int middle = SatAdd(m_y, m_line.ascent / 2);
  m_surface->DrawLine(m_x, middle, SatAdd(m_x, drawn), middle, rule.textColour, 1, rule.borderWidth);
  m_x = SatAdd(m_x, drawn);
}

}  // namespace html

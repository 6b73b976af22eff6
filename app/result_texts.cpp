/*
 * Turns the results of one run into three parallel outputs: an HTML page, tab-separated plain text
 * and BBCode for forums. BuildResultTexts drives it: board and dead cards first, then the column
 * headers, then the rows of each seat, with every step appending to the same output strings.
 * Column labels and widths are worked out once and shared by headers and rows, which is what lines
 * up the BBCode columns. Helpers at the top prepare ranges, cards and blanks for the format that
 * needs them.
 */
#include "app/result_texts.h"

#include <cmath>

#include "controls/html/html_text.h"
#include "core/cardtext.h"
#include "string_table.h"

namespace {

// Every comma followed by exactly one blank: "AA,KK ,  QQ" gives "AA, KK , QQ".
CString NormaliseRangeCommas(CString range) {
  // Replace does not look again at what it has just written, so each pass takes one blank from
  // behind a comma; two blanks need both passes before the last line puts one back.
  range.Replace(L", ", L",");
  range.Replace(L", ", L",");
  range.Replace(L",", L", ");
  return range;
}

// The equity the texts show for a seat (in run order) on a street (0: preflop or the board as
// entered, 1 to 3: flop, turn, river): win + tie for Omaha Hi, the equity array for Hi/Lo.
double ResultEquity(const double (*results)[kMaxSeats], bool hiLo, int street, int seat) {
  if (hiLo) return results[HiLoArray(street, kHiLoEquity)][seat];
  // Hi runs hold two arrays per street, wins then ties: street 3 reads arrays 6 and 7.
  return results[2 * street][seat] + results[2 * street + 1][seat];
}

// Range texts are the user's own: "<" and "&" must show as typed on the page.
CString ForHtml(const CString& text) {
  // Only the page gets the escaped copy; the plain text and the BBCode take the range unescaped.
  return CString(html::EscapeText(std::wstring_view(text.GetString(), text.GetLength())).c_str());
}

constexpr wchar_t kNoBreakSpace[] = L"\u00A0";

CString LoadLabel(UINT id) {
  CString text;
  // A string that cannot be loaded gives an empty label, and the column then falls back to its
  // least width.
  if (!text.LoadString(id)) text.Empty();
  return text;
}

// "Board:" stays, "Dead cards" becomes "Dead cards:".
CString WithColon(CString label) {
  label.TrimRight();
  // The empty test comes first because it guards the index of the last character; an empty label
  // becomes a lone colon.
  if (label.IsEmpty() || label[label.GetLength() - 1] != L':') label += L':';
  return label;
}

CString CardImages(const CString& cards, int gaps, const CString& module) {
  return CString(FormatHandAsCardImages(std::wstring_view(cards.GetString(), cards.GetLength()), gaps,
                                        std::wstring_view(module.GetString(), module.GetLength()))
                     .c_str());
}

// Forum suit symbols; "d" first, since the later names hold no suit letter that is still to come.
CString WithSuitSymbols(CString cards) {
  // "Ah7d" becomes "Ah7:diamond:" and then "A:heart:7:diamond:". Were "s" replaced before "d", the
  // d inside ":spade:" would be replaced as well. Only lower-case suit letters match.
  cards.Replace(L"d", L":diamond:");
  cards.Replace(L"h", L":heart:");
  cards.Replace(L"s", L":spade:");
  cards.Replace(L"c", L":club:");
  return cards;
}

// A BBCode line keeps its columns in a proportional forum font only with no-break spaces.
void AppendBBLine(CString& bb, CString line) {
  // Seat rows append their range after this call, straight to the BBCode, so that its blanks stay
  // ordinary and a long range can still wrap.
  line.Replace(L" ", kNoBreakSpace);
  bb += line;
}

// Only the first count entries are filled. Their order is the order in which the seat writers
// print their values, with equity first, so a column added or moved here must change there too.
struct Columns {
  int count;
  CString labels[6];
  int widths[6];
};

Columns MakeColumns(const ResultInput& in) {
  const ResultLabels& l = in.labels;
  Columns c{};
  if (in.hiLo) {
    c.count = 6;
    // Same order as values 0 to 5 in WriteSeatHiLo.
    const CString labels[6] = {l.equity, l.scoops, l.winsHi, l.tiesHi, l.winsLo, l.tiesLo};
    for (int i = 0; i < 6; ++i) c.labels[i] = labels[i];
  } else {
    c.count = 3;
    c.labels[0] = l.equity;
    c.labels[1] = l.wins;
    c.labels[2] = l.ties;
  }
  // Room for the digits of a percentage without its sign: "45.30" takes five places and "100.00"
  // six. A four-letter label thus gets width 5 in Hi/Lo and 6 in Hi, while a longer label widens
  // its column.
  const int least = in.hiLo ? 5 : 6;
  for (int i = 0; i < c.count; ++i) c.widths[i] = std::max(c.labels[i].GetLength(), least);
  return c;
}

// Appends the card row of the page, also when the board is empty. It trims dead in place, and
// BuildResultTexts passes that same string on to WriteBoardLines, so this call has to come first.
void WriteBoardRow(const ResultInput& in, const CString& boardLabel, const CString& deadLabel, CString& dead,
                   CString& html) {
  const CString images = CardImages(in.board, 1, in.imageModule);
  if (!dead.IsEmpty()) {
    // The spans must add up to the table's columns: name, values, hand count and range. That is 6
    // for Hi (1 + 3 + 2 here, 1 + 5 without dead cards) and 9 for Hi/Lo (1 + 6 + 2, or 1 + 8).
    html += in.hiLo ? L"<tr>\n   <td></td>\n   <td colspan=6>\n" : L"<tr>\n   <td></td>\n   <td colspan=3>\n";
    html += L"<b>" + boardLabel + L"</b><br>" + images + L"   </td>\n";
    html += L"   <td colspan=2 WIDTH=100%%>\n";
    dead.TrimRight();
    html += L"<b>" + deadLabel + L"</b><br>" + CardImages(dead, 0, in.imageModule) + L"   </td>\n</tr>\n";
  } else {
    html += in.hiLo ? L"<tr>\n   <td></td>\n   <td colspan=8>\n" : L"<tr>\n   <td></td>\n   <td colspan=5>\n";
    html += L"<b>" + boardLabel + L"</b><br>" + images + L"   </td>\n</tr>\n";
  }
}

void WriteBoardLines(const ResultInput& in, const CString& boardLabel, const CString& deadLabel, const CString& dead,
                     CString& text, CString& bb) {
  // These tags stay open across the headers and all seat rows; BuildResultTexts closes them after
  // the last seat.
  bb += L"[FONT=courier new][SIZE=12]\r\n";
  if (!in.board.IsEmpty()) {
    text.AppendFormat(L"%s %s\r\n", boardLabel, in.board);
    CString board = in.board;
    // Sets turn and river apart, counting two characters per card without blanks. The later
    // position goes first so that it does not shift the earlier one: "AhKd7c2s9h" is split after 8
    // and then after 6 characters, giving flop, turn and river.
    if (board.GetLength() > 8) board.Insert(8, kNoBreakSpace);
    if (board.GetLength() > 6) board.Insert(6, kNoBreakSpace);
    bb.AppendFormat(L"[b]%s [/b]%s\r\n", boardLabel, WithSuitSymbols(board));
  }
  if (!dead.IsEmpty()) {
    text.AppendFormat(L"%s %s\r\n", deadLabel, dead);
    bb.AppendFormat(L"[b]%s [/b]%s\r\n", deadLabel, WithSuitSymbols(dead));
  }
}

// Writes the column titles to all three outputs. The hand count and the range have no title.
void WriteHeaders(const ResultInput& in, const Columns& c, CString& html, CString& text, CString& bb) {
  html += L"<tr>\t<td class=w></td>\t<td class=w align=center><b>" + c.labels[0];
  for (int i = 1; i < c.count; ++i) html += L"</b></td>\t<td class=w align=center><b>" + c.labels[i];
  html += L"</b></td>\t<td class=w></td></tr>\n";
  CString pattern, line;
  if (in.hiLo) {
    text.AppendFormat(L"\t\t%s\t%s\t%s\t%s\t%s\t%s\r\n", c.labels[0], c.labels[1], c.labels[2], c.labels[3],
                      c.labels[4], c.labels[5]);
    // Built in two steps: the first Format puts the width into the pattern, so width 5 turns
    // "%%%0ds" into "%5s", and the second fills in the labels. The two blanks between titles match
    // the percent sign and the blank between values in the rows.
    pattern.Format(in.allStreets ? L"[b]              %%%0ds  %%%0ds  %%%0ds  %%%0ds  %%%0ds  %%%0ds[/b]\n"
                                 : L"[b]      %%%0ds  %%%0ds  %%%0ds  %%%0ds  %%%0ds  %%%0ds[/b]\n",
                   c.widths[0], c.widths[1], c.widths[2], c.widths[3], c.widths[4], c.widths[5]);
    line.Format(pattern, c.labels[0], c.labels[1], c.labels[2], c.labels[3], c.labels[4], c.labels[5]);
  } else {
    text.AppendFormat(L"\t\t%s\t%s\t%s\r\n", c.labels[0], c.labels[1], c.labels[2]);
    // The leading blanks stand for the name column. On one street, 7 blanks and width 6 end at
    // place 13, just like a row's name (5), blank, number (6) and percent sign. The wider indent
    // also leaves room for the street name.
    pattern.Format(in.allStreets ? L"[b]              %%%0ds  %%%0ds  %%%0ds[/b]\n"
                                 : L"[b]       %%%0ds  %%%0ds  %%%0ds[/b]\n",
                   c.widths[0], c.widths[1], c.widths[2]);
    line.Format(pattern, c.labels[0], c.labels[1], c.labels[2]);
  }
  AppendBBLine(bb, line);
}

// One seat of Omaha Hi: one row, or a Preflop row and the three street rows.
void WriteSeatHi(const ResultInput& in, const Columns& c, int k, CString& html, CString& text, CString& bb) {
  // Alternates from seat to seat. The text brings its own leading blank, so it can follow "<td"
  // directly whether it is empty or not.
  const CString cls = (k % 2) ? L" class=w" : L"";
  const CString range = NormaliseRangeCommas(in.seatTexts[k]);
  const CString rangeHtml = ForHtml(range);
  const CString& pos = in.positions[k];
  const int count = in.handCounts[k];
  const int* w = c.widths;
  // These use the same array layout as ResultEquity, so the equity shown is the sum of the two
  // values printed beside it.
  auto win = [&](int street) { return in.results[2 * street][k]; };
  auto tie = [&](int street) { return in.results[2 * street + 1][k]; };
  CString pattern, line;
  if (!in.allStreets) {
    const double eq = ResultEquity(in.results, false, 0, k);
    // Each cell takes cls ahead of its own value. The arguments are matched to the pattern by
    // position alone, so a cell added or dropped needs both changed together.
    html.AppendFormat(L"<tr><td%s>&nbsp;<b>%s</b>&nbsp;</td>\t<td%s align=right><font color=red style=b>&nbsp;%0.2lf%%&nbsp;</font></td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%d&nbsp;</td>\t<td%s WIDTH=100%%>&nbsp;{ %s }&nbsp;</td></tr>\n",
                      cls, pos, cls, eq, cls, win(0), cls, tie(0), cls, count, cls, rangeHtml);
    text.AppendFormat(L"%s:\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t{ %s }\r\n", pos, eq, win(0), tie(0), range);
    // The first Format only sets widths: with 6, "%%%0d.2lf%%%%" becomes "%6.2lf%%", which prints
    // 45.3 as " 45.30%". The doubled percent signs are there to survive both passes.
    pattern.Format(L"[b]%%-5s[/b] [COLOR=#FF0000]%%%0d.2lf%%%%[/COLOR] %%%0d.2lf%%%% %%%0d.2lf%%%% {", w[0], w[1], w[2]);
    line.Format(pattern, pos, eq, win(0), tie(0));
    AppendBBLine(bb, line);
    // The range stays out of the pattern and of AppendBBLine, which would make its blanks
    // unbreakable.
    bb.AppendFormat(L" %s }\r\n", range);
    return;
  }
  // With all streets shown, street 0 is the preflop row; it alone carries the hand count and the
  // range.
  const double eq = ResultEquity(in.results, false, 0, k);
  html.AppendFormat(L"<tr><td%s align=right>&nbsp;<b>%s:</b>&nbsp;%s&nbsp;</td>\t<td%s align=right><font color=red style=b>&nbsp;%0.2lf%%&nbsp;</font></td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%d&nbsp;</td>\t<td%s WIDTH=100%%>{ %s }</td></tr>\n",
                    cls, pos, in.labels.preflop, cls, eq, cls, win(0), cls, tie(0), cls, count, cls, rangeHtml);
  text.AppendFormat(L"%s:\t%s\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t{ %s }\r\n", pos, in.labels.preflop, eq, win(0), tie(0),
                    range);
  // The colon belongs to the padded name: "BB:" is filled up to four places.
  pattern.Format(L"[b]%%-4s[/b] %%s [COLOR=#FF0000]%%%0d.2lf%%%%[/COLOR] %%%0d.2lf%%%% %%%0d.2lf%%%% {", w[0], w[1],
                 w[2]);
  line.Format(pattern, pos + L":", in.labels.preflop, eq, win(0), tie(0));
  AppendBBLine(bb, line);
  bb.AppendFormat(L" %s }\r\n", range);
  // Indexed by street number. Entry 0 only keeps the others in place, since the preflop row is
  // already written.
  const CString labels[4] = {in.labels.preflop, in.labels.flop, in.labels.turn, in.labels.river};
  // Twelve places equal the name (4), a blank and a preflop label of seven letters, so the street
  // values stand below those of the preflop row when that label has seven letters.
  pattern.Format(L"%%12s [COLOR=#FF0000]%%%0d.2lf%%%%[/COLOR] %%%0d.2lf%%%% %%%0d.2lf%%%%\r\n", w[0], w[1], w[2]);
  for (int s = 1; s < 4; ++s) {
    const double streetEq = ResultEquity(in.results, false, s, k);
    // The last two cells stay without a value but are still written, so that the row fills all
    // columns and keeps its seat's class.
    html.AppendFormat(L"<tr><td%s align=right>&nbsp;%s&nbsp;</td>\t<td%s align=right><font color=red style=b>&nbsp;%0.2lf%%&nbsp;</font></td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;</td>\t<td%s></td></tr>\n",
                      cls, labels[s], cls, streetEq, cls, win(s), cls, tie(s), cls, cls);
    text.AppendFormat(L"\t%s\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\r\n", labels[s], streetEq, win(s), tie(s));
    line.Format(pattern, labels[s], streetEq, win(s), tie(s));
    AppendBBLine(bb, line);
  }
}

// One seat of Omaha Hi/Lo: six values per row, the equity array used as it is.
void WriteSeatHiLo(const ResultInput& in, const Columns& c, int k, CString& html, CString& text, CString& bb) {
  const CString cls = (k % 2) ? L" class=w" : L"";
  const CString range = NormaliseRangeCommas(in.seatTexts[k]);
  const CString rangeHtml = ForHtml(range);
  const CString& pos = in.positions[k];
  const int count = in.handCounts[k];
  const int* w = c.widths;
  // HiLoArray maps a street and a value number to the array; values 0 to 5 follow the column order
  // of MakeColumns.
  auto v = [&](int street, int value) { return in.results[HiLoArray(street, value)][k]; };
  CString pattern, line;
  if (!in.allStreets) {
    // Value 0, the equity, is the one in red. As in the Hi rows, cls and the values alternate
    // strictly in the order of the cells.
    html.AppendFormat(L"<tr><td%s align=right>&nbsp;<b>%s</b></td>\t<td%s align=right><font color=red style=b>&nbsp;%0.2lf%%&nbsp;</font></td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%d&nbsp;</td>\t<td%s WIDTH=100%%>{ %s }</td></tr>\n",
                      cls, pos, cls, v(0, 0), cls, v(0, 1), cls, v(0, 2), cls, v(0, 3), cls, v(0, 4), cls, v(0, 5),
                      cls, count, cls, rangeHtml);
    text.AppendFormat(L"%s:\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t{ %s }\r\n", pos, v(0, 0),
                      v(0, 1), v(0, 2), v(0, 3), v(0, 4), v(0, 5), range);
    // The name gets four places here and five in the Hi row, matching the header's 6 leading
    // blanks: 4 + 1 + 5 + 1 and 6 + 5 both end at place 11.
    pattern.Format(L"[b]%%-4s[/b] [COLOR=#FF0000]%%%0d.2lf%%%%[/COLOR] %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% {",
                   w[0], w[1], w[2], w[3], w[4], w[5]);
    line.Format(pattern, pos, v(0, 0), v(0, 1), v(0, 2), v(0, 3), v(0, 4), v(0, 5));
    AppendBBLine(bb, line);
    bb.AppendFormat(L" %s }\r\n", range);
    return;
  }
  html.AppendFormat(L"<tr><td%s align=right>&nbsp;<b>%s:</b>&nbsp;%s&nbsp;</td>\t<td%s align=right><font color=red style=b>&nbsp;%0.2lf%%&nbsp;</font></td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%d&nbsp;</td>\t<td%s WIDTH=100%%>{ %s }</td></tr>\n",
                    cls, pos, in.labels.preflop, cls, v(0, 0), cls, v(0, 1), cls, v(0, 2), cls, v(0, 3), cls,
                    v(0, 4), cls, v(0, 5), cls, count, cls, rangeHtml);
  text.AppendFormat(L"%s:\t%s\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t{ %s }\r\n", pos,
                    in.labels.preflop, v(0, 0), v(0, 1), v(0, 2), v(0, 3), v(0, 4), v(0, 5), range);
  // Same layout as the single row, with the preflop label between name and values; the header
  // makes up for it with 14 leading blanks.
  pattern.Format(L"[b]%%-4s[/b] %%s [COLOR=#FF0000]%%%0d.2lf%%%%[/COLOR] %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% {",
                 w[0], w[1], w[2], w[3], w[4], w[5]);
  line.Format(pattern, pos + L":", in.labels.preflop, v(0, 0), v(0, 1), v(0, 2), v(0, 3), v(0, 4), v(0, 5));
  AppendBBLine(bb, line);
  bb.AppendFormat(L" %s }\r\n", range);
  const CString labels[4] = {in.labels.preflop, in.labels.flop, in.labels.turn, in.labels.river};
  // Built once for the three street rows, since the widths do not change. It ends the line itself,
  // as no range follows.
  pattern.Format(L"%%12s [COLOR=#FF0000]%%%0d.2lf%%%%[/COLOR] %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%% %%%0d.2lf%%%%\r\n",
                 w[0], w[1], w[2], w[3], w[4], w[5]);
  for (int s = 1; s < 4; ++s) {
    html.AppendFormat(L"<tr><td%s align=right>&nbsp;%s&nbsp;</td>\t<td%s align=right><font color=red style=b>&nbsp;%0.2lf%%&nbsp;</font></td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right>&nbsp;%0.2lf%%&nbsp;</td>\t<td%s align=right></td>\t<td%s WIDTH=100%%></td></tr>\n",
                      cls, labels[s], cls, v(s, 0), cls, v(s, 1), cls, v(s, 2), cls, v(s, 3), cls, v(s, 4), cls,
                      v(s, 5), cls, cls);
    // The leading tab leaves the name column empty, so the street label falls under the preflop
    // label.
    text.AppendFormat(L"\t%s\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\t%0.2lf%%\r\n", labels[s], v(s, 0),
                      v(s, 1), v(s, 2), v(s, 3), v(s, 4), v(s, 5));
    line.Format(pattern, labels[s], v(s, 0), v(s, 1), v(s, 2), v(s, 3), v(s, 4), v(s, 5));
    AppendBBLine(bb, line);
  }
}

}  // namespace

// Nothing is cached, so each call reads the string table anew.
ResultLabels LoadResultLabels() {
  ResultLabels l;
  l.board = LoadLabel(IDS_BOARD);
  l.dead = LoadLabel(IDS_DEAD_CARDS);
  l.preflop = LoadLabel(IDS_PREFLOP);
  l.flop = LoadLabel(IDS_FLOP);
  l.turn = LoadLabel(IDS_TURN);
  l.river = LoadLabel(IDS_RIVER);
  l.equity = LoadLabel(IDS_EQUITY);
  l.wins = LoadLabel(IDS_WINS);
  l.ties = LoadLabel(IDS_TIES);
  l.scoops = LoadLabel(IDS_SCOOPS);
  l.winsHi = LoadLabel(IDS_WINS_HI);
  l.tiesHi = LoadLabel(IDS_TIES_HI);
  l.winsLo = LoadLabel(IDS_WINS_LO);
  l.tiesLo = LoadLabel(IDS_TIES_LO);
  return l;
}

// Without results all three texts come back empty. With results but no seats, the page holds an
// empty table, the plain text only the home page line, and the BBCode nothing.
ResultTexts BuildResultTexts(const ResultInput& in) {
  ResultTexts out;
  if (!in.results) return out;
  // The upper bound protects the per-seat arrays of the input, which the row writers index without
  // a check of their own.
  const int seats = std::clamp(in.seatCount, 0, static_cast<int>(kMaxSeats));
  // The style sheet goes in as it is, so any style tag it needs must already be part of it.
  out.html = L"<html><head>\n\n" + in.css + L"</head><body>\n";
  out.text = in.homePageUrl + L"\r\n";
  out.html += L"<table BORDER=0 WIDTH=100%>";
  if (seats > 0) {
    const CString boardLabel = WithColon(in.labels.board);
    const CString deadLabel = WithColon(in.labels.dead);
    // A working copy, because the input is const and WriteBoardRow trims the string.
    CString dead = in.dead;
    WriteBoardRow(in, boardLabel, deadLabel, dead, out.html);
    WriteBoardLines(in, boardLabel, deadLabel, dead, out.text, out.bbCode);
    // Worked out once so that the header and every seat row use the same widths.
    const Columns columns = MakeColumns(in);
    WriteHeaders(in, columns, out.html, out.text, out.bbCode);
    for (int k = 0; k < seats; ++k) {
      if (in.hiLo)
        WriteSeatHiLo(in, columns, k, out.html, out.text, out.bbCode);
      else
        WriteSeatHi(in, columns, k, out.html, out.text, out.bbCode);
    }
    out.bbCode += L"[/SIZE][/FONT]\n";
  }
  out.html += L"</table>";
  out.html += L"\n</body>\n</html>";
  return out;
}

// Joins the ticked streets into one string without blanks: "Ah Kd 7c" and "2s" give "AhKd7c2s".
// Text in an unticked field is ignored, and with nothing ticked the board is empty.
CString ResultBoardText(const CString& flop, bool flopTicked, const CString& turn, bool turnTicked,
                        const CString& river, bool riverTicked) {
  CString board = flopTicked ? flop : CString();
  if (turnTicked && !turn.IsEmpty()) board += L" " + turn;
  if (riverTicked && !river.IsEmpty()) board += L" " + river;
  board.TrimRight();
  // Also removes blanks typed inside a field; WriteBoardLines counts on this when it splits the
  // board at fixed positions.
  board.Remove(L' ');
  return board;
}

// True when none of the inspected values is NaN or infinite. Null results give false, while zero
// arrays or seats give true because nothing is inspected. Seats are capped at kMaxSeats, but
// arrays is taken as given and must not exceed what results holds.
bool ResultsAreFinite(const double (*results)[kMaxSeats], int arrays, int seatCount) {
  if (!results) return false;
  for (int a = 0; a < arrays; ++a)
    for (int k = 0; k < seatCount && k < kMaxSeats; ++k)
      if (!std::isfinite(results[a][k])) return false;
  return true;
}

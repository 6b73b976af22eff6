// What the hand analysis dialogs' tests share: cards named by their texts on a dialog's grids,
// clicks on them, and the facts the class table itself gives for a hand, written out here from
// the table's record (not through the dialogs' formatting).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/omaha_app.h"
#include "colour_checks.h"
#include "controls/html/html_tooltip.h"
#include "core/handbase.h"
#include "gui_harness.h"

namespace handtest {

// The grid button of a card text ("Ah") in the grid whose ids start at first.
inline HWND CardButton(HWND dialog, int first, const wchar_t* card) {
  static const std::wstring ranks = L"AKQJT98765432", suits = L"dhsc";
  const size_t rank = ranks.find(card[0]), suit = suits.find(card[1]);
  if (rank == std::wstring::npos || suit == std::wstring::npos) return nullptr;
  return ::GetDlgItem(dialog, first + 13 * static_cast<int>(suit) + static_cast<int>(rank));
}
// Clicks each card of a text of two-letter cards, as the button takes a click.
inline void ClickCards(HWND dialog, int first, const std::wstring& cards) {
  for (size_t i = 0; i + 1 < cards.size(); i += 2) {
    HWND button = CardButton(dialog, first, cards.substr(i, 2).c_str());
    ASSERT_NE(button, nullptr) << "no button for " << std::string(cards.begin() + i, cards.begin() + i + 2);
    ::SendMessageW(button, BM_CLICK, 0, 0);
  }
}
// For its lifetime, the application's card sheet is one colour in every cell (the grids draw
// the application's pictures).
class PlainCardSheet {
 public:
  PlainCardSheet(COmahaVantornApp& app, COLORREF colour) : app_(app), real_(app.m_cardStripBitmap.Detach()) {
    const std::uint32_t pixel = (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
    const std::vector<std::uint32_t> cells(337 * 393, pixel);
    EXPECT_TRUE(app_.m_cardStripBitmap.CreateBitmap(337, 393, 1, 32, cells.data()));
  }
  ~PlainCardSheet() {
    app_.m_cardStripBitmap.DeleteObject();
    app_.m_cardStripBitmap.Attach(real_);
  }

 private:
  COmahaVantornApp& app_;
  HGDIOBJ real_;
};
// Each card, named by the first id of its grid and its text, draws mostly in the colour.
inline void ExpectCardsDrawnIn(HWND dialog, COLORREF colour, std::initializer_list<std::pair<int, const wchar_t*>> cards) {
  for (const auto& [first, card] : cards)
    EXPECT_EQ(gui::ColourName(gui::DominantColour(CardButton(dialog, first, card))), gui::ColourName(colour))
        << "grid " << first << ", card " << std::string(card, card + 2);
}
// A quick second click on a card, as the mouse gives it: the owner-drawn button reports it as a
// double click only.
inline void DoubleClickCard(HWND dialog, int first, const wchar_t* card) {
  HWND button = CardButton(dialog, first, card);
  ASSERT_NE(button, nullptr);
  const LPARAM at = MAKELPARAM(5, 5);
  ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(button, WM_LBUTTONUP, 0, at);
  ::SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::SendMessageW(button, WM_LBUTTONUP, 0, at);
}
inline std::wstring Text(HWND dialog, int id) { return gui::WindowText(::GetDlgItem(dialog, id)); }

inline std::wstring Printf(const wchar_t* format, double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, format, value);
  return buffer;
}

// The background of a result field for its text, on the scale around the fair share of a pot
// of `seats` players: white when empty, red at 0, red to yellow up to the fair share, yellow to
// green above it.
inline COLORREF ScaleColour(const std::wstring& text, int seats) {
  if (text.empty()) return RGB(255, 255, 255);
  const double fair = seats >= 2 && seats <= 10 ? 100.0 / seats : 50.0;
  const double value = std::wcstod(text.c_str(), nullptr);
  if (value == 0) return RGB(255, 0, 0);
  if (value <= fair) return RGB(255, static_cast<int>(value * 255 / fair) & 0xFF, 0);
  return RGB(static_cast<int>(255 - (value - fair) * 255 / (100 - fair)) & 0xFF, 255, 0);
}

// The colour a field of the dialog shows, by name.
inline std::string FieldColour(HWND dialog, int id) { return gui::ColourName(gui::DominantColour(::GetDlgItem(dialog, id))); }

// The nine class equity fields from `first` (a hand against 1 to 9 random hands) each show the
// colour of their value for k + 2 players; `filled` tells whether they should hold values.
inline void ExpectClassEquityColours(HWND dialog, int first, bool filled) {
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE("field " + std::to_string(first + k));
    const std::wstring text = Text(dialog, first + k);
    EXPECT_EQ(text.empty(), !filled);
    EXPECT_EQ(FieldColour(dialog, first + k), gui::ColourName(ScaleColour(text, k + 2)));
  }
}

// A class's facts as the class table holds them.
struct ExpectedFacts {
  std::wstring rankType, suitType, combos, straightShapes, straightFlushShapes, points;
  std::wstring equity[10], rank[10];
};
inline ExpectedFacts FactsOf(const std::wstring& hand, bool hiLo) {
  ExpectedFacts facts;
  const HandClassRecord* record = GetOmahaApp()->m_handBase.FindClassRecord(hand);
  if (!record) {
    for (auto& rank : facts.rank) rank = L"- / 16432";
    return facts;
  }
  static const wchar_t* const kRankNames[] = {L"XXXX", L"XXXY", L"XXYY", L"XXYZ", L"XYZR"};
  static const wchar_t* const kSuitNames[] = {L"aaaa", L"aaab", L"aabb", L"aabc", L"abcd"};
  facts.rankType = kRankNames[record->rankPattern];
  facts.suitType = kSuitNames[record->suitPattern];
  facts.combos = std::to_wstring(record->comboCount);
  facts.straightShapes = std::to_wstring(record->straightShapes);
  facts.straightFlushShapes = std::to_wstring(record->straightFlushShapes);
  facts.points = Printf(L"%.1f", record->points);
  for (int k = 0; k < 10; ++k) {
    const int hundredths = hiLo ? record->stats[kStatEqHiLo][k] : record->stats[kStatWin][k] + record->stats[kStatSplit][k];
    facts.equity[k] = Printf(L"%.2f%%", hundredths / 100.0);
    const int position = hiLo ? record->stats[kStatPosHiLo][k] : record->stats[kStatPos][k];
    facts.rank[k] = L"\x1b" L"E" + std::to_wstring(position + 1) + L"\x1b" L"F / 16432";
  }
  return facts;
}

// The ids of one set of fact controls.
struct FactIds {
  int rankType, suitType, combos, straightShapes, straightFlushShapes, points, equityFirst, rankFirst, outsideRank;
};
constexpr FactIds kHand1Ids = {1270, 1271, 1073, 1075, 1077, 1079, 1210, 1150, 1159};
constexpr FactIds kHand2Ids = {1272, 1273, 1451, 1082, 1084, 1085, 1225, 1250, 1259};

// The shown facts equal the class table's (empty ones for an incomplete hand).
inline void ExpectFactsShown(HWND dialog, const FactIds& ids, const ExpectedFacts& facts, const std::wstring& what) {
  SCOPED_TRACE(std::string(what.begin(), what.end()));
  EXPECT_EQ(Text(dialog, ids.rankType), facts.rankType);
  EXPECT_EQ(Text(dialog, ids.suitType), facts.suitType);
  EXPECT_EQ(Text(dialog, ids.combos), facts.combos);
  EXPECT_EQ(Text(dialog, ids.straightShapes), facts.straightShapes);
  EXPECT_EQ(Text(dialog, ids.straightFlushShapes), facts.straightFlushShapes);
  EXPECT_EQ(Text(dialog, ids.points), facts.points);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(Text(dialog, ids.equityFirst + k), facts.equity[k]) << "against " << k + 1;
    EXPECT_EQ(Text(dialog, ids.rankFirst + k), facts.rank[k]) << "against " << k + 1;
  }
  EXPECT_EQ(Text(dialog, ids.outsideRank), facts.rank[9]) << "the outside ranking";
}

// The text the dialog gives a tool of its tooltip when the tip is about to show; the tool's
// text was "kept" before.
inline std::wstring TipShowing(HWND dialog, CPPToolTip& tooltip, int controlId) {
  PPToolInfo tool;
  tool.id = static_cast<UINT>(controlId);
  tool.text = L"kept";
  POINT point = {0, 0};
  PPToolTipShowing note = {};
  note.hdr.hwndFrom = tooltip.GetSafeHwnd();
  note.hdr.idFrom = 0;
  note.hdr.code = TIPN_SHOWING;
  note.toolWnd = ::GetDlgItem(dialog, controlId);
  note.point = &point;
  note.tool = &tool;
  ::SendMessageW(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
  return std::wstring(tool.text);
}

}  // namespace handtest

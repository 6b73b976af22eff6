#pragma once
// Which starting hands a range item stands for: its four card positions
// matched against a hand's cards in any order, then its filters.

#include "core/bitarray.h"

#include <string_view>

class COmahaBase;

// Positions of one nonzero group hold one suit, positions of different groups
// different suits; positions outside brackets (group 0) are free. 1 or 0.
int CheckBracketSuits(int bracketedCount, const int groups[4], const int suits[4]);

// The hands of one item text, through the base's selection as scratch.
void SelectRangeItem(CBitArray& out, COmahaBase& base, std::wstring_view itemText);

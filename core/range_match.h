#pragma once
// Which starting hands a range item stands for: its four card positions
// matched against a hand's cards in any order, then its filters.

#include "core/bitarray.h"

#include <string_view>

class COmahaBase;

// The hands of one item text, through the base's selection as scratch.
void SelectRangeItem(CBitArray& out, COmahaBase& base, std::wstring_view itemText);

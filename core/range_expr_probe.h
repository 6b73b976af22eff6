#pragma once
// The two passes of an expression and the scanners they share, on their own, for checks of
// postfix texts, of an evaluator given a postfix text it did not get from the converter, and of
// where an operator or an item ends.

#include "core/range_expr.h"

#include <string>
#include <string_view>

// The operator row (1..4) of the leading run of operator characters, or -1.
int MatchRangeOperator(std::string_view text);
// Length of the leading run of item characters.
int CountItemChars(std::string_view text);

// Checks the text and writes the postfix form (each token preceded by a blank).
// Besides well-formed parentheses, operators and items it checks that the
// expression evaluates to exactly one operand within the operand limit, so that
// a text that passes here also evaluates.
int ConvertRangeToPostfix(std::string_view text, std::string& postfix, std::wstring_view randomWord);
int EvaluatePostfixRange(std::string_view postfix, CBitArray& out, const RangeItemSelector& select);

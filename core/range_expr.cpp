/*
 * Evaluates a set expression over hands in two passes. The first turns the infix text into postfix
 * with an operator stack and parses each item as a check; the second runs the postfix over a small
 * fixed stack of hand sets and asks a callback for the set of each item. Both passes find their
 * tokens with the same scanners and operator table, so they agree on where a token ends. While
 * writing, the first pass counts the operands the second will hold, and so reports a missing,
 * stray or eleventh operand before a set is built.
 */
#include "core/range_expr.h"

#include <new>
#include <vector>

// "!" binds loosest, so "AA**!KK**,QQ**" takes both KK** and QQ** away from AA**. "|" and ","
// share 15 and group from the left. EvaluatePostfixRange tests for rows 3 and 4 by number, so the
// rows cannot be reordered alone.
const RangeOperatorRow g_rangeOperatorTable[5] = {
    {",|&!", -1},
    {"|", 15},
    {",", 15},
    {"&", 14},
    {"!", 13},
};

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsOperatorChar(char c) {
    for (const char* p = g_rangeOperatorTable[0].text; *p; ++p) {
        if (*p == c) return true;
    }
    return false;
}

bool IsItemChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '.': case '+': case '-': case '[': case ']':
        case '*': case '%': case ':': case '/':
            return true;
        default:
            return false;
    }
}

std::wstring Widen(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Builds the postfix text and follows the operand count the evaluation will have.
class PostfixWriter {
public:
    explicit PostfixWriter(std::string& out) : m_out(out) { m_out.clear(); }

    // The depth rises as the evaluator's push would raise it. The text is written before the limit
    // is checked, so a refused operand still stands in the output.
    int AppendOperand(std::string_view text) {
        m_out += ' ';
        m_out += text;
        if (++m_depth > kRangeOperandLimit) return kRangeTooDeep;
        return kRangeOk;
    }
    // Two operands become one result, a net loss of one; with fewer than two the evaluator could
    // not pop both sides.
    int AppendOperator(std::string_view text) {
        m_out += ' ';
        m_out += text;
        if (m_depth < 2) return kRangeUnbalanced;
        --m_depth;
        return kRangeOk;
    }
    bool Empty() const { return m_out.empty(); }
    int Depth() const { return m_depth; }

private:
    std::string& m_out;
    int m_depth = 0;
};

bool IsOperatorText(std::string_view text) { return MatchRangeOperator(text) > 0; }

// The text must be an operator: "(" has row -1, outside the table, so the caller tests for it
// first.
int Precedence(std::string_view op) { return g_rangeOperatorTable[MatchRangeOperator(op)].precedence; }

}  // namespace

int MatchRangeOperator(std::string_view text) {
    size_t run = 0;
    while (run < text.size() && IsOperatorChar(text[run])) ++run;
    // The whole run must be one character: "AA**,,KK**" is refused, while "AA**, ,KK**" holds two
    // operators and the second gets the filler "0" on its left.
    if (run != 1) return -1;
    for (int row = 1; row < 5; ++row) {
        if (text[0] == g_rangeOperatorTable[row].text[0]) return row;
    }
    return -1;
}

int CountItemChars(std::string_view text) {
    size_t run = 0;
    while (run < text.size() && IsItemChar(text[run])) ++run;
    return static_cast<int>(run);
}

bool RangeOperandStack::Push(const CBitArray& set) {
    if (m_count >= kRangeOperandLimit) return false;
    m_sets[m_count++] = set;
    return true;
}

bool RangeOperandStack::Pop(CBitArray& set) {
    if (m_count == 0) return false;
    set = std::move(m_sets[--m_count]);
    // The slot is reset so that it does not keep whatever state the move left behind.
    m_sets[m_count] = CBitArray();
    return true;
}

// Items go straight to the output, while operators wait on the stack until one that binds no
// tighter, a ")" or the end of the text releases them. "AA**!KK**,QQ**" becomes " AA** KK** QQ** ,
// !". On an error the postfix text holds what was written up to there.
int ConvertRangeToPostfix(std::string_view text, std::string& postfix, std::wstring_view randomWord) {
    PostfixWriter out(postfix);
    std::vector<std::string> stack;  // "(" or one operator text each
    std::string last;                // the last item or operator; parentheses do not count
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsBlank(c)) {
            ++pos;
            continue;
        }
        if (c == '(') {
            stack.emplace_back("(");
            ++pos;
            continue;
        }
        if (c == ')') {
            while (true) {
                if (stack.empty()) return kRangeUnbalanced;
                const std::string top = std::move(stack.back());
                stack.pop_back();
                if (top == "(") break;
                if (int code = out.AppendOperator(top)) return code;
            }
            ++pos;
            continue;
        }
        if (int row = MatchRangeOperator(text.substr(pos)); row > 0) {
            // An operator without a left operand takes the empty set.
            if (out.Empty() || IsOperatorText(last)) {
                // "!KK**" becomes " 0 KK** !". Since parentheses do not change the last token,
                // "AA**,(!KK**)" gets the filler too, but "(AA**)!KK**" does not.
                if (int code = out.AppendOperand("0")) return code;
            }
            last = g_rangeOperatorTable[row].text;
            // Popping on equal precedence makes operators group from the left: "A!B!C" means
            // "(A!B)!C", which matters for a difference.
            while (!stack.empty() && stack.back() != "(" &&
                   g_rangeOperatorTable[row].precedence <= Precedence(stack.back())) {
                if (int code = out.AppendOperator(stack.back())) return code;
                stack.pop_back();
            }
            stack.push_back(last);
            ++pos;
            continue;
        }
        const int length = CountItemChars(text.substr(pos));
        if (length == 0) return kRangeBadCharacter;
        const std::string_view item = text.substr(pos, static_cast<size_t>(length));
        // The item is parsed in full just to learn whether it is valid. In "AA**,XX" the bad item
        // starts at offset 5, so the result is 6.
        if (!COmahaHand(Widen(item), randomWord).m_valid) return static_cast<int>(pos) + 1;
        if (int code = out.AppendOperand(item)) return code;
        last = item;
        pos += static_cast<size_t>(length);
    }
    while (!stack.empty()) {
        const std::string top = std::move(stack.back());
        stack.pop_back();
        if (top == "(") return kRangeUnbalanced;
        // A trailing operator, as in "AA**,", ends here with one operand and gives
        // kRangeUnbalanced.
        if (int code = out.AppendOperator(top)) return code;
    }
    // Operands side by side, as in "(AA**)(KK**)", would leave all but one unused.
    if (out.Depth() > 1) return kRangeStrayOperand;
    return kRangeOk;
}

int EvaluatePostfixRange(std::string_view postfix, CBitArray& out, const RangeItemSelector& select) {
    RangeOperandStack stack;
    CBitArray working;
    size_t pos = 0;
    while (pos < postfix.size()) {
        if (IsBlank(postfix[pos])) {
            ++pos;
            continue;
        }
        const std::string_view rest = postfix.substr(pos);
        if (int row = MatchRangeOperator(rest); row > 0) {
            CBitArray right;
            CBitArray left;
            if (stack.Count() < 2) return kRangeUnbalanced;
            // The right side was pushed last, so it comes off first; swapping the two pops would
            // reverse every difference.
            stack.Pop(right);
            stack.Pop(left);
            if (row == 3) {
                CBitArray::Intersection(working, left, right);
            } else if (row == 4) {
                CBitArray::Difference(working, left, right);
            } else {
                CBitArray::Union(working, left, right);
            }
            // This push cannot fail, because the two pops have just made room.
            stack.Push(working);
            ++pos;
            continue;
        }
        const int length = CountItemChars(rest);
        if (length == 0) return kRangeBadCharacter;
        // The buffer still holds the result of the step before, so the callback has to write the
        // complete set.
        select(rest.substr(0, static_cast<size_t>(length)), working);
        if (!stack.Push(working)) return kRangeTooDeep;
        pos += static_cast<size_t>(length);
    }
    // A text without any operand has no top to copy.
    if (stack.Count() == 0) return kRangeOk;
    // With stray operands the output still receives the topmost set, although the code is not 0.
    out = stack.Top();
    return stack.Count() > 1 ? kRangeStrayOperand : kRangeOk;
}

int EvaluateRangeExpression(std::string_view text, CBitArray& out, const RangeItemSelector& select,
                            std::wstring_view randomWord) {
    std::string postfix;
    try {
        if (int code = ConvertRangeToPostfix(text, postfix, randomWord)) return code;
    } catch (const std::bad_alloc&) {
        // Running out of memory shares this code, so it does not prove that the text has a stray
        // operand.
        return kRangeStrayOperand;
    }
    if (postfix.empty()) return kRangeOk;
    try {
        return EvaluatePostfixRange(postfix, out, select);
    } catch (const std::bad_alloc&) {
        return kRangeStrayOperand;
    }
}

// Unlike EvaluateRangeExpression, this lets std::bad_alloc through to the caller.
int CheckRangeSyntax(std::string_view text, std::wstring_view randomWord) {
    std::string postfix;
    return ConvertRangeToPostfix(text, postfix, randomWord);
}

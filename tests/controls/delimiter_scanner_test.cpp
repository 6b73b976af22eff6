// The delimiter scanner over card lists, version files, lines and range expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/delimiter_scanner.h"

namespace {

// Passing the length keeps characters after an embedded null, which a conversion from the bare
// pointer would cut off.
std::wstring W(const CString& s) { return std::wstring(s.GetString(), s.GetLength()); }

// Nothing is left to read: neither a token nor a delimiter (line breaks only before a token are
// skipped, so anything else left would come out as one or the other).
bool Exhausted(CDelimiterScanner& scanner) {
  // The stale contents show that the scanner empties both outputs itself when it has nothing to
  // return. The call also moves the scanner on if something was left, so it belongs after the last
  // expected token.
  CString token = L"stale", delimiters = L"stale";
  return !scanner.NextTokenWithDelimiters(token, delimiters) && token.IsEmpty() && delimiters.IsEmpty();
}

// The expected lists end with an empty string because NextToken returns one at the end of the
// text.
struct TokenCase {
  const char* name;
  wchar_t delimiter;  // 0: the default set ",&!|() "
  const wchar_t* text;
  std::vector<std::wstring> tokens;  // successive NextToken results
};

class NextTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, YieldsTheTokensInOrder) {
  const TokenCase& c = GetParam();
  CDelimiterScanner scanner = c.delimiter ? CDelimiterScanner(c.delimiter) : CDelimiterScanner();
  scanner.SetText(c.text);
  for (size_t i = 0; i < c.tokens.size(); ++i) EXPECT_EQ(W(scanner.NextToken()), c.tokens[i]) << "token " << i;
  // An empty result from NextToken may be an empty token or the end of the text. Only this check
  // tells them apart, and the call after it shows that reading past the end is harmless and
  // repeatable.
  EXPECT_TRUE(Exhausted(scanner));
  EXPECT_EQ(W(scanner.NextToken()), L"") << "past the end";
}

// A run of delimiters separates only once, so "Ah  Kd" has no empty token in the middle, but a run
// at the very start leaves an empty token before it. With '\r' as delimiter, the '\n' of a line
// end is left over and is then skipped as a line break at the start of the next token.
const TokenCase kTokenCases[] = {
    {"BlankSeparatedCards", L' ', L"Ah  Kd", {L"Ah", L"Kd", L""}},
    {"VersionNumber", L'.', L"1.2.3.4", {L"1", L"2", L"3", L"4", L""}},
    {"LinesAtCarriageReturn", L'\r', L"Version=1,2,3,4\r\nUrl=x", {L"Version=1,2,3,4", L"Url=x", L""}},
    {"TrailingDelimiterGivesEmptyToken", L' ', L"Ah Kd ", {L"Ah", L"Kd", L""}},
    {"LeadingDelimiterGivesEmptyToken", L' ', L"  Ah", {L"", L"Ah", L""}},
    {"LineBreaksSkippedAtTokenStart", L' ', L"\r\n\n\rAh Kd", {L"Ah", L"Kd", L""}},
    {"LineBreakInsideTokenStays", L' ', L"A\r\nB C", {L"A\r\nB", L"C", L""}},
    {"EmptyText", L' ', L"", {L""}},
    {"OnlyDelimiters", L',', L",,,", {L"", L""}},
    {"OnlyLineBreaks", L' ', L"\r\n\r\n", {L""}},
    {"DefaultSetSplitsOperators", 0, L"AA, KK!QQ&(JJ|TT)", {L"AA", L"KK", L"QQ", L"JJ", L"TT", L""}},
    {"SingleCharacter", L' ', L"x", {L"x", L""}},
};

INSTANTIATE_TEST_SUITE_P(Scanner, NextTokenTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A FALSE result means that no token was read, not that the text is finished: an opening bracket
// gives FALSE together with its delimiters. The end is FALSE with both strings empty.
struct WithDelimitersStep {
  BOOL result;
  std::wstring token;
  std::wstring delimiters;
};

struct WithDelimitersCase {
  const char* name;
  const wchar_t* text;
  std::vector<WithDelimitersStep> steps;
};

class WithDelimitersTest : public ::testing::TestWithParam<WithDelimitersCase> {};

TEST_P(WithDelimitersTest, KeepsTheOperators) {
  const WithDelimitersCase& c = GetParam();
  CDelimiterScanner scanner;
  scanner.SetText(c.text);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    // Refilled for each step, so a value left over from the previous step cannot pass for a
    // result.
    CString token = L"stale", delimiters = L"stale";
    EXPECT_EQ(scanner.NextTokenWithDelimiters(token, delimiters), c.steps[i].result) << "step " << i;
    EXPECT_EQ(W(token), c.steps[i].token) << "step " << i;
    EXPECT_EQ(W(delimiters), c.steps[i].delimiters) << "step " << i;
  }
}

// In "((AA))&!KK" the first call finds no token and takes "((", the second takes AA with the whole
// run "))&!", and the third takes KK with nothing after it.
const WithDelimitersCase kWithDelimitersCases[] = {
    {"CommaBlankAndBang", L"AA, KK!QQ",
     {{TRUE, L"AA", L", "}, {TRUE, L"KK", L"!"}, {TRUE, L"QQ", L""}, {FALSE, L"", L""}}},
    {"OpeningBracketFirst", L"(AA|KK)",
     {{FALSE, L"", L"("}, {TRUE, L"AA", L"|"}, {TRUE, L"KK", L")"}, {FALSE, L"", L""}}},
    {"NestedBrackets", L"((AA))&!KK",
     {{FALSE, L"", L"(("}, {TRUE, L"AA", L"))&!"}, {TRUE, L"KK", L""}}},
    {"Empty", L"", {{FALSE, L"", L""}}},
};

INSTANTIATE_TEST_SUITE_P(Scanner, WithDelimitersTest, ::testing::ValuesIn(kWithDelimitersCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelimiterScanner, ReadDelimitersTakesTheRunAtThePosition) {
  CDelimiterScanner scanner;
  scanner.SetText(L"((AA) | KK");
  EXPECT_EQ(W(scanner.ReadDelimiters()), L"((");
  // The first call consumed both brackets, so the position is now at the first A. The call returns
  // nothing and does not move, which is why AA can still be read next.
  EXPECT_EQ(W(scanner.ReadDelimiters()), L"") << "no delimiter at the token";
  CString token, delimiters;
  EXPECT_TRUE(scanner.NextTokenWithDelimiters(token, delimiters));
  EXPECT_EQ(W(token), L"AA");
  EXPECT_EQ(W(delimiters), L") | ");
  // The run ") | " was consumed together with AA, so KK follows without an empty token before it.
  EXPECT_EQ(W(scanner.NextToken()), L"KK");
  EXPECT_EQ(W(scanner.ReadDelimiters()), L"");
}

TEST(DelimiterScanner, SetTextRestarts) {
  CDelimiterScanner scanner(L',');
  scanner.SetText(L"a,b");
  EXPECT_EQ(W(scanner.NextToken()), L"a");
  // Set while "b" is still unread: the rest of the old text is dropped. The later SetText covers
  // the other case, a scanner that has already reached its end.
  scanner.SetText(L"c");
  EXPECT_EQ(W(scanner.NextToken()), L"c");
  EXPECT_TRUE(Exhausted(scanner));
  scanner.SetText(L"d,e");
  EXPECT_EQ(W(scanner.NextToken()), L"d");
  EXPECT_EQ(W(scanner.NextToken()), L"e");
  EXPECT_TRUE(Exhausted(scanner));
}

TEST(DelimiterScanner, WithoutTextGivesNothing) {
  CDelimiterScanner blank(L' ');
  EXPECT_EQ(W(blank.NextToken()), L"");
  CDelimiterScanner operators;
  // Filled beforehand to show that the outputs are cleared even when no text was ever set.
  CString token = L"x", delimiters = L"y";
  EXPECT_FALSE(operators.NextTokenWithDelimiters(token, delimiters));
  EXPECT_EQ(W(token), L"");
  EXPECT_EQ(W(delimiters), L"");
}

TEST(DelimiterScanner, ZeroDelimiterCharacterNeverMatchesTextCharacters) {
  // A zero passed explicitly is a delimiter of its own and does not select the default set, which
  // would split this text at its blanks. The whole text comes out as one token.
  CDelimiterScanner scanner(L'\0');
  scanner.SetText(L"no delimiters here");
  EXPECT_EQ(W(scanner.NextToken()), L"no delimiters here");
  EXPECT_EQ(W(scanner.NextToken()), L"");
}

TEST(DelimiterScanner, VeryLongTextYieldsEveryToken) {
  CString text;
  const int kCards = 200000;
  for (int i = 0; i < kCards; ++i) text += (i % 2) ? L"Kd " : L"Ah ";
  CDelimiterScanner scanner(L' ');
  scanner.SetText(text);
  int count = 0;
  // The loop ends at the first empty token, so a wrongly produced empty one would leave the count
  // short of kCards. The blank after the last card must not add another token.
  for (CString t = scanner.NextToken(); !t.IsEmpty(); t = scanner.NextToken()) {
    // Stops at the first mismatch, since one lost token would make the following comparisons fail
    // too.
    ASSERT_EQ(W(t), (count % 2) ? L"Kd" : L"Ah");
    ++count;
  }
  EXPECT_EQ(count, kCards);
  EXPECT_TRUE(Exhausted(scanner));
}

}  // namespace

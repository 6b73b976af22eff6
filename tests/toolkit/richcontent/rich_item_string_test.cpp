// An item's compact text against the library's string: every length on both sides of the
// in-place limit, each way of setting it, the terminating zero and the copy on assignment from
// its own text.
#include "toolkit/richcontent/rich_item_string.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

RichString Text(std::size_t length) {
    RichString text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
    return text;
}

void ExpectHolds(const RichItemString& s, const RichString& expected) {
    EXPECT_EQ(s.size(), expected.size());
    EXPECT_EQ(s.empty(), expected.empty());
    EXPECT_EQ(s.view(), std::u16string_view(expected));
    EXPECT_EQ(s.str(), expected);
    EXPECT_EQ(s.c_str()[expected.size()], u'\0');  // zero-terminated, also with all seven in place
    EXPECT_EQ(RichString(s.c_str()), expected);
}

TEST(RichItemString, HoldsEveryLengthAroundTheInPlaceLimit) {
    for (std::size_t length : {0u, 1u, 6u, 7u, 8u, 9u, 40u}) {
        SCOPED_TRACE(length);
        const RichString expected = Text(length);
        ExpectHolds(RichItemString(expected), expected);

        // Assignments from each form to each form, and copies and moves of the result.
        for (std::size_t before : {0u, 7u, 20u}) {
            RichItemString s(Text(before));
            s = expected;
            ExpectHolds(s, expected);
            RichItemString copy(s);
            ExpectHolds(copy, expected);
            RichItemString moved(std::move(copy));
            ExpectHolds(moved, expected);
            ExpectHolds(copy, RichString());
            RichItemString target(Text(before));
            target = std::move(moved);
            ExpectHolds(target, expected);
            target = target;  // itself
            ExpectHolds(target, expected);
        }
    }
}

TEST(RichItemString, TakesPartsOfItsOwnText) {
    // A long text cut to a short one and back, as a tag's name is cut from its whole text.
    RichItemString s(u"abcdefghijkl mnop");
    s = s.view().substr(2, 12);
    ExpectHolds(s, u"cdefghijkl m");
    s.resize(4);
    ExpectHolds(s, u"cdef");
    s.resize(10);  // only shortens
    ExpectHolds(s, u"cdef");
    s = s.view().substr(1);
    ExpectHolds(s, u"def");
    EXPECT_EQ(s.find(u'e'), 1u);
    EXPECT_EQ(s.find(u"x"), RichItemString::npos);
    EXPECT_TRUE(s == u"def");
    EXPECT_FALSE(s == u"de");
    s.clear();
    ExpectHolds(s, RichString());
}

}  // namespace

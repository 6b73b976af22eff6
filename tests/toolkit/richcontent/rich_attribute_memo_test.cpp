// The memo of split attribute texts when the blocks it was shown go back to the heap: a page's
// texts are freed with the page, and the next page's equal-sized texts get their blocks. Built
// for the Windows heap too: the sanitizers hold freed blocks back, so there the case never comes.
#include "toolkit/richcontent/rich_attribute_memo.h"
#include "toolkit/richcontent/rich_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

CExtRichAttributeMemo::Pairs SplitDirectly(const RichString& text) {
    CExtRichAttributeMemo::Pairs pairs;
    RichSplitAttributeText(text, [&](const RichString& n, const RichString& v) { pairs.emplace_back(n, v); });
    return pairs;
}

std::string Narrow(const RichString& text) { return std::string(text.begin(), text.end()); }

// Image addresses of one length, fewer than the memo keeps (so it never starts again), each in a
// block of its own that is freed once the memo has answered: the heap hands those blocks to the
// next addresses, and the memo must answer for the text a block holds now.
TEST(AttributeMemo, AnswersForTheTextABlockHoldsNowAfterTheHeapGaveItAgain) {
    std::vector<RichString> texts;
    for (int i = 0; i < 40; ++i) {
        const std::string number = std::to_string(100 + i);
        texts.push_back(u"src=\"cards/c" + RichString(number.begin(), number.end()) + u".png\" width=71");
    }
    CExtRichAttributeMemo memo;
    std::set<std::uintptr_t> shown;  // every block the memo was asked for
    int wrong = 0, onShownBlock = 0;
    std::string firstWrong;
    for (int round = 0; round < 2; ++round) {
        for (const RichString& text : texts) {
            // A few copies at once, so that a heap which does not hand back the block freed last
            // still gives one of them a block the memo was shown before, when such a block is free.
            std::vector<RichItemString> copies;
            const auto blockOf = [](const RichItemString& s) { return reinterpret_cast<std::uintptr_t>(s.data()); };
            do copies.emplace_back(text);
            while (copies.size() < 16 && shown.count(blockOf(copies.back())) == 0);
            const RichItemString& item = copies.back();
            if (shown.count(blockOf(item)) != 0) ++onShownBlock;
            shown.insert(blockOf(item));
            if (*memo.Split(item) != SplitDirectly(text) && wrong++ == 0)
                firstWrong = "round " + std::to_string(round) + ", " + Narrow(text);
        }
    }
    EXPECT_EQ(wrong, 0) << "answers with another text's pairs, of " << 2 * texts.size() << ", the first for "
                        << firstWrong << "; " << onShownBlock << " texts came in a block the memo had been shown";
}

}  // namespace

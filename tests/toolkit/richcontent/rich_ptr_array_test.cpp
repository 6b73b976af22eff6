// The document's item array against a standard list: every way of adding and removing, checked
// by position and by range after each step, across chunk boundaries and the squeezing out of
// removed entries.
#include "toolkit/richcontent/rich_ptr_array.h"
#include "toolkit/richcontent/rich_ptr_array_probe.h"

#include "tests/toolkit/richcontent/rich_list_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <vector>

namespace {

using Array = RichPtrArray<int>;

using richtest::PositionAt;

void ExpectSame(const Array& list, const std::list<int*>& model) { richtest::ExpectSameAsModel(list, model); }

TEST(RichPtrArray, EveryOperationKeepsTheOrderRight) {
    // A document lists each item once: every value is a new one.
    std::vector<int> values(200000);
    std::size_t used = 0;
    Array array;
    std::list<int*> model;
    std::mt19937 random(11);
    for (int step = 0; step < 6000; ++step) {
        const std::size_t size = model.size();
        const std::size_t at = size ? random() % size : 0;
        // Growing first, so that the array spans several chunks; then mostly removing by value,
        // so that removed entries outnumber the rest and are squeezed out.
        const bool growing = step < 3000;
        int op = static_cast<int>(random() % 10);
        if (!growing && op <= 2) op = 6;
        if (op <= 1) {
            for (int k = 0; k < 20; ++k) {
                array.AddTail(&values[used]);
                model.push_back(&values[used++]);
            }
        } else if (op <= 3) {
            array.AddHead(&values[used]);
            model.push_front(&values[used++]);
        } else if (op == 4) {
            EXPECT_EQ(array.RemoveHead(), size ? model.front() : nullptr);
            if (size) model.pop_front();
        } else if (op == 5) {
            if (size) {
                RichPtrArrayProbe::RemoveAt(array, PositionAt(array, at));
                model.erase(std::next(model.begin(), static_cast<long>(at)));
            }
        } else if (op <= 8) {  // by value, present or not; several at once while shrinking
            for (int k = growing ? 1 : 8; k > 0 && !model.empty(); --k) {
                const std::size_t n = random() % model.size();
                int* value = op != 8 ? *std::next(model.begin(), static_cast<long>(n)) : &values[used + 1];
                const bool found = array.Remove(value);
                auto it = std::find(model.begin(), model.end(), value);
                EXPECT_EQ(found, it != model.end());
                if (it != model.end()) model.erase(it);
            }
        } else if (random() % 64 == 0) {
            array.RemoveAll();
            model.clear();
        }
        if (step % 5 == 0 || model.size() < 50) ExpectSame(array, model);
        if (HasFatalFailure()) return;
    }
    ExpectSame(array, model);
}

TEST(RichPtrArray, APositionHeldStaysWhileOthersComeAndGo) {
    // As the HTML reader holds the position of the last item it placed.
    std::vector<int> values(30000);
    Array array;
    for (int i = 0; i < 10; ++i) array.AddTail(&values[i]);
    const RichPosition held = array.AddTail(&values[10]);
    for (int i = 11; i < 30000; ++i) array.AddTail(&values[i]);
    for (int i = 0; i < 10; ++i) RichPtrArrayProbe::RemoveAt(array, array.GetHeadPosition());
    for (int i = 29999; i >= 20000; --i) ASSERT_TRUE(array.Remove(&values[i]));  // from the tail
    RichPosition pos = held;
    EXPECT_EQ(array.GetNext(pos), &values[10]);
    EXPECT_EQ(array.GetNext(pos), &values[11]);
    EXPECT_EQ(array.Find(&values[10]), held);
    EXPECT_EQ(array.Find(&values[10], held), nullptr);
}

}  // namespace

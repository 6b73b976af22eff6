// The engine's pointer list against a standard list: every way of adding and removing, checked
// forwards and backwards by position after each step, the ends included.
#include "toolkit/richcontent/rich_ptr_list.h"
#include "toolkit/richcontent/rich_ptr_list_probe.h"

#include "tests/toolkit/richcontent/rich_list_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <vector>

namespace {

using List = RichPtrList<int>;

using richtest::PositionAt;

// The backward walk is needed as well, since a wrong link towards the head can leave the forward
// order intact.
void ExpectSame(const List& list, const std::list<int*>& model) {
    richtest::ExpectSameAsModel(list, model);
    richtest::ExpectSameBackwards(list, model);
}

TEST(RichPtrList, EveryOperationKeepsBothDirectionsRight) {
    // Only the addresses are used, so the ints stay unset. With just 64 of them, the same pointer
    // is often listed several times.
    int values[64];
    List list;
    std::list<int*> model;
    // The fixed seed makes a failing sequence repeat on the next run.
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        int* value = &values[random() % 64];
        const std::size_t size = model.size();
        // An empty list gives 0 here, avoiding a modulo by zero; case 5 then skips it.
        const std::size_t at = size ? random() % size : 0;
        switch (random() % 8) {
        case 0:
        case 1: list.AddTail(value); model.push_back(value); break;
        case 2:
        case 3: list.AddHead(value); model.push_front(value); break;
        case 4:
            EXPECT_EQ(list.RemoveHead(), size ? model.front() : nullptr);
            if (size) model.pop_front();
            break;
        case 5:  // any node, the ends included
            if (size) {
                RichPtrListProbe::RemoveAt(list, PositionAt(list, at));
                model.erase(std::next(model.begin(), static_cast<long>(at)));
            }
            break;
        case 6: {
            // With duplicates, the first one from the head must go, as std::find picks in the
            // model.
            const bool found = list.Remove(value);
            auto it = std::find(model.begin(), model.end(), value);
            EXPECT_EQ(found, it != model.end());
            if (it != model.end()) model.erase(it);
            break;
        }
        default:
            // One step in 128 on average (1/8 times 1/16), so the list has time to grow between
            // clearings.
            if (random() % 16 == 0) {
                list.RemoveAll();
                model.clear();
            }
            break;
        }
        ExpectSame(list, model);
        // A fatal assertion in a helper leaves only that helper, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
}

TEST(RichPtrList, FindStartsAfterAPosition) {
    int a = 0, b = 0;
    List list;
    RichPosition first = list.AddTail(&a);
    list.AddTail(&b);
    RichPosition second = list.AddTail(&a);
    EXPECT_EQ(list.Find(&a), first);
    // The search begins behind the given position: in a, b, a it passes over the first node and
    // returns the third.
    EXPECT_EQ(list.Find(&a, first), second);
    EXPECT_EQ(list.Find(&a, second), nullptr);
    EXPECT_EQ(list.GetAt(second), &a);
}

}  // namespace

// Pointer lists against a standard list as their model: the contents read by position and by
// range agree with it (the item list and the document's array), and backwards by position for
// the lists that are read that way.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <list>
#include <vector>

namespace richtest {

template <class List, class T>
void ExpectSameAsModel(const List& list, const std::list<T*>& model) {
    ASSERT_EQ(list.GetCount(), model.size());
    EXPECT_EQ(list.IsEmpty(), model.empty());
    EXPECT_EQ(list.GetHead(), model.empty() ? nullptr : model.front());
    EXPECT_EQ(list.GetTail(), model.empty() ? nullptr : model.back());
    std::vector<T*> forward, ranged;
    for (RichPosition pos = list.GetHeadPosition(); pos;) forward.push_back(list.GetNext(pos));
    for (T* value : list) ranged.push_back(value);
    EXPECT_EQ(forward, std::vector<T*>(model.begin(), model.end()));
    EXPECT_EQ(ranged, forward);
}

template <class List, class T>
void ExpectSameBackwards(const List& list, const std::list<T*>& model) {
    std::vector<T*> backward;
    for (RichPosition pos = list.GetTailPosition(); pos;) backward.push_back(list.GetPrev(pos));
    EXPECT_EQ(backward, std::vector<T*>(model.rbegin(), model.rend()));
}

// The position of the n-th entry (null past the end).
template <class List>
RichPosition PositionAt(const List& list, std::size_t n) {
    RichPosition pos = list.GetHeadPosition();
    for (std::size_t i = 0; pos && i < n; ++i) list.GetNext(pos);
    return pos;
}

}  // namespace richtest

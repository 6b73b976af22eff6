// The child list made of the children's sibling links, against a standard list: every way of
// adding and removing, read forwards and backwards, and each child's own links (the ones the
// document-order walk follows) agreeing with its place, null once it has left.
#include "toolkit/richcontent/rich_child_list.h"
#include "toolkit/richcontent/rich_child_list_probe.h"

#include "tests/toolkit/richcontent/rich_list_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <vector>

namespace {

struct Node {
    Node* m_pPrev = nullptr;
    Node* m_pNext = nullptr;
};
using List = RichChildList<Node>;

using richtest::PositionAt;

void ExpectLinksAgree(const std::vector<Node>& nodes, const std::list<Node*>& model) {
    std::vector<const Node*> order(model.begin(), model.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->m_pPrev, i ? order[i - 1] : nullptr);
        EXPECT_EQ(order[i]->m_pNext, i + 1 < order.size() ? order[i + 1] : nullptr);
    }
    for (const Node& node : nodes)
        if (std::find(order.begin(), order.end(), &node) == order.end()) {
            EXPECT_EQ(node.m_pPrev, nullptr);
            EXPECT_EQ(node.m_pNext, nullptr);
        }
}

TEST(RichChildList, EveryOperationKeepsTheListAndTheLinksRight) {
    std::vector<Node> nodes(48);
    List list;
    std::list<Node*> model;
    std::mt19937 random(11);
    // A child not in the list, as the readers make them before adding.
    auto outside = [&]() -> Node* {
        std::vector<Node*> free;
        for (Node& node : nodes)
            if (std::find(model.begin(), model.end(), &node) == model.end()) free.push_back(&node);
        return free.empty() ? nullptr : free[random() % free.size()];
    };
    for (int step = 0; step < 4000; ++step) {
        const std::size_t size = model.size();
        const std::size_t at = size ? random() % size : 0;
        Node* fresh = outside();
        switch (random() % 8) {
        case 0:
            if (fresh) list.AddTail(fresh), model.push_back(fresh);
            break;
        case 1:
            if (fresh) list.AddHead(fresh), model.push_front(fresh);
            break;
        case 2:  // after a child, the tail included; a null position appends
        case 3:
            if (!fresh) break;
            EXPECT_EQ(list.InsertAfter(size ? PositionAt(list, at) : nullptr, fresh), fresh);
            model.insert(size ? std::next(model.begin(), static_cast<long>(at) + 1) : model.end(), fresh);
            break;
        case 4:
        case 5:  // any child, the ends included
            if (size) {
                RichChildListProbe::RemoveAt(list, PositionAt(list, at));
                model.erase(std::next(model.begin(), static_cast<long>(at)));
            }
            break;
        case 6: {  // a child of the list or one outside it
            Node* node = &nodes[random() % nodes.size()];
            const auto it = std::find(model.begin(), model.end(), node);
            EXPECT_EQ(list.Find(node), it != model.end() ? node : nullptr);
            EXPECT_EQ(list.Remove(node), it != model.end());
            if (it != model.end()) model.erase(it);
            break;
        }
        default:
            if (random() % 16 == 0) {
                list.RemoveAll();
                model.clear();
            }
            break;
        }
        richtest::ExpectSameAsModel(list, model);
        richtest::ExpectSameBackwards(list, model);
        ExpectLinksAgree(nodes, model);
        if (HasFatalFailure() || HasFailure()) return;
    }
}

TEST(RichChildList, FindAfterAPositionLooksOnlyFurther) {
    Node a, b, c;
    List list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    EXPECT_EQ(list.Find(&c, &a), &c);
    EXPECT_EQ(list.Find(&a, &b), nullptr);
    EXPECT_EQ(list.Find(&c, &c), nullptr);
    // A child of another list is not this list's, though its links are set.
    List other;
    Node d, e;
    other.AddTail(&d);
    other.AddTail(&e);
    for (Node* stranger : {&d, &e}) {
        EXPECT_EQ(list.Find(stranger), nullptr);
        EXPECT_FALSE(list.Remove(stranger));
    }
    EXPECT_EQ(other.GetCount(), 2u);
    EXPECT_EQ(d.m_pNext, &e);
}

}  // namespace

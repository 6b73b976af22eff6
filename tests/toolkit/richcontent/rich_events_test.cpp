// Content events: broadcast order, the first handler stops it, listener bookkeeping.
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_state_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Test double that appends its name and some of the call's arguments to a string shared with other
// listeners, then returns a preset answer. One log therefore shows who was called, in what order
// and where the broadcast ended.
class Listener : public CExtRichContentEvents {
public:
    Listener(std::string name, std::string& log, bool handles) : m_name(std::move(name)), m_log(log), m_handles(handles) {}
    bool OnEvent4(CExtRichContentItem*, RichEventArg a, RichEventArg b) override {
        m_log += m_name + std::to_string(a + b) + " ";
        return m_handles;
    }
    bool OnMouseWheel(CExtRichContentItem*, RichEventArg, RichEventArg b, RichEventArg, RichEventArg, RichEventArg,
                      RichEventArg) override {
        // Only the low 16 bits count, read as signed: 0x0001FF88 gives 0xFF88, which is 65416
        // unsigned but -120 as a short.
        m_log += m_name + "wheel" + std::to_string(static_cast<short>(b & 0xFFFF)) + " ";
        return m_handles;
    }

private:
    std::string m_name;
    // Held by reference, so the string must outlive the listener; the tests declare the log first.
    std::string& m_log;
    bool m_handles;
};

TEST(RichEvents, BroadcastGoesInOrderUntilOneHandles) {
    std::string log;
    // Both b and c would handle the event, so c's absence from the log shows that the walk ended
    // at b.
    Listener first("a", log, false), second("b", log, true), third("c", log, true);
    // Locals are destroyed in reverse order, so the item goes before the layout, and the layout
    // before the listeners whose addresses it was given.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    CExtRichContentItem item(&doc, kRichItemElement, nullptr, nullptr, nullptr);
    EXPECT_FALSE(item.OnEvent4(1, 2));  // no listeners
    doc.AddListener(&first, true);
    doc.AddListener(&second, true);
    doc.AddListener(&third, true);
    EXPECT_TRUE(item.OnEvent4(1, 2));
    EXPECT_EQ(log, "a3 b3 ");
    log.clear();
    EXPECT_TRUE(item.OnMouseWheel(0, 0x0001FF88, 0, 0, 0, 0));  // the low word is a signed delta
    EXPECT_EQ(log, "awheel-120 bwheel-120 ");
}

TEST(RichEvents, HeadInsertionAndRemovalOfTheFirstOccurrence) {
    std::string log;
    Listener x("x", log, false), y("y", log, false);
    CExtRichContentEventsBroadcast b;
    b.AddListener(&y, true);
    b.AddListener(&x, false);
    // Duplicates are kept: the list is now x, y, y, and y is called twice per event.
    b.AddListener(&y, true);
    EXPECT_FALSE(b.OnEvent4(nullptr, 0, 0));
    EXPECT_EQ(log, "x0 y0 y0 ");
    EXPECT_TRUE(b.RemoveListener(&y));
    // One removal drops a single entry, so the second y is still found.
    EXPECT_TRUE(b.HasListener(&y));
    EXPECT_TRUE(b.RemoveListener(&y));
    EXPECT_FALSE(b.HasListener(&y));
    EXPECT_FALSE(b.RemoveListener(&y));

    RichPosition pos = b.GetLastListenerPosition();
    // The call returns the entry at the position and then moves the position itself, which becomes
    // null because x is the only entry left.
    EXPECT_EQ(b.GetPrevListener(pos), &x);
    EXPECT_EQ(pos, nullptr);
    // A position already past the end answers no listener and stays there.
    EXPECT_EQ(b.GetPrevListener(pos), nullptr);
    EXPECT_EQ(b.GetNextListener(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
    b.RemoveAllListeners();
    EXPECT_EQ(b.GetFirstListenerPosition(), nullptr);

    // A null entry in the list is passed over, not called.
    log.clear();
    b.AddListener(nullptr, true);
    // Placed after the null entry, so "x5 " (2 + 3) proves the walk continues beyond it.
    b.AddListener(&x, true);
    EXPECT_FALSE(b.OnEvent4(nullptr, 2, 3));
    EXPECT_EQ(log, "x5 ");
}

TEST(RichEvents, APlainListenerHandlesNothing) {
    // The base class answers false by default, so a subclass can override just the events it needs
    // without ending the broadcast for others.
    CExtRichContentEvents plain;
    RichUiStateSet states;
    EXPECT_FALSE(plain.OnStatesChange(nullptr, nullptr, states, 2, true));
    EXPECT_FALSE(plain.OnEvent2(nullptr, 1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(plain.OnSelectedChange(nullptr, nullptr, true));
    EXPECT_FALSE(plain.OnEvent4(nullptr, 1, 2));
    EXPECT_FALSE(plain.OnFocusEnter(nullptr, nullptr, 0));
    EXPECT_FALSE(plain.OnFocusLeave(nullptr, nullptr, 0));
    EXPECT_FALSE(plain.OnMouseWheel(nullptr, 1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(plain.OnEvent8(nullptr, 1, 2, 3));
    EXPECT_FALSE(plain.OnEvent9(nullptr, 1, 2, 3));
    EXPECT_FALSE(plain.OnEvent10(nullptr, 1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(plain.OnEvent11(nullptr, 1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(plain.OnEvent12(nullptr, 1, 2, 3, 4, 5));
    EXPECT_FALSE(plain.OnEvent13(nullptr, 1, 2, 3, 4, 5));
}

}  // namespace

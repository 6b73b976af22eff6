// Painting part of a long listing: the painter passes over children whose ink lies outside the
// clip, whole chunks of them at once, and whatever a paint of the whole page would draw inside the
// clip is still asked to paint, also after the page is laid out again, moved, restyled or given
// another child.
#include "tests/toolkit/richcontent/rich_layout_test_support.h"
#include "toolkit/richcontent/rich_content_painter.h"
#include "toolkit/richcontent/rich_paint_index.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using richtest::LaidOutPage;
using richtest::TestDc;

namespace {

// Records the items asked to paint, and walks on into their children as the GDI painter does.
class RecordingPainter final : public CExtRichContentPainter {
public:
    RecordingPainter() : m_previous(RichSetContentPainter(this)) {}
    ~RecordingPainter() override { RichSetContentPainter(m_previous); }
    RecordingPainter(const RecordingPainter&) = delete;
    RecordingPainter& operator=(const RecordingPainter&) = delete;

    void PaintContent(CExtRichContentItem& item, RichDcHandle dc, const RichRect& clip, RichPoint offset,
                      CExtRichContentItem* target, bool scrolling) override {
        m_painted.insert(&item);
        item.PaintChildren(dc, clip, offset, target, scrolling);
    }
    bool ClipBox(RichDcHandle, RichRect& box) override {
        box = m_clip;
        return true;
    }

    RichRect m_clip;
    std::unordered_set<const CExtRichContentItem*> m_painted;

private:
    CExtRichContentPainter* m_previous;
};

// A listing as the range explorer writes it: a coloured word, a comma and a space a hand, and
// every eighth hand a group of three words, under one element.
RichString Listing(int hands) {
    const char16_t* const colours[] = {u"#0000EE", u"#EE0000", u"#000000", u"#00EE00"};
    RichString html = u"<div id=list>";
    for (int i = 0; i < hands; ++i) {
        if (i) html += u", ";
        if (i % 8 == 7)
            html += u"<b><i>Kd</i>Qs<u>Jh</u></b>";
        else
            html += RichString(u"<font color=") + colours[i % 4] + u">A" + RichString(1, u"dhsc"[i % 4]) + u"</font>";
    }
    return html + u"</div>";
}

// The runs with text whose ink meets the clip (what painting the whole page could draw there).
void CollectInkedRuns(const CExtRichContentItem* item, const RichRect& clip,
                      std::vector<const CExtRichContentItem*>& out) {
    for (CExtRichContentItem* child : item->m_listChildren) {
        if (RichIsRun(child) && !child->GetText().empty() && !RichDisjoint(RichRunInk(child), clip))
            out.push_back(child);
        CollectInkedRuns(child, clip, out);
    }
}

// Paints the page through a clip and checks that every run inked there was asked to paint;
// answers how many items were.
std::size_t PaintAndCheck(LaidOutPage& page, const RichRect& clip, const std::string& stage) {
    RecordingPainter painter;
    painter.m_clip = clip;
    page.doc.Paint(TestDc(), clip, RichPoint{});
    std::vector<const CExtRichContentItem*> inked;
    CollectInkedRuns(page.doc.GetRoot(), clip, inked);
    EXPECT_GT(inked.size(), 20u) << stage;
    std::size_t missed = 0;
    for (const CExtRichContentItem* run : inked) missed += painter.m_painted.count(run) ? 0 : 1;
    EXPECT_EQ(missed, 0u) << stage << ": runs inside the clip that were passed over";
    return painter.m_painted.size();
}

// Paints through a clip at every line down the list: chunks end at other places on a line at each
// width, so some chunk has just its first or last child on a clip's top or bottom line.
void PaintEachLine(LaidOutPage& page, const CExtRichContentItem* list, const std::string& stage) {
    for (int top = list->m_rcItem.top + 8; top + 48 < list->m_rcItem.bottom; top += 16)
        PaintAndCheck(page, RichRect{0, top, 400, top + 24}, stage + ", clip at " + std::to_string(top));
}

TEST(RichPaintIndex, ClippedPaintsVisitWhatTheClipShowsAfterEveryChange) {
    constexpr int kHands = 3000;
    LaidOutPage page(Listing(kHands), 400, 0, 100000);
    CExtRichContentItem* list = page.Id(u"list");
    ASSERT_NE(list, nullptr);
    const RichRect clip{0, 600, 400, 900};
    const std::size_t total = page.doc.m_listItems.GetCount();

    // The first paint makes the chunks; most of the page is passed over.
    const std::size_t painted = PaintAndCheck(page, clip, "first paint");
    EXPECT_FALSE(page.doc.GetPaintIndex().IsEmpty());
    EXPECT_LT(painted * 10, total);
    PaintEachLine(page, list, "first paint");

    struct Change {
        const char* name;
        void (*apply)(LaidOutPage& page, CExtRichContentItem* list);
    } const changes[] = {
        // The words flow into other lines.
        {"laid out narrower", [](LaidOutPage& p, CExtRichContentItem*) { p.Layout(250, 100000); }},
        {"laid out wider again", [](LaidOutPage& p, CExtRichContentItem*) { p.Layout(400, 100000); }},
        // Every line moves up by 500 pixels.
        {"moved", [](LaidOutPage&, CExtRichContentItem* l) { l->OffsetItem(RichPoint{0, -500}, true, true, true); }},
        // A word far down the page is moved into the clip by its style.
        {"restyled",
         [](LaidOutPage&, CExtRichContentItem* l) {
             CExtRichContentItem* word = l->m_listChildren.GetTail();
             while (word && word->m_strName != u"font") word = word->m_pPrev;
             word->GetStyle().m_nPosition = RichCode::PositionRelative;
             word->m_rcItem = RichRect{100, 700, 140, 716};
             word->m_listChildren.GetHead()->m_rcItem = RichRect{100, 700, 116, 716};
         }},
        // A new word, placed in the clip by hand.
        {"given a child",
         [](LaidOutPage& p, CExtRichContentItem* l) {
             auto* run = new (&p.doc) CExtRichContentItem(&p.doc, kRichItemText, nullptr, nullptr, nullptr);
             run->m_strName = u"new";
             run->SetText(run->m_strName);
             p.doc.m_listItems.AddTail(run);
             l->AppendChild(run);
             run->m_rcItem = RichRect{200, 750, 224, 766};
         }},
    };
    for (const Change& change : changes) {
        change.apply(page, list);
        PaintAndCheck(page, clip, change.name);
        PaintEachLine(page, list, change.name);
        // Painted again unchanged: the chunks made by that paint serve.
        PaintAndCheck(page, clip, std::string(change.name) + ", painted again");
    }
}

// A listing under the size where chunks pay is tested child by child, with the same answers; a
// paint without a clip to test against asks every item.
TEST(RichPaintIndex, FewChildrenAndNoClip) {
    LaidOutPage page(Listing(60), 160, 0, 10000);
    const RichRect clip{0, 96, 160, 112};
    const std::size_t painted = PaintAndCheck(page, clip, "short listing");
    EXPECT_LT(painted, page.doc.m_listItems.GetCount());

    class Unclipped final : public CExtRichContentPainter {
    public:
        void PaintContent(CExtRichContentItem& item, RichDcHandle dc, const RichRect& c, RichPoint offset,
                          CExtRichContentItem* target, bool scrolling) override {
            ++m_count;
            item.PaintChildren(dc, c, offset, target, scrolling);
        }
        std::size_t m_count = 0;
    } unclipped;
    CExtRichContentPainter* previous = RichSetContentPainter(&unclipped);
    page.doc.Paint(TestDc(), clip, RichPoint{});
    RichSetContentPainter(previous);
    // Every item of the tree: about four times as many as the clip shows.
    EXPECT_GT(unclipped.m_count, painted * 3);
}

}  // namespace

// The HTML reader: snippets against the tree they give (a compact indented dump), the faults it
// counts and marks, what it hands to the style sheet reader and the registries, and inputs that
// once lost text or could crash or hang a reader.
#include "tests/toolkit/richcontent/rich_html_test_support.h"
#include "toolkit/richcontent/rich_attribute_memo.h"
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_item_probe.h"

#include <gtest/gtest.h>

#include <string>

using richtest::DumpTree;
using richtest::Utf8;

namespace {

struct TreeCase {
    const char* name;
    const char16_t* html;
    const char* tree;
    bool clean;
};

// Dump: one item a line, two spaces a level; elements by name with [attribute=value], "/" for an
// empty element and "!n" for a parse status; words in quotes; "_" a white-space run. Items that
// never enter the tree but carry a status (closing tags) follow as "-- </name> !n".
const TreeCase kTrees[] = {
    {"word element then words", u"<b>one</b> two three", "b\n  \"one\"\n_\n\"two\"\n_\n\"three\"\n", true},
    {"second p closes the first; div end closes only the p", u"<div><p>a<p>b</div>",
     "div\n  p\n    \"a\"\n  p\n    \"b\"\n", true},
    {"li closes li; ul end closes li and ul", u"<ul><li>a<li>b</ul>x",
     "ul\n  li\n    \"a\"\n  li\n    \"b\"\n\"x\"\n", true},
    {"cells and rows close each other", u"<table><tr><td>a<td>b<tr><td>c</table>x",
     "table\n  tr\n    td\n      \"a\"\n    td\n      \"b\"\n  tr\n    td\n      \"c\"\n\"x\"\n", true},
    {"sections close sections and rows", u"<table><tbody><tr><td>a<tbody><tr><td>b</table>",
     "table\n  tbody\n    tr\n      td\n        \"a\"\n  tbody\n    tr\n      td\n        \"b\"\n", true},
    {"definitions close each other", u"<dl><dt>a<dd>b</dl>", "dl\n  dt\n    \"a\"\n  dd\n    \"b\"\n", true},
    {"select end closes the option and the select", u"<select><option>a</select>x",
     "select\n  option\n    \"a\"\n\"x\"\n", true},
    // The block end closes the paragraph and the list item round it, not the list itself.
    {"a block end closes a paragraph and its list item", u"<ul><li><p>a</ul>b",
     "ul\n  li\n    p\n      \"a\"\n  \"b\"\n", true},
    {"body closes head", u"<head><title>T</title><body>x</body>",
     "head\n  title\n    \"T\"\nbody\n  \"x\"\n", true},
    {"unmatched end tag", u"<i>a</b>", "i\n  \"a\"\n-- </b> !1\n", false},
    {"misnested tags", u"<b><i>x</b></i>", "b\n  i\n    \"x\"\n-- </b> !1\n", false},
    {"elements left open", u"<div><b>x", "div !3\n  b !3\n    \"x\"\n", false},
    {"a section end without its section closes up to the root",
     u"<div><table><tr><td>a</tbody>b</td></tr></table></div>",
     "div\n  table\n    tr\n      td\n        \"a\"\n\"b\"\n-- </td> !1\n-- </tr> !1\n-- </table> !1\n-- </div> !1\n",
     false},
    {"a closing tag is its whole text", u"<b>x</B Y>", "b\n  \"x\"\n-- </b y> !1\n", false},
    // A closing tag with nothing after its slash still names an element: the empty name, which
    // only the root has.
    {"a closing tag without a name is unmatched inside an element", u"<b>x</ >y</b>",
     "b\n  \"x\"\n  \"y\"\n-- </> !1\n", false},
    {"a closing tag without a name matches the root", u"x</ >y", "\"x\"\n\"y\"\n", true},
    // The comment's text is not shown as words, though the element opens no style sheet.
    {"a comment after a self-closed style element is skipped whole", u"<style/><!-- x -->y", "style /\n\"y\"\n",
     true},
    {"spaces between tags count, line breaks alone do not", u"<b>x</b>  <i>y</i>\n\r\n<u>z</u>",
     "b\n  \"x\"\n_\ni\n  \"y\"\nu\n  \"z\"\n", true},
    {"an HTML comment joins the text around it", u"a<!-- <b>gone</b> -->b", "\"ab\"\n", true},
    {"an unclosed HTML comment ends the text", u"a <!-- b", "\"a\"\n_\n", true},
    {"a C comment in body text is text", u"a /* c */ b",
     "\"a\"\n_\n\"/*\"\n_\n\"c\"\n_\n\"*/\"\n_\n\"b\"\n", true},
    {"a C comment inside a tag is skipped", u"<p /* note */ class=x>a</p>", "p [class=x]\n  \"a\"\n", true},
    {"a C comment that outlives its tag is text of the tag", u"<a href=x/*y>b</a>*/",
     "a [href=x/*y]\n  \"b\"\n\"*/\"\n", true},
    {"a C comment in a quoted value is skipped as in the tag; a slash alone stays",
     u"<a href=\"x/*y*/z\" title='p/q'>b</a>", "a [href=xz] [title=p/q]\n  \"b\"\n", true},
    {"a > inside a quoted value ends the tag", u"<a title='x>y'>z</a>", "a [title=x]\n  \"y'>z\"\n", true},
    {"a quote that does not close before the next tag protects nothing", u"<a title=\"x>y</a>z",
     "a [title=x]\n  \"y\"\n\"z\"\n", true},
    {"quotes in text are text", u"<i>\"No results.\"</i> <b>'s</b>",
     "i\n  \"\"No\"\n  _\n  \"results.\"\"\n_\nb\n  \"'s\"\n", true},
    {"a self-closed tag before a quote ends there", u"<br/>'a' <img src=b/>\"c\"",
     "br /\n\"'a'\"\n_\nimg [src=b] /\n\"\"c\"\"\n", true},
    {"names lower case, values as written", u"<IMG SRC=\"Card_Ah.PNG\" Class=Wide>",
     "img [src=Card_Ah.PNG] [class=Wide] /\n", true},
    {"attributes quoted, unquoted and escaped", u"<p a=1 b = \"two words\" c='x y' d=\\\"q\\\">",
     "p [a=1] [b=two words] [c=x y] [d=q\\\"]\n", true},
    {"an attribute without value joins the next name", u"<hr noshade size=2>", "hr [noshade size=2] /\n", true},
    {"void and self-closed elements hold nothing", u"<br>a<br/>b</br><p/>c",
     "br /\n\"a\"\nbr /\n\"b\"\np /\n\"c\"\n", true},
    {"a document type is a sibling of html", u"<!DOCTYPE html><html><body>x</body></html>",
     "!doctype /\nhtml\n  body\n    \"x\"\n", true},
    {"pre turns line feeds into breaks", u"<pre>a\nb  c</pre>",
     "pre\n  \"a\"\n  br /\n  _\n  \"b\"\n  _\n  \"c\"\n", true},
    {"character references", u"a&amp;b &lt;c&gt; &#65;&#x41; &bogus; x",
     "\"a&b\"\n_\n\"<c>\"\n_\n\"A&#x41;\"\n_\n\"&bogus;\"\n_\n\"x\"\n", true},
    // Everything up to the semicolon is the reference's name, white space and line feeds too.
    {"an unknown reference keeps its spaces and stays one word", u"<pre>Fish & chips\n;\r\n</pre>z",
     "pre\n  \"Fish\"\n  _\n  \"& chips\n;\"\n  br /\n  _\n\"z\"\n", true},
    // A reference left open (by the end of the text or by the next ampersand) is kept as written.
    {"open references stay as written", u"AT&T & co&amp;", "\"AT&T & co&\"\n", true},
    {"a reference open at the end stays", u"x AT&T", "\"x\"\n_\n\"AT&T\"\n", true},
    {"a long reference is read to its semicolon", u"&#000000000000000000000000000000000000065;b",
     "\"Ab\"\n", true},
    {"a stray < is text", u"a < b <3 <", "\"a\"\n_\n\"<\"\n_\n\"b\"\n_\n\"<3\"\n_\n\"<\"\n", true},
    {"an unterminated tag at the end is dropped", u"abc <b class=x", "\"abc\"\n_\n", true},
    {"img is always empty", u"<img src=a.png>x</img>", "img [src=a.png] /\n\"x\"\n-- </img> !1\n", false},
};

TEST(RichHtmlParser, SnippetsGiveTheirTrees) {
    for (const TreeCase& c : kTrees) {
        SCOPED_TRACE(c.name);
        CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
        EXPECT_EQ(doc.ParseHtml(c.html, true), c.clean);
        EXPECT_EQ(doc.m_nDocKind, kRichTextHtml);
        ASSERT_NE(doc.GetRoot(), nullptr);
        EXPECT_EQ(DumpTree(doc), c.tree);
    }
}

TEST(RichHtmlParser, AnEqualsSignWithoutANameStopsTheReading) {
    // The items read before the tag stay, in reading order, with no root and no tree.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    EXPECT_FALSE(doc.ParseHtml(u"a<b>c</b><p =x>d<i>e</i>", true));
    EXPECT_EQ(doc.GetRoot(), nullptr);
    std::string read;
    for (const CExtRichContentItem* item : doc.m_listItems) {
        read += Utf8(item->m_strName) + (item->m_nTagFlags & kRichTagEnd ? "/" : "") + "!" +
                std::to_string(item->m_nParseState) + " ";
        EXPECT_EQ(item->m_pParent, nullptr);
    }
    EXPECT_EQ(read, "a!0 b!0 c!0 b/!0 p!2 ");
}

TEST(RichHtmlParser, EmptyTextsAndTheParseDispatch) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    EXPECT_TRUE(doc.ParseHtml(nullptr, true));
    EXPECT_TRUE(doc.ParseHtml(u"", true));
    EXPECT_TRUE(doc.m_listItems.IsEmpty());
    // Only line breaks: no item, so no root either.
    EXPECT_TRUE(doc.ParseHtml(u"\r\n\t\n", true));
    EXPECT_TRUE(doc.m_listItems.IsEmpty());

    CExtRichContentLayout html(u"<b>x</b>", kRichTextHtml, 0);
    EXPECT_EQ(DumpTree(html), "b\n  \"x\"\n");
    // A later parse replaces the earlier document.
    EXPECT_TRUE(html.Parse(u"y", kRichTextHtml, 0, 0, true));
    EXPECT_EQ(DumpTree(html), "\"y\"\n");
    EXPECT_FALSE(html.Parse(u"z", 7, 0, 0, true));
    // Kind 0 asks the detector: only a text that starts with the html tag is HTML.
    EXPECT_TRUE(html.Parse(u"<b>z</b>", kRichTextDetect, 0, 0, true));
    EXPECT_EQ(html.m_nDocKind, kRichTextPlain);
    EXPECT_TRUE(html.Parse(u"<html><b>z</b></html>", kRichTextDetect, 0, 0, true));
    EXPECT_EQ(html.m_nDocKind, kRichTextHtml);
    // Without a detector a text of kind 0 is not read.
    int (*detector)(const char16_t*, int) = g_pfnDetectRichTextKind;
    g_pfnDetectRichTextKind = nullptr;
    EXPECT_FALSE(html.Parse(u"<b>z</b>", kRichTextDetect, 0, 0, true));
    g_pfnDetectRichTextKind = detector;
}

// A text item of no document has no item list to take its words: it keeps its text.
TEST(RichHtmlParser, ATextItemOfNoDocumentKeepsItsText) {
    auto* loose = new CExtRichContentItem(nullptr, kRichItemText, nullptr, nullptr, nullptr);
    loose->m_strName = u"two words";
    EXPECT_TRUE(loose->SplitTextIntoWords(true));
    EXPECT_EQ(Utf8(loose->m_strName), "two words");
    delete loose;
}

TEST(RichHtmlParser, StyleElementsFeedTheStyleSheet) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    EXPECT_TRUE(doc.ParseHtml(u"<html><head><style type=\"text/css\">\n<!--\np { color: red }\n.W { margin: 1px }\n"
                              u"-->\n</style></head><body><p class=W>a</p></body></html>",
                              true));
    EXPECT_NE(doc.FindRuleHolder(u"p"), nullptr);
    EXPECT_NE(doc.FindRuleHolder(u"w"), nullptr);
    // The style text stays as the style element's one child; it makes no words.
    ASSERT_EQ(doc.m_listHeadElements.GetCount(), 2u);  // opening and closing tag
    CExtRichContentItem* style = doc.m_listHeadElements.GetHead();
    EXPECT_EQ(style->m_nKind, kRichItemStyle);
    ASSERT_EQ(RichItemChildrenProbe::Read(style->m_listChildren).GetCount(), 1u);
    EXPECT_NE(style->m_listChildren.GetHead()->m_strName.find(u"color: red"), RichString::npos);
    EXPECT_EQ(DumpTree(doc), "html\n  head\n    style [type=text/css]\n      \"\n\np { color: red }\n"
                             ".W { margin: 1px }\n-->\n\"\n  body\n    p [class=W]\n      \"a\"\n");
    // A self-closed style element does not make the rest of the page a style sheet.
    CExtRichContentLayout empty(nullptr, kRichTextDetect, 0);
    empty.ParseHtml(u"<style/>p { color: red }", true);
    EXPECT_EQ(empty.FindRuleHolder(u"p"), nullptr);
}

TEST(RichHtmlParser, HeadElementsGetTheirKinds) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    doc.ParseHtml(u"<title>t</title><style></style><script>s</script><meta name=a><link rel=x>", true);
    std::string kinds;
    for (CExtRichContentItem* item : doc.m_listHeadElements)
        kinds += std::to_string(item->m_nKind) + ((item->m_nTagFlags & kRichTagEnd) ? "e " : " ");
    EXPECT_EQ(kinds, "7 7e 8 8e 9 9e 10 11 ");
}

TEST(RichHtmlParser, LinkedStyleSheetsMustBeDefined) {
    const char16_t* page =
        u"<link rel=\"StyleSheet\" type='text/css' href=\"Known.css\"><link type=text/css rel=stylesheet href=missing>"
        u"<link rel=icon href=x.ico>x";
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    CExtRichDocObjectContainer* local = doc.GetLocalContainer();
    EXPECT_EQ(local, doc.GetLocalContainer());
    auto* keeper = new CExtRichDocObjectLayoutKeeper(u"known.css");
    keeper->Parse(u"b { color: red }", kRichTextCss, 0, 0, true);
    ASSERT_TRUE(local->Add(keeper, false));
    EXPECT_TRUE(doc.IsStyleSheetDefined(u"Known.css"));
    EXPECT_FALSE(doc.IsStyleSheetDefined(u"missing"));

    // The local container survives the parse's reset.
    EXPECT_FALSE(doc.ParseHtml(page, false));
    ASSERT_EQ(doc.m_listHeadElements.GetCount(), 3u);
    int statuses[3], i = 0;
    for (CExtRichContentItem* link : doc.m_listHeadElements) statuses[i++] = link->m_nParseState;
    EXPECT_EQ(statuses[0], kRichParseOk);
    EXPECT_EQ(statuses[1], kRichParseLinkUndefined);
    EXPECT_EQ(statuses[2], kRichParseOk);

    EXPECT_EQ(doc.ResolveLinkedStyleSheets(false, false), 0);
    EXPECT_EQ(doc.ResolveLinkedStyleSheets(false, true), 1);
    ASSERT_EQ(doc.m_listStyleSheets.GetCount(), 1u);
    EXPECT_EQ(doc.m_listStyleSheets.GetHead(), &keeper->GetLayout());
}

// A linked sheet applies once the document is laid out: between the default sheet and the
// document's own rules, so the page's rules still win over it.
TEST(RichHtmlParser, LayoutAttachesLinkedStyleSheets) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    auto* keeper = new CExtRichDocObjectLayoutKeeper(u"site.css");
    keeper->Parse(u"b { color: red } i { color: red }", kRichTextCss, 0, 0, true);
    ASSERT_TRUE(doc.GetLocalContainer()->Add(keeper, false));
    const char16_t* page =
        u"<link rel=stylesheet type=text/css href=site.css><style>i { color: blue }</style><b>x</b><i>y</i>";
    ASSERT_TRUE(doc.ParseHtml(page, false));
    static int standIn;  // the portable platform's device context
    doc.Layout(&standIn, RichRect{0, 0, 300, 200});
    ASSERT_GE(doc.m_listStyleSheets.GetCount(), 2u);
    EXPECT_EQ(doc.m_listStyleSheets.GetTail(), &doc);
    RichPosition pos = doc.m_listStyleSheets.GetTailPosition();
    doc.m_listStyleSheets.GetPrev(pos);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(doc.m_listStyleSheets.GetAt(pos), &keeper->GetLayout());
    CExtRichContentItem* b = doc.GetRoot()->FindChild(u"b", false);
    CExtRichContentItem* i = doc.GetRoot()->FindChild(u"i", false);
    ASSERT_TRUE(b && i);
    EXPECT_EQ(b->GetStyle().m_clrText, RichRgb(255, 0, 0));
    EXPECT_EQ(i->GetStyle().m_clrText, RichRgb(0, 0, 255));
}

TEST(RichHtmlParser, AttributesRegisterTheirElements) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    doc.ParseHtml(u"<p id=Intro name=Top uiidsrc=S1 uiiddst=D1>a</p><p id=second>b</p>", true);
    doc.ComputeStyles(nullptr, true, true);
    CExtRichContentItem* first = doc.GetRoot()->m_listChildren.GetHead();
    EXPECT_EQ(doc.FindById(u"intro"), first);
    EXPECT_EQ(doc.FindById(u"INTRO"), first);
    EXPECT_EQ(doc.FindByName(u"Top"), first);
    EXPECT_EQ(doc.FindByName(u"top"), nullptr);  // names keep their case
    EXPECT_EQ(doc.FindUiIdSrc(u"s1"), first);
    EXPECT_EQ(doc.FindUiIdDst(u"d1"), first);
    EXPECT_EQ(doc.FindById(u"second"), doc.GetRoot()->m_listChildren.GetTail());
    EXPECT_EQ(Utf8(first->GetId()), "Intro");
}

// An element's plain attributes wait in their text: the style pass gives the same rules, list
// numbers and registrations from the text as from the split items, and leaves the text unsplit
// where nothing asks for an attribute the text names.
TEST(RichHtmlParser, AttributesWaitInTheirTextUntilLookedAt) {
    struct Case {
        const char16_t* html;
        bool staysUnsplit;  // the first element, after the style pass
    };
    const Case cases[] = {
        {u"<font color=#0000EE size=2 face=Tahoma>x</font>", true},
        {u"<p align=center id=a1 class=k>x</p>", true},
        {u"<table border=1 cellpadding=3><tr><td width=50% bgcolor=red>x</td></tr></table>", true},
        // An image's source is read from its text: a listing of a million card pictures makes
        // no attribute items.
        {u"<img src=a.png width=10 height=12>", true},
        {u"<a href=x.html title=Go>x</a>", true},
        {u"<ol start=3><li value=7>x<li>y</ol>", false},
        {u"<div ALIGN=right Title='a b'>x</div>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.html));
        CExtRichContentLayout waiting(nullptr, kRichTextDetect, 0), split(nullptr, kRichTextDetect, 0);
        waiting.ParseHtml(c.html, true);
        split.ParseHtml(c.html, true);
        for (CExtRichContentItem* item : split.m_listItems) item->m_listAttributes.GetCount();
        static int standIn;  // the portable platform's device context
        waiting.Layout(&standIn, RichRect{0, 0, 600, 400});
        split.Layout(&standIn, RichRect{0, 0, 600, 400});
        ASSERT_EQ(waiting.m_listItems.GetCount(), split.m_listItems.GetCount());
        const CExtRichContentItem* first = waiting.GetRoot()->m_listChildren.GetHead();
        EXPECT_EQ((first->m_nReaderFlags & kRichAttributesPending) != 0, c.staysUnsplit);
        for (RichPosition a = waiting.m_listItems.GetHeadPosition(), b = split.m_listItems.GetHeadPosition(); a && b;) {
            CExtRichContentItem* x = waiting.m_listItems.GetNext(a);
            CExtRichContentItem* y = split.m_listItems.GetNext(b);
            if (!x->IsElement() || (x->m_nTagFlags & kRichTagEnd)) continue;  // closing tags have no style
            const CExtRichStyleRule* ruleX = CExtRichContentItemProbe::RulePtr(x);
            const CExtRichStyleRule* ruleY = CExtRichContentItemProbe::RulePtr(y);
            ASSERT_TRUE(ruleX && ruleY);
            EXPECT_TRUE(*ruleX == *ruleY) << Utf8(x->m_strName);
            EXPECT_EQ(x->GetListNumber(), y->GetListNumber());
            EXPECT_EQ(x->GetId(), y->GetId());
            EXPECT_EQ(x->GetClassNames(), y->GetClassNames());
            EXPECT_EQ(x->m_rcItem, y->m_rcItem);
        }
        // Split at last, the items are those the reader would have made.
        EXPECT_EQ(DumpTree(waiting), DumpTree(split));
    }

    // Elements repeating a long attribute text share its block until one is split.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    doc.ParseHtml(u"<font color=#0000EE>a</font><font color=#0000EE>b</font>", true);
    CExtRichContentItem* a = doc.GetRoot()->m_listChildren.GetHead();
    CExtRichContentItem* b = doc.GetRoot()->m_listChildren.GetTail();
    EXPECT_EQ(a->m_strValue.view().data(), b->m_strValue.view().data());
    ASSERT_NE(a->FindAttribute(u"COLOR"), nullptr);
    EXPECT_TRUE(a->m_strValue.empty());
    EXPECT_EQ(Utf8(b->m_strValue), "color=#0000EE");
    EXPECT_EQ(b->FindAttribute(u"size"), nullptr);
    EXPECT_EQ(Utf8(b->m_strValue), "color=#0000EE");
    EXPECT_EQ(Utf8(b->FindAttribute(u"color")->m_strValue), "#0000EE");
}

// The split attribute texts the style pass reads: the pairs of the text itself, whatever block
// or place the text is in, also after others took the memo's entries.
TEST(RichHtmlParser, AttributeMemoGivesEachTextItsOwnPairs) {
    auto direct = [](const RichString& text) {
        CExtRichAttributeMemo::Pairs pairs;
        RichSplitAttributeText(text, [&](const RichString& n, const RichString& v) { pairs.emplace_back(n, v); });
        return pairs;
    };
    std::vector<RichString> texts = {u"color=#EE0000", u"size=2", u"COLOR=red size=3", u"a=1 =2 b=3", u""};
    for (int i = 0; i < 12; ++i) texts.push_back(u"color=#0000" + RichString(1, static_cast<char16_t>(u'A' + i)) + u"0");
    // More texts than the memo keeps (a listing's few hundred image addresses), so that it starts
    // again while the pairs it gave are held.
    for (int i = 0; i < 300; ++i) {
        std::string number = std::to_string(i);
        texts.push_back(u"src=card" + RichString(number.begin(), number.end()) + u".png");
    }
    CExtRichAttributeMemo memo;
    std::vector<std::shared_ptr<const CExtRichAttributeMemo::Pairs>> held;
    for (int round = 0; round < 2; ++round) {
        for (const RichString& text : texts) {
            // A copy of its own each time: equal texts in other blocks or places.
            const RichItemString item(text);
            held.push_back(memo.Split(item));
            EXPECT_EQ(*held.back(), direct(text)) << Utf8(text);
        }
    }
    // Pairs given out stay whole after their entry went to other texts.
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(*held[i], direct(texts[i % texts.size()]));

    // A listing cycling through more texts than the memo keeps: each element's rule is the one its
    // own attributes give.
    RichString html;
    for (int i = 0; i < 40; ++i)
        html += u"<font color=#00" + RichString(1, static_cast<char16_t>(u'A' + i % 10)) + u"000 size=" +
                RichString(1, static_cast<char16_t>(u'1' + i % 3)) + u">x</font>";
    CExtRichContentLayout waiting(nullptr, kRichTextDetect, 0), split(nullptr, kRichTextDetect, 0);
    waiting.ParseHtml(html.c_str(), true);
    split.ParseHtml(html.c_str(), true);
    for (CExtRichContentItem* item : split.m_listItems) item->m_listAttributes.GetCount();
    static int standIn;
    waiting.Layout(&standIn, RichRect{0, 0, 600, 400});
    split.Layout(&standIn, RichRect{0, 0, 600, 400});
    int compared = 0;
    for (RichPosition a = waiting.m_listItems.GetHeadPosition(), b = split.m_listItems.GetHeadPosition(); a && b;) {
        CExtRichContentItem* x = waiting.m_listItems.GetNext(a);
        CExtRichContentItem* y = split.m_listItems.GetNext(b);
        if (!x->IsElement() || (x->m_nTagFlags & kRichTagEnd)) continue;
        EXPECT_TRUE(x->m_nReaderFlags & kRichAttributesPending);
        const CExtRichStyleRule* ruleX = CExtRichContentItemProbe::RulePtr(x);
        const CExtRichStyleRule* ruleY = CExtRichContentItemProbe::RulePtr(y);
        ASSERT_TRUE(ruleX && ruleY);
        EXPECT_TRUE(*ruleX == *ruleY) << compared;
        ++compared;
    }
    EXPECT_EQ(compared, 40);
}

// The faults of the old reader: any input, however malformed, gives a tree in bounded time.
TEST(RichHtmlParser, MalformedInputStillGivesATree) {
    const char16_t* snippets[] = {u"<",     u"</",       u"<a",      u"<a href=\"x",   u"<!--",  u"<!",
                                  u"</>",   u"<>",       u"&",       u"&#",            u"&#;",   u"a&",
                                  u"<p =",  u"<p a=\\",  u"<p a='",  u"<style>p{",      u"<pre>", u"/*",
                                  u"<a/*",  u"<a /* >",  u"</table>", u"</td></tr>x",  u"<td><tbody>"};
    for (const char16_t* s : snippets) {
        SCOPED_TRACE(Utf8(s));
        CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
        doc.ParseHtml(s, true);
        if (!doc.m_listItems.IsEmpty()) {
            EXPECT_NE(doc.GetRoot(), nullptr);
        }
    }
}

TEST(RichHtmlParser, DeepNestingAndLongTexts) {
    // 10,000 open elements: the tree stops nesting at the deepest level the later passes
    // recurse through safely; the word stays, and the styles of the tree compute.
    RichString deep;
    for (int i = 0; i < 10000; ++i) deep += u"<div>";
    deep += u"x";
    for (int i = 0; i < 10000; ++i) deep += u"</div>";
    CExtRichContentLayout nested(nullptr, kRichTextDetect, 0);
    EXPECT_FALSE(nested.ParseHtml(deep.c_str(), true));  // the closing tags left over are unmatched
    const CExtRichContentItem* word = nullptr;
    int elements = 0, unmatched = 0;
    for (const CExtRichContentItem* item : nested.m_listItems) {
        if (item->m_nKind == kRichItemText) word = item;
        if (item->m_nKind == kRichItemElement && !(item->m_nTagFlags & kRichTagEnd)) ++elements;
        if (item->m_nParseState == kRichParseUnmatchedClose) ++unmatched;
    }
    EXPECT_EQ(elements, 10000);
    EXPECT_EQ(unmatched, 10000 - kRichHtmlMaxDepth);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(Utf8(word->m_strName), "x");
    int depth = 0;
    for (const CExtRichContentItem* e = word->m_pParent; e && !e->IsRoot(); e = e->m_pParent) ++depth;
    EXPECT_EQ(depth, kRichHtmlMaxDepth);
    nested.RebuildStyleSheets();
    nested.ComputeStyles(nullptr, true, true);

    // A megabyte of text in words of 100 letters; 16,384 closing tags without an opening.
    RichString words, strays;
    const RichString word100(100, u'w');
    while (words.size() < (1u << 20)) words += word100 + u' ';
    while (strays.size() < (1u << 16)) strays += u"</b>";
    CExtRichContentLayout text(nullptr, kRichTextDetect, 0);
    EXPECT_TRUE(text.ParseHtml(words.c_str(), true));
    EXPECT_EQ(RichItemChildrenProbe::Read(text.GetRoot()->m_listChildren).GetCount(), 2 * (words.size() / 101));
    CExtRichContentLayout closing(nullptr, kRichTextDetect, 0);
    EXPECT_FALSE(closing.ParseHtml(strays.c_str(), true));
    EXPECT_EQ(closing.m_listItems.GetCount(), 1 + strays.size() / 4);

    // A megabyte inside one tag, made of comment openers that never close before its end.
    RichString tag = u"<p ";
    while (tag.size() < (1u << 20)) tag += u"/*a";
    tag += u">x*/";
    CExtRichContentLayout comments(nullptr, kRichTextDetect, 0);
    comments.ParseHtml(tag.c_str(), true);
    EXPECT_EQ(DumpTree(comments), "p\n  \"x*/\"\n");
}

}  // namespace

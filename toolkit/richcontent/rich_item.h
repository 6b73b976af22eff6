// One node of a rich-content document: the root, an element, a word, a white-space run, a tag
// attribute, a parsed style attribute, a declaration or value token, a style-state holder or a
// head element. The document owns every node made by its readers; a node owns its attribute
// items (declarations, tokens), its class-name list, its collected rule and its computed style,
// but not its children.
#pragma once

#include "toolkit/richcontent/rich_child_list.h"
#include "toolkit/richcontent/rich_events.h"
#include "toolkit/richcontent/rich_item_string.h"
#include "toolkit/richcontent/rich_ptr_list.h"
#include "toolkit/richcontent/rich_state_set.h"
#include "toolkit/richcontent/rich_style.h"
#include "toolkit/richcontent/rich_types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

class CExtRichContentLayout;
class CExtRichTableLayout;
class RichBitmap;
struct RichHitInfo;
struct RichHitTestRecord;
struct RichScrollBarData;

enum RichItemKind : int {
    kRichItemRoot = -1,
    kRichItemText = 0,
    kRichItemWhiteSpace = 1,
    kRichItemElement = 2,
    kRichItemAttribute = 3,
    kRichItemStyleAttribute = 4,
    kRichItemDeclaration = 5,
    kRichItemStateHolder = 6,
    kRichItemTitle = 7,
    kRichItemStyle = 8,
    kRichItemScript = 9,
    kRichItemMeta = 10,
    kRichItemLink = 11,
};

// m_nParseState values.
enum RichParseState : int {
    kRichParseOk = 0,
    kRichParseUnmatchedClose = 1,
    kRichParseTagRejected = 2,
    kRichParseLeftOpen = 3,
    kRichParseNoName = 4,
    kRichParseSplitFailed = 5,
    kRichParseLinkUndefined = 6,
};

// m_nTagFlags bits.
enum : std::uint8_t {
    kRichTagEnd = 0x01,
    kRichTagEmpty = 0x02,
    kRichTagLineBreak = 0x04,  // a "br" made by measuring a preserved line feed
};

// m_nPassFlags bits.
enum RichPassFlag : std::uint8_t {
    kRichWhiteSpaceDone = 0x01,   // the run's white space was processed
    kRichGeneratedBefore = 0x02,  // the run of a ::before content
    kRichGeneratedAfter = 0x04,   // the run of an ::after content
    kRichListMarker = 0x08,       // an inside list marker
};

// m_nReaderFlags bits of the plain-text reader.
enum : std::uint8_t {
    kRichRunMnemonic = 0x01,    // the run is the "&" mnemonic: drawn underlined
    kRichRunPrefixOnly = 0x02,  // DT_PREFIXONLY: only the mnemonic's underline is drawn
};
// m_nLayoutFlags bits (bit 0 is the word start of JustifyLine).
enum : std::uint8_t {
    kRichLayoutAtomic = 0x02,     // placed on its line as one unit
    kRichLayoutFlowBlock = 0x04,  // being laid out as a block between the lines of its container
};

using RichItemList = RichPtrList<CExtRichContentItem>;
// An item's children: the list is their sibling links.
using RichChildItems = RichChildList<CExtRichContentItem>;

// m_nReaderFlags bit of the HTML reader: the element's attribute text (in m_strValue) is read and
// valid but not yet split into attribute items; the first look at the attribute list splits it.
// A long listing's elements carry one or two plain attributes each, which the style pass reads
// from the text (CExtRichContentItem::ApplyHtmlAttributes) without ever making the items.
inline constexpr std::uint8_t kRichAttributesPending = 0x04;

// Splits an attribute text as a tag's text is read: each attribute with a name and a value, the
// name lower-cased, both trimmed; false at an "=" without a name (the attributes before it were
// given).
using RichAttributeSink = std::function<void(const RichString& name, const RichString& value)>;
bool RichSplitAttributeText(const RichString& text, const RichAttributeSink& sink);

// Whether an element of that name is void ("br", "hr", "meta", "link", markup declarations; any case).
bool RichIsVoidElementName(std::u16string_view name);

// The child list of an item, as its member reads: the list itself is in the item's element part
// (CExtRichContentItem::CElementPart), which the runs of a long page, most of its items, never
// have. A list read without the part is empty; the first child added makes the part. The member
// takes no room in the item: it finds its item by its offset.
class RichItemChildren {
public:
    RichItemChildren() = default;
    RichItemChildren(const RichItemChildren&) = delete;
    RichItemChildren& operator=(const RichItemChildren&) = delete;

    bool IsEmpty() const { return Read().IsEmpty(); }
    CExtRichContentItem* GetHead() const { return Read().GetHead(); }
    CExtRichContentItem* GetTail() const { return Read().GetTail(); }
    RichPosition GetHeadPosition() const { return Read().GetHeadPosition(); }
    RichPosition GetTailPosition() const { return Read().GetTailPosition(); }
    RichPosition AddTail(CExtRichContentItem* child) { return Write().AddTail(child); }
    RichPosition AddHead(CExtRichContentItem* child) { return Write().AddHead(child); }
    RichPosition InsertAfter(RichPosition pos, CExtRichContentItem* child) { return Write().InsertAfter(pos, child); }
    // Removing makes no part: without one there is nothing to remove.
    bool Remove(const CExtRichContentItem* child) { return Exists() && Write().Remove(child); }
    RichPosition Find(const CExtRichContentItem* child, RichPosition after = nullptr) const {
        return Read().Find(child, after);
    }
    CExtRichContentItem* GetAt(RichPosition pos) const { return Read().GetAt(pos); }
    CExtRichContentItem* GetNext(RichPosition& pos) const { return Read().GetNext(pos); }
    CExtRichContentItem* GetPrev(RichPosition& pos) const { return Read().GetPrev(pos); }
    RichChildItems::Iterator begin() const { return Read().begin(); }
    RichChildItems::Iterator end() const { return Read().end(); }
    operator const RichChildItems&() const { return Read(); }

private:
    friend struct RichItemChildrenProbe;  // rich_item_probe.h

    // The list to read (an empty one stands in for none).
    const RichChildItems& Read() const;
    // The list to change (made now).
    RichChildItems& Write();
    bool Exists() const;
    CExtRichContentItem* Owner() const;
};

// The value of an item (an attribute's or a token's value, an element's pending attribute text),
// as its member reads: the text itself is in the element part, which a run never has; read
// without the part it is empty, and only a text that is not empty makes the part. The member
// takes no room in the item.
class RichItemValue {
public:
    using View = RichItemString::View;
    using size_type = RichItemString::size_type;

    RichItemValue() = default;
    RichItemValue(const RichItemValue&) = delete;

    bool empty() const noexcept { return Read().empty(); }
    const char16_t* begin() const noexcept { return Read().begin(); }
    const char16_t* end() const noexcept { return Read().end(); }
    char16_t operator[](size_type i) const noexcept { return Read()[i]; }
    View view() const noexcept { return Read().view(); }
    operator View() const noexcept { return view(); }
    RichString str() const { return Read().str(); }
    operator RichString() const { return str(); }
    operator const RichItemString&() const noexcept { return Read(); }
    size_type find(View text, size_type from = 0) const noexcept { return Read().find(text, from); }
    size_type find(char16_t c, size_type from = 0) const noexcept { return Read().find(c, from); }
    friend bool operator==(const RichItemValue& a, View b) noexcept { return a.view() == b; }
    friend bool operator==(const RichItemValue& a, const char16_t* b) noexcept { return a.view() == View(b); }
    friend bool operator==(const RichItemValue& a, const RichString& b) noexcept { return a.view() == View(b); }

    RichItemValue& operator=(const RichItemValue& other) { return *this = other.Read(); }
    RichItemValue& operator=(const RichItemString& text);
    RichItemValue& operator=(View text) { return *this = RichItemString(text); }
    RichItemValue& operator=(const RichString& text) { return *this = View(text); }
    RichItemValue& operator=(const char16_t* text) { return *this = View(text); }
    void clear() noexcept;

private:
    const RichItemString& Read() const noexcept;
    CExtRichContentItem* Owner() const noexcept;
};

// The attribute list of an item: the pointer list, split from the item's attribute text on the
// first look when that is pending. The list itself (in the item's extras record) is made when the
// first attribute item is added: the runs and the plain-attribute elements of a long page never
// have one. The member takes no room in the item: it finds its item by its offset.
class RichAttributeList {
public:
    RichAttributeList() = default;
    RichAttributeList(const RichAttributeList&) = delete;
    RichAttributeList& operator=(const RichAttributeList&) = delete;

    bool IsEmpty() const { return List().IsEmpty(); }
    std::size_t GetCount() const { return List().GetCount(); }
    CExtRichContentItem* GetHead() const { return List().GetHead(); }
    CExtRichContentItem* GetTail() const { return List().GetTail(); }
    RichPosition GetHeadPosition() const { return List().GetHeadPosition(); }
    RichPosition GetTailPosition() const { return List().GetTailPosition(); }
    RichPosition AddTail(CExtRichContentItem* item) { return List().AddTail(item); }
    // Positions come from the list, so it exists.
    CExtRichContentItem* GetNext(RichPosition& pos) const { return Raw()->GetNext(pos); }
    CExtRichContentItem* GetPrev(RichPosition& pos) const { return Raw()->GetPrev(pos); }
    RichItemList::Iterator begin() const { return List().begin(); }
    RichItemList::Iterator end() const { return RichItemList::Iterator(nullptr); }
    operator RichItemList&() { return List(); }
    operator const RichItemList&() const { return List(); }

    // The list as it is, pending text or not, null before the first attribute item (the item's
    // own teardown, the reader's check).
    RichItemList* Raw() const;

private:
    // The list to change (made now if there is none yet) and the list to read (an empty one
    // stands in for none); both split a pending attribute text first.
    RichItemList& List();
    const RichItemList& List() const;
    // The owning item's pending attribute text, split into attribute items.
    void SplitPending() const;
    CExtRichContentItem* Owner() const;
    static const RichItemList& Empty();
};

// The index of an item among its parent's children (-1 without a parent), as its member reads:
// counted along the sibling links, which hold it already. The member takes no room in the item.
class RichListIndex {
public:
    RichListIndex() = default;
    RichListIndex(const RichListIndex&) = delete;
    RichListIndex& operator=(const RichListIndex&) = delete;
    operator int() const;

private:
    CExtRichContentItem* Owner() const;
};

class CExtRichContentItem {
public:
    // Chains the new item between its neighbours; with a parent and no neighbours it follows the
    // last item of the parent's attribute list (kinds 3 to 5) or child list. It is not appended
    // to any list here.
    CExtRichContentItem(CExtRichContentLayout* layout, int kind, CExtRichContentItem* parent,
                        CExtRichContentItem* prev, CExtRichContentItem* next);
    CExtRichContentItem(const CExtRichContentItem&) = delete;
    CExtRichContentItem& operator=(const CExtRichContentItem&) = delete;

    // The document's items come from its arena: `new (doc) CExtRichContentItem(doc, ...)`; a plain
    // new (or a null document) takes the heap. Delete gives each item back where it came from.
    static void* operator new(std::size_t size, CExtRichContentLayout* doc);
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, CExtRichContentLayout* doc);
    static void operator delete(void* memory);
    static void operator delete(CExtRichContentItem* item, std::destroying_delete_t);
    // The bytes an item, and an item's element part, take in an arena.
    static std::size_t ArenaSlotSize();
    static std::size_t PartSlotSize();

    // Kinds and styles.
    virtual bool IsElementOrRoot() const;
    virtual void InvalidateStyle(bool recursive, bool style, bool rule);
    virtual CExtRichStyleRule& GetRule();
    // The computed style to change (a run's is its element's).
    virtual CExtRichStyleDescription& GetStyle();
    // The computed style to read: a default one before the first computation.
    const CExtRichStyleDescription& ReadStyle() const;
    bool IsElement() const { return m_nKind == kRichItemElement; }

    // Visibility.
    virtual bool IsVisibleInAncestors(bool shownOnly, bool anyCorner);
    virtual bool IsDisplayed(bool deep);
    virtual bool IsShown(bool deep);
    virtual bool CanBeHovered(bool deep, bool anyCorner);
    virtual bool CanBeFocused(bool deep);

    virtual ~CExtRichContentItem();

    // Document-order walk: children first, then siblings, then the ancestors' next siblings.
    virtual CExtRichContentItem* GetNextItem() const;
    virtual CExtRichContentItem* GetPrevItem() const;

    // Applies a text of CSS declarations (a style attribute's value) to this item's style.
    virtual void ApplyStyleText(const RichString& text);

    // Events, forwarded to the owning document (true = handled).
    virtual bool OnStatesChange(RichWindowHandle host, const RichUiStateSet& states, int value, bool recursive);
    virtual bool OnEvent2(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                          RichEventArg f);
    virtual bool OnSelectedChange(RichWindowHandle host, bool selected);
    virtual bool OnEvent4(RichEventArg a, RichEventArg b);
    virtual bool OnFocusEnter(RichWindowHandle host, RichEventArg x);
    virtual bool OnFocusLeave(RichWindowHandle host, RichEventArg x);
    virtual bool OnMouseWheel(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                              RichEventArg f);
    virtual bool OnEvent8(RichEventArg a, RichEventArg b, RichEventArg c);
    virtual bool OnEvent9(RichEventArg a, RichEventArg b, RichEventArg c);
    virtual bool OnEvent10(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                           RichEventArg f);
    virtual bool OnEvent11(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                           RichEventArg f);
    virtual bool OnEvent12(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e);
    virtual bool OnEvent13(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e);

    // UI states.
    virtual bool MatchStateRule(const RichUiStateSet& states);
    virtual bool SetStates(const RichUiStateSet& states, int value, bool recursive);
    virtual bool SetStatesRecursive(const RichUiStateSet& states, int value, bool recursive);

    // m_rcItem moved by the scroll offsets of the ancestors up to the first positioned one.
    virtual RichRect GetScreenRect();

    // Hit testing and the element's own scroll offset (rich_hit_test.cpp, rich_scroll_bars.cpp).
    virtual bool HitTest(RichHitTestRecord& record, CExtRichContentItem* target);
    virtual bool HitTestChildren(RichHitTestRecord& record, CExtRichContentItem* target);
    virtual void HitTestBoxZones(RichPoint point, RichHitInfo& info);
    virtual int IsScrollable() { return 1; }
    virtual void SetScrollPos(int x, int y, RichWindowHandle host);

    // Attributes that register the item with its document.
    virtual void SetUiIdSrc(const RichString& text);
    virtual const RichString& GetUiIdSrc() const;
    virtual void SetUiIdDst(const RichString& text);
    virtual const RichString& GetUiIdDst() const;
    virtual void SetId(const RichString& text);
    virtual const RichString& GetId() const;
    virtual void SetNameAttr(const RichString& text);
    virtual const RichString& GetNameAttr() const;
    // Elements: the name lower-cased; other kinds: empty.
    virtual RichString GetTagName() const;

    // Rule collection (cached until InvalidateStyle).
    virtual void CollectRule(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle);
    virtual void ApplyAttributesAndDeclarations(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle);
    virtual void ApplyHtmlAttributes(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle);
    virtual void ApplyCssDeclarations(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle);
    // Recomputes the description from the collected rule over the parent's when stale.
    const CExtRichStyleDescription& RefreshStyle(RichDcHandle dc, const CExtRichStyleDescription& parentStyle,
                                                 bool force, bool recursive);

    // Value parsers of the property handlers: each writes the declared value into the rule and
    // answers whether the value was accepted. Side flags run left, right, top, bottom.
    virtual bool ParseBorderStyle(CExtRichStyleRule& rule, const RichString& text, bool left, bool right, bool top,
                                  bool bottom);
    virtual bool ParseBorderColor(CExtRichStyleRule& rule, const RichString& text, bool left, bool right, bool top,
                                  bool bottom);
    virtual bool ParseBorderWidth(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                  const RichString& text, bool left, bool right, bool top, bool bottom);
    virtual bool ParseMargin(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent, const RichString& text,
                             bool left, bool right, bool top, bool bottom);
    virtual bool ParsePadding(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent, const RichString& text,
                              bool left, bool right, bool top, bool bottom);

    // Flow items of a line-breaking pass: runs and the unit elements of the subtree.
    virtual void CollectFlowItems(RichItemList& list, bool unit);

    // Cached classification.
    virtual bool IsVoidElement();
    virtual bool IsInlineLevel();
    virtual bool IsBlockLevel();
    virtual bool IsNoWrapInline();
    virtual bool IsBlockContainer();

    // Effective values (position overrides display; inherit codes read as their defaults).
    int GetEffectiveDisplay();
    int GetEffectivePosition();
    int GetEffectiveVisibility();
    // Trims m_strValue and folds double spaces.
    void NormalizeValueSpaces();

    // 1 no bar, 2 bar shown.
    virtual int GetScrollBarModeH();
    virtual int GetScrollBarModeV();

    // ---- style, measuring and layout passes (rich_style_pass.cpp, rich_measure.cpp,
    // rich_layout_pass.cpp, rich_line_layout.cpp, rich_table_pass.cpp) ----
    // Lays out the whole tree in the rectangle (the root's operation).
    virtual void LayoutDocument(RichDcHandle dc, const RichRect& rect);
    // Measures the subtree: white space normalised and split at line feeds, run extents, images,
    // inline blocks and tables; content and minimum content sizes.
    virtual void MeasureContent(RichDcHandle dc, const RichRect& available);
    // Computes the style of this item and its subtree from the parent's description: generated
    // ::before and ::after runs, registration of positioned and docked children, list numbers.
    virtual void ComputeStyle(RichDcHandle dc, const CExtRichStyleDescription& parentStyle, const RichRect& layoutRect);
    // Turns the rectangles of the subtree for a document drawn at 90, 180 or 270 degrees.
    virtual void RotateRect(int angle);
    // Lays out this item and its subtree in the available rectangle; positioned items only when
    // they are the target. `relayout` marks the second pass after the scroll ranges are known.
    virtual void LayoutContent(RichDcHandle dc, const RichRect& available, CExtRichContentItem* target, bool relayout);
    // Spreads the free width of a laid-out line over the gaps between its words; the nodes run
    // from `first` up to `last` (excluded) of `list`.
    virtual void JustifyLine(const RichRect& line, int used, RichPosition first, RichPosition last,
                             const RichItemList& list, bool firstLine, const CExtRichStyleDescription& style);
    virtual void UnionTableParts();
    // The text of a "content" value: quotes, "none" and attr() references resolved.
    virtual RichString ResolveContentText(const RichString& text);
    virtual int GetScrollBarHeight() const;
    virtual int GetScrollBarWidth() const;
    virtual void LayoutScrollBar(bool horizontal, const RichRect& rect, RichScrollBarData& data, bool clamp);
    virtual void ClampScrollPos(RichScrollBarData& data);
    virtual void ScrollIntoView(RichRect rect, bool horizontal, bool vertical, bool alignEnd, bool alignBottom,
                                bool always);
    void ScrollParentsToShow(bool horizontal, bool vertical, bool alignEnd, bool alignBottom, bool always);

    // ---- painting: the walk here, the device context through the installed painter
    // (rich_content_painter.h: GDI on Windows, nothing in native builds); element scroll bars
    // through the installed scroll-bar painter, the paint manager on Windows ----
    // The root's paint: the tree, then the deferred lists (pre, middle, post).
    virtual void PaintDocument(RichDcHandle dc, const RichRect& clip, RichPoint offset);
    virtual void PaintScrollBar(RichDcHandle dc, bool horizontal, const RichRect& rect);
    virtual void PaintScrollBarCorner(RichDcHandle dc, const RichRect& rect);
    virtual void PaintScrollBars(RichDcHandle dc, const RichRect& clip, RichEventArg extra,
                                 CExtRichContentItem* target);
    virtual void PaintBorders(RichDcHandle dc, const CExtRichStyleDescription& style);
    // One item: background, borders, children and its own content (run text, list marker,
    // image). `scrolling` is set while an element paints into its own scrolled surface.
    virtual void PaintContent(RichDcHandle dc, const RichRect& clip, RichPoint offset, CExtRichContentItem* target,
                              bool scrolling);
    // Docked children first (pre-fill, pre-edge, edge, fill), then the ordinary ones.
    virtual void PaintChildren(RichDcHandle dc, const RichRect& clip, RichPoint offset, CExtRichContentItem* target,
                               bool scrolling);
    virtual RichRect CalcMarkerRect(int angle, int position, const RichRect& content, const RichRect& other,
                                    RichSize size, int offset, int shiftA, int shiftB);

    // Attribute and child lookups (case-insensitive names).
    virtual CExtRichContentItem* FindAttribute(const RichString& name) const;
    virtual CExtRichContentItem* FindFirstAttribute(RichPosition& position, const RichString& name) const;
    virtual CExtRichContentItem* FindNextAttribute(RichPosition& position, const RichString& name) const;
    virtual CExtRichContentItem* FindChild(const RichString& text, bool bySecondText) const;
    virtual CExtRichContentItem* FindFirstChild(RichPosition& position, const RichString& text,
                                                bool bySecondText) const;
    virtual CExtRichContentItem* FindNextChild(RichPosition& position, const RichString& text,
                                               bool bySecondText) const;

    // Applies the vertical-align of the line's images; answers the new line height or 0.
    virtual int AlignLineVertically(RichPosition first, RichPosition end, const RichItemList& list, int lineHeight);
    virtual void OffsetItem(RichPoint delta, bool self, bool children, bool force);
    virtual void BoundChildren(bool nested);
    virtual void BoundInlineElement();
    virtual void ClearInlineBounds();

    // The bitmap of the document image its "src" attribute names, or null (no attribute, no
    // such image, an empty one).
    virtual RichBitmap* GetImage();
    // The image's address ("src"), empty without one.
    RichString GetImageSource() const;

    // Value parsers of the single properties.
    virtual bool ParseFontFamily(CExtRichStyleRule& rule, const RichString& text);
    virtual bool ParseFontStyle(CExtRichStyleRule& rule, const RichString& text);
    virtual bool ParseFontSize(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent, const RichString& text);
    virtual bool ParseFontWeight(CExtRichStyleRule& rule, const RichString& text);
    virtual bool ParseLineHeight(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                 const RichString& text);
    virtual bool ParseOutlineColor(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                   const RichString& text);
    virtual bool ParseOutlineStyle(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                   const RichString& text);
    virtual bool ParseOutlineWidth(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                   const RichString& text);
    virtual bool ParseListStyleImage(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                     const RichString& text);
    virtual bool ParseListStylePosition(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                        const RichString& text);
    virtual bool ParseListStyleType(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                    const RichString& text);
    // side: 0 left, 1 top, 2 right, 3 bottom.
    virtual void ParsePositionOffset(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                     const RichString& text, int side);
    virtual bool ParseBackgroundColor(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                      const RichString& text);
    virtual bool ParseBackgroundImage(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                      const RichString& text);
    virtual bool ParseBackgroundRepeat(CExtRichStyleRule& rule, const RichString& text);
    virtual bool ParseBackgroundAttachment(CExtRichStyleRule& rule, const RichString& text);
    // One of `count` tokens, `index` counted from 1.
    virtual bool ParseBackgroundPosition(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                         const RichString& text, int count, int index);

    // Readers: splits a tag's (or rule holder's) text into its name and attribute items; splits a
    // "style" attribute into declarations with value tokens. False (parse state 4) for an "=" or
    // ":" without a name before it.
    virtual bool ParseTagText();
    virtual bool ParseStyleAttribute();
    // Value splitters of a parsed style attribute (kind 4): append token items (kind 5, token in
    // m_strValue) to a declaration's list.
    virtual void SplitContentValue(RichItemList& tokens, const RichString& value);
    virtual void SplitDeclarationValue(RichItemList& tokens, const RichString& value);
    // A text token of the HTML reader into word, white-space and (with `lineBreaks`, inside pre)
    // "br" items appended to the document's item list, character references decoded.
    virtual bool SplitTextIntoWords(bool lineBreaks);

    virtual bool IsRoot() const { return m_nKind == kRichItemRoot; }
    virtual int GetBaselineShift();
    int GetAscent();
    int GetLineGap();
    static RichSize GetMarkerSizeRound() { return RichSize{8, 8}; }
    static RichSize GetMarkerSizeSquare() { return RichSize{5, 5}; }

    // ---- table cells (rich_table_layout.h) ----
    // A spanning cell: its index within its row, its row, colspan, rowspan and the cell.
    struct span_info_t {
        int m_nCellIndex = 0;
        int m_nRow = 0;
        int m_nColSpan = 1;
        int m_nRowSpan = 1;
        CExtRichContentItem* m_pCell = nullptr;
    };
    class span_info_array_t;
    // The table grid of a table element, made on first use and owned by the item.
    CExtRichTableLayout& GetTableLayout();

    // Appends an item to this item's child (or attribute) list and makes this its parent.
    void AppendChild(CExtRichContentItem* child);
    void AppendAttribute(CExtRichContentItem* attribute);

    // Members are ordered by size, so that a large page's many items leave no padding unused.
    CExtRichContentItem* m_pParent;
    CExtRichContentItem* m_pPrev;
    CExtRichContentItem* m_pNext;
    RichItemString m_strName;
    // In the element part (see CElementPart below; the attribute list in its extras record):
    // these three take no room here.
    [[no_unique_address]] RichItemValue m_strValue;
    [[no_unique_address]] RichItemChildren m_listChildren;
    [[no_unique_address]] RichAttributeList m_listAttributes;  // owned
    RichRect m_rcItem;
    int m_nContentWidth = 0, m_nContentHeight = 0;
    int m_nMinContentWidth = 0, m_nMinContentHeight = 0;
    // Font metrics and a line height: fonts stay within 32,767 pixels, so half a word each is
    // enough (writes go through RichShortLength, which saturates).
    std::int16_t m_nAscent = 0, m_nLineGap = 0;
    // Every run of a plain-text document carries one: kept here rather than in the record below.
    std::int16_t m_nMinHeightHint = -1;
    // The kind (RichItemKind, -1 to 11) takes a byte; the parse state (0 to 6) and the tag flags
    // (three bits) share one, as do the readers' and the line layout's three bits each.
    std::int8_t m_nKind;
    std::uint8_t m_nParseState : 3 = kRichParseOk;
    std::uint8_t m_nTagFlags : 3 = 0;
    std::uint8_t m_nReaderFlags : 3 = 0;  // the readers' own bits
    std::uint8_t m_nLayoutFlags : 3 = 0;

private:
    // These fill the rest of the word before the pointers below.
    std::uint8_t m_nCacheFlags = 0;

public:
    std::uint8_t m_nPassFlags = 0;  // RichPassFlag bits of the style and measuring passes
    // One byte for the four flags and the text form: with the narrow kind above and the packed
    // state set, an item is two words smaller.
    bool m_bRuleCached : 1 = false;
    bool m_bStyleValid : 1 = false;

private:
    bool m_bRuleShared : 1 = false;   // m_pRule is pooled: read only
    bool m_bStyleShared : 1 = false;  // m_pStyle is pooled: read only
    std::uint8_t m_nTextForm : 2 = 0;   // TextForm: where GetText() reads

public:
    RichUiStateSet m_states;
    CExtRichContentLayout* m_pLayout;
    // The second text (a run's text with its white space processed; an element's name): most
    // often the name itself, which it then reads without a copy. Setting a text equal to the name
    // keeps none of its own, so that the text follows the name.
    const RichItemString& GetText() const;
    void SetText(const RichItemString& text);
    void SetText(std::u16string_view text);
    void SetText(const RichString& text) { SetText(std::u16string_view(text)); }
    // The id, name and ui ids: a record of their own, made when one is set (few items have any).
    struct CRegisteredNames;
    // What only some items use (attribute items, a second text of its own, scrolling, list
    // numbers, cell spans, class names, docked children, a table grid, state holders, registered
    // names), in a record made on first use: the runs, attributes and simple elements of a long
    // page stay small. Reads without the record give the defaults; writes of a default value make
    // none.
    struct CBoxExtras {
        RichItemString m_strText;               // when it is not the name, nor one space
        RichItemList* m_pAttributes = nullptr;  // owned, made with the first attribute item
        RichItemList m_listAux;  // a rule holder's state holders
        RichItemList m_listDocked;
        RichItemList m_listDockedFill;
        int m_nColSpan = 1, m_nRowSpan = 1;
        int m_nListNumber = -1;
        int m_nMarkerWidth = -1;
        CExtRichTableLayout* m_pTableLayout = nullptr;  // owned once the table model exists
        RichPoint m_ptScroll;
        RichSize m_sizeScrollRange;
        std::vector<RichString>* m_pClassNames = nullptr;  // owned, made with the first class name
        CRegisteredNames* m_pNames = nullptr;           // owned
        int m_nMinWidthHint = -1;
        int m_nScrollBarHotPart = -1;
        std::uint8_t m_nScrollBarFlags = 0;
    };

private:
    // The companions above read and make the part of the item they belong to.
    friend class RichItemChildren;
    friend class RichItemValue;
    friend class RichAttributeList;

    // What elements (and the root, attributes, declarations and rule holders) use and a run does
    // not: made on the first write of one of its fields, so that the runs of a long page, more
    // than half its items, are a third smaller.
    struct CElementPart {
        RichItemString m_strValue;
        RichChildItems m_listChildren;
        CExtRichStyleRule* m_pRule = nullptr;           // owned, or shared from the document's pool
        CExtRichStyleDescription* m_pStyle = nullptr;   // owned, or shared from the document's pool
        CBoxExtras* m_pExtras = nullptr;                // owned
    };
    CElementPart* m_pPart = nullptr;  // owned: from the document's part arena, or the heap
    CElementPart& Part();
    CBoxExtras* FindExtras() const { return m_pPart ? m_pPart->m_pExtras : nullptr; }
    // Splits a pending attribute text (kRichAttributesPending) into the attribute items.
    void SplitPendingAttributes();

public:
    CBoxExtras& Extras();
    // A rule holder's state holders (kind 6).
    const RichItemList& GetStateHolders() const;
    // The names of the "class" attribute, in order.
    const std::vector<RichString>& GetClassNames() const;
    // The element's scroll offset and the range the layout pass found.
    RichPoint GetScrollOffset() const { return FindExtras() ? FindExtras()->m_ptScroll : RichPoint{}; }
    RichSize GetScrollRange() const { return FindExtras() ? FindExtras()->m_sizeScrollRange : RichSize{}; }
    void SetScrollRange(RichSize range);
    // A list item's number (-1 until the style pass sets it).
    int GetListNumber() const { return FindExtras() ? FindExtras()->m_nListNumber : -1; }
    void SetListNumber(int number);
    // A list item's marker text's width (-1 until the style pass sets it).
    int GetMarkerWidth() const { return FindExtras() ? FindExtras()->m_nMarkerWidth : -1; }
    // A table cell's spans as the grid placed it (1 until then).
    int GetColSpan() const { return FindExtras() ? FindExtras()->m_nColSpan : 1; }
    int GetRowSpan() const { return FindExtras() ? FindExtras()->m_nRowSpan : 1; }
    void SetCellSpans(int colSpan, int rowSpan);
    // The index among the parent's children, as the style pass numbers them: read from the
    // sibling links, so that it costs an item no room.
    [[no_unique_address]] RichListIndex m_nListIndex;

private:
    friend struct CExtRichContentItemProbe;

    // The last item of the subtree in document order (this item without children).
    CExtRichContentItem* GetDeepestLastDescendant() const;
    // Makes the computed style equal to `computed`: one shared with the document's other items.
    void SetComputedStyle(const CExtRichStyleDescription& computed);
    // An "img" element takes its image's size as its content and minimum content size and the
    // height as its ascent; without an image (none named, missing, empty) it keeps the sizes it
    // has (a declared width and height, or none) and the answer is false.
    bool MeasureImage();
    // A new attribute item (kind 3) with a name and value, appended to the attribute list.
    CExtRichContentItem* AddAttribute(const RichString& name, const RichString& value);
    // The computed style and the collected rule (null before the first computation); see
    // m_bStyleShared and m_bRuleShared for whether they are pooled.
    CExtRichStyleDescription* GetStylePtr() const { return m_pPart ? m_pPart->m_pStyle : nullptr; }
    CExtRichStyleRule* GetRulePtr() const { return m_pPart ? m_pPart->m_pRule : nullptr; }
    // The docked children (edge, and fill): empty lists without the record.
    const RichItemList& GetDocked() const;
    const RichItemList& GetDockedFill() const;
    int GetMinWidthHint() const { return FindExtras() ? FindExtras()->m_nMinWidthHint : -1; }
    void SetScrollOffset(RichPoint offset);
    // Makes the record, for callers that change one coordinate.
    RichPoint& ScrollOffset();
    // Drops the document's paint index: something the painter reads of this item changes.
    void DropPaintIndex();
    friend bool RichElementPaintsInPlace(CExtRichContentItem* element);
    // The scroll-bar part under the mouse (a RichScrollBarData part, -1 none) and the pressed bits.
    int GetScrollBarHotPart() const { return FindExtras() ? FindExtras()->m_nScrollBarHotPart : -1; }
    std::uint8_t GetScrollBarFlags() const { return FindExtras() ? FindExtras()->m_nScrollBarFlags : 0; }
    // The style pass's marker width (see GetMarkerWidth).
    void SetMarkerWidth(int width);
    // A collapsed white-space run's text is one space: a form of its own, so that it keeps none.
    enum TextForm : std::uint8_t { kTextNone = 0, kTextName = 1, kTextOwn = 2, kTextSpace = 3 };
    // Splits the attribute text in m_strValue into attribute items and empties it (false, parse
    // state 4, for an "=" without a name).
    bool SplitAttributeItems();
    // Calls visit(name, value) for each attribute of the pending text, in order; through the
    // layout's memo when there is a layout.
    template <typename Visit>
    void VisitPendingAttributes(Visit&& visit) const;
    // The attribute text is pending and names no attribute `name` (of any case).
    bool PendingTextLacks(const RichString& name) const;
    // The value of an attribute the pending text names, read without making attribute items;
    // false when the element has no pending text.
    bool ReadPendingValue(const RichString& name, RichString& value) const;
    const CRegisteredNames* FindNames() const;
    CRegisteredNames& Names();
    // One of the registered names, empty without the record.
    const RichString& RegisteredName(RichString CRegisteredNames::*field) const;
    // Takes `shared` (pooled, with a reference for this item) as the computed style.
    void AdoptSharedStyle(const CExtRichStyleDescription* shared);
    // Takes the style computed before from the same shared rule over the same shared parent
    // style (the document's memo), computing and remembering it the first time; false where the
    // rule or the parent's style is not shared and so cannot be remembered.
    bool TakeMemoizedStyle(const CExtRichStyleDescription& parentStyle);
    enum CacheBit : std::uint8_t {
        kInlineKnown = 0x01, kInlineValue = 0x02, kBlockKnown = 0x04, kBlockValue = 0x08,
        kVoidKnown = 0x10, kVoidValue = 0x20, kNoWrapKnown = 0x40, kNoWrapValue = 0x80,
    };
    bool Cached(std::uint8_t known, std::uint8_t value, bool (CExtRichContentItem::*compute)());
    // Drops the computed style, pooled or owned.
    void ReleaseStyle();
    bool ComputeVoidElement();
    bool ComputeInlineLevel();
    bool ComputeBlockLevel();
    bool ComputeNoWrapInline();
    // Sets or clears the "selected" state as the focus rules do: offered to the listeners first.
    void ChangeSelectedState(CExtRichContentItem* item, RichWindowHandle host, bool selected);
    void ChangeSiblingsSelected(RichWindowHandle host);
    static bool NameMatches(const CExtRichContentItem* item, const RichString& name);
    static bool ChildMatches(const CExtRichContentItem* item, const RichString& text, bool bySecondText);
};

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
inline CExtRichContentItem* RichItemChildren::Owner() const {
    return reinterpret_cast<CExtRichContentItem*>(reinterpret_cast<char*>(const_cast<RichItemChildren*>(this)) -
                                                  offsetof(CExtRichContentItem, m_listChildren));
}
inline CExtRichContentItem* RichItemValue::Owner() const noexcept {
    return reinterpret_cast<CExtRichContentItem*>(reinterpret_cast<char*>(const_cast<RichItemValue*>(this)) -
                                                  offsetof(CExtRichContentItem, m_strValue));
}
inline CExtRichContentItem* RichAttributeList::Owner() const {
    return reinterpret_cast<CExtRichContentItem*>(reinterpret_cast<char*>(const_cast<RichAttributeList*>(this)) -
                                                  offsetof(CExtRichContentItem, m_listAttributes));
}
inline CExtRichContentItem* RichListIndex::Owner() const {
    return reinterpret_cast<CExtRichContentItem*>(reinterpret_cast<char*>(const_cast<RichListIndex*>(this)) -
                                                  offsetof(CExtRichContentItem, m_nListIndex));
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

inline bool RichItemChildren::Exists() const { return Owner()->m_pPart != nullptr; }
inline const RichChildItems& RichItemChildren::Read() const {
    static const RichChildItems none;
    const CExtRichContentItem::CElementPart* part = Owner()->m_pPart;
    return part ? part->m_listChildren : none;
}
inline RichChildItems& RichItemChildren::Write() {
    CExtRichContentItem* owner = Owner();
    owner->DropPaintIndex();
    return owner->Part().m_listChildren;
}

inline RichListIndex::operator int() const {
    const CExtRichContentItem* item = Owner();
    if (!item->m_pParent) return -1;
    int index = 0;
    for (const CExtRichContentItem* prev = item->m_pPrev; prev; prev = prev->m_pPrev) ++index;
    return index;
}

inline const RichItemString& RichItemValue::Read() const noexcept {
    static const RichItemString none;
    const CExtRichContentItem::CElementPart* part = Owner()->m_pPart;
    return part ? part->m_strValue : none;
}
inline RichItemValue& RichItemValue::operator=(const RichItemString& text) {
    CExtRichContentItem* owner = Owner();
    if (owner->m_pPart || !text.empty()) owner->Part().m_strValue = text;
    return *this;
}
inline void RichItemValue::clear() noexcept {
    if (CExtRichContentItem::CElementPart* part = Owner()->m_pPart) part->m_strValue.clear();
}

inline RichItemList* RichAttributeList::Raw() const {
    const CExtRichContentItem::CBoxExtras* extras = Owner()->FindExtras();
    return extras ? extras->m_pAttributes : nullptr;
}
inline void RichAttributeList::SplitPending() const {
    CExtRichContentItem* owner = Owner();
    if (owner->m_nReaderFlags & kRichAttributesPending) owner->SplitPendingAttributes();
}
inline RichItemList& RichAttributeList::List() {
    SplitPending();
    RichItemList*& list = Owner()->Extras().m_pAttributes;
    if (!list) list = new RichItemList;
    return *list;
}
inline const RichItemList& RichAttributeList::List() const {
    SplitPending();
    const RichItemList* list = Raw();
    return list ? *list : Empty();
}

// A run reads its element's style. Asked millions of times in a layout (every measure of the
// display or position of an item), so the kinds are tested here rather than through the virtual
// IsElementOrRoot, which answers the same.
inline const CExtRichStyleDescription& CExtRichContentItem::ReadStyle() const {
    const CExtRichContentItem* item = this;
    while (item->m_nKind != kRichItemElement && item->m_nKind != kRichItemRoot && item->m_pParent)
        item = item->m_pParent;
    const CExtRichStyleDescription* style = item->GetStylePtr();
    return style ? *style : CExtRichStyleDescription::Default();
}

inline const RichItemString& CExtRichContentItem::GetText() const {
    static const RichItemString none, space(u" ");
    switch (m_nTextForm) {
    case kTextName: return m_strName;
    case kTextOwn: return m_pPart->m_pExtras->m_strText;
    case kTextSpace: return space;
    default: return none;
    }
}

/*
 * Builds and serves the nodes of a rich content tree: the root, elements, text runs, attributes
 * and declarations are one item type, tied to parent, siblings and a layout. For an element, style
 * sheets, attributes and inline declarations are gathered into a rule, the rule and the parent's
 * style give a computed style, and classification, visibility, focus and painting read that style.
 * Rules and styles are either owned by the item or shared from the layout's pools; a flag beside
 * each pointer says which, and writers detach from the pool first. Changes the painter depends on
 * drop the layout's paint index. Attribute text may stay unsplit for long, so reading the
 * attribute list has a cost and a side effect.
 */
#include "toolkit/richcontent/rich_item.h"

#include "toolkit/richcontent/rich_attribute_memo.h"
#include "toolkit/richcontent/rich_content_painter.h"
#include "toolkit/richcontent/rich_handlers.h"
#include "toolkit/richcontent/rich_item_arena.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_paint_index.h"
#include "toolkit/richcontent/rich_rule_pool.h"
#include "toolkit/richcontent/rich_rule_memo.h"
#include "toolkit/richcontent/rich_table_layout.h"
#include "toolkit/richcontent/rich_text.h"

// The four texts under which an item is registered with its layout. They sit behind a pointer in
// the extras and are allocated by the first setter call, so an item with no such text carries none
// of them.
struct CExtRichContentItem::CRegisteredNames {
    RichString m_strId, m_strNameAttr, m_strUiIdSrc, m_strUiIdDst;
};

// ---- memory ----

namespace {

// Bytes placed before each item and element part. The block is handed back through this header, so
// its size counts in every slot, and it may not be smaller than the item's alignment.
constexpr std::size_t kItemHeader = CExtRichItemArena::kHeaderBytes;
static_assert(alignof(CExtRichContentItem) <= kItemHeader);
// A long page is mostly items, more than half of them runs: what only elements use belongs in
// CElementPart, what only some elements use in CBoxExtras.
static_assert(sizeof(CExtRichContentItem) <= 112);

}  // namespace

// Takes a slot from the layout's item arena when the item and its header fit, otherwise falls back
// to a block without an arena. Both ways write a header, so a single delete path serves both.
void* CExtRichContentItem::operator new(std::size_t size, CExtRichContentLayout* doc) {
    // Inside the class this unqualified name finds the one-argument form below, not the global
    // operator, so the fallback block gets its header too.
    if (!doc || size + kItemHeader > doc->GetItemArena().SlotSize()) return operator new(size);
    return CExtRichItemArena::AllocateWithHeader(&doc->GetItemArena(), size);
}

void* CExtRichContentItem::operator new(std::size_t size) {
    return CExtRichItemArena::AllocateWithHeader(nullptr, size);
}

// The language calls this form only when a constructor throws inside a new expression that was
// given a layout; an ordinary delete goes to the destroying form.
void CExtRichContentItem::operator delete(void* memory, CExtRichContentLayout*) { CExtRichItemArena::FreeWithHeader(memory); }

void CExtRichContentItem::operator delete(void* memory) { CExtRichItemArena::FreeWithHeader(memory); }

// With a destroying delete the language does not run the destructor itself, so it must be called
// here, and before the memory goes back.
void CExtRichContentItem::operator delete(CExtRichContentItem* item, std::destroying_delete_t) {
    item->~CExtRichContentItem();
    CExtRichItemArena::FreeWithHeader(item);
}

// The same sum that operator new compares with the arena's slot size, so an arena built with this
// size takes plain items, while a larger size passed to operator new goes to the fallback.
std::size_t CExtRichContentItem::ArenaSlotSize() { return sizeof(CExtRichContentItem) + kItemHeader; }

std::size_t CExtRichContentItem::PartSlotSize() {
    static_assert(sizeof(CElementPart) <= 56);
    return sizeof(CElementPart) + kItemHeader;
}

// Links the new item between its neighbours but does not put it into the parent's list: the caller
// adds it afterwards. With no neighbour given, the current tail becomes the previous item. For a
// parent with attributes A and B, a new attribute gets B as m_pPrev and B's m_pNext points to it.
// This works only while the item is not yet in the list.
CExtRichContentItem::CExtRichContentItem(CExtRichContentLayout* layout, int kind, CExtRichContentItem* parent,
                                         CExtRichContentItem* prev, CExtRichContentItem* next)
    : m_pParent(parent), m_pPrev(prev), m_pNext(next), m_nKind(static_cast<std::int8_t>(kind)), m_pLayout(layout) {
    if (!prev && !next && parent) {
        // Relies on the order of the kinds: everything from attribute to declaration belongs to
        // the parent's attribute list, every other kind to its children.
        const bool attribute = kind >= kRichItemAttribute && kind <= kRichItemDeclaration;
        m_pPrev = attribute ? parent->m_listAttributes.GetTail() : parent->m_listChildren.GetTail();
    }
    if (m_pPrev) m_pPrev->m_pNext = this;
    if (m_pNext) m_pNext->m_pPrev = this;
}

// Frees the attribute items, then the rule, style and extras of the element part. The child items
// are not deleted by this body.
CExtRichContentItem::~CExtRichContentItem() {
    // A pending attribute text goes with the item, never split into items to be deleted.
    if (RichItemList* attributes = m_listAttributes.Raw())
        while (CExtRichContentItem* attribute = attributes->RemoveHead()) delete attribute;
    if (!m_pPart) return;
    // The flag decides who owns the rule. A pooled rule may serve other items, so only this item's
    // reference is given back; deleting it would pull it from under them.
    if (m_bRuleShared)
        CExtRichRulePool::Release(m_pPart->m_pRule);
    else
        delete m_pPart->m_pRule;
    ReleaseStyle();
    if (CBoxExtras* extras = m_pPart->m_pExtras) {
        delete extras->m_pAttributes;
        delete extras->m_pTableLayout;
        delete extras->m_pNames;
        delete extras->m_pClassNames;
        delete extras;
    }
    // The part was built by placement new in a block with a header, so it is destroyed by hand and
    // freed through that header; a plain delete would not match.
    m_pPart->~CElementPart();
    CExtRichItemArena::FreeWithHeader(m_pPart);
}

// Creates the element part on first use, from the layout's part arena or, without a layout,
// outside an arena. Code that only looks should test the pointers instead, since a call here
// allocates for an item that may need no part.
CExtRichContentItem::CElementPart& CExtRichContentItem::Part() {
    if (!m_pPart) {
        CExtRichItemArena* arena = m_pLayout ? &m_pLayout->GetPartArena() : nullptr;
        void* memory = CExtRichItemArena::AllocateWithHeader(arena, sizeof(CElementPart));
        m_pPart = new (memory) CElementPart;
    }
    return *m_pPart;
}

// Creates the extras, and through Part() the part as well, on first use. Setters below check
// FindExtras() first to avoid this for default values.
CExtRichContentItem::CBoxExtras& CExtRichContentItem::Extras() {
    CBoxExtras*& extras = Part().m_pExtras;
    if (!extras) extras = new CBoxExtras;
    return *extras;
}

// Stores the text in the cheapest form: none, equal to the item's name, a single space, or a
// string of its own. Only the last needs extras, so a run whose text is u" " costs just the form
// value.
void CExtRichContentItem::SetText(const RichItemString& text) {
    // Handing an item its own stored text back must stop here. Further down the clear could empty
    // the very string that text refers to, and it would then be taken for an empty text.
    if (m_nTextForm == kTextOwn && &text == &m_pPart->m_pExtras->m_strText) return;
    if (text.empty() || text == m_strName || text == u" ") {
        if (m_nTextForm == kTextOwn) m_pPart->m_pExtras->m_strText.clear();
        m_nTextForm = text.empty() ? kTextNone : (text == m_strName ? kTextName : kTextSpace);
        return;
    }
    Extras().m_strText = text;  // shares a long text's block
    m_nTextForm = kTextOwn;
}

void CExtRichContentItem::SetText(std::u16string_view text) { SetText(RichItemString(text)); }

namespace {
// One list for the whole program, so the getters can return a reference that stays valid when an
// item has no extras.
const RichItemList& EmptyItemList() {
    static const RichItemList empty;
    return empty;
}
}  // namespace

const RichItemList& RichAttributeList::Empty() { return EmptyItemList(); }

// Reading must not create extras, hence the shared empty list; the two getters below follow the
// same rule.
const RichItemList& CExtRichContentItem::GetDocked() const {
    return FindExtras() ? FindExtras()->m_listDocked : EmptyItemList();
}

const RichItemList& CExtRichContentItem::GetDockedFill() const {
    return FindExtras() ? FindExtras()->m_listDockedFill : EmptyItemList();
}

const RichItemList& CExtRichContentItem::GetStateHolders() const {
    return FindExtras() ? FindExtras()->m_listAux : EmptyItemList();
}

const std::vector<RichString>& CExtRichContentItem::GetClassNames() const {
    static const std::vector<RichString> none;
    const CBoxExtras* extras = FindExtras();
    return extras && extras->m_pClassNames ? *extras->m_pClassNames : none;
}

void CExtRichContentItem::SetScrollOffset(RichPoint offset) {
    // Whether an element scrolls decides whether the painter may pass it over.
    if (offset != GetScrollOffset()) DropPaintIndex();
    // A default value is not stored for an item without extras, which keeps plain items small.
    // Once extras exist every value is written, so a zero can replace an earlier offset. The
    // setters below work alike with their own defaults: an empty range, -1, or spans of one by
    // one.
    if (FindExtras() || offset != RichPoint{}) Extras().m_ptScroll = offset;
}

// Gives write access, so the paint index is dropped at the call and not at the write. A reference
// kept over a later paint would change the offset behind the index's back: ask for it anew for
// each change.
RichPoint& CExtRichContentItem::ScrollOffset() {
    DropPaintIndex();
    return Extras().m_ptScroll;
}

void CExtRichContentItem::DropPaintIndex() {
    if (m_pLayout) m_pLayout->InvalidatePaintIndex();
}

void CExtRichContentItem::SetScrollRange(RichSize range) {
    if (FindExtras() || range != RichSize{}) Extras().m_sizeScrollRange = range;
}

void CExtRichContentItem::SetListNumber(int number) {
    if (FindExtras() || number != -1) Extras().m_nListNumber = number;
}

void CExtRichContentItem::SetMarkerWidth(int width) {
    if (FindExtras() || width != -1) Extras().m_nMarkerWidth = width;
}

void CExtRichContentItem::SetCellSpans(int colSpan, int rowSpan) {
    if (!FindExtras() && colSpan == 1 && rowSpan == 1) return;
    CBoxExtras& extras = Extras();
    extras.m_nColSpan = colSpan;
    extras.m_nRowSpan = rowSpan;
}

// Sets only the parent and the list entry. The child's m_pPrev and m_pNext are not touched here;
// the constructor sets them when it is given the parent, and GetNextItem and GetPrevItem walk by
// them.
void CExtRichContentItem::AppendChild(CExtRichContentItem* child) {
    child->m_pParent = this;
    m_listChildren.AddTail(child);
}

// Unlike AppendChild this relinks the siblings. The tail has to be read before AddTail, or the
// attribute would become its own predecessor.
void CExtRichContentItem::AppendAttribute(CExtRichContentItem* attribute) {
    attribute->m_pParent = this;
    attribute->m_pPrev = m_listAttributes.GetTail();
    attribute->m_pNext = nullptr;
    if (attribute->m_pPrev) attribute->m_pPrev->m_pNext = attribute;
    m_listAttributes.AddTail(attribute);
}

// The constructor has already linked the item behind the last attribute, so only the list entry is
// left to add. The item belongs to the list afterwards and is deleted with this one.
CExtRichContentItem* CExtRichContentItem::AddAttribute(const RichString& name, const RichString& value) {
    auto* attribute = new (m_pLayout) CExtRichContentItem(m_pLayout, kRichItemAttribute, this, nullptr, nullptr);
    attribute->m_strName = name;
    attribute->m_strValue = value;
    m_listAttributes.AddTail(attribute);
    return attribute;
}

// ---- kinds and styles ----

bool CExtRichContentItem::IsElementOrRoot() const { return m_nKind == kRichItemElement || m_nKind == kRichItemRoot; }

// Forgets the computed style, the collected rule or both, so that the next RefreshStyle works them
// out again. Items of other kinds hold neither, but the walk still passes through them to their
// children.
void CExtRichContentItem::InvalidateStyle(bool recursive, bool style, bool rule) {
    DropPaintIndex();
    if (IsElementOrRoot()) {
        if (style) {
            m_bStyleValid = false;
            if (m_bStyleShared) ReleaseStyle();  // reads give the default description again
            // A shared style has just been released and its pointer is null, so only a style of
            // the item's own is reset in place here.
            if (CExtRichStyleDescription* own = GetStylePtr()) {
                *own = CExtRichStyleDescription::Default();
                // The assignment copied every field of the default description, including this
                // one; it has to be cleared afterwards.
                own->m_bComputed = false;
            }
        }
        if (rule) {
            m_bRuleCached = false;
            // The pointer test avoids creating a rule just to empty it. GetRule() detaches a
            // pooled rule first, so the reset does not reach other items that share it.
            if (GetRulePtr()) GetRule().Reset();
        }
    }
    if (recursive)
        for (CExtRichContentItem* child : m_listChildren) child->InvalidateStyle(true, style, rule);
}

// Write access to the rule. A pooled rule is replaced by a private copy, and a missing one is
// created. Readers should use GetRulePtr(), which does neither.
CExtRichStyleRule& CExtRichContentItem::GetRule() {
    if (m_bRuleShared) {
        // A caller may change the rule: it gets a copy of its own.
        CExtRichStyleRule*& held = m_pPart->m_pRule;
        // Copy before Release: giving back the last reference could free the rule that is being
        // copied.
        auto* own = new CExtRichStyleRule(*held);
        CExtRichRulePool::Release(held);
        held = own;
        m_bRuleShared = false;
    }
    CExtRichStyleRule*& rule = Part().m_pRule;
    if (!rule) rule = new CExtRichStyleRule;
    return *rule;
}

// Write access to the style. A text run or attribute hands on to its parent, so a change made
// through it alters the enclosing element. Each call that reaches an element or the root also
// drops the paint index and may end sharing, which makes ReadStyle() the choice for plain reading.
CExtRichStyleDescription& CExtRichContentItem::GetStyle() {
    if (!IsElementOrRoot() && m_pParent) return m_pParent->GetStyle();
    // A caller may change what the painter reads.
    DropPaintIndex();
    if (m_bStyleShared) {
        // A caller may change the style: it gets one of its own.
        m_pPart->m_pStyle = CExtRichStylePool::Unshare(m_pPart->m_pStyle);
        m_bStyleShared = false;
    }
    CExtRichStyleDescription*& style = Part().m_pStyle;
    if (!style) style = new CExtRichStyleDescription;
    return *style;
}

// Stores a finished style: through the pool when there is a layout, otherwise as a copy of the
// item's own.
void CExtRichContentItem::SetComputedStyle(const CExtRichStyleDescription& computed) {
    if (!m_pLayout) {
        GetStyle() = computed;
        return;
    }
    // Elements with equal computed styles share one (a large page has few distinct ones).
    AdoptSharedStyle(m_pLayout->GetStylePool().Acquire(computed));
}

// Takes over one pool reference from the caller, which ReleaseStyle() later gives back. Because
// the caller holds that reference already, releasing the old style first is fine even if both are
// the same record.
void CExtRichContentItem::AdoptSharedStyle(const CExtRichStyleDescription* shared) {
    DropPaintIndex();
    ReleaseStyle();
    // The const is cast away only to fit the field. The shared flag set next is what keeps writers
    // off the record, since GetStyle() detaches when it sees the flag.
    Part().m_pStyle = const_cast<CExtRichStyleDescription*>(shared);
    m_bStyleShared = true;
}

// Gets the style without computing when this rule was already combined with this parent style. Two
// list items with the same pooled rule under one parent show it: the first computes and adds the
// result, the second finds it. False means the conditions are not met, nothing has changed, and
// the caller has to compute.
bool CExtRichContentItem::TakeMemoizedStyle(const CExtRichStyleDescription& parentStyle) {
    // Only pooled records never change, so only they can stand for their content in the memo:
    // the item's shared rule and its parent's shared style.
    const CExtRichStyleRule* pooled = GetRulePtr();
    if (!m_pLayout || !m_bRuleCached || !m_bRuleShared || !pooled) return false;
    // The memo is keyed by addresses, so equal content is not enough: parentStyle must be the very
    // record the parent holds.
    if (!m_pParent || !m_pParent->m_bStyleShared || m_pParent->GetStylePtr() != &parentStyle) return false;
    CExtRichStyleMemo& memo = m_pLayout->GetStyleMemo();
    const CExtRichStyleDescription* shared = memo.Find(pooled, &parentStyle);
    if (!shared) {
        // A copy: computing may mend the rule's spans, and a pooled rule is read only.
        CExtRichStyleRule rule = *pooled;
        CExtRichStyleDescription computed;
        rule.ComputeDescription(parentStyle, computed);
        shared = m_pLayout->GetStylePool().Acquire(computed);
        memo.Add(pooled, &parentStyle, shared);
    }
    AdoptSharedStyle(shared);
    return true;
}

// Gives back or deletes the style and leaves a null pointer with the flag cleared, so a second
// call does nothing and the next write starts with a fresh style.
void CExtRichContentItem::ReleaseStyle() {
    if (m_pPart) {
        if (m_bStyleShared)
            CExtRichStylePool::Release(m_pPart->m_pStyle);
        else
            delete m_pPart->m_pStyle;
        m_pPart->m_pStyle = nullptr;
    }
    m_bStyleShared = false;
}

// ---- visibility ----

namespace {

// Turns an exclusive right and bottom edge into the last pixel inside: 0 to 10 becomes 0 to 9.
// Needed before testing corners, because a point on the right or bottom edge does not count as
// contained.
RichRect Shrunk(RichRect r) {
    --r.right;
    --r.bottom;
    return r;
}

bool AnyCornerIn(const RichRect& corners, const RichRect& box) {
    return box.Contains(corners.left, corners.top) || box.Contains(corners.right, corners.top) ||
           box.Contains(corners.left, corners.bottom) || box.Contains(corners.right, corners.bottom);
}

bool AllCornersIn(const RichRect& corners, const RichRect& box) {
    return box.Contains(corners.left, corners.top) && box.Contains(corners.right, corners.top) &&
           box.Contains(corners.left, corners.bottom) && box.Contains(corners.right, corners.bottom);
}

}  // namespace

// With shownOnly the ancestors' styles alone decide. Otherwise each element ancestor must also
// overlap the one below it, starting from this item, and without anyCorner the item must lie
// wholly inside every one of them.
bool CExtRichContentItem::IsVisibleInAncestors(bool shownOnly, bool anyCorner) {
    if (shownOnly) {
        for (CExtRichContentItem* a = m_pParent; a; a = a->m_pParent)
            if (a->m_nKind == kRichItemElement && !a->IsShown(false)) return false;
        return true;
    }
    // The corners of the current rectangle are its last pixels (right and bottom taken one in);
    // an ancestor's own corners are those of its screen rectangle. Containment is PtInRect's.
    const RichRect own = Shrunk(GetScreenRect());
    // Example: an item of 0,0 to 10,10 in a parent of the same size gives the corner 9,9, which
    // the parent contains; 10,10 would lie outside and an exact fit would fail.
    RichRect current = own;
    for (CExtRichContentItem* a = m_pParent; a; a = a->m_pParent) {
        if (a->m_nKind != kRichItemElement) continue;
        if (!a->IsShown(false)) return false;
        const RichRect box = a->GetScreenRect();
        // Both directions are needed: when an ancestor is smaller than the current rectangle and
        // lies within it, none of the current corners fall in the ancestor, but the ancestor's
        // fall in the current one.
        if (!AnyCornerIn(current, box) && !AnyCornerIn(box, current)) return false;
        if (!anyCorner) {
            const RichRect& inner = a == m_pParent ? current : own;
            if (!AllCornersIn(inner, box)) return false;
        }
        // From here on the ancestor's own box is compared with the next one up, so the overlap is
        // checked link by link.
        current = Shrunk(box);
    }
    return true;
}

// Kinds after the element in the enumeration, such as attributes, are not displayed. With deep
// set, the ancestors must be shown and not merely displayed, so a hidden ancestor makes the answer
// false although this item's own visibility is not asked.
bool CExtRichContentItem::IsDisplayed(bool deep) {
    if (m_nKind > kRichItemElement) return false;
    if (ReadStyle().m_nDisplay == RichCode::DisplayNone) return false;
    return !deep || IsVisibleInAncestors(true, true);
}

// Adds visibility to IsDisplayed. With deep set the ancestors' boxes count too, so an item
// scrolled out of one of them is not shown.
bool CExtRichContentItem::IsShown(bool deep) {
    if (!IsDisplayed(false)) return false;
    if (ReadStyle().m_nVisibility != RichCode::VisibilityVisible) return false;
    return !deep || IsVisibleInAncestors(false, true);
}

bool CExtRichContentItem::CanBeHovered(bool deep, bool anyCorner) {
    if (!IsShown(false)) return false;
    // Only elements carry the hover setting that is asked here; a shown text run passes without
    // it.
    if (m_nKind == kRichItemElement && ReadStyle().m_uiCaps[RichUiState::Hover] != RichUiState::On) return false;
    return !deep || IsVisibleInAncestors(false, anyCorner);
}

bool CExtRichContentItem::CanBeFocused(bool deep) {
    if (m_nKind != kRichItemElement || !IsShown(false)) return false;
    if (ReadStyle().m_uiCaps[RichUiState::Focus] != RichUiState::On) return false;
    // Positions are left out on purpose of the test: an element scrolled out of sight can still
    // take the focus, and OnFocusEnter may then scroll it into view.
    return !deep || IsVisibleInAncestors(true, true);
}

// ---- navigation ----

CExtRichContentItem* CExtRichContentItem::GetNextItem() const {
    // Walks in document order: the first child, else the next sibling of the nearest item upwards
    // that has one. For a root R with children A and B, and a inside A, the order is R, A, a, B
    // and then null.
    if (CExtRichContentItem* first = m_listChildren.GetHead()) return first;
    for (const CExtRichContentItem* i = this; i; i = i->m_pParent)
        if (i->m_pNext) return i->m_pNext;
    return nullptr;
}

CExtRichContentItem* CExtRichContentItem::GetDeepestLastDescendant() const {
    const CExtRichContentItem* i = this;
    while (CExtRichContentItem* last = i->m_listChildren.GetTail()) i = last;
    return const_cast<CExtRichContentItem*>(i);
}

// The reverse of GetNextItem, except at the start: an item with neither previous sibling nor
// parent gives its own deepest last descendant. A backward loop therefore has to stop at the root
// itself, as null does not come.
CExtRichContentItem* CExtRichContentItem::GetPrevItem() const {
    if (m_pPrev) return m_pPrev->GetDeepestLastDescendant();
    if (m_pParent) return m_pParent;
    return GetDeepestLastDescendant();
}

// ---- events ----

bool CExtRichContentItem::OnStatesChange(RichWindowHandle host, const RichUiStateSet& states, int value,
                                         bool recursive) {
    // The layout decides every event below. An item without a layout answers false, which reads as
    // not handled.
    return m_pLayout && m_pLayout->OnStatesChange(this, host, states, value, recursive);
}
bool CExtRichContentItem::OnEvent2(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                                   RichEventArg f) {
    return m_pLayout && m_pLayout->OnEvent2(this, a, b, c, d, e, f);
}
bool CExtRichContentItem::OnSelectedChange(RichWindowHandle host, bool selected) {
    return m_pLayout && m_pLayout->OnSelectedChange(this, host, selected);
}
bool CExtRichContentItem::OnEvent4(RichEventArg a, RichEventArg b) {
    return m_pLayout && m_pLayout->OnEvent4(this, a, b);
}
bool CExtRichContentItem::OnEvent8(RichEventArg a, RichEventArg b, RichEventArg c) {
    return m_pLayout && m_pLayout->OnEvent8(this, a, b, c);
}
bool CExtRichContentItem::OnEvent9(RichEventArg a, RichEventArg b, RichEventArg c) {
    return m_pLayout && m_pLayout->OnEvent9(this, a, b, c);
}
bool CExtRichContentItem::OnEvent10(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                                    RichEventArg f) {
    return m_pLayout && m_pLayout->OnEvent10(this, a, b, c, d, e, f);
}
bool CExtRichContentItem::OnEvent11(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d, RichEventArg e,
                                    RichEventArg f) {
    return m_pLayout && m_pLayout->OnEvent11(this, a, b, c, d, e, f);
}
bool CExtRichContentItem::OnEvent12(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d,
                                    RichEventArg e) {
    return m_pLayout && m_pLayout->OnEvent12(this, a, b, c, d, e);
}
bool CExtRichContentItem::OnEvent13(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d,
                                    RichEventArg e) {
    return m_pLayout && m_pLayout->OnEvent13(this, a, b, c, d, e);
}

// The layout gets the first say; the states are set here only if it did not handle the change.
// Unselecting writes Unset, not an explicit off value.
void CExtRichContentItem::ChangeSelectedState(CExtRichContentItem* item, RichWindowHandle host, bool selected) {
    const RichUiStateSet set = RichUiStateSet::With(RichUiState::Selected);
    const int value = selected ? RichUiState::On : RichUiState::Unset;
    if (!item->OnStatesChange(host, set, value, true)) item->SetStates(set, value, true);
}

// Clears the selection of siblings with the same kind and, ignoring case, the same name. For a
// focused li these are the other li elements of its list; other tags beside it keep their state.
void CExtRichContentItem::ChangeSiblingsSelected(RichWindowHandle host) {
    if (!m_pParent) return;
    for (CExtRichContentItem* sibling : m_pParent->m_listChildren) {
        if (sibling == this || sibling->m_nKind != m_nKind || !rich::EqualNoCase(sibling->m_strName, m_strName))
            continue;
        // A sibling that cannot take the focus keeps its selected state and gets no event.
        if (!sibling->CanBeFocused(true)) continue;
        sibling->OnSelectedChange(host, false);
        ChangeSelectedState(sibling, host, false);
    }
}

bool CExtRichContentItem::OnFocusEnter(RichWindowHandle host, RichEventArg x) {
    const CExtRichStyleDescription& style = ReadStyle();
    if (style.m_nFocusEnsureVisibility == 2) ScrollParentsToShow(true, true, true, true, true);
    // The switches are copied out before any selection event is sent: a restyle during those calls
    // could release the record behind the style reference.
    const bool makeSelected = style.m_nFocusOnMakeSelected == RichCode::SwitchOn;
    const bool unselectSiblings = style.m_nFocusOnMakeUnselectedSibling == RichCode::SwitchOn;
    if (makeSelected) {
        OnSelectedChange(host, true);
        ChangeSelectedState(this, host, true);
    }
    if (unselectSiblings) ChangeSiblingsSelected(host);
    // The layout hears of the focus last, after the selection has been settled, and its answer is
    // the result.
    return m_pLayout && m_pLayout->OnFocusEnter(this, host, x);
}

// The counterpart of OnFocusEnter: it reads its own pair of switches, and both of them only take
// selection away.
bool CExtRichContentItem::OnFocusLeave(RichWindowHandle host, RichEventArg x) {
    const CExtRichStyleDescription& style = ReadStyle();
    const bool unselect = style.m_nFocusOffMakeUnselected == RichCode::SwitchOn;
    const bool unselectSiblings = style.m_nFocusOffMakeUnselectedSibling == RichCode::SwitchOn;
    if (unselect) {
        OnSelectedChange(host, false);
        ChangeSelectedState(this, host, false);
    }
    if (unselectSiblings) ChangeSiblingsSelected(host);
    return m_pLayout && m_pLayout->OnFocusLeave(this, host, x);
}

// ---- states ----

bool CExtRichContentItem::MatchStateRule(const RichUiStateSet& states) {
    if (states.IsEmpty() || !m_pLayout) return false;
    for (CExtRichContentLayout* sheet : m_pLayout->m_listStyleSheets)
        if (sheet->HasStateRule(this, states)) return true;
    return false;
}

bool CExtRichContentItem::SetStates(const RichUiStateSet& states, int value, bool recursive) {
    // Nothing to change counts as success, without a walk over the children.
    if (states.IsEmpty()) return true;
    return SetStatesRecursive(states, value, recursive);
}

bool CExtRichContentItem::SetStatesRecursive(const RichUiStateSet& states, int value, bool recursive) {
    // Only the flags change here; no style is invalidated. A rule already cached stays in force
    // until InvalidateStyle() clears it, although the states are part of what it was collected
    // for.
    if (m_nKind <= kRichItemElement) m_states.SetFlagged(states, value);
    if (recursive)
        for (CExtRichContentItem* child : m_listChildren)
            if (child->m_nKind == kRichItemElement) child->SetStatesRecursive(states, value, true);
    return true;
}

// Shifts the layout rectangle by the scroll offsets of the ancestors. With a top of 100, a parent
// scrolled by 30 and a grandparent by 20, the result is 50. If the parent is absolute the walk
// ends there and the top is 70.
RichRect CExtRichContentItem::GetScreenRect() {
    RichRect r = m_rcItem;
    const int position = GetEffectivePosition();
    // An absolute or fixed item does not move with its ancestors' scrolling, so its rectangle is
    // returned as it is.
    if (position != RichCode::PositionRelative && position != RichCode::PositionStatic) return r;
    for (CExtRichContentItem* a = m_pParent; a; a = a->m_pParent) {
        const RichPoint scroll = a->GetScrollOffset();
        r.left -= scroll.x;
        r.right -= scroll.x;
        r.top -= scroll.y;
        r.bottom -= scroll.y;
        // Tested after the subtraction, so a positioned ancestor's own scroll still counts for
        // what is inside it, while anything further up does not.
        const int p = a->GetEffectivePosition();
        if (p == RichCode::PositionAbsolute || p == RichCode::PositionFixed) break;
    }
    return r;
}

// ---- registrations ----

namespace {
const RichString& NoName() {
    static const RichString empty;
    return empty;
}
}  // namespace

const CExtRichContentItem::CRegisteredNames* CExtRichContentItem::FindNames() const {
    return FindExtras() ? FindExtras()->m_pNames : nullptr;
}

CExtRichContentItem::CRegisteredNames& CExtRichContentItem::Names() {
    CBoxExtras& extras = Extras();
    if (!extras.m_pNames) extras.m_pNames = new CRegisteredNames;
    return *extras.m_pNames;
}

// The member pointer lets the four getters share one lookup that creates nothing; without names
// they return the shared empty string.
const RichString& CExtRichContentItem::RegisteredName(RichString CRegisteredNames::*field) const {
    const CRegisteredNames* names = FindNames();
    return names ? names->*field : NoName();
}

const RichString& CExtRichContentItem::GetUiIdSrc() const { return RegisteredName(&CRegisteredNames::m_strUiIdSrc); }
const RichString& CExtRichContentItem::GetUiIdDst() const { return RegisteredName(&CRegisteredNames::m_strUiIdDst); }
const RichString& CExtRichContentItem::GetId() const { return RegisteredName(&CRegisteredNames::m_strId); }
const RichString& CExtRichContentItem::GetNameAttr() const { return RegisteredName(&CRegisteredNames::m_strNameAttr); }

void CExtRichContentItem::SetUiIdSrc(const RichString& text) {
    CRegisteredNames& names = Names();
    // The old entry is removed under the old text, so this has to happen before the text is
    // overwritten; afterwards the key would be lost and the layout would still find the item by
    // it. The other three setters keep the same order.
    if (m_pLayout && !names.m_strUiIdSrc.empty()) m_pLayout->RemoveUiIdSrc(names.m_strUiIdSrc);
    names.m_strUiIdSrc = text;
    if (m_pLayout) m_pLayout->SetUiIdSrc(names.m_strUiIdSrc, this);
}

void CExtRichContentItem::SetUiIdDst(const RichString& text) {
    CRegisteredNames& names = Names();
    if (m_pLayout && !names.m_strUiIdDst.empty()) m_pLayout->RemoveUiIdDst(names.m_strUiIdDst);
    names.m_strUiIdDst = text;
    if (m_pLayout) m_pLayout->SetUiIdDst(names.m_strUiIdDst, this);
}

void CExtRichContentItem::SetId(const RichString& text) {
    CRegisteredNames& names = Names();
    if (m_pLayout && !names.m_strId.empty()) m_pLayout->RemoveId(names.m_strId);
    names.m_strId = text;
    if (m_pLayout) m_pLayout->SetId(names.m_strId, this);
}

void CExtRichContentItem::SetNameAttr(const RichString& text) {
    CRegisteredNames& names = Names();
    if (m_pLayout && !names.m_strNameAttr.empty()) m_pLayout->RemoveName(names.m_strNameAttr);
    names.m_strNameAttr = text;
    if (m_pLayout) m_pLayout->SetName(names.m_strNameAttr, this);
}

RichString CExtRichContentItem::GetTagName() const {
    return m_nKind == kRichItemElement ? rich::Lower(m_strName) : RichString();
}

// ---- rule collection and style ----

void CExtRichContentItem::CollectRule(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle) {
    // Tries the cheapest source first: the rule already held, then the memo, then a full pass over
    // sheets, attributes and declarations. In each case the caller gets a copy it may change,
    // while the item keeps a rule of its own or, with a layout, a pooled one.
    rule.Reset();
    if (m_bRuleCached) {
        // No rule held yet stands for an empty one.
        if (const CExtRichStyleRule* cached = GetRulePtr()) rule = *cached;
        return;
    }
    // An element whose plain attributes wait in their text collects what the first such element
    // of its name, text and states collected in this style pass.
    CExtRichRuleMemo* memo = m_pLayout && m_nKind == kRichItemElement && (m_nReaderFlags & kRichAttributesPending)
                                 ? m_pLayout->m_pRuleMemo
                                 : nullptr;
    const RichItemString& text = m_strValue;
    // A look has three outcomes: a rule to reuse, known without a rule for a text found unfit for
    // sharing, or not known yet.
    const CExtRichRuleMemo::Look look = memo ? memo->Find(m_strName, text, m_states.m_bits) : CExtRichRuleMemo::Look{};
    CExtRichStyleRule* shared;
    if (look.rule) {
        rule = *look.rule;
        m_bRuleCached = true;
        // The item needs a reference of its own, because it will release the rule later.
        shared = const_cast<CExtRichStyleRule*>(CExtRichRulePool::Retain(look.rule));
    } else {
        // The check is made only on the first sight of a text. An unfit one is added with a null
        // rule, so later elements with it skip both this check and the Add.
        const bool remember = memo && !look.known &&
                              CExtRichRuleMemo::OnlyPlainAttributes(*m_pLayout->GetAttributeMemo().Split(text));
        ApplyAttributesAndDeclarations(rule, parentStyle);
        m_bRuleCached = true;
        if (!m_pLayout) {
            GetRule() = rule;
            return;
        }
        // Items of a document share equal rules (most elements of a large page carry one of a few).
        shared = const_cast<CExtRichStyleRule*>(m_pLayout->GetRulePool().Acquire(rule));
        if (memo && !look.known) memo->Add(m_strName, text, m_states.m_bits, remember ? shared : nullptr);
    }
    CExtRichStyleRule*& held = Part().m_pRule;
    // The new reference is already held, so dropping the old one cannot free the new rule even
    // when both are the same pooled record.
    if (m_bRuleShared)
        CExtRichRulePool::Release(held);
    else
        delete held;
    held = shared;
    m_bRuleShared = true;
}

void CExtRichContentItem::ApplyAttributesAndDeclarations(CExtRichStyleRule& rule,
                                                         const CExtRichStyleDescription& parentStyle) {
    // The order gives precedence as in CSS: sheets first, then HTML attributes, and the inline
    // style last, so that a later handler can write over what an earlier one set.
    ApplyHtmlAttributes(rule, parentStyle);
    ApplyCssDeclarations(rule, parentStyle);
}

void CExtRichContentItem::ApplyHtmlAttributes(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle) {
    // State holders are kept out of the sheet matching; their own attributes are still applied
    // below.
    if (m_nKind != kRichItemStateHolder && m_pLayout)
        for (CExtRichContentLayout* sheet : m_pLayout->m_listStyleSheets)
            sheet->ApplyRuleHolder(this, nullptr, rule, parentStyle);
    if (m_nReaderFlags & kRichAttributesPending) {
        // Each attribute of the pending text is given to its handler through one passing item,
        // so that a long listing's elements never make their attribute items. The pairs are
        // held apart from the item: a handler that looks at the list splits its text.
        CExtRichContentItem passing(m_pLayout, kRichItemAttribute, nullptr, nullptr, nullptr);
        // The parent is set by hand. Given to the constructor, it would make it read the tail of
        // the attribute list, which splits the pending text, and link this local item to a sibling
        // that outlives it.
        passing.m_pParent = this;
        const auto give = [&](const RichString& name, const RichString& value) {
            if (RichStyleHandler handler = RichFindHtmlAttributeHandler(name)) {
                passing.m_strName = name;
                passing.m_strValue = value;
                handler(this, &passing, rule, parentStyle);
            }
        };
        if (m_pLayout) {
            const auto pairs = m_pLayout->GetAttributeMemo().Split(m_strValue);
            for (const auto& [name, value] : *pairs) give(name, value);
        } else {
            // A copy is walked because a handler may have m_strValue split while the text is still
            // being read.
            const RichString text = m_strValue;
            RichSplitAttributeText(text, give);
        }
        return;
    }
    // A handler may add attributes (never remove them): walk by position.
    for (RichPosition pos = m_listAttributes.GetHeadPosition(); pos;) {
        CExtRichContentItem* attribute = m_listAttributes.GetNext(pos);
        if (RichStyleHandler handler = RichFindHtmlAttributeHandler(rich::Lower(attribute->m_strName)))
            handler(this, attribute, rule, parentStyle);
    }
}

void CExtRichContentItem::ApplyCssDeclarations(CExtRichStyleRule& rule, const CExtRichStyleDescription& parentStyle) {
    // A pending attribute text holds no style attribute (such a text is split as it is read).
    if (m_nReaderFlags & kRichAttributesPending) return;
    const RichString style = u"style";
    // Repeated style attributes are all applied, in order, so a later one can write over an
    // earlier one.
    RichPosition pos = nullptr;
    for (CExtRichContentItem* attribute = FindFirstAttribute(pos, style); attribute;
         attribute = FindNextAttribute(pos, style)) {
        for (CExtRichContentItem* declaration : attribute->m_listAttributes) {
            // The reader stores names in lower case: lower a copy only for a name that misses.
            const RichString& name = declaration->m_strName;
            RichStyleHandler handler = RichFindCssPropertyHandler(name);
            if (!handler) {
                const RichString lower = rich::Lower(name);
                if (lower != name) handler = RichFindCssPropertyHandler(lower);
            }
            if (handler) handler(this, declaration, rule, parentStyle);
        }
    }
}

const CExtRichStyleDescription& CExtRichContentItem::RefreshStyle(RichDcHandle dc,
                                                                  const CExtRichStyleDescription& parentStyle,
                                                                  bool force, bool recursive) {
    // Brings the style up to date and returns it: collect the rule if none is held, ask the memo,
    // compute only if that fails. Items that are neither element nor root have nothing to refresh.
    if (!IsElementOrRoot()) return ReadStyle();
    if (force) m_bStyleValid = false;
    if (!m_bStyleValid) {
        DropPaintIndex();
        // A rule held already is copied out only when the memo does not know the style.
        CExtRichStyleRule rule;
        const bool held = m_bRuleCached && GetRulePtr();
        // Has to precede the memo, which looks for the pooled rule that CollectRule leaves on the
        // item.
        if (!held) CollectRule(rule, parentStyle);
        if (!TakeMemoizedStyle(parentStyle)) {
            // A held rule was not copied above, so the local one is still empty at this point and
            // must be filled before computing.
            if (held) CollectRule(rule, parentStyle);
            CExtRichStyleDescription computed;
            rule.ComputeDescription(parentStyle, computed);
            SetComputedStyle(computed);
        }
        m_bStyleValid = true;
    }
    // Read only after the update, since the old record may be gone. The children receive this
    // reference, whose address the memo compares with the style held by their parent.
    const CExtRichStyleDescription& style = ReadStyle();
    // The walk goes on even if this item was valid. Without force a child that is still valid
    // keeps its style, although its parent's was just recomputed; whoever changes an inherited
    // value must invalidate the descendants or force.
    if (recursive)
        for (CExtRichContentItem* child : m_listChildren) child->RefreshStyle(dc, style, force, true);
    return style;
}

// ---- classification ----

bool CExtRichContentItem::Cached(std::uint8_t known, std::uint8_t value, bool (CExtRichContentItem::*compute)()) {
    // Each question uses two bits, one for known and one for the answer, so that false can be
    // remembered as well. An answer stays until m_nCacheFlags is cleared, even if the style it was
    // drawn from changes.
    if (!(m_nCacheFlags & known)) {
        const bool answer = (this->*compute)();
        m_nCacheFlags |= known;
        if (answer) m_nCacheFlags |= value;
    }
    return (m_nCacheFlags & value) != 0;
}

bool CExtRichContentItem::IsVoidElement() {
    return Cached(kVoidKnown, kVoidValue, &CExtRichContentItem::ComputeVoidElement);
}
bool CExtRichContentItem::IsInlineLevel() {
    return Cached(kInlineKnown, kInlineValue, &CExtRichContentItem::ComputeInlineLevel);
}
bool CExtRichContentItem::IsBlockLevel() {
    return Cached(kBlockKnown, kBlockValue, &CExtRichContentItem::ComputeBlockLevel);
}
bool CExtRichContentItem::IsNoWrapInline() {
    return Cached(kNoWrapKnown, kNoWrapValue, &CExtRichContentItem::ComputeNoWrapInline);
}
// What is left over when both tests fail, for example an element displayed as a table.
bool CExtRichContentItem::IsBlockContainer() { return !IsInlineLevel() && !IsBlockLevel(); }

bool RichIsVoidElementName(std::u16string_view name) {
    // Markup declarations are void as well; names compare without regard to case (and without a
    // lower-cased copy: every element of a page asks).
    static const char* const kVoid[] = {"br", "hr", "meta", "link", "![if", "![endif]", "!--", "!doctype"};
    // Eight is the length of the longest entries, "![endif]" and "!doctype". The empty test also
    // guards the read of name[0] below.
    if (name.empty() || name.size() > 8) return false;
    // Most names start with another letter than these names do.
    const char16_t first = rich::ToLower(name[0]);
    // This filter and the length limit must follow the table: a new entry with another first
    // letter or more than eight characters would not be found.
    if (first != u'b' && first != u'h' && first != u'm' && first != u'l' && first != u'!') return false;
    for (const char* candidate : kVoid)
        if (rich::EqualsAscii(name, candidate)) return true;
    return false;
}

bool CExtRichContentItem::ComputeVoidElement() {
    // Only elements have a tag name to ask about.
    return m_nKind == kRichItemElement && RichIsVoidElementName(m_strName.view());
}

bool CExtRichContentItem::ComputeInlineLevel() {
    if (m_nKind > kRichItemElement) return true;
    if (m_nKind != kRichItemElement) return false;
    const int display = GetEffectiveDisplay();
    // An element that is not displayed counts as inline, which also keeps it from being taken for
    // a block container.
    return display == RichCode::DisplayInline || display == RichCode::DisplayNone;
}

bool CExtRichContentItem::ComputeBlockLevel() {
    // The root is a block whatever its style says.
    if (m_nKind == kRichItemRoot) return true;
    if (m_nKind != kRichItemElement) return false;
    switch (GetEffectiveDisplay()) {
    case RichCode::DisplayBlock:
    case RichCode::DisplayListItem:
    case RichCode::DisplayRunIn:
    case RichCode::DisplayTableCaption:
    case RichCode::DisplayTableCell:
    case RichCode::DisplayUiDock:
        return true;
    default:
        return false;
    }
}

bool CExtRichContentItem::ComputeNoWrapInline() {
    return IsInlineLevel() && ReadStyle().m_nWhiteSpace == RichCode::WhiteSpaceNoWrap;
}

// The display the layout should work with, after kind and position have had their say. Attributes
// and the like give none, and text is inline without a look at the style.
int CExtRichContentItem::GetEffectiveDisplay() {
    if (m_nKind > kRichItemElement) return RichCode::DisplayNone;
    if (m_nKind == kRichItemText || m_nKind == kRichItemWhiteSpace) return RichCode::DisplayInline;
    // The root or an element: its style is read once (every pass asks this of every item) and
    // gives an element's position as well (GetEffectivePosition's answer).
    const CExtRichStyleDescription& style = ReadStyle();
    int display = style.m_nDisplay;
    // A value still left at inherit is read as inline.
    if (display == RichCode::DisplayInherit) display = RichCode::DisplayInline;
    const int position = m_nKind == kRichItemElement ? style.m_nPosition : RichCode::PositionStatic;
    // Taking an element out of the flow turns it into a block, as in CSS: an inline span with
    // absolute position becomes a block, an inline table becomes a table.
    if (position == RichCode::PositionAbsolute || position == RichCode::PositionFixed)
        return display == RichCode::DisplayTable || display == RichCode::DisplayInlineTable ? RichCode::DisplayTable
                                                                                               : RichCode::DisplayBlock;
    return display;
}

int CExtRichContentItem::GetEffectivePosition() {
    // The root is the document itself: never taken out of the flow, whatever its style says.
    return m_nKind == kRichItemElement ? ReadStyle().m_nPosition : RichCode::PositionStatic;
}

int CExtRichContentItem::GetEffectiveVisibility() {
    if (m_nKind > kRichItemElement) return RichCode::VisibilityHidden;
    const int visibility = ReadStyle().m_nVisibility;
    // An inherit that was not resolved counts as visible.
    return visibility == RichCode::VisibilityInherit ? RichCode::VisibilityVisible : visibility;
}

void CExtRichContentItem::NormalizeValueSpaces() {
    RichString value = m_strValue;
    rich::TrimInPlace(value, u" ");
    rich::FoldSpaces(value);
    m_strValue = value;
}

int CExtRichContentItem::GetScrollBarHeight() const { return m_pLayout ? m_pLayout->GetScrollBarHeight() : 0; }
int CExtRichContentItem::GetScrollBarWidth() const { return m_pLayout ? m_pLayout->GetScrollBarWidth() : 0; }

// ---- painting (through the installed painter) ----

namespace {

// Stands in while no painter is installed, so callers can use the result of RichContentPainter()
// without a null test.
CExtRichContentPainter g_noPainter;
CExtRichContentPainter* g_contentPainter = nullptr;

}  // namespace

void CExtRichContentPainter::BeginPaint(CExtRichContentLayout&) {}
void CExtRichContentPainter::PaintContent(CExtRichContentItem&, RichDcHandle, const RichRect&, RichPoint,
                                          CExtRichContentItem*, bool) {}
void CExtRichContentPainter::PaintBorders(CExtRichContentItem&, RichDcHandle, const CExtRichStyleDescription&) {}
bool CExtRichContentPainter::DrawTextRun(CExtRichContentLayout&, RichDcHandle, int, int, const char16_t*, int) {
    return false;
}
// False says that there is no usable clip box; PaintChildren then passes over no child.
bool CExtRichContentPainter::ClipBox(RichDcHandle, RichRect&) { return false; }

CExtRichContentPainter& RichContentPainter() { return g_contentPainter ? *g_contentPainter : g_noPainter; }

// Returns the painter set before, so a caller can put it back. Null brings back the one that does
// nothing. The pointer is only stored, so the painter must outlive its use.
CExtRichContentPainter* RichSetContentPainter(CExtRichContentPainter* painter) {
    CExtRichContentPainter* previous = g_contentPainter;
    g_contentPainter = painter;
    return previous;
}

// Paints in two steps: the normal flow first, during which PaintChildren sets delayed items aside
// in the layout's lists, then those lists. It needs an item with a layout.
void CExtRichContentItem::PaintDocument(RichDcHandle dc, const RichRect& clip, RichPoint offset) {
    CExtRichContentLayout* doc = m_pLayout;
    doc->m_listPaintPre.RemoveAll();
    doc->m_listPaintPost.RemoveAll();
    PaintContent(dc, clip, offset, nullptr, false);
    // The order of the lists decides what covers what: items delayed to before the fixed and
    // absolute ones, then the middle list, then those delayed to after them.
    for (RichItemList* list : {&doc->m_listPaintPre, &doc->m_listPaintMiddle, &doc->m_listPaintPost})
        for (RichPosition pos = list->GetHeadPosition(); pos;) {
            CExtRichContentItem* item = list->GetNext(pos);
            // The item passes itself as target, while the flow pass above gives null; this is how
            // the painter can tell the two apart.
            item->PaintContent(dc, clip, offset, item, false);
        }
    // Emptied so that no pointers to items remain until the next paint, by which time the items
    // may be deleted.
    doc->m_listPaintPre.RemoveAll();
    doc->m_listPaintPost.RemoveAll();
}

void CExtRichContentItem::PaintBorders(RichDcHandle dc, const CExtRichStyleDescription& style) {
    RichContentPainter().PaintBorders(*this, dc, style);
}

void CExtRichContentItem::PaintContent(RichDcHandle dc, const RichRect& clip, RichPoint offset,
                                       CExtRichContentItem* target, bool scrolling) {
    RichContentPainter().PaintContent(*this, dc, clip, offset, target, scrolling);
}

void CExtRichContentItem::PaintChildren(RichDcHandle dc, const RichRect& clip, RichPoint offset,
                                        CExtRichContentItem* target, bool scrolling) {
    RichItemList later;
    CExtRichContentLayout* doc = m_pLayout;
    // Sends a child where its delayed-draw value says: painted now, after its siblings through the
    // local list, or after the whole flow through the layout's lists.
    auto paint = [&](CExtRichContentItem* child) {
        switch (child->ReadStyle().m_nDelayedDraw) {
        case RichCode::DrawDefault: child->PaintContent(dc, clip, offset, target, scrolling); break;
        case RichCode::DrawPostSibling: later.AddTail(child); break;
        case RichCode::DrawPreFixedAbsolute: doc->m_listPaintPre.AddTail(child); break;
        case RichCode::DrawPostFixedAbsolute: doc->m_listPaintPost.AddTail(child); break;
        default: break;
        }
    };
    // Paints the docked children of one half: those docked with one of the five Pre values, or the
    // rest.
    auto sweep = [&](const RichItemList& list, bool pre) {
        for (RichPosition pos = list.GetHeadPosition(); pos;) {
            CExtRichContentItem* child = list.GetNext(pos);
            const int dock = child->ReadStyle().m_nUiDock;
            const bool isPre = dock == RichCode::DockPreFill || dock == RichCode::DockPreTop ||
                               dock == RichCode::DockPreBottom || dock == RichCode::DockPreLeft ||
                               dock == RichCode::DockPreRight;
            if (isPre == pre) paint(child);
        }
    };
    // What is painted later covers what came earlier. The fill lies outermost in this order, first
    // of the Pre half and last of the other, and the flow children follow on top of them all.
    sweep(GetDockedFill(), true);
    sweep(GetDocked(), true);
    sweep(GetDocked(), false);
    sweep(GetDockedFill(), false);
    // A long page's lines are mostly off the clip: children whose ink lies wholly outside it are
    // passed over without being asked to paint.
    RichRect box{};
    const CExtRichContentItem* first = m_listChildren.GetHead();
    // Passing over is tried only for an unrotated document, with at least two children, and when
    // the painter can name the clip box.
    const bool cut = doc && doc->m_nAngle == 0 && first && first->m_pNext && RichContentPainter().ClipBox(dc, box);
    auto paintFlow = [&](RichPosition pos, std::size_t count) {
        for (; pos && count; --count) {
            // Ends this run only; children already set aside in the later list are still painted.
            if (doc && !doc->KeepWorking()) return;
            CExtRichContentItem* child = m_listChildren.GetNext(pos);
            if (cut && RichInkOutside(child, box)) continue;
            // Docked children were painted by the sweeps above and would otherwise be drawn twice.
            if (child->GetEffectiveDisplay() != RichCode::DisplayUiDock) paint(child);
        }
    };
    // Many children: whole chunks outside the clip are passed over without visiting their items.
    const CExtRichPaintIndex::Chunks chunks = cut ? doc->GetPaintIndex().For(this) : nullptr;
    // A null result means there are no chunks for this item, and all children are walked. With
    // plain chunks whose ink spans 0-100, 100-200 and 200-300 down the page and a clip of 120-180,
    // only the middle one is visited. A chunk that is not plain is visited wherever its ink lies.
    if (chunks) {
        for (const CExtRichPaintIndex::Chunk& chunk : *chunks)
            if (!chunk.m_plain || !RichDisjoint(chunk.m_ink, box)) paintFlow(chunk.m_first, chunk.m_count);
    } else {
        paintFlow(m_listChildren.GetHeadPosition(), SIZE_MAX);
    }
    for (RichPosition pos = later.GetHeadPosition(); pos;) later.GetNext(pos)->PaintContent(dc, clip, offset, target,
                                                                                           scrolling);
}

// ---- lookups ----

bool CExtRichContentItem::NameMatches(const CExtRichContentItem* item, const RichString& name) {
    return rich::EqualNoCase(item->m_strName, name);
}

bool CExtRichContentItem::ChildMatches(const CExtRichContentItem* item, const RichString& text, bool bySecondText) {
    return rich::EqualNoCase(bySecondText ? item->GetText() : item->m_strName, text);
}

// Gives each pair of the pending text to visit without creating items; visit cannot stop the walk
// early. The caller must have checked the pending flag, since m_strValue is otherwise no attribute
// text.
template <typename Visit>
void CExtRichContentItem::VisitPendingAttributes(Visit&& visit) const {
    if (m_pLayout) {
        // The style pass asks every element of a listing (a list item's "value", an image's "src").
        for (const auto& [attribute, value] : *m_pLayout->GetAttributeMemo().Split(m_strValue)) visit(attribute, value);
    } else {
        RichSplitAttributeText(m_strValue, visit);
    }
}

// Only true is a firm answer: the text is pending and lacks the name. False means either that the
// name is there or that nothing is pending, so the list has to be searched.
bool CExtRichContentItem::PendingTextLacks(const RichString& name) const {
    if (!(m_nReaderFlags & kRichAttributesPending)) return false;
    bool found = false;
    VisitPendingAttributes([&](const RichString& attribute, const RichString&) {
        found = found || rich::EqualNoCase(attribute, name);
    });
    return !found;
}

// True means that the pending text gave the answer, even if the name was missing and value is now
// empty. False leaves value untouched, and the caller has to look in the attribute list.
bool CExtRichContentItem::ReadPendingValue(const RichString& name, RichString& value) const {
    if (!(m_nReaderFlags & kRichAttributesPending)) return false;
    value.clear();
    bool found = false;
    // The first of equal names, as FindAttribute finds it among the split items.
    VisitPendingAttributes([&](const RichString& attribute, const RichString& text) {
        if (!rich::EqualNoCase(attribute, name)) return;
        // The walk goes on after a match, so the flag keeps a repeated name from replacing the
        // first value: class=a class=b gives a.
        if (!found) value = text;
        found = true;
    });
    return true;
}

CExtRichContentItem* CExtRichContentItem::FindAttribute(const RichString& name) const {
    // Asked for an attribute its pending text does not name, an element stays unsplit.
    if (name.empty() || PendingTextLacks(name) || m_listAttributes.IsEmpty()) return nullptr;
    // In a style attribute or state holder the last of equal names wins, as in CSS: of two color
    // declarations the second is found. Elsewhere the first wins.
    const bool fromTail = m_nKind == kRichItemStyleAttribute || m_nKind == kRichItemStateHolder;
    RichPosition pos = fromTail ? m_listAttributes.GetTailPosition() : m_listAttributes.GetHeadPosition();
    while (pos) {
        CExtRichContentItem* item = fromTail ? m_listAttributes.GetPrev(pos) : m_listAttributes.GetNext(pos);
        if (NameMatches(item, name)) return item;
    }
    return nullptr;
}

// Starts a walk over all attributes with one name. A null position, set when the pending text
// lacks the name, makes the first step end at once without splitting.
CExtRichContentItem* CExtRichContentItem::FindFirstAttribute(RichPosition& position, const RichString& name) const {
    position = PendingTextLacks(name) ? nullptr : m_listAttributes.GetHeadPosition();
    return FindNextAttribute(position, name);
}

// On return the position stands behind the item found, so repeated calls give each match once. The
// direction is head to tail for every kind, unlike in FindAttribute.
CExtRichContentItem* CExtRichContentItem::FindNextAttribute(RichPosition& position, const RichString& name) const {
    // An empty name finds the nameless items: a declaration's value tokens.
    while (position) {
        CExtRichContentItem* item = m_listAttributes.GetNext(position);
        if (NameMatches(item, name)) return item;
    }
    return nullptr;
}

CExtRichContentItem* CExtRichContentItem::FindChild(const RichString& text, bool bySecondText) const {
    RichPosition pos = nullptr;
    return FindFirstChild(pos, text, bySecondText);
}

CExtRichContentItem* CExtRichContentItem::FindFirstChild(RichPosition& position, const RichString& text,
                                                         bool bySecondText) const {
    position = m_listChildren.GetHeadPosition();
    return FindNextChild(position, text, bySecondText);
}

CExtRichContentItem* CExtRichContentItem::FindNextChild(RichPosition& position, const RichString& text,
                                                        bool bySecondText) const {
    // An empty text matches no child here, in contrast to the attribute walk. The position is
    // cleared so that a caller looping on it stops as well.
    if (text.empty()) {
        position = nullptr;
        return nullptr;
    }
    while (position) {
        CExtRichContentItem* item = m_listChildren.GetNext(position);
        if (ChildMatches(item, text, bySecondText)) return item;
    }
    return nullptr;
}

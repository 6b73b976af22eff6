/*
 * Holds a document's items, rule holders and lookup maps together with the helpers that serve
 * them, and passes measuring, painting and style work on to the platform, the painter and the
 * items. CreateItem appends items to m_listItems, whose head is where both painting and style
 * computing start. Rule holders live in a map of their own, which owns them, while the id and name
 * maps only point at items. Pools, caches and arenas are made at the first request for them and
 * stay until the destructor, so a document that never needs one doesn't pay for it.
 */
#include "toolkit/richcontent/rich_layout.h"

#include "toolkit/richcontent/rich_attribute_memo.h"
#include "toolkit/richcontent/rich_cell_sizes.h"
#include "toolkit/richcontent/rich_closing_tags.h"
#include "toolkit/richcontent/rich_content_painter.h"
#include "toolkit/richcontent/rich_item_arena.h"
#include "toolkit/richcontent/rich_measure_cache.h"
#include "toolkit/richcontent/rich_paint_index.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_rule_pool.h"
#include "toolkit/richcontent/rich_text.h"

CExtRichContentLayout::~CExtRichContentLayout() {
    // Clear has to come before the deletes: DestroyItems still calls into m_pClosingTags. A helper
    // that was never asked for is null here, which delete accepts.
    Clear(true);
    delete m_pStyleMemo;
    delete m_pRulePool;
    delete m_pStylePool;
    delete m_pMeasureCache;
    delete m_pCellSizes;
    delete m_pPaintIndex;
    delete m_pClosingTags;
    delete m_pTextShare;
    delete m_pAttributeMemo;
    // Items that outlive the document keep its arena until they go.
    if (m_pItemArena) m_pItemArena->Detach();
    if (m_pPartArena) m_pPartArena->Detach();
}

CExtRichItemArena& CExtRichContentLayout::GetItemArena() {
    if (!m_pItemArena) m_pItemArena = new CExtRichItemArena(CExtRichContentItem::ArenaSlotSize());
    return *m_pItemArena;
}

CExtRichItemArena& CExtRichContentLayout::GetPartArena() {
    // Parts take blocks of 1 MB / 2 = 512 KB against the items' 1 MB. With equal sizes the two
    // arenas would draw on the same blocks in the cache.
    if (!m_pPartArena) m_pPartArena = new CExtRichItemArena(CExtRichContentItem::PartSlotSize(), CExtRichItemArena::kLargeBlockBytes / 2);
    return *m_pPartArena;
}

RichItemString CExtRichContentLayout::ShareText(std::u16string_view text) {
    if (!m_pTextShare) m_pTextShare = new RichTextShare;
    return m_pTextShare->Share(text);
}

CExtRichAttributeMemo& CExtRichContentLayout::GetAttributeMemo() {
    if (!m_pAttributeMemo) m_pAttributeMemo = new CExtRichAttributeMemo;
    return *m_pAttributeMemo;
}

// Only looks: before the first ShareText it answers null and creates nothing. The pointer leads
// into a slot of the share, and a later ShareText of another text with the same hash slot changes
// what it points at, so copy the string to keep it.
const RichItemString* CExtRichContentLayout::FindSharedText(std::u16string_view text) const {
    return m_pTextShare ? m_pTextShare->Find(text) : nullptr;
}

CExtRichRulePool& CExtRichContentLayout::GetRulePool() {
    if (!m_pRulePool) m_pRulePool = new CExtRichRulePool;
    return *m_pRulePool;
}

CExtRichMeasureCache& CExtRichContentLayout::GetMeasureCache() {
    if (!m_pMeasureCache) m_pMeasureCache = new CExtRichMeasureCache;
    return *m_pMeasureCache;
}

CExtRichClosingTags& CExtRichContentLayout::GetClosingTags() {
    if (!m_pClosingTags) m_pClosingTags = new CExtRichClosingTags(*this);
    return *m_pClosingTags;
}

CExtRichPaintIndex& CExtRichContentLayout::GetPaintIndex() {
    if (!m_pPaintIndex) m_pPaintIndex = new CExtRichPaintIndex;
    // The flag is set on each request, even when the index is new and still empty. DropPaintIndex
    // takes it back but keeps the emptied object for the next use.
    m_bPaintIndexed = true;
    return *m_pPaintIndex;
}

void CExtRichContentLayout::DropPaintIndex() {
    if (m_pPaintIndex) m_pPaintIndex->Clear();
    m_bPaintIndexed = false;
}

CExtRichCellSizes& CExtRichContentLayout::GetCellSizes() {
    if (!m_pCellSizes) m_pCellSizes = new CExtRichCellSizes;
    return *m_pCellSizes;
}

CExtRichStylePool& CExtRichContentLayout::GetStylePool() {
    if (!m_pStylePool) m_pStylePool = new CExtRichStylePool;
    return *m_pStylePool;
}

CExtRichStyleMemo& CExtRichContentLayout::GetStyleMemo() {
    if (!m_pStyleMemo) m_pStyleMemo = new CExtRichStyleMemo;
    return *m_pStyleMemo;
}

// Tests just the head of the list, so a root that isn't the first item goes unfound and the answer
// is null, as for an empty document.
CExtRichContentItem* CExtRichContentLayout::GetRoot() const {
    CExtRichContentItem* head = m_listItems.GetHead();
    return head && head->IsRoot() ? head : nullptr;
}

CExtRichContentItem* CExtRichContentLayout::CreateItem(int kind, CExtRichContentItem* parent) {
    auto* item = new (this) CExtRichContentItem(this, kind, nullptr, nullptr, nullptr);
    // Attribute items are owned by their holder, not by the document (and never searched for in
    // the document's list, which a large page makes long).
    if (parent && kind >= kRichItemAttribute && kind <= kRichItemDeclaration) {
        parent->AppendAttribute(item);
        return item;
    }
    // An attribute item without a parent lands here too, so that it still has an owner. This list
    // is what DestroyItems deletes from; the link to the parent made next is in addition to it.
    m_listItems.AddTail(item);
    if (parent) parent->AppendChild(item);
    return item;
}

// Optional hook for measuring text with a theme: it returns true once it has filled in the size,
// and false to leave the run to the platform. While it is null, MeasureText goes straight to the
// platform.
bool (*g_pfnMeasureThemedRun)(const CExtRichContentLayout&, RichDcHandle, const char16_t*, int, RichSize&) = nullptr;

RichSize CExtRichContentLayout::MeasureText(RichDcHandle dc, const char16_t* text, int length) {
    if (!dc || !text || length == 0) return {};
    // A negative length means that the text is zero-terminated and is counted here; for "abc" and
    // -1 the length becomes 3. A length of 0 has already returned an empty size.
    if (length < 0) {
        length = 0;
        while (text[length]) ++length;
        if (length == 0) return {};
    }
    RichSize themed;
    // The hook is asked only for a layout with a non-empty theme class list. If it declines,
    // whatever it wrote to the local size is dropped.
    if (m_strThemeClassList && *m_strThemeClassList && g_pfnMeasureThemedRun &&
        g_pfnMeasureThemedRun(*this, dc, text, length, themed))
        return themed;
    return RichPlatform().MeasureText(dc, text, length);
}

bool CExtRichContentLayout::DrawTextRun(RichDcHandle dc, int x, int y, const char16_t* text, int length) {
    return RichContentPainter().DrawTextRun(*this, dc, x, y, text, length);
}

void CExtRichContentLayout::Paint(RichDcHandle dc, const RichRect& clip, RichPoint offset) {
    // Without a root nothing is drawn and BeginPaint isn't run either; with one, BeginPaint must
    // see the layout before the root starts to paint.
    CExtRichContentItem* root = GetRoot();
    if (!root) return;
    RichContentPainter().BeginPaint(*this);
    root->PaintDocument(dc, clip, offset);
}

// ---- rule holders ----

namespace {

// A key that trimming and lower-casing leave as it is (a tag name as read, mostly).
bool IsNormalKey(const RichString& key) {
    auto trimmed = [](char16_t c) {
        for (const char16_t* t = rich::kKeyTrim; *t; ++t)
            if (*t == c) return true;
        return false;
    };
    // Trimming affects the ends alone, so the first and last characters are enough to test. The
    // empty check stands first because front() and back() need a character.
    if (key.empty() || trimmed(key.front()) || trimmed(key.back())) return false;
    for (char16_t c : key)
        if (rich::ToLower(c) != c) return false;
    return true;
}

}  // namespace

CExtRichContentItem* CExtRichContentLayout::FindRuleHolder(const RichString& key) const {
    if (m_mapRuleHolders.empty()) return nullptr;
    // Every element asks with its tag name: such a key is looked up without copies.
    if (IsNormalKey(key)) {
        auto it = m_mapRuleHolders.find(key);
        return it == m_mapRuleHolders.end() ? nullptr : it->second;
    }
    // The map is searched by trimmed, lower-case keys, so "TD" is looked up as "td". A key made up
    // of trimmed characters alone ends up empty and finds nothing.
    const RichString normalized = rich::Lower(rich::Trim(key, rich::kKeyTrim));
    if (normalized.empty()) return nullptr;
    auto it = m_mapRuleHolders.find(normalized);
    return it == m_mapRuleHolders.end() ? nullptr : it->second;
}

void CExtRichContentLayout::ApplyRuleHolder(CExtRichContentItem* item, const RichString* key, CExtRichStyleRule& rule,
                                            const CExtRichStyleDescription& parentStyle) {
    if (!item) return;
    // A null key means the item's own tag name; a caller passes a key to apply another holder,
    // such as one for a class name.
    CExtRichContentItem* holder = FindRuleHolder(key ? *key : item->GetTagName());
    if (!holder) return;
    CExtRichStyleRule collected;
    holder->CollectRule(collected, parentStyle);
    rule.MergeFrom(collected);
    // The holder's plain rule is merged first, then those of its state holders in their listed
    // order, each only if its states match the item's present ones. Changing this order changes
    // the sequence in which MergeFrom sees the rules.
    for (CExtRichContentItem* state : holder->GetStateHolders()) {
        if (!state->m_states.MatchesStates(item->m_states)) continue;
        state->CollectRule(collected, parentStyle);
        rule.MergeFrom(collected);
    }
}

// Tells whether a tag or class rule depends on the given states, which needn't be the ones the
// item has now. The tag name is tried first, then each class name, and the first match ends the
// search. Unlike ApplyRuleHolder, it needs a non-null item.
bool CExtRichContentLayout::HasStateRule(CExtRichContentItem* item, const RichUiStateSet& states) {
    auto holderMatches = [&](const RichString& key) {
        CExtRichContentItem* holder = FindRuleHolder(key);
        if (!holder) return false;
        for (CExtRichContentItem* state : holder->GetStateHolders())
            if (state->m_nKind == kRichItemStateHolder && state->m_states.MatchesStates(states)) return true;
        return false;
    };
    if (holderMatches(item->GetTagName())) return true;
    for (const RichString& name : item->GetClassNames())
        if (holderMatches(name)) return true;
    return false;
}

// ---- registries ----

namespace {

// Erases whatever item stands under the key, without asking which one it is.
void RemoveKey(RichItemMap& map, const RichString& key) {
    if (!key.empty()) map.erase(key);
}
void SetKey(RichItemMap& map, const RichString& key, CExtRichContentItem* item) {
    // A later item with the same key takes the place of the earlier one. An empty key or a null
    // item leaves the map as it was.
    if (!key.empty() && item) map[key] = item;
}
CExtRichContentItem* FindKey(const RichItemMap& map, const RichString& key) {
    if (key.empty()) return nullptr;
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Ids and both kinds of UI id are lower-cased on the way in, on lookup and on removal, so "Main"
// and "main" are one key. All three must agree, or an entry could be neither found nor removed.
void CExtRichContentLayout::RemoveUiIdSrc(const RichString& key) { RemoveKey(m_mapUiIdSrc, rich::Lower(key)); }
void CExtRichContentLayout::SetUiIdSrc(const RichString& key, CExtRichContentItem* item) {
    SetKey(m_mapUiIdSrc, rich::Lower(key), item);
}
CExtRichContentItem* CExtRichContentLayout::FindUiIdSrc(const RichString& key) const {
    return FindKey(m_mapUiIdSrc, rich::Lower(key));
}
void CExtRichContentLayout::RemoveUiIdDst(const RichString& key) { RemoveKey(m_mapUiIdDst, rich::Lower(key)); }
void CExtRichContentLayout::SetUiIdDst(const RichString& key, CExtRichContentItem* item) {
    SetKey(m_mapUiIdDst, rich::Lower(key), item);
}
CExtRichContentItem* CExtRichContentLayout::FindUiIdDst(const RichString& key) const {
    return FindKey(m_mapUiIdDst, rich::Lower(key));
}
void CExtRichContentLayout::RemoveId(const RichString& key) { RemoveKey(m_mapIds, rich::Lower(key)); }
void CExtRichContentLayout::SetId(const RichString& key, CExtRichContentItem* item) {
    SetKey(m_mapIds, rich::Lower(key), item);
}
CExtRichContentItem* CExtRichContentLayout::FindById(const RichString& key) const {
    return FindKey(m_mapIds, rich::Lower(key));
}
// Names are kept exactly as given, so unlike ids they differ by case.
void CExtRichContentLayout::RemoveName(const RichString& key) { RemoveKey(m_mapNames, key); }
void CExtRichContentLayout::SetName(const RichString& key, CExtRichContentItem* item) {
    SetKey(m_mapNames, key, item);
}
CExtRichContentItem* CExtRichContentLayout::FindByName(const RichString& key) const {
    return FindKey(m_mapNames, key);
}

// ---- life cycle ----

void CExtRichContentLayout::Clear(bool destroyLocal) {
    ClearStyleSheets();
    ClearPassLists();
    m_listHeadElements.RemoveAll();
    DestroyItems();
    DestroyRuleHolders();
    if (destroyLocal) DestroyLocalContainer();
    ClearRegistrations();
}

// A layout that has rule holders but no items counts as filled, which lets AttachSelf add one that
// carries nothing but rules.
bool CExtRichContentLayout::IsEmpty() const { return m_listItems.IsEmpty() && m_mapRuleHolders.empty(); }

void CExtRichContentLayout::ClearPassLists() {
    m_listPass.RemoveAll();
    m_listPaintMiddle.RemoveAll();
    m_setPass.clear();
    m_setPaintMiddle.clear();
    m_listPaintPre.RemoveAll();
    m_listPaintPost.RemoveAll();
}

void CExtRichContentLayout::ClearRegistrations() {
    m_mapIds.clear();
    m_mapNames.clear();
    m_mapUiIdSrc.clear();
    m_mapUiIdDst.clear();
}

void CExtRichContentLayout::DestroyItems() {
    InvalidatePaintIndex();
    // A closing tag never read has no item to delete.
    while (CExtRichContentItem* entry = m_listItems.RemoveHeadEntry())
        if (!RichPtrArray<CExtRichContentItem>::IsWord(entry)) delete entry;
    if (m_pClosingTags) m_pClosingTags->Clear();
}

void CExtRichContentLayout::DestroyRuleHolders() {
    // The map owns its holders, so each may stand under one key only: a holder entered under two
    // would be deleted twice.
    for (auto& [key, holder] : m_mapRuleHolders) delete holder;
    m_mapRuleHolders.clear();
}

// ---- style sheets ----

void CExtRichContentLayout::ClearStyleSheets() { m_listStyleSheets.RemoveAll(); }

void CExtRichContentLayout::RebuildStyleSheets() {
    // Emptying the list first keeps a second rebuild from listing this layout twice. AttachSelf
    // runs last and adds at the tail, so the document's own rules come after the default and
    // linked sheets.
    ClearStyleSheets();
    AttachDefaultStyleSheet();
    ResolveLinkedStyleSheets(true, true);
    AttachSelf();
}

void CExtRichContentLayout::AttachSelf() {
    if (!IsEmpty()) m_listStyleSheets.AddTail(this);
}

// Any non-zero angle makes both scroll bar sizes 0; otherwise the platform's are used.
int CExtRichContentLayout::GetScrollBarHeight() const { return m_nAngle ? 0 : RichPlatform().ScrollBarHeight(); }
int CExtRichContentLayout::GetScrollBarWidth() const { return m_nAngle ? 0 : RichPlatform().ScrollBarWidth(); }

void CExtRichContentLayout::ComputeStyles(RichDcHandle dc, bool force, bool recursive) {
    // Takes the head as it is, without GetRoot's IsRoot test, so styles are computed from a first
    // item of any kind.
    CExtRichContentItem* root = m_listItems.GetHead();
    if (!root) return;
    CExtRichStyleDescription start;
    start.m_font.m_lf = RichPlatform().DcFont(dc);
    // The root inherits the device's current font but not its character set, which is put back to
    // the default before the styles are passed down.
    start.m_font.m_lf.lfCharSet = kRichDefaultCharset;
    root->RefreshStyle(dc, start, force, recursive);
}

// What an item keeps for the passes and never shows as such: its attribute items added one by
// one (the readers split a whole attribute text), the collected rule and computed style as
// pointers and the flags that say which are pooled, an image's measure and a list marker's width;
// and a child list as the list it reads.
#pragma once

#include "toolkit/richcontent/rich_item.h"

struct CExtRichContentItemProbe {
    static CExtRichContentItem* AddAttribute(CExtRichContentItem* item, const RichString& name,
                                             const RichString& value) {
        return item->AddAttribute(name, value);
    }
    static const CExtRichStyleRule* RulePtr(const CExtRichContentItem* item) { return item->GetRulePtr(); }
    static const CExtRichStyleDescription* StylePtr(const CExtRichContentItem* item) { return item->GetStylePtr(); }
    static bool MeasureImage(CExtRichContentItem* item) { return item->MeasureImage(); }
    static int MarkerWidth(const CExtRichContentItem* item) { return item->GetMarkerWidth(); }
    // The element part and the record of rarely set members, null while the item has none.
    static bool HasPart(const CExtRichContentItem* item) { return item->m_pPart != nullptr; }
    static const CExtRichContentItem::CBoxExtras* FindExtras(const CExtRichContentItem* item) {
        return item->FindExtras();
    }
    // The flags that say the rule and the style are pooled.
    static bool RuleShared(const CExtRichContentItem& item) { return item.m_bRuleShared; }
    static void SetRuleShared(CExtRichContentItem& item, bool on) { item.m_bRuleShared = on; }
    static bool StyleShared(const CExtRichContentItem& item) { return item.m_bStyleShared; }
    static void SetStyleShared(CExtRichContentItem& item, bool on) { item.m_bStyleShared = on; }
    // The answers of the four cached predicates.
    static std::uint8_t CacheFlags(const CExtRichContentItem& item) { return item.m_nCacheFlags; }
    static void SetCacheFlags(CExtRichContentItem& item, std::uint8_t flags) { item.m_nCacheFlags = flags; }
};

struct RichItemChildrenProbe {
    static const RichChildItems& Read(const RichItemChildren& children) { return children.Read(); }
};

// Items made one at a time in a document, as its readers make them, and the document's own
// containers, for tests that build a tree by hand.
#pragma once

#include "toolkit/richcontent/rich_layout.h"

struct CExtRichContentLayoutProbe {
    static CExtRichContentItem* CreateItem(CExtRichContentLayout& doc, int kind, CExtRichContentItem* parent) {
        return doc.CreateItem(kind, parent);
    }
    static const CExtRichDocObjectContainer* LocalContainer(const CExtRichContentLayout& doc) {
        return doc.m_pLocalContainer;
    }
    static RichItemMap& RuleHolders(CExtRichContentLayout& doc) { return doc.m_mapRuleHolders; }
};

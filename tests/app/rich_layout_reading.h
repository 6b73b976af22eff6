// Reading a page back from the rich engine's layout: its elements by tag and their text, as the
// user sees them laid out.
#pragma once

#include <string>
#include <vector>

#include "framework/pageview.h"
#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_page_renderer.h"

namespace richread {

// The rich engine behind a page view, or null when the view has none or another engine.
inline CExtRichPageRenderer* Engine(fw::detail::CPageView* view) {
  return view ? dynamic_cast<CExtRichPageRenderer*>(view->GetRenderer()) : nullptr;
}

inline std::wstring Wide(const RichString& text) { return std::wstring(text.begin(), text.end()); }

// The text of an element as the layout holds it: its runs, blanks as one space.
inline void AppendText(const CExtRichContentItem* item, std::wstring& out) {
  for (const CExtRichContentItem* child : item->m_listChildren) {
    if (child->m_nKind == kRichItemText) out += Wide(child->GetText().empty() ? child->m_strName : child->GetText());
    else if (child->m_nKind == kRichItemWhiteSpace) out += L' ';
    else AppendText(child, out);
  }
}

// The elements below `item` with the tag (u"td", u"img"), in document order.
inline void Collect(CExtRichContentItem* item, const char16_t* tag, std::vector<CExtRichContentItem*>& out) {
  for (CExtRichContentItem* child : item->m_listChildren) {
    if (child->IsElement() && child->GetTagName() == tag) out.push_back(child);
    Collect(child, tag, out);
  }
}

}  // namespace richread

/*
 * Holds named objects in maps that own them, and lets a layout find its style sheets and images
 * there. Names are normalised both when an object is added and when it is looked up, so the two
 * always meet on the same key. An image item gets its picture by reading its source address and
 * asking its layout, which searches the document's container and then the process-wide one.
 * Results are plain pointers into the containers, including the style sheets a layout lists, so an
 * object must stay in its container for as long as it is used.
 */
#include "toolkit/richcontent/rich_doc_objects.h"

#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_text.h"

#include "resources/toolkit/rich_content_ids.h"

// ---- bitmap ----

bool RichBitmap::Create(int cx, int cy) {
    Empty();
    // The limit of 16384 a side caps a bitmap at 268,435,456 pixels, or 1 GiB at four bytes each.
    if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide) return false;
    m_pixels.assign(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), 0);
    // Set only once the pixels exist, so the size never promises more than the vector holds, even
    // when the allocation throws.
    m_size = RichSize{cx, cy};
    return true;
}

void RichBitmap::Empty() {
    m_pixels.clear();
    m_size = RichSize{};
}

// A point outside gives 0, the same as a pixel never set. Inside, rows follow each other without
// gaps: in a bitmap 4 wide, the point (1, 2) is element 9.
std::uint32_t RichBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy) return 0;
    return m_pixels[static_cast<std::size_t>(y) * m_size.cx + x];
}

void RichBitmap::SetPixel(int x, int y, std::uint32_t bgra) {
    if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy) return;
    m_pixels[static_cast<std::size_t>(y) * m_size.cx + x] = bgra;
}

// ---- objects and containers ----

CExtRichDocObjectBase::CExtRichDocObjectBase(const RichString& name) : m_strName(NormalizeName(name)) {}

// Main.CSS with a full stop after it becomes main.css; the inner full stop stays, because only the
// ends are trimmed.
RichString CExtRichDocObjectBase::NormalizeName(const RichString& name) {
    return rich::Trim(rich::Lower(name), rich::kKeyTrim);
}

// The container still owns what it returns; the pointer holds until that object is removed or
// replaced.
CExtRichDocObjectBase* CExtRichDocObjectContainer::Find(const RichString& name) const {
    const RichString key = NormalizeName(name);
    if (key.empty()) return nullptr;
    auto it = m_mapObjects.find(key);
    return it == m_mapObjects.end() ? nullptr : it->second.get();
}

bool CExtRichDocObjectContainer::Add(CExtRichDocObjectBase* object, bool replace) {
    // Taking ownership at once means that each refusal below also deletes the object, except where
    // it is released on purpose.
    std::unique_ptr<CExtRichDocObjectBase> owned(object);
    if (!owned) return false;
    // Normalised again because a name loaded from an archive is kept as it was stored.
    const RichString key = NormalizeName(owned->GetName());
    if (key.empty()) return false;
    auto it = m_mapObjects.find(key);
    if (it != m_mapObjects.end()) {
        if (it->second.get() == object) {
            // Deleting it (refused) or replacing it by itself would leave the map holding a freed object.
            owned.release();
            return false;
        }
        if (!replace) return false;
        // Deletes the object held before, so pointers to it from an earlier Find are no longer
        // valid.
        it->second = std::move(owned);
        return true;
    }
    m_mapObjects.emplace(key, std::move(owned));
    return true;
}

bool CExtRichDocObjectContainer::Remove(const RichString& name) {
    const RichString key = NormalizeName(name);
    return !key.empty() && m_mapObjects.erase(key) != 0;
}

// The position is the address of a key inside the map, so it ends with the object it stands for.
// The cast only fits the position type; the key is not written through it.
RichPosition CExtRichDocObjectContainer::GetStartPosition() const {
    return m_mapObjects.empty() ? nullptr : const_cast<RichString*>(&m_mapObjects.begin()->first);
}

CExtRichDocObjectBase* CExtRichDocObjectContainer::GetNext(RichPosition& position) const {
    // A position is the key of the next object (map keys stay where they are while others come
    // and go).
    if (!position) return nullptr;
    auto it = m_mapObjects.find(*static_cast<const RichString*>(position));
    if (it == m_mapObjects.end()) {
        position = nullptr;
        return nullptr;
    }
    CExtRichDocObjectBase* object = it->second.get();
    ++it;
    // The position has moved on before the object is returned, so the caller may remove that
    // object and continue the walk.
    position = it == m_mapObjects.end() ? nullptr : const_cast<RichString*>(&it->first);
    return object;
}

bool CExtRichDocObjectLayoutKeeper::Parse(const RichString& text, int kind, unsigned dtFlags, unsigned extraFlags,
                                          bool clear) {
    m_layout.Clear(clear);
    m_strText.clear();
    if (text.empty()) {
        // The layout's parser is not run for an empty text, so the kind must be set here.
        // AttachStyleSheet relies on it to recognise an empty style sheet.
        m_layout.m_nDocKind = kind;
        return true;
    }
    m_strText = text;
    return m_layout.Parse(m_strText.c_str(), kind, dtFlags, extraFlags, clear);
}

CExtRichDocObjectContainerGlobal::CExtRichDocObjectContainerGlobal(const RichString& name)
    : CExtRichDocObjectContainer(name) {
    auto* keeper = new CExtRichDocObjectLayoutKeeper(kRichDefaultCssName);
    // The container owns the keeper from here on, so an exception while the text is loaded or
    // parsed does not leak it.
    Add(keeper, true);
    keeper->Parse(RichLoadTextResource(u"CSS", IDR_RICH_DEFAULT_CSS), kRichTextCss, 0, 0, true);
}

namespace {

// A style sheet in a keeper that holds one, or null.
CExtRichContentLayout* StyleSheetOf(CExtRichDocObjectBase* object) {
    // The virtual test is what makes the cast below valid, as no run-time type check is done.
    if (!object || !object->IsLayoutKeeper()) return nullptr;
    CExtRichContentLayout& layout = static_cast<CExtRichDocObjectLayoutKeeper*>(object)->GetLayout();
    return layout.m_nDocKind == kRichTextCss && !layout.IsEmpty() ? &layout : nullptr;
}

}  // namespace

CExtRichDocObjectContainer* CExtRichContentLayout::GetLocalContainer() {
    // Made on first request; the layout holds it by a plain pointer, and DestroyLocalContainer
    // deletes it.
    if (!m_pLocalContainer) m_pLocalContainer = new CExtRichDocObjectContainer(u"$-object-container-local-$");
    return m_pLocalContainer;
}

// The process-wide container, made on first use and destroyed at exit.
CExtRichDocObjectContainer* CExtRichContentLayout::GetGlobalContainer() {
    static CExtRichDocObjectContainerGlobal g_container(u"$-object-container-global-$");
    return &g_container;
}

CExtRichDocObjectBase* CExtRichContentLayout::FindObject(const RichString& name) {
    // The document's own object hides a process-wide one of the same name.
    if (CExtRichDocObjectBase* object = GetLocalContainer()->Find(name)) return object;
    return GetGlobalContainer()->Find(name);
}

void CExtRichContentLayout::DestroyLocalContainer() {
    delete m_pLocalContainer;
    // With the pointer null, a second call does nothing and the next GetLocalContainer makes a
    // new, empty container.
    m_pLocalContainer = nullptr;
}

bool CExtRichContentLayout::AttachStyleSheet(const RichString& name, bool global, bool local) {
    // The process-wide container comes first here, the reverse of FindObject, and the search ends
    // at the first style sheet of that name.
    CExtRichDocObjectContainer* containers[] = {global ? GetGlobalContainer() : nullptr,
                                                local ? GetLocalContainer() : nullptr};
    for (CExtRichDocObjectContainer* container : containers) {
        if (!container) continue;
        CExtRichDocObjectBase* object = container->Find(name);
        if (!object || !object->IsLayoutKeeper()) continue;
        auto* keeper = static_cast<CExtRichDocObjectLayoutKeeper*>(object);
        if (keeper->GetLayout().m_nDocKind != kRichTextCss) continue;
        // An empty style sheet counts as found, and ends the search, but is not put on the list.
        if (!keeper->GetLayout().IsEmpty()) m_listStyleSheets.AddTail(&keeper->GetLayout());
        return true;
    }
    return false;
}

void CExtRichContentLayout::AttachDefaultStyleSheet() { AttachStyleSheet(kRichDefaultCssName, true, false); }

void CExtRichContentLayout::AttachAllStyleSheets(bool local, bool global, bool self) {
    CExtRichDocObjectContainer* containers[] = {global ? GetGlobalContainer() : nullptr,
                                                local ? GetLocalContainer() : nullptr};
    for (CExtRichDocObjectContainer* container : containers) {
        if (!container) continue;
        // GetNext moves the position, so the loop has no step of its own. Sheets join the list in
        // the order of their names, process-wide ones before the document's.
        for (RichPosition position = container->GetStartPosition(); position;)
            if (CExtRichContentLayout* sheet = StyleSheetOf(container->GetNext(position)))
                m_listStyleSheets.AddTail(sheet);
    }
    if (self) AttachSelf();
}

RichBitmap* CExtRichContentLayout::FindImage(const RichString& name) {
    CExtRichDocObjectBase* object = FindObject(name);
    if (!object || !object->IsImage()) return nullptr;
    RichBitmap& bitmap = static_cast<CExtRichDocObjectImage*>(object)->GetBitmap();
    // A bitmap without pixels is reported as no image, so callers that get a pointer can rely on a
    // positive size.
    return bitmap.IsEmpty() ? nullptr : &bitmap;
}

RichBitmap* CExtRichContentItem::GetImage() {
    if (!m_pLayout) return nullptr;
    const RichString src = GetImageSource();
    return src.empty() ? nullptr : m_pLayout->FindImage(src);
}

RichString CExtRichContentItem::GetImageSource() const {
    // A listing of pictures keeps its images' addresses in their tags' text: read there, each
    // of its million images stays without attribute items.
    RichString pending;
    if (ReadPendingValue(u"src", pending)) return pending;
    const CExtRichContentItem* src = FindAttribute(u"src");
    return src ? RichString(src->m_strValue) : RichString();
}

bool CExtRichContentItem::MeasureImage() {
    if (GetTagName() != u"img") return false;
    const RichBitmap* image = GetImage();
    if (!image) return false;
    const RichSize size = image->GetPixelSize();
    // An image cannot be broken across lines, so its minimum width equals its full width. When the
    // answer is false, no measure has been changed.
    m_nContentWidth = m_nMinContentWidth = size.cx;
    m_nContentHeight = m_nMinContentHeight = size.cy;
    // The whole height counts as ascent, which leaves nothing of the image below the baseline.
    m_nAscent = RichShortLength(size.cy);
    return true;
}

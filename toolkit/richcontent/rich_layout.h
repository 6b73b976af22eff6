// A rich-content document: the item tree made by the readers, the style-sheet rule holders, the
// registries of items by id and name, and the call arguments of the drawing path that made it.
// A document is also an event broadcaster: its items report their events through it.
#pragma once

#include "toolkit/richcontent/rich_events.h"
#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_ptr_array.h"
#include "toolkit/richcontent/rich_ptr_list.h"
#include "toolkit/richcontent/rich_types.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

class CExtRichDocObjectBase;
class RichBitmap;
class CExtRichDocObjectContainer;
class CExtRichItemArena;
class CExtRichAttributeMemo;
class CExtRichRuleMemo;
class CExtRichMeasureCache;
class CExtRichCellSizes;
class CExtRichPaintIndex;
class CExtRichClosingTags;
class CExtRichRulePool;
class CExtRichStylePool;
class CExtRichStyleMemo;

// What a text is.
enum RichTextKind : int {
    kRichTextDetect = 0,
    kRichTextHtml = 1,
    kRichTextCss = 2,
    kRichTextPlain = 3,
};

using RichItemMap = std::unordered_map<RichString, CExtRichContentItem*>;
using RichLayoutList = RichPtrList<CExtRichContentLayout>;

class CExtRichContentLayout : public CExtRichContentEventsBroadcast {
public:
    // A document for text drawn at an angle (0, 90, 180 or 270 degrees) that reads a text of a
    // kind at once; without a text it stays empty and the kind is not used.
    CExtRichContentLayout(const char16_t* text, int kind, int angle);
    ~CExtRichContentLayout() override;

    // Extent of a text in the device context's font, or through the visual style for a themed
    // document (g_pfnMeasureThemedRun); (0, 0) without a DC or text. A negative length runs to
    // the terminating zero.
    virtual RichSize MeasureText(RichDcHandle dc, const char16_t* text, int length);

    // Draws one run's text at (x, y) in the DC's font and colours, themed or disabled as the
    // stored call arguments ask (through the installed painter, rich_content_painter.h); a
    // negative length runs to the terminating zero.
    virtual bool DrawTextRun(RichDcHandle dc, int x, int y, const char16_t* text, int length);

    // Rule holders of the style sheets. A selector gives the holder that receives its rule's
    // declarations (the base holder or a new state holder), null when it is rejected.
    virtual CExtRichContentItem* ParseSelector(const RichString& selector);
    virtual CExtRichContentItem* FindRuleHolder(const RichString& key) const;
    // Merges the holder's declarations for the key (null: the item's tag name) and those of its
    // state holders that match the item's states into the rule.
    virtual void ApplyRuleHolder(CExtRichContentItem* item, const RichString* key, CExtRichStyleRule& rule,
                                 const CExtRichStyleDescription& parentStyle);
    // Whether a holder of the item's tag or class names has a state holder matching the states.
    virtual bool HasStateRule(CExtRichContentItem* item, const RichUiStateSet& states);

    // Registries. Id and the two uiid registries fold the key to lower case; names are kept as given.
    virtual void RemoveUiIdSrc(const RichString& key);
    virtual void SetUiIdSrc(const RichString& key, CExtRichContentItem* item);
    virtual CExtRichContentItem* FindUiIdSrc(const RichString& key) const;
    virtual void RemoveUiIdDst(const RichString& key);
    virtual void SetUiIdDst(const RichString& key, CExtRichContentItem* item);
    virtual CExtRichContentItem* FindUiIdDst(const RichString& key) const;
    virtual void RemoveId(const RichString& key);
    virtual void SetId(const RichString& key, CExtRichContentItem* item);
    virtual CExtRichContentItem* FindById(const RichString& key) const;
    virtual void RemoveName(const RichString& key);
    virtual void SetName(const RichString& key, CExtRichContentItem* item);
    virtual CExtRichContentItem* FindByName(const RichString& key) const;

    // Back to the empty document; the local object container is kept unless asked.
    virtual void Clear(bool destroyLocal);
    virtual bool IsEmpty() const;

    // Document objects (images, style sheets).
    virtual CExtRichDocObjectContainer* GetLocalContainer();
    virtual CExtRichDocObjectContainer* GetGlobalContainer();
    // An object of this document's own container, else of the process-wide one.
    virtual CExtRichDocObjectBase* FindObject(const RichString& name);
    // Its bitmap unless that is empty; null for a missing image or an object of another class.
    virtual RichBitmap* FindImage(const RichString& name);

    // The documents whose rules apply to this one.
    virtual void ClearStyleSheets();
    virtual void RebuildStyleSheets();
    // Attaches the style sheets the link elements name; the number of links left unattached.
    virtual int ResolveLinkedStyleSheets(bool global, bool local);
    virtual bool AttachStyleSheet(const RichString& name, bool global, bool local);
    virtual void AttachSelf();
    virtual void AttachDefaultStyleSheet();
    virtual void AttachAllStyleSheets(bool local, bool global, bool self);

    virtual int GetScrollBarHeight() const;
    virtual int GetScrollBarWidth() const;

    // Lays the document out in the rectangle (styles, measuring and the layout pass); nothing
    // without items. Positioned items are kept in m_listPass, relatively positioned ones in
    // m_listPaintMiddle, for the painter.
    virtual void Layout(RichDcHandle dc, const RichRect& rect);
    // Paints the laid-out document: the root's PaintDocument, nothing without items.
    virtual void Paint(RichDcHandle dc, const RichRect& clip, RichPoint offset);
    // Computes every element's style from the root down, the DC's font as the starting font.
    virtual void ComputeStyles(RichDcHandle dc, bool force, bool recursive);

    // Reads a text of a kind; a document parsed as CSS holds only rule holders.
    virtual bool Parse(const char16_t* text, int kind, unsigned dtFlags, unsigned extraFlags, bool clear);
    virtual bool ParseCss(const char16_t* text, bool clear);
    // Reads HTML into the item tree; false when a markup fault was counted (the tree is built
    // all the same).
    virtual bool ParseHtml(const char16_t* text, bool clear);
    // Whether a document object of that name (own container first) holds a style sheet.
    virtual bool IsStyleSheetDefined(const RichString& name);
    // Reads a plain caption into one paragraph of runs (document kind 3): words, space runs,
    // tabs, line breaks and "&" mnemonics as the DT_* flags say. Always true.
    virtual bool ParsePlainText(const char16_t* text, unsigned dtFlags, unsigned extraFlags, bool clear);
    virtual void ParseStyleSheet(const RichString& text);

    // CSS values: lengths in device pixels, colours, character references.
    virtual int ParseLength(const RichString& text, bool horizontal, const CExtRichStyleDescription& reference,
                            int defaultValue, double* fraction, bool* isPercent, bool* noUnit, bool allowNegative);
    virtual RichColor ParseColor(const RichString& text, RichColor defaultColor);
    virtual int PxToPixels(double value, bool horizontal);
    virtual int PtToPixels(double value, bool horizontal);
    virtual int CmToPixels(double value, bool horizontal);
    virtual int EmToPixels(double value, const CExtRichStyleDescription& reference);
    virtual int QemToPixels(double value, const CExtRichStyleDescription& reference);
    virtual int PercentToPixels(double value, const CExtRichStyleDescription& reference);
    virtual int InToPixels(double value, bool horizontal);
    virtual int MmToPixels(double value, bool horizontal);
    virtual int ExToPixels(double value, const CExtRichStyleDescription& reference);
    virtual int PcToPixels(double value, bool horizontal);
    virtual char16_t DecodeEntity(const RichString& name);

    // The root: the first top-level item, when it is one.
    CExtRichContentItem* GetRoot() const;

    bool m_bCaptionDocument = false;
    int m_nDrawTextFlags = 0;
    int m_nExtraFlags = 0;
    int m_nLineHeight = 0;  // a plain caption's line height (the DC font's tmHeight)
    RichWindowHandle m_hWndTheme = nullptr;
    const char16_t* m_strThemeClassList = nullptr;  // not owned
    int m_nThemeOpenFlags = 0, m_nPartID = 0, m_nStateID = 0;
    void* m_pThemeTextOptions = nullptr;
    void* m_pDrawStateData = nullptr;

private:
    CExtRichDocObjectContainer* m_pLocalContainer = nullptr;  // owned, see GetLocalContainer

public:
    int m_nDocKind = kRichTextDetect;
    int m_nAngle;
    RichPtrArray<CExtRichContentItem> m_listItems;  // owned, root first
    // The closing tags listed above as words until read (made on first use, see rich_closing_tags.h).
    CExtRichClosingTags& GetClosingTags();
    RichItemList m_listHeadElements;
    RichItemList m_listPass;
    RichItemList m_listPaintMiddle;
    RichItemList m_listPaintPre;
    RichItemList m_listPaintPost;

private:
    RichItemMap m_mapRuleHolders;  // owned values
    RichItemMap m_mapIds, m_mapNames, m_mapUiIdSrc, m_mapUiIdDst;

public:
    RichString m_strTabText = u"    ";
    std::uint8_t m_nLayoutOptions = 0x06;
    RichRect m_rcLayout;
    RichLayoutList m_listStyleSheets;

    // A page of the browser control (CExtRichPageLayout): HTML tables and font sizes follow
    // what browsers make of them.
    bool m_bPageDocument = false;
    // The members of m_listPass and m_listPaintMiddle, so that the style pass adds an item once
    // without a search (ClearPassLists empties them with the lists).
    std::unordered_set<const CExtRichContentItem*> m_setPass, m_setPaintMiddle;

    // The collected rules and computed styles the items of this document share (made on first use).
    CExtRichRulePool& GetRulePool();
    CExtRichStylePool& GetStylePool();
    // The computed styles made from those, by rule and parent style (made on first use).
    CExtRichStyleMemo& GetStyleMemo();
    // The run measures of the current measuring pass (made on first use).
    CExtRichMeasureCache& GetMeasureCache();
    // The sizes of table cells laid out to be measured, in the current measuring pass (made on
    // first use, see rich_cell_sizes.h).
    CExtRichCellSizes& GetCellSizes();
    // The memory of this document's items (made on first use).
    CExtRichItemArena& GetItemArena();
    // The memory of its items' element parts (made on first use).
    CExtRichItemArena& GetPartArena();
    // A text for an item, sharing the block of an equal text given shortly before (a listing's
    // elements repeat a few attribute texts). The HTML reader shares only the attribute texts it
    // has checked and left pending, so that an equal text found shared needs no check again.
    RichItemString ShareText(std::u16string_view text);
    const RichItemString* FindSharedText(std::u16string_view text) const;
    // The split attribute texts the style pass reads (made on first use, see rich_attribute_memo.h).
    CExtRichAttributeMemo& GetAttributeMemo();
    // The rules of the style pass that runs now (see rich_rule_memo.h), null outside one.
    CExtRichRuleMemo* m_pRuleMemo = nullptr;
    // Where the painter may pass over runs of children (made on first use, see rich_paint_index.h).
    CExtRichPaintIndex& GetPaintIndex();
    // Drops that index: a child list changed, or items were restyled, measured, laid out, moved,
    // scrolled or destroyed.
    void InvalidatePaintIndex() {
        if (m_bPaintIndexed) DropPaintIndex();
    }

    // Asked now and then while a long text is read, laid out or painted, so that its owner can
    // keep its windows answering; when it answers false the work ends early and the document is
    // left unfinished (or half painted), for its owner to drop (WorkStopped).
    std::function<bool()> m_fnKeepWorking;
    // Whether the work goes on: false once the check said to stop. The loops over a page's
    // items call it for each; the check itself is asked only every so many calls.
    bool KeepWorking() {
        if (!m_fnKeepWorking) return true;
        if (m_bWorkStopped) return false;
        if ((++m_nWorkCalls & (kWorkCheckEvery - 1)) == 0 && !m_fnKeepWorking()) m_bWorkStopped = true;
        return !m_bWorkStopped;
    }
    bool WorkStopped() const { return m_bWorkStopped; }
    // The next KeepWorking asks the check itself: a paint, which visits only what is in view,
    // may call it fewer times than the check's spacing and would never hear a stop.
    void AskWorkCheckNext() { m_nWorkCalls = kWorkCheckEvery - 1; }

private:
    friend struct CExtRichContentLayoutProbe;

    void ClearPassLists();
    void DestroyLocalContainer();
    void ClearRegistrations();
    void DestroyItems();
    void DestroyRuleHolders();

    // A new item owned by this document (appended to m_listItems).
    CExtRichContentItem* CreateItem(int kind, CExtRichContentItem* parent = nullptr);

    CExtRichRulePool* m_pRulePool = nullptr;        // owned
    CExtRichStylePool* m_pStylePool = nullptr;      // owned
    CExtRichStyleMemo* m_pStyleMemo = nullptr;      // owned
    CExtRichMeasureCache* m_pMeasureCache = nullptr;  // owned
    CExtRichCellSizes* m_pCellSizes = nullptr;        // owned
    CExtRichItemArena* m_pItemArena = nullptr;        // owned until detached
    CExtRichItemArena* m_pPartArena = nullptr;        // owned until detached
    RichTextShare* m_pTextShare = nullptr;            // owned
    CExtRichAttributeMemo* m_pAttributeMemo = nullptr;  // owned
    CExtRichPaintIndex* m_pPaintIndex = nullptr;        // owned
    CExtRichClosingTags* m_pClosingTags = nullptr;      // owned
    bool m_bPaintIndexed = false;                       // m_pPaintIndex may hold chunks
    void DropPaintIndex();
    static constexpr unsigned kWorkCheckEvery = 1024;  // a power of two
    unsigned m_nWorkCalls = 0;
    bool m_bWorkStopped = false;
};

// The extent a visual style gives a run of a themed document (theme class list stored by the
// drawing call), as the run painter draws it; false when the themed path cannot be used, and
// the plain extent applies. Installed by the Windows run painter; null in native builds.
extern bool (*g_pfnMeasureThemedRun)(const CExtRichContentLayout& doc, RichDcHandle dc, const char16_t* text,
                                     int length, RichSize& extent);

// The text-kind detector of the drawing entry; without one, a text of kind 0 is not read.
extern int (*g_pfnDetectRichTextKind)(const char16_t* text, int length);
// 1 (HTML) for a text whose first "<" starts the html tag, else 3 (plain).
int DetectRichTextKind(const char16_t* text, int length);
// 0, 90, 180 or 270: the nearest quarter turn of an angle in degrees (ties turn forward).
int NormalizeTextAngle(int angle);
extern int (*g_pfnNormalizeTextAngle)(int angle);

// The deepest element nesting the HTML reader builds: style, layout and painting walk the tree
// recursively, so deeper markup is flattened (its elements placed without nesting further).
inline constexpr int kRichHtmlMaxDepth = 256;

// Names of the process-wide style sheet and containers.
inline constexpr char16_t kRichDefaultCssName[] = u"$-default-css-$";

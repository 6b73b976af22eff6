// What draws a laid-out document on a device context. The engine is portable and walks the tree
// itself (the document's Paint, the items' PaintDocument and PaintChildren); what touches the
// device context goes through the painter installed here: the GDI painter of the Windows
// toolkit, installed when its program starts (rich_paint.cpp). Without one nothing is drawn, as
// in native builds, which have no device context.
#pragma once

#include "toolkit/richcontent/rich_types.h"

class CExtRichContentItem;
class CExtRichContentLayout;
class CExtRichStyleDescription;

class CExtRichContentPainter {
public:
    virtual ~CExtRichContentPainter() = default;
    // Before the document paints its tree (a document with items only).
    virtual void BeginPaint(CExtRichContentLayout& doc);
    // One item: background, borders, children and its own content (the item's PaintContent).
    virtual void PaintContent(CExtRichContentItem& item, RichDcHandle dc, const RichRect& clip, RichPoint offset,
                              CExtRichContentItem* target, bool scrolling);
    // The item's borders (its PaintBorders).
    virtual void PaintBorders(CExtRichContentItem& item, RichDcHandle dc, const CExtRichStyleDescription& style);
    // One run's text (the document's DrawTextRun); whether something was drawn.
    virtual bool DrawTextRun(CExtRichContentLayout& doc, RichDcHandle dc, int x, int y, const char16_t* text,
                             int length);
    // The bounds of what the device context lets through, in its logical coordinates; false when
    // there are none to test against (every child is then painted).
    virtual bool ClipBox(RichDcHandle dc, RichRect& box);
};

// The painter in use: the one installed, else one that draws nothing.
CExtRichContentPainter& RichContentPainter();
// Installs a painter (not owned); null goes back to the one that draws nothing. Returns the
// previous one.
CExtRichContentPainter* RichSetContentPainter(CExtRichContentPainter* painter);

// The scroll bars of rich-content elements drawn and measured by the current paint manager.
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/richcontent/rich_hit_test.h"
#include "toolkit/richcontent/rich_win32.h"

namespace {


// Stateless adapter between the rich-content scroll bars and the paint manager. Each method asks
// the holder for the current manager again and keeps no pointer to it, so a manager replaced
// between two calls is picked up by the next one.
class CPaintManagerScrollBars final : public CExtRichScrollBarPainter {
public:
    bool MeasureScrollBar(bool horizontal, int& buttonLength, int& minThumb) override {
        CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
        if (!manager) return false;
        // The manager reports both orientations in one call, so six locals receive them. The two
        // outputs are written only after success; on false they keep what the caller had.
        int horzHeight = 0, vertWidth = 0, horzButton = 0, vertButton = 0, horzThumb = 0, vertThumb = 0;
        if (!manager->MeasureSkinnedScrollBar(&horzHeight, &vertWidth, &horzButton, &vertButton, &horzThumb,
                                              &vertThumb, nullptr, 0))
            return false;
        buttonLength = horizontal ? horzButton : vertButton;
        minThumb = horizontal ? horzThumb : vertThumb;
        return true;
    }

    void DrawScrollBar(RichDcHandle dc, const RichScrollBarData& data) override {
        CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
        if (!manager || !dc) return;
        CExtPaintManager::PAINTSCROLLBARDATA bar;
        bar.m_bHorzBar = data.m_bHorzBar;
        bar.m_bEnabled = data.m_bEnabled;
        bar.m_bPressed = data.m_bPressed;
        bar.m_nCurrentPart = data.m_nHotPart;
        bar.m_rcBar = RichToRect(data.m_rcBar);
        bar.m_rcPageUp = RichToRect(data.m_rcPageUp);
        bar.m_rcPageDown = RichToRect(data.m_rcPageDown);
        bar.m_rcButtonUp = RichToRect(data.m_rcButtonUp);
        bar.m_rcButtonDown = RichToRect(data.m_rcButtonDown);
        bar.m_rcThumb = RichToRect(data.m_rcThumb);
        bar.m_rcTrack = RichToRect(data.m_rcTrack);
        // A Win32 SCROLLINFO carries its own size, and code that receives one may reject it when
        // cbSize is not filled in.
        bar.m_scrollInfo.cbSize = sizeof bar.m_scrollInfo;
        bar.m_scrollInfo.fMask = data.m_scrollInfo.m_nMask;
        bar.m_scrollInfo.nMin = data.m_scrollInfo.m_nMin;
        bar.m_scrollInfo.nMax = data.m_scrollInfo.m_nMax;
        bar.m_scrollInfo.nPage = data.m_scrollInfo.m_nPage;
        bar.m_scrollInfo.nPos = data.m_scrollInfo.m_nPos;
        bar.m_scrollInfo.nTrackPos = data.m_scrollInfo.m_nTrackPos;
        // FromHandle gives a temporary MFC wrapper that does not own the handle: use it within
        // this call, and neither store nor delete it.
        CDC* target = CDC::FromHandle(static_cast<HDC>(dc));
        manager->DrawScrollBar(*target, bar);
    }

    // Unlike DrawScrollBar this also works without a manager, taking the system's button-face
    // colour instead.
    void FillCorner(RichDcHandle dc, const RichRect& rect) override {
        CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
        if (!dc) return;
        HDC hdc = static_cast<HDC>(dc);
        const COLORREF color = manager ? manager->LookupColor(COLOR_BTNFACE, nullptr, 0) : ::GetSysColor(COLOR_BTNFACE);
        // ETO_OPAQUE with no text fills the rectangle with the background colour, so no brush has
        // to be created and freed. Colour and mode are put back afterwards because the device
        // context is the caller's.
        const int mode = ::SetBkMode(hdc, TRANSPARENT);
        const COLORREF previous = ::SetBkColor(hdc, color);
        const RECT r = RichToRect(rect);
        ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
        ::SetBkColor(hdc, previous);
        ::SetBkMode(hdc, mode);
    }
};

// Static storage, so the address handed over below does not dangle once the registering call
// returns.
CPaintManagerScrollBars g_paintManagerScrollBars;

}  // namespace

void RichUsePaintManagerScrollBars() { RichSetScrollBarPainter(&g_paintManagerScrollBars); }

// Draws the small HTML dialect with its style sheet into a device context. An owner measures a
// text (MeasureMarkup), sizes its window from the result and draws the measured text into a
// rectangle of that size (PaintMeasuredMarkup); owners that manage the device context themselves
// set it and the pass mode and call RenderPass.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "controls/html/draw_manager.h"
#include "controls/html/markup_renderer.h"
#include "framework/afxwin.h"

class CPPHtmlDrawer {
 public:
  CPPHtmlDrawer();
  virtual ~CPPHtmlDrawer();
  CPPHtmlDrawer(const CPPHtmlDrawer&) = delete;
  CPPHtmlDrawer& operator=(const CPPHtmlDrawer&) = delete;

  // The size the text needs, one pixel more each way; 0 × 0 for a text that shows nothing.
  CSize MeasureMarkup(HDC hdc, const CString& text);
  // Draws the measured text into a rectangle at least as large as the measured size.
  void PaintMeasuredMarkup(HDC hdc, const RECT& rect);
  // One pass in the current mode on the current device context.
  CSize RenderPass(const RECT& rect);
  void SetDC(HDC hdc) { m_hdc = hdc; }
  void SetMeasureMode(bool measure) { m_renderer.SetMeasuring(measure); }

  // Replaces the style rules; null loads the default style sheet.
  void SetStyleSheet(LPCTSTR text);
  // The part of a string resource after its first line feed, up to the second one.
  static CString LoadTipText(UINT id);

  // Settings the owners write.
  void SetMaxWidth(int width) { m_renderer.Settings().maxWidth = width; }
  void SetHotLinkTarget(HWND hwnd, UINT message, LPARAM lParam);
  // A click on a message link sends the message with the link's target text as wParam.
  void SetMessageLinkTarget(HWND hwnd, UINT message, LPARAM lParam);
  // Without colours, text and images take the disabled colour.
  void EnableColours(bool enabled, COLORREF disabled);
  // Drop shadows of images: offsets, blur and darkness (a percentage that makes the shadow grey).
  void SetShadow(bool soft, int dx, int dy, int blurX, int blurY, int darkness);
  // The image list that "ilst" without a source draws from, and its cell size (0 × 0: the list's
  // own icon size). The list stays the owner's.
  void SetImageList(HIMAGELIST list, int cellWidth, int cellHeight);
  // The module that "iddll" without "srcdll" loads from; freed with the drawer when it owns it.
  void SetResourceModule(HMODULE module, bool owned);

  CPPDrawManager& DrawManager() { return m_drawManager; }
  html::MarkupRenderer& Renderer() { return m_renderer; }

  // Images a text may name by "handle=": only handles registered here are drawn (a text is
  // never trusted with a raw handle). The owner keeps them valid while the text is shown.
  // Returns the number to write after "handle=" (the handle's low 32 bits).
  std::uint32_t RegisterIcon(HICON icon);

  // The owner forwards mouse moves (or cursor requests), left clicks and timer ticks. HoverAt is
  // true when the pointer is over a link with a target and the hand cursor was set.
  bool HoverAt(POINT point);
  void ClickAt(POINT point);
  // True when an animated strip changed its frame (the owner repaints then).
  bool AdvanceAnimations() { return m_renderer.AdvanceAnimations(); }

  // Opens an address link's target with the shell, as one argument; targets that are not
  // web or mail addresses are refused. False when nothing was opened.
  static bool OpenAddress(const std::wstring& address);
  // Keeps the system's hand cursor for the pointer over links (nothing when one is held).
  void LoadHandCursor();

 private:
  friend struct HtmlDrawerProbe;  // html_drawer_probe.h
  static bool IsAddress(const std::wstring& text);

  // As RegisterIcon, for a bitmap.
  std::uint32_t RegisterBitmap(HBITMAP bitmap);

  class Surface;
  class GdiImage;
  struct Registered {
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
  };

  HBITMAP LoadBitmapImage(const html::ImageParams& params) const;
  HICON LoadIconImage(const html::ImageParams& params) const;

  html::MarkupRenderer m_renderer;
  HWND m_hotLinkWnd = nullptr;
  UINT m_hotLinkMessage = 0;
  LPARAM m_hotLinkParam = 0;
  HWND m_messageLinkWnd = nullptr;
  UINT m_messageLinkMessage = 0;
  LPARAM m_messageLinkParam = 0;
  CPPDrawManager m_drawManager;
  HIMAGELIST m_imageList = nullptr;
  int m_imageCellWidth = 0;
  int m_imageCellHeight = 0;
  HMODULE m_resourceModule = nullptr;
  bool m_ownsResourceModule = false;
  HCURSOR m_handCursor = nullptr;
  std::map<std::uint32_t, Registered> m_handles;
  HDC m_hdc = nullptr;
  // The soft-shadow flag and the shadow offsets live in the renderer's settings, which lay
  // images out by them.
  int m_blurX = 7;
  int m_blurY = 7;
  int m_darkness = 50;
  COLORREF m_shadowColour = RGB(128, 128, 128);
};

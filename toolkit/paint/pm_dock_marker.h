// Dock-marker objects: they choose, load, tint, shape and place the arrow pictures of one
// marker, a group of four edge markers or a compass, and hand them to marker windows. They
// live only while a paint manager builds a marker set; the windows own the pictures after.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap_cache.h"
#include "toolkit/paint/paint_manager.h"

// Marker kinds.
enum : int {
  DockMarkerNone = -1,
  DockMarkerTop = 0,
  DockMarkerBottom = 1,
  DockMarkerLeft = 2,
  DockMarkerRight = 3,
  DockMarkerCentre = 4,
  DockMarkerEdgeGroup = 5,  // four markers, kinds 0-3
  DockMarkerCompass = 6,    // centre plus four arrows
};

// What a marker window is made from.
struct CExtDockMarkerWindowData {
  CObject* follow = nullptr;  // the window created before it in the same set, or null
  HWND target = nullptr;      // the window the set surrounds, null for the frame's edges
  int kind = DockMarkerNone;
  const CExtBitmap* hot = nullptr;
  const CExtBitmap* normal = nullptr;
  const CExtBitmap* background = nullptr;  // may be blank
  HRGN region = nullptr;                   // the window takes it
  RECT rect{};                             // screen
  POINT pictureOffset{};
  bool edge = false;  // part of the frame-edge group
};

namespace extpaint {
// Normal and hot picture ids of marker kinds 0-4 (hot 0: the normal one serves).
struct DockMarkerPictureIds {
  UINT normal[5];
  UINT hot[5];
};
}  // namespace extpaint

// Set by the docking layer, which owns the marker windows: makes one (null when it got no
// window; the region is released either way), and hides and forgets the windows of a set.
extern CObject* (*g_pfnCreateDockMarkerWindow)(const CExtDockMarkerWindowData& data);
extern void (*g_pfnHideDockMarkerWindows)(CObArray* windows, bool fade);

class CExtPaintManager::DockMarkerBase {
 public:
  // Marker styles: 1 classic, 2 2008 XP look, 3 2008 Vista look, 4 2008 look chosen by the
  // system, 5 2010 look. With a kind the marker is created at once; each style class does so
  // with its own Create, which a base constructor cannot reach.
  DockMarkerBase(CExtPaintManager* manager, int style, int kind = DockMarkerNone, const RECT& rc = RECT{});
  DockMarkerBase(const DockMarkerBase&) = delete;
  DockMarkerBase& operator=(const DockMarkerBase&) = delete;

  virtual void RemoveSubMarkers();
  // Lets go of the region handle and the pictures without deleting the handle.
  virtual void DetachPictures();
  virtual ~DockMarkerBase();
  virtual bool IsEmpty() const { return m_nKind == DockMarkerNone; }
  // Back to empty; the edge flag stays (a group sets it before its markers are created).
  virtual void Reset();
  // hotId null: the normal picture serves as the hot one too.
  virtual bool LoadPictures(const RECT& rc, int kind, COLORREF key, UINT normalId, const UINT* hotId,
                            LPCTSTR type, HINSTANCE module);
  virtual bool AssignPictures(const RECT& rc, int kind, COLORREF key, const CExtBitmap& normal,
                              const CExtBitmap& hot);
  virtual bool Create(bool inner, int kind, const RECT& rc);
  virtual bool CreateMarkerWindows(HWND target, CObArray* windows, CObject* follow);
  virtual void Layout(int kind, const RECT& rc, DockMarkerBase* centre);

 protected:
  bool IsEdgeMarker() const { return (m_flags & 1) != 0; }
  // Create with the pictures of that table and key colour.
  bool CreateWith(bool inner, int kind, const RECT& rc, const extpaint::DockMarkerPictureIds& ids, COLORREF key);
  // Edge markers of the plated styles: the plate (or the picture again) under the arrow, the
  // marker moved inwards by the manager's insets, the region taken from the plate.
  void LayoutEdgePlate(UINT plateId, COLORREF key, bool centreOnPlate);
  // Compass arrows: moved by the style's offset of their kind (top, bottom, left, right).
  void OffsetCompassArrow(const POINT offsets[4]);

 private:
  bool CreateGroup(bool inner, const RECT& rc);
  bool CreateCompass(const RECT& rc);
  // The style a constructor keeps for that manager and requested style on this system.
  static int NormalizeStyle(CExtPaintManager* manager, int style);

  friend struct DockMarkerBaseProbe;  // pm_dock_marker_probe.h

  int m_nKind = DockMarkerNone;
  CExtBitmapCache m_bmpNormal, m_bmpHot, m_bmpBackground;
  POINT m_ptPicture{};  // where the picture sits on the background
  CRgn m_rgn;           // window region (non-key pixels)
  int m_nWidth = 0, m_nHeight = 0;
  CArray<DockMarkerBase*, DockMarkerBase*> m_arrSubMarkers;  // owned
  RECT m_rc{};       // screen
  BYTE m_flags = 0;  // bit 0: edge marker
  CExtPaintManager* m_pManager = nullptr;
  int m_nStyle = 1;
};

class CExtPaintManager::DockMarkerBeta2 : public CExtPaintManager::DockMarkerBase {
 public:
  DockMarkerBeta2(CExtPaintManager* manager, int style, int kind = DockMarkerNone, const RECT& rc = RECT{})
      : DockMarkerBase(manager, style) {
    if (kind != DockMarkerNone) DockMarkerBeta2::Create(false, kind, rc);
  }
  bool Create(bool inner, int kind, const RECT& rc) override;
  void Layout(int kind, const RECT& rc, DockMarkerBase* centre) override;
};

class CExtPaintManager::DockMarker2008XP : public CExtPaintManager::DockMarkerBase {
 public:
  DockMarker2008XP(CExtPaintManager* manager, int style, int kind = DockMarkerNone, const RECT& rc = RECT{})
      : DockMarkerBase(manager, style) {
    if (kind != DockMarkerNone) DockMarker2008XP::Create(false, kind, rc);
  }
  bool Create(bool inner, int kind, const RECT& rc) override;
  void Layout(int kind, const RECT& rc, DockMarkerBase* centre) override;
};

class CExtPaintManager::DockMarker2008Vista : public CExtPaintManager::DockMarkerBase {
 public:
  DockMarker2008Vista(CExtPaintManager* manager, int style, int kind = DockMarkerNone, const RECT& rc = RECT{})
      : DockMarkerBase(manager, style) {
    if (kind != DockMarkerNone) DockMarker2008Vista::Create(false, kind, rc);
  }
  bool Create(bool inner, int kind, const RECT& rc) override;
  void Layout(int kind, const RECT& rc, DockMarkerBase* centre) override;
};

class CExtPaintManager::DockMarker2010 : public CExtPaintManager::DockMarkerBase {
 public:
  DockMarker2010(CExtPaintManager* manager, int style, int kind = DockMarkerNone, const RECT& rc = RECT{})
      : DockMarkerBase(manager, style) {
    if (kind != DockMarkerNone) DockMarker2010::Create(false, kind, rc);
  }
  bool Create(bool inner, int kind, const RECT& rc) override;
  void Layout(int kind, const RECT& rc, DockMarkerBase* centre) override;
};

namespace extpaint {
// The key colours of the marker pictures.
constexpr COLORREF kDockMarkerKeyGreen = RGB(0, 255, 0);
constexpr COLORREF kDockMarkerKeyMagenta = RGB(255, 0, 255);
}  // namespace extpaint

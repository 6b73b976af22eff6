// The dock-marker object: style normalisation, pictures and region, the base layout, groups
// and compasses, and handing the pictures to marker windows.
#include "toolkit/paint/pm_dock_marker.h"

#include "toolkit/paint/pm_skins.h"
#include "toolkit/paint/pm_studio.h"

using namespace extpaint;

// Builds dock markers as a tree and turns them into windows. A single marker holds a normal and a
// hot picture, a region and a rectangle; a group owns four edge markers, and a compass is such a
// group with a centre put in front. CreateWith resets the marker, then loads pictures or has the
// paint manager make sub-markers that create themselves. CreateMarkerWindows walks the finished
// tree, gives each picture set to the window hook and empties that marker, so a marker must be
// created again before it can make another window.
CObject* (*g_pfnCreateDockMarkerWindow)(const CExtDockMarkerWindowData& data) = nullptr;
void (*g_pfnHideDockMarkerWindows)(CObArray* windows, bool fade) = nullptr;

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Deletes markers made so far; used when a group or compass fails half-way.
void DeleteAll(CArray<CExtPaintManager::DockMarkerBase*, CExtPaintManager::DockMarkerBase*>& markers) {
  for (INT_PTR i = 0; i < markers.GetSize(); ++i) delete markers[i];
  markers.RemoveAll();
}

}  // namespace

CExtPaintManager::DockMarkerBase::DockMarkerBase(CExtPaintManager* manager, int style, int kind, const RECT& rc)
    : m_pManager(manager), m_nStyle(NormalizeStyle(manager, style)) {
  // A derived class is not yet constructed here, so the base's own Create runs, with the classic
  // pictures. Its result is dropped; after a failure the kind is DockMarkerNone.
  if (kind != DockMarkerNone) DockMarkerBase::Create(false, kind, rc);
}

CExtPaintManager::DockMarkerBase::~DockMarkerBase() { Reset(); }

int CExtPaintManager::DockMarkerBase::NormalizeStyle(CExtPaintManager* manager, int style) {
  const int bits = CExtPaintManager::ScreenBitsPerPixel();
  // The order of the tests matters. Style 4 without composition becomes 2, and on a 16-bit screen
  // the next test lowers that to 1. The last test overrides any style with 5 for the two manager
  // families at 24 bits or more.
  if (style == 4)
    style = g_PaintManagerHolder.HasOs(OsNT6OrLater) && g_PaintManagerHolder.IsCompositionEnabled() ? 3 : 2;
  if (style == 2 && !(g_PaintManagerHolder.HasOs(OsNT5OrLater) && bits >= 24)) style = 1;
  if (bits >= 24 && manager != nullptr &&
      (manager->IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_Impl)) ||
       manager->IsKindOf(RUNTIME_CLASS(CExtPaintManagerStudio2010))))
    style = 5;
  return style;
}

void CExtPaintManager::DockMarkerBase::RemoveSubMarkers() { DeleteAll(m_arrSubMarkers); }

void CExtPaintManager::DockMarkerBase::DetachPictures() {
  // Detach gives up the region's handle without deleting it, for a region that now belongs to a
  // window. Reset deletes it instead.
  m_rgn.Detach();
  m_bmpNormal.Empty();
  m_bmpHot.Empty();
  m_bmpBackground.Empty();
}

void CExtPaintManager::DockMarkerBase::Reset() {
  // Sub-markers are owned and are deleted here. The manager, style and m_flags survive a reset,
  // which CreateGroup relies on when it sets a flag before Create.
  RemoveSubMarkers();
  m_nKind = DockMarkerNone;
  m_bmpNormal.Empty();
  m_bmpHot.Empty();
  m_bmpBackground.Empty();
  m_rgn.DeleteObject();
  m_ptPicture = POINT{};
  m_nWidth = m_nHeight = 0;
  m_rc = RECT{};
}

bool CExtPaintManager::DockMarkerBase::LoadPictures(const RECT& rc, int kind, COLORREF key, UINT normalId,
                                                    const UINT* hotId, LPCTSTR type, HINSTANCE module) {
  CExtBitmap normal, hot;
  if (!normal.LoadFromResource(MAKEINTRESOURCEW(normalId), type, module, true, false)) return false;
  // Without a hot id the normal picture is loaded a second time and serves both states.
  if (!hot.LoadFromResource(MAKEINTRESOURCEW(hotId != nullptr ? *hotId : normalId), type, module, true, false)) return false;
  return AssignPictures(rc, kind, key, normal, hot);
}

bool CExtPaintManager::DockMarkerBase::AssignPictures(const RECT& rc, int kind, COLORREF key,
                                                      const CExtBitmap& normal, const CExtBitmap& hot) {
  const CSize size = normal.GetPixelSize();
  const CSize hotSize = hot.GetPixelSize();
  // One size and one region serve both pictures, so their dimensions must agree.
  if (normal.IsBlank() || size.cx != hotSize.cx || size.cy != hotSize.cy) return false;
  HRGN region = normal.RegionFromColorKey(false, key, 0);
  if (region == nullptr) return false;
  RECT box{};
  if (::GetRgnBox(region, &box) == NULLREGION) {  // all key colour: nothing to show
    ::DeleteObject(region);
    return false;
  }
  // Members change only after all the checks, so a refused picture leaves the marker as it was.
  m_nWidth = size.cx;
  m_nHeight = size.cy;
  m_bmpNormal.Assign(normal, false);
  m_bmpHot.Assign(hot, false);
  // Key pixels stay out of the picture where it is drawn over a plate, not only at the edge.
  m_bmpNormal.SetAlphaByColorKey(key, 0, 0, nullptr);
  m_bmpHot.SetAlphaByColorKey(key, 0, 0, nullptr);
  // The old region goes first; Attach would otherwise replace its handle and leak it.
  m_rgn.DeleteObject();
  m_rgn.Attach(region);
  m_nKind = kind;
  Layout(kind, rc, nullptr);
  // The tint comes from the current manager, which need not be the one this marker was made with.
  if (CExtPaintManager* current = g_PaintManagerHolder.CurrentManager())
    current->TintDockMarkerBitmaps(kind, m_bmpNormal, key, m_bmpHot, key);
  return true;
}

void CExtPaintManager::DockMarkerBase::Layout(int kind, const RECT& rc, DockMarkerBase* /*centre*/) {
  m_rc = rc;
  const int w = m_nWidth, h = m_nHeight;
  // In a rectangle 200 wide from 0, a picture 30 wide gets x = 85. Top and bottom markers use x,
  // left and right ones y, and the centre both; other kinds keep the whole rectangle.
  const int x = rc.left + (Width(rc) - w) / 2;
  const int y = rc.top + (Height(rc) - h) / 2;
  switch (kind) {
    case DockMarkerTop: m_rc = RECT{x, rc.top, x + w, rc.top + h}; break;
    case DockMarkerBottom: m_rc = RECT{x, rc.bottom - h, x + w, rc.bottom}; break;
    case DockMarkerLeft: m_rc = RECT{rc.left, y, rc.left + w, y + h}; break;
    case DockMarkerRight: m_rc = RECT{rc.right - w, y, rc.right, y + h}; break;
    case DockMarkerCentre: m_rc = RECT{x, y, x + w, y + h}; break;
    default: break;
  }
}

void CExtPaintManager::DockMarkerBase::LayoutEdgePlate(UINT plateId, COLORREF key, bool centreOnPlate) {
  // A marker that already has a plate is skipped, so a second call does not shift it again.
  if (!IsEdgeMarker() || !m_bmpBackground.IsBlank() || m_nKind < DockMarkerTop || m_nKind > DockMarkerRight)
    return;
  CExtBitmap plate;
  if (!plate.LoadFromResource(MAKEINTRESOURCEW(plateId), RT_BITMAP, nullptr, true, false)) return;
  HRGN region = plate.RegionFromColorKey(false, key, 0);
  if (region == nullptr) return;
  m_bmpBackground.Assign(plate, false);
  const CSize size = plate.GetPixelSize();
  if (centreOnPlate) {
    // This needs the picture's size, so it must run before m_nWidth and m_nHeight take the
    // plate's. A plate 60 wide under a picture 30 wide gives cx = 16.
    const int cx = (size.cx - m_nWidth) / 2 + 1, cy = (size.cy - m_nHeight) / 2 + 1;
    static const POINT kOffsets[4] = {{0, 4}, {0, 3}, {4, 0}, {3, 0}};
    // The table is indexed by kind, so the four edge kinds must run from 0 to 3 with top and
    // bottom first.
    POINT offset = kOffsets[m_nKind];
    if (m_nKind <= DockMarkerBottom) offset.x = cx;
    else offset.y = cy;
    m_ptPicture = offset;
    // Moving the corner back by the offset keeps the picture where it was on screen while the
    // plate grows around it.
    m_rc.left -= offset.x;
    m_rc.top -= offset.y;
  }
  m_nWidth = size.cx;
  m_nHeight = size.cy;
  m_rc.right = m_rc.left + m_nWidth;
  m_rc.bottom = m_rc.top + m_nHeight;
  // The manager's insets push the plate inwards from its own edge; without a manager they are
  // zero.
  const RECT insets = m_pManager != nullptr ? m_pManager->MeasureDockMarkerInsets() : RECT{};
  switch (m_nKind) {
    case DockMarkerTop: ::OffsetRect(&m_rc, 0, insets.top); break;
    case DockMarkerBottom: ::OffsetRect(&m_rc, 0, -insets.bottom); break;
    case DockMarkerLeft: ::OffsetRect(&m_rc, insets.left, 0); break;
    default: ::OffsetRect(&m_rc, -insets.right, 0); break;
  }
  m_rgn.DeleteObject();
  m_rgn.Attach(region);
}

void CExtPaintManager::DockMarkerBase::OffsetCompassArrow(const POINT offsets[4]) {
  if (m_nKind >= DockMarkerTop && m_nKind <= DockMarkerRight)
    ::OffsetRect(&m_rc, offsets[m_nKind].x, offsets[m_nKind].y);
}

bool CExtPaintManager::DockMarkerBase::Create(bool inner, int kind, const RECT& rc) {
  // The empty hot ids are zeros, so CreateWith passes no hot id and both states show the same
  // picture.
  static const DockMarkerPictureIds kClassic = {{30347, 30343, 30344, 30345, 30348}, {}};
  return CreateWith(inner, kind, rc, kClassic, kDockMarkerKeyGreen);
}

bool CExtPaintManager::DockMarkerBase::CreateWith(bool inner, int kind, const RECT& rc, const DockMarkerPictureIds& ids,
                                                  COLORREF key) {
  // Resetting first means a failed creation leaves an empty marker. Asking for DockMarkerNone just
  // clears it and succeeds.
  Reset();
  if (kind >= DockMarkerTop && kind <= DockMarkerCentre) {
    if (ids.normal[kind] == 0) return false;
    const UINT hot = ids.hot[kind];
    return LoadPictures(rc, kind, key, ids.normal[kind], hot != 0 ? &hot : nullptr, RT_BITMAP, nullptr);
  }
  if (kind == DockMarkerEdgeGroup) return CreateGroup(inner, rc);
  if (kind == DockMarkerCompass) return CreateCompass(rc);
  return kind == DockMarkerNone;
}

bool CExtPaintManager::DockMarkerBase::CreateGroup(bool inner, const RECT& rc) {
  CArray<DockMarkerBase*, DockMarkerBase*> made;
  try {
    for (int k = DockMarkerTop; k <= DockMarkerRight; ++k) {
      // The manager's factory makes the sub-markers, so they can be of the theme's own type.
      // Without a manager the group fails.
      DockMarkerBase* marker = m_pManager != nullptr ? m_pManager->CreateDockMarker(m_nStyle) : nullptr;
      if (marker == nullptr) {
        DeleteAll(made);
        return false;
      }
      made.Add(marker);
      if (!inner) marker->m_flags |= 1;
      if (!marker->Create(inner, k, rc)) {
        DeleteAll(made);
        return false;
      }
    }
  } catch (CException* e) {
    DeleteAll(made);
    e->Delete();
    return false;
  }
  m_nKind = DockMarkerEdgeGroup;
  // Ownership passes to the member array only once all four exist; until then each failure path
  // deletes them from the local one.
  for (INT_PTR i = 0; i < made.GetSize(); ++i) m_arrSubMarkers.Add(made[i]);
  return true;
}

bool CExtPaintManager::DockMarkerBase::CreateCompass(const RECT& rc) {
  if (!Create(true, DockMarkerEdgeGroup, rc)) return false;
  DockMarkerBase* centre = nullptr;
  try {
    centre = m_pManager != nullptr ? m_pManager->CreateDockMarker(m_nStyle) : nullptr;
    if (centre == nullptr || !centre->Create(true, DockMarkerCentre, rc)) {
      // The centre is not in the array yet, so it is deleted separately; Reset then removes the
      // four arrows.
      delete centre;
      Reset();
      return false;
    }
  } catch (CException* e) {
    delete centre;
    e->Delete();
    Reset();
    return false;
  }
  // The compass is 12 larger than its centre, a margin of 6 a side. A centre 40 wide in a
  // rectangle 200 wide from 0 gives a compass from 74 to 126.
  const int w = centre->m_nWidth + 12, h = centre->m_nHeight + 12;
  RECT compass{rc.left + (Width(rc) - w) / 2, rc.top + (Height(rc) - h) / 2, 0, 0};
  compass.right = compass.left + w;
  compass.bottom = compass.top + h;
  for (INT_PTR i = 0; i < m_arrSubMarkers.GetSize(); ++i) {
    DockMarkerBase* arrow = m_arrSubMarkers[i];
    // The group was made with the inner flag, but the bit is cleared again so that no arrow
    // carries the mark of an outer marker.
    arrow->m_flags &= ~1;
    arrow->Layout(arrow->m_nKind, compass, centre);
  }
  m_nKind = DockMarkerCompass;
  // The centre goes first so that its window is made before those of the arrows.
  m_arrSubMarkers.InsertAt(0, centre);
  return true;
}

bool CExtPaintManager::DockMarkerBase::CreateMarkerWindows(HWND target, CObArray* windows, CObject* follow) {
  bool ok = true;
  if (!m_bmpNormal.IsBlank()) {
    CExtDockMarkerWindowData data;
    data.follow = follow;
    data.target = target;
    data.kind = m_nKind;
    // The hook receives pointers to this marker's own bitmaps, which are emptied right after it
    // returns, so it must take what it needs during the call.
    data.hot = &m_bmpHot;
    data.normal = &m_bmpNormal;
    data.background = &m_bmpBackground;
    data.region = static_cast<HRGN>(m_rgn.GetSafeHandle());
    data.rect = m_rc;
    data.pictureOffset = m_ptPicture;
    data.edge = IsEdgeMarker();
    CObject* window = nullptr;
    if (g_pfnCreateDockMarkerWindow != nullptr) {
      window = g_pfnCreateDockMarkerWindow(data);
      m_rgn.Detach();  // the window took it
    }
    DetachPictures();
    Reset();
    if (window != nullptr && windows != nullptr) windows->Add(window);
    else ok = false;
  }
  for (INT_PTR i = 0; i < m_arrSubMarkers.GetSize(); ++i) {
    CObject* next = follow;
    // With no window given to follow, each sub-marker after the first follows the window added
    // last.
    if (next == nullptr && i > 0 && windows != nullptr && windows->GetSize() > 0)
      next = windows->GetAt(windows->GetSize() - 1);
    // A failure is remembered, but the remaining sub-markers still get their windows.
    if (!m_arrSubMarkers[i]->CreateMarkerWindows(target, windows, next)) ok = false;
  }
  return ok;
}

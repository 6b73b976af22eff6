// The plated marker styles: their pictures, their edge plates and their compass offsets.
#include "toolkit/paint/pm_dock_marker.h"

using namespace extpaint;

namespace {

// Picture ids, kinds top, bottom, left, right, centre; edge markers have no centre.
constexpr UINT kBeta2[5] = {30392, 30393, 30390, 30391, 30394};
// There is no entry for the centre: the index must stay within 0 to 3, which
// DockMarkerBeta2::Layout checks first.
constexpr UINT kBeta2Plates[4] = {30398, 30399, 30396, 30397};

// Each array is indexed by marker kind, so a left edge marker takes edgeNormal[2] and edgeHot[2],
// which are 30635 and 30631 in k2008XP.
struct StyleIds {
  UINT edgeNormal[5], edgeHot[5], compassNormal[5], compassHot[5];
};
constexpr StyleIds k2008XP = {{30637, 30634, 30635, 30636, 0},
                              {30633, 30630, 30631, 30632, 0},
                              {30645, 30642, 30643, 30644, 30648},
                              {30641, 30638, 30639, 30640, 30649}};
constexpr StyleIds k2008Vista = {{30657, 30654, 30655, 30656, 0},
                                 {30653, 30650, 30651, 30652, 0},
                                 {30665, 30662, 30663, 30664, 30668},
                                 {30661, 30658, 30659, 30660, 30669}};
constexpr StyleIds k2010 = {{30797, 30794, 30795, 30796, 0},
                            {30793, 30790, 30791, 30792, 0},
                            {30805, 30802, 30803, 30804, 30808},
                            {30801, 30798, 30799, 30800, 30809}};

// Compass-arrow offsets, kinds top, bottom, left, right.
constexpr POINT kBeta2Offsets[4] = {{1, 10}, {1, -8}, {10, 1}, {-8, 1}};
// These offsets point outwards: the top arrow moves up by 18 and the left one left by 18, where
// the 2010 table pulls the arrows inwards.
constexpr POINT k2008XPOffsets[4] = {{0, -18}, {0, 18}, {-18, 0}, {18, 0}};
constexpr POINT k2008VistaOffsets[4] = {{0, -9}, {0, 9}, {-9, 0}, {9, 0}};
constexpr POINT k2010Offsets[4] = {{0, 10}, {0, -10}, {10, 0}, {-10, 0}};

// An edge marker of a 2008 or 2010 style stands on its own normal picture again.
UINT EdgePlateOf(const StyleIds& table, int kind) {
  // The centre, the group kinds and an unset kind give 0 here instead of indexing with a kind that
  // has no plate.
  return kind >= DockMarkerTop && kind <= DockMarkerRight ? table.edgeNormal[kind] : 0;
}

// The edge pictures or the compass pictures of a 2008 or 2010 style.
DockMarkerPictureIds IdsOf(const StyleIds& table, bool edge) {
  DockMarkerPictureIds ids{};
  for (int i = 0; i < 5; ++i) {
    ids.normal[i] = edge ? table.edgeNormal[i] : table.compassNormal[i];
    ids.hot[i] = edge ? table.edgeHot[i] : table.compassHot[i];
  }
  return ids;
}

}  // namespace

// The hot ids stay 0, and the edge flag is not consulted: edge and compass markers share the same
// five pictures.
bool CExtPaintManager::DockMarkerBeta2::Create(bool inner, int kind, const RECT& rc) {
  DockMarkerPictureIds ids{};
  for (int i = 0; i < 5; ++i) ids.normal[i] = kBeta2[i];
  return CreateWith(inner, kind, rc, ids, kDockMarkerKeyGreen);
}

// The base layout must come first, because the plate and the offset adjust what it has placed. A
// centre is passed for compass arrows, so its presence selects the offset.
void CExtPaintManager::DockMarkerBeta2::Layout(int kind, const RECT& rc, DockMarkerBase* centre) {
  DockMarkerBase::Layout(kind, rc, centre);
  if (kind >= DockMarkerTop && kind <= DockMarkerRight) LayoutEdgePlate(kBeta2Plates[kind], kDockMarkerKeyGreen, true);
  if (centre != nullptr) OffsetCompassArrow(kBeta2Offsets);
}

// IsEdgeMarker is read while choosing the ids, so the flag must be set before Create; set later,
// the marker would keep compass pictures.
bool CExtPaintManager::DockMarker2008XP::Create(bool inner, int kind, const RECT& rc) {
  return CreateWith(inner, kind, rc, IdsOf(k2008XP, IsEdgeMarker()), kDockMarkerKeyMagenta);
}

void CExtPaintManager::DockMarker2008XP::Layout(int kind, const RECT& rc, DockMarkerBase* centre) {
  DockMarkerBase::Layout(kind, rc, centre);
  // Kinds outside top to right reach LayoutEdgePlate with plate id 0, unlike in DockMarkerBeta2,
  // which skips the call.
  LayoutEdgePlate(EdgePlateOf(k2008XP, kind), kDockMarkerKeyMagenta, false);
  if (centre != nullptr) OffsetCompassArrow(k2008XPOffsets);
}

bool CExtPaintManager::DockMarker2008Vista::Create(bool inner, int kind, const RECT& rc) {
  return CreateWith(inner, kind, rc, IdsOf(k2008Vista, IsEdgeMarker()), kDockMarkerKeyMagenta);
}

void CExtPaintManager::DockMarker2008Vista::Layout(int kind, const RECT& rc, DockMarkerBase* centre) {
  DockMarkerBase::Layout(kind, rc, centre);
  LayoutEdgePlate(EdgePlateOf(k2008Vista, kind), kDockMarkerKeyMagenta, false);
  if (centre != nullptr) OffsetCompassArrow(k2008VistaOffsets);
}

bool CExtPaintManager::DockMarker2010::Create(bool inner, int kind, const RECT& rc) {
  return CreateWith(inner, kind, rc, IdsOf(k2010, IsEdgeMarker()), kDockMarkerKeyMagenta);
}

void CExtPaintManager::DockMarker2010::Layout(int kind, const RECT& rc, DockMarkerBase* centre) {
  DockMarkerBase::Layout(kind, rc, centre);
  LayoutEdgePlate(EdgePlateOf(k2010, kind), kDockMarkerKeyMagenta, false);
  // With k2010Offsets the top arrow moves down by 10 and the bottom one up by 10, closing in on
  // the centre.
  if (centre != nullptr) OffsetCompassArrow(k2010Offsets);
}

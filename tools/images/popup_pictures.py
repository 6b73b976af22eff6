"""Pictures of the toolkit's popups: the six layered-shadow templates (30910-30915) and the
tip window's 16 x 16 icon (30916), all 32-bit with alpha, drawn pixel by pixel.

A shadow template of depth d is black; its alpha is 0 over the popup's body and fades outward
across a band of d pixels along the right and bottom edges. The bands start d pixels in from
the top and left corners and ramp up until the nine-grid margin, so the stretched middle of
each edge carries the full profile.
"""
import math

import encoders
import raster
from outputs import Output

SIZE = 32
# Alpha across the band, next to the body first.
PROFILES = {
    1: [58],
    2: [62, 40],
    3: [66, 50, 30],
    4: [68, 59, 46, 31],
    5: [66, 58, 46, 32, 18],
    6: [64, 56, 45, 32, 21, 13],
}
# Nine-grid margin of each depth's template.
MARGINS = {1: 3, 2: 4, 3: 6, 4: 8, 5: 8, 6: 10}


def _ramp(pos, depth, margin):
    """How much of the band's alpha a row (or column) along the edge carries."""
    if pos < depth:
        return 0.0
    if pos >= margin:
        return 1.0
    return (pos - depth + 1) / (margin - depth + 1)


def shadow_template(depth):
    profile, margin = PROFILES[depth], MARGINS[depth]
    body = SIZE - depth
    img = raster.Image(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            alpha = 0
            if x >= body and y >= body:
                k = int(math.floor(math.hypot(x - body, y - body)))
                alpha = profile[k] if k < depth else 0
            elif x >= body:
                alpha = int(round(profile[x - body] * _ramp(y, depth, margin)))
            elif y >= body:
                alpha = int(round(profile[y - body] * _ramp(x, depth, margin)))
            img.set(x, y, (0, 0, 0, alpha))
    return img


def tip_icon():
    """A blue disc with a white letter i: the tip's information mark."""
    img = raster.Image(16, 16)
    blue, white = (40, 100, 200), (255, 255, 255)
    for y in range(16):
        for x in range(16):
            if math.hypot(x - 7.5, y - 7.5) <= 7.5:
                img.set(x, y, blue + (255,))
    for y in (3, 4):
        for x in (7, 8):
            img.set(x, y, white + (255,))
    for y in range(6, 13):
        for x in (7, 8):
            img.set(x, y, white + (255,))
    img.set(6, 6, white + (255,))
    for x in (6, 9):
        img.set(x, 12, white + (255,))
    return img


def build():
    out = []
    for depth in range(1, 7):
        img = shadow_template(depth)
        out.append(Output("toolkit/popup_shadow_%d.bmp" % depth, encoders.bmp32(img), img,
                          "%d shadow template depth %d" % (30909 + depth, depth)))
    icon = tip_icon()
    out.append(Output("toolkit/popup_tip_icon.bmp", encoders.bmp32(icon), icon, "30916 tip icon"))
    return out

"""The expand and collapse boxes of trees the toolkit loads: 9x9 and 11x11, plus and minus.

Drawn pixel by pixel (no anti-aliasing), so every pixel has the colour its rule gives.
"""
import encoders
import raster
from outputs import Output


def _rgb(hex_text):
    v = int(hex_text.lstrip("#"), 16)
    return (v >> 16, (v >> 8) & 0xFF, v & 0xFF)


def _mix(a, b, t):
    """a at t = 0, b at t = 1, rounded."""
    return tuple(int(x + (y - x) * t + 0.5) for x, y in zip(a, b))


def _sign(img, centre, colour, plus):
    """A 5-pixel minus through the centre, and for the plus its 5-pixel upright."""
    for d in range(-2, 3):
        img.set(centre + d, centre, colour + (255,))
        if plus:
            img.set(centre, centre + d, colour + (255,))


SMALL_BORDER, SMALL_CORNER, SMALL_SIGN = _rgb("#7898B5"), _rgb("#B0C2D3"), _rgb("#000000")
# Interior rows 1-7: white, through two light greys, to a dark beige at the bottom; rows between
# the stops take the mean of their neighbours.
SMALL_STOPS = {1: _rgb("#FFFFFF"), 3: _rgb("#F7F7F4"), 5: _rgb("#EDEDE7"), 7: _rgb("#C2B8A8")}


def _small_row(y):
    if y in SMALL_STOPS:
        return SMALL_STOPS[y]
    return _mix(SMALL_STOPS[y - 1], SMALL_STOPS[y + 1], 0.5)


def small_box(plus):
    img = raster.Image(9, 9)
    for y in range(9):
        for x in range(9):
            edge = x in (0, 8) or y in (0, 8)
            corner = x in (0, 8) and y in (0, 8)
            colour = SMALL_CORNER if corner else SMALL_BORDER if edge else _small_row(y)
            img.set(x, y, colour + (255,))
    _sign(img, 4, SMALL_SIGN, plus)
    return img


LARGE_DARK = _rgb("#304860")
LARGE_TOP_LEFT, LARGE_CORNER = _rgb("#E7EBEF"), _rgb("#CBD1D7")
# Top and left edges: greyish blues darkening away from the top-left corner, two pixels each,
# the last one three.
LARGE_LIGHT_EDGE = [_rgb(c) for c in ("#A0B0C0", "#A0B0C0", "#A0A8C0", "#A0A8C0", "#90A8C0", "#90A8C0",
                                      "#90A0C0", "#90A0C0", "#90A0C0")]
LARGE_FAR = _rgb("#B0C8F0")


def large_box(plus):
    img = raster.Image(11, 11)
    for y in range(11):
        for x in range(11):
            if (x, y) == (0, 0):
                colour = LARGE_TOP_LEFT
            elif x in (0, 10) and y in (0, 10):
                colour = LARGE_CORNER
            elif x == 10 or y == 10:
                colour = LARGE_DARK
            elif y == 0 or x == 0:
                colour = LARGE_LIGHT_EDGE[x + y - 1]
            else:  # diagonal shade: white at (1, 1), the far colour at (9, 9)
                colour = _mix((255, 255, 255), LARGE_FAR, (x - 1 + y - 1) / 16)
            img.set(x, y, colour + (255,))
    _sign(img, 5, LARGE_DARK, plus)
    return img


def build():
    out = []
    for size, draw, ident in ((9, small_box, 30900), (11, large_box, 30902)):
        for offset, (kind, plus) in enumerate((("minus", False), ("plus", True))):
            img = draw(plus)
            out.append(Output("toolkit/tree_box_%s_%d.bmp" % (kind, size), encoders.bmp24(img), img,
                              "%d tree box %s %dx%d" % (ident + offset, kind, size, size)))
    return out

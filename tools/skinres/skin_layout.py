"""The layout of every picture of the test skin module: one table, read by the generator and,
through the header it writes, by the tests.

Each picture is a strip of `cells` cells stacked vertically, `cell` pixels each, every cell
a nine-grid with `margins` (left, top, right, bottom); frames add a caption band of `caption`
rows under the top margin. `key` pixels (the cells' corners) carry the key colour, which the
loaders make transparent in the pictures a skin keys; `magenta` marks the first pixel of every cell of the pictures a skin turns
black (and of the shared radio marks, which keep it). The sizes agree with the metrics the skins store (the tests check it).
"""

MAGENTA = (255, 0, 255)
FRAME_KEY = (1, 1, 1)

# The metrics the skins store (pm_skin_data.cpp): frame margins and caption band, caption
# button margins and glyph cells, scroll-bar button frames, 2010 gripper frames, the combo
# drop-button cell and the command-button cell heights.
FRAME_MARGINS = (3, 4, 3, 2)
FRAME_CAPTION = 26
BAR_FRAME = 17
GRIPPER_FRAME = 8
COMBO_CELL = (15, 19)
MENU_CORNER_GRIP = (11, 9)
HIGHLIGHT_ROWS = (22, 40)
HIGHLIGHT_ARROW = (5, 9)
MENU_VERTICAL_GRIP = (16, 7)
COMMAND_HEIGHTS = {"2007 R1": (22, 22, 22), "2007 R2": (22, 20, 22), "2010": (43, 43, 43)}

PICTURES = {}


def add(ids, role, cell, cells=1, margins=(0, 0, 0, 0), key=None, caption=0, magenta=False, shape=None):
    for pid in ids if isinstance(ids, (list, tuple, range)) else [ids]:
        entry = dict(role=role, cell=cell, cells=cells, margins=margins, key=key, caption=caption, magenta=magenta)
        if shape is not None:
            entry["shape"] = shape
        old = PICTURES.get(pid)
        if old is not None and old != entry:
            raise SystemExit(f"picture {pid}: two layouts ({old['role']} and {role})")
        PICTURES[pid] = entry


def frames(active, inactive):
    w = 40
    h = FRAME_MARGINS[1] + FRAME_CAPTION + 10 + FRAME_MARGINS[3]
    add(active, "frame", (w, h), margins=FRAME_MARGINS, key=FRAME_KEY, caption=FRAME_CAPTION)
    add(inactive, "frame", (w, h), margins=FRAME_MARGINS, key=MAGENTA, caption=FRAME_CAPTION)


def buttons(ids, m, keyed, magenta=False):
    add(ids, "frame-button", (2 * m + 6, 2 * m + 6), margins=(m, m, m, m), key=MAGENTA if keyed else None,
        magenta=magenta)


def glyphs(ids, cell, magenta=False):
    add(ids, "glyph", cell, cells=5, magenta=magenta)


# ---- Frame skinning ----
frames(29330, 29334); buttons([29020, 29023], 3, True); glyphs([29582, 29008, 29011, 29017, 29014], (21, 21))
frames(29331, 29335); frames(29333, 29337); frames(29332, 29336)
buttons([29018, 29021], 3, False, magenta=True)
glyphs([29580, 29006, 29009, 29015, 29012], (17, 16), magenta=True)
buttons([29019, 29022], 3, False); glyphs([29581, 29007, 29010, 29016, 29013], (17, 16))
frames(29900, 29901); buttons([29902, 29903, 29904, 29905], 4, True)
glyphs([29906, 29910, 29909, 29908, 29907], (13, 12))
for act, ina, bgs, gl in ((28013, 28016, [28001, 28007, 28004, 28010], [28185, 28188, 28194, 28191]),
                          (28014, 28017, [28002, 28008, 28005, 28011], [28186, 28189, 28195, 28192]),
                          (28012, 28015, [28000, 28006, 28003, 28009], [28184, 28187, 28193, 28190])):
    frames(act, ina); buttons(bgs, 4, True); glyphs(gl, (13, 12))

# ---- Scroll bars ----
def zoom(line_down, line_up, thumb, thumb_frames=3):
    add([line_down, line_up], "zoom-button", (13, 13), cells=3)
    add(thumb, "zoom-thumb", (9, 13), cells=thumb_frames)


zoom(29250, 29253, 29256)
zoom(29251, 29254, 29257, 2)
zoom(29252, 29255, 29258, 2)
zoom(29914, 29915, 29916)
zoom(28085, 28086, 28087); zoom(28088, 28089, 28090); zoom(28091, 28092, 28093)


def bar_pictures(strips, grippers, arrows, backgrounds, pages, plain):
    add(strips, "bar-buttons", (15, BAR_FRAME), cells=3 if plain else 4, margins=(3, 3, 3, 3))
    if plain:
        add(grippers, "bar-gripper", (7, GRIPPER_FRAME), cells=3)
    else:
        add(grippers, "bar-gripper", (7, 7))
    add(arrows, "bar-arrow", (7, 5))
    add(backgrounds, "bar-background", (15, 20), margins=(3, 3, 3, 3))
    add(pages, "bar-page", (15, 10))


def bars2007(s):
    bar_pictures([s[0], s[1], s[10], s[11]], [s[6], s[7]], s[2:6], [s[8]], [s[9]], False)


bars2007(list(range(29074, 29086)))
bars2007([29055, 29056] + list(range(29059, 29066)) + [29067, 29068, 29069])
bars2007(list(range(29057, 29065)) + [29070, 29071, 29480, 29481])
bars2007(list(range(29057, 29065)) + [29070, 29071, 29072, 29073])
bar_pictures([29921, 29925, 29927, 29929], [29922, 29926, 29928, 29930], list(range(29917, 29921)), [29923], [29924],
             True)
for base in (28094, 28108, 28122):
    o = list(range(base, base + 14))
    bar_pictures([o[0], o[4], o[8], o[12]], [o[1], o[5], o[9], o[13]], list(range(28207, 28211)),
                 [o[2], o[6], o[10], 28211], [o[3], o[7], o[11], 28212], True)

# ---- Control pieces ----
# Check and radio marks: 13 x 13 cells, four appearances (normal, hovered, pressed, disabled)
# for each of the three check values.
add([29259, 29260, 29261, 29935, 29086, 29936], "mark-strip", (13, 13), cells=12)
add([29087], "mark-strip", (13, 13), cells=12, magenta=True)
# Combo drop buttons: cells of the skins' drop-button width and height, states normal,
# hovered, dropped, disabled, nine-grid with the combo margins; the skins draw them as stored,
# key-coloured corners included.
add([29052, 29053, 29054, 29948, 28082, 28083, 28084], "combo-strip", COMBO_CELL, cells=4, margins=(3, 3, 3, 3),
    key=MAGENTA)
# Progress: the frame cell over the background cell; the bar.
add(29515, "progress-frames", (12, 12), cells=2, margins=(3, 3, 3, 3))
add(29516, "progress-bar", (12, 12), margins=(3, 3, 3, 3))

# Command buttons (plain face, split main part, split drop-down part): six state cells each,
# as tall as the skin's metric of that picture, drawn as stored like the drop buttons.
for ids, heights in (([29096, 29094, 29095], COMMAND_HEIGHTS["2007 R1"]),
                     ([29099, 29097, 29098], COMMAND_HEIGHTS["2007 R2"]),
                     ([29102, 29100, 29101], COMMAND_HEIGHTS["2007 R2"]),
                     ([29951, 29949, 29950], COMMAND_HEIGHTS["2010"])):
    for pid, height in zip(ids, heights):
        add(pid, "command-strip", (12, height), cells=6, margins=(3, 3, 3, 3), key=MAGENTA)

# Popup menus: the file menu's picture nine-grid with the skin's popup border, other ribbon
# menus' background with a margin of its left border on every side; the edge strips (resize
# strip, its corner grip, the vertical-only strip, its grip).
for frame, border in (([29430], (8, 8, 8, 26)), ([29431, 29433, 29432], (6, 12, 6, 29)),
                      ([29990, 28213, 28214, 28215], (6, 6, 6, 29))):
    add(frame, "popup-file", (40, 60), margins=border, key=MAGENTA)
for background, side in (([29200], 8), ([29201, 29939, 28175, 28177, 28179], 6)):
    add(background, "popup-background", (30, 30), margins=(side, side, side, side), key=MAGENTA)
for first in (29262, 29266):
    add(first, "menu-edge-strip", (12, 12), margins=(3, 3, 3, 3), key=MAGENTA)
    add(first + 1, "menu-edge-grip", MENU_CORNER_GRIP, key=MAGENTA)
    add(first + 2, "menu-edge-strip", (12, 12), margins=(3, 3, 3, 3), key=MAGENTA)
    add(first + 3, "menu-edge-grip", MENU_VERTICAL_GRIP, key=MAGENTA)

# Popup item highlights: left and right pieces of three state rows, at the row height of their
# pair (items without and with the style bit), and the sub-menu arrow; the check-box column and
# icon box: an enabled and a disabled cell.
for left, right, styled_left, styled_right, arrow in ((29550, 29551, 29552, 29553, 29558),
                                                      (29554, 29555, 29556, 29557, 29558),
                                                      (29944, 29945, 29946, 29947, 29943)):
    add([left, right], "highlight-piece", (12, HIGHLIGHT_ROWS[0]), cells=3, margins=(3, 3, 3, 3))
    add([styled_left, styled_right], "highlight-piece", (12, HIGHLIGHT_ROWS[1]), cells=3, margins=(3, 3, 3, 3))
    add(arrow, "highlight-arrow", HIGHLIGHT_ARROW)
add([29045, 29046, 29941], "check-column", (16, 16), cells=2)
add([29047, 29048, 29942], "icon-box", (20, 20), cells=2)

# ---- The skins' other pictures: one nine-grid cell each ----
# Window faces are loaded as stored (no key colour): their corners are plain grid parts.
add([29320, 29321, 29323, 29322, 28181, 28182, 28183], "window-face", (12, 12), margins=(3, 3, 3, 3))
OTHER = [
    29279, 29280, 29281, 29940, 28176, 28178, 28180,                      # menu captions
    29247, 29248, 29249, 29984, 28172, 28173, 28174,                      # resize grips
    29238,                                                                # menu tip
]
for pid in OTHER:
    add(pid, "picture", (12, 12), margins=(3, 3, 3, 3), key=MAGENTA)

# ---- Status bars: the message-area and indicator-area backgrounds, nine-grid with the skin's
# status margins, and the separator (drawn at its own width, stretched to the bar's height) ----
for message, indicator, separator, margins in ((29454, 29450, 29458, (0, 2, 0, 1)),
                                               (29455, 29451, 29459, (0, 1, 0, 1)),
                                               (29457, 29453, 29461, (0, 1, 0, 1)),
                                               (29456, 29452, 29460, (0, 2, 0, 1)),
                                               (29912, 29911, 29913, (2, 2, 2, 2)),
                                               (28071, 28068, 28074, (0, 2, 0, 1)),
                                               (28072, 28069, 28075, (0, 2, 0, 1)),
                                               (28070, 28067, 28073, (0, 2, 0, 1))):
    add([message, indicator], "status-area", (12, 22), margins=margins)
    add(separator, "status-separator", (5, 22), margins=margins)

# ---- Dock markers: arrows, compass centres and edge plates. Every pixel outside the shape is
# the key colour (green for the classic and Beta2 sets, magenta for the 2008 and 2010 sets), so
# the region a marker window takes is the shape. Normal and hot pictures of a marker have one
# size; plates are larger than their arrows. Shapes: "up", "down", "left", "right" (a rounded
# square with an arrow), "cross" (the compass centre, arms 29 pixels wide), "plate". ----
GREEN = (0, 255, 0)
DOCK_ARROW = (28, 28)
DOCK_BETA2_PLATE = (36, 36)
DOCK_ARROW_2008 = (32, 32)
DOCK_CENTRE = (88, 88)


def dock_arrows(ids, size, key):
    """ids: top, bottom, left, right, each a single id or a (normal, hot) pair."""
    for pair, shape in zip(ids, ("up", "down", "left", "right")):
        add(list(pair) if isinstance(pair, tuple) else pair, "dock-arrow", size, key=key, shape=shape)


def dock_centre(ids, key):
    add(ids, "dock-centre", DOCK_CENTRE, key=key, shape="cross")


dock_arrows([30347, 30343, 30344, 30345], DOCK_ARROW, GREEN); dock_centre(30348, GREEN)
dock_arrows([30392, 30393, 30390, 30391], DOCK_ARROW, GREEN); dock_centre(30394, GREEN)
add([30398, 30399, 30396, 30397], "dock-plate", DOCK_BETA2_PLATE, key=GREEN, shape="plate")
for edge, compass, centre in ((((30637, 30633), (30634, 30630), (30635, 30631), (30636, 30632)),
                               ((30645, 30641), (30642, 30638), (30643, 30639), (30644, 30640)), [30648, 30649]),
                              (((30657, 30653), (30654, 30650), (30655, 30651), (30656, 30652)),
                               ((30665, 30661), (30662, 30658), (30663, 30659), (30664, 30660)), [30668, 30669]),
                              (((30797, 30793), (30794, 30790), (30795, 30791), (30796, 30792)),
                               ((30805, 30801), (30802, 30798), (30803, 30799), (30804, 30800)), [30808, 30809])):
    dock_arrows(edge, DOCK_ARROW_2008, MAGENTA)
    dock_arrows(compass, DOCK_ARROW_2008, MAGENTA)
    dock_centre(centre, MAGENTA)

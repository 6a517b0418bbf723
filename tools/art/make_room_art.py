#!/usr/bin/env python3
"""Writes the decoration rooms' pictures: one SVG per quest object (its empty placeholder and
its three variations) and the room's backdrop, and the atlas file that maps them onto the
room's sprite documents. Run from the repository root after changing a room's objects; the
SVGs and atlas files it writes are committed, the PNGs are drawn at build time."""
import json
import os

INK = "#2B2140"
STROKE = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def rect(x, y, w, h, fill, rx=4):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {STROKE}/>'


def circle(cx, cy, r, fill):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {STROKE}/>'


def path(d, fill):
    return f'<path d="{d}" fill="{fill}" {STROKE}/>'


# Each object is drawn in a 100x100 box from a main, a second and an accent colour.
def table(a, b, c):
    return rect(12, 40, 76, 12, a) + rect(18, 52, 8, 38, b, 2) + rect(74, 52, 8, 38, b, 2) + \
        circle(50, 32, 8, c)


def chair(a, b, c):
    return rect(28, 14, 44, 40, a, 8) + rect(24, 54, 52, 12, b) + rect(28, 66, 7, 26, b, 2) + \
        rect(65, 66, 7, 26, b, 2) + rect(38, 24, 24, 20, c, 6)


def stove(a, b, c):
    return rect(16, 22, 68, 70, a) + rect(26, 48, 48, 34, b) + circle(34, 34, 6, c) + \
        circle(66, 34, 6, c)


def fridge(a, b, c):
    return rect(26, 6, 48, 88, a, 8) + path("M26 38h48", "none") + rect(64, 14, 5, 16, c, 2) + \
        rect(64, 46, 5, 24, c, 2) + rect(32, 76, 14, 10, b, 2)


def cupboard(a, b, c):
    return rect(12, 20, 76, 64, a) + path("M50 20v64", "none") + circle(42, 52, 4, c) + \
        circle(58, 52, 4, c) + rect(8, 14, 84, 8, b, 2)


def shelf(a, b, c):
    return rect(10, 30, 80, 8, a, 2) + rect(10, 66, 80, 8, a, 2) + rect(16, 10, 14, 20, b, 2) + \
        rect(34, 14, 12, 16, c, 2) + circle(70, 54, 10, b) + rect(20, 46, 20, 20, c, 3)


def plant(a, b, c):
    return path("M50 60C30 50 22 30 30 14C44 22 50 40 50 60z", a) + \
        path("M50 60C70 50 80 32 70 16C56 26 50 42 50 60z", a) + \
        path("M32 60h36l-6 32H38z", b) + circle(50, 40, 5, c)


def clock(a, b, c):
    return circle(50, 50, 38, a) + circle(50, 50, 28, b) + path("M50 50V30M50 50h14", "none") + \
        circle(50, 50, 4, c)


def lamp(a, b, c):
    return path("M30 14h40l10 32H20z", a) + rect(46, 46, 8, 36, b, 2) + rect(30, 82, 40, 10, b) + \
        circle(50, 56, 5, c)


def rug(a, b, c):
    return rect(8, 30, 84, 40, a, 18) + rect(22, 40, 56, 20, b, 10) + circle(50, 50, 6, c)


def window(a, b, c):
    return rect(14, 10, 72, 72, a) + path("M50 10v72M14 46h72", "none") + \
        rect(8, 80, 84, 10, b, 2) + circle(32, 28, 7, c)


def bench(a, b, c):
    return rect(10, 30, 80, 14, a) + rect(10, 50, 80, 12, a) + rect(18, 62, 8, 28, b, 2) + \
        rect(74, 62, 8, 28, b, 2) + circle(50, 37, 3, c)


def tree(a, b, c):
    return rect(44, 58, 12, 34, b, 3) + circle(50, 38, 30, a) + circle(38, 32, 6, c) + \
        circle(62, 44, 6, c)


def flowers(a, b, c):
    return rect(10, 66, 80, 24, b, 6) + "".join(
        path(f"M{x} 66V44", "none") + circle(x, 38, 9, a if i % 2 else c) + circle(x, 38, 3, b)
        for i, x in enumerate((24, 42, 60, 78)))


def fountain(a, b, c):
    return path("M14 64h72l-8 26H22z", a) + rect(44, 30, 12, 34, b, 3) + \
        path("M50 30C36 30 30 20 26 12M50 30C64 30 70 20 74 12", "none") + circle(50, 24, 7, c)


def birdhouse(a, b, c):
    return path("M22 42L50 14l28 28z", b) + rect(28, 42, 44, 40, a) + circle(50, 60, 8, INK) + \
        rect(46, 82, 8, 12, b, 2) + circle(64, 50, 3, c)


def lamppost(a, b, c):
    return rect(46, 34, 8, 52, a, 2) + rect(34, 86, 32, 8, a, 2) + path("M36 14h28l-4 20H40z", b) + \
        circle(50, 24, 5, c)


def fence(a, b, c):
    return "".join(path(f"M{x} 90V30l8-10 8 10v60z", a) for x in (10, 34, 58, 82 - 8)) + \
        rect(6, 44, 88, 8, b, 2) + rect(6, 70, 88, 8, b, 2) + circle(50, 60, 3, c)


def pond(a, b, c):
    return path("M10 60C10 40 90 40 90 60C90 80 10 80 10 60z", a) + circle(34, 58, 7, b) + \
        circle(64, 62, 5, c) + path("M66 56c4-6 10-6 12 0", "none")


def swing(a, b, c):
    return path("M14 92L26 12h48l12 80", "none") + rect(20, 10, 60, 8, b, 2) + \
        path("M40 18v50M60 18v50", "none") + rect(32, 66, 36, 8, a, 2) + circle(50, 40, 4, c)


def armchair(a, b, c):
    return rect(20, 20, 60, 50, a, 12) + rect(10, 44, 18, 40, b, 6) + rect(72, 44, 18, 40, b, 6) + \
        rect(26, 58, 48, 18, c, 6) + rect(18, 84, 8, 8, INK, 2) + rect(74, 84, 8, 8, INK, 2)


def bookshelf(a, b, c):
    books = "".join(rect(x, y, 8, 22, (b, c)[(x // 8 + y) % 2], 1)
                    for y in (14, 46) for x in (20, 30, 40, 52, 62))
    return rect(12, 6, 76, 88, a) + path("M12 38h76M12 70h76", "none") + books


def painting(a, b, c):
    return rect(12, 16, 76, 60, b) + rect(20, 24, 60, 44, a, 2) + \
        path("M20 64l18-20 14 14 10-8 18 14z", c) + circle(66, 36, 6, b)


def sidetable(a, b, c):
    return rect(20, 44, 60, 10, a, 3) + rect(28, 54, 44, 30, b) + circle(50, 68, 4, c) + \
        rect(40, 20, 20, 24, c, 4)


def bed(a, b, c):
    return rect(10, 40, 80, 34, a, 6) + rect(8, 22, 14, 64, b, 4) + rect(24, 34, 22, 14, c, 6) + \
        rect(10, 74, 6, 16, b, 2) + rect(84, 74, 6, 16, b, 2)


ROOMS = {
    1: {  # the kitchen
        "wall": "#F3D9A4", "floor": "#B07A4A", "trim": "#E8B86D",
        "objects": [window, clock, shelf, cupboard, fridge, stove, table, chair, plant, lamp, rug],
        "palettes": [("#E86A5C", "#F5B82E", "#FFF4DC"), ("#5CA8E8", "#2E6FB0", "#FFE38A"),
                     ("#7BC67B", "#3F8F4F", "#F59AB5")],
    },
    2: {  # the garden
        "wall": "#BFE6F5", "floor": "#7DBA5C", "trim": "#A3D98A",
        "objects": [tree, birdhouse, lamppost, fence, flowers, bench, fountain, pond, swing, table],
        "palettes": [("#F08CB0", "#B0703E", "#FFE066"), ("#9B7CE0", "#6E5A3A", "#FFFFFF"),
                     ("#FF9F43", "#7A5230", "#7ED6F0")],
    },
    3: {  # the reading nook
        "wall": "#D8CDEB", "floor": "#8A6A55", "trim": "#B9A7D9",
        "objects": [window, painting, bookshelf, lamp, clock, armchair, sidetable, plant, rug],
        "palettes": [("#C0504D", "#6B3E2E", "#F2D16B"), ("#4F81BD", "#35506E", "#F5F0E1"),
                     ("#9BBB59", "#4E6B2E", "#E89BB5")],
    },
}


def svg(body, w=100, h=100):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def placeholder(draw):
    # The empty spot: the object's outline, pale and dashed, so the player sees what goes there.
    body = draw("#FFFFFF", "#FFFFFF", "#FFFFFF")
    return (f'<g opacity="0.55" stroke-dasharray="6 5">{body.replace(INK, "#8C84A6")}</g>')


def backdrop(room):
    w, h = 560, 1000
    return svg(f'<rect width="{w}" height="{h}" fill="{room["wall"]}"/>'
               f'<rect y="720" width="{w}" height="280" fill="{room["floor"]}"/>'
               f'<rect y="700" width="{w}" height="26" fill="{room["trim"]}"/>'
               + "".join(f'<rect x="{x}" y="0" width="24" height="700" fill="{room["trim"]}" '
                         f'opacity="0.35"/>' for x in range(40, w, 120)), w, h)


def main():
    art = os.path.join("assets", "art")
    for number, room in ROOMS.items():
        folder = f"rooms/room_{number}"
        os.makedirs(os.path.join(art, folder), exist_ok=True)
        docs = f"decoration/rooms/Room_{number}/Sprites"
        sprites = []

        def add(name, body, size, **extra):
            source = f"{folder}/{name.lower()}.svg"
            with open(os.path.join(art, source), "w") as out:
                out.write(body)
            entry = {"name": f"Room_{number}_{name}", "source": source, "size": size,
                     "documents": [f"{docs}/{name}"]}
            entry.update(extra)
            sprites.append(entry)

        # The backdrop is drawn at half resolution; its world size stays 5.6 by 10 units.
        add(f"Room_{number}_Backdrop", backdrop(room), [280, 500], pixelsPerUnit=50)
        sprites[-1]["name"] = f"Room_{number}_Backdrop"
        for quest, draw in enumerate(room["objects"], start=1):
            add(f"Quest_{quest}_Placeholder", svg(placeholder(draw)), [100, 100])
            for variation, colours in enumerate(room["palettes"], start=1):
                add(f"Quest_{quest}_Variation_{variation}", svg(draw(*colours)), [100, 100])
        atlas = {"name": f"Art_Room_{number}",
                 "texture": f"decoration/rooms/Room_{number}/Room_{number}_Texture",
                 "size": 1024, "sprites": sprites}
        with open(os.path.join(art, f"{folder}.json"), "w") as out:
            json.dump(atlas, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()

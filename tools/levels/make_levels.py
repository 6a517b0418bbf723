#!/usr/bin/env python3
"""Writes the game's item kinds and its levels.

Item kinds, under assets/gameplay/kinds/: per kind an item template Kind_<Name>.json (root
component StandardItem with its icon, view and holder-bar scale, a rigid body, a collider
that fits its body shape, a mesh renderer with the kind's own mesh, an outline that is off
until the item is held), its material Kind_<Name>_Material.json (its own colour) and its
result-screen view Kind_<Name>_View.json; and the kind table ItemKinds.json (name, mesh,
colour, icon of every kind). The goal icons are pictures of the kinds: per kind an SVG
under assets/art/kinds/ in the kind's shape and colour, listed in assets/art/kinds/atlas.json,
which the build renders into the atlas sprite gameplay/kinds/Kind_<Name>_Icon.

Levels, as assets/Level_<n>.json (n = 1 .. LEVEL_COUNT): the difficulty rises with n: more
kinds, more goal kinds, more items and less time per item. Every count is a multiple of 3,
the total at most 300, and the time limit at least 3 s.

The random choices come from one generator with a fixed seed, so a rerun writes the same
bytes. Run from the repository root: python3 tools/levels/make_levels.py [assets folder]
"""
import json
import os
import random
import sys

SEED = 20261227
LEVEL_COUNT = 50
VERSION_NUMBER = 1
MAX_TOTAL = 300
KIND_FOLDER = "gameplay/kinds"

# name, body shape (what the collider fits), colour, uniform scale on the board, mesh drawn.
# Each mesh fits its body shape's collider; no two kinds share both mesh and colour.
KINDS = [
    ("Crate", "box", "#D9482B", 0.75, "box"),
    ("Marble", "sphere", "#2F7FE0", 0.85, "sphere"),
    ("Drum", "cylinder", "#3BB273", 0.45, "cylinder"),
    ("Pill", "capsule", "#F2C12E", 0.45, "capsule"),
    ("Cone", "cone", "#E86AA6", 0.85, "cone"),
    ("Ring", "torus", "#8E5BD9", 1.1, "ring"),
    ("Brick", "box", "#A0522D", 0.6, "roundedbox"),
    ("Pearl", "sphere", "#EDE6D6", 0.7, "gem"),
    ("Can", "cylinder", "#9AA5B1", 0.4, "cylinder"),
    ("Bean", "capsule", "#6B3E26", 0.35, "capsule"),
    ("Spike", "cone", "#20B2AA", 0.7, "star"),
    ("Donut", "torus", "#FF8C42", 1.3, "torus"),
    ("Dice", "box", "#F5F5F0", 0.55, "roundedbox"),
    ("Lime", "sphere", "#9ACD32", 0.75, "sphere"),
    ("Puck", "cylinder", "#2B2D42", 0.5, "cylinder"),
    ("Bolt", "capsule", "#5DADE2", 0.4, "capsule"),
]
ART_ATLAS = "Art_Items"

ICON_SIZE = 128


def collider(shape):
    """The collider that fits a built-in shape (unit sizes as the renderer draws them)."""
    if shape == "box":
        return {"type": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [1, 1, 1]}}
    if shape == "sphere":
        return {"type": "SphereCollider", "fields": {"center": [0, 0, 0], "radius": 0.5}}
    if shape in ("cylinder", "capsule"):
        return {"type": "CapsuleCollider",
                "fields": {"center": [0, 0, 0], "radius": 0.5, "height": 2, "direction": 1}}
    if shape == "cone":
        return {"type": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [1, 1, 1]}}
    if shape == "torus":
        return {"type": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [1.3, 0.3, 1.3]}}
    raise ValueError(shape)


# The item layer the board's input casts against (GameplayLayers::kItem).
ITEM_LAYER = 8
# Damping that lets a spawned pile come to rest (and sleep) within seconds: enough angular
# drag to stop tumbling, a little linear drag that a falling item hardly shows.
ITEM_DRAG = 0.5
ITEM_ANGULAR_DRAG = 2
# Every kind shows at one size in the holder bar's slots.
BAR_SCALE = 0.6


def key(name):
    return KIND_FOLDER + "/" + name


def icon_name(name):
    return "Kind_" + name + "_Icon"


def kind_documents(index, kind):
    name, shape, colour, scale, mesh = kind
    root = "Kind_" + name
    item = {
        "type": "ObjectTemplate",
        "root": {
            "name": root,
            "layer": ITEM_LAYER,
            "components": [
                {"type": "Transform", "fields": {"localScale": [scale, scale, scale]}},
                {"type": "StandardItem",
                 "fields": {"MissionSprite": {"asset": key(icon_name(name))},
                            "itemViewPrefab": {"asset": key(root + "_View")},
                            "platformScale": [BAR_SCALE, BAR_SCALE, BAR_SCALE],
                            "_itemBaseVisualSettingsvisualSettings":
                                {"asset": "gameplay/board/ItemBaseVisualSettings"},
                            "_standardItemVisualSettings":
                                {"asset": "gameplay/board/StandardItemVisualSettings"}}},
                {"type": "Rigidbody", "fields": {"mass": 1, "drag": ITEM_DRAG,
                                                 "angularDrag": ITEM_ANGULAR_DRAG,
                                                 "useGravity": True}},
                collider(shape),
                {"type": "MeshRenderer",
                 "fields": {"mesh": mesh,
                            "materials": [{"asset": key(root + "_Material")}]}},
                {"type": "Outline", "enabled": False,
                 "fields": {"outlineMode": "OutlineAll", "outlineColor": "#FFFFFF",
                            "outlineWidth": 4}},
            ],
        },
    }
    material = {"type": "Material",
                "fields": {"shader": "Items/Standard", "colors": {"_Color": colour}}}
    view = {
        "type": "ObjectTemplate",
        "root": {
            "name": root + "_View",
            "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [ICON_SIZE, ICON_SIZE]}},
                {"type": "Image", "fields": {"sprite": {"asset": key(icon_name(name))},
                                             "preserveAspect": True}},
            ],
        },
    }
    return {root: item, root + "_Material": material, root + "_View": view}


def shade(colour, k):
    """The colour scaled towards black (k < 1) or towards white (k > 1)."""
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if k <= 1:
        rgb = [round(c * k) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * (k - 1)) for c in rgb]
    return "#%02X%02X%02X" % tuple(rgb)


OUTLINE = 'stroke="#2B2140" stroke-width="5" stroke-linejoin="round"'


def icon_svg(mesh, colour):
    """A flat picture of the mesh in the kind's colour, lit from the top left like the board."""
    lit, dark, light = colour, shade(colour, 0.7), shade(colour, 1.45)
    o = OUTLINE
    if mesh == "box":
        body = (f'<path d="M64 14l46 22v56l-46 22-46-22V36z" fill="{dark}" {o}/>'
                f'<path d="M64 14l46 22-46 22-46-22z" fill="{light}" {o}/>'
                f'<path d="M18 36l46 22v56l-46-22z" fill="{lit}" {o}/>')
    elif mesh == "roundedbox":
        body = (f'<rect x="16" y="16" width="96" height="96" rx="26" fill="{lit}" {o}/>'
                f'<rect x="30" y="28" width="52" height="20" rx="10" fill="{light}"/>'
                f'<rect x="30" y="84" width="68" height="14" rx="7" fill="{dark}"/>')
    elif mesh == "sphere":
        body = (f'<circle cx="64" cy="64" r="50" fill="{lit}" {o}/>'
                f'<path d="M100 82a44 44 0 0 1-70 10" fill="none" stroke="{dark}" '
                f'stroke-width="10" stroke-linecap="round"/>'
                f'<circle cx="46" cy="44" r="12" fill="{light}"/>')
    elif mesh == "gem":
        body = (f'<path d="M38 22h52l24 30-50 60-50-60z" fill="{lit}" {o}/>'
                f'<path d="M14 52h100M38 22l10 30 16 60 16-60 10-30" fill="none" {o}/>'
                f'<path d="M48 52l16-30 16 30z" fill="{light}"/>')
    elif mesh == "cylinder":
        body = (f'<path d="M28 28v72a36 14 0 0 0 72 0V28z" fill="{lit}" {o}/>'
                f'<ellipse cx="64" cy="28" rx="36" ry="14" fill="{light}" {o}/>'
                f'<path d="M84 44v54" stroke="{dark}" stroke-width="9" stroke-linecap="round"/>')
    elif mesh == "capsule":
        body = (f'<rect x="38" y="10" width="52" height="108" rx="26" fill="{lit}" {o}/>'
                f'<path d="M52 28v30" stroke="{light}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M78 70v30" stroke="{dark}" stroke-width="9" stroke-linecap="round"/>')
    elif mesh == "cone":
        body = (f'<path d="M64 12l42 92a42 14 0 0 1-84 0z" fill="{lit}" {o}/>'
                f'<path d="M64 12L44 100" stroke="{light}" stroke-width="8" '
                f'stroke-linecap="round"/>'
                f'<path d="M64 12l30 86" stroke="{dark}" stroke-width="8" stroke-linecap="round"/>')
    elif mesh == "star":
        body = (f'<path d="M64 10l15 33 36 4-27 24 8 36-32-19-32 19 8-36-27-24 36-4z" '
                f'fill="{lit}" {o}/>'
                f'<path d="M64 26l8 20 20 3" fill="none" stroke="{light}" stroke-width="7" '
                f'stroke-linecap="round"/>')
    elif mesh == "torus":
        body = (f'<circle cx="64" cy="64" r="50" fill="{lit}" {o}/>'
                f'<circle cx="64" cy="64" r="18" fill="none" {o}/>'
                f'<path d="M32 50a36 36 0 0 1 26-22" fill="none" stroke="{light}" '
                f'stroke-width="9" stroke-linecap="round"/>')
    elif mesh == "ring":
        body = (f'<ellipse cx="64" cy="70" rx="54" ry="36" fill="{dark}" {o}/>'
                f'<ellipse cx="64" cy="60" rx="54" ry="36" fill="{lit}" {o}/>'
                f'<ellipse cx="64" cy="60" rx="28" ry="17" fill="{dark}" {o}/>'
                f'<path d="M22 50a48 30 0 0 1 30-18" fill="none" stroke="{light}" '
                f'stroke-width="8" stroke-linecap="round"/>')
    else:
        raise ValueError(mesh)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 128 128">\n%s\n</svg>\n' % (ICON_SIZE, ICON_SIZE, body))


def art_documents():
    """The kinds' icon sources and their atlas entry, as paths under the art folder."""
    files = {}
    sprites = []
    for name, _, colour, _, mesh in KINDS:
        source = "kinds/" + name.lower() + ".svg"
        files[source] = icon_svg(mesh, colour)
        sprites.append({"name": icon_name(name), "source": source,
                        "size": [ICON_SIZE, ICON_SIZE], "documents": [key(icon_name(name))]})
    files["kinds/atlas.json"] = json.dumps({"name": ART_ATLAS, "texture": key("Kind_IconTexture"),
                                            "size": 1024, "sprites": sprites}, indent=2) + "\n"
    return files


def kind_table():
    """What each kind looks like, for the game's views and the checks on shipped levels."""
    return {"kinds": [{"name": name, "template": key("Kind_" + name), "mesh": mesh,
                       "color": colour, "icon": key(icon_name(name))}
                      for name, _, colour, _, mesh in KINDS]}


DAILY_EVENT_OPENING_LEVEL = 11
DAILY_EVENT_ITEM = "gameplay/items/Item_DailyEvent"


def level_plan(n):
    """Kinds, goal kinds, total items and seconds per item of level n (1-based)."""
    t = (n - 1) / (LEVEL_COUNT - 1)
    kinds = 3 + round(t * (len(KINDS) - 3))
    goals = min(kinds, 1 + round(t * 3))
    total = 9 + 3 * round(t * (240 - 9) / 3)
    total = max(total, 3 * kinds)
    seconds_per_item = 10.0 - t * 8.0
    return kinds, goals, min(total, MAX_TOTAL), seconds_per_item


def level_document(n, rng):
    kinds, goals, total, seconds_per_item = level_plan(n)
    chosen = rng.sample(range(len(KINDS)), kinds)
    counts = [3] * kinds
    for _ in range((total - 3 * kinds) // 3):
        counts[rng.randrange(kinds)] += 3
    items = []
    for position, (kind, count) in enumerate(zip(chosen, counts)):
        items.append({"item": {"asset": key("Kind_" + KINDS[kind][0])},
                      "itemCount": count, "isItemInGoal": position < goals})
    end_time = max(3, int(round(total * seconds_per_item / 5.0)) * 5)
    # The daily event's items lie in the pile from its opening level on; they are no goal and
    # count for nothing in the level's own difficulty.
    if n >= DAILY_EVENT_OPENING_LEVEL:
        items.append({"item": {"asset": DAILY_EVENT_ITEM},
                      "itemCount": 6 if n % 2 else 3, "isItemInGoal": False})
    return {"type": "ScriptableLevelVared3A",
            "fields": {"LevelNumber": n, "VersionNumber": VERSION_NUMBER,
                       "LevelEndTime": end_time, "LevelItems": items}}


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(document, indent=2))
        f.write("\n")


def main(argv):
    assets = argv[1] if len(argv) > 1 else "assets"
    folder = os.path.join(assets, *KIND_FOLDER.split("/"))
    write(os.path.join(folder, "ItemKinds.json"), kind_table())
    for path, text in art_documents().items():
        full = os.path.join(assets, "art", *path.split("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    for index, kind in enumerate(KINDS):
        for name, document in kind_documents(index, kind).items():
            write(os.path.join(folder, name + ".json"), document)
    rng = random.Random(SEED)
    for n in range(1, LEVEL_COUNT + 1):
        write(os.path.join(assets, "Level_%d.json" % n), level_document(n, rng))


if __name__ == "__main__":
    main(sys.argv)

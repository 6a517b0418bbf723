#!/usr/bin/env python3
"""Writes the game's item kinds and its levels.

Item kinds, under assets/gameplay/kinds/: per kind an item template Kind_<Name>.json (root
component StandardItem with its icon, view and holder-bar scale, a rigid body, a collider
that fits its built-in shape, a mesh renderer, an outline that is off until the item is
held), its material Kind_<Name>_Material.json (its own colour), its goal icon
Kind_<Name>_Icon.json (a sprite of Kind_IconTexture.json) and its result-screen view
Kind_<Name>_View.json.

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

# name, built-in shape, colour, uniform scale on the board
KINDS = [
    ("Crate", "box", "#D9482B", 0.75),
    ("Marble", "sphere", "#2F7FE0", 0.85),
    ("Drum", "cylinder", "#3BB273", 0.45),
    ("Pill", "capsule", "#F2C12E", 0.45),
    ("Cone", "cone", "#E86AA6", 0.85),
    ("Ring", "torus", "#8E5BD9", 1.1),
    ("Brick", "box", "#A0522D", 0.6),
    ("Pearl", "sphere", "#EDE6D6", 0.7),
    ("Can", "cylinder", "#9AA5B1", 0.4),
    ("Bean", "capsule", "#6B3E26", 0.35),
    ("Spike", "cone", "#20B2AA", 0.7),
    ("Donut", "torus", "#FF8C42", 1.3),
    ("Dice", "box", "#F5F5F0", 0.55),
    ("Lime", "sphere", "#9ACD32", 0.75),
    ("Puck", "cylinder", "#2B2D42", 0.5),
    ("Bolt", "capsule", "#5DADE2", 0.4),
]

ICON_SIZE = 64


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


def kind_documents(index, kind):
    name, shape, colour, scale = kind
    root = "Kind_" + name
    item = {
        "type": "ObjectTemplate",
        "root": {
            "name": root,
            "layer": ITEM_LAYER,
            "components": [
                {"type": "Transform", "fields": {"localScale": [scale, scale, scale]}},
                {"type": "StandardItem",
                 "fields": {"MissionSprite": {"asset": key(root + "_Icon")},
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
                 "fields": {"mesh": shape,
                            "materials": [{"asset": key(root + "_Material")}]}},
                {"type": "Outline", "enabled": False,
                 "fields": {"outlineMode": "OutlineAll", "outlineColor": "#FFFFFF",
                            "outlineWidth": 4}},
            ],
        },
    }
    material = {"type": "Material",
                "fields": {"shader": "Items/Standard", "colors": {"_Color": colour}}}
    icon = {"type": "Sprite",
            "fields": {"texture": {"asset": key("Kind_IconTexture")},
                       "rect": [index * ICON_SIZE, 0, ICON_SIZE, ICON_SIZE],
                       "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}
    view = {
        "type": "ObjectTemplate",
        "root": {
            "name": root + "_View",
            "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [ICON_SIZE * 2, ICON_SIZE * 2]}},
                {"type": "Image", "fields": {"sprite": {"asset": key(root + "_Icon")},
                                             "color": colour, "preserveAspect": True}},
            ],
        },
    }
    return {root: item, root + "_Material": material, root + "_Icon": icon,
            root + "_View": view}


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
    write(os.path.join(folder, "Kind_IconTexture.json"),
          {"type": "Texture2D", "fields": {"width": ICON_SIZE * len(KINDS), "height": ICON_SIZE}})
    for index, kind in enumerate(KINDS):
        for name, document in kind_documents(index, kind).items():
            write(os.path.join(folder, name + ".json"), document)
    rng = random.Random(SEED)
    for n in range(1, LEVEL_COUNT + 1):
        write(os.path.join(assets, "Level_%d.json" % n), level_document(n, rng))


if __name__ == "__main__":
    main(sys.argv)

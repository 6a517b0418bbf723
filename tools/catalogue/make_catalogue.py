#!/usr/bin/env python3
"""Writes the consumable display catalogue and the reward flight item templates.

Every name of assets/ConsumableNames.json gets an entry (picture, flying template, no own
tunings: the template's tunings serve) and one of the six flight item templates, each with
its own tuning asset. The pictures are sprites of the art atlases (catalogue/sprites/<name>,
written by the build from assets/art/). Output is sorted and
stable, so running this again gives the same files.
Run from the repository root: python3 tools/catalogue/make_catalogue.py
"""
import json
import os

ASSETS = "assets"
PICTURES = "catalogue/sprites/"

# name -> flight item kind
KINDS = {
    "VirtualCurrency": "CurrencyInOut",
    "Energy": "EnergyInOut",
    "MetaCurrency": "MetaCurrencyInOut",
    "CollectablePoint1": "MetaCurrencyInOut",
    "GPBooster1": "BoosterInOut",
    "GPBooster2": "BoosterInOut",
    "GPBooster3": "BoosterInOut",
    "GPBooster4": "BoosterInOut",
    "MPPowerUp1": "BoosterInOut",
    "MPPowerUp2": "BoosterInOut",
    "MPPowerUp3": "BoosterInOut",
    "EnergyBank": "CurrencyInOut",
    "UnlimitedEnergy": "UnlimitedLifeInOut",
    "MPPowerUpUnlimited1": "UnlimitedBoosterInOut",
    "MPPowerUpUnlimited2": "UnlimitedBoosterInOut",
    "MPPowerUpUnlimited3": "UnlimitedBoosterInOut",
    "RemoveAds": "BoosterInOut",
}

# The tunings of each kind: a new asset's values, except the coins: a little quicker apart,
# and long enough in the air that the item is still there when its amount text has faded
# (2 s), which is when it refreshes the coin counter.
TUNINGS = {
    "CurrencyInOut": {"moveAnimationInterval": 0.1, "minDuration": 0.8, "maxDuration": 1.0},
    "EnergyInOut": {},
    "MetaCurrencyInOut": {},
    "BoosterInOut": {},
    "UnlimitedBoosterInOut": {},
    "UnlimitedLifeInOut": {},
}
START_VALUES = {
    "moveType": 0, "moveDuration": 0.8, "maxDuration": 0.8, "minDuration": 0.4,
    "moveAnimationInterval": 0.15, "rotateDuration": 1, "rotationAngle": 180,
    "successiveMoveDuration": 1, "inoutIntervalTime": 0.1, "successiveMoveType": 0,
    "floatMoveDuration": 1, "floatFadeDuration": 0.5,
}


def write(path, doc):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def rect(size, position=(0, 0)):
    return {"type": "RectTransform",
            "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                       "sizeDelta": [size, size], "anchoredPosition": list(position)}}


def image(sprite, id_=None):
    c = {"type": "Image", "fields": {"sprite": {"asset": sprite}, "raycastTarget": False}}
    if id_:
        c["id"] = id_
    return c


def particle(name, id_):
    return {"name": name, "id": id_, "components": [
        rect(10),
        {"type": "ParticleSystem", "fields": {
            "main": {"duration": 0.5, "loop": False, "startLifetime": 0.4, "playOnAwake": False},
            "emission": {"enabled": True, "rateOverTime": 0,
                         "bursts": [{"time": 0, "count": 12}]}}}]}


def template(kind, picture):
    fields = {"inoutText": {"ref": "text"}, "inoutTexture": {"ref": "texture"},
              "particle": {"ref": "particle"}, "uiEffect": {"ref": "effect"},
              "animationValues": {"asset": "inout/tunings/" + kind + "Values"}}
    children = [
        {"name": "Texture", "id": "texture", "components": [rect(120), image(picture)]},
        {"name": "AmountText", "id": "text", "components": [
            rect(200, (0, -100)), {"type": "Text", "fields": {"fontSize": 40,
                                                             "alignment": "MiddleCenter"}}]},
        particle("Particle", "particle"),
        particle("Effect", "effect"),
    ]
    if kind == "CurrencyInOut":
        fields["coinImages"] = [{"ref": "coin%d" % i} for i in range(1, 4)]
        fields["texturesParent"] = {"ref": "coins"}
        fields["mainImgAnimationFrames"] = [{"asset": PICTURES + "CoinTurn%d" % i}
                                            for i in range(1, 4)]
        fields["coinTurnAnimationDuration"] = 1
        children.insert(1, {"name": "Coins", "id": "coins", "components": [rect(120)],
                            "children": [
                                {"name": "Coin%d" % i, "id": "coin%d" % i,
                                 "components": [rect(90, (-30 + 30 * (i - 1), 0)),
                                                image("catalogue/sprites/CoinTurn1")]}
                                for i in range(1, 4)]})
        # The coins are the picture that flies; the plain picture stays hidden.
        children[0]["active"] = False
    haptic = {"_consumableItemInOut": {"ref": "item"}}
    return {"type": "ObjectTemplate", "root": {
        "name": kind, "active": False,
        "components": [
            rect(120),
            {"type": kind, "id": "item", "fields": fields},
            {"type": "InOutStartUIHaptic",
             "fields": dict(haptic, hapticConstantAsset={"asset": "haptics/InOutStart"})},
            {"type": "InOutFinishUIHaptic",
             "fields": dict(haptic, hapticConstantAsset={"asset": "haptics/InOutFinish"})},
        ],
        "children": children}}


def main():
    with open(os.path.join(ASSETS, "ConsumableNames.json")) as f:
        names = [item["Name"] for item in json.load(f)["ConsumableItems"]]
    missing = [n for n in names if n not in KINDS]
    if missing:
        raise SystemExit("no flight kind for " + ", ".join(missing))
    for name in names + ["CoinTurn1", "CoinTurn2", "CoinTurn3"]:
        if not os.path.exists(os.path.join(ASSETS, PICTURES + name + ".json")):
            raise SystemExit("no picture " + PICTURES + name + " (add it to assets/art/)")
    for kind, overrides in TUNINGS.items():
        write("inout/tunings/" + kind + "Values",
              {"type": "InOutAnimationValues", "fields": dict(START_VALUES, **overrides)})
        picture = PICTURES + next(n for n in names if KINDS[n] == kind)
        write("inout/" + kind, template(kind, picture))
    for name in names:
        write("catalogue/entries/" + name, {"type": "ConsumableItemObjectReference", "fields": {
            "inOutObject": {"asset": "inout/" + KINDS[name]},
            "sprite": {"asset": PICTURES + name}}})
    write("catalogue/ConsumableItemUIHelper", {"type": "ConsumableItemUIHelper", "fields": {
        "keyData": names,
        "valueData": [{"asset": "catalogue/entries/" + n} for n in names]}})
    write("haptics/InOutStart", {"type": "UIHapticConstantAsset", "fields": {
        "hapticConstants": [{"amplitude": 0.3, "frequency": 0.5, "duration": 0.03}]}})
    write("haptics/InOutFinish", {"type": "UIHapticConstantAsset", "fields": {
        "hapticConstants": [{"amplitude": 0.5, "frequency": 0.7, "duration": 0.04}]}})


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Appends the rocket and hourglass buttons to the level-play popup views (once)."""
import json
import sys

VIEWS = ["View_LevelPlay", "View_LevelPlay_Hard", "View_LevelPlay_SuperHard",
         "View_CrownTutorialLevelPlay", "View_CrownHardTutorialLevelPlay",
         "View_CrownSuperHardTutorialLevelPlay"]


def rect(size, pos, stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": size, "anchoredPosition": pos}}


def badge(pid, name, active, children=None, text=None, extra=None, color=None):
    comps = [rect(None, None, True)]
    if color:
        comps.append({"type": "Image", "fields": {"color": color, "raycastTarget": False}})
    if text is not None:
        comps.append({"type": "Text", "fields": {"text": text, "fontSize": 32,
                                                 "alignment": "MiddleCenter", "raycastTarget": False}})
    comps += extra or []
    node = {"name": name, "id": pid + "_" + name, "active": active, "components": comps}
    if children:
        node["children"] = children
    return node


def button(pid, name, descriptor, timer, popup, x):
    text = lambda n, t, extra=None: {"name": n, "components": [rect(None, None, True), {
        "type": "Text", "fields": {"text": t, "fontSize": 32, "alignment": "MiddleCenter",
                                   "raycastTarget": False}}] + (extra or [])}
    r = lambda n: {"ref": pid + "_" + n}
    return {
        "name": name,
        "components": [
            rect([150, 150], [x, 0]),
            {"type": "Image", "fields": {"color": [0.95, 0.9, 0.8, 1], "raycastTarget": True}},
            {"type": "Button", "id": pid + "_button"},
            {"type": descriptor, "fields": {"timer": {"ref": pid + "_timer"}}},
            {"type": "PowerUpUIStateContext", "fields": {
                "boosterImageObject": r("Image"), "selectedBackground": r("Selected"),
                "plusBadge": r("Plus"), "countBadge": r("Count"), "tickBadge": r("Tick"),
                "lockBadge": r("Lock"), "button": {"ref": pid + "_button"},
                "unlimitedBadge": r("Unlimited"), "unlimitedTimerText": r("UnlimitedTimer")}},
            {"type": "BoosterBoxButtonListener", "fields": {
                "_button": {"ref": pid + "_button"}, "buyBoosterPopup": {"asset": "popups/" + popup}}},
        ],
        "children": [
            badge(pid, "Selected", False, color=[0.5, 0.85, 0.5, 1]),
            badge(pid, "Image", True, text=name[:1]),
            badge(pid, "Count", False, children=[text("CountText", "0", [{"type": "PowerUpCounter"}])]),
            badge(pid, "Plus", False, text="+"),
            badge(pid, "Tick", False, text="ok"),
            badge(pid, "Lock", False, children=[text("LockLevel", "7", [{"type": "PowerUpLockLevel"}])]),
            badge(pid, "Unlimited", False, text="inf"),
            badge(pid, "UnlimitedTimer", False, children=[{
                "name": "TimerText", "components": [rect(None, None, True), {
                    "type": "Text", "id": pid + "_timerText",
                    "fields": {"text": "", "fontSize": 24, "alignment": "MiddleCenter",
                               "raycastTarget": False}}, {
                    "type": timer, "id": pid + "_timer",
                    "fields": {"_timerText": {"ref": pid + "_timerText"}}}]}]),
        ],
    }


def block():
    return {"name": "PowerUps", "components": [rect([400, 170], [0, -90])], "children": [
        button("rocketPowerUp", "RocketPowerUp", "RocketPowerUp", "MPPowerUp1Timer",
               "Popup_BuyRocket", -90),
        button("hourglassPowerUp", "HourglassPowerUp", "HourglassPowerUp", "MPPowerUp2Timer",
               "Popup_BuyHourglass", 90)]}


def main(root):
    for view in VIEWS:
        path = f"{root}/assets/popups/views/{view}.json"
        with open(path) as f:
            doc = json.load(f)
        panel = doc["root"]["children"][0]["children"][0]
        if any(c.get("name") == "PowerUps" for c in panel.get("children", [])):
            continue
        panel.setdefault("children", []).append(block())
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")

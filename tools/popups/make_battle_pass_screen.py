#!/usr/bin/env python3
"""Writes the battle pass screen: popups/Screen_BattlePass.json, its view
popups/views/View_BattlePass.json (31 rows of a free cell, a track segment and a premium
cell, the bank row, the header bar, blockers and the close button) and the small assets
it uses under live_events/battle_pass/. Run from the repository root."""

import copy
import json
import os

ASSETS = "assets"
STEPS = 31
ROW_H = 200
BP = "live_events/battle_pass"


def rect(anchor_min, anchor_max, size, pos, pivot=None, rid=None, scale=None):
    fields = {"anchorMin": anchor_min, "anchorMax": anchor_max, "sizeDelta": size,
              "anchoredPosition": pos}
    if pivot:
        fields["pivot"] = pivot
    if scale is not None:
        fields["localScale"] = scale
    c = {"type": "RectTransform", "fields": fields}
    if rid:
        c["id"] = rid
    return c


def centre(size, pos=(0, 0), **kw):
    return rect([0.5, 0.5], [0.5, 0.5], list(size), list(pos), **kw)


def stretch(rid=None):
    return rect([0, 0], [1, 1], [0, 0], [0, 0], rid=rid)


def image(color=(1, 1, 1, 1), sprite=None, raycast=False, rid=None, **extra):
    fields = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    fields.update(extra)
    c = {"type": "Image", "fields": fields}
    if rid:
        c["id"] = rid
    return c


def text(value, rid=None):
    c = {"type": "Text", "fields": {"text": value, "raycastTarget": False}}
    if rid:
        c["id"] = rid
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def ref(rid):
    return {"ref": rid}


def asset(key):
    return {"asset": key}


def button(name, size, pos, rid, extra=None, active=True, sprite="art/atlases/Button",
           label=None, scale=None):
    comps = [centre(size, pos, scale=scale), image(sprite=sprite, raycast=True),
             {"type": "Button", "fields": {}, "id": rid}]
    if extra:
        comps.append(extra)
    children = [node("Label", [stretch(), text(label)])] if label else None
    return node(name, comps, children, active)


def idle_button():
    return {"type": "Button", "fields": {"interactable": False}}


def popover_points(prefix):
    return [node("TopPopoverPosition", [centre((0, 0), (0, ROW_H / 2), rid=prefix + "_top")]),
            node("BotPopoverPosition", [centre((0, 0), (0, -ROW_H / 2), rid=prefix + "_bot")])]


def cell(i, paid):
    kind = "paid" if paid else "free"
    p = "%s%d" % (kind, i)
    listener = {"type": "BattlePassRowButtonListener", "id": p + "_claim",
                "fields": {"_button": ref(p + "_claim_button"),
                           "_isForTutorial": (i == 0 and not paid),
                           "_floatInOutController": asset(BP + "/BattlePassClaimFloatInOutController"),
                           "_tickObject": ref(p + "_tick")}}
    fields = {
        "IsTutorialStep": (i == 0 and not paid),
        "UIHelper": asset("catalogue/ConsumableItemUIHelper"),
        "_floatInOutController": asset("inout/controllers/FloatInOutController"),
        "RewardImage": ref(p + "_image"),
        "RewardCount": ref(p + "_count"),
        "ChestImage": ref(p + "_chest"),
        "RewardClaimButton": ref(p + "_claim"),
        "_tickImage": ref(p + "_tick"),
        "PopoverObject": asset(BP + "/BattlePassPopover"),
        "RowRect": ref("row%d_rect" % i),
        "TopPopoverPosition": ref(p + "_top"),
        "BotPopoverPosition": ref(p + "_bot"),
        "PopoverButton": ref(p + "_popover"),
    }
    children = [
        node("PopoverButton", [centre((300, 180)), image((1, 1, 1, 0.08), raycast=True),
                               {"type": "Button", "fields": {}, "id": p + "_popover"}]),
        node("RewardImage", [centre((110, 110), (0, 20)), image(rid=p + "_image")]),
        node("RewardCount", [centre((200, 50), (0, -55)), text("", rid=p + "_count")]),
        node("ChestImage", [centre((120, 120), (0, 15)), image(rid=p + "_chest")], active=False),
        node("Tick", [centre((70, 70), (100, -50), scale=[0, 0, 0]),
                      image(sprite="art/atlases/Icon_Tick")], active=False),
        button("ClaimButton", (200, 70), (0, -55), p + "_claim_button", listener, active=False,
               label="Claim"),
    ]
    children[4]["id"] = p + "_tick"
    children += popover_points(p)
    if paid:
        children.append(node("Lock", [centre((70, 80), (-100, 50)),
                                      image(sprite="art/atlases/Icon_Lock"),
                                      {"type": "Animator", "id": p + "_lock",
                                       "fields": {"controller": asset(BP + "/Padlock")}}]))
        fields["_lockAnimator"] = ref(p + "_lock")
    comp = {"type": "BattlePassPaidStep" if paid else "BattlePassFreeStep", "id": p + "_cell",
            "fields": fields}
    x = 330 if paid else -330
    return node("PaidStep" if paid else "FreeStep", [centre((300, ROW_H - 10), (x, 0)), comp],
                children)


def track(i):
    p = "track%d" % i
    fields = {
        "_fillImage": ref(p + "_fill"), "_glowImage": ref(p + "_glow"),
        "_firstGroup": ref(p + "_first"), "_notCompGroup": ref(p + "_notcomp"),
        "_notCompStepText": ref(p + "_notcomp_text"), "_compGroup": ref(p + "_comp"),
        "_compStepText": ref(p + "_comp_text"), "_popoverObject": asset(BP + "/BattlePassPopover"),
        "_rowRect": ref("row%d_rect" % i), "_popoverButton": ref(p + "_popover"),
        "_topPopoverPosition": ref(p + "_top"), "_botPopoverPosition": ref(p + "_bot"),
    }
    children = [
        node("Back", [centre((24, ROW_H)), image((0.2, 0.2, 0.3, 1))]),
        node("Fill", [centre((24, ROW_H)),
                      image((1, 0.8, 0.2, 1), rid=p + "_fill", type="Filled",
                            fillMethod="Vertical", fillAmount=0)]),
        node("Glow", [centre((90, 90), scale=[0, 1, 1]), image((1, 1, 0.6, 0.6), rid=p + "_glow")]),
        node("FirstGroup", [centre((80, 80)), image((1, 0.8, 0.2, 1))], active=False),
        node("NotCompGroup", [centre((80, 80)), image((0.4, 0.4, 0.5, 1))],
             [node("Number", [stretch(), text(str(i), rid=p + "_notcomp_text")])], active=False),
        node("CompGroup", [centre((80, 80)), image((1, 0.8, 0.2, 1))],
             [node("Number", [stretch(), text(str(i), rid=p + "_comp_text")])], active=False),
        node("PopoverButton", [centre((90, 90)), image((1, 1, 1, 0), raycast=True),
                               {"type": "Button", "fields": {}, "id": p + "_popover"}]),
    ] + popover_points(p)
    children[3]["id"] = p + "_first"
    children[4]["id"] = p + "_notcomp"
    children[5]["id"] = p + "_comp"
    comp = {"type": "BattlePassRowProgressBar", "id": p + "_bar", "fields": fields}
    return node("Track", [centre((120, ROW_H)), comp], children)


def row(i):
    return node("Row_%d" % i,
                [rect([0, 1], [1, 1], [0, ROW_H], [0, -i * ROW_H], pivot=[0.5, 1],
                      rid="row%d_rect" % i)],
                [cell(i, False), track(i), cell(i, True)])


def bank_row():
    fields = {
        "_popoverObject": asset(BP + "/BattlePassPopover"),
        "_descriptionText": ref("bank_description"),
        "_progressBarGroup": ref("bank_group"),
        "_progressBarSlider": ref("bank_slider"),
        "_progressBarText": ref("bank_text"),
        "_popoverButton": ref("bank_popover"),
        "_popoverPosition": ref("bank_popover_position"),
        "_lockAnimator": ref("bank_lock"),
    }
    group = node("ProgressBarGroup", [centre((600, 60), (0, -40)), image((0.2, 0.2, 0.3, 1))],
                 [node("Fill", [rect([0, 0], [1, 1], [0, 0], [0, 0], rid="bank_fill"),
                                image((1, 0.8, 0.2, 1))]),
                  node("Text", [stretch(), text("0/0", rid="bank_text")])], active=False)
    group["id"] = "bank_group"
    group["components"].append({"type": "Slider", "id": "bank_slider",
                                "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                           "interactable": False, "fillRect": ref("bank_fill")}})
    children = [
        node("PopoverButton", [centre((900, 260)), image((1, 1, 1, 0.08), raycast=True),
                               {"type": "Button", "fields": {}, "id": "bank_popover"}]),
        node("Title", [centre((800, 60), (0, 90)), text("Bonus Bank")]),
        node("Description", [centre((800, 80), (0, 30)), text("", rid="bank_description")]),
        group,
        node("PopoverPosition", [centre((0, 0), (0, 130), rid="bank_popover_position")]),
        node("Lock", [centre((80, 90), (-380, 60)), image(sprite="art/atlases/Icon_Lock"),
                      {"type": "Animator", "id": "bank_lock",
                       "fields": {"controller": asset(BP + "/Padlock")}}]),
    ]
    return node("BonusBank",
                [rect([0, 1], [1, 1], [0, 300], [0, -STEPS * ROW_H], pivot=[0.5, 1]),
                 {"type": "BattlePassRowBonusBank", "id": "bank", "fields": fields}],
                children)


def particle(name, rid, pos):
    return node(name, [centre((10, 10), pos), {"type": "ParticleSystem", "id": rid, "fields": {}}])


def header():
    bar = node("ProgressBar", [centre((560, 50), (40, -40)), image((0.2, 0.2, 0.3, 1))],
               [node("Fill", [rect([0, 0], [1, 1], [0, 0], [0, 0], rid="header_fill"),
                              image((1, 0.8, 0.2, 1))]),
                node("Text", [stretch(), text("0/0", rid="header_text")]),
                particle("ParticleTop", "particle_top", (0, 30)),
                particle("ParticleBottom", "particle_bottom", (0, -30))])
    bar["components"].append({"type": "Slider", "id": "header_slider",
                              "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                         "interactable": False, "fillRect": ref("header_fill")}})
    badge = node("StepBadge", [centre((110, 110), (-330, -40)), image((1, 0.8, 0.2, 1))],
                 [node("Text", [stretch(), text("0", rid="step_text")]),
                  particle("ParticleBadge", "particle_badge", (0, 0))])
    badge["id"] = "step_badge"
    reward = node("RewardGroup", [centre((140, 110), (-330, -40)),
                                  image(sprite="art/atlases/CoinPack_1")],
                  [node("Count", [centre((140, 50), (0, -60)), text("0", rid="reward_count")])],
                  active=False)
    reward["id"] = "reward_group"
    return node("Header", [rect([0.5, 1], [0.5, 1], [900, 260], [0, -140])],
                [node("Title", [centre((800, 90), (0, 70)), text("Battle Pass")]), badge, reward,
                 bar])


def view():
    rows = [row(i) for i in range(STEPS)] + [bank_row()]
    content = node("Content", [rect([0, 1], [1, 1], [0, STEPS * ROW_H + 300], [0, 0],
                                    pivot=[0.5, 1], rid="list_content")], rows)
    viewport = node("Viewport", [stretch(rid="list_viewport"), {"type": "RectMask2D", "fields": {}}],
                    [content])
    # Blockers take the taps on purpose while shown: a button that does nothing says so.
    blocker = node("ContentInteractionBlocker",
                   [stretch(), image((0, 0, 0, 0), raycast=True), idle_button()], active=False)
    blocker["id"] = "content_blocker"
    scroll = node("List", [rect([0, 0], [1, 1], [-60, -420], [0, -170]),
                           image((0, 0, 0, 0.15), raycast=True),
                           {"type": "ScrollRect", "id": "list_scroll",
                            "fields": {"content": ref("list_content"),
                                       "viewport": ref("list_viewport"), "horizontal": False,
                                       "vertical": True, "movementType": "Clamped",
                                       "inertia": False}}],
                  [viewport, blocker])
    close = node("CloseButton", [rect([1, 1], [1, 1], [110, 110], [-70, -70]),
                                 image(sprite="art/atlases/Icon_Close", raycast=True,
                                       preserveAspect=True),
                                 {"type": "Button", "fields": {}, "id": "close_button"},
                                 {"type": "CloseButtonListener",
                                  "fields": {"_button": ref("close_button"),
                                             "popup": asset("popups/Screen_BattlePass")}}])
    # The premium track's buy entry for a pass not owned, its "activated" note once owned.
    activate = button("ActivateButton", (340, 80), (0, -800), "activate_button", label="Activate",
                      extra={"type": "BattlePassOpenAdditivelyPurchasePopupButtonListener",
                             "fields": {"_button": ref("activate_button")}})
    activated = node("ActivatedText", [centre((340, 80), (0, -800)), text("Premium active")],
                     active=False)
    activate["id"] = "activate_object"
    activated["id"] = "activated_object"
    panel = node("Panel", [centre((1000, 1700)),
                           image((0.16, 0.18, 0.3, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")],
                 [header(), scroll, close, activate, activated])
    tutorial_blocker = node("InteractionBlocker",
                            [stretch(), image((0, 0, 0, 0), raycast=True), idle_button()],
                            active=False)
    tutorial_blocker["id"] = "tutorial_blocker"
    screen_fields = {
        "_freeSteps": [ref("free%d_cell" % i) for i in range(STEPS)],
        "_progressBars": [ref("track%d_bar" % i) for i in range(STEPS)],
        "_paidSteps": [ref("paid%d_cell" % i) for i in range(STEPS)],
        "_bonusBank": ref("bank"),
        "_progressFill": ref("header_slider"),
        "_progressText": ref("header_text"),
        "_rewardGroup": ref("reward_group"),
        "_rewardCountText": ref("reward_count"),
        "_stepBadge": ref("step_badge"),
        "_stepText": ref("step_text"),
        "_scrollRect": ref("list_scroll"),
        "_particleProgressBarTop": ref("particle_top"),
        "_particleProgressBarBottom": ref("particle_bottom"),
        "_particleProgressBarStepBadge": ref("particle_badge"),
        "_interactionBlocker": ref("tutorial_blocker"),
        "_contentInteractionBlocker": ref("content_blocker"),
        "_battlePassAnimationController": ref("row_walk"),
        "_unlockAnimation": asset(BP + "/Padlock_Unlock"),
    }
    root = node("View_BattlePass", [
        stretch(),
        {"type": "BattlePassScreenUI", "id": "screen", "fields": screen_fields},
        {"type": "BattlePassAnimationController", "id": "row_walk", "fields": {}},
        {"type": "BattlePassTutorialAnimationController",
         "fields": {"_battlePassScreenUI": ref("screen")}},
        {"type": "BattlePassActivateButtonUI",
         "fields": {"_activateButtonObject": ref("activate_object"),
                    "_activatedTextObject": ref("activated_object")}},
    ], [node("Popup_Container", [stretch()], [panel]), tutorial_blocker])
    return {"type": "ObjectTemplate", "root": root}


def write(key, document):
    path = os.path.join(ASSETS, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
    write("popups/Screen_BattlePass", {"type": "Popup", "fields": {
        "prefab": asset("popups/views/View_BattlePass"),
        "popInAnimation": asset("ui/popup/PopupPopIn"),
        "popOutAnimation": asset("ui/popup/PopupPopOut"),
        "canCloseWithDeviceBack": True}})
    write("popups/views/View_BattlePass", view())
    write(BP + "/Padlock_Unlock", {"type": "AnimationClip",
                                   "fields": {"length": 0.6, "loop": False}})
    write(BP + "/Padlock_Shake", {"type": "AnimationClip",
                                  "fields": {"length": 0.4, "loop": False}})
    write(BP + "/Padlock", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Unlock", "type": "Trigger"},
                       {"name": "LockShake", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Locked", "states": [
            {"name": "Locked"}, {"name": "Shake", "motion": asset(BP + "/Padlock_Shake")},
            {"name": "Unlock", "motion": asset(BP + "/Padlock_Unlock")}, {"name": "Unlocked"}],
            "transitions": [
                {"from": "Locked", "to": "Shake", "hasExitTime": False, "duration": 0,
                 "conditions": [{"mode": "If", "parameter": "LockShake"}]},
                {"from": "Shake", "to": "Locked", "hasExitTime": True, "duration": 0,
                 "exitTime": 1},
                {"from": "Locked", "to": "Unlock", "hasExitTime": False, "duration": 0,
                 "conditions": [{"mode": "If", "parameter": "Unlock"}]},
                {"from": "Shake", "to": "Unlock", "hasExitTime": False, "duration": 0,
                 "conditions": [{"mode": "If", "parameter": "Unlock"}]},
                {"from": "Unlock", "to": "Unlocked", "hasExitTime": True, "duration": 0,
                 "exitTime": 1}]}]}})
    # The claim buttons fly on their own controller: closing the screen stops their flights,
    # not those of the popover claims.
    with open(os.path.join(ASSETS, "inout/controllers/FloatInOutController.json")) as f:
        write(BP + "/BattlePassClaimFloatInOutController", json.load(f))
    with open(os.path.join(ASSETS, "live_events/win_streak/WinStreakRewardPopover.json")) as f:
        popover = copy.deepcopy(json.load(f))
    popover["root"]["name"] = "BattlePassPopover"
    write(BP + "/BattlePassPopover", popover)


if __name__ == "__main__":
    main()

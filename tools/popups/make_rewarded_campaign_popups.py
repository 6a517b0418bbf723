#!/usr/bin/env python3
"""Writes the rewarded campaign's windows: popups/Popup_RewardedCampaign and
popups/Popup_RewardedCampaign_Test with their views, and the campaigns' popup and map-button
backgrounds under live_features/rewarded_campaign/ (which the presentation entries there
point at). The watch button is Popup_Container/Panel/WatchButton, the close button
Popup_Container/Panel/CloseButton. Run from the repository root."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import (asset, button, centre, image, node, ref, stretch, text,  # noqa: E402
                                     write)

RC = "live_features/rewarded_campaign"
HELPER = "catalogue/ConsumableItemUIHelper"
FLIGHT = "inout/controllers/TapToClaimInOutController"
CELL = "purchases/shop/InAppGiftCell"
# Each campaign's tint: its popup and map-button backgrounds.
CAMPAIGNS = {
    "CampaignMorning": (1.0, 0.85, 0.45, 1),
    "CampaignAfternoon": (1.0, 0.6, 0.3, 1),
    "CampaignNight": (0.3, 0.35, 0.7, 1),
    "CampaignNewWeek": (0.45, 0.8, 0.5, 1),
    "CampaignMondayAfternoon": (0.95, 0.5, 0.55, 1),
    "CampaignMondayNight": (0.4, 0.3, 0.6, 1),
}


def background(name, color, size):
    return {"type": "ObjectTemplate", "root": node(name, [centre(size), image(color)])}


def close_button(popup):
    return node("CloseButton", [
        centre((110, 110), (370, 520)),
        image(sprite="art/atlases/Icon_Close", raycast=True, preserveAspect=True),
        {"type": "Button", "fields": {}, "id": "close_button"},
        {"type": "CloseButtonListener",
         "fields": {"_button": ref("close_button"), "popup": asset("popups/" + popup)}}])


def watch_button(kind, fields):
    b = button("WatchButton", (440, 140), (0, -430), "watch_button", label="Watch")
    # A green button, so its white label reads; the label follows the language.
    b["components"][1]["fields"]["color"] = [0.3, 0.75, 0.35, 1]
    b["children"][0]["components"].append(
        {"type": "Localization", "fields": {"localizedTextKey": "Label_Watch"}})
    b["components"].append({"type": "RewardedButtonController", "id": "watch_ads",
                            "fields": {"button": ref("watch_button")}})
    b["components"].append({"type": kind, "fields": dict(
        {"claimButton": ref("watch_button"), "rewardedButtonController": ref("watch_ads")},
        **fields)})
    return b


def row(name, kind, pos):
    target = name.lower() + "_cells"
    return node(name, [
        centre((760, 170), pos),
        {"type": kind, "fields": {"giftObjectTemplate": asset(CELL),
                                  "instantiateTarget": ref(target)}}],
        [node("Cells", [stretch(rid=target),
                        {"type": "HorizontalLayoutGroup",
                         "fields": {"spacing": 20, "childAlignment": "MiddleCenter",
                                    "childControlWidth": False, "childControlHeight": False}}])])


def panel(children, popup):
    return node("Panel", [centre((880, 1200)), image((0.16, 0.18, 0.3, 1),
                                                      sprite="art/atlases/Panel", raycast=True,
                                                      type="Sliced")],
                children + [close_button(popup)])


def window(name, view_name, root):
    write("popups/views/" + view_name, {"type": "ObjectTemplate", "root": root})
    write("popups/" + name, {"type": "Popup", "fields": {
        "prefab": asset("popups/views/" + view_name),
        "popInAnimation": asset("ui/popup/PopupPopIn"),
        "popOutAnimation": asset("ui/popup/PopupPopOut"),
        "canCloseWithDeviceBack": True}})


def campaign_popup():
    bg = node("Background", [centre((880, 1200), rid="popup_bg"),
                             {"type": "RewardedCampaignPopupBgInitializer",
                              "fields": {"parentBackgroundTransform": ref("popup_bg")}}])
    # The header is kept clear of the close button in the panel's top right corner.
    children = [
        bg,
        node("Header", [centre((600, 110), (0, 470)), text("", rid="header")]),
        node("Slogan", [centre((760, 120), (0, 360)), text("", rid="slogan")]),
        node("Timer", [centre((400, 70), (0, 270)), text("", rid="timer"),
                       {"type": "RewardedCampaignTimer", "fields": {"_timerText": ref("timer")}}]),
        row("FirstRow", "RewardedCampaignFirstContentController", (0, 120)),
        row("SecondRow", "RewardedCampaignSecondContentController", (0, -70)),
        row("ThirdRow", "RewardedCampaignThirdContentController", (0, -260)),
        watch_button("RewardedCampaignButton", {}),
    ]
    root = node("View_RewardedCampaign", [
        stretch(),
        {"type": "RewardedCampaignSystemEventBehaviour", "id": "events",
         "fields": {"clickButton": ref("watch_button")}},
        {"type": "RewardedCampaignUI", "fields": {
            "dataHelper": asset(HELPER), "tapToClaimInOutController": asset(FLIGHT),
            "sloganText": ref("slogan"), "headerText": ref("header"),
            "eventBehaviour": ref("events")}},
        {"type": "RewardedCampaignOnPopupOpenDataActions", "fields": {}}],
        [node("Popup_Container", [stretch()], [panel(children, "Popup_RewardedCampaign")])])
    window("Popup_RewardedCampaign", "View_RewardedCampaign", root)


def test_popup():
    children = [
        node("Background", [centre((880, 1200), rid="test_bg")]),
        node("Header", [centre((600, 110), (0, 470)), text("", rid="header")]),
        node("Slogan", [centre((760, 120), (0, 360)), text("", rid="slogan")]),
        watch_button("RewardedCampaignTestButton", {"_currentRewardedCampaign": ref("test_ui")}),
    ]
    root = node("View_RewardedCampaignTest", [
        stretch(),
        {"type": "RewardedCampaignTestUI", "id": "test_ui", "fields": {
            "parentBackgroundTransform": ref("test_bg"), "dataHelper": asset(HELPER),
            "tapToClaimInOutController": asset(FLIGHT), "sloganText": ref("slogan"),
            "headerText": ref("header")}}],
        [node("Popup_Container", [stretch()], [panel(children, "Popup_RewardedCampaign_Test")])])
    window("Popup_RewardedCampaign_Test", "View_RewardedCampaignTest", root)


def backgrounds():
    for description, color in CAMPAIGNS.items():
        write(f"{RC}/{description}PopupBg", background(description + "PopupBg", color, (880, 1200)))
        write(f"{RC}/{description}MapButtonBg",
              background(description + "MapButtonBg", color, (170, 170)))
        path = os.path.join("assets", RC, description + ".json")
        with open(path) as f:
            entry = json.load(f)
        data = entry["fields"]["DefaultRewardedData"]
        data["CampaignPopupBg"] = asset(f"{RC}/{description}PopupBg")
        data["CampaignMapButtonBg"] = asset(f"{RC}/{description}MapButtonBg")
        write(f"{RC}/{description}", entry)


def main():
    campaign_popup()
    test_popup()
    backgrounds()


if __name__ == "__main__":
    main()

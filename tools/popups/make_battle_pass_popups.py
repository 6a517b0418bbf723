#!/usr/bin/env python3
"""Writes the battle pass's smaller popups and screens (start, info, reminders, purchase
popups, purchase screen, finished popup, unclaimed rewards, bonus bank) under
assets/popups/ with their views under assets/popups/views/, and the pass's banner
template under assets/live_events/battle_pass/. Every window keeps its buttons at
Popup_Container/Panel/<Name>. Run from the repository root."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import (asset, button, centre, image, node, ref, stretch, text,  # noqa: E402
                                     write)

BP = "live_events/battle_pass"
HELPER = "catalogue/ConsumableItemUIHelper"


def close_button(popup):
    return node("CloseButton", [
        centre((110, 110), (370, 420)),
        image(sprite="art/atlases/Icon_Close", raycast=True, preserveAspect=True),
        {"type": "Button", "fields": {}, "id": "close_button"},
        {"type": "CloseButtonListener",
         "fields": {"_button": ref("close_button"), "popup": asset("popups/" + popup)}}])


def listener_button(name, pos, label, kind, fields=None, rid=None, active=True):
    rid = rid or name.lower()
    extra = {"type": kind, "fields": dict({"_button": ref(rid)}, **(fields or {}))}
    return button(name, (420, 130), pos, rid, extra=extra, label=label, active=active)


def buy_button(source):
    # The price label is the button's own text.
    b = button("BuyButton", (420, 130), (0, -330), "buy_button")
    b["components"].append({"type": "BattlePassBuyButtonListener",
                            "fields": {"_button": ref("buy_button"), "priceText": ref("buy_price"),
                                       "_source": source}})
    b["children"] = [node("Price", [stretch(), text("BUY", rid="buy_price")])]
    return b


def title(value, pos=(0, 360)):
    return node("Title", [centre((760, 110), pos), text(value)])


def description(value, pos=(0, 220)):
    return node("Description", [centre((760, 160), pos), text(value)])


def view(name, popup, children, root_components=(), size=(880, 980)):
    panel = node("Panel", [centre(size), image((0.16, 0.18, 0.3, 1), sprite="art/atlases/Panel",
                                               raycast=True, type="Sliced")],
                 list(children) + [close_button(popup)])
    root = node(name, [stretch()] + list(root_components),
                [node("Popup_Container", [stretch()], [panel])])
    return {"type": "ObjectTemplate", "root": root}


def popup(name, view_name, view_document, back=True):
    write("popups/views/" + view_name, view_document)
    write("popups/" + name, {"type": "Popup", "fields": {
        "prefab": asset("popups/views/" + view_name),
        "popInAnimation": asset("ui/popup/PopupPopIn"),
        "popOutAnimation": asset("ui/popup/PopupPopOut"),
        "canCloseWithDeviceBack": back}})


def reminder_view(name, popup_name, heading, source, buy_source):
    cell = node("RewardTemplate", [
        centre((200, 220)),
        {"type": "BattlePassReminderPopupReward", "id": "cell",
         "fields": {"_uiHelper": asset(HELPER), "_rewardImage": ref("cell_image"),
                    "_rewardCount": ref("cell_count"), "_chestImage": ref("cell_chest")}}],
        [node("Icon", [centre((120, 120), (0, 25)), image(rid="cell_image", preserveAspect=True)]),
         node("Count", [centre((200, 50), (0, -70)), text("", rid="cell_count")]),
         node("Chest", [centre((130, 130), (0, 25)), image(rid="cell_chest", preserveAspect=True)],
              active=False)], active=False)
    content = node("Content", [{"type": "RectTransform", "id": "list_content", "fields": {
        "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 240], "anchoredPosition": [0, 0],
        "pivot": [0.5, 1]}},
        {"type": "GridLayoutGroup", "fields": {"cellSize": [200, 220], "spacing": [16, 16],
                                               "childAlignment": "UpperCenter"}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [cell])
    scroll = node("Rewards", [centre((760, 420), (0, -20)), image((0, 0, 0, 0.15), raycast=True),
                              {"type": "ScrollRect", "id": "list_scroll",
                               "fields": {"content": ref("list_content"),
                                          "viewport": ref("list_viewport"), "horizontal": False,
                                          "vertical": True, "movementType": "Clamped",
                                          "inertia": False}}],
                  [node("Viewport", [stretch(rid="list_viewport"),
                                     {"type": "RectMask2D", "fields": {}}], [content])])
    ui = {"type": "BattlePassReminderPopupUI",
          "fields": {"_scrollRect": ref("list_scroll"), "_paidRewardTemplate": ref("cell"),
                     "_rewardsParentTransform": ref("list_content"), "_eventSource": source}}
    return view(name, popup_name, [title(heading), description(
        "Premium rewards you have already reached:", (0, 260)), scroll, buy_button(buy_source)],
        [ui])


def main():
    popup("Popup_BattlePass_Start", "View_BattlePassStart", view(
        "View_BattlePassStart", "Popup_BattlePass_Start",
        [title("Battle Pass"),
         description("A new season has begun! Win levels to collect keys and unlock rewards."),
         listener_button("StartButton", (0, -330), "Start", "BattlePassStartButtonListener")]))

    popup("Screen_BattlePass_Info", "View_BattlePassInfo", view(
        "View_BattlePassInfo", "Screen_BattlePass_Info",
        [title("How it works"),
         description("Every won level gives keys: normal 1, hard 2, super hard 3.", (0, 200)),
         description("Keys unlock the free rewards of each step.", (0, 40)),
         description("Premium unlocks the second track and the bonus bank.", (0, -120))],
        [{"type": "BattlePassInfoScreenUI", "fields": {}}]))

    popup("Popup_BattlePass_Reminder", "View_BattlePassReminder", reminder_view(
        "View_BattlePassReminder", "Popup_BattlePass_Reminder", "Don't miss out!",
        "bp_reminder", "reminder"))
    popup("Popup_BattlePass_Finished_Reminder", "View_BattlePassFinishedReminder", reminder_view(
        "View_BattlePassFinishedReminder", "Popup_BattlePass_Finished_Reminder",
        "Last chance!", "bp_finished_reminder", "finished_reminder"))

    popup("Popup_BattlePass_Purchase", "View_BattlePassPurchase", view(
        "View_BattlePassPurchase", "Popup_BattlePass_Purchase",
        [title("Premium Pass"),
         description("Unlock every premium reward, 3 extra lives and the bonus bank."),
         buy_button("purchase")]))
    popup("Popup_BattlePass_PurchaseForPlayOn", "View_BattlePassPurchaseForPlayOn", view(
        "View_BattlePassPurchaseForPlayOn", "Popup_BattlePass_PurchaseForPlayOn",
        [title("Premium Pass"),
         description("Buy the premium pass and keep playing this level!"),
         buy_button("playon")]))

    popup("Screen_BattlePass_Purchase", "View_BattlePassPurchaseComplete", view(
        "View_BattlePassPurchaseComplete", "Screen_BattlePass_Purchase",
        [title("Premium activated!"),
         description("Your premium rewards are waiting on the pass.")],
        [{"type": "BattlePassPurchaseScreenUI", "fields": {}}]))

    popup("Popup_BattlePass_Finished", "View_BattlePassFinished", view(
        "View_BattlePassFinished", "Popup_BattlePass_Finished",
        [title("Season over"),
         description("The battle pass has ended. A new season starts soon!")]))

    cell = node("RewardTemplate", [
        centre((160, 180)),
        {"type": "BattlePassUnclaimedScreenReward", "id": "cell",
         "fields": {"_uiHelper": asset(HELPER), "_rewardImage": ref("cell_image"),
                    "_rewardCount": ref("cell_count")}}],
        [node("Icon", [centre((120, 120), (0, 25)), image(rid="cell_image", preserveAspect=True)]),
         node("Count", [centre((160, 50), (0, -65)), text("", rid="cell_count")])], active=False)
    rewards = node("Rewards", [centre((760, 360), (0, 0), rid="rewards_parent"),
                               {"type": "GridLayoutGroup",
                                "fields": {"cellSize": [160, 180], "spacing": [12, 12],
                                           "childAlignment": "MiddleCenter"}}], [cell])
    popup("Screen_BattlePass_UnclaimedRewards", "View_BattlePassUnclaimedRewards", view(
        "View_BattlePassUnclaimedRewards", "Screen_BattlePass_UnclaimedRewards",
        [title("Unclaimed Rewards"),
         description("The season has ended. Collect what you earned!", (0, 250)), rewards,
         listener_button("ClaimButton", (0, -330), "Claim",
                         "BattlePassUnclaimedRewardButtonListener",
                         {"_floatInOutController": asset(
                             "inout/controllers/DefaultInOutController")})],
        [{"type": "BattlePassUnclaimedRewardScreenUI",
          "fields": {"_rewardTemplate": ref("cell"), "_rewardsParentTransform":
                     ref("rewards_parent")}}]))

    popup("Screen_BattlePass_BonusBank", "View_BattlePassBonusBank", view(
        "View_BattlePassBonusBank", "Screen_BattlePass_BonusBank",
        [title("Bonus Bank"), description("Your bonus bank is full. Enjoy the coins!"),
         node("Chest", [centre((260, 260), (0, -80)), image(sprite="art/atlases/CoinPack_1")])],
        [{"type": "BattlePassBonusBankClaimController",
          "fields": {"_chestInOutControllerReferences": asset(
              "inout/controllers/ChestInOutController")}}]))

    banner()


def banner():
    # For the banner carousels: shown while a pass runs and is not owned, removed once bought.
    root = node("BattlePassBanner", [
        centre((1000, 300)), image((0.35, 0.2, 0.55, 1), sprite="art/atlases/Panel", raycast=True,
                                   type="Sliced"),
        {"type": "Button", "fields": {}, "id": "banner_button"},
        {"type": "ScrollViewBannerElementBattlePass", "fields": {}},
        {"type": "BattlePassBannerButtonListener",
         "fields": {"_button": ref("banner_button"), "_eventSource": "bp_banner"}},
        {"type": "BattlePassBannerDestroyer", "fields": {}}],
        [node("Title", [centre((900, 100), (0, 50)), text("Premium Pass")]),
         node("Description", [centre((900, 80), (0, -50)), text("Unlock every premium reward!")])])
    write(BP + "/BattlePassBanner", {"type": "ObjectTemplate", "root": root})


if __name__ == "__main__":
    main()

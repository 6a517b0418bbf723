#!/usr/bin/env python3
"""Writes the offers' windows: popups/Popup_LiveOpsOffers_Traditional (the package's four
content lists, header, slogan, discount badge, countdown, buy button with the price before the
discount, and the close button at Popup_Container/Panel/CloseButton); popups/Popup_Offer_PurchaseComplete_Multiple with its
view (the bought package's contents and the claim button at Popup_Container/Panel/ClaimButton)
and one map button per offer kind under ui/offers/ (OffersMapButton_<kind>: the
kind's label, the remaining time and the OffersMapButtonListener). Run from the repository
root."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import (asset, centre, image, node, ref, stretch, text,  # noqa: E402
                                     write)

HELPER = "catalogue/ConsumableItemUIHelper"
GIFT_ROW = "purchases/shop/PurchaseCompleteGiftRow"
CELL = "purchases/shop/InAppGiftCell"
# Each kind's label and tint on the map.
KINDS = {
    "BuyOneGetTwo": ("1+2", (0.55, 0.75, 1.0, 1)),
    "ChooseOne": ("Pick", (0.95, 0.6, 0.85, 1)),
    "EnchantedPath": ("Path", (0.55, 0.9, 0.6, 1)),
    "Growing": ("Grow", (0.6, 0.9, 0.4, 1)),
    "PickOneBuyAll": ("All", (1.0, 0.7, 0.35, 1)),
    "Traditional": ("Sale", (1.0, 0.85, 0.3, 1)),
}


def purchase_complete():
    gifts = node("Gifts", [centre((700, 200), (0, 40), rid="gifts"),
                           {"type": "HorizontalLayoutGroup",
                            "fields": {"spacing": 20, "childAlignment": "MiddleCenter",
                                       "childForceExpandWidth": False,
                                       "childForceExpandHeight": False,
                                       "childControlWidth": False, "childControlHeight": False}}])
    claim = node("ClaimButton", [
        centre((320, 120), (0, -230)),
        image((0.2, 0.7, 0.3, 1), sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": "claim_button"},
        {"type": "OffersPurchaseCompleteButtonListener",
         "fields": {"_button": ref("claim_button")}}],
        [node("Label", [stretch(), text("Claim")])])
    panel = node("Panel", [centre((800, 700)),
                           image((0.15, 0.2, 0.35, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")],
                 [node("Title", [centre((700, 110), (0, 250)), text("Thank you!")]), gifts, claim])
    root = node("View_Offer_PurchaseComplete_Multiple", [
        stretch(),
        {"type": "PurchaseCompleteMultiplePopupUI",
         "fields": {"dataHelper": asset(HELPER), "GiftObject": asset(GIFT_ROW),
                    "InstantiateTarget": ref("gifts")}},
        {"type": "PurchaseCompletePopupInstaller"}],
        [node("Popup_Container", [stretch()], [panel])])
    write("popups/views/View_Offer_PurchaseComplete_Multiple", {"type": "ObjectTemplate",
                                                                "root": root})
    write("popups/Popup_Offer_PurchaseComplete_Multiple", {"type": "Popup", "fields": {
        "prefab": asset("popups/views/View_Offer_PurchaseComplete_Multiple"),
        "popInAnimation": asset("ui/popup/PopupPopIn"),
        "popOutAnimation": asset("ui/popup/PopupPopOut"),
        "canCloseWithDeviceBack": False}})


def map_button(kind, label, color):
    root = node("OffersMapButton_" + kind, [
        centre((160, 160)),
        image(color, sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": "map_button"},
        {"type": "OffersMapButtonListener", "fields": {"_button": ref("map_button")}}],
        [node("Label", [centre((150, 60), (0, 20)), text(label)]),
         node("Timer", [centre((200, 50), (0, -70)), text("", rid="timer"),
                        {"type": "OfferTimerBehaviour", "fields": {"_timerText": ref("timer")}}])])
    write("ui/offers/OffersMapButton_" + kind, {"type": "ObjectTemplate", "root": root})


def window(name, view_name, root, back=True):
    write("popups/views/" + view_name, {"type": "ObjectTemplate", "root": root})
    write("popups/" + name, {"type": "Popup", "fields": {
        "prefab": asset("popups/views/" + view_name),
        "popInAnimation": asset("ui/popup/PopupPopIn"),
        "popOutAnimation": asset("ui/popup/PopupPopOut"),
        "canCloseWithDeviceBack": back}})


def close_button(popup):
    return node("CloseButton", [
        centre((110, 110), (370, 520)),
        image(sprite="art/atlases/Icon_Close", raycast=True, preserveAspect=True),
        {"type": "Button", "fields": {}, "id": "close_button"},
        {"type": "CloseButtonListener",
         "fields": {"_button": ref("close_button"), "popup": asset("popups/" + popup)}}])


def content_row(name, kind, pos):
    target = name.lower() + "_cells"
    return node(name, [
        centre((760, 150), pos),
        {"type": kind, "fields": {"giftObjectTemplate": asset(CELL),
                                  "instantiateTarget": ref(target)}}],
        [node("Cells", [stretch(rid=target),
                        {"type": "HorizontalLayoutGroup",
                         "fields": {"spacing": 20, "childAlignment": "MiddleCenter",
                                    "childControlWidth": False, "childControlHeight": False}}])])


def traditional():
    name = "Popup_LiveOpsOffers_Traditional"
    buy = node("BuyButton", [
        centre((440, 140), (0, -450)),
        image((0.25, 0.7, 0.3, 1), sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": "buy_button"},
        {"type": "TraditionalPackageBuyButtonListener",
         "fields": {"_button": ref("buy_button"), "priceText": ref("price"),
                    "beforeDiscountPriceText": ref("before_price")}}],
        [node("Price", [centre((400, 70), (0, -15)), text("", rid="price")]),
         node("BeforeDiscountPrice", [centre((300, 50), (0, 40)), text("", rid="before_price")])])
    children = [
        node("Header", [centre((760, 110), (0, 470)), text("", rid="header")]),
        node("Slogan", [centre((760, 100), (0, 370)), text("", rid="slogan")]),
        node("Badge", [centre((180, 180), (-300, 300)),
                       image((0.9, 0.25, 0.25, 1), sprite="art/atlases/Button")],
             [node("Text", [stretch(), text("", rid="badge")])]),
        node("Timer", [centre((400, 60), (0, 290)), text("", rid="timer"),
                       {"type": "OfferTimerBehaviour", "fields": {"_timerText": ref("timer")}}]),
        content_row("FirstContent", "TraditionalPackageFirstContentController", (0, 160)),
        content_row("SecondContent", "TraditionalPackageSecondContentController", (0, 0)),
        content_row("ThirdContent", "TraditionalPackageThirdContentController", (0, -160)),
        content_row("FourthContent", "TraditionalPackageFourthContentController", (0, -300)),
        buy,
        close_button(name),
    ]
    panel = node("Panel", [centre((880, 1200)),
                           image((0.16, 0.18, 0.3, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")], children)
    root = node("View_LiveOpsOffers_Traditional", [
        stretch(),
        {"type": "TraditionalPackagePopupUI",
         "fields": {"consumableItemUIHelper": asset(HELPER), "headerTitle": ref("header"),
                    "headerSubtitle": ref("slogan"), "_badgeText": ref("badge")}}],
        [node("Popup_Container", [stretch()], [panel])])
    window(name, "View_LiveOpsOffers_Traditional", root)


def main():
    purchase_complete()
    traditional()
    for kind, (label, color) in KINDS.items():
        map_button(kind, label, color)


if __name__ == "__main__":
    main()

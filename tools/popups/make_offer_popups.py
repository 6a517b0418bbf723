#!/usr/bin/env python3
"""Writes the offers' shared windows: popups/Popup_Offer_PurchaseComplete_Multiple with its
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


def main():
    purchase_complete()
    for kind, (label, color) in KINDS.items():
        map_button(kind, label, color)


if __name__ == "__main__":
    main()

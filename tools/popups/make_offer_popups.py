#!/usr/bin/env python3
"""Writes the offers' windows: popups/Screen_LiveOpsOffers_GrowingOffer (three steps with
their lock, tick, particle and claimed looks; its close button is wired by the screen
itself); popups/Screen_LiveOpsOffers_ChooseOne (three packages) and
popups/Screen_LiveOpsOffers_PickOneBuyAll (four, with the badge of the fourth), each package
with its two content lists and buy button; popups/Screen_LiveOpsOffers_BuyOneGetTwo (the paid
package and the two free rewards, each with its reward views, hidden lock, action button and
claimed look); popups/Screen_LiveOpsOffers_EnchantedPath (the treasure's three-window
screen under the path's names: four anchors, the free and paid window templates, the reward
icon and chest, their timings and chest pictures, under offers/enchanted_path/);
popups/Popup_LiveOpsOffers_Traditional (the package's four
content lists, header, slogan, discount badge, countdown, buy button with the price before the
discount, and the close button at Popup_Container/Panel/CloseButton); popups/Popup_Offer_PurchaseComplete_Multiple with its
view (the bought package's contents and the claim button at Popup_Container/Panel/ClaimButton)
and one map button per offer kind under ui/offers/ (OffersMapButton_<kind>: the
kind's label, the remaining time and the OffersMapButtonListener); the Traditional banner
offers/banners/TraditionalPackageBanner and the carousel that shows it at the top of
purchases/shop/InAppShopPage. Run from the repository root."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import (asset, centre, image, node, rect, ref, stretch,  # noqa: E402
                                     text, write)
from make_rewarded_campaign_popups import close_button, window  # noqa: E402

HELPER = "catalogue/ConsumableItemUIHelper"
GIFT_ROW = "purchases/shop/PurchaseCompleteGiftRow"
CELL = "purchases/shop/InAppGiftCell"
SHOP_PAGE = "purchases/shop/InAppShopPage"
TRADITIONAL_BANNER = "offers/banners/TraditionalPackageBanner"
# Each kind's label and tint on the map.
KINDS = {
    "BuyOneGetTwo": ("1+2", (0.55, 0.75, 1.0, 1)),
    "ChooseOne": ("Pick", (0.95, 0.6, 0.85, 1)),
    "EnchantedPath": ("Path", (0.55, 0.9, 0.6, 1)),
    "Growing": ("Grow", (0.6, 0.9, 0.4, 1)),
    "PickOneBuyAll": ("All", (1.0, 0.7, 0.35, 1)),
    "Traditional": ("Sale", (1.0, 0.85, 0.3, 1)),
}


def label(value, key):
    """A fixed label with its localisation key, as the shipped screens have them."""
    return [text(value), {"type": "Localization", "fields": {"localizedTextKey": key}}]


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
        [node("Label", [stretch()] + label("Claim", "Claim"))])
    panel = node("Panel", [centre((800, 700)),
                           image((0.15, 0.2, 0.35, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")],
                 [node("Title", [centre((700, 110), (0, 250))] + label("Thank you!", "Label_ThankYou")),
                  gifts, claim])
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


def content_row(name, kind, pos, size=(760, 150), spacing=20, prefix=""):
    target = prefix + name.lower() + "_cells"
    return node(name, [
        centre(size, pos),
        {"type": kind, "fields": {"giftObjectTemplate": asset(CELL),
                                  "instantiateTarget": ref(target)}}],
        [node("Cells", [stretch(rid=target),
                        {"type": "HorizontalLayoutGroup",
                         "fields": {"spacing": spacing, "childAlignment": "MiddleCenter",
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


def traditional_banner():
    """The shop carousel's Traditional banner: the package's header, badge, two content lists,
    countdown and buy button. Everything sits under one child, which the carousel hides while
    another banner shows."""
    buy = node("BuyButton", [
        centre((300, 120), (330, -120)),
        image((0.25, 0.7, 0.3, 1), sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": "banner_buy_button"},
        {"type": "TraditionalPackageBuyButtonListener",
         "fields": {"_button": ref("banner_buy_button"), "priceText": ref("banner_price"),
                    "beforeDiscountPriceText": ref("banner_before_price")}}],
        [node("Price", [centre((280, 60), (0, -15)), text("", rid="banner_price")]),
         node("BeforeDiscountPrice", [centre((240, 40), (0, 35)),
                                      text("", rid="banner_before_price")])])
    # In the map's shop the map's countdown publishes the time; elsewhere the shop timer
    # counts by itself (it removes itself in the map).
    timer = node("Timer", [centre((300, 50), (330, 60)), text("", rid="banner_timer"),
                           {"type": "OfferTimerBehaviour",
                            "fields": {"_timerText": ref("banner_timer")}},
                           {"type": "TraditionalShopPopupTimer",
                            "fields": {"_timerText": ref("banner_timer")}}])

    def row(name, kind, y):
        return content_row(name, kind, (-150, y), (600, 120), 10, "banner_")
    content = node("Content", [
        stretch(),
        image((0.55, 0.3, 0.15, 1), sprite="art/atlases/Panel", raycast=True, type="Sliced")], [
        node("Header", [centre((600, 70), (-150, 105)), text("", rid="banner_header")]),
        node("Slogan", [centre((300, 50), (330, 115)), text("", rid="banner_slogan")]),
        node("Badge", [centre((120, 120), (-440, 90)),
                       image((0.9, 0.25, 0.25, 1), sprite="art/atlases/Button")],
             [node("Text", [stretch(), text("", rid="banner_badge")])]),
        row("FirstContent", "TraditionalPackageFirstContentController", 10),
        row("SecondContent", "TraditionalPackageSecondContentController", -110),
        timer, buy])
    root = node("TraditionalPackageBanner", [
        centre((1000, 300)),
        {"type": "TraditionalPackagePopupUI",
         "fields": {"consumableItemUIHelper": asset(HELPER), "headerTitle": ref("banner_header"),
                    "headerSubtitle": ref("banner_slogan"), "_badgeText": ref("banner_badge")}},
        {"type": "ScrollViewBannerElementTraditionalPackage", "fields": {}},
        {"type": "TraditionalPackageBannerDestroyer", "fields": {}}], [content])
    write(TRADITIONAL_BANNER, {"type": "ObjectTemplate", "root": root})


def shop_carousel():
    """Puts the banner carousel at the top of the shop page, above the product list."""
    path = os.path.join("assets", SHOP_PAGE + ".json")
    with open(path) as f:
        page = json.load(f)
    children = [c for c in page["root"]["children"] if c["name"] != "BannerCarousel"]
    carousel = node("BannerCarousel", [
        rect([0, 1], [1, 1], [-80, 300], [0, -590]),
        {"type": "ScrollViewBannerMapController",
         "fields": {"_bannerElements": [asset(TRADITIONAL_BANNER)],
                    "_bannerInstantiateParent": ref("ShopCarouselContent_t"),
                    "_pageNavigatorInstantiateParent": ref("ShopCarouselDots_t"),
                    "_scrollRect": ref("ShopCarouselContent_t")}}],
        [node("Content", [stretch(rid="ShopCarouselContent_t")]),
         node("Dots", [rect([0.5, 0], [0.5, 0], [300, 30], [0, -20],
                            rid="ShopCarouselDots_t"),
                       {"type": "HorizontalLayoutGroup",
                        "fields": {"spacing": 10, "childAlignment": "MiddleCenter",
                                   "childControlWidth": False, "childControlHeight": False}}])])
    for child in children:
        if child["name"] == "ScrollView":
            # The list starts below the carousel.
            fields = child["components"][0]["fields"]
            fields["sizeDelta"] = [0, -760]
            fields["anchoredPosition"] = [0, -380]
    at = next(i for i, c in enumerate(children) if c["name"] == "ScrollView")
    children.insert(at, carousel)
    page["root"]["children"] = children
    write(SHOP_PAGE, page)


def package(prefix, order, pos, width):
    p = "package%d" % order
    buy = node("BuyButton", [
        centre((width - 40, 110), (0, -170)),
        image((0.25, 0.7, 0.3, 1), sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": p + "_buy"},
        {"type": prefix + "OfferBuyButtonListener",
         "fields": {"_button": ref(p + "_buy"), "priceText": ref(p + "_price"),
                    "beforeDiscountPriceText": ref(p + "_before"), "orderNumber": order}}],
        [node("Price", [centre((width - 60, 60), (0, -15)), text("", rid=p + "_price")]),
         node("BeforeDiscountPrice", [centre((width - 60, 40), (0, 35)),
                                      text("", rid=p + "_before")])])

    def row(name, kind, y):
        target = "%s_%s_cells" % (p, name.lower())
        return node(name, [
            centre((width - 20, 130), (0, y)),
            {"type": prefix + kind, "fields": {"giftObjectTemplate": asset(CELL),
                                               "instantiateTarget": ref(target)}}],
            [node("Cells", [stretch(rid=target),
                            {"type": "HorizontalLayoutGroup",
                             "fields": {"spacing": 10, "childAlignment": "MiddleCenter",
                                        "childControlWidth": False,
                                        "childControlHeight": False}}])])
    return node("Package_%d" % order, [
        centre((width, 520), pos),
        image((0.22, 0.25, 0.4, 1), sprite="art/atlases/Panel", type="Sliced"),
        {"type": prefix + "OfferStepViewUI",
         "fields": {"orderNumber": order, "consumableItemUIHelper": asset(HELPER)}}],
        [row("FirstContent", "PackageFirstContentController", 140),
         row("SecondContent", "PackageSecondContentController", 0), buy])


def package_choice(name, view_name, prefix, count, badge):
    width = 840 // count
    packages = [package(prefix, i, (-420 + width * i + width // 2, -60), width - 10)
                for i in range(count)]
    children = [
        node("Header", [centre((760, 110), (0, 470)), text("", rid="header")]),
        node("Slogan", [centre((760, 100), (0, 370)), text("", rid="slogan")]),
        node("Timer", [centre((400, 60), (0, 290)), text("", rid="timer"),
                       {"type": "OfferTimerBehaviour", "fields": {"_timerText": ref("timer")}}]),
    ] + packages + [close_button(name)]
    fields = {"headerTitle": ref("header"), "headerSubtitle": ref("slogan")}
    if badge:
        children.insert(0, node("Badge", [centre((180, 180), (-300, 300)),
                                          image((0.9, 0.25, 0.25, 1),
                                                sprite="art/atlases/Button")],
                                [node("Text", [stretch(), text("", rid="badge")])]))
        fields["badgeText"] = ref("badge")
    panel = node("Panel", [centre((880, 1200)),
                           image((0.16, 0.18, 0.3, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")], children)
    root = node(view_name, [stretch(), {"type": prefix + "OfferUIManager", "fields": fields}],
                [node("Popup_Container", [stretch()], [panel])])
    window(name, view_name, root)


def growing_step(index, pos):
    p = "step%d" % index
    buy = node("BuyButton", [
        centre((240, 100), (0, -170)),
        image((0.25, 0.7, 0.3, 1), sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": p + "_buy"},
        {"type": "GrowingOfferBuyButtonListener",
         "fields": {"_button": ref(p + "_buy"), "priceText": ref(p + "_price"),
                    "orderNumber": index, "lockAnimator": ref(p + "_lock")}}],
        [node("Price", [stretch(), text("", rid=p + "_price")])])
    claimed = node("ClaimedButton", [
        centre((240, 100), (0, -170)), image((0.4, 0.4, 0.45, 1), sprite="art/atlases/Button"),
        {"type": "Button", "fields": {"interactable": False}, "id": p + "_claimed"}],
        [node("Label", [stretch()] + label("Claimed", "Label_Claimed"))], active=False)
    return node("Step_%d" % index, [
        centre((260, 520), pos),
        image((0.22, 0.25, 0.4, 1), sprite="art/atlases/Panel", type="Sliced", raycast=True),
        {"type": "Button", "fields": {}, "id": p + "_background"},
        {"type": "OffersStepViewUI", "fields": {
            "stepIndex": index, "offerIcon": ref(p + "_icon"), "offerAmount": ref(p + "_amount"),
            "buyButton": ref(p + "_buy"), "claimedButton": ref(p + "_claimed"),
            "backgroundButton": ref(p + "_background"), "tickObject": ref(p + "_tick"),
            "claimedBackground": ref(p + "_claimed_bg"),
            "currentStepParticle": ref(p + "_particle"), "lockAnimator": ref(p + "_lock")},
         "id": p + "_view"}],
        [node("ClaimedBackground", [stretch(rid=p + "_claimed_bg_rect"),
                                    image((0.3, 0.55, 0.35, 1))], active=False),
         node("Icon", [centre((160, 160), (0, 90)), image(rid=p + "_icon")]),
         node("Amount", [centre((240, 60), (0, -30)), text("", rid=p + "_amount")]),
         node("Particle", [centre((10, 10), (0, 90)),
                           {"type": "ParticleSystem", "fields": {}}], active=False),
         node("Tick", [centre((90, 90), (90, 200)), image((0.3, 0.9, 0.4, 1))], active=False),
         node("Lock", [centre((90, 110), (0, 200)),
                       image(sprite="art/atlases/Icon_Lock", preserveAspect=True),
                       {"type": "Animator", "id": p + "_lock",
                        "fields": {"controller": asset("live_events/battle_pass/Padlock")}}]),
         buy, claimed])


def growing():
    name = "Screen_LiveOpsOffers_GrowingOffer"
    steps = [growing_step(i, (-280 + 280 * i, -60)) for i in range(3)]
    # Ids of the parts the step views show or hide.
    for i, step in enumerate(steps):
        for child in step["children"]:
            if child["name"] in ("ClaimedBackground", "Particle", "Tick"):
                key = {"ClaimedBackground": "_claimed_bg", "Particle": "_particle",
                       "Tick": "_tick"}[child["name"]]
                child["id"] = "step%d%s" % (i, key)
    children = [
        node("Header", [centre((760, 110), (0, 470)), text("", rid="header")]),
        node("Slogan", [centre((760, 100), (0, 370)), text("", rid="slogan")]),
        node("Timer", [centre((400, 60), (0, 290)), text("", rid="timer")]),
    ] + steps + [node("CloseButton", [
        centre((110, 110), (370, 520)),
        image(sprite="art/atlases/Icon_Close", raycast=True, preserveAspect=True),
        {"type": "Button", "fields": {}, "id": "close_button"}])]
    panel = node("Panel", [centre((880, 1200)),
                           image((0.16, 0.18, 0.3, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")], children)
    root = node("View_LiveOpsOffers_GrowingOffer", [
        stretch(),
        {"type": "GrowingOfferUIManager", "fields": {
            "headerTitle": ref("header"), "headerSubtitle": ref("slogan"),
            "_timerText": ref("timer"), "closeButton": ref("close_button"),
            "offerStepOne": ref("step0_view"), "offerStepTwo": ref("step1_view"),
            "offerStepThree": ref("step2_view"), "consumableItemUIHelper": asset(HELPER)}}],
        [node("Popup_Container", [stretch()], [panel])])
    window(name, "View_LiveOpsOffers_GrowingOffer", root)


def bogt_step(name, kind, pos, rewards, button):
    """One step of the buy-one-get-two popup: its reward views, its (hidden) lock, its action
    button and the claimed look."""
    p = name.lower()
    views = [node("Reward_%d" % i, [
        centre((120, 150), (-70 * (rewards - 1) + 140 * i, 60)),
        {"type": "BuyOneGetTwoRewardViewUI",
         "fields": {"rewardImage": ref("%s_img%d" % (p, i)),
                    "rewardCountText": ref("%s_txt%d" % (p, i))}}],
        [node("Icon", [centre((100, 100), (0, 20)), image(rid="%s_img%d" % (p, i),
                                                          preserveAspect=True)]),
         node("Amount", [centre((130, 40), (0, -55)), text("", rid="%s_txt%d" % (p, i))])],
        active=False) for i in range(rewards)]
    lock = node("Lock", [centre((90, 110), (0, 60)),
                         image(sprite="art/atlases/Icon_Lock", preserveAspect=True),
                         {"type": "Animator", "id": p + "_lock",
                          "fields": {"controller": asset("live_events/battle_pass/Padlock")}}],
                active=False)
    claimed = node("ClaimedButton", [
        centre((240, 90), (0, -110)), image((0.4, 0.4, 0.45, 1), sprite="art/atlases/Button"),
        {"type": "Button", "fields": {"interactable": False}, "id": p + "_claimed"}],
        [node("Label", [stretch()] + label("Claimed", "Label_Claimed"))], active=False)
    group = node("ClaimedGroup", [centre((90, 90), (110, 130)), image((0.3, 0.9, 0.4, 1))],
                 active=False)
    group["id"] = p + "_claimed_group"
    return node(name, [
        centre((260, 330), pos),
        image((0.22, 0.25, 0.4, 1), sprite="art/atlases/Panel", type="Sliced"),
        {"type": kind, "id": p + "_view", "fields": {
            "consumableItemUIHelper": asset(HELPER),
            "rewardList": [ref("%s_reward%d" % (p, i)) for i in range(rewards)],
            "lockAnimator": ref(p + "_lock"), "buyButton": ref(p + "_button"),
            "claimedButton": ref(p + "_claimed"), "claimedGroup": ref(p + "_claimed_group")}}],
        views + [button(p), claimed, group, lock])


def bogt_views_ids(step, prefix, rewards):
    for i, child in enumerate(step["children"][:rewards]):
        child["components"][1]["id"] = "%s_reward%d" % (prefix, i)
    return step


def buy_one_get_two():
    name = "Screen_LiveOpsOffers_BuyOneGetTwo"

    def buy(p):
        return node("BuyButton", [
            centre((240, 90), (0, -110)),
            image((0.25, 0.7, 0.3, 1), sprite="art/atlases/Button", raycast=True),
            {"type": "Button", "fields": {}, "id": p + "_button"},
            {"type": "BuyOneGetTwoBuyButtonListener",
             "fields": {"_button": ref(p + "_button"), "priceText": ref(p + "_price")}}],
            [node("Price", [stretch(), text("", rid=p + "_price")])])

    def claim(p):
        return node("ClaimButton", [
            centre((240, 90), (0, -110)),
            image((0.95, 0.7, 0.2, 1), sprite="art/atlases/Button", raycast=True),
            {"type": "Button", "fields": {}, "id": p + "_button"},
            {"type": "BuyOneGetTwoFreeButtonListener",
             "fields": {"_button": ref(p + "_button"), "lockAnimator": ref(p + "_lock"),
                        "defaultInOutController":
                            asset("inout/controllers/DefaultInOutController")}}],
            [node("Label", [stretch()] + label("Claim", "Claim"))])
    paid = bogt_views_ids(bogt_step("PaidStep", "BuyOneGetTwoInAppStepViewUI", (0, 80), 4, buy),
                          "paidstep", 4)
    free = [bogt_views_ids(bogt_step("FreeStep_%d" % i, "BuyOneGetTwoFreeStepViewUI",
                                     (-150 + 300 * i, -300), 2, claim), "freestep_%d" % i, 2)
            for i in range(2)]
    children = [
        node("Header", [centre((760, 110), (0, 470)), text("", rid="header")]),
        node("Slogan", [centre((760, 100), (0, 370)), text("", rid="slogan")]),
        node("Timer", [centre((400, 60), (0, 290)), text("", rid="timer"),
                       {"type": "OfferTimerBehaviour", "fields": {"_timerText": ref("timer")}}]),
        paid] + free + [close_button(name)]
    children[-1]["id"] = "close_object"
    panel = node("Panel", [centre((880, 1200)),
                           image((0.16, 0.18, 0.3, 1), sprite="art/atlases/Panel", raycast=True,
                                 type="Sliced")], children)
    root = node("View_LiveOpsOffers_BuyOneGetTwo", [
        stretch(),
        {"type": "BuyOneGetTwoUIManager", "fields": {
            "buyOffer": ref("paidstep_view"), "offerOne": ref("freestep_0_view"),
            "offerTwo": ref("freestep_1_view"), "headerText": ref("header"),
            "descriptionText": ref("slogan"), "closeButton": ref("close_object")}}],
        [node("Popup_Container", [stretch()], [panel])])
    window(name, "View_LiveOpsOffers_BuyOneGetTwo", root)

TREASURE = "assets/live_features/endless_treasure/"
PATH_DIR = "offers/enchanted_path/"
# The path's windows are the treasure's under the path's names.
PATH_TYPES = {
    "EndlessTreasureThreeLayoutPopupUI": "EnchantedPathThreeLayoutPopupUI",
    "EndlessTreasureFreeStepUI": "EnchantedPathFreeStepUI",
    "EndlessTreasureIAPStepUI": "EnchantedPathIAPStepUI",
    "FreeTreasureButtonListener": "EnchantedPathFreeButtonListener",
    "IAPTreasureButtonListener": "EnchantedPathIAPButtonListener",
    "EndlessTreasureRewardsContent": "EnchantedPathRewardsContent",
    "EndlessTreasureRewardIcon": "EnchantedPathRewardIcon",
    "EndlessTreasureChest": "EnchantedPathChest",
    "EndlessTreasureChestHelper": "EnchantedPathChestHelper",
    "EndlessTreasureShiftAnimationDurationHelper": "EnchantedPathShiftAnimationDurationHelper",
}
PATH_FIELDS = {
    "endlessTreasurePopupCloseButtonObject": "enchantedPathPopupCloseButtonObject",
    "endlessTreasureRewardIcon": "enchantedPathRewardIcon",
    "endlessTreasureRewardChest": "enchantedPathChest",
    "endlessTreasureChestHelper": "enchantedPathChestHelper",
    "EndlessTreasureStepType": "EnchantedPathStepType",
}
PATH_ASSETS = {
    "live_features/endless_treasure/" + old: PATH_DIR + new for old, new in [
        ("EndlessTreasureFreeStep", "EnchantedPathFreeStep"),
        ("EndlessTreasureIAPStep", "EnchantedPathIAPStep"),
        ("EndlessTreasureRewardIcon", "EnchantedPathRewardIcon"),
        ("EndlessTreasureChest", "EnchantedPathChest"),
        ("EndlessTreasureChestHelper", "EnchantedPathChestHelper"),
        ("EndlessTreasureShiftAnimationDurationHelper",
         "EnchantedPathShiftAnimationDurationHelper")]}


def as_path(value, listener=None):
    """A treasure asset or part renamed for the path; `listener` names a step's button field."""
    if isinstance(value, list):
        return [as_path(v, listener) for v in value]
    if not isinstance(value, dict):
        return value
    out = {}
    for key, v in value.items():
        if key == "type" and v in PATH_TYPES:
            v = PATH_TYPES[v]
        elif key == "asset" and v in PATH_ASSETS:
            v = PATH_ASSETS[v]
        elif key == "name" and isinstance(v, str):
            v = v.replace("EndlessTreasure", "EnchantedPath")
        if key == "endlessTreasureButtonListener" and listener:
            key = listener
        out[PATH_FIELDS.get(key, key)] = as_path(v, listener)
    return out


def treasure(name):
    with open(TREASURE + name + ".json") as f:
        return json.load(f)


def enchanted_path():
    name = "Screen_LiveOpsOffers_EnchantedPath"
    write(PATH_DIR + "EnchantedPathRewardIcon", as_path(treasure("EndlessTreasureRewardIcon")))
    write(PATH_DIR + "EnchantedPathChest", as_path(treasure("EndlessTreasureChest")))
    write(PATH_DIR + "EnchantedPathChestHelper", as_path(treasure("EndlessTreasureChestHelper")))
    write(PATH_DIR + "EnchantedPathShiftAnimationDurationHelper",
          as_path(treasure("EndlessTreasureShiftAnimationDurationHelper")))
    write(PATH_DIR + "EnchantedPathFreeStep",
          as_path(treasure("EndlessTreasureFreeStep"), "_enchantedPathFreeButton"))
    write(PATH_DIR + "EnchantedPathIAPStep",
          as_path(treasure("EndlessTreasureIAPStep"), "_enchantedPathIAPButtonListener"))
    with open("assets/popups/views/View_EndlessTreasure3x.json") as f:
        root = as_path(json.load(f))["root"]
    root["name"] = "View_LiveOpsOffers_EnchantedPath"
    fields = root["components"][1]["fields"]
    fields["treasurePopupModelList"] = [
        {"EnchantedPathStepType": 0, "PopupObject": asset(PATH_DIR + "EnchantedPathFreeStep")},
        {"EnchantedPathStepType": 1, "PopupObject": asset(PATH_DIR + "EnchantedPathIAPStep")}]
    panel = root["children"][0]["children"][0]
    for child in panel["children"]:
        if child["name"] == "CloseButton":
            for comp in child["components"]:
                if comp["type"] == "CloseButtonListener":
                    comp["fields"]["popup"] = asset("popups/" + name)
    window(name, "View_LiveOpsOffers_EnchantedPath", root)


def main():
    purchase_complete()
    traditional()
    package_choice("Screen_LiveOpsOffers_ChooseOne", "View_LiveOpsOffers_ChooseOne", "ChooseOne",
                   3, False)
    package_choice("Screen_LiveOpsOffers_PickOneBuyAll", "View_LiveOpsOffers_PickOneBuyAll",
                   "PickOneBuyAll", 4, True)
    growing()
    buy_one_get_two()
    enchanted_path()
    traditional_banner()
    shop_carousel()
    for kind, (label, color) in KINDS.items():
        map_button(kind, label, color)


if __name__ == "__main__":
    main()

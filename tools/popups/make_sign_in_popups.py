#!/usr/bin/env python3
"""Writes the sign-in windows: popups/Popup_SignInFail, Popup_SignInSuccessful and
Popup_SignInDisconnect with their views. Each has its close button at
Popup_Container/Panel/CloseButton. Run from the repository root."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import asset, centre, image, node, ref, stretch, text, write  # noqa: E402
from make_rewarded_campaign_popups import window  # noqa: E402

PANEL_COLOR = (0.15, 0.2, 0.35, 1)

# name: (title, message, close label)
MESSAGES = {
    "SignInFail": ("Sign-in failed", "The sign-in could not be completed. Please try again.",
                   "OK"),
    "SignInSuccessful": ("Signed in", "Your progress is now saved to your account.", "OK"),
    "SignInDisconnect": ("Signed out", "Your progress stays saved on your account.", "OK"),
}


def close_button(popup, label):
    rid = "close_button"
    return node("CloseButton", [
        centre((360, 120), (0, -230)),
        image(sprite="art/atlases/Button", raycast=True),
        {"type": "Button", "fields": {}, "id": rid},
        {"type": "CloseButtonListener",
         "fields": {"_button": ref(rid), "popup": asset("popups/" + popup)}}],
        [node("Label", [stretch(), text(label)])])


def message_popup(name, title, message, label):
    popup = "Popup_" + name
    title_node = node("Title", [centre((700, 110), (0, 220)), text(title)])
    message_node = node("Message", [centre((700, 220), (0, 40)), text(message)])
    panel = node("Panel", [centre((800, 700)), image(PANEL_COLOR, raycast=True)],
                 [title_node, message_node, close_button(popup, label)])
    root = node("View_" + name, [stretch()], [node("Popup_Container", [stretch()], [panel])])
    window(popup, "View_" + name, root)


def main():
    for name, (title, message, label) in MESSAGES.items():
        message_popup(name, title, message, label)


if __name__ == "__main__":
    main()

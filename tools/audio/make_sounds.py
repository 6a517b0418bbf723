#!/usr/bin/env python3
"""Writes the game's own short sounds and the documents that name them.

Every sound of the catalogue gets a small WAV (8 kHz, 8-bit mono): tones, sweeps and noise
bursts, and two short music loops. Event ids are derived from the dictionary and sound
name, so running this again gives the same ids. Writes under assets/audio/:
  <dictionary>/<sound>.wav, bank.json (the middleware's events), GameAudio.json and one
  <dictionary>.json dictionary asset per dictionary.
Run from the repository root: python3 tools/audio/make_sounds.py
"""
import json
import math
import os
import random
import uuid
import wave

RATE = 8000
NAMESPACE = uuid.UUID("6f1d2c3a-8b4e-4f5a-9c7d-2e1b0a9f8c6d")

# dictionary -> [(sound, kind, looped)]
CATALOGUE = {
    "BackgroundSounds": [("mapBackgroundDefaultMusic", "music_map", True),
                         ("gamePlayBackgroundMusic", "music_level", True)],
    "UISounds": [("buttonSound", "click", False), ("NewItemInfoPopup", "chime", False),
                 ("cameraSound", "noise", False), ("tapeStickSound", "noise_short", False),
                 ("mapSliderSlideSound", "sweep_up", False),
                 ("multiplierArrowTick", "tick", False),
                 ("prePlayAdsBeforeAds", "drone", True)],
    "InOutSounds": [("inoutSpawnSound", "sweep_up", False), ("coinSound", "chime", False),
                    ("lifeSound", "chime_low", False), ("starSound", "chime_high", False),
                    ("boosterSound", "chime", False), ("MapButtonInoutJump", "sweep_up", False),
                    ("MapButtonInoutPop", "click", False),
                    ("MapButtonInoutTouch", "tick", False)],
    "GamePlaySounds": [("ObjectClick", "click", False), ("ItemMoveSound", "sweep_up", False),
                       ("ItemMerge", "chime_high", False), ("PlatformTween", "tick", False),
                       ("GoalCollect", "chime", False), ("GoalComplete", "fanfare", False),
                       ("GameWinSound", "fanfare", False), ("HourglassClick", "click", False),
                       ("RocketCharge", "sweep_up", False), ("RocketLaunch", "noise", False),
                       ("RocketHit", "noise_short", False),
                       ("LevelReachChestAppear", "chime", False),
                       ("LevelReachChestOpen", "fanfare", False),
                       ("UndoJobAnimationSound", "sweep_down", False),
                       ("MagnetJobAnimationSound", "sweep_up", False),
                       ("FreezeJobAnimationSound", "chime_high", False),
                       ("MixJobAnimationSound", "noise", False)],
    "WinScreenSounds": [("Win", "fanfare", False), ("WinStars", "chime_high", False),
                        ("Fireworks", "noise", False)],
    "PlayOnSounds": [("PlayOnFail", "sweep_down", False), ("TapToSeeBoardOpen", "sweep_up", False),
                     ("TapToSeeBoardClose", "sweep_down", False),
                     ("PlayOnOutOfSpace", "chime_low", False), ("PlayOnTimeOut", "chime_low", False)],
    "PiggyBankSounds": [("Break", "noise", False), ("CoinIntoPiggy", "chime", False),
                        ("Info", "chime_low", False), ("PadlockUnlock", "click", False),
                        ("Swoosh", "sweep_down", False)],
    "EndlessTreasureSounds": [("InOutAndTick", "tick", False), ("PadlockUnlock", "click", False),
                              ("PadlockWobble", "tick", False), ("x3Blind", "chime", False),
                              ("x6LeavesScatter", "noise_short", False)],
    "BattlePassSounds": [("BattlePassInfo", "chime_low", False),
                         ("BattlePassPurchase", "fanfare", False),
                         ("HomeItemInOutBarLoad", "sweep_up", False),
                         ("InOutAndTick", "tick", False), ("PadlockUnlock", "click", False),
                         ("PadlockWobble", "tick", False), ("StepDonusum", "chime", False)],
    "WinStreakSounds": [("WinStreakAmbiance", "drone", True),
                        ("CameraMovesDown", "sweep_down", False),
                        ("CharacterRise", "sweep_up", False),
                        ("WinStreakCharacterLanding", "noise_short", False),
                        ("WinStreakClaim", "fanfare", False),
                        ("WinStreakInfoPopup", "chime_low", False),
                        ("WinStreakLoseLife", "sweep_down", False)],
    "ConceptSounds": [("conceptCharacterAppearSound", "chime_high", False)],
}


def envelope(i, n, attack=0.01):
    t = i / n
    a = min(1.0, i / max(1, int(attack * RATE)))
    return a * (1.0 - t)


def tone(freqs, seconds, rng, noise=0.0):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        f = freqs[min(len(freqs) - 1, int(len(freqs) * i / n))]
        v = math.sin(2 * math.pi * f * t) * (1 - noise) + (rng.uniform(-1, 1) * noise)
        out.append(v * envelope(i, n))
    return out


def sweep(f0, f1, seconds):
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(i, n))
    return out


def music(notes, beat):
    # A loop that ends where it starts (no click at the seam): each note fades in and out.
    out = []
    per = int(RATE * beat)
    for f in notes:
        for i in range(per):
            fade = math.sin(math.pi * i / per)
            t = i / RATE
            out.append(0.6 * fade * (math.sin(2 * math.pi * f * t) +
                                     0.3 * math.sin(2 * math.pi * 2 * f * t)) / 1.3)
    return out


def samples_for(kind, rng):
    if kind == "click":
        return tone([1200], 0.05, rng, noise=0.2)
    if kind == "tick":
        return tone([2000], 0.03, rng)
    if kind == "chime":
        return tone([880, 1320], 0.18, rng)
    if kind == "chime_low":
        return tone([440, 660], 0.2, rng)
    if kind == "chime_high":
        return tone([1320, 1760], 0.16, rng)
    if kind == "fanfare":
        return tone([523, 659, 784, 1047], 0.4, rng)
    if kind == "noise":
        return tone([200], 0.25, rng, noise=0.9)
    if kind == "noise_short":
        return tone([300], 0.08, rng, noise=0.9)
    if kind == "sweep_up":
        return sweep(400, 1400, 0.15)
    if kind == "sweep_down":
        return sweep(1200, 300, 0.2)
    if kind == "drone":
        return music([220, 233], 0.25)
    if kind == "music_map":
        return music([262, 330, 392, 330], 0.25)
    if kind == "music_level":
        return music([294, 370, 440, 494], 0.2)
    raise ValueError(kind)


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 100 * s))) for s in samples))


def main():
    root = os.path.join("assets", "audio")
    rng = random.Random(7)
    events, dictionaries = [], {}
    for dictionary, sounds in CATALOGUE.items():
        os.makedirs(os.path.join(root, dictionary), exist_ok=True)
        entries = {}
        for sound, kind, looped in sounds:
            event_id = str(uuid.uuid5(NAMESPACE, dictionary + "/" + sound))
            file = "audio/%s/%s.wav" % (dictionary, sound)
            write_wav(os.path.join("assets", file), samples_for(kind, rng))
            events.append({"id": event_id, "name": dictionary + "/" + sound, "file": file,
                           "loop": looped, "fadeOutMs": 400 if looped else 100})
            entries[sound] = {"guid": event_id}
        dictionaries[dictionary] = entries
        with open(os.path.join(root, dictionary + ".json"), "w") as f:
            json.dump({"type": "MiddlewareAudioDictionary",
                       "fields": {"soundDictionary": entries}}, f, indent=2)
            f.write("\n")
    with open(os.path.join(root, "bank.json"), "w") as f:
        json.dump({"events": events}, f, indent=2)
        f.write("\n")
    with open(os.path.join(root, "GameAudio.json"), "w") as f:
        json.dump({"type": "GameAudio", "fields": {"audioListDictionary": {
            d: {"asset": "audio/" + d} for d in CATALOGUE}}}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the menu scene (content/scenes/menu.json) and the prefabs of the mode menu, gun selection,
home, settings, rating, remove-ads, win, lose and no-connection screens
(content/prefabs/screens/<Class>.json) from one description, so their look stays consistent. The
tutorial screen has its own generator, tools/content/make_tutorial_prefab.py.

Run from the repository root: python3 tools/content/make_menu_screens.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = "ui/menus/"

BRASS = "#d9b45a"
BRASS_DARK = "#8a6a22"
INK = "#1b1d21"
LIGHT = "#eef0f2"
GREY = "#9aa3ad"
SLATE = "#2b3038"
STEEL = "#3a414b"
GREEN = "#3aa35b"
RED = "#c65f4f"

CENTER = ([0.5, 0.5], [0.5, 0.5])
FULL = ([0, 0], [1, 1])


def rect(anchors=CENTER, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"class": "RectTransform", "fields": {
        "anchorMin": list(anchors[0]), "anchorMax": list(anchors[1]), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def obj(name, rt, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [rt] + list(components)
    if children:
        o["children"] = list(children)
    return o


# Rounded art drawn nine-sliced (sprite pixels kept at each end), so corners stay round at any size.
SLICES = {"pill": [62, 62], "panel": [46, 46], "card": [38, 38], "gun_card": [26, 26]}


def image(sprite=None, color="#ffffff", raycast=True, **extra):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = ART + sprite if "/" not in sprite else sprite
        if sprite in SLICES:
            f["sliceBorder"] = SLICES[sprite]
    f.update(extra)
    return {"class": "Image", "fields": f}


def text(value, size=36, color=LIGHT, bold=False, align="MiddleCenter", **extra):
    f = {"text": value, "fontSize": size, "color": color, "bold": bold, "alignment": align}
    f.update(extra)
    return {"class": "Text", "fields": f}


def button(path, listeners=(), interactable=True):
    f = {"targetGraphic": path + "#Image", "interactable": interactable}
    if listeners:
        f["onClick"] = [{"target": t, "method": m} for t, m in listeners]
    return {"class": "Button", "fields": f}


def label(name, value, size=40, color=INK, bold=True, pos=(0, 0), box=FULL, size_box=(0, 0)):
    return obj(name, rect(box, pos, size_box), [text(value, size, color, bold)])


def pill_button(name, path, caption, pos, listeners=(), color=BRASS, size=(440, 124), caption_color=INK,
                anchors=CENTER, interactable=True, caption_size=44):
    return obj(name, rect(anchors, pos, size), [image("pill", color), button(path, listeners, interactable)],
               [label("Label", caption, caption_size, caption_color)])


def round_button(name, path, icon, pos, listeners=(), anchors=CENTER, color=STEEL, size=120, icon_color=LIGHT):
    return obj(name, rect(anchors, pos, (size, size)), [image("round", color), button(path, listeners)],
               [obj("Icon", rect(FULL, (0, 0), (-size * 0.45, -size * 0.45)), [image(icon, icon_color, False)])])


def background():
    return obj("Background", rect(FULL, (0, 0), (0, 0)), [image("menu_bg", "#ffffff", True)])


def dim():
    # Takes the touches meant for what lies under the popup.
    return obj("Dim", rect(FULL, (0, 0), (0, 0)), [image(None, "#000000b0", True)])


def screen_root(cls, fields, children, extra_components=(), active=True):
    comps = [{"class": "CanvasGroup"}] + list(extra_components)
    comps.append({"class": cls, "fields": fields})
    return obj(cls, rect(FULL, (0, 0), (0, 0)), comps, children, active)


def popup_title(value, y=300, color=INK):
    return obj("Title", rect(CENTER, (0, y), (900, 90)), [text(value, 56, color, True)])


def write(rel, doc):
    path = os.path.join(ROOT, "content", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- the menu scene

def mode_card(name, title, sub, icon, x, handler, extra=()):
    path = "Canvas/" + name
    # 560 tall, its top under the subtitle even on the shortest canvas (935 units at 21:9).
    return obj(name, rect(CENTER, (x, -60), (560, 560)), [image("card", "#2f353e"), button(path, [("ScreenMenu#ScreenMenu", handler)])], [
        obj("Glow", rect(CENTER, (0, 100), (400, 240)), [image("round", BRASS + "30", False)]),
        obj("Icon", rect(CENTER, (0, 100), (340, 220)), [image(icon, BRASS, False)]),
        obj("Title", rect(CENTER, (0, -90), (520, 80)), [text(title, 56, LIGHT, True)]),
        obj("Sub", rect(CENTER, (0, -155), (500, 50)), [text(sub, 30, GREY)]),
        obj("Play", rect(CENTER, (0, -200), (300, 4)), [image(None, BRASS, False)]),
        *extra,
    ])


def machine_lock():
    # Part of the machine-gun card, so its hint sits inside the card; while it shows, the menu makes
    # the card's button not interactable (a child cannot take its parent's touches).
    return obj("MachineLock", rect(FULL, (0, 0), (0, 0)), [image("card", "#0b0c0eb8", True)], [
        obj("Icon", rect(CENTER, (0, 100), (150, 150)), [image("icon_lock", BRASS, False)]),
        obj("Hint", rect(CENTER, (0, -228), (500, 64)), [image("pill", "#0b0c0ef0", False)], [
            obj("Label", rect(FULL, (0, 0), (-30, 0)), [text(
                "Win every handgun challenge piece to unlock", 24, BRASS, True, wrap=True)])]),
    ])


def menu_scene():
    with open(os.path.join(ROOT, "content/scenes/menu.json"), encoding="utf-8") as f:
        old = json.load(f)
    data_manager = next(o for o in old["objects"] if o["name"] == "DataManager")
    canvas = obj("Canvas", {"class": "RectTransform"}, [
        {"class": "Canvas", "fields": {"referenceResolution": [1920, 1080], "scaleMode": "Expand",
                                       "matchWidthOrHeight": 0.5}}], [
        background(),
        obj("Title", rect(([0.5, 1], [0.5, 1]), (0, -105), (1400, 130)), [text("BRASSLYN", 120, BRASS, True)]),
        obj("Subtitle", rect(([0.5, 1], [0.5, 1]), (0, -200), (1400, 56)), [text("Choose how you want to shoot", 38, GREY)]),
        mode_card("HandgunCard", "HANDGUNS", "Pistols, revolvers, derringers", "icon_handgun", -320, "OnGun4Mode"),
        mode_card("MachineCard", "MACHINE GUNS", "Rifles and belt-fed guns", "icon_machinegun", 320, "OnGun8Mode",
                  [machine_lock()]),
        obj("Footer", rect(([0.5, 0], [0.5, 0]), (0, 50), (1400, 50)), [text("Tap a mode to start", 28, "#6f7782")]),
    ])
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"class": "Camera", "fields": {"orthographicSize": 5, "referenceAspect": 1.7778, "backgroundColor": "#121417"}}]},
        data_manager,
        {"name": "ScreenMenu", "components": [{"class": "ScreenMenu", "fields": {
            "handGunBtn": "Canvas/HandgunCard#Image", "machineGunbtn": "Canvas/MachineCard#Image",
            "lockPanel": "Canvas/MachineCard/MachineLock"}}]},
        canvas,
    ]}


# ---------------------------------------------------------------- gun selection

def screen_select():
    me = ".#ScreenSelect"
    # Everything inside 1660x930, the smallest canvas (a 4:3 or a 21:9 window); the info column stays
    # under the title on the shortest canvas.
    info = obj("Info", rect(CENTER, (560, 125), (520, 422)),
               [{"class": "LayoutGroup", "fields": {"axis": "Vertical", "spacing": 6, "alignment": 0}}], [
        obj("FirstName", rect(CENTER, (0, 0), (560, 96)), [text("GLOCK", 84, BRASS, True, "MiddleLeft")]),
        obj("Name", rect(CENTER, (0, 0), (560, 60)), [text("Glock 17", 44, LIGHT, False, "MiddleLeft")]),
        obj("Gap", rect(CENTER, (0, 0), (560, 10))),
        obj("OriginCaption", rect(CENTER, (0, 0), (560, 40)), [text("MADE BY", 26, GREY, True, "MiddleLeft")]),
        obj("Origin", rect(CENTER, (0, 0), (560, 90)), [text("Manufacturer", 34, LIGHT, False, "UpperLeft", wrap=True)]),
        obj("YearCaption", rect(CENTER, (0, 0), (560, 40)), [text("INTRODUCED", 26, GREY, True, "MiddleLeft")]),
        obj("Year", rect(CENTER, (0, 0), (560, 50)), [text("1982", 34, LIGHT, False, "MiddleLeft")]),
    ])
    carousel = obj("Carousel", rect(CENTER, (-320, 70), (920, 500)), [image("stage", "#39404a", False)], [
        obj("Gun", rect(CENTER, (0, 10), (620, 360)), [image(None, "#ffffff", False)]),
        obj("Lock", rect(FULL, (0, 0), (0, 0)), [image("stage", "#0b0c0ec8", False)], [
            obj("Icon", rect(CENTER, (0, 60), (150, 150)), [image("icon_lock", BRASS, False)]),
            obj("Ads", rect(CENTER, (30, -150), (700, 70)), [text("Watch ads to unlock (0/3)", 36, LIGHT, True)]),
            obj("Play", rect(CENTER, (-330, -150), (64, 64)), [image("icon_play", BRASS, False)]),
        ]),
        obj("UnlockPanel", rect(([1, 1], [1, 1]), (-150, -50), (260, 60)), [image("pill", BRASS + "e0", False)], [
            obj("Icon", rect(([0, 0.5], [0, 0.5]), (40, 0), (44, 44)), [image("icon_piece", INK, False)]),
            obj("Label", rect(FULL, (24, 0), (-48, 0)), [text("PIECE TO WIN", 26, INK, True)]),
        ], active=False),
        round_button("BtnBack", "Carousel/BtnBack", "arrow_left", (-375, 0), color=BRASS, icon_color=INK, size=130),
        round_button("BtnNext", "Carousel/BtnNext", "arrow_right", (375, 0), color=BRASS, icon_color=INK, size=130),
    ])
    gun_list = obj("List", rect(([0, 0], [1, 0]), (0, 140), (-120, 230)),
                   [image(None, "#00000040", True), {"class": "ScrollList", "fields": {"content": "List/Content#RectTransform",
                                                                                      "horizontal": True}}], [
        obj("Content", rect(([0, 0], [0, 1]), (0, 0), (100, 0), pivot=(0, 0.5)),
            [{"class": "LayoutGroup", "fields": {"axis": "Horizontal", "spacing": 22, "padding": [16, 15, 16, 15],
                                                 "fitContent": True}}]),
    ])
    children = [
        background(),
        round_button("BtnMenu", "BtnMenu", "icon_home", (90, -80), anchors=([0, 1], [0, 1])),
        obj("Title", rect(([0.5, 1], [0.5, 1]), (0, -80), (1200, 90)), [text("CHOOSE YOUR HANDGUN", 56, LIGHT, True)]),
        round_button("BtnSetting", "BtnSetting", "icon_gear", (-90, -80), [(me, "OnBtnSettingClick")], anchors=([1, 1], [1, 1])),
        carousel,
        info,
        pill_button("BtnSelect", "BtnSelect", "SELECT", (560, -152), size=(440, 120), caption_size=50),
        gun_list,
    ]
    fields = {"cvGroup": ".#CanvasGroup", "btnSelect": "BtnSelect#Button", "btnBack": "Carousel/BtnBack#Button",
              "btnNext": "Carousel/BtnNext#Button", "btnMenu": "BtnMenu#Button", "firstName": "Info/FirstName#Text",
              "tmpName": "Info/Name#Text", "tmpOrigin": "Info/Origin#Text", "tmpYear": "Info/Year#Text",
              "imgGun": "Carousel/Gun#Image", "objLock": "Carousel/Lock", "tmpAds": "Carousel/Lock/Ads#Text",
              "rooTf": "Info#RectTransform", "unlockPanel": "Carousel/UnlockPanel",
              "content": "List/Content#RectTransform", "itemTemplate": "prefab:screens/HandGunItem"}
    return screen_root("ScreenSelect", fields, children)


def hand_gun_item():
    return obj("HandGunItem", rect(CENTER, (0, 0), (260, 200)), [
        image("gun_card", "#4a525d"), button(".", [(".#HandGunItem", "OnItemClick")]),
        {"class": "HandGunItem", "fields": {"gunImage": "GunImage#Image", "txtGunName": "Name#Text",
                                            "machinePiece": "Piece", "objectLock": "Lock",
                                            "objSelected": "Selected"}}], [
        # A brass glaze over the card's face, under its picture and name.
        obj("Selected", rect(FULL, (0, 0), (0, 0)), [image("gun_card", BRASS + "70", False)], active=False),
        obj("GunImage", rect(CENTER, (0, 22), (220, 120)), [image(None, "#ffffff", False)]),
        obj("Name", rect(([0, 0], [1, 0]), (0, 30), (-16, 44)), [text("Glock 17", 22, LIGHT, True)]),
        obj("Lock", rect(CENTER, (0, 22), (236, 136)), [image("gun_card", "#0b0c0e90", False)], [
            obj("Icon", rect(CENTER, (0, 0), (80, 80)), [image("icon_lock", BRASS, False)]),
        ]),
        obj("Piece", rect(([0, 1], [0, 1]), (34, -34), (48, 48)), [image("icon_piece", BRASS, False)]),
    ])


# ---------------------------------------------------------------- home

def screen_home():
    me = ".#ScreenHome"
    children = [
        background(),
        obj("Title", rect(CENTER, (0, 260), (1400, 160)), [text("BRASSLYN", 130, BRASS, True)]),
        obj("Sub", rect(CENTER, (0, 160), (1400, 60)), [text("Handgun range", 40, GREY)]),
        pill_button("BtnSelect", "BtnSelect", "CHOOSE A GUN", (0, -20), [(me, "OnBtnSelectClick")], size=(560, 140), caption_size=52),
        pill_button("BtnNoAds", "BtnNoAds", "NO ADS", (0, -190), [(me, "OnBtnNoAdsClick")], color=STEEL, caption_color=LIGHT),
        round_button("BtnSetting", "BtnSetting", "icon_gear", (-90, -80), [(me, "OnBtnSettingClick")], anchors=([1, 1], [1, 1])),
    ]
    animator = {"class": "UiAnimator", "fields": {"animations": "ui/animations",
                                                   "states": {"HomeShow": "fade_in", "HomeHide": "fade_out"}}}
    return screen_root("ScreenHome", {"cvGroup": ".#CanvasGroup", "uiAnimator": ".#UiAnimator"}, children, [animator])


# ---------------------------------------------------------------- settings, rating, remove ads

def switch_row(name, caption, x, y, handler):
    base = "Panel/" + name
    return obj(name, rect(CENTER, (x, y), (460, 100)), [], [
        obj("Label", rect(([0, 0.5], [0, 0.5]), (140, 0), (280, 90)), [text(caption, 30, LIGHT, True, "MiddleLeft")]),
        obj("Switch", rect(([1, 0.5], [1, 0.5]), (-80, 0), (160, 84)),
            [image("switch_on"), button(base + "/Switch", [(".#PopupSetting", handler)])]),
    ])


def popup_setting():
    me = ".#PopupSetting"
    rows = [("Haptic", "Vibration", -270, 250, "OnBtnHapticClick"),
            ("Infinity", "Infinite ammo", -270, 130, "OnBtnInfinityClick"),
            ("Flash", "Flash", -270, 10, "OnBtnFlashClick"),
            ("Effect", "Muzzle effect", 270, 250, "OnBtnEffectClick"),
            ("Music", "Music", 270, 130, "OnBtnMusicClick")]
    # Comfort: how the shots flash the screen, and less movement on screen.
    screen_flash = obj("ScreenFlash", rect(CENTER, (0, -110), (1000, 100)), [], [
        obj("Label", rect(([0, 0.5], [0, 0.5]), (230, 0), (460, 90)), [text("Screen flash", 30, LIGHT, True, "MiddleLeft")]),
        pill_button("Choice", "Panel/ScreenFlash/Choice", "Limited", (-150, 0), [(me, "OnBtnScreenFlashClick")],
                    color=STEEL, size=(300, 90), caption_color=LIGHT, anchors=([1, 0.5], [1, 0.5]), caption_size=32),
    ])
    # Recorded play: starts the game again with a recording on (see game/base/record_play.h).
    record_play = obj("RecordPlay", rect(CENTER, (0, -230), (1000, 100)), [], [
        obj("Label", rect(([0, 0.5], [0, 0.5]), (230, 0), (460, 90)), [text("Record play", 30, LIGHT, True, "MiddleLeft")]),
        pill_button("Choice", "Panel/RecordPlay/Choice", "RECORD", (-150, 0), [(me, "OnBtnRecordPlayClick")],
                    color=STEEL, size=(300, 90), caption_color=LIGHT, anchors=([1, 0.5], [1, 0.5]), caption_size=32),
    ])
    # Dark, as the in-game popups it opens among.
    panel = obj("Panel", rect(CENTER, (0, 0), (1100, 980)), [image("panel", SLATE)], [
        popup_title("SETTINGS", 428, LIGHT),
        round_button("BtnClose", "Panel/BtnClose", "icon_close", (-70, -62), anchors=([1, 1], [1, 1]), color=RED, size=100),
        *[switch_row(n, c, x, y, h) for n, c, x, y, h in rows],
        pill_button("BtnShare", "Panel/BtnShare", "SHARE", (-250, -380), [(me, "OnBtnShareClick")], color=STEEL, caption_color=LIGHT),
        pill_button("BtnRate", "Panel/BtnRate", "RATE US", (250, -380), [(me, "OnBtnRateClick")]),
        switch_row("ReducedMotion", "Reduced motion", 270, 10, "OnBtnReducedMotionClick"),
        screen_flash,
        record_play,
    ])
    ui = "ui/menus/"
    fields = {"canvasGroup": ".#CanvasGroup", "objBtnRateUs": "Panel/BtnRate",
              "imgHaptic": "Panel/Haptic/Switch#Image", "imgInfinity": "Panel/Infinity/Switch#Image",
              "imgFlash": "Panel/Flash/Switch#Image", "imgEffect": "Panel/Effect/Switch#Image",
              "imgMusic": "Panel/Music/Switch#Image", "btnClose": "Panel/BtnClose#Button", "tfPanel": "Panel#RectTransform",
              "imgReducedMotion": "Panel/ReducedMotion/Switch#Image",
              "txtScreenFlash": "Panel/ScreenFlash/Choice/Label#Text",
              "txtRecordPlay": "Panel/RecordPlay/Choice/Label#Text"}
    for key in ("Haptic", "Infinity", "Flash", "Effect", "Music", "ReducedMotion"):
        fields["spriteOn" + key] = ui + "switch_on"
        fields["spriteOff" + key] = ui + "switch_off"
    root = screen_root("PopupSetting", fields, [dim(), panel])
    # Music starts muted in every scene that holds this popup: its switch starts off.
    panel["children"][6]["children"][1]["components"][1]["fields"]["sprite"] = ui + "switch_off"
    # Infinity starts off too, and so does reduced motion until the popup reads the setting.
    panel["children"][3]["children"][1]["components"][1]["fields"]["sprite"] = ui + "switch_off"
    panel["children"][9]["children"][1]["components"][1]["fields"]["sprite"] = ui + "switch_off"
    return root


def rate_us():
    stars = [obj("Star%d" % k, rect(CENTER, (-300 + 150 * k, 10), (128, 128)),
                 [image("star_silver"), button("Panel/Star%d" % k)]) for k in range(5)]
    panel = obj("Panel", rect(CENTER, (0, 0), (1000, 640)), [image("panel")], [
        popup_title("ENJOYING BRASSLYN?", 250),
        obj("Sub", rect(CENTER, (0, 150), (900, 60)), [text("Tap a star to rate the game", 36, "#5a616b")]),
        *stars,
        # The way out without rating; the back key does the same.
        pill_button("BtnNotNow", "Panel/BtnNotNow", "NOT NOW", (-250, -200), [(".#RateUs", "OnBtnNotNowClick")],
                    color=STEEL, caption_color=LIGHT),
        pill_button("BtnRate", "Panel/BtnRate", "RATE", (250, -200), interactable=False),
    ])
    fields = {"canvasGroup": ".#CanvasGroup",
              "btnArray": ["Panel/Star%d#Button" % k for k in range(5)],
              "imgArray": ["Panel/Star%d#Image" % k for k in range(5)],
              "goldStar": "ui/menus/star_gold", "silverStar": "ui/menus/star_silver", "btnRate": "Panel/BtnRate#Button"}
    return screen_root("RateUs", fields, [dim(), panel])


def popup_remove_ads():
    me = ".#PopupRemoveAds"
    content = obj("Content", rect(CENTER, (0, 0), (1000, 640)), [image("panel")], [
        popup_title("REMOVE ADS", 250),
        obj("Icon", rect(CENTER, (0, 100), (150, 100)), [image("icon_play", RED, False)]),
        obj("Cross", rect(CENTER, (0, 100), (170, 170)), [image("icon_close", INK, False)]),
        obj("Body", rect(CENTER, (0, -40), (860, 110)), [text("Shoot without interruptions: no banners, no breaks.", 36, "#5a616b", wrap=True)]),
        pill_button("BtnRemoveAds", "Content/BtnRemoveAds", "REMOVE ADS", (-230, -210), [(me, "OnBtnRemoveAdsClick")]),
        pill_button("BtnAdsHome", "Content/BtnAdsHome", "NOT NOW", (230, -210), [(me, "OnBtnCloseClick")], color=STEEL, caption_color=LIGHT),
    ])
    fields = {"canvasGroup": ".#CanvasGroup", "tfContent": "Content#RectTransform",
              "btnRemoveAds": "Content/BtnRemoveAds#Button", "btnAdsHome": "Content/BtnAdsHome#Button"}
    return screen_root("PopupRemoveAds", fields, [dim(), content])


def level_popup(cls, title, colour, buttons):
    panel = obj("Panel", rect(CENTER, (0, 0), (1000, 600)), [image("panel")], [
        popup_title(title, 220),
        obj("Bar", rect(CENTER, (0, 150), (300, 8)), [image(None, colour, False)]),
        *[pill_button(n, "Panel/" + n, c, (x, -150), [(".#" + cls, h)], color=col, caption_color=cc)
          for n, c, x, h, col, cc in buttons],
    ])
    return screen_root(cls, {"canvasGroup": ".#CanvasGroup"}, [dim(), panel])


def popup_internet_connection():
    panel = obj("Panel", rect(CENTER, (0, 0), (1000, 640)), [image("panel")], [
        obj("Icon", rect(CENTER, (0, 170), (160, 160)), [image("icon_wifi_off", RED, False)]),
        obj("Title", rect(CENTER, (0, 40), (900, 80)), [text("NO INTERNET CONNECTION", 50, INK, True)]),
        obj("Body", rect(CENTER, (0, -60), (860, 110)), [text(
            "Rewards need a connection. Turn on Wi-Fi or mobile data; this closes by itself once you are online.",
            32, "#5a616b", wrap=True)]),
        pill_button("BtnOk", "Panel/BtnOk", "WI-FI SETTINGS", (0, -210), size=(520, 124)),
    ])
    return obj("PopupInternetConnection", rect(FULL, (0, 0), (0, 0)), [
        {"class": "CanvasGroup"},
        {"class": "PopupInternetConnection", "fields": {"btnOk": "Panel/BtnOk#Button"}}], [dim(), panel], active=False)


def main():
    write("scenes/menu.json", menu_scene())
    prefabs = {
        "ScreenSelect": screen_select(),
        "HandGunItem": hand_gun_item(),
        "ScreenHome": screen_home(),
        "PopupSetting": popup_setting(),
        "RateUs": rate_us(),
        "PopupRemoveAds": popup_remove_ads(),
        "PopupWin": level_popup("PopupWin", "LEVEL COMPLETE", GREEN,
                                [("BtnNext", "NEXT", 0, "OnBtnNextClick", BRASS, INK)]),
        "PopupLose": level_popup("PopupLose", "LEVEL FAILED", RED,
                                 [("BtnReplay", "REPLAY", -230, "OnBtnReplayClick", BRASS, INK),
                                  ("BtnHome", "HOME", 230, "OnBtnHomeClick", STEEL, LIGHT)]),
        "PopupInternetConnection": popup_internet_connection(),
    }
    for name, doc in prefabs.items():
        write("prefabs/screens/%s.json" % name, doc)


if __name__ == "__main__":
    main()

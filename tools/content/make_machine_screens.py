#!/usr/bin/env python3
"""Writes the machine-gun scene (content/scenes/machinegun.json) and the prefabs of its screens and
popups (content/prefabs/machinescreens/<Class>.json): gun selection with its list card and preview,
the in-game screen with its shooting panel and fire button, home, the mode's settings, remove-ads,
win and lose popups. The look follows the handgun scene's menus (make_menu_screens.py) and in-game
screen (make_ingame_prefabs.py); their helpers are used here.

Run from the repository root: python3 tools/content/make_machine_screens.py
Reference layout 1920x1080; everything stays inside 1660x930, the smallest canvas (a 4:3 or a 21:9
window)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_menu_screens as mm  # noqa: E402
from make_menu_screens import (BRASS, CENTER, FULL, GREY, INK, LIGHT, RED, STEEL, GREEN, background, button,  # noqa: E402
                               dim, image, label, obj, pill_button, popup_title, rect, round_button, screen_root,
                               text)

ROOT = mm.ROOT
OUT = "prefabs/machinescreens/"
PREFAB = "machinescreens/"
IG = "ui/ingame/"
MC = "ui/machine/"
GLASS = "#121419a0"          # dark glass behind in-game controls
PANEL = "#1f2329f5"


def write(rel, doc):
    mm.write(rel, doc)


def in_game_button(name, path, art, listeners=(), caption=None, anchors=CENTER, pos=(0, 0), size=136):
    """A round plate with a brass icon and a caption under it, as on the handgun shooting view."""
    children = [obj("Icon", rect(CENTER, (0, 0), (int(size * 0.6), int(size * 0.6))), [image(IG + art, "#f0b040", False)])]
    if caption:
        children.append(obj("Label", rect(CENTER, (0, -size / 2 - 28), (220, 44)), [text(caption, 28, "#f4f4f4")]))
    return obj(name, rect(anchors, pos, (size, size)), [image(IG + "plate_off"), button(path, listeners)], children)


# ---------------------------------------------------------------- gun selection

def screen_select():
    me = ".#McScreenSelect"
    info = obj("Info", rect(CENTER, (530, 135), (500, 412)),
               [{"class": "LayoutGroup", "fields": {"axis": "Vertical", "spacing": 6, "alignment": 0}}], [
        obj("FirstName", rect(CENTER, (0, 0), (500, 96)), [text("AK", 84, BRASS, True, "MiddleLeft")]),
        obj("Name", rect(CENTER, (0, 0), (500, 60)), [text("AK-47", 44, LIGHT, False, "MiddleLeft")]),
        obj("Gap", rect(CENTER, (0, 0), (500, 10))),
        obj("OriginCaption", rect(CENTER, (0, 0), (500, 40)), [text("MADE BY", 26, GREY, True, "MiddleLeft")]),
        obj("Origin", rect(CENTER, (0, 0), (500, 80)), [text("Manufacturer", 34, LIGHT, False, "UpperLeft", wrap=True)]),
        obj("YearCaption", rect(CENTER, (0, 0), (500, 40)), [text("INTRODUCED", 26, GREY, True, "MiddleLeft")]),
        obj("Year", rect(CENTER, (0, 0), (500, 50)), [text("1949", 34, LIGHT, False, "MiddleLeft")]),
    ])
    carousel = obj("Carousel", rect(CENTER, (-290, 80), (960, 480)), [image("stage", "#39404a", False)], [
        obj("PreviewHolder", rect(CENTER, (0, 10), (720, 260))),
        obj("Lock", rect(FULL, (0, 0), (0, 0)), [image("stage", "#0b0c0ec8", False)], [
            obj("Icon", rect(CENTER, (0, 60), (150, 150)), [image("icon_lock", BRASS, False)]),
            obj("Ads", rect(CENTER, (30, -80), (720, 70)), [text("Watch ads to unlock (0/3)", 40, LIGHT, True)]),
            obj("Play", rect(CENTER, (-360, -80), (70, 70)), [image("icon_play", BRASS, False)]),
        ]),
        round_button("BtnBack", "Carousel/BtnBack", "arrow_left", (-455, 0), color=BRASS, icon_color=INK, size=130),
        round_button("BtnNext", "Carousel/BtnNext", "arrow_right", (455, 0), color=BRASS, icon_color=INK, size=130),
    ])
    gun_list = obj("List", rect(([0, 0], [1, 0]), (0, 135), (-120, 220)),
                   [image(None, "#00000040", True),
                    {"class": "ScrollList", "fields": {"content": "List/Content#RectTransform", "horizontal": True}}], [
        obj("Content", rect(([0, 0], [0, 1]), (0, 0), (100, 0), pivot=(0, 0.5)),
            [{"class": "LayoutGroup", "fields": {"axis": "Horizontal", "spacing": 22, "padding": [16, 12, 16, 12],
                                                 "fitContent": True}}]),
    ])
    children = [
        background(),
        round_button("BtnBackToMenu", "BtnBackToMenu", "icon_home", (90, -80), anchors=([0, 1], [0, 1])),
        obj("Title", rect(([0.5, 1], [0.5, 1]), (0, -80), (1200, 90)), [text("CHOOSE YOUR MACHINE GUN", 56, LIGHT, True)]),
        round_button("BtnSetting", "BtnSetting", "icon_gear", (-90, -80), [(me, "OnBtnSettingClick")],
                     anchors=([1, 1], [1, 1])),
        carousel,
        info,
        pill_button("BtnSelect", "BtnSelect", "SELECT", (530, -150), size=(460, 124), caption_size=50),
        gun_list,
    ]
    fields = {"cvGroup": ".#CanvasGroup", "btnSelect": "BtnSelect#Button", "btnBack": "Carousel/BtnBack#Button",
              "btnNext": "Carousel/BtnNext#Button", "btnSetting": "BtnSetting#Button",
              "btnBackToMenu": "BtnBackToMenu#Button", "firstName": "Info/FirstName#Text", "tmpName": "Info/Name#Text",
              "tmpOrigin": "Info/Origin#Text", "tmpYear": "Info/Year#Text", "tmpAds": "Carousel/Lock/Ads#Text",
              "objLock": "Carousel/Lock", "rooTf": "Info#RectTransform", "objSpriteTf": "Carousel/PreviewHolder",
              "previewTemplate": "prefab:" + PREFAB + "McPreview",
              "content": "List/Content#RectTransform", "itemTemplate": "prefab:" + PREFAB + "MachineGunItem"}
    return screen_root("McScreenSelect", fields, children)


def preview():
    # Stands in for a record's own preview object: the catalogue picture, or a plain silhouette.
    return obj("McPreview", rect(FULL, (0, 0), (0, 0)), [image(MC + "preview", "#e6e8eb", False)])


def machine_gun_item():
    return obj("MachineGunItem", rect(CENTER, (0, 0), (260, 196)), [
        image("gun_card", "#4a525d"), button(".", [(".#MachineGunItem", "OnItemClick")]),
        {"class": "MachineGunItem", "fields": {"gunObject": "GunImage#Image", "txtGunName": "Name#Text",
                                               "objectLock": "Lock"}}], [
        obj("GunImage", rect(CENTER, (0, 22), (224, 80)), [image(None, "#ffffff", False)]),
        obj("Name", rect(([0, 0], [1, 0]), (0, 30), (-16, 44)), [text("AK-47", 22, LIGHT, True)]),
        obj("Lock", rect(CENTER, (0, 22), (236, 132)), [image("gun_card", "#0b0c0e90", False)], [
            obj("Icon", rect(CENTER, (0, 0), (80, 80)), [image("icon_lock", BRASS, False)]),
        ]),
    ])


# ---------------------------------------------------------------- in-game screen

def screen_in_game():
    me = ".#McScreenInGame"
    hud = "Shoot#McInGameShoot"
    weather_buttons = [("BtnRain", "rain", "OnBtnRainClick"), ("BtnSmoke", "fog", "OnBtnSmokeClick"),
                       ("BtnSnow", "snow", "OnBtnSnownClick")]
    weather_path = "Shoot/Group/WeatherPanel"
    # Slides in from the right edge: shown at anchored x 0, hidden at x = its width.
    weather = obj("WeatherPanel", rect(([1, 0.5], [1, 0.5]), (470, 0), (470, 170), pivot=(1, 0.5)),
                  [image(IG + "bar", GLASS, True),
                   {"class": "CamEffect", "fields": {
                       "imgRain": weather_path + "/BtnRain#Image", "imgSmoke": weather_path + "/BtnSmoke#Image",
                       "imgSnow": weather_path + "/BtnSnow#Image", "spriteRainNormal": IG + "plate_off",
                       "spriteSelect": IG + "plate_on"}}],
                  [in_game_button(n, weather_path + "/" + n, art, [(weather_path + "#CamEffect", h)],
                                  pos=(-150 + i * 145, 0), size=124)
                   for i, (n, art, h) in enumerate(weather_buttons)])
    # Home and settings stay while zoomed, as on the handgun screen; the rest of the controls go.
    header = obj("Header", rect(FULL, (0, 0), (0, 0)), [], [
        in_game_button("BtnHome", "Shoot/Header/BtnHome", "home", [(me, "OnBtnHomeClick")], "Home",
                       ([0, 1], [0, 1]), (100, -100), 120),
        in_game_button("BtnSetting", "Shoot/Header/BtnSetting", "gear", [(me, "OnBtnSettingClick")], "Settings",
                       ([0, 1], [0, 1]), (250, -100), 120),
        in_game_button("BtnSeeThrough", "Shoot/Header/BtnSeeThrough", "see_through",
                       [("Shoot/SeeThrough#SeeThroughView", "OnBtnSeeThroughClick")], "See inside",
                       ([0, 1], [0, 1]), (400, -100), 120),
    ])
    # The see-through view's free area: below the top row of buttons and their captions; labels keep
    # clear of the rounds counter, the fire button and its hint.
    see = obj("SeeThrough", rect(FULL, (0, -110), (-40, -260)), [{"class": "SeeThroughView", "fields": {
        "keepOut": ["Shoot/Rounds#RectTransform", "Shoot/BtnShoot#RectTransform", "Shoot/FireHint#RectTransform"],
        "imgButton": "Shoot/Header/BtnSeeThrough#Image", "spriteOn": IG + "plate_on", "spriteOff": IG + "plate_off",
        "spriteOutline": IG + "outline", "spriteLabel": IG + "bar", "spriteDot": "ui/circle"}}])
    group = obj("Group", rect(FULL, (0, 0), (0, 0)), [], [
        in_game_button("BtnWeather", "Shoot/Group/BtnWeather", "cloud", [(me, "OnBtnWeatherClick")], "Weather",
                       ([1, 1], [1, 1]), (-410, -100), 120),
        in_game_button("BtnShake", "Shoot/Group/BtnShake", "shake", [], "Shake", ([1, 1], [1, 1]), (-260, -100), 120),
        weather,
    ])
    zoom = in_game_button("BtnZoom", "Shoot/BtnZoom", "zoom_in", [(hud, "OnBtnZoomClick")], "Zoom",
                          ([1, 1], [1, 1]), (-110, -100), 120)
    rounds = obj("Rounds", rect(([0, 0], [0, 0]), (40, 40), (300, 130), pivot=(0, 0)), [image(IG + "bar", GLASS, False)], [
        obj("Icon", rect(([0, 0.5], [0, 0.5]), (70, 0), (84, 84)), [image(IG + "bullet", "#5ccf7f", False)]),
        obj("Count", rect(([1, 0.5], [1, 0.5]), (-24, 0), (180, 110), pivot=(1, 0.5)),
            [text("", 72, "#f4f4f4", True, "MiddleRight")]),
    ])
    # The fire button: large, low on the right, where a right thumb rests on a phone held sideways.
    fire = obj("BtnShoot", rect(([1, 0], [1, 0]), (-250, 240), (320, 320)), [
        image(MC + "fire", "#ffffff", True),
        {"class": "BtnShoot", "fields": {"imgUi": "Shoot/BtnShoot#Image", "selectedColor": "#ffc870",
                                         "disableColor": [0.45, 0.45, 0.45, 0.6]}}], [
        obj("Icon", rect(CENTER, (0, 8), (150, 150)), [image(MC + "crosshair", "#c03a2b", False)]),
        obj("Label", rect(CENTER, (0, -104), (240, 44)), [text("FIRE", 34, "#2b1410", True)]),
    ])
    hint = obj("FireHint", rect(([1, 0], [1, 0]), (-640, 250), (420, 120)), [], [
        obj("Bubble", rect(CENTER, (-40, 0), (320, 96)), [image("pill", "#f0b040e8", False)],
            [obj("Label", rect(FULL, (0, 0), (-24, 0)), [text("Hold to fire", 36, INK, True)])]),
        obj("Arrow", rect(CENTER, (170, 0), (84, 84)), [image("arrow_right", "#f0b040", False)]),
    ])
    reload_box = obj("Dialog", rect(CENTER, (0, 0), (820, 780)), [image("ui/panel", PANEL, True)], [
        obj("Title", rect(([0.5, 1], [0.5, 1]), (0, -64), (760, 70)), [text("Out of rounds", 54, "#f4f4f4", True)]),
        obj("Hint", rect(([0.5, 1], [0.5, 1]), (0, -130), (760, 50)), [text("Reload to keep firing", 30, "#c8ccd2")]),
        obj("MediumRectangle", rect(CENTER, (0, -10), (600, 420)), [image("ui/panel", "#33383fff", False)],
            [obj("Label", rect(FULL, (0, 0), (0, 0)), [text("Advertisement", 30, "#7d848d")])]),
        obj("BtnReload", rect(([0.5, 0], [0.5, 0]), (0, 84), (380, 104)),
            [image(IG + "bar", "#5ccf7f"), button("Shoot/PanelReload/Dialog/BtnReload", [(hud, "OnBtnReloadClick")])],
            [obj("Label", rect(FULL, (0, 0), (0, 0)), [text("RELOAD", 44, "#15181c", True)])]),
    ])
    reload = obj("PanelReload", rect(FULL, (0, 0), (0, 0)), [], [dim(), reload_box], active=False)
    shoot = obj("Shoot", rect(FULL, (0, 0), (0, 0)), [{"class": "McInGameShoot", "fields": {
        "imgBtnZoom": "Shoot/BtnZoom/Icon#Image", "spriteZoomIn": IG + "zoom_in", "spriteZoomOut": IG + "zoom_out",
        "panelReload": "Shoot/PanelReload", "btnShoot": "Shoot/BtnShoot#BtnShoot", "groupButton": "Shoot/Group",
        "txtRounds": "Shoot/Rounds/Count#Text"}}], [see, header, group, zoom, rounds, hint, fire, reload])
    # The flash fades its image itself on each shot's flash.
    flash = obj("Flash", rect(FULL, (0, 0), (0, 0)), [image(None, [1, 1, 1, 0], False), {"class": "ScreenFlash"}])
    fields = {"cvGroup": ".#CanvasGroup", "camEffect": weather_path + "#CamEffect",
              "rtfWeatherBtn": weather_path + "#RectTransform", "tutorialGO": "Shoot/FireHint",
              "inGameShoot": hud, "spriteShakeOn": IG + "plate_on", "spriteShakeOff": IG + "plate_off",
              "btnShake": "Shoot/Group/BtnShake#Button", "imgShake": "Shoot/Group/BtnShake#Image"}
    return screen_root("McScreenInGame", fields, [shoot, flash])


# ---------------------------------------------------------------- home and popups

def screen_home():
    me = ".#McScreenHome"
    children = [
        background(),
        obj("Title", rect(CENTER, (0, 260), (1400, 160)), [text("BRASSLYN", 130, BRASS, True)]),
        obj("Sub", rect(CENTER, (0, 160), (1400, 60)), [text("Machine-gun range", 40, GREY)]),
        pill_button("BtnSelect", "BtnSelect", "CHOOSE A GUN", (0, -20), [(me, "OnBtnSelectClick")], size=(560, 140),
                    caption_size=52),
        pill_button("BtnNoAds", "BtnNoAds", "NO ADS", (0, -190), [(me, "OnBtnNoAdsClick")], color=STEEL,
                    caption_color=LIGHT),
    ]
    return screen_root("McScreenHome", {"cvGroup": ".#CanvasGroup"}, children)


def toggle_row(name, caption, x, y):
    base = "Panel/" + name
    return obj(name, rect(CENTER, (x, y), (460, 100)), [], [
        obj("Label", rect(([0, 0.5], [0, 0.5]), (140, 0), (280, 90)), [text(caption, 34, INK, True, "MiddleLeft")]),
        obj("Switch", rect(([1, 0.5], [1, 0.5]), (-80, 0), (160, 84)), [
            image("switch_off"),
            {"class": "Toggle", "fields": {"isOn": True, "targetGraphic": base + "/Switch#Image",
                                           "graphic": base + "/Switch/On#Image"}}], [
            obj("On", rect(FULL, (0, 0), (0, 0)), [image("switch_on", "#ffffff", False)]),
        ]),
    ])


def popup_setting():
    me = ".#McPopupSetting"
    rows = [("Infinity", "Infinite ammo", -270, 160), ("Effect", "Muzzle effect", -270, 40),
            ("Shake", "Shake to fire", -270, -80), ("Vibration", "Vibration", 270, 160),
            ("Sound", "Sound", 270, 40), ("Flash", "Flash", 270, -80)]
    # Recorded play: starts the game again with a recording on (see game/base/record_play.h).
    record_play = obj("RecordPlay", rect(CENTER, (0, -210), (1000, 100)), [], [
        obj("Label", rect(([0, 0.5], [0, 0.5]), (230, 0), (460, 90)), [text("Record play", 34, INK, True, "MiddleLeft")]),
        pill_button("Choice", "Panel/RecordPlay/Choice", "RECORD", (-150, 0), [(me, "OnBtnRecordPlayClick")],
                    color=STEEL, size=(300, 90), caption_color=LIGHT, anchors=([1, 0.5], [1, 0.5]), caption_size=32),
    ])
    panel = obj("Panel", rect(CENTER, (0, 0), (1100, 680)), [image("panel")], [
        popup_title("SETTINGS", 278),
        round_button("BtnClose", "Panel/BtnClose", "icon_close", (-70, -62), [(me, "OnBtnCloseClick")],
                     anchors=([1, 1], [1, 1]), color=RED, size=100),
        *[toggle_row(n, c, x, y) for n, c, x, y in rows],
        record_play,
    ])
    fields = {"canvasGroup": ".#CanvasGroup", "txtRecordPlay": "Panel/RecordPlay/Choice/Label#Text"}
    for key, _, _, _ in rows:
        field = "toggleViration" if key == "Vibration" else "toggle" + key
        fields[field] = "Panel/%s/Switch#Toggle" % key
    return screen_root("McPopupSetting", fields, [dim(), panel])


def popup_remove_ads():
    doc = mm.popup_remove_ads()
    doc["name"] = "McPopupRemoveAds"

    def rename(node):
        for c in node.get("components", []):
            if c["class"] == "PopupRemoveAds":
                c["class"] = "McPopupRemoveAds"
            for listener in c.get("fields", {}).get("onClick", []):
                listener["target"] = listener["target"].replace("#PopupRemoveAds", "#McPopupRemoveAds")
        for ch in node.get("children", []):
            rename(ch)
    rename(doc)
    return doc


# ---------------------------------------------------------------- the scene

def machine_scene():
    screens = ["McScreenSelect", "McScreenInGame", "McScreenHome"]
    popups = ["McPopupSetting", "McPopupRemoveAds", "McPopupWin", "McPopupLose"]
    canvas_children = [{"prefab": PREFAB + s, "name": s} for s in screens]
    canvas_children.insert(2, {"prefab": "screens/PopupSetting", "name": "PopupSetting"})
    canvas_children.insert(3, {"prefab": "screens/RateUs", "name": "RateUs"})  # the settings' rate button
    canvas_children += [{"prefab": PREFAB + p, "name": p} for p in popups]
    canvas_children.append({"prefab": "screens/PopupInternetConnection", "name": "PopupInternetConnection"})
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"class": "Camera", "fields": {"orthographicSize": 5, "referenceAspect": 1.7778, "backgroundColor": "#15171b"}},
            {"class": "RainFilter", "enabled": False}, {"class": "FogFilter", "enabled": False},
            {"class": "SnowFilter", "enabled": False}]},
        {"name": "Background", "components": [
            {"class": "SpriteRenderer", "fields": {"sprite": "art/ui/loading_bg", "sortingOrder": -100}},
            {"class": "BGFit", "fields": {"offsetWidth": 4.8, "offsetHeight": 2.7}}]},
        {"name": "GameManager", "components": [{"class": "GameManager", "fields": {"player": "Player"}}]},
        {"name": "Player", "position": [0, 0, 0], "components": [{"class": "Player"}]},
        {"name": "InputManagerMachine", "components": [{"class": "InputManagerMachine"}]},
        # The handgun settings popup switches the handgun dispatcher; here it has no gun to reach.
        {"name": "InputManager", "components": [{"class": "InputManager"}]},
        # Off until the in-game screen's shake switch turns it on.
        {"name": "ShakeDetect", "components": [{"class": "ShakeDetect", "enabled": False,
                                                "fields": {"maxDelayShoot": 0.5}}]},
        {"name": "DataManager", "components": [
            {"class": "DataUser"},
            {"class": "DataManager", "fields": {"assetsList": ["guns/GunAsset", "guns/GunMachineAsset"],
                                                "gameDatasList": ["DataManager#DataUser"]}}]},
        {"name": "UIManagerMachine", "components": [{"class": "UIManagerMachine", "fields": {
            "arrScreens": ["Canvas/%s#%s" % (s, s) for s in screens],
            "arrPopups": ["Canvas/PopupSetting#PopupSetting", "Canvas/RateUs#RateUs"] +
                         ["Canvas/%s#%s" % (p, p) for p in popups],
            "canvasScaler": "Canvas#Canvas",
            "popupInternetConnection": "Canvas/PopupInternetConnection#PopupInternetConnection"}}]},
        {"name": "Canvas", "components": [
            {"class": "RectTransform"},
            {"class": "Canvas", "fields": {"referenceResolution": [1920, 1080], "scaleMode": "Expand",
                                       "matchWidthOrHeight": 0.5}}],
         "children": canvas_children},
    ]}


def main():
    prefabs = {
        "McScreenSelect": screen_select(),
        "McPreview": preview(),
        "MachineGunItem": machine_gun_item(),
        "McScreenInGame": screen_in_game(),
        "McScreenHome": screen_home(),
        "McPopupSetting": popup_setting(),
        "McPopupRemoveAds": popup_remove_ads(),
        "McPopupWin": mm.level_popup("McPopupWin", "LEVEL COMPLETE", GREEN,
                                     [("BtnNext", "NEXT", 0, "OnBtnNextClick", BRASS, INK)]),
        "McPopupLose": mm.level_popup("McPopupLose", "LEVEL FAILED", RED,
                                      [("BtnReplay", "REPLAY", -230, "OnBtnReplayClick", BRASS, INK),
                                       ("BtnHome", "HOME", 230, "OnBtnHomeClick", STEEL, LIGHT)]),
    }
    for name, doc in prefabs.items():
        write(OUT + name + ".json", doc)
    write("scenes/machinegun.json", machine_scene())


if __name__ == "__main__":
    main()

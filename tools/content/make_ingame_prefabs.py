#!/usr/bin/env python3
"""Writes the in-game screen prefabs (content/prefabs/screens/<Class>.json): the in-game screen with
its customising and shooting views, and the data-sheet, challenge, new-best and new-mode popups.

Run from the repository root: python3 tools/content/make_ingame_prefabs.py
Reference resolution 1920x1080; art is content/ui/ingame/*.svg, light and tinted here."""
import json
import os

OUT = "content/prefabs/screens"

# Palette
INK = [0.07, 0.08, 0.10, 0.62]      # dark glass behind controls
TEXT = "#f4f4f4"
ACCENT = "#f0b040"                  # brass: icons, highlights
GOOD = "#5ccf7f"
BAD = [0.86, 0.27, 0.22, 0.88]
PANEL = [0.12, 0.14, 0.17, 0.96]
DIM = [0, 0, 0, 0.55]


class Node:
    def __init__(self, name, active=True):
        self.name, self.active = name, active
        self.comps, self.children, self.path = [], [], "."

    def add(self, child):
        child.path = child.name if self.path == "." else f"{self.path}/{child.name}"
        self.children.append(child)
        return child

    def comp(self, cls, fields=None, enabled=True):
        c = {"class": cls, "fields": fields or {}}
        if not enabled:
            c["enabled"] = False
        self.comps.append(c)
        return self

    def ref(self, cls=None):
        return self.path + (f"#{cls}" if cls else "") if self.path != "." or not cls else f".#{cls}"

    def json(self):
        j = {"name": self.name}
        if not self.active:
            j["active"] = False
        j["components"] = self.comps
        if self.children:
            j["children"] = [c.json() for c in self.children]
        return j


class PrefabCopy(Node):
    """A copy of another prefab; its components here override the copy's own fields."""

    def __init__(self, prefab, name):
        super().__init__(name)
        self.prefab = prefab

    def json(self):
        j = super().json()
        j["prefab"] = self.prefab
        return j


def rect(node, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return node.comp("RectTransform", {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                       "pivot": list(pivot), "anchoredPosition": list(pos),
                                       "sizeDelta": list(size)})


def stretch(node):
    return rect(node, (0, 0), (1, 1), size=(0, 0))


# Rounded art drawn nine-sliced (sprite pixels kept at each end), so corners stay round at any size.
SLICES = {"ui/ingame/bar": [48, 48], "ui/panel": [30, 30]}


def image(node, sprite=None, color="#ffffff", raycast=True):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
        if sprite in SLICES:
            f["sliceBorder"] = SLICES[sprite]
    return node.comp("Image", f)


def text(node, value, size=36, color=TEXT, align="MiddleCenter", bold=False, wrap=False):
    return node.comp("Text", {"text": value, "fontSize": size, "color": color, "alignment": align,
                              "bold": bold, "wrap": wrap})


def button(node, listeners=()):
    return node.comp("Button", {"targetGraphic": node.ref("Image"),
                                "onClick": [{"target": t, "method": m} for t, m in listeners]})


def child(parent, name, active=True, **placement):
    n = parent.add(Node(name, active))
    if placement.get("fill"):
        stretch(n)
    else:
        rect(n, **placement)
    return n


def icon(parent, sprite, size=84, color=ACCENT, pos=(0, 0)):
    n = child(parent, "Icon", pos=pos, size=(size, size))
    return image(n, f"ui/ingame/{sprite}", color, raycast=False)


def label(parent, value, pos=(0, -104), size=(220, 44), font=28, bold=False):
    n = child(parent, "Label", pos=pos, size=size)
    return text(n, value, font, bold=bold)


def round_button(parent, name, sprite, listeners=(), caption=None, size=136, **placement):
    n = child(parent, name, size=(size, size), **placement)
    image(n, "ui/ingame/plate_off", "#ffffff")
    button(n, listeners)
    icon(n, sprite, int(size * 0.6))
    if caption:
        label(n, caption, pos=(0, -size / 2 - 30))
    return n


def bar_button(parent, name, caption, listeners=(), color=GOOD, size=(320, 96), **placement):
    n = child(parent, name, size=size, **placement)
    image(n, "ui/ingame/bar", color)
    button(n, listeners)
    t = child(n, "Label", fill=True)
    text(t, caption, 40, "#15181c", bold=True)
    return n


def dim(parent, name="Dim"):
    n = child(parent, name, fill=True)
    return image(n, None, DIM)


def screen_root(cls, popup=False):
    root = Node(cls)
    stretch(root)
    root.comp("CanvasGroup")
    return root


def write(root):
    os.makedirs(OUT, exist_ok=True)
    with open(f"{OUT}/{root.name}.json", "w") as f:
        json.dump(root.json(), f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- ScreenInGame

def screen_in_game():
    root = screen_root("ScreenInGame")
    me = root.ref("ScreenInGame")

    # Customising view
    design = child(root, "Design", active=False, fill=True)
    title = child(design, "Title", amin=(0.5, 1), pos=(0, -90), size=(900, 70))
    text(title, "Customise your gun", 52, bold=True)
    strip = design.add(PrefabCopy("screens/RecycleColorScroller", "ColorStrip"))  # the colour list
    # The gun's grip reaches down to about a third of the screen's height: the strip and the part bar
    # stay under it on the shortest canvas (935 units at 21:9), and clear of Random and Done at 4:3.
    rect(strip, amin=(0.5, 0), pos=(0, 250), size=(1400, 120))
    parts = child(design, "PartBar", amin=(0.5, 0), pos=(-130, 100), size=(1080, 170))
    image(parts, "ui/ingame/bar", INK, raycast=False)
    entries = []
    part_buttons = [("body", "BtnBody", "body", "Frame", "OnBtnBodyClick"),
                    ("reload", "BtnReload", "slide", "Slide", "OnBtnReloadClick"),
                    ("pipe", "BtnPipe", "barrel", "Barrel", "OnBtnPipeClick"),
                    ("clip", "BtnClip", "magazine", "Magazine", "OnBtnClipClick"),
                    ("silencer", "BtnSilencer", "silencer", "Silencer", "OnBtnSilencerClick"),
                    ("aim", "BtnAim", "sight", "Sight", "OnBtnAimClick")]
    for i, (kind, name, art, caption, handler) in enumerate(part_buttons):
        b = round_button(parts, name, art, [(me, handler)], caption, size=116, pos=(-450 + i * 180, 22))
        entries.append({"type": kind, "imgBtn": b.ref("Image"), "spriteOff": "ui/ingame/plate_off",
                        "spriteOn": "ui/ingame/plate_on"})
    round_button(design, "BtnRandom", "dice", [(me, "OnBtnRandomClick")], "Random", size=120,
                 amin=(1, 0), pos=(-350, 122))
    done = child(design, "BtnDone", amin=(1, 0), pos=(-160, 140), size=(150, 150))
    image(done, "ui/ingame/plate_on", GOOD)
    button(done, [(me, "OnBtnDoneClick")])
    icon(done, "done", 100, "#15181c")
    label(done, "Shoot!", pos=(0, -105), bold=True)

    # Shooting view
    shoot = child(root, "Shoot", fill=True)
    hudRef = shoot.ref("InGameShoot")
    # The see-through view's free area: the whole view but the right column; it draws under the HUD.
    see = child(shoot, "SeeThrough", amin=(0, 0), amax=(1, 1), pos=(-115, 0), size=(-270, -40))
    seeRef = see.ref("SeeThroughView")
    hud = child(shoot, "HUD", fill=True)

    status = child(hud, "Status", amin=(0, 0), pivot=(0, 0), pos=(40, 40), size=(760, 150))
    image(status, "ui/ingame/bar", INK, raycast=False)

    def indicator(name, art, x, width=120, active=False):
        n = child(status, name, active=active, amin=(0, 0.5), pivot=(0, 0.5), pos=(x, 0), size=(width, 120))
        icon(n, art, 84, GOOD, pos=(-(width - 120) / 2, 0) if width > 120 else (0, 0))
        cover = child(n, "Cover", fill=True)
        image(cover, "ui/ingame/cover", BAD, raycast=False)
        return n, cover

    lock, lockCover = indicator("Lock", "lock", 24)
    slide, slideCover = indicator("Reload", "slide", 164)
    latch, latchCover = indicator("LockTrigger", "latch", 304)
    bullets, bulletCover = indicator("Bullets", "bullet", 444, width=292, active=True)
    count = child(bullets, "Count", amin=(1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(180, 110))
    text(count, "", 72, TEXT, "MiddleRight", bold=True)
    count.comp("BulletUi", {"tmpCout": count.ref("Text")})
    bullets.children.append(bullets.children.pop(1))  # the cover lies over the count too

    # Challenge panel, top centre
    # Right of centre, so its toggle clears the header's buttons on a 4:3 canvas.
    ch = child(hud, "Challenge", amin=(0.5, 1), pos=(50, -96), size=(760, 130))
    chRef = ch.ref("ChallengeMode")
    toggles = []
    for name, star in (("TglUncomplete", True), ("TglComplete", False)):
        t = child(ch, name, pos=(-320, 0), size=(120, 120), active=not star)
        image(t, "ui/ingame/plate_off", "#ffffff")
        ring = child(t, "Open", fill=True)
        image(ring, "ui/ingame/plate_on", [1, 1, 1, 0.35], raycast=False)
        icon(t, "stopwatch", 76)
        if star:
            s = child(t, "Piece", pos=(42, 42), size=(54, 54))
            image(s, "ui/star", "#ffd23f", raycast=False)
        t.comp("Toggle", {"isOn": False, "targetGraphic": t.ref("Image"), "graphic": ring.ref("Image")})
        toggles.append(t)
    panel = child(ch, "Panel", pivot=(0, 0.5), pos=(-250, 0), size=(600, 110))
    panel.json_scale = True
    image(panel, "ui/ingame/bar", INK)
    warn = child(panel, "Warning", amin=(0, 0.5), pivot=(0, 0.5), pos=(36, 0), size=(370, 90))
    text(warn, "Shoot your gun in 10s", 30, TEXT, "MiddleLeft", wrap=True)
    start = bar_button(panel, "BtnStart", "Start", [], size=(170, 80), amin=(1, 0.5), pivot=(1, 0.5),
                       pos=(-16, 0))
    start.active = False
    timer = child(ch, "Timer", pos=(131, -100), size=(260, 64))
    text(timer, "", 44, ACCENT, bold=True)
    hand = child(ch, "Hand", active=False, pos=(-300, -150), size=(110, 110))
    image(hand, "ui/ingame/hand", "#ffffff", raycast=False)
    ch.comp("ChallengeMode", {"challengeUncompleteTgl": toggles[0].ref("Toggle"),
                              "challengeCompleteTgl": toggles[1].ref("Toggle"),
                              "challengePanelRTF": panel.ref("RectTransform"),
                              "startChallengeBtn": start.ref("Button"), "warningTmp": warn.ref("Text"),
                              "timerTmp": timer.ref("Text"), "handPanel": hand.ref()})

    # Right column, low enough that a fitted silencer stays clear of it on a 4:3 canvas
    weatherBtn = round_button(hud, "BtnWeather", "cloud", [(hudRef, "OnBtnWeatherClick")], "Weather",
                              size=120, amin=(1, 0.5), pos=(-110, 38))
    shake = round_button(hud, "BtnShake", "shake", [], "Shake", size=120, amin=(1, 0.5),
                         pos=(-110, -152))
    howto = round_button(hud, "BtnTut", "howto", [(hudRef, "OnBtnTutClick")], "How to", size=120, amin=(1, 0.5),
                         pos=(-110, -342))
    weather = child(hud, "WeatherPanel", amin=(0.82, 1), pivot=(0.5, 1), pos=(0, 470), size=(160, 470))
    image(weather, "ui/ingame/bar", INK)
    weatherRef = weather.ref("CamEffect")
    weatherButtons = {}
    for i, (name, art, handler) in enumerate((("BtnRain", "rain", "OnBtnRainClick"), ("BtnSmoke", "fog", "OnBtnSmokeClick"),
                                              ("BtnSnow", "snow", "OnBtnSnownClick"))):
        weatherButtons[name] = round_button(weather, name, art, [(weatherRef, handler)], size=124, amin=(0.5, 1),
                                            pos=(0, -90 - i * 145))
    weather.comp("CamEffect", {"imgRain": weatherButtons["BtnRain"].ref("Image"),
                               "imgSmoke": weatherButtons["BtnSmoke"].ref("Image"),
                               "imgSnow": weatherButtons["BtnSnow"].ref("Image"),
                               "spriteRainNormal": "ui/ingame/plate_off", "spriteSelect": "ui/ingame/plate_on"})

    zoom = round_button(shoot, "BtnZoom", "zoom_in", [(hudRef, "OnBtnZoomClick")], amin=(1, 1),
                        pos=(-110, -100))
    # Beside the zoom, above the reach of a fitted silencer; it stays while zoomed, as the view does.
    seeBtn = round_button(shoot, "BtnSeeThrough", "see_through", [(seeRef, "OnBtnSeeThroughClick")], "See inside",
                          size=120, amin=(1, 1), pos=(-270, -100))

    # Reload panel with the medium rectangle
    reload = child(shoot, "PanelReload", active=False, fill=True)
    dim(reload)
    box = child(reload, "Dialog", size=(820, 820))
    image(box, "ui/panel", PANEL)
    t = child(box, "Title", amin=(0.5, 1), pos=(0, -70), size=(760, 70))
    text(t, "Out of rounds", 54, bold=True)
    t = child(box, "Hint", amin=(0.5, 1), pos=(0, -140), size=(760, 50))
    text(t, "Put a fresh magazine in to keep shooting", 30, "#c8ccd2")
    ad = child(box, "MediumRectangle", pos=(0, -10), size=(600, 500))
    image(ad, "ui/panel", [0.2, 0.22, 0.26, 1], raycast=False)
    t = child(ad, "Label", fill=True)
    text(t, "Advertisement", 30, "#7d848d")
    bar_button(box, "BtnClose", "Close", [(hudRef, "OnCloseReload")], amin=(0.5, 0), pos=(0, 80))

    # How-to picture
    tut = child(shoot, "TutOverlay", active=False, fill=True)
    dim(tut)
    pic = child(tut, "Picture", size=(1200, 675))
    image(pic, "ui/ingame/howto_picture", "#ffffff")
    round_button(tut, "BtnClose", "close", [(hudRef, "OnBtnTutCloseClick")], size=110, pos=(640, 380))

    see.comp("SeeThroughView", {"keepOut": [ch.ref("RectTransform"), timer.ref("RectTransform"),
                                            status.ref("RectTransform"), "Header#RectTransform",
                                            seeBtn.ref("RectTransform"), seeBtn.children[-1].ref("RectTransform")],
                                "imgButton": seeBtn.ref("Image"), "spriteOn": "ui/ingame/plate_on",
                                "spriteOff": "ui/ingame/plate_off", "spriteOutline": "ui/ingame/outline",
                                "spriteLabel": "ui/ingame/bar", "spriteDot": "ui/circle"})

    shoot.comp("InGameShoot", {
        "objLock": lock.ref(), "objReload": slide.ref(), "objLockTrigger": latch.ref(),
        "lockCover": lockCover.ref(), "reloadCover": slideCover.ref(), "lockTriggerCover": latchCover.ref(),
        "bulletCover": bulletCover.ref(), "bulletUi": count.ref("BulletUi"), "panelReload": reload.ref(),
        "imgBtnZoom": zoom.children[0].ref("Image"), "spriteZoomIn": "ui/ingame/zoom_in",
        "spriteZoomOut": "ui/ingame/zoom_out", "imgTut": pic.ref("Image"),
        "rtfWeatherBtn": weather.ref("RectTransform"), "btnShake": shake.ref("Button"),
        "imgShake": shake.ref("Image"), "spriteShakeOn": "ui/ingame/plate_on",
        "spriteShakeOff": "ui/ingame/plate_off", "tfUI": hud.ref(), "camEffect": weatherRef})

    # Header, over both views
    header = child(root, "Header", amin=(0, 1), pivot=(0, 1), pos=(0, 0), size=(700, 200))
    round_button(header, "BtnHome", "home", [(me, "OnBtnHomeClick")], size=120, amin=(0, 1), pos=(100, -100))
    info = round_button(header, "BtnInfo", "info", [], size=120, amin=(0, 1), pos=(250, -100))
    round_button(header, "BtnSetting", "gear", [(me, "OnBtnSettingClick")], size=120, amin=(0, 1),
                 pos=(400, -100))

    # Spinner overlay
    loading = child(root, "LoadingScreen", active=False, fill=True)
    dim(loading)
    spin = child(loading, "Icon", size=(160, 160))
    image(spin, "ui/ingame/gear", ACCENT, raycast=False)
    loading.comp("FakeLoadingScreen", {"loadingIcon": spin.path, "rotateSpeed": 720})

    flash = child(root, "Flash", fill=True)
    image(flash, None, [1, 1, 1, 0], raycast=False)
    flash.comp("ScreenFlash")  # fades the image itself on each shot's flash

    root.comp("ScreenInGame", {"cvGroup": ".#CanvasGroup", "objShoot": shoot.ref(), "objDesign": design.ref(),
                               "gunDeisgnUiList": entries,
                               "inGameShoot": hudRef, "challengeMode": chRef,
                               "loadingScreen": loading.ref("FakeLoadingScreen"), "btnInfo": info.ref("Button"),
                               "recycleColor": strip.ref("RecycleColorScroller")})
    return root


# ---------------------------------------------------------------- popups

def popup_info():
    root = screen_root("PopupInfo")
    dim(root)
    panel = child(root, "Panel", pos=(0, 1500), size=(1000, 660))
    image(panel, "ui/panel", PANEL)
    rows = {}
    t = child(panel, "Name", amin=(0.5, 1), pos=(0, -80), size=(900, 80))
    text(t, "", 58, ACCENT, bold=True)
    rows["tmpName"] = t
    for i, field in enumerate(("Type", "Mass", "Length", "Cartridge")):
        t = child(panel, field, amin=(0, 1), pivot=(0, 0.5), pos=(80, -200 - i * 95), size=(860, 70))
        text(t, f"{field} : ", 40, TEXT, "MiddleLeft")
        rows[f"tmp{field}"] = t
    close = round_button(panel, "BtnClose", "close", [], size=100, amin=(1, 1), pos=(-70, -70))
    fields = {"canvasGroup": ".#CanvasGroup", "btnClose": close.ref("Button"), "tfPanel": panel.ref("RectTransform")}
    fields.update({k: v.ref("Text") for k, v in rows.items()})
    root.comp("PopupInfo", fields)
    return root


def popup_challenge():
    root = screen_root("PopupChallenge")
    banners, times = {}, {}
    for name, caption, sub, color in (("PanelFail", "Challenge failed", "Too slow this time. Try again!", BAD),
                                      ("PanelPassed", "Challenge passed!", "Fast hands.", [0.25, 0.66, 0.4, 0.95])):
        b = child(root, name, active=False, pos=(0, -3000), size=(1100, 240))
        image(b, "ui/ingame/bar", color, raycast=False)
        t = child(b, "Title", pos=(0, 30), size=(1000, 90))
        text(t, caption, 68, "#ffffff", bold=True)
        t = child(b, "Sub", pos=(0, -55), size=(1000, 50))
        text(t, sub, 34, "#ffffff")
        banners[name], times[name] = b, t
    board = child(root, "PanelGunPart", size=(1100, 700))
    image(board, "ui/panel", PANEL)
    status = child(board, "Status", amin=(0.5, 1), pos=(0, -90), size=(1000, 90))
    text(status, "Get new gun piece", 56, ACCENT, bold=True)
    t = child(board, "Hint", amin=(0.5, 1), pos=(0, -165), size=(1000, 50))
    text(t, "Win every piece to unlock the machine-gun mode", 30, "#c8ccd2")
    pieces = []
    for i in range(4):
        p = child(board, f"Piece{i}", pos=(-345 + i * 230, -20), size=(190, 190))
        image(p, "ui/ingame/piece", [0.94, 0.69, 0.25, 0.18], raycast=False)
        pieces.append({"pieceGO": p.ref()})
    close = bar_button(board, "BtnClose", "Great!", [], amin=(0.5, 0), pos=(0, 90))
    close.active = False
    root.comp("PopupChallenge", {"canvasGroup": ".#CanvasGroup",
                                 "panelFailChallenge": banners["PanelFail"].ref("RectTransform"),
                                 "panelPassedChallenge": banners["PanelPassed"].ref("RectTransform"),
                                 "panelGunPart": board.ref("RectTransform"), "statusTmp": status.ref("Text"),
                                 "closeBtn": close.ref("Button"), "defaultPositionPanel": [0, -3000],
                                 "activePiecesList": pieces, "failTimeTmp": times["PanelFail"].ref("Text"),
                                 "passedTimeTmp": times["PanelPassed"].ref("Text")})
    return root


def popup_new_best():
    root = screen_root("PopupNewBest")
    fx = child(root, "Confetti", pos=(0, -540), size=(10, 10))
    fx.comp("ParticleEmitter", {"maxParticles": 160, "burst": 90, "ratePerSecond": 40, "duration": 1.2,
                                "lifetime": [1.6, 2.4], "speed": [900, 1500], "direction": 90, "spread": 70,
                                "gravity": [0, -1100], "startSize": 22, "endSize": 16, "spin": [-360, 360],
                                "colors": ["#f0b040", "#5ccf7f", "#4f86c6", "#e2574c", "#ffffff"],
                                "fadeOut": True, "useUnscaledTime": False})
    banner = child(root, "Banner", pos=(0, -2000), size=(1000, 260))
    image(banner, "ui/ingame/bar", "#f0b040", raycast=False)
    t = child(banner, "Title", pos=(0, 25), size=(900, 110))
    text(t, "NEW BEST TIME!", 84, "#15181c", bold=True)
    t = child(banner, "Sub", pos=(0, -70), size=(900, 50))
    text(t, "You beat your record", 36, "#15181c")
    root.comp("PopupNewBest", {"canvasGroup": ".#CanvasGroup", "sounds": ["sounds/game/win", "sounds/game/box_open"],
                               "rectBestscore": banner.ref("RectTransform"), "fxConfect": fx.ref("ParticleEmitter"),
                               "animationCurve": [[0, 0, 0, 2.6], [0.38, 0.5, 0, 0], [0.62, 0.5, 0, 0], [1, 1, 2.6, 0]],
                               "duration": 2.4})
    return root


def popup_new_mode_unlock():
    root = screen_root("PopupNewModeUnlock")
    me = root.ref("PopupNewModeUnlock")
    dim(root)
    panel = child(root, "Panel", size=(1100, 620))
    image(panel, "ui/panel", PANEL)
    t = child(panel, "Title", amin=(0.5, 1), pos=(0, -100), size=(1000, 90))
    text(t, "Machine-gun mode unlocked!", 60, ACCENT, bold=True)
    t = child(panel, "Text", pos=(0, 20), size=(900, 140))
    text(t, "Every piece is yours. Take the machine guns for a spin.", 38, TEXT, wrap=True)
    bar_button(panel, "BtnPlayNow", "Play now", [(me, "OnPlayNow")], amin=(0.5, 0), pos=(190, 110))
    bar_button(panel, "BtnLater", "Later", [(me, "OnBtnCloseClick")], color="#c8ccd2", amin=(0.5, 0),
               pos=(-190, 110))
    root.comp("PopupNewModeUnlock", {"canvasGroup": ".#CanvasGroup"})
    return root


def fix_scale(node):
    # The challenge panel starts closed: its width is scaled to 0.
    if getattr(node, "json_scale", False):
        node.scale = [0, 1, 1]
    for c in node.children:
        fix_scale(c)


def dump(node):
    j = node.json()

    def walk(n, jj):
        if getattr(n, "json_scale", False):
            jj["scale"] = [0, 1, 1]
        for c, cj in zip(n.children, jj.get("children", [])):
            walk(c, cj)
    walk(node, j)
    return j


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for root in (screen_in_game(), popup_info(), popup_challenge(), popup_new_best(), popup_new_mode_unlock()):
        with open(f"{OUT}/{root.name}.json", "w") as f:
            json.dump(dump(root), f, indent=1)
            f.write("\n")
        print("wrote", f"{OUT}/{root.name}.json")

#!/usr/bin/env python3
"""Writes the sound recipes of the four special handguns (content/sounds/handgun/<Gun>_<what>.json):
their shots and the sounds of their own mechanisms, which tools/soundbake turns into WAV at build
time. Run again after editing; the JSON files are committed."""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "sounds" / "handgun"
ROOM = {"decay": 0.25, "wet_db": -14, "damp": 0.5, "size": 0.6, "lowcut": 300}


def tick(start, freq, gain=-6, decay=0.012):
    return {"type": "noise", "start": start, "gain_db": gain, "envelope": {"attack": 0.0002, "hold": 0.0005, "decay": decay},
            "filter": {"type": "bandpass", "freq": freq, "q": 1.5}}


def ring(start, base, gain=-8, decay=0.04):
    ratios = (1.0, 1.71, 2.63, 3.9)
    return {"type": "modal", "start": start, "gain_db": gain,
            "partials": [[round(base * k, 1), decay, -3 * i] for i, k in enumerate(ratios)],
            "envelope": {"attack": 0.0003, "hold": 0.0, "decay": decay}}


def thump(start, f0, f1, gain=-6, decay=0.07):
    return {"type": "sine", "start": start, "freq": [f0, f1], "sweep_time": 0.03, "gain_db": gain,
            "envelope": {"attack": 0.0005, "hold": 0.003, "decay": decay}}


def scrape(start, length, f0, f1, gain=-8):
    return {"type": "noise", "start": start, "gain_db": gain, "drive_db": 6,
            "envelope": {"attack": length * 0.2, "hold": length * 0.6, "decay": length * 0.2, "curve": "linear"},
            "sweep_time": length, "filter": [{"type": "bandpass", "freq": [f0, f1], "q": 1.4}, {"type": "highpass", "freq": 400}]}


def click(start, freq, gain=0):
    return [tick(start, freq * 1.4, gain - 6), ring(start, freq, gain - 2)]


def shot(seed, crack_hz, boom, blast_decay, tail, room_decay, gain_tail=-19):
    return {
        "length": round(0.6 + tail, 2), "seed": seed, "normalize_db": -6.0,
        "layers": [
            {"type": "noise", "gain_db": -2, "drive_db": 12, "envelope": {"attack": 0.0002, "hold": 0.0008, "decay": 0.011},
             "filter": {"type": "highpass", "freq": crack_hz, "q": 0.6}},
            {"type": "impulse", "gain_db": 8, "filter": [{"type": "bandpass", "freq": boom[0] * 1.2, "q": 1.2}],
             "envelope": {"attack": 0.0, "hold": 0.0, "decay": 0.08}},
            {"type": "noise", "gain_db": -2, "drive_db": 9, "envelope": {"attack": 0.0004, "hold": 0.003, "decay": blast_decay},
             "filter": {"type": "lowpass", "freq": [5200, 380], "q": 0.8, "stages": 2}, "sweep_time": blast_decay * 0.6},
            {"type": "sine", "freq": list(boom), "sweep_time": 0.07, "gain_db": -2, "drive_db": 4,
             "envelope": {"attack": 0.0008, "hold": 0.01, "decay": 0.3}},
            {"type": "noise", "color": "brown", "gain_db": -3, "envelope": {"attack": 0.002, "hold": 0.01, "decay": 0.38},
             "filter": {"type": "lowpass", "freq": 210, "q": 0.7, "stages": 2}},
            {"type": "noise", "color": "pink", "gain_db": gain_tail, "envelope": {"attack": 0.006, "hold": 0.02, "decay": tail},
             "filter": [{"type": "bandpass", "freq": [900, 280], "q": 0.7}], "sweep_time": tail},
        ],
        "reverb": {"decay": room_decay, "wet_db": -3, "damp": 0.45, "size": 1.0, "predelay": 0.012, "lowcut": 150,
                   "highcut": 6000},
        "fade_out": 0.05,
    }


def mech(seed, length, layers, comment, normalize=-10):
    return {"comment": comment, "length": length, "seed": seed, "normalize_db": normalize, "layers": layers, "reverb": ROOM}


def recipes():
    r = {}
    # ---- revolver
    s = shot(3801, 1600, (160, 48), 0.12, 0.9, 1.0)
    s["layers"].append({"type": "noise", "start": 0.0005, "gain_db": -8, "drive_db": 10,
                        "envelope": {"attack": 0.0002, "hold": 0.001, "decay": 0.02},
                        "filter": {"type": "bandpass", "freq": 3200, "q": 0.9}})  # the cylinder gap's flash
    s["comment"] = ".38 Special from a 4-inch revolver: crack, the cylinder gap's hiss, a round boom"
    r["RugerGs32N_shot"] = s
    r["RugerGs32N_empty"] = mech(3802, 0.2, click(0.0, 2600) + click(0.04, 1900, -4), "hammer falls on an empty chamber")
    r["RugerGs32N_lock"] = mech(3803, 0.45, click(0.0, 3400, -4) + [scrape(0.03, 0.16, 900, 2200, -12)]
                                + click(0.2, 1500) + [thump(0.2, 260, 110, -8)],
                                "latch pushed, the crane swings the cylinder out or in and it seats")
    r["RugerGs32N_spin"] = mech(3804, 0.9, [
        dict(tick(0.0, 4200, -6, 0.008), hits=[[0.0, 0], [0.07, -1], [0.14, -2], [0.22, -3], [0.31, -4], [0.41, -5],
                                                [0.52, -6], [0.64, -8], [0.77, -10]], jitter_time=0.004),
        dict(ring(0.0, 3100, -10, 0.02), hits=[[0.0, 0], [0.07, -1], [0.14, -2], [0.22, -3], [0.31, -4], [0.41, -5],
                                               [0.52, -6], [0.64, -8], [0.77, -10]], jitter_cents=30),
        scrape(0.0, 0.8, 600, 300, -20)], "the cylinder spun by hand: a ratchet of clicks slowing down")
    r["RugerGs32N_load"] = mech(3805, 0.5, [scrape(0.0, 0.18, 1400, 2600, -10),
                                            dict(tick(0.18, 3600, -6, 0.01), hits=[[0, 0], [0.012, -2], [0.025, -3], [0.04, -4]],
                                                 jitter_time=0.003)]
                                + click(0.2, 1700, -2) + [thump(0.2, 220, 120, -10)],
                                "a speed-loader drives six cartridges into the chambers and lets go")
    r["RugerGs32N_unload"] = mech(3806, 0.9, [scrape(0.0, 0.12, 2000, 900, -10)] + [
        dict(ring(0.18, 2900, -6, 0.06), hits=[[0.0, 0], [0.05, -2], [0.11, -1], [0.16, -4], [0.24, -3], [0.31, -6]],
             jitter_cents=80, jitter_time=0.01),
        dict(tick(0.18, 4000, -8), hits=[[0.0, 0], [0.05, -2], [0.11, -1], [0.16, -4], [0.24, -3], [0.31, -6]])],
        "the ejector rod pushes the cases out; brass clatters")
    # ---- derringer
    s = shot(3901, 2200, (190, 60), 0.08, 0.6, 0.8, -21)
    s["comment"] = ".38 Special from a 3-inch derringer barrel: a sharp, short, loud crack"
    r["Derringer_Cobra_shot"] = s
    r["Derringer_Cobra_empty"] = mech(3902, 0.18, click(0.0, 2400), "the hammer falls on a fired case")
    r["Derringer_Cobra_lock"] = mech(3903, 0.18, click(0.0, 3800, -2) + click(0.03, 2900, -6), "the cross-bolt hammer block")
    r["Derringer_Cobra_latch"] = mech(3904, 0.25, click(0.0, 3000) + [scrape(0.01, 0.06, 2400, 1800, -14)] + click(0.08, 2200, -4),
                                      "the barrel latch lever turns and clicks home")
    r["Derringer_Cobra_open"] = mech(3905, 0.9, click(0.0, 2600, -2) + [scrape(0.05, 0.7, 700, 1500, -14)]
                                     + click(0.85, 1300) + [thump(0.85, 200, 90, -8)],
                                     "the barrels break open on the hinge and stop")
    r["Derringer_Cobra_close"] = mech(3906, 0.9, [scrape(0.0, 0.75, 1500, 700, -14)] + click(0.8, 1800, 0)
                                      + [thump(0.8, 240, 100, -6)], "the barrels swing down and snap shut")
    r["Derringer_Cobra_load"] = mech(3907, 0.3, [scrape(0.0, 0.18, 1800, 3000, -10)] + click(0.19, 2100, -3),
                                     "a cartridge slides into its barrel and seats")
    r["Derringer_Cobra_unload"] = mech(3908, 0.3, [scrape(0.0, 0.16, 2600, 1400, -10)] + click(0.0, 3200, -6),
                                       "the extractor draws a cartridge out")
    r["Derringer_Cobra_cock"] = mech(3909, 0.22, click(0.0, 2900, -3) + click(0.09, 3600), "hammer cocked: two clicks")
    # ---- percussion pistol
    s = shot(4001, 900, (110, 36), 0.22, 1.6, 1.6, -14)
    s["comment"] = "black powder from a smoothbore: a soft crack, a deep long boom and a rolling tail"
    r["Aston_Dated_shot"] = s
    r["Aston_Dated_empty"] = mech(4002, 0.25, click(0.0, 1700) + [thump(0.0, 300, 150, -8)], "the hammer falls on a bare nipple")
    r["Aston_Dated_cock"] = mech(4003, 0.3, click(0.0, 1500, -2) + click(0.12, 2100) + [thump(0.12, 230, 130, -10)],
                                 "the big side-lock hammer drawn to full cock: half cock, then full cock")
    r["Aston_Dated_snap"] = mech(4004, 0.3, click(0.0, 1400) + [
        {"type": "noise", "start": 0.002, "gain_db": 0, "drive_db": 10, "envelope": {"attack": 0.0002, "hold": 0.001, "decay": 0.03},
         "filter": {"type": "bandpass", "freq": 2600, "q": 0.8}}], "the hammer falls and the cap pops", normalize=-8)
    r["Aston_Dated_cap"] = mech(4005, 0.15, click(0.0, 4400, -4) + [scrape(0.0, 0.05, 3000, 4000, -16)],
                                "a copper cap pressed onto the nipple")
    r["Aston_Dated_load"] = mech(4006, 1.0, [scrape(0.0, 0.25, 3000, 5000, -14), scrape(0.25, 0.6, 700, 500, -12)]
                                 + [dict(thump(0.85, 180, 90, -4), hits=[[0, 0], [0.08, -6]])],
                                 "paper cartridge torn, rammed down the barrel and seated on the charge")
    # ---- broom-handle pistol
    s = shot(4101, 2600, (200, 55), 0.1, 0.8, 1.0, -20)
    s["comment"] = "7.63 Mauser: a bright, fast, cracking report"
    r["Astra_900_gold_shot"] = s
    r["Astra_900_gold_empty"] = mech(4102, 0.18, click(0.0, 2300), "the hammer falls on an empty chamber")
    r["Astra_900_gold_reload_out"] = mech(4103, 0.4, click(0.0, 3100, -8) + [scrape(0.01, 0.14, 1100, 2500, -8)]
                                          + click(0.16, 1200) + [thump(0.16, 250, 100, -6)],
                                          "the bolt drawn back by its wings and caught")
    r["Astra_900_gold_reload_in"] = mech(4104, 0.35, [scrape(0.0, 0.07, 2400, 1400, -10)] + click(0.08, 1700, 2)
                                         + [thump(0.08, 280, 120, -4)], "the bolt slams forward and locks")
    r["Astra_900_gold_clip"] = mech(4105, 1.0, click(0.0, 2800, -4) + [scrape(0.03, 0.85, 900, 1500, -8),
                                    dict(tick(0.05, 3500, -10), hits=[[i * 0.085, -i * 0.5] for i in range(10)], jitter_time=0.005)]
                                    + click(0.92, 2000, -2), "ten cartridges stripped down from the clip into the magazine")
    r["Astra_900_gold_cock"] = mech(4106, 0.2, click(0.0, 2700, -2) + click(0.07, 3300), "the ring hammer thumbed back")
    return r


for name, doc in recipes().items():
    (OUT / f"{name}.json").write_text(json.dumps(doc, indent=1) + "\n")
    print("wrote", name)

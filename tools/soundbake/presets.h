// Recipe kinds: a short recipe that names a calibre ("kind": "shot") or a mechanical part
// ("kind": "mechanism") and is expanded here into a full layered recipe. A gun's sounds come from
// its calibre and parts plus a few per-gun numbers and a seed, so every gun gets the same quality
// and no two guns sound alike. Included at the end of synth.h; see README.md for the fields.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace soundbake {

// Muzzle blast and room of one calibre. Rifle calibres also have a supersonic crack (crack_ms > 0)
// that arrives crack_lead_ms before the muzzle blast.
struct CalibrePreset {
    // Matched character for character, case included, against the recipe's "calibre", and listed
    // in the error for an unknown one. The table fills these fields by position, so a new field
    // belongs at the end with a default; inserted earlier, it would shift the numbers of the rows
    // into the wrong fields.
    const char* name;
    double positive_ms, body_freq, body_db, body_fall_ms, boom_freq, boom_db, boom_ms, tilt_db;
    double room_decay, tail_db, length;
    // Rows that stop at length keep these defaults: no crack, the blast at 0 dB and at time 0, and
    // the action at 18 ms.
    double crack_ms = 0.0, crack_lead_ms = 0.0, blast_db = 0.0;
    double action_ms = 18.0;  // when the action cycles (slide or bolt clack)
};

// clang-format off
inline const std::vector<CalibrePreset>& calibre_presets() {
    // Built once on the first call and alive until the program ends, so expand_shot can keep a
    // plain pointer to a row.
    static const std::vector<CalibrePreset> k = {
        // name           pos_ms body_Hz body_dB fall_ms boom_Hz boom_dB boom_ms tilt_dB T60_s tail_dB len_s | crack_ms lead_ms blast_dB action_ms
        {"9x19",           0.50,   700,    -5,   4.5,   105,   -18,    22,   0.0,  0.80,   -10,   1.1},
        {"9x18",           0.45,   820,    -5,   4.0,   120,   -19,    20,   1.0,  0.70,   -11,   1.0},
        {".380acp",        0.42,   880,    -6,   3.8,   130,   -20,    18,   1.5,  0.70,   -11,   1.0},
        {"7.63mauser",     0.40,   960,    -4,   4.2,   125,   -19,    20,   2.5,  0.80,   -10,   1.1},
        {".38spl",         0.60,   620,    -4,   5.0,    95,   -17,    24,  -0.5,  0.90,   -10,   1.2},
        {".45acp",         0.75,   560,    -5,   5.5,    85,   -16,    26,  -2.0,  1.00,    -9,   1.3},
        {".50ae",          1.50,   420,    -6,   8.0,    62,   -13,    28,  -3.0,  1.50,    -5,   2.4},
        {"blackpowder",    1.20,   460,    -2,   5.5,    70,   -14,    28,  -4.0,  1.30,    -8,   2.0},
        {"suppressed",     0.35,   480,    -3,   3.0,    90,   -22,    15,  -6.0,  0.40,   -18,   0.6},
        // rifles: muzzle blast plus the bullet's crack ahead of it
        {"7.62x39",        0.85,   640,    -5,   4.0,    95,   -15,    24,   0.5,  0.70,   -11,   0.8,  0.22,   0.8,    -3,    30},
        {"7.62x51",        0.95,   560,    -5,   4.2,    80,   -16,    26,   0.0,  0.80,   -10,   0.9,  0.28,   0.8,    -3,    32},
        {"7.62x54r",       1.00,   620,    -5,   4.2,    75,   -16,    27,   0.5,  0.80,   -10,   0.9,  0.30,   0.8,    -3,    32},
        {".303",           0.90,   500,    -5,   4.2,    85,   -16,    26,  -2.0,  0.80,   -10,   0.9,  0.27,   0.8,    -3,    32},
        {"8mm_hotchkiss",  1.00,   450,    -5,   4.0,    70,   -15,    27,  -3.0,  0.90,   -10,   1.0,  0.30,   0.8,    -3,    34},
        {"5.56x45",        0.55,  1000,    -6,   3.5,   110,   -20,    20,   5.0,  0.60,   -12,   0.7,  0.18,   0.8,    -3,    26},
    };
    return k;
}
// clang-format on

inline const std::vector<const char*>& mechanism_parts() {
    // The position in this list goes into both the variation seed and the render seed of a part,
    // so inserting or reordering names changes the sound of the parts that move; append new ones.
    // Each name also needs a branch in part_events: without one the expanded recipe has no layers,
    // and parse_recipe rejects an empty list.
    static const std::vector<const char*> k = {
        "dry_fire",   "safety",        "hammer_cock",    "slide_back",    "slide_forward", "mag_out",
        "mag_in",     "cylinder_open", "cylinder_close", "cylinder_turn", "bolt_back",     "bolt_forward",
        "cover_open", "cover_close",   "box_open",       "box_close",     "belt",          "casing_drop"};
    return k;
}

namespace presets {

using nlohmann::json;

// Deterministic 0..1 values for per-gun variation that the recipe does not spell out.
struct Dice {
    // The state is the seed times an odd constant plus an offset, modulo 2^64, so different seeds
    // give different starting states. next() steps by that same constant, which means that seed +
    // 1 starts one draw further along the same sequence; the callers spread their seeds for this
    // reason.
    explicit Dice(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // SplitMix64: step the state, then scramble a copy of it. The top 53 bits times 2^-53 give a
    // value from 0 up to but not including 1. The values depend on the order of the calls, so
    // adding or removing a draw changes what later code gets for the same seed.
    double next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }
    double in(double lo, double hi) { return lo + (hi - lo) * next(); }
    std::uint64_t s;
};

inline double r3(double x) {
    return std::round(x * 1000.0) / 1000.0;
}

inline json blast_layer(double start_s, double gain_db, double positive_ms, double body_freq, double body_db,
                        double body_fall_ms, double boom_freq, double boom_db, double boom_ms, double tilt_db,
                        double body2_ratio = 1.9, double body2_db = -7.0) {
    // The start is rounded in milliseconds and then scaled back, which keeps microseconds. A plain
    // r3 would turn a crack lead of 0.0008 s into 0.001 s. The boom length and tilt are limited to
    // what detail::blast accepts: a suppressed shot with tilt_db -6 and barrel 3 adds up to about
    // -15.2 dB and goes out as -12.
    return {{"type", "blast"},
            {"start", r3(start_s * 1000.0) / 1000.0},
            {"gain_db", r3(gain_db)},
            {"blast",
             {{"positive_ms", r3(positive_ms)},
              {"body_freq", r3(body_freq)},
              {"body_db", r3(body_db)},
              {"body_fall_ms", r3(body_fall_ms)},
              {"body2_ratio", r3(body2_ratio)},
              {"body2_db", r3(body2_db)},
              {"boom_freq", r3(boom_freq)},
              {"boom_db", r3(boom_db)},
              {"boom_ms", r3(std::min(29.0, boom_ms))},
              {"tilt_db", r3(std::clamp(tilt_db, -12.0, 12.0))}}}};
}

// One strike inside a mechanical part, at size 1 and weight 1. Within this namespace it hides
// soundbake::Hit, the time and gain pair that the renderer uses.
struct Hit {
    double time = 0.0;     // seconds
    double gain_db = 0.0;  // against the loudest hit of the part
    double body = 2000.0;  // body centre, Hz
    double hit_ms = 1.5;   // broadband hit length
    double low = 1200.0;   // ring spread
    double high = 9000.0;
    double t60_short = 0.005;
    double t60_long = 0.025;
    int modes = 26;
    double ring_db = 0.0;
    double thud = 0.0;  // thud frequency (0 = none)
    double thud_db = -10.0;
    double thud_ms = 25.0;
};

// Scales a hit like a larger or smaller object: frequencies are divided by size, while ring times
// and the hit's start are multiplied by it. At size 2 a 2000 Hz body drops to 1000 Hz and a strike
// at 0.1 s moves to 0.2 s. Weight touches only the thud.
inline json impact_layer(const Hit& h, double size, double weight) {
    // The ring's upper end is held at 19000 Hz because a small size raises it and detail::impact
    // rejects more than 20000. The order of the two ring_t60 values is free, since the parser
    // sorts them.
    json imp = {{"hit_ms", r3(h.hit_ms)},
                {"body_freq", r3(h.body / size)},
                {"body_q", 1.1},
                {"modes", h.modes},
                {"ring_low", r3(h.low / size)},
                {"ring_high", r3(std::min(19000.0, h.high / size))},
                {"ring_t60", {r3(h.t60_short * size), r3(h.t60_long * size)}},
                {"ring_db", r3(h.ring_db)},
                {"ring_tilt_db", -2.5}};
    // The thud follows size by its square root, so it moves less than the body does. Doubling the
    // weight adds 3 dB and makes it 1.41 times as long; weight 4 gives +6 dB and turns 25 ms into
    // 50 ms.
    if (h.thud > 0) {
        imp["thud_freq"] = r3(h.thud / std::sqrt(size));
        imp["thud_db"] = r3(h.thud_db + 3.0 * std::log2(weight));
        imp["thud_ms"] = r3(h.thud_ms * std::sqrt(weight));
    }
    return {{"type", "impact"}, {"start", r3(h.time * size)}, {"gain_db", r3(h.gain_db)}, {"impact", imp}};
}

// A sliding part: noise through a bandpass that moves from f0 to f1 over the scrape. The linear
// envelope spends a quarter of dur rising, half holding and a quarter falling, so 0.1 s becomes
// 25, 50 and 25 ms and ends when the sweep does.
inline json scrape_layer(double start, double dur, double f0, double f1, double gain_db) {
    return {{"type", "noise"},
            {"start", r3(start)},
            {"gain_db", r3(gain_db)},
            {"drive_db", 6},
            {"envelope",
             {{"attack", r3(dur * 0.25)},
              {"hold", r3(dur * 0.5)},
              {"decay", r3(dur * 0.25)},
              {"curve", "linear"}}},
            {"sweep_time", r3(dur)},
            {"filter", json::array({{{"type", "bandpass"}, {"freq", {r3(f0), r3(f1)}}, {"q", 2.0}},
                                    {{"type", "highpass"}, {"freq", 600}}})}};
}

// The hits (and scrapes) of one mechanical part, before size and weight.
inline void part_events(const std::string& part, Dice& d, std::vector<Hit>& hits, json& scrapes,
                        double& length) {
    // A light latch tick with a short ring and no thud. It takes five draws, so the order of the
    // clicks and strikes in a part decides which numbers each one gets.
    const auto small_click = [&](double t, double db) {
        Hit h;
        h.time = t;
        h.gain_db = db;
        h.body = d.in(2500, 3200);
        h.hit_ms = d.in(0.6, 1.0);
        h.low = d.in(1700, 2300);
        h.high = d.in(7000, 8500);
        h.t60_short = 0.003;
        h.t60_long = d.in(0.008, 0.012);
        h.modes = 18;
        return h;
    };
    // A solid contact. The ring's range follows the nominal body, about half to three times it,
    // while the hit's own body varies by 15 % either way. The mode count truncates to 40..51,
    // within the parser's limit of 64. A thud of 0 leaves the thud out.
    const auto strike = [&](double t, double db, double body, double hit_ms, double t60_long, double thud,
                            double thud_db) {
        Hit h;
        h.time = t;
        h.gain_db = db;
        h.body = body * d.in(0.85, 1.15);
        h.hit_ms = hit_ms;
        h.low = body * d.in(0.5, 0.56);
        h.high = body * d.in(3.0, 3.3);
        h.t60_short = 0.005;
        h.t60_long = t60_long * d.in(1.1, 1.4);
        h.modes = static_cast<int>(d.in(40, 52));
        h.thud = thud;
        h.thud_db = thud_db;
        return h;
    };
    // The default for parts that do not set their own. Lengths and times in the branches are for
    // size 1; expand_mechanism scales them afterwards.
    length = 0.25;
    if (part == "dry_fire") {
        hits = {small_click(0.0, -14), strike(0.011, 0, 2100, 1.4, 0.022, 260, -16)};
    } else if (part == "safety") {
        hits = {strike(0.0, -7, 2500, 1.0, 0.014, 0, 0), strike(0.045, 0, 1900, 1.5, 0.02, 300, -17)};
    } else if (part == "hammer_cock") {
        hits = {small_click(0.0, -8), strike(0.055, -3, 2300, 1.2, 0.016, 0, 0),
                strike(0.085, 0, 1900, 1.5, 0.02, 280, -14)};
    } else if (part == "slide_back") {
        length = 0.4;
        scrapes.push_back(scrape_layer(0.004, 0.1, 1400, 3000, -14));
        hits = {small_click(0.0, -12), strike(0.105, 0, 1500, 2.0, 0.028, 180, -6)};
    } else if (part == "slide_forward") {
        length = 0.35;
        scrapes.push_back(scrape_layer(0.0, 0.03, 3000, 1800, -16));
        hits = {strike(0.03, 0, 1400, 2.5, 0.03, 160, -4), small_click(0.047, -14)};
    } else if (part == "mag_out") {
        length = 0.4;
        scrapes.push_back(scrape_layer(0.012, 0.09, 1200, 2200, -18));
        hits = {small_click(0.0, -4), strike(0.11, -5, 1100, 2.0, 0.02, 200, -8)};
    } else if (part == "mag_in") {
        length = 0.35;
        scrapes.push_back(scrape_layer(0.0, 0.06, 1800, 1200, -18));
        hits = {strike(0.06, 0, 1300, 2.5, 0.026, 170, -6), small_click(0.073, -8)};
    } else if (part == "cylinder_open") {
        length = 0.35;
        scrapes.push_back(scrape_layer(0.01, 0.08, 1500, 2500, -20));
        hits = {small_click(0.0, -3), strike(0.095, 0, 1500, 1.5, 0.024, 220, -10)};
    } else if (part == "cylinder_close") {
        length = 0.3;
        scrapes.push_back(scrape_layer(0.0, 0.04, 2500, 1500, -20));
        hits = {strike(0.04, 0, 1600, 2.0, 0.026, 220, -8), small_click(0.05, -10)};
    } else if (part == "cylinder_turn") {
        hits = {small_click(0.0, -2), small_click(0.028, -5), strike(0.05, 0, 2400, 1.0, 0.014, 0, 0)};
    } else if (part == "bolt_back") {
        length = 0.45;
        scrapes.push_back(scrape_layer(0.005, 0.14, 900, 2200, -12));
        hits = {small_click(0.0, -10), strike(0.145, 0, 1200, 2.5, 0.03, 120, -4)};
    } else if (part == "bolt_forward") {
        length = 0.4;
        scrapes.push_back(scrape_layer(0.0, 0.05, 2200, 1200, -14));
        hits = {strike(0.05, 0, 1100, 3.0, 0.03, 110, -3), small_click(0.068, -12)};
    } else if (part == "cover_open") {
        length = 0.4;
        hits = {small_click(0.0, -4), strike(0.06, 0, 1000, 2.5, 0.03, 150, -8)};
    } else if (part == "cover_close") {
        length = 0.35;
        hits = {strike(0.0, 0, 1200, 3.0, 0.03, 140, -4), small_click(0.022, -8)};
    } else if (part == "box_open") {
        length = 0.4;
        hits = {small_click(0.0, -5), strike(0.04, -3, 1300, 2.0, 0.022, 0, 0),
                strike(0.12, 0, 900, 3.0, 0.03, 130, -6)};
    } else if (part == "box_close") {
        length = 0.35;
        hits = {strike(0.0, 0, 950, 3.0, 0.03, 130, -5), strike(0.03, -4, 1400, 1.5, 0.02, 0, 0),
                small_click(0.05, -6)};
    } else if (part == "belt") {
        length = 0.6;
        scrapes.push_back(scrape_layer(0.0, 0.35, 1300, 2400, -18));
        // Nine link clicks 40 ms apart, each moved by up to 10 ms, so neighbours stay at least 20
        // ms apart and in order. The last falls near 0.35 s, where the scrape ends, and the
        // closing strike follows at 0.42 s.
        for (int k = 0; k < 9; ++k) {
            Hit h = small_click(0.03 + 0.04 * k + d.in(-0.01, 0.01), -4.0 - d.in(0, 6));
            // Replaces the click's body with a lower one and moves the bottom of the ring along
            // with it, to 960..1560 Hz.
            h.body = d.in(1600, 2600);
            h.low = h.body * 0.6;
            hits.push_back(h);
        }
        hits.push_back(strike(0.42, 0, 1200, 2.0, 0.025, 160, -8));
    } else if (part == "casing_drop") {
        // A brass case: a thin tube rings longer and brighter, and bounces.
        length = 0.5;
        // The gaps shrink from 85 to 65, 40 and 25 ms, as they do when a bounce loses height.
        const double times[] = {0.0, 0.085, 0.15, 0.19, 0.215};
        for (int k = 0; k < 5; ++k) {
            Hit h;
            h.time = times[k];
            // The first impact is the loudest; the bounces follow at -6, -10, -14 and -18 dB.
            h.gain_db = -4.0 * k - (k ? 2.0 : 0.0);
            h.body = d.in(3000, 3800);
            h.hit_ms = 0.6;
            h.low = d.in(2800, 3400);
            h.high = 12000;
            h.t60_short = 0.02;
            h.t60_long = k == 0 ? 0.12 : 0.07;
            h.modes = 14;
            h.ring_db = 4.0;
            hits.push_back(h);
        }
    }
}

// Varies a room round the calibre's values. Delays and tail times scale with size here, but decay
// does not: expand_shot passes it already multiplied.
inline json room_json(Dice& d, double decay, double tail_db, double size) {
    json refl = json::array();
    refl.push_back({r3(d.in(2.6, 4.2) * size), r3(d.in(-11.0, -9.0))});  // the ground
    const int walls = 4;
    for (int k = 0; k < walls; ++k) {
        // At size 1 the four walls start from 11, 18, 25 and 32 ms plus up to 5 ms, so they keep
        // their order with at least 2 ms between them. Larger rooms can push the later ones past
        // the 40 ms cap: at size 1.4 the last would land at 44.8 ms or more. Each wall is also 1
        // dB further down than the one before.
        const double t = (11.0 + k * 7.0 + d.in(0.0, 5.0)) * size;
        refl.push_back({r3(std::min(40.0, t)), r3(d.in(-21.0, -17.0) - k)});
    }
    return {{"reflections", refl},
            {"reflection_lowpass", r3(d.in(4500, 6500))},
            {"decay", r3(decay * d.in(0.95, 1.05))},
            {"tail_db", r3(tail_db)},
            {"tail_start_ms", r3(16.0 * size)},
            {"tail_build_ms", r3(45.0 * size)},
            {"lowcut", r3(d.in(200, 320))},
            {"highcut", r3(d.in(2800, 4500))},
            {"hf_decay", 0.4}};
}

// Turns a calibre and the per-gun numbers into a plain recipe of an optional crack, the muzzle
// blast, an optional action clack and a room. The result has no "kind" and uses only fields that
// parse_recipe knows.
inline json expand_shot(const json& j) {
    using namespace detail;
    check_keys(j, "",
               {"kind", "calibre", "seed", "barrel", "tilt_db", "voice", "blast", "room_size", "action_db",
                "length", "normalize_db", "comment"});
    if (!j.contains("calibre")) throw RecipeError("/calibre", "missing required field \"calibre\"");
    std::vector<const char*> names;
    for (const auto& c : calibre_presets()) names.push_back(c.name);
    if (!j.at("calibre").is_string()) throw RecipeError("/calibre", "expected a string");
    const std::string cal = j.at("calibre").get<std::string>();
    const CalibrePreset* c = nullptr;
    std::string list;
    // Runs through the whole table even after a match, because the list of names is needed for the
    // error message.
    for (const auto& p : calibre_presets()) {
        if (cal == p.name) c = &p;
        list += list.empty() ? p.name : std::string(", ") + p.name;
    }
    if (!c) throw RecipeError("/calibre", "unknown calibre \"" + cal + "\" (one of: " + list + ")");
    // num() returns a double, which holds integers of this size exactly; a fraction is cut off.
    const auto seed = static_cast<std::uint64_t>(num(j, "", "seed", 1, 0, 4294967295.0));
    const double barrel = num(j, "", "barrel", 1.0, 0.3, 3.0);
    const double tilt = num(j, "", "tilt_db", 0.0, -6.0, 6.0);
    const double voice = num(j, "", "voice", 1.0, 0.6, 1.6);
    const double blast_scale = num(j, "", "blast", 1.0, 0.5, 1.6);
    const double room_size = num(j, "", "room_size", 1.0, 0.6, 1.4);
    const double action_db = num(j, "", "action_db", -30.0, -120.0, 0.0);
    const double length = num(j, "", "length", c->length, 0.2, 10.0);
    // The front is a sample or two: peaking at -3 dBFS keeps a shot well over the music, and the
    // fronts of overlapping shots hardly ever meet.
    const double normalize_db = num(j, "", "normalize_db", -3.0, -30.0, 0.0);

    // The factor puts neighbouring gun seeds 7717 draws apart in the generator's sequence, far
    // more than the twenty or so that one shot uses, so they share no values.
    Dice d(seed * 7717ull + 3);
    // A short barrel lets the gas out hotter: a brighter, harder and slightly shorter blast.
    const double short_octaves = -std::log2(barrel);
    // With barrel 0.5, short_octaves is 1. A 9x19 body then goes from 700 to about 862 Hz before
    // voice and the random 4 %, gains 1.5 dB, falls in 3.8 instead of 4.5 ms, and gets 2 dB more
    // tilt. Barrel 1 leaves the calibre's values alone.
    const double body_freq = c->body_freq * voice * std::pow(barrel, -0.3) * d.in(0.96, 1.04);
    const double body_db = c->body_db + 1.5 * short_octaves;
    const double fall = c->body_fall_ms * blast_scale * std::pow(barrel, 0.25);
    const double tilt_total = c->tilt_db + tilt + 2.0 * short_octaves;
    json layers = json::array();
    double blast_at = 0.0;
    // Body and boom at -120 dB lie below the -100 dB gate in render_blast, which leaves only the
    // pulse. Their other numbers just have to pass the range checks.
    if (c->crack_ms > 0.0) {
        // The bullet's own shock wave: a bare, bright N-wave ahead of the muzzle blast.
        layers.push_back(blast_layer(0.0, 0.0, c->crack_ms, 2000, -120, 1, 100, -120, 10, 3.0 + tilt));
        // The crack keeps time 0 and the muzzle blast moves back: 0.8 ms is 38 samples at 48 kHz.
        blast_at = c->crack_lead_ms / 1000.0;
    }
    layers.push_back(blast_layer(blast_at, c->blast_db, c->positive_ms * std::sqrt(blast_scale), body_freq,
                                 body_db, fall, c->boom_freq * voice * d.in(0.8, 1.25), c->boom_db,
                                 c->boom_ms, tilt_total, d.in(1.4, 3.6), d.in(-14.0, 0.0)));
    // At -100 dB or lower the clack is left out together with its two random draws, so the room
    // that follows gets other values from the same seed.
    if (action_db > -100.0) {
        Hit h;
        h.time = blast_at + c->action_ms / 1000.0 * d.in(0.9, 1.1);
        h.gain_db = action_db;
        h.body = d.in(1800, 2400);
        h.hit_ms = 1.2;
        h.low = h.body * 0.6;
        h.high = h.body * 4.5;
        h.t60_short = 0.003;
        h.t60_long =
            0.012;  // a dull clack without a ring: a ring would stand out as a line in the room's tail
        // Without modes render_impact skips the ring, but t60_long still sets the rendered length
        // through ImpactSpec::length(): 0.012 * 4/3 + 0.001 s, or 17 ms.
        h.modes = 0;
        layers.push_back(impact_layer(h, 1.0, 1.0));
    }
    // The fade takes a quarter of a short sound and at most 100 ms: 50 ms for a length of 0.2 s,
    // 100 ms from 0.4 s upwards.
    json out = {{"comment", j.value("comment", std::string("shot, calibre ") + cal)},
                {"length", length},
                {"seed", seed},
                {"normalize_db", normalize_db},
                {"layers", layers},
                {"room", room_json(d, c->room_decay * room_size, c->tail_db, room_size)},
                {"fade_out", std::min(0.1, length / 4)}};
    return out;
}

// Builds the part's events at size 1, then applies size and weight. The layers are the scrapes
// followed by the hits, and since render() seeds by layer index, that order is part of the sound.
inline json expand_mechanism(const json& j) {
    using namespace detail;
    check_keys(j, "", {"kind", "part", "seed", "size", "weight", "length", "normalize_db", "comment"});
    if (!j.contains("part")) throw RecipeError("/part", "missing required field \"part\"");
    if (!j.at("part").is_string()) throw RecipeError("/part", "expected a string");
    const std::string part = j.at("part").get<std::string>();
    std::string list;
    std::uint64_t index = 0;
    bool known = false;
    for (std::size_t i = 0; i < mechanism_parts().size(); ++i) {
        const std::string p = mechanism_parts()[i];
        if (p == part) {
            known = true;
            index = i;
        }
        list += list.empty() ? p : ", " + p;
    }
    if (!known) throw RecipeError("/part", "unknown part \"" + part + "\" (one of: " + list + ")");
    const auto seed = static_cast<std::uint64_t>(num(j, "", "seed", 1, 0, 4294967295.0));
    const double size = num(j, "", "size", 1.0, 0.4, 2.5);
    const double weight = num(j, "", "weight", 1.0, 0.3, 4.0);
    // Small parts that must be heard over the music peak higher: their energy is a few milliseconds.
    const bool small =
        part == "dry_fire" || part == "safety" || part == "hammer_cock" || part == "cylinder_turn";
    const double normalize_db = num(j, "", "normalize_db", small ? -3.0 : -6.0, -30.0, 0.0);

    // Neighbouring seeds lie 131 draws apart and neighbouring parts 7919. The belt, the part that
    // uses the most, takes 79 draws with its room, so guns with adjacent seeds do not reuse each
    // other's values.
    Dice d(seed * 131ull + index * 7919ull + 11);
    std::vector<Hit> hits;
    json layers = json::array();
    double length = 0.25;
    part_events(part, d, hits, layers, length);
    // At this point layers holds only scrapes. Just their start moves with size, so that they stay
    // in step with the hits; duration and pitch remain as written.
    for (auto& s : layers) s["start"] = r3(s["start"].get<double>() * size);
    for (const auto& h : hits) layers.push_back(impact_layer(h, size, weight));
    // Larger parts get more time, smaller ones keep the base length: slide_back lasts 0.8 s at
    // size 2 and 0.4 s at size 0.5. A length in the recipe replaces this and is not scaled.
    length = num(j, "", "length", length * std::max(1.0, size), 0.05, 10.0);
    json room = {{"reflections", json::array({{r3(d.in(1.2, 2.2)), -9}, {r3(d.in(4.0, 7.0)), -14}})},
                 {"reflection_lowpass", 7000},
                 {"decay", 0.25},
                 {"tail_db", -20},
                 {"tail_start_ms", 3},
                 {"tail_build_ms", 8},
                 {"lowcut", 400},
                 {"highcut", 8000},
                 {"hf_decay", 0.5}};
    // The index gives the parts of one gun different render seeds: with seed 3, dry_fire gets 30
    // and safety 31.
    return {{"comment", j.value("comment", "mechanism: " + part)},
            {"length", length},
            {"seed", seed * 10 + index},
            {"normalize_db", normalize_db},
            {"layers", layers},
            {"room", room},
            {"fade_out", 0.01}};
}

}  // namespace presets

// A recipe with "kind" expanded into a plain layered recipe; a plain recipe is returned as it is.
inline nlohmann::json expand_kind(const nlohmann::json& j) {
    // Something that is not an object also passes through here; check_keys in parse_recipe then
    // reports it.
    if (!j.is_object() || !j.contains("kind")) return j;
    const auto& k = j.at("kind");
    if (!k.is_string()) throw RecipeError("/kind", "expected a string");
    const std::string kind = k.get<std::string>();
    if (kind == "shot") return presets::expand_shot(j);
    if (kind == "mechanism") return presets::expand_mechanism(j);
    throw RecipeError("/kind", "unknown value \"" + kind + "\" (one of: shot, mechanism)");
}

}  // namespace soundbake

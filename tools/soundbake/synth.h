// soundbake synthesiser: recipe parsing, rendering and WAV encoding. Header-only so the tests can
// include it without linking the tool. See tools/soundbake/README.md for the recipe format.
#pragma once

#include "fft.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundbake {

// Filters, oscillators, the reverb's delay lengths and the WAV header take the rate from here. The
// parser's 23000 Hz ceilings are fixed numbers chosen against half of this rate, 24000 Hz, and
// would have to be changed with it.
inline constexpr int kSampleRate = 48000;
inline constexpr double kPi = std::numbers::pi;

// A recipe problem: what is wrong, and where in the JSON document (a JSON pointer such as
// "/layers/2/freq").
class RecipeError : public std::runtime_error {
  public:
    // An empty path stands for the document root and is stored as "/", so a reader of path() does
    // not get an empty string.
    RecipeError(std::string path, const std::string& what)
        : std::runtime_error(what), path_(path.empty() ? "/" : std::move(path)) {}
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// ---------------------------------------------------------------------------------------------
// Recipe model

struct Sweep {
    // A value that moves from start to end; equal ends make it constant.
    double start = 0.0;
    double end = 0.0;
    // u in [0, 1]: geometric when both ends are positive (pitch-like), linear otherwise.
    double at(double u) const {
        // The clamp holds the end value once the sweep time is over, so a sound may last longer
        // than its sweep.
        u = std::clamp(u, 0.0, 1.0);
        // From 1000 to 4000 Hz the halfway point is 2000 Hz, one octave from each end; the linear
        // form would give 2500. With an end at zero the ratio is useless, hence the linear
        // fallback.
        if (start > 0.0 && end > 0.0) return start * std::pow(end / start, u);
        return start + (end - start) * u;
    }
};

enum class Curve { Exp, Linear };

// Gain over a layer's own time: linear attack, hold at full level, then a decay. For "exp" the
// decay is the time to fall by 60 dB (and it keeps falling to -80 dB); for "linear" it reaches zero.
struct Envelope {
    // Without an envelope gain() is 1 at any time and the layer's length comes from its type
    // alone.
    bool present = false;
    double attack = 0.0;
    double hold = 0.0;
    double decay = 0.0;
    Curve curve = Curve::Exp;

    // An exp decay falls 60 dB in `decay`, so the 80 dB point comes at 4/3 of it: 0.3 s of decay
    // takes 0.4 s.
    double length() const { return attack + hold + (curve == Curve::Exp ? decay * 4.0 / 3.0 : decay); }
    // Walks through the phases by subtracting each finished one from t. With an attack of 0 the
    // division is not reached, because t is already known to be at least 0.
    double gain(double t) const {
        if (!present) return 1.0;
        if (t < 0.0) return 0.0;
        if (t < attack) return t / attack;
        t -= attack;
        if (t < hold) return 1.0;
        t -= hold;
        // A decay of 0 means an abrupt end after the hold, and it must be caught before the
        // divisions below.
        if (decay <= 0.0) return 0.0;
        if (curve == Curve::Linear) return std::max(0.0, 1.0 - t / decay);
        if (t > decay * 4.0 / 3.0) return 0.0;
        // Reaches 10^-3, or -60 dB, at t = decay and 10^-4 at the cut above.
        return std::pow(10.0, -3.0 * t / decay);
    }
};

enum class FilterType { Lowpass, Highpass, Bandpass, Peak, LowShelf, HighShelf };

struct FilterSpec {
    FilterType type = FilterType::Lowpass;
    Sweep freq{1000.0, 1000.0};
    double q = 0.7071;
    double gain_db = 0.0;  // peak and shelf filters only
    // Each lowpass or highpass stage adds 12 dB per octave. At the default q each also takes 3 dB
    // at the corner frequency, so two stages are 6 dB down there.
    int stages = 1;        // cascaded identical biquads, for steeper slopes
};

enum class LayerType { Noise, Sine, Square, Saw, Triangle, Impulse, Modal, Notes, Blast, Impact };
enum class NoiseColor { White, Pink, Brown };
enum class Voice { Fm, Pluck, Sine };

// One decaying sine of a modal layer: t60 is the time in seconds to fall by 60 dB, and gain is
// linear, already converted from the recipe's dB.
struct Partial {
    double freq = 0.0;
    double t60 = 0.1;
    double gain = 1.0;
};

// Times are in seconds from the start of the layer's hit. dur covers attack and hold; the decay
// comes after it.
struct Note {
    double time = 0.0;
    double freq = 440.0;
    double dur = 0.1;
    double gain = 1.0;
};

// A repeat of the whole layer, time seconds after the layer's start, with a linear gain.
struct Hit {
    double time = 0.0;
    double gain = 1.0;
};

// A muzzle blast in one piece: a shock front that rises within two samples into an N-shaped pressure
// pulse, a turbulent noise body that falls fast, and a low boom well under both.
struct BlastSpec {
    double positive_ms = 0.5;  // positive phase of the pulse
    double negative = 0.6;     // depth of the negative phase, relative to the front
    double body_freq = 700.0;  // centre of the noise body
    double body_q = 0.8;
    double body_db = -6.0;      // body RMS against the front's peak; -120 = no body (a bare N-wave)
    double body_fall_ms = 5.0;  // time for the body to fall 20 dB
    double body2_ratio = 1.9;   // a second, weaker resonance of the body at this multiple...
    double body2_db = -7.0;     // ...and this level against the first
    double boom_freq = 110.0;   // low boom, falling to 60 % of this
    double boom_db = -14.0;     // boom peak against the front's peak; -120 = none
    double boom_ms = 22.0;      // boom length, shorter than 30 ms
    double tilt_db = 0.0;       // highs against lows of body and boom: + brighter, - rounder
    // The longest of the three pieces plus 1 ms. At pitch 1 the pulse ends by 2.6 times
    // positive_ms even with negative at 1, and the body is 90 dB down after 4.5 fall times. The
    // defaults give max(1.5, 22.5, 22) + 1 = 23.5 ms. Pieces at -100 dB or lower do not count.
    double length() const {
        return std::max({positive_ms * 3.0, body_db > -100 ? body_fall_ms * 4.5 : 0.0,
                         boom_db > -100 ? boom_ms : 0.0}) /
                   1000.0 +
               0.001;
    }
};

// A metal part striking metal: a 1-3 ms broadband hit, a short resonant body and a dense ring of
// inharmonic modes drawn from the layer's seed, plus an optional low thud for weight.
struct ImpactSpec {
    double hit_ms = 1.5;        // the broadband hit falls 40 dB over this
    double body_freq = 2000.0;  // resonant body of the hit
    double body_q = 1.2;
    double body_db = 0.0;  // body against the hit
    int modes = 24;        // ring modes, log-spread between ring_low and ring_high
    double ring_low = 1500.0;
    double ring_high = 9000.0;
    double ring_t60_short = 0.006;  // t60 of the highest mode
    double ring_t60_long = 0.03;    // t60 of the lowest mode
    double ring_db = -4.0;          // ring RMS against the hit
    double ring_tilt_db = -3.0;     // mode level change per octave
    double thud_freq = 0.0;         // 0 = no thud
    double thud_db = -10.0;
    double thud_ms = 25.0;
    // The hit has fallen 60 dB after 1.5 times hit_ms, and a mode with the long t60 has fallen 80
    // dB after 4/3 of it. With the defaults the ring decides: 40 + 1 = 41 ms. The ring time counts
    // even when modes is 0.
    double length() const {
        return std::max({hit_ms * 1.5 / 1000.0, ring_t60_long * 4.0 / 3.0,
                         thud_freq > 0 ? thud_ms / 1000.0 : 0.0}) +
               0.001;
    }
};

// One parsed sound source. Levels are already linear, and the fields that belong to other layer
// types keep their defaults.
struct Layer {
    LayerType type = LayerType::Noise;
    NoiseColor color = NoiseColor::White;
    Sweep freq{440.0, 440.0};
    double sweep_time = 0.0;  // seconds over which freq sweeps run; 0 = the layer's envelope length
    double gain = 1.0;
    double start = 0.0;
    Envelope env;
    std::vector<FilterSpec> filters;
    double drive = 0.0;  // tanh saturation drive as linear gain; 0 = off
    std::vector<Partial> partials;
    std::vector<Note> notes;
    Voice voice = Voice::Fm;
    double fm_ratio = 2.0;
    double fm_index = 1.5;
    double fm_index_decay = 0.3;
    double pluck_feedback = 0.996;
    std::vector<Hit> hits;  // empty = one hit at time 0, full gain
    // Both jitters are drawn once per hit in render(), up to this much in either direction. In a
    // loop the repeats of a hit share the draw, so each period is the same.
    double jitter_cents = 0.0;
    double jitter_time = 0.0;
    BlastSpec blast;
    ImpactSpec impact;
};

// A room for gunshots: discrete early reflections (the ground a few milliseconds after the direct
// sound, walls later) and a diffuse tail of decaying filtered noise, convolved with the dry mix.
struct Room {
    // Set when the recipe has a "room"; otherwise apply_room is skipped and the other fields are
    // not used.
    bool present = false;
    struct Reflection {
        double delay_ms = 0.0;
        double gain = 0.5;
    };
    std::vector<Reflection> reflections;
    double reflection_lowpass = 6000.0;  // each reflection comes back a little dull
    double decay = 0.8;                  // tail T60, seconds
    double tail_db = -12.0;              // tail energy against the direct sound's
    double tail_start_ms = 12.0;         // the tail starts building here...
    double tail_build_ms = 30.0;         // ...and is fully dense this much later
    double lowcut = 250.0;
    double highcut = 5000.0;
    double hf_decay = 0.4;  // the tail's high cut falls to this fraction of highcut over `decay`
};

struct Reverb {
    // Set when the recipe has a "reverb". The reverb comes after the room, so with both present it
    // also hears the room's reflections.
    bool present = false;
    double decay = 1.0;  // T60 seconds
    double wet = 0.25;   // linear wet gain (from wet_db)
    double damp = 0.3;   // 0..0.95, high-frequency loss in the tail
    double size = 1.0;   // scales the delay lengths
    double predelay = 0.0;
    double lowcut = 0.0;   // highpass on the wet signal, Hz (0 = off)
    double highcut = 0.0;  // lowpass on the wet signal, Hz (0 = off)
};

struct Recipe {
    double length = 1.0;
    std::uint64_t seed = 1;
    double normalize_db = -12.0;
    // Multiplies the pitch of the layers and their filters. The recipe's own filters, the room and
    // the reverb do not follow it.
    double pitch = 1.0;
    bool loop = false;
    double loop_crossfade = 0.05;
    // Seconds rendered ahead of the loop and then thrown away; they give tails, filters and reverb
    // time to settle into the repeating state.
    double loop_preroll = 4.0;
    std::vector<Layer> layers;
    std::vector<FilterSpec> filters;
    Reverb reverb;
    Room room;
    double fade_out = 0.01;
};

// ---------------------------------------------------------------------------------------------
// Recipe parsing with JSON-pointer error paths

namespace detail {

using nlohmann::json;

// The root path is "", so join("", "length") gives "/length" and deeper paths build up from there.
inline std::string join(const std::string& path, const std::string& key) {
    return path + "/" + key;
}

// Rejects a non-object as well as a misspelt field, which would otherwise silently fall back to
// its default. The parsers below call it first, so they can use contains() and at() freely.
inline void check_keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) throw RecipeError(path, "expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) throw RecipeError(join(path, it.key()), "unknown field \"" + it.key() + "\"");
    }
}

inline double as_num(const json& v, const std::string& path, double lo, double hi) {
    if (!v.is_number()) throw RecipeError(path, "expected a number");
    const double d = v.get<double>();
    // Both bounds are allowed. NaN needs the isfinite test, since it compares false with lo and
    // with hi.
    if (!std::isfinite(d) || d < lo || d > hi) {
        throw RecipeError(
            path, "value " + v.dump() + " out of range [" + json(lo).dump() + ", " + json(hi).dump() + "]");
    }
    return d;
}

// A missing key gives the default, which is not checked against lo and hi. A key that is present
// must hold a number; null is an error and not a way to ask for the default.
inline double num(const json& obj, const std::string& path, const char* key, double def, double lo,
                  double hi) {
    if (!obj.contains(key)) return def;
    return as_num(obj.at(key), join(path, key), lo, hi);
}

inline double req_num(const json& obj, const std::string& path, const char* key, double lo, double hi) {
    if (!obj.contains(key))
        throw RecipeError(join(path, key), std::string("missing required field \"") + key + "\"");
    return as_num(obj.at(key), join(path, key), lo, hi);
}

// The bounds and the default are in dB and the result is a linear amplitude factor: -6 dB becomes
// about 0.501.
inline double db(const json& obj, const std::string& path, const char* key, double def_db, double lo,
                 double hi) {
    return std::pow(10.0, num(obj, path, key, def_db, lo, hi) / 20.0);
}

// Accepts one number for a constant or a [start, end] pair. Errors inside a pair point at the
// element, as in "/layers/0/freq/1".
inline Sweep sweep(const json& obj, const std::string& path, const char* key, Sweep def, double lo,
                   double hi) {
    if (!obj.contains(key)) return def;
    const json& v = obj.at(key);
    const std::string p = join(path, key);
    if (v.is_number()) {
        const double d = as_num(v, p, lo, hi);
        return {d, d};
    }
    if (!v.is_array() || v.size() != 2) throw RecipeError(p, "expected a number or [start, end]");
    return {as_num(v[0], p + "/0", lo, hi), as_num(v[1], p + "/1", lo, hi)};
}

// The default is returned without a look at the allowed list. A given value must match one entry
// exactly, which lets callers treat the last case of their conversion as a plain else.
inline std::string str(const json& obj, const std::string& path, const char* key, const std::string& def,
                       std::initializer_list<const char*> allowed) {
    if (!obj.contains(key)) return def;
    const json& v = obj.at(key);
    const std::string p = join(path, key);
    if (!v.is_string()) throw RecipeError(p, "expected a string");
    const std::string s = v.get<std::string>();
    std::string list;
    for (const char* a : allowed) {
        if (s == a) return s;
        list += list.empty() ? a : std::string(", ") + a;
    }
    throw RecipeError(p, "unknown value \"" + s + "\" (one of: " + list + ")");
}

inline FilterSpec filter(const json& j, const std::string& path) {
    check_keys(j, path, {"type", "freq", "q", "gain_db", "stages"});
    FilterSpec f;
    const std::string t =
        str(j, path, "type", "lowpass", {"lowpass", "highpass", "bandpass", "peak", "lowshelf", "highshelf"});
    f.type = t == "lowpass"    ? FilterType::Lowpass
             : t == "highpass" ? FilterType::Highpass
             : t == "bandpass" ? FilterType::Bandpass
             : t == "peak"     ? FilterType::Peak
             : t == "lowshelf" ? FilterType::LowShelf
                               : FilterType::HighShelf;
    // The only required field of a filter: a guessed cutoff would change the sound without notice.
    if (!j.contains("freq")) throw RecipeError(join(path, "freq"), "missing required field \"freq\"");
    f.freq = sweep(j, path, "freq", {}, 10.0, 23000.0);
    f.q = num(j, path, "q", 0.7071, 0.1, 100.0);
    f.gain_db = num(j, path, "gain_db", 0.0, -48.0, 48.0);
    // Truncated to an integer, so 2.9 gives two stages.
    f.stages = static_cast<int>(num(j, path, "stages", 1, 1, 4));
    return f;
}

// Takes a single filter object or an array of them, applied in the order written. A missing key
// gives an empty list, which means no filtering.
inline std::vector<FilterSpec> filters(const json& obj, const std::string& path, const char* key) {
    std::vector<FilterSpec> out;
    if (!obj.contains(key)) return out;
    const json& v = obj.at(key);
    const std::string p = join(path, key);
    if (v.is_object()) {
        out.push_back(filter(v, p));
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) out.push_back(filter(v[i], p + "/" + std::to_string(i)));
    } else {
        throw RecipeError(p, "expected a filter object or an array of them");
    }
    return out;
}

// Omitted times are 0, so an empty object describes an envelope of length 0 that silences a layer
// other than notes, where the hold is set by each note.
inline Envelope envelope(const json& j, const std::string& path) {
    check_keys(j, path, {"attack", "hold", "decay", "curve"});
    Envelope e;
    e.present = true;
    e.attack = num(j, path, "attack", 0.0, 0.0, 60.0);
    e.hold = num(j, path, "hold", 0.0, 0.0, 600.0);
    e.decay = num(j, path, "decay", 0.0, 0.0, 60.0);
    e.curve = str(j, path, "curve", "exp", {"exp", "linear"}) == "exp" ? Curve::Exp : Curve::Linear;
    return e;
}

// A list of tuples such as [[t, f, d], ...]; each row needs min..max numbers.
inline std::vector<std::vector<double>> rows(const json& obj, const std::string& path, const char* key,
                                             std::size_t min, std::size_t max) {
    std::vector<std::vector<double>> out;
    // Callers make sure that the key exists; at() would throw the JSON library's own error and not
    // a RecipeError.
    const json& v = obj.at(key);
    const std::string p = join(path, key);
    if (!v.is_array()) throw RecipeError(p, "expected an array");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string pi = p + "/" + std::to_string(i);
        std::vector<double> row;
        // When one number is enough, it may stand without brackets: "hits": [0, 0.25] means the
        // same as [[0], [0.25]]. The wide limits only stop absurd values; callers check their own
        // ranges.
        if (v[i].is_number() && min <= 1) {
            row.push_back(as_num(v[i], pi, -1e6, 1e6));
        } else {
            if (!v[i].is_array() || v[i].size() < min || v[i].size() > max) {
                throw RecipeError(pi, "expected an array of " + std::to_string(min) + " to " +
                                          std::to_string(max) + " numbers");
            }
            for (std::size_t k = 0; k < v[i].size(); ++k)
                row.push_back(as_num(v[i][k], pi + "/" + std::to_string(k), -1e6, 1e6));
        }
        out.push_back(std::move(row));
    }
    return out;
}

// The defaults are read from a fresh BlastSpec, so the struct is the one place to change them.
inline BlastSpec blast(const json& j, const std::string& path) {
    check_keys(j, path,
               {"positive_ms", "negative", "body_freq", "body_q", "body_db", "body_fall_ms", "body2_ratio",
                "body2_db", "boom_freq", "boom_db", "boom_ms", "tilt_db"});
    BlastSpec b;
    b.positive_ms = num(j, path, "positive_ms", b.positive_ms, 0.05, 5.0);
    b.negative = num(j, path, "negative", b.negative, 0.0, 1.0);
    b.body_freq = num(j, path, "body_freq", b.body_freq, 100.0, 8000.0);
    b.body_q = num(j, path, "body_q", b.body_q, 0.3, 4.0);
    b.body_db = num(j, path, "body_db", b.body_db, -120.0, 6.0);
    b.body_fall_ms = num(j, path, "body_fall_ms", b.body_fall_ms, 0.5, 40.0);
    b.body2_ratio = num(j, path, "body2_ratio", b.body2_ratio, 1.1, 6.0);
    b.body2_db = num(j, path, "body2_db", b.body2_db, -120.0, 6.0);
    b.boom_freq = num(j, path, "boom_freq", b.boom_freq, 30.0, 400.0);
    b.boom_db = num(j, path, "boom_db", b.boom_db, -120.0, 0.0);
    b.boom_ms = num(j, path, "boom_ms", b.boom_ms, 4.0, 29.0);
    b.tilt_db = num(j, path, "tilt_db", b.tilt_db, -12.0, 12.0);
    return b;
}

inline ImpactSpec impact(const json& j, const std::string& path) {
    check_keys(j, path,
               {"hit_ms", "body_freq", "body_q", "body_db", "modes", "ring_low", "ring_high", "ring_t60",
                "ring_db", "ring_tilt_db", "thud_freq", "thud_db", "thud_ms"});
    ImpactSpec m;
    m.hit_ms = num(j, path, "hit_ms", m.hit_ms, 0.3, 5.0);
    m.body_freq = num(j, path, "body_freq", m.body_freq, 300.0, 8000.0);
    m.body_q = num(j, path, "body_q", m.body_q, 0.3, 8.0);
    m.body_db = num(j, path, "body_db", m.body_db, -120.0, 12.0);
    m.modes = static_cast<int>(num(j, path, "modes", m.modes, 0, 64));
    m.ring_low = num(j, path, "ring_low", m.ring_low, 200.0, 18000.0);
    // The lower bound is the ring_low just read, so the order of these two lines matters: a given
    // ring_high cannot lie below it.
    m.ring_high = num(j, path, "ring_high", m.ring_high, m.ring_low, 20000.0);
    // The two times may come in either order, because the longer one goes to the low modes and the
    // shorter to the high ones. A single number gives both ends the same t60.
    if (j.contains("ring_t60")) {
        const Sweep t = sweep(j, path, "ring_t60", {}, 0.001, 2.0);
        m.ring_t60_long = std::max(t.start, t.end);
        m.ring_t60_short = std::min(t.start, t.end);
    }
    m.ring_db = num(j, path, "ring_db", m.ring_db, -120.0, 12.0);
    m.ring_tilt_db = num(j, path, "ring_tilt_db", m.ring_tilt_db, -12.0, 12.0);
    m.thud_freq = num(j, path, "thud_freq", m.thud_freq, 0.0, 2000.0);
    m.thud_db = num(j, path, "thud_db", m.thud_db, -120.0, 12.0);
    m.thud_ms = num(j, path, "thud_ms", m.thud_ms, 2.0, 200.0);
    return m;
}

inline Layer layer(const json& j, const std::string& path) {
    check_keys(j, path,
               {"type",   "color",        "freq",        "sweep_time", "gain_db", "start",  "envelope",
                "filter", "drive_db",     "partials",    "notes",      "voice",   "fm",     "pluck_feedback",
                "hits",   "jitter_cents", "jitter_time", "blast",      "impact",  "comment"});
    Layer l;
    if (!j.contains("type")) throw RecipeError(join(path, "type"), "missing required field \"type\"");
    const std::string t =
        str(j, path, "type", "",
            {"noise", "sine", "square", "saw", "triangle", "impulse", "modal", "notes", "blast", "impact"});
    l.type = t == "noise"      ? LayerType::Noise
             : t == "sine"     ? LayerType::Sine
             : t == "square"   ? LayerType::Square
             : t == "saw"      ? LayerType::Saw
             : t == "triangle" ? LayerType::Triangle
             : t == "impulse"  ? LayerType::Impulse
             : t == "modal"    ? LayerType::Modal
             : t == "blast"    ? LayerType::Blast
             : t == "impact"   ? LayerType::Impact
                               : LayerType::Notes;
    // A blast layer without a "blast" object is valid and uses the defaults, as an empty object
    // would. The same settings on another type are an error, since they would have no effect
    // there.
    if (l.type == LayerType::Blast)
        l.blast = blast(j.contains("blast") ? j.at("blast") : json::object(), join(path, "blast"));
    else if (j.contains("blast"))
        throw RecipeError(join(path, "blast"), "only blast layers take blast");
    if (l.type == LayerType::Impact)
        l.impact = impact(j.contains("impact") ? j.at("impact") : json::object(), join(path, "impact"));
    else if (j.contains("impact"))
        throw RecipeError(join(path, "impact"), "only impact layers take impact");
    const std::string c = str(j, path, "color", "white", {"white", "pink", "brown"});
    l.color = c == "white" ? NoiseColor::White : c == "pink" ? NoiseColor::Pink : NoiseColor::Brown;
    // These four waveforms read freq as their pitch, so it is required for them. Other types may
    // carry the field, but rendering does not use it.
    const bool tonal = l.type == LayerType::Sine || l.type == LayerType::Square || l.type == LayerType::Saw ||
                       l.type == LayerType::Triangle;
    if (tonal && !j.contains("freq"))
        throw RecipeError(join(path, "freq"), "missing required field \"freq\"");
    l.freq = sweep(j, path, "freq", {440.0, 440.0}, 1.0, 23000.0);
    l.sweep_time = num(j, path, "sweep_time", 0.0, 0.0, 600.0);
    l.gain = db(j, path, "gain_db", 0.0, -120.0, 24.0);
    // May be negative: the layer then begins before the output does and its first part is cut off.
    l.start = num(j, path, "start", 0.0, -600.0, 600.0);
    if (j.contains("envelope")) l.env = envelope(j.at("envelope"), join(path, "envelope"));
    l.filters = filters(j, path, "filter");
    const double drive_db = num(j, path, "drive_db", 0.0, 0.0, 60.0);
    // 0 dB is stored as 0 and switches the saturation off. Higher values become a factor above 1,
    // for example 6 dB about 2.
    l.drive = drive_db > 0.0 ? std::pow(10.0, drive_db / 20.0) : 0.0;
    if (l.type == LayerType::Modal) {
        if (!j.contains("partials"))
            throw RecipeError(join(path, "partials"), "missing required field \"partials\"");
        const auto r = rows(j, path, "partials", 2, 3);
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::string pi = join(path, "partials") + "/" + std::to_string(i);
            if (r[i].size() < 2) throw RecipeError(pi, "expected [freq, t60] or [freq, t60, gain_db]");
            if (r[i][0] < 1.0 || r[i][0] > 23000.0)
                throw RecipeError(pi + "/0", "partial frequency out of range [1, 23000]");
            // The renderer divides by t60, so zero must not get through.
            if (r[i][1] <= 0.0) throw RecipeError(pi + "/1", "partial t60 must be positive");
            l.partials.push_back({r[i][0], r[i][1], r[i].size() > 2 ? std::pow(10.0, r[i][2] / 20.0) : 1.0});
        }
    } else if (j.contains("partials")) {
        throw RecipeError(join(path, "partials"), "only modal layers take partials");
    }
    if (l.type == LayerType::Notes) {
        if (!j.contains("notes")) throw RecipeError(join(path, "notes"), "missing required field \"notes\"");
        const auto r = rows(j, path, "notes", 3, 4);
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::string pi = join(path, "notes") + "/" + std::to_string(i);
            if (r[i].size() < 3)
                throw RecipeError(pi, "expected [time, freq, dur] or [time, freq, dur, gain_db]");
            if (r[i][1] < 1.0 || r[i][1] > 23000.0)
                throw RecipeError(pi + "/1", "note frequency out of range [1, 23000]");
            if (r[i][2] <= 0.0) throw RecipeError(pi + "/2", "note duration must be positive");
            l.notes.push_back(
                {r[i][0], r[i][1], r[i][2], r[i].size() > 3 ? std::pow(10.0, r[i][3] / 20.0) : 1.0});
        }
        const std::string v = str(j, path, "voice", "fm", {"fm", "pluck", "sine"});
        l.voice = v == "fm" ? Voice::Fm : v == "pluck" ? Voice::Pluck : Voice::Sine;
        if (j.contains("fm")) {
            const std::string p = join(path, "fm");
            const json& f = j.at("fm");
            check_keys(f, p, {"ratio", "index", "index_decay"});
            l.fm_ratio = num(f, p, "ratio", 2.0, 0.01, 32.0);
            l.fm_index = num(f, p, "index", 1.5, 0.0, 50.0);
            l.fm_index_decay = num(f, p, "index_decay", 0.3, 0.001, 60.0);
        }
        l.pluck_feedback = num(j, path, "pluck_feedback", 0.996, 0.5, 0.99999);
    } else if (j.contains("notes")) {
        throw RecipeError(join(path, "notes"), "only notes layers take notes");
    }
    if (j.contains("hits")) {
        const auto r = rows(j, path, "hits", 1, 2);
        // A hit without a second number plays at full gain.
        for (const auto& h : r) l.hits.push_back({h[0], h.size() > 1 ? std::pow(10.0, h[1] / 20.0) : 1.0});
    }
    l.jitter_cents = num(j, path, "jitter_cents", 0.0, 0.0, 2400.0);
    l.jitter_time = num(j, path, "jitter_time", 0.0, 0.0, 1.0);
    return l;
}

}  // namespace detail

// Expands a recipe of a named kind (a calibre's shot, a mechanical part) into a layered one; presets.h.
inline nlohmann::json expand_kind(const nlohmann::json& j);

// Expands a "kind" first and then checks the result like a hand-written recipe, so errors in
// expanded values are found here too. The definition of expand_kind arrives with presets.h at the
// end, after the helpers and RecipeError that it needs.
inline Recipe parse_recipe(const nlohmann::json& source) {
    using namespace detail;
    const json j = expand_kind(source);
    check_keys(j, "",
               {"length", "seed", "normalize_db", "pitch", "loop", "loop_crossfade", "loop_preroll", "layers",
                "filter", "reverb", "room", "fade_out", "comment"});
    Recipe r;
    r.length = req_num(j, "", "length", 0.001, 120.0);
    r.seed = static_cast<std::uint64_t>(num(j, "", "seed", 1, 0, 4294967295.0));
    r.normalize_db = num(j, "", "normalize_db", -12.0, -60.0, 0.0);
    r.pitch = num(j, "", "pitch", 1.0, 0.05, 20.0);
    if (j.contains("loop")) {
        if (!j.at("loop").is_boolean()) throw RecipeError("/loop", "expected true or false");
        r.loop = j.at("loop").get<bool>();
    }
    // At most half the length, so the blended region stays within the first half of the loop.
    r.loop_crossfade = num(j, "", "loop_crossfade", 0.05, 0.001, r.length / 2);
    r.loop_preroll = num(j, "", "loop_preroll", 4.0, 0.0, 60.0);
    r.fade_out = num(j, "", "fade_out", 0.01, 0.0, r.length);
    if (!j.contains("layers")) throw RecipeError("/layers", "missing required field \"layers\"");
    const json& ls = j.at("layers");
    if (!ls.is_array() || ls.empty()) throw RecipeError("/layers", "expected a non-empty array of layers");
    for (std::size_t i = 0; i < ls.size(); ++i)
        r.layers.push_back(layer(ls[i], "/layers/" + std::to_string(i)));
    r.filters = filters(j, "", "filter");
    if (j.contains("room")) {
        const json& v = j.at("room");
        check_keys(v, "/room",
                   {"reflections", "reflection_lowpass", "decay", "tail_db", "tail_start_ms", "tail_build_ms",
                    "lowcut", "highcut", "hf_decay"});
        r.room.present = true;
        if (v.contains("reflections")) {
            for (const auto& row : rows(v, "/room", "reflections", 2, 2)) {
                if (row.size() != 2 || row[0] < 0.1 || row[0] > 500.0)
                    throw RecipeError("/room/reflections", "expected [[delay_ms 0.1..500, gain_db], ...]");
                // Converted to linear gain here. The delay stays in milliseconds until
                // room_response turns it into a sample position.
                r.room.reflections.push_back({row[0], std::pow(10.0, row[1] / 20.0)});
            }
        }
        r.room.reflection_lowpass = num(v, "/room", "reflection_lowpass", 6000.0, 200.0, 23000.0);
        r.room.decay = num(v, "/room", "decay", 0.8, 0.05, 10.0);
        r.room.tail_db = num(v, "/room", "tail_db", -12.0, -80.0, 12.0);
        r.room.tail_start_ms = num(v, "/room", "tail_start_ms", 12.0, 0.0, 500.0);
        r.room.tail_build_ms = num(v, "/room", "tail_build_ms", 30.0, 0.0, 1000.0);
        r.room.lowcut = num(v, "/room", "lowcut", 250.0, 10.0, 5000.0);
        r.room.highcut = num(v, "/room", "highcut", 5000.0, 200.0, 23000.0);
        r.room.hf_decay = num(v, "/room", "hf_decay", 0.4, 0.05, 1.0);
    }
    if (j.contains("reverb")) {
        const json& v = j.at("reverb");
        check_keys(v, "/reverb", {"decay", "wet_db", "damp", "size", "predelay", "lowcut", "highcut"});
        r.reverb.present = true;
        r.reverb.decay = num(v, "/reverb", "decay", 1.0, 0.05, 30.0);
        r.reverb.wet = db(v, "/reverb", "wet_db", -12.0, -80.0, 12.0);
        r.reverb.damp = num(v, "/reverb", "damp", 0.3, 0.0, 0.95);
        r.reverb.size = num(v, "/reverb", "size", 1.0, 0.1, 4.0);
        r.reverb.predelay = num(v, "/reverb", "predelay", 0.0, 0.0, 0.5);
        r.reverb.lowcut = num(v, "/reverb", "lowcut", 0.0, 0.0, 20000.0);
        r.reverb.highcut = num(v, "/reverb", "highcut", 0.0, 0.0, 23000.0);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// DSP building blocks

class Rng {
  public:
    // The same SplitMix64 steps as presets::Dice with another offset. A stream depends only on the
    // seed and the number of calls, which makes a render repeatable.
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double can hold exactly, giving 0 up to but not
    // including 1.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double bipolar() { return 2.0 * uniform() - 1.0; }

  private:
    std::uint64_t s_;
};

// RBJ-cookbook biquad, transposed direct form II.
class Biquad {
  public:
    // Computes coefficients but leaves the stored state alone, so a filter can be retuned while it
    // runs without a restart. q must be above 0.
    void set(FilterType type, double freq, double q, double gain_db) {
        // Layer filters are multiplied by pitch and can leave the parser's range; this keeps them
        // between 10 and 21600 Hz, below half the sample rate.
        freq = std::clamp(freq, 10.0, 0.45 * kSampleRate);
        const double w = 2.0 * kPi * freq / kSampleRate;
        const double cw = std::cos(w), sw = std::sin(w);
        const double alpha = sw / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1 - cw) / 2;
                b1 = 1 - cw;
                b2 = (1 - cw) / 2;
                a0 = 1 + alpha;
                a1 = -2 * cw;
                a2 = 1 - alpha;
                break;
            case FilterType::Highpass:
                b0 = (1 + cw) / 2;
                b1 = -(1 + cw);
                b2 = (1 + cw) / 2;
                a0 = 1 + alpha;
                a1 = -2 * cw;
                a2 = 1 - alpha;
                break;
            case FilterType::Bandpass:  // 0 dB peak gain
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                a0 = 1 + alpha;
                a1 = -2 * cw;
                a2 = 1 - alpha;
                break;
            case FilterType::LowShelf:
            case FilterType::HighShelf: {
                // The square root of the linear gain, hence 40 and not 20: it enters both
                // numerator and denominator, and together they give the full gain. +6 dB yields a
                // = 1.41 and a shelf at about 2.
                const double a = std::pow(10.0, gain_db / 40.0);
                const double sa = 2.0 * std::sqrt(a) * alpha;
                // The high shelf is the mirror image of the low one, so one sign covers both sets
                // of formulas.
                const double sgn = type == FilterType::LowShelf ? 1.0 : -1.0;
                b0 = a * ((a + 1) - sgn * (a - 1) * cw + sa);
                b1 = sgn * 2 * a * ((a - 1) - sgn * (a + 1) * cw);
                b2 = a * ((a + 1) - sgn * (a - 1) * cw - sa);
                a0 = (a + 1) + sgn * (a - 1) * cw + sa;
                a1 = -sgn * 2 * ((a - 1) + sgn * (a + 1) * cw);
                a2 = (a + 1) + sgn * (a - 1) * cw - sa;
                break;
            }
            case FilterType::Peak: {
                const double a = std::pow(10.0, gain_db / 40.0);
                b0 = 1 + alpha * a;
                b1 = -2 * cw;
                b2 = 1 - alpha * a;
                a0 = 1 + alpha / a;
                a1 = -2 * cw;
                a2 = 1 - alpha / a;
                break;
            }
        }
        // Dividing by a0 here saves process() a division per sample.
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    // z1_ must be updated before z2_, because it needs the old z2_.
    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A chain of (possibly sweeping) filters; coefficients are refreshed every 16 samples.
class FilterChain {
  public:
    // pitch scales the filter frequencies, so a transposed layer keeps its colour relative to its
    // notes. Each spec gets its own row of `stages` biquads with separate state.
    FilterChain(const std::vector<FilterSpec>& specs, double pitch) : specs_(specs), pitch_(pitch) {
        for (const auto& s : specs_) stages_.emplace_back(static_cast<std::size_t>(s.stages));
    }
    // u is the position in the frequency sweep and n the sample index. A run has to begin at n =
    // 0, since new biquads pass the signal through unchanged until the first refresh.
    double process(double x, double u, std::size_t n) {
        for (std::size_t i = 0; i < specs_.size(); ++i) {
            if (n % 16 == 0) {
                const auto& s = specs_[i];
                for (auto& b : stages_[i]) b.set(s.type, s.freq.at(u) * pitch_, s.q, s.gain_db);
            }
            for (auto& b : stages_[i]) x = b.process(x);
        }
        return x;
    }

  private:
    std::vector<FilterSpec> specs_;
    double pitch_;
    std::vector<std::vector<Biquad>> stages_;
};

// Rounds off the jump of a saw or square over one sample on either side, which reduces aliasing. t
// is the phase in cycles and dt the phase step per sample. Right at the jump a saw is -1 and the
// correction is also -1, so subtracting it gives 0, the middle of the step.
inline double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class NoiseSource {
  public:
    NoiseSource(NoiseColor c, std::uint64_t seed) : color_(c), rng_(seed) {}
    double next() {
        // Each call takes exactly one random number whatever the colour, so switching colour
        // filters the same underlying noise.
        const double w = rng_.bipolar();
        switch (color_) {
            case NoiseColor::White:
                return w;
            case NoiseColor::Pink:  // Paul Kellet's economy pink filter
                p0_ = 0.99765 * p0_ + w * 0.0990460;
                p1_ = 0.96300 * p1_ + w * 0.2965164;
                p2_ = 0.57000 * p2_ + w * 1.0526913;
                return (p0_ + p1_ + p2_ + w * 0.1848) * 0.25;
            case NoiseColor::Brown:
                // A leaky sum: the factor 0.995 lets old values fade, where a plain sum would
                // wander off without limit.
                p0_ = 0.995 * p0_ + w * 0.06;
                return p0_ * 1.5;
        }
        return w;
    }

  private:
    NoiseColor color_;
    Rng rng_;
    double p0_ = 0, p1_ = 0, p2_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Rendering

namespace detail {

// Natural length of one hit of a layer in seconds (infinite when it sustains until the end).
inline double natural_length(const Layer& l) {
    double len = std::numeric_limits<double>::infinity();
    if (l.type == LayerType::Notes) {
        len = 0.0;
        // What a note adds after its duration: attack plus decay of the envelope, or 0.11 s to
        // cover the 5 ms and 100 ms that render_note falls back to. A note at 1.0 s lasting 0.5 s
        // without an envelope ends the layer at 1.66 s.
        const double rel = l.env.present ? l.env.length() - l.env.hold : 0.11;
        for (const auto& n : l.notes) len = std::max(len, n.time + n.dur + rel + 0.05);
        if (l.voice == Voice::Pluck) len += 1.0;
        return len;
    }
    if (l.type == LayerType::Modal) {
        len = 0.0;
        for (const auto& p : l.partials) len = std::max(len, p.t60 * 4.0 / 3.0);
    }
    if (l.type == LayerType::Blast) len = l.blast.length();
    if (l.type == LayerType::Impact) len = l.impact.length();
    // An envelope can shorten a sound but not prolong it.
    if (l.env.present) len = std::min(len, l.env.length());
    return len;
}

// One note of a notes layer, added into out starting at sample offset `at`.
inline void render_note(const Layer& l, const Note& n, double pitch, std::uint64_t seed,
                        std::vector<double>& out, long at) {
    // Works on a copy, because the hold is set from the note and the layer is shared by its notes.
    Envelope e = l.env;
    if (!e.present) {
        e.present = true;
        e.attack = 0.005;
        e.decay = 0.1;
        e.curve = Curve::Linear;
    }
    // A note of 0.5 s with a 5 ms attack holds for 0.495 s. If the note is shorter than the
    // attack, the hold is 0 and the attack still runs to its end.
    e.hold = std::max(0.0, n.dur - e.attack);
    const double f = n.freq * pitch;
    double len_s = e.length();
    std::vector<double> ks;
    std::size_t ks_pos = 0;
    if (l.voice == Voice::Pluck) {
        Rng rng(seed);
        // The loop length sets the pitch: 440 Hz gives 109 samples. It is a whole number, so high
        // notes are tuned more coarsely. Two samples are the least that can be averaged with a
        // neighbour.
        const std::size_t period =
            std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kSampleRate / f)));
        ks.resize(period);
        double lp = 0.0;
        for (auto& v : ks) {
            // Averages the noise with its past to soften the attack of the string.
            lp = 0.5 * lp + 0.5 * rng.bipolar();
            v = lp;
        }
    }
    const long count = static_cast<long>(len_s * kSampleRate);
    for (long i = 0; i < count; ++i) {
        const long o = at + i;
        if (o < 0) continue;
        if (o >= static_cast<long>(out.size())) break;
        const double t = static_cast<double>(i) / kSampleRate;
        double s = 0.0;
        switch (l.voice) {
            case Voice::Sine:
                s = std::sin(2 * kPi * f * t);
                break;
            case Voice::Fm: {
                // The modulation dies away with time constant fm_index_decay, so a note starts
                // bright and ends close to a pure sine.
                const double idx = l.fm_index * std::exp(-t / l.fm_index_decay);
                s = std::sin(2 * kPi * f * t + idx * std::sin(2 * kPi * f * l.fm_ratio * t));
                break;
            }
            case Voice::Pluck: {
                const std::size_t next = (ks_pos + 1) % ks.size();
                s = ks[ks_pos];
                // Karplus-Strong: each pass averages neighbouring samples, which dulls the string,
                // and the feedback factor below 1 makes it die out. The sample is read before it
                // is overwritten.
                ks[ks_pos] = 0.5 * (ks[ks_pos] + ks[next]) * l.pluck_feedback;
                ks_pos = next;
                break;
            }
        }
        // The envelope is applied here per note, which is why render_hit leaves it out for notes
        // layers.
        out[static_cast<std::size_t>(o)] += s * e.gain(t) * n.gain;
    }
}

// Scales a buffer to unit RMS (a silent one stays silent).
inline void unit_rms(std::vector<double>& v) {
    double e = 0.0;
    for (double x : v) e += x * x;
    if (e <= 0.0) return;
    const double g = 1.0 / std::sqrt(e / static_cast<double>(v.size()));
    for (double& x : v) x *= g;
}

// The blast's peak is its front: 1.0 at the second sample.
inline void render_blast(const BlastSpec& b, double pitch, std::uint64_t seed, std::vector<double>& out) {
    const std::size_t n = out.size();
    const double fs = kSampleRate;
    const double tp = b.positive_ms / 1000.0 / pitch;
    // N-shaped pulse: the front (half a step, then the full step), a linear fall through zero to the
    // negative phase, then a quick return to rest.
    const double t_neg = tp * (1.0 + b.negative);
    // With 0.5 ms and negative 0.6 the pulse falls until 0.8 ms, then a half cosine brings it back
    // to zero over another 0.3 ms.
    const double t_back = tp * 0.6;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / fs;
        double p = 0.0;
        if (i == 0)
            p = 0.5;
        else if (t <= t_neg)
            p = 1.0 - (t - 1.0 / fs) / tp;
        else if (t <= t_neg + t_back)
            p = -b.negative * 0.5 * (1.0 + std::cos(kPi * (t - t_neg) / t_back));
        out[i] = p;
    }
    // Body and boom are shaped by the tilt; the pulse keeps its front.
    std::vector<double> pulse = out;
    std::fill(out.begin(), out.end(), 0.0);
    if (b.body_db > -100.0) {
        // Turbulent body: noise round body_freq, onset over 0.3 ms so the front stays the peak.
        NoiseSource noise(NoiseColor::White, seed ^ 0xB1A57ull);
        std::vector<double> body(n);
        for (auto& x : body) x = noise.next();
        Biquad bp1, bp2, hs;
        // The second resonance is wider, at 0.8 times the q. The 8 % of plain noise mixed in below
        // keeps some energy outside the two bands.
        bp1.set(FilterType::Bandpass, b.body_freq * pitch, b.body_q, 0.0);
        bp2.set(FilterType::Bandpass, b.body_freq * pitch * b.body2_ratio, b.body_q * 0.8, 0.0);
        const double g2 = std::pow(10.0, b.body2_db / 20.0);
        for (auto& x : body) {
            const double w = x;
            x = bp1.process(w) + g2 * bp2.process(w) + 0.08 * w;
        }
        // The level is set before onset and fall are applied, so body_db describes the body as it
        // would be without its decay.
        unit_rms(body);
        const double g = std::pow(10.0, b.body_db / 20.0);
        const double rise = 0.0003;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / fs;
            const double onset = t < rise ? t / rise : 1.0;
            // Loses 20 dB per body_fall_ms: at 5 ms it is 40 dB down after 10 ms.
            out[i] += body[i] * g * onset * std::pow(10.0, -t * 1000.0 / b.body_fall_ms);
        }
    }
    if (b.boom_db > -100.0) {
        // Low boom: a falling sine under a raised-cosine swell, gone before boom_ms.
        const double g = std::pow(10.0, b.boom_db / 20.0);
        const double len = b.boom_ms / 1000.0;
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / fs;
            if (t >= len) break;
            const double u = t / len;
            // The pitch glides, so the phase is summed step by step; a sine of f * t would come
            // out at the wrong frequency. The swell peaks after 12 % of the length, or 2.6 ms of a
            // 22 ms boom.
            const double f = b.boom_freq * pitch * std::pow(0.6, u);
            const double env =
                u < 0.12 ? 0.5 - 0.5 * std::cos(kPi * u / 0.12) : std::pow(1.0 - (u - 0.12) / 0.88, 3.0);
            out[i] += g * env * std::sin(phase);
            phase += 2.0 * kPi * f / fs;
        }
    }
    if (b.tilt_db != 0.0) {
        Biquad lo, hi;
        // Each shelf takes half the tilt: +6 dB lowers the range below 350 Hz by 3 dB and raises
        // that above 2500 Hz by 3 dB. The corners do not follow pitch.
        lo.set(FilterType::LowShelf, 350.0, 0.7071, -b.tilt_db / 2.0);
        hi.set(FilterType::HighShelf, 2500.0, 0.7071, b.tilt_db / 2.0);
        for (auto& x : out) x = hi.process(lo.process(x));
    }
    // The gas saturates: a soft knee keeps everything after the front below it.
    const double knee = 0.6, room = 0.3;
    for (std::size_t i = 0; i < n; ++i) {
        double x = out[i] + pulse[i];
        // The first two samples are the front and pass unchanged. Later ones bend above 0.6 and
        // approach 0.9 at most: 1.2 becomes 0.6 + 0.3 * tanh(2), about 0.89.
        if (i >= 2 && std::abs(x) > knee)
            x = std::copysign(knee + room * std::tanh((std::abs(x) - knee) / room), x);
        out[i] = x;
    }
}

// Makes the hit and the ring separately, scales the ring against the hit, brings the hit to unit
// RMS and adds the thud last. thud_db is therefore relative to the hit's RMS and not to its peak.
inline void render_impact(const ImpactSpec& m, double pitch, std::uint64_t seed, std::vector<double>& out) {
    const std::size_t n = out.size();
    const double fs = kSampleRate;
    Rng rng(seed ^ 0x1A9AC7ull);
    // The hit: a broadband burst with a resonant body.
    std::vector<double> hit(n, 0.0);
    {
        NoiseSource noise(NoiseColor::White, seed);
        Biquad body, soft;
        body.set(FilterType::Bandpass, m.body_freq * pitch, m.body_q, 0.0);
        soft.set(FilterType::Lowpass, 7000.0, 0.6, 0.0);  // broadband, but not a white hiss
        // A narrow band lets less noise power through, roughly in proportion to 1/q; the square
        // root of q makes up for it, so changing q hardly changes the level.
        const double gb = std::pow(10.0, m.body_db / 20.0) * std::sqrt(m.body_q) * 2.0;
        const double hit_s = m.hit_ms / 1000.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / fs;
            // Rises over 0.1 ms, about five samples, then loses 40 dB per hit_ms. It is applied
            // before the filters, so the body can ring on after the burst.
            const double env = t < 0.0001 ? t / 0.0001 : std::pow(10.0, -2.0 * t / hit_s);
            const double w = noise.next() * env;
            hit[i] = 0.5 * soft.process(w) + gb * body.process(w);
        }
    }
    // The ring: modes spread log-uniformly with seeded jitter, so no two parts share a set.
    std::vector<double> ring(n, 0.0);
    if (m.modes > 0) {
        // The top is limited to 20000 Hz after the pitch factor, so a raised pitch does not push
        // modes past half the sample rate.
        const double lo = std::log(m.ring_low * pitch), hi = std::log(std::min(m.ring_high * pitch, 20000.0));
        for (int k = 0; k < m.modes; ++k) {
            // Each mode stays in the middle 70 % of its own slot, so the modes keep their order
            // and no two coincide.
            const double u = (k + 0.15 + 0.7 * rng.uniform()) / m.modes;
            const double f = std::exp(lo + (hi - lo) * u);
            // The ring time runs geometrically from long at the bottom to short at the top, then
            // varies by up to 15 %.
            const double t60 = m.ring_t60_long * std::pow(m.ring_t60_short / m.ring_t60_long, u) *
                               (0.85 + 0.3 * rng.uniform());
            const double octaves = std::log2(f / (m.ring_low * pitch));
            // Long-ringing modes start lower, so no few of them carry the ring's energy.
            const double gain = std::pow(10.0, (m.ring_tilt_db * octaves + 2.5 * rng.bipolar()) / 20.0) *
                                std::sqrt(m.ring_t60_short / t60);
            const double ph = rng.uniform() * 2.0 * kPi;
            const double w = 2.0 * kPi * f / fs;
            // The per-sample factor that adds up to -60 dB after t60 * fs samples.
            const double decay = std::pow(10.0, -3.0 / (t60 * fs));
            // Recursive oscillator: rotate a phasor and let it decay.
            double re = std::cos(ph), im = std::sin(ph), a = 1.0;
            const double cr = std::cos(w), ci = std::sin(w);
            const std::size_t len = std::min(n, static_cast<std::size_t>(t60 * 4.0 / 3.0 * fs));
            for (std::size_t i = 0; i < len; ++i) {
                ring[i] += gain * a * im;
                // The new real part waits in r2, because the next line still needs the old one.
                // The rotation replaces a sine call per sample for each of up to 64 modes.
                const double r2 = re * cr - im * ci;
                im = re * ci + im * cr;
                re = r2;
                a *= decay;
            }
        }
        // The strike takes a moment to set the part ringing.
        for (std::size_t i = 0; i < n; ++i) {
            // Fades the ring in over 0.4 ms, about 19 samples; the modes start at random phases
            // and would otherwise begin with a step.
            const double t = static_cast<double>(i) / fs;
            if (t < 0.0004) ring[i] *= t / 0.0004;
        }
    }
    const double hit_rms_len = std::max(1.0, m.hit_ms / 1000.0 * fs);
    double eh = 0.0, er = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        eh += hit[i] * hit[i];
        er += ring[i] * ring[i];
    }
    // Levels are set by energy over the hit's own span, so ring_db reads as "ring against hit".
    const double hit_rms = std::sqrt(eh / hit_rms_len);
    const double ring_rms = std::sqrt(er / hit_rms_len);
    // Without modes the ring's RMS is 0 and the gain stays 0 in place of a division by zero.
    const double gr = ring_rms > 0 ? std::pow(10.0, m.ring_db / 20.0) * hit_rms / ring_rms : 0.0;
    const double gh = hit_rms > 0 ? 1.0 / hit_rms : 0.0;
    for (std::size_t i = 0; i < n; ++i) out[i] = (hit[i] + ring[i] * gr) * gh;
    if (m.thud_freq > 0.0) {
        const double g = std::pow(10.0, m.thud_db / 20.0);
        const double len = m.thud_ms / 1000.0;
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / fs;
            if (t >= len) break;
            const double u = t / len;
            // Rises over the first 5 % of the length, 1.25 ms for a 25 ms thud, then falls as a
            // cube to zero.
            const double env = (u < 0.05 ? u / 0.05 : 1.0) * std::pow(1.0 - u, 3.0);
            out[i] += g * env * std::sin(phase);
            // The pitch glides down to 70 % of thud_freq; summing the phase keeps the sine
            // continuous.
            phase += 2.0 * kPi * m.thud_freq * pitch * std::pow(0.7, u) / fs;
        }
    }
}

// Renders one hit of a layer (its own time 0 at index 0) of at most max_samples samples.
inline std::vector<double> render_hit(const Layer& l, double pitch, std::uint64_t seed,
                                      std::size_t max_samples) {
    const double nat = natural_length(l);
    std::size_t count = max_samples;
    // The extra sample means that a length of zero still gives a buffer with one sample in it.
    if (std::isfinite(nat)) count = std::min(count, static_cast<std::size_t>(nat * kSampleRate) + 1);
    std::vector<double> src(count, 0.0);
    const double total_s = static_cast<double>(count) / kSampleRate;
    double sweep_s = l.sweep_time;
    // The sweep lasts sweep_time if given, else as long as the envelope, else the whole buffer. An
    // exp decay counts once here and not 4/3 times, so the sweep arrives as the sound reaches -60
    // dB.
    if (sweep_s <= 0.0) sweep_s = l.env.present ? l.env.attack + l.env.hold + l.env.decay : total_s;
    // Envelope times that are all zero would make t / sweep_s a division by zero.
    if (sweep_s <= 0.0) sweep_s = 1.0;

    if (l.type == LayerType::Blast) {
        render_blast(l.blast, pitch, seed, src);
    } else if (l.type == LayerType::Impact) {
        render_impact(l.impact, pitch, seed, src);
    } else if (l.type == LayerType::Notes) {
        // The notes share one buffer and add up, so they may overlap. Each one gets its own seed
        // for its pluck noise.
        for (std::size_t k = 0; k < l.notes.size(); ++k) {
            render_note(l, l.notes[k], pitch, seed * 7919 + k, src,
                        static_cast<long>(std::lround(l.notes[k].time * kSampleRate)));
        }
    } else {
        NoiseSource noise(l.color, seed);
        // Partials start at random phases from a generator of their own, so they do not all peak
        // together.
        Rng phases(seed ^ 0xA5A5A5A5ull);
        std::vector<double> ph(l.partials.size());
        for (auto& p : ph) p = phases.uniform() * 2 * kPi;
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double s = 0.0;
            switch (l.type) {
                case LayerType::Noise:
                    s = noise.next();
                    break;
                case LayerType::Impulse:
                    s = i == 0 ? 1.0 : 0.0;
                    break;
                case LayerType::Modal:
                    for (std::size_t k = 0; k < l.partials.size(); ++k) {
                        const auto& p = l.partials[k];
                        s += p.gain * std::pow(10.0, -3.0 * t / p.t60) *
                             std::sin(2 * kPi * p.freq * pitch * t + ph[k]);
                    }
                    break;
                default: {
                    // phase counts cycles from 0 to 1 and dt is the step per sample. The cap of
                    // 0.5 holds the oscillator at half the sample rate when pitch raises it
                    // further, and lets a single subtraction wrap the phase.
                    const double f = l.freq.at(t / sweep_s) * pitch;
                    const double dt = std::min(0.5, f / kSampleRate);
                    switch (l.type) {
                        case LayerType::Sine:
                            s = std::sin(2 * kPi * phase);
                            break;
                        case LayerType::Saw:
                            s = 2.0 * phase - 1.0 - poly_blep(phase, dt);
                            break;
                        case LayerType::Square: {
                            s = phase < 0.5 ? 1.0 : -1.0;
                            // A square jumps twice per cycle: up at phase 0, where the correction
                            // is added, and down at 0.5, where it is subtracted with the phase
                            // shifted by half a cycle.
                            s += poly_blep(phase, dt);
                            s -= poly_blep(std::fmod(phase + 0.5, 1.0), dt);
                            break;
                        }
                        case LayerType::Triangle:
                            // A triangle has corners but no jumps, so it goes without the
                            // correction.
                            s = 1.0 - 4.0 * std::abs(phase - 0.5);
                            break;
                        default:
                            break;
                    }
                    phase += dt;
                    if (phase >= 1.0) phase -= 1.0;
                }
            }
            src[i] = s;
        }
    }

    FilterChain chain(l.filters, pitch);
    // Scales the curve so that an input of 1.0 still comes out as 1.0 whatever the drive.
    const double norm = l.drive > 0.0 ? 1.0 / std::tanh(l.drive) : 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Filter, envelope, drive, gain, in that order. With the envelope ahead of the drive, a
        // sound gets less distorted as it fades, and the harmonics made by the drive are not
        // filtered again. Gain comes last and so changes only the level.
        double s = chain.process(src[i], t / sweep_s, i);
        if (l.type != LayerType::Notes) s *= l.env.gain(t);
        if (l.drive > 0.0) s = std::tanh(s * l.drive) * norm;
        src[i] = s * l.gain;
    }
    return src;
}

// Mono Schroeder/Freeverb-style room: parallel damped combs into series allpasses.
inline void apply_reverb(const Reverb& rv, std::vector<double>& buf) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpass[] = {556, 441, 341, 225};
    // The delay lengths below are meant for 44100 Hz. At 48 kHz and size 1, 1116 becomes 1214
    // samples.
    const double scale = rv.size * kSampleRate / 44100.0;
    struct Comb {
        std::vector<double> line;
        std::size_t pos = 0;
        double fb = 0, filt = 0;
    };
    std::vector<Comb> combs;
    for (int d : kCombs) {
        Comb c;
        c.line.assign(static_cast<std::size_t>(std::max(1.0, d * scale)), 0.0);
        // Each comb gets the feedback that loses 60 dB in `decay` for its own length, so they die
        // out together. For 1214 samples and 1 s it is about 0.84.
        c.fb = std::pow(10.0, -3.0 * static_cast<double>(c.line.size()) / (rv.decay * kSampleRate));
        combs.push_back(std::move(c));
    }
    std::vector<std::vector<double>> aps;
    std::vector<std::size_t> ap_pos(std::size(kAllpass), 0);
    for (int d : kAllpass) aps.emplace_back(static_cast<std::size_t>(std::max(1.0, d * scale)), 0.0);
    const std::size_t pre = static_cast<std::size_t>(rv.predelay * kSampleRate);
    // One slot longer than the delay: the loop writes, steps on and then reads the oldest value.
    // With a predelay of 0 the single slot returns the sample just written.
    std::vector<double> pre_line(pre + 1, 0.0);
    std::size_t pre_pos = 0;
    Biquad lo, hi;
    if (rv.lowcut > 0) lo.set(FilterType::Highpass, rv.lowcut, 0.7071, 0);
    if (rv.highcut > 0) hi.set(FilterType::Lowpass, rv.highcut, 0.7071, 0);
    const double in_gain = 0.03;
    for (auto& x : buf) {
        pre_line[pre_pos] = x;
        pre_pos = (pre_pos + 1) % pre_line.size();
        const double in = pre_line[pre_pos] * in_gain;
        double acc = 0.0;
        for (auto& c : combs) {
            const double y = c.line[c.pos];
            // A one-pole lowpass inside the feedback path, so the highs lose more on each pass.
            // damp 0 turns it off.
            c.filt = y * (1.0 - rv.damp) + c.filt * rv.damp;
            c.line[c.pos] = in + c.filt * c.fb;
            c.pos = (c.pos + 1) % c.line.size();
            acc += y;
        }
        for (std::size_t k = 0; k < aps.size(); ++k) {
            auto& line = aps[k];
            // An allpass multiplies the echoes without favouring a frequency band much. The
            // delayed value is read first and acc is stored before it is replaced.
            const double b = line[ap_pos[k]];
            line[ap_pos[k]] = acc + b * 0.5;
            acc = b - acc;
            ap_pos[k] = (ap_pos[k] + 1) % line.size();
        }
        // Only the wet part is filtered; the dry signal in x stays as it was.
        if (rv.lowcut > 0) acc = lo.process(acc);
        if (rv.highcut > 0) acc = hi.process(acc);
        x += acc * rv.wet;
    }
}

// The room's impulse response, without the direct sound: early reflections, then the diffuse tail.
inline std::vector<double> room_response(const Room& rm, std::uint64_t seed, std::size_t max_len) {
    const double fs = kSampleRate;
    const double tail_start = rm.tail_start_ms / 1000.0;
    const double build = rm.tail_build_ms / 1000.0;
    // Ends 1.2 decay times after the tail is fully built, when it is at least 72 dB down, or at
    // the end of the buffer if that comes first.
    const std::size_t len =
        std::min(max_len, static_cast<std::size_t>((tail_start + build + rm.decay * 1.2) * fs));
    std::vector<double> early(len, 0.0), tail(len, 0.0);
    for (const auto& r : rm.reflections) {
        const auto at = static_cast<std::size_t>(std::lround(r.delay_ms / 1000.0 * fs));
        // Reflections that round to the same sample add up; those past the end are dropped.
        if (at < len) early[at] += r.gain;
    }
    Biquad dull;
    dull.set(FilterType::Lowpass, rm.reflection_lowpass, 0.7071, 0.0);
    // The reflections are still single spikes here, so one pass of the filter dulls each of them.
    for (auto& x : early) x = dull.process(x);

    NoiseSource noise(NoiseColor::White, seed ^ 0x7A11ull);
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / fs;
        if (t < tail_start) {
            // Draws and discards a value, so the noise at a given moment stays the same when
            // tail_start_ms changes.
            noise.next();
            continue;
        }
        // A build time of 0 starts the tail at full density and avoids the division.
        const double u = build > 0 ? std::min(1.0, (t - tail_start) / build) : 1.0;
        const double density = 0.5 - 0.5 * std::cos(kPi * u);
        tail[i] = noise.next() * density * std::pow(10.0, -3.0 * (t - tail_start) / rm.decay);
    }
    // High frequencies die first: the tail's high cut falls as it decays.
    std::vector<FilterSpec> shape = {
        {FilterType::Highpass, {rm.lowcut, rm.lowcut}, 0.7071, 0.0, 2},
        {FilterType::Lowpass, {rm.highcut, rm.highcut * rm.hf_decay}, 0.7071, 0.0, 2},
    };
    FilterChain chain(shape, 1.0);
    const double sweep_s = rm.decay;
    double e = 0.0;
    for (std::size_t i = 0; i < len; ++i) {
        // The high cut reaches highcut * hf_decay at t = decay and stays there, for example 5000
        // falling to 2000 Hz.
        tail[i] = chain.process(tail[i], static_cast<double>(i) / fs / sweep_s, i);
        e += tail[i] * tail[i];
    }
    // The direct sound counts as a single sample of 1.0 with energy 1, so the tail's total energy
    // is set to 10^(tail_db / 10); -12 dB gives 0.063. This is measured after filtering, so the
    // cuts do not alter the balance.
    const double g = e > 0 ? std::sqrt(std::pow(10.0, rm.tail_db / 10.0) / e) : 0.0;
    for (std::size_t i = 0; i < len; ++i) early[i] += tail[i] * g;
    return early;
}

// convolve() has to return at least as many samples as buf holds, since the loop reads that many.
// The dry sound stays in buf and the room is added to it.
inline void apply_room(const Room& rm, std::uint64_t seed, std::vector<double>& buf) {
    const auto wet = convolve(buf, room_response(rm, seed, buf.size()));
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i];
}

}  // namespace detail

// Renders a recipe to float samples in [-1, 1], exactly round(length * 48000) of them, peak-normalised
// to normalize_db. A looping recipe is rendered with a periodic pre-roll (so tails from the previous
// pass are present at the start) and its end is crossfaded into its start, so it repeats seamlessly.
inline std::vector<float> render(const Recipe& r) {
    using namespace detail;
    // A loop renders pre-roll, one period and the crossfade in one buffer. With a length of 2 s, 4
    // s of pre-roll and 50 ms of crossfade that is 192000 + 96000 + 2400 samples.
    const long n = std::max(1L, std::lround(r.length * kSampleRate));
    const long pre = r.loop ? std::lround(r.loop_preroll * kSampleRate) : 0;
    const long xf = r.loop ? std::max(1L, std::lround(r.loop_crossfade * kSampleRate)) : 0;
    const long total = pre + n + xf;  // buffer index i is time (i - pre) / rate
    std::vector<double> mix(static_cast<std::size_t>(total), 0.0);

    for (std::size_t li = 0; li < r.layers.size(); ++li) {
        const Layer& l = r.layers[li];
        std::vector<Hit> hits = l.hits;
        if (hits.empty()) hits.push_back({0.0, 1.0});
        const bool sustained = !std::isfinite(natural_length(l));
        for (std::size_t hi = 0; hi < hits.size(); ++hi) {
            // Both jitters are drawn whether or not they are used, so switching one off leaves the
            // other as it was.
            Rng jit(r.seed * 1000003ull + li * 131ull + hi);
            const double cents = l.jitter_cents * jit.bipolar();
            const double dt = l.jitter_time * jit.bipolar();
            const double pitch = r.pitch * std::pow(2.0, cents / 1200.0);
            // Layer and hit index are part of the seed, so moving a layer within the recipe
            // changes its noise.
            const std::uint64_t seed = r.seed * 2654435761ull + li * 40503ull + hi * 977ull;
            // In a loop every timed sound repeats each period; a sustained layer spans the whole buffer once.
            std::vector<long> starts;
            const long base = std::lround((l.start + hits[hi].time + dt) * kSampleRate);
            if (r.loop && sustained) {
                // A sustained layer fills pre-roll and loop alike, so its start and hit times play
                // no part in a loop.
                starts.push_back(0);
            } else if (r.loop) {
                // With 192000 samples of pre-roll and a period of 96000, k runs from -3 to 1: from
                // one period before the buffer up to the repeat that sounds in the crossfade.
                for (long k = -(pre / n) - 1; k <= 1; ++k) starts.push_back(pre + base + k * n);
            } else {
                starts.push_back(base);
            }
            std::vector<double> one;
            for (long s0 : starts) {
                if (s0 >= total) continue;
                // A start before the buffer adds the samples that will be cut off, so the part
                // that is heard is still rendered in full.
                const std::size_t max_len = static_cast<std::size_t>(total - std::max(0L, s0)) +
                                            static_cast<std::size_t>(std::max(0L, -s0));
                // Timed repeats reuse the first rendering. The starts are in rising order, so the
                // first one has the largest max_len and is long enough for the rest.
                if (one.empty() || sustained) one = render_hit(l, pitch, seed, max_len);
                for (std::size_t i = 0; i < one.size(); ++i) {
                    const long o = s0 + static_cast<long>(i);
                    if (o < 0) continue;
                    if (o >= total) break;
                    mix[static_cast<std::size_t>(o)] += one[i] * hits[hi].gain;
                }
            }
        }
    }

    if (!r.filters.empty()) {
        FilterChain chain(r.filters, 1.0);
        // u stays 0 here, so a frequency sweep on a recipe filter holds its start value.
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = chain.process(mix[i], 0.0, i);
    }
    // Room, reverb and DC blocker run over the whole buffer, before the period is cut out, so in a
    // loop their state has settled during the pre-roll.
    if (r.room.present) apply_room(r.room, r.seed, mix);
    if (r.reverb.present) apply_reverb(r.reverb, mix);
    {  // DC blocker
        Biquad dc;
        // A constant offset would use up headroom in the peak normalisation and click at the start
        // and end.
        dc.set(FilterType::Highpass, 18.0, 0.7071, 0.0);
        for (auto& x : mix) x = dc.process(x);
    }

    std::vector<double> out(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = mix[static_cast<std::size_t>(pre + i)];
    if (r.loop) {
        // The sample after the last one is mix[pre + n]; fade that continuation into the start.
        for (long i = 0; i < std::min(xf, n); ++i) {
            // The weight is 0 at the first sample, which is then exactly the one that followed the
            // last output sample, and rises towards 1 over the crossfade. The two weights add up
            // to 1.
            const double w = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(xf));
            auto& o = out[static_cast<std::size_t>(i)];
            o = o * w + mix[static_cast<std::size_t>(pre + n + i)] * (1.0 - w);
        }
    } else {
        const long fo = std::min(n, std::lround(r.fade_out * kSampleRate));
        // Counts back from the end: the last sample becomes 0 and the gain rises towards the start
        // of the fade. With a fade of 0 the loop does not run, so fo is not used as a divisor.
        for (long i = 0; i < fo; ++i) out[static_cast<std::size_t>(n - 1 - i)] *= static_cast<double>(i) / fo;
    }

    double peak = 0.0;
    for (double x : out) peak = std::max(peak, std::abs(x));
    // The peak is taken after the fade or crossfade and only over the samples that are returned.
    // At -12 dB it ends up at 0.251; a silent result gets gain 0 and stays silent.
    const double g = peak > 0.0 ? std::pow(10.0, r.normalize_db / 20.0) / peak : 0.0;
    std::vector<float> res(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        res[i] = static_cast<float>(std::clamp(out[i] * g, -1.0, 1.0));
    return res;
}

// 16-bit mono PCM WAV bytes at 48 kHz.
inline std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> b;
    b.reserve(44 + samples.size() * 2);
    // Writes bytes from low to high with shifts, so the file is little-endian, as WAV requires,
    // whatever the machine's own order.
    const auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&b](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(s[i]));
    };
    // The header holds sizes in 32 bits. The longest recipe, 120 s, comes to 11.5 million bytes,
    // well within that.
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length: a 44-byte header minus 8 gives
    // 36.
    u32(36 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample. A change of sample
    // width or channel count has to touch these three together with the size of the data.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data_bytes);
    for (float s : samples) {
        // 1.0 maps to 32767 and -1.0 to -32767, so both directions scale alike. The clamp matters
        // only for input outside that range, which would otherwise wrap round in 16 bits.
        const long v = std::lround(static_cast<double>(s) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L))));
    }
    return b;
}

}  // namespace soundbake

#include "presets.h"

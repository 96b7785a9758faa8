// soundbake: bakes one sound recipe (JSON) into a 48 kHz 16-bit mono WAV.
//   soundbake content/sounds/NAME.json OUT.wav
// On failure prints one line, "soundbake: FILE: what is wrong (json path)", and exits with 1.
#include "synth.h"  // same folder: the soundbake target has no extra include paths

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int fail(const std::string& file, const std::string& what, const std::string& path) {
    std::cerr << "soundbake: " << file << ": " << what << " (" << path << ")\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "soundbake: usage: soundbake RECIPE.json OUT.wav\n";
        return 2;
    }
    const std::string in_path = argv[1];
    const std::string out_path = argv[2];
    std::ifstream in(in_path, std::ios::binary);
    if (!in) return fail(in_path, "cannot open recipe", "/");
    std::stringstream text;
    text << in.rdbuf();

    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return fail(in_path, std::string("invalid JSON at byte ") + std::to_string(e.byte), "/");
    }

    std::vector<std::uint8_t> wav;
    try {
        wav = soundbake::encode_wav(soundbake::render(soundbake::parse_recipe(j)));
    } catch (const soundbake::RecipeError& e) {
        return fail(in_path, e.what(), e.path());
    } catch (const std::exception& e) {
        return fail(in_path, e.what(), "/");
    }

    const std::string tmp = out_path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail(in_path, "cannot write " + tmp, "/");
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        if (!out) return fail(in_path, "cannot write " + tmp, "/");
    }
    if (std::rename(tmp.c_str(), out_path.c_str()) != 0)
        return fail(in_path, "cannot write " + out_path, "/");
    return 0;
}

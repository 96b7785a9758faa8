// `brasslyn --headless --script` saves what the window would show, the same on every run.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace brasslyn::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so the comparison covers the whole file and not
// just the picture.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HeadlessScreenshot, TheDemoSceneIsSavedAlikeOnEveryRun) {
    fs::path dir = fs::temp_directory_path() / ("brasslyn_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the script is complete on disk before the game
        // starts.
        std::ofstream script(dir / "script.json");
        script << R"([{"load": "Demo"}, {"wait": 0.5}, {"tap": "Button"}, {"wait": 0.1}, {"screenshot": ")"
               << (dir / "a.png").string() << R"("}])";
    }
    // The dummy video driver lets the run do without a display.
    std::string run = std::string("SDL_VIDEODRIVER=dummy ") + BRASSLYN_BINARY + " --headless --data-dir " +
                      (dir / "data").string() + " --script " + (dir / "script.json").string();
    ASSERT_EQ(std::system(run.c_str()), 0);
    // Both runs play the same script and write a.png, so the first picture must be moved away
    // before the second run replaces it.
    fs::rename(dir / "a.png", dir / "first.png");
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir / "first.png"), ReadBytes(dir / "a.png"))
        << "headless screenshots are deterministic";

    SDL_Surface* loaded = IMG_Load((dir / "a.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    // The demo's camera background (#2a3038) in the top-left corner.
    Uint32 corner = static_cast<Uint32*>(shot->pixels)[2 * (shot->pitch / 4) + 2];
    EXPECT_EQ(corner & 0xFFFFFF, 0x2a3038u);
    SDL_FreeSurface(shot);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace brasslyn::test

// Every gun's baked picture (the catalogue's whole-gun picture) must have a silhouette of its own:
// two guns whose outlines nearly cover each other read as one gun in the list.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace brasslyn {
namespace {

namespace fs = std::filesystem;

// The silhouette on a square grid: the picture's opaque part, cropped to its bounds and scaled
// uniformly (keeping its proportions) to fit kGrid cells, centred.
constexpr int kGrid = 128;

struct Silhouette {
    std::string name;
    std::vector<bool> cells = std::vector<bool>(kGrid * kGrid);
};

bool ReadAlpha(const fs::path& file, int& w, int& h, std::vector<unsigned char>& alpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_GA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    alpha.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = pixels[i * 2 + 1];
    return true;
}

Silhouette Normalise(const std::string& name, int w, int h, const std::vector<unsigned char>& alpha) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha[static_cast<size_t>(y) * w + x] >= 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Silhouette s{name};
    if (x1 < 0) return s;
    int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    float scale = static_cast<float>(kGrid) / static_cast<float>(std::max(bw, bh));
    int gw = std::max(1, static_cast<int>(bw * scale)), gh = std::max(1, static_cast<int>(bh * scale));
    int ox = (kGrid - gw) / 2, oy = (kGrid - gh) / 2;
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            int x = x0 + std::min(bw - 1, static_cast<int>((gx + 0.5f) / scale));
            int y = y0 + std::min(bh - 1, static_cast<int>((gy + 0.5f) / scale));
            s.cells[static_cast<size_t>(gy + oy) * kGrid + gx + ox] =
                alpha[static_cast<size_t>(y) * w + x] >= 128;
        }
    return s;
}

float Iou(const Silhouette& a, const Silhouette& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        both += a.cells[i] && b.cells[i];
        either += a.cells[i] || b.cells[i];
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

// Every gun picture baked from content/art: the handguns' and, once they are drawn, the machine guns'.
std::vector<fs::path> GunPictures() {
    std::vector<fs::path> out;
    fs::path art = fs::path(BRASSLYN_TEST_CONTENT) / "art";
    for (const char* kind : {"handguns", "machineguns"}) {
        if (!fs::is_directory(art / kind)) continue;
        for (const auto& gun : fs::directory_iterator(art / kind))
            if (fs::exists(gun.path() / "picture.png")) out.push_back(gun.path() / "picture.png");
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Measured on the handgun pictures: the earlier art, one outline with small changes for all
// eight, came to 0.86 (Ez9 and Glock), 0.82 (Glock and Stechkin, Ez9 and MP8) and 0.80 to 0.82 for
// three more pairs; drawn from the real guns they come to at most 0.79 (Beretta 92 and Glock 17,
// two full-size 9 mm service pistols). A pair above 0.82 shares one outline, whatever its details.
constexpr float kMaxIou = 0.82f;

TEST(GunSilhouetteTest, EveryGunPictureHasAnOutlineOfItsOwn) {
    std::vector<fs::path> pictures = GunPictures();
    ASSERT_GE(pictures.size(), 8u) << "the eight standard handguns' pictures are baked";
    std::vector<Silhouette> shapes;
    for (const fs::path& p : pictures) {
        int w = 0, h = 0;
        std::vector<unsigned char> alpha;
        ASSERT_TRUE(ReadAlpha(p, w, h, alpha)) << "cannot read " << p;
        shapes.push_back(Normalise(p.parent_path().filename().string(), w, h, alpha));
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            float iou = Iou(shapes[i], shapes[j]);
            EXPECT_LT(iou, kMaxIou) << shapes[i].name << " and " << shapes[j].name
                                    << " have nearly one outline";
        }
}

TEST(GunSilhouetteTest, TheMeasureTellsAShapeFromItsNeighbour) {
    // The same picture at two sizes is one silhouette; a long and a short gun are not.
    auto box = [](const std::string& name, int w, int h, int bw, int bh) {
        std::vector<unsigned char> alpha(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) alpha[static_cast<size_t>(y + 2) * w + x + 3] = 255;
        return Normalise(name, w, h, alpha);
    };
    EXPECT_GT(Iou(box("a", 200, 100, 180, 90), box("b", 400, 200, 360, 180)), 0.97f);
    EXPECT_LT(Iou(box("long", 200, 100, 180, 60), box("short", 200, 100, 120, 90)), kMaxIou);
}

}  // namespace
}  // namespace brasslyn

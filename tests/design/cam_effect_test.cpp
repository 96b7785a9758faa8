// The weather buttons over the camera's rain, fog and snow filters: one weather at a time, the
// reset rules that keep the flags, and no weather at all where the device cannot draw it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/render/recording_render_device.h"
#include "engine/render/render_context.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/cam_effect.h"
#include "tests/game/game_test_world.h"

namespace brasslyn {
namespace {

// A device that, unlike the null one, can draw image effects.
class EffectsDevice : public RecordingRenderDevice {
  public:
    bool SupportsImageEffects() const override { return true; }
};

enum Press { Rain, Smoke, Snow };

// The tests call Build themselves, once for each case, because the device differs between tests
// and flags left by one case would change what the next press does. Shown, Selected and Flags read
// three separate states, the filters, the icons and the effect's own booleans, in one string form,
// so a single expected value serves them all.
class CamEffectTest : public ::testing::Test {
  protected:
    // The filters sit on the main camera, off until chosen; the CamEffect's own fields leave them
    // unset, as a screen prefab must, so it finds them there.
    void Build(RenderDevice* device) {
        // Replacing the world destroys the one from the case before along with its objects, so the
        // raw pointers to them are assigned again below.
        world = testing::MakeGameWorld();
        RenderContext::Of(*world).device = device;
        GameObject* cam = world->CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        rain = cam->AddComponent<RainFilter>();
        fog = cam->AddComponent<FogFilter>();
        snow = cam->AddComponent<SnowFilter>();
        for (ImageFilter* f : std::initializer_list<ImageFilter*>{rain, fog, snow})
            f->SetEnabled(false);  // authored off in the scene
        GameObject* panel = world->CreateGameObject("Weather");
        effect = panel->AddComponent<CamEffect>();
        for (Ref<Image>* img : {&effect->imgRain, &effect->imgSmoke, &effect->imgSnow}) {
            GameObject* button = world->CreateGameObject("Button", &panel->transform());
            button->AddComponent<RectTransform>();
            *img = button->AddComponent<Image>();
        }
        normal.name = "normal";
        selected.name = "selected";
        effect->spriteRainNormal = &normal;
        effect->spriteSelect = &selected;
        world->StepFixed();
    }
    void Do(Press p) {
        switch (p) {
            case Rain: return effect->OnBtnRainClick();
            case Smoke: return effect->OnBtnSmokeClick();
            case Snow: return effect->OnBtnSnownClick();
        }
    }
    // "rain", "smoke", "snow" or "none": which filter draws.
    std::string Shown() {
        // Every enabled filter is gathered, not just the first, so two at once read as "rain+snow"
        // and fail against a single expected name.
        std::vector<std::string> on;
        if (rain->enabled()) on.push_back("rain");
        if (fog->enabled()) on.push_back("smoke");
        if (snow->enabled()) on.push_back("snow");
        if (on.empty()) return "none";
        std::string out = on[0];
        for (size_t i = 1; i < on.size(); ++i) out += "+" + on[i];
        return out;
    }
    // The selected icons, in the same form.
    std::string Selected() {
        std::string out;
        const char* names[] = {"rain", "smoke", "snow"};
        Image* imgs[] = {effect->imgRain.get(), effect->imgSmoke.get(), effect->imgSnow.get()};
        // One index picks from both arrays, so they must keep the same order. An icon counts only
        // if it holds the address of this fixture's selected sprite.
        for (int i = 0; i < 3; ++i)
            if (imgs[i]->sprite == &selected) out += (out.empty() ? "" : "+") + std::string(names[i]);
        return out.empty() ? "none" : out;
    }
    // The flags are read apart from the filters because the two can differ: after rain and a
    // reset, this gives "rain" while Shown gives "none".
    std::string Flags() {
        std::string out;
        if (effect->isRain) out += "rain";
        if (effect->isSmoke) out += (out.empty() ? "" : "+") + std::string("smoke");
        if (effect->isSnow) out += (out.empty() ? "" : "+") + std::string("snow");
        return out.empty() ? "none" : out;
    }

    // Declared before world, so it is destroyed after it and the pointer put in the render context
    // stays valid for as long as the world lives.
    EffectsDevice effectsDevice;
    std::unique_ptr<World> world;
    RainFilter* rain = nullptr;
    FogFilter* fog = nullptr;
    SnowFilter* snow = nullptr;
    CamEffect* effect = nullptr;
    Sprite normal, selected;
};

// In smoke, rain, smoke the rain press must clear the smoke flag as well as hide the fog.
// Otherwise the last press would find the flag still set and turn the weather off, ending in
// "none".
TEST_F(CamEffectTest, OneWeatherAtATime) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        const char* shown;
    };
    const Case cases[] = {
        {"nothing pressed", {}, "none"},
        {"rain", {Rain}, "rain"},
        {"rain twice turns it off", {Rain, Rain}, "none"},
        {"rain then snow switches at once", {Rain, Snow}, "snow"},
        {"snow then smoke", {Snow, Smoke}, "smoke"},
        {"smoke, rain, smoke", {Smoke, Rain, Smoke}, "smoke"},
        {"smoke, smoke, snow", {Smoke, Smoke, Snow}, "snow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(&effectsDevice);
        // If the filters were not allowed to show, the cases that expect "none" would pass for the
        // wrong reason, so the test stops here first.
        ASSERT_TRUE(rain->allowShow() && fog->allowShow() && snow->allowShow());
        EXPECT_EQ(Shown(), "none") << "no weather before a press";
        for (Press p : c.presses) Do(p);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Selected(), c.shown);
        EXPECT_EQ(Flags(), c.shown);
        if (std::string(c.shown) != "none") {
            EXPECT_EQ(effect->rain.get(), rain) << "found on the main camera";
        }
    }
}

// A press goes by the flag, not by what is drawn. After rain and a reset the rain flag is still
// set, so the next rain press clears it and shows nothing, and the one after sets it and shows
// rain. A snow press finds its own flag clear, so it shows at once, and it also clears the rain
// flag left over.
TEST_F(CamEffectTest, ResetHidesEverythingButKeepsTheFlags) {
    struct Case {
        const char* name;
        std::vector<Press> after;  // presses after the reset
        const char* flags;
        const char* shown;
    };
    const Case cases[] = {
        {"nothing more", {}, "rain", "none"},
        {"the same weather first only clears its flag", {Rain}, "none", "none"},
        {"and shows it on the second press", {Rain, Rain}, "rain", "rain"},
        {"another weather shows at once", {Snow}, "snow", "snow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(&effectsDevice);
        Do(Rain);
        ASSERT_EQ(Shown(), "rain");
        effect->HideEffect();
        effect->ResetSelectEffect();
        EXPECT_EQ(Shown(), "none");
        EXPECT_EQ(Selected(), "none");
        for (Press p : c.after) Do(p);
        EXPECT_EQ(Flags(), c.flags);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Selected(), c.shown);
    }
}

TEST_F(CamEffectTest, WithoutImageEffectsThePressesToggleButNothingShows) {
    RecordingRenderDevice nullDevice;
    // The casts give both entries one type for the list. The null pointer comes last, so the world
    // that outlives the local nullDevice has no pointer to it in its render context.
    for (RenderDevice* device : {static_cast<RenderDevice*>(&nullDevice), static_cast<RenderDevice*>(nullptr)}) {
        SCOPED_TRACE(device ? "null backend" : "no device");
        Build(device);
        EXPECT_FALSE(rain->allowShow());
        EXPECT_FALSE(fog->allowShow());
        EXPECT_FALSE(snow->allowShow());
        for (Press p : {Rain, Smoke, Snow}) {
            Do(p);
            EXPECT_EQ(Shown(), "none");
        }
        EXPECT_EQ(Flags(), "snow");
        EXPECT_EQ(Selected(), "snow") << "the icons still follow the presses";
    }
}

}  // namespace
}  // namespace brasslyn

#pragma once
// A game world over the platform fakes, with helpers to step it by seconds and read its log.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "platform/platform_trace.h"
#include "tests/game/game_test_world.h"

namespace brasslyn::testing {

struct ServicesWorld {
    std::unique_ptr<World> world = MakeGameWorld();
    FakePlatform& fakes = UseFakes(*world);

    // A component on a new object; fields may be set in `setUp` before its Awake runs.
    template <class T, class F>
    T* Add(const std::string& name, F&& setUp) {
        GameObject* go = MakeInactive(*world, name);
        T* c = go->AddComponent<T>();
        setUp(*c);
        go->SetActive(true);
        return c;
    }
    template <class T>
    T* Add(const std::string& name) {
        return Add<T>(name, [](T&) {});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->StepFixed();
    }
    // Whole frames covering `seconds` of (real and scaled) time.
    void Seconds(double seconds) {
        int64_t until = world->time().unscaledTimeMicros + SecondsToMicros(seconds);
        while (world->time().unscaledTimeMicros < until) world->StepFixed();
    }

    std::vector<std::string> Logs() const {
        std::vector<std::string> out;
        for (auto& l : world->trace().CapturedOf("log")) out.push_back(l["message"].get<std::string>());
        return out;
    }
    int CountLog(const std::string& message) const {
        int n = 0;
        for (auto& m : Logs()) n += m == message;
        return n;
    }
    // "ad" trace events of one kind and action.
    int CountAd(AdKind kind, const std::string& action) const {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("ad"))
            n += e["kind"] == EnumName(kind) && e["action"] == action;
        return n;
    }
    std::vector<std::string> EventNames(const std::string& service) const {
        std::vector<std::string> out;
        for (auto& e : world->trace().CapturedOf("analytics"))
            if (e["service"] == service) out.push_back(e["name"].get<std::string>());
        return out;
    }
};

}  // namespace brasslyn::testing

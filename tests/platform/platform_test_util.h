#pragma once
#include <stdlib.h>
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

namespace brasslyn::platform_test {

// A world with the fakes installed and the trace captured.
class FakeWorld : public ::testing::Test {
  protected:
    FakeWorld() : fakes(UseFakes(world)), p(Platform(world)) { world.trace().SetCapture(true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepFixed();
    }
    // Applies a step the way a script does, failing the test on an error.
    void Script(const std::string& json) {
        auto error = fakes.Apply(nlohmann::json::parse(json));
        ASSERT_FALSE(error) << *error;
    }
    std::vector<std::string> AdActions(AdKind kind) {
        std::vector<std::string> out;
        for (const auto& e : world.trace().CapturedOf("ad"))
            if (e["kind"] == EnumName(kind)) out.push_back(e["action"].get<std::string>());
        return out;
    }

    World world;
    FakePlatform& fakes;
    PlatformServices& p;
};

using TempDir = brasslyn::testing::TempDir;

}  // namespace brasslyn::platform_test

/*
 * Owns the swap of a world's platform backend and its per-frame pump. Platform installs the fakes
 * on first use if no backend is set; UseFakes and UseDesktop go through Replace, then Install on
 * the shared PlatformServices. PlatformPump ticks whichever backend is current.
 */
#include "platform/platform.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform_pump.h"

namespace brasslyn {

BRASSLYN_REGISTER(PlatformPump)

nlohmann::ordered_json PlatformBackend::State() const {
    return nlohmann::ordered_json::object();
}

void PlatformPump::Awake() {
    services_ = &world().Service<PlatformServices>();
}

// The backend is looked up again each frame, so one swapped in by Replace is ticked without
// touching the pump.
void PlatformPump::Update() {
    if (services_->backend) services_->backend->Tick(world());
}

void PlatformPump::OnApplicationQuit() {
    if (services_->backend) services_->backend->Shutdown();
}

// Can follow the Shutdown at quit, so a backend must accept being shut down twice.
PlatformServices::~PlatformServices() {
    if (backend) backend->Shutdown();
}

namespace {

void Replace(World& world, std::unique_ptr<PlatformBackend> backend) {
    auto& services = world.Service<PlatformServices>();
    // Shut down first, because the assignment below destroys the old backend.
    if (services.backend) services.backend->Shutdown();
    services.fakes = nullptr;
    services.backend = std::move(backend);
    // An existing pump is kept; a second would tick the backend twice a frame.
    if (!world.FindObjectOfType<PlatformPump>(true)) {
        GameObject* object = world.CreateGameObject("Platform");
        object->AddComponent<PlatformPump>();
        world.DontDestroyOnLoad(object);
    }
}

}  // namespace

PlatformServices& Platform(World& world) {
    auto& services = world.Service<PlatformServices>();
    if (!services.backend) UseFakes(world);
    return services;
}

FakePlatform& UseFakes(World& world) {
    auto fakes = std::make_unique<FakePlatform>(world);
    FakePlatform& ref = *fakes;
    Replace(world, std::move(fakes));
    // Must follow Replace, which clears `fakes`.
    ref.Install(world.Service<PlatformServices>());
    return ref;
}

void UseDesktop(World& world, const std::filesystem::path& dataDir, Database* db) {
    auto desktop = std::make_unique<DesktopPlatform>(world, dataDir, db);
    DesktopPlatform& ref = *desktop;
    Replace(world, std::move(desktop));
    ref.Install(world.Service<PlatformServices>());
}

}  // namespace brasslyn

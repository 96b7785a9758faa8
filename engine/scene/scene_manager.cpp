/*
 * Queues scene loads and lets them replace the world's active scene one at a time. The load calls
 * look the scene up in the content library and meet in Request, which only queues an
 * AsyncOperation. Nothing changes until Process runs and hands the oldest request to Activate. The
 * queue is first in, first out, so a held load also keeps back the loads behind it.
 */
#include "engine/scene/scene_manager.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"

namespace brasslyn {

namespace {
constexpr float kHeldProgress = 0.9f;  // what a held load reports once it is ready
}

void SceneManager::LoadScene(int buildIndex) {
    const ContentLibrary* lib = world_->content();
    Request(lib ? lib->SceneByIndex(buildIndex) : nullptr, "build index " + std::to_string(buildIndex),
            false);
}

void SceneManager::LoadScene(const std::string& name) {
    const ContentLibrary* lib = world_->content();
    Request(lib ? lib->SceneByName(name) : nullptr, "name \"" + name + "\"", false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const ContentLibrary* lib = world_->content();
    return Request(lib ? lib->SceneByIndex(buildIndex) : nullptr, "build index " + std::to_string(buildIndex),
                   true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const ContentLibrary* lib = world_->content();
    return Request(lib ? lib->SceneByName(name) : nullptr, "name \"" + name + "\"", true);
}

std::shared_ptr<AsyncOperation> SceneManager::Request(const SceneEntry* entry, const std::string& what,
                                                      bool) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown scene, or a world without content, gives an operation that is already done and is
    // not queued. A caller polling isDone() therefore does not wait forever, and the active scene
    // stays.
    if (!entry) {
        Debug::LogError(
            "Scene with {} couldn't be loaded because it has not been added to the build settings", what);
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    if (const SceneEntry* held = HeldLoad())
        Debug::LogWarning("Scene \"{}\" waits until the held load of \"{}\" is let in", entry->name,
                          held->name);
    // Nothing is activated here, so the caller can still clear allowSceneActivation on the
    // returned operation before the next Process.
    op->entry_ = entry;
    op->requestedFrame_ = world_->time().frameCount;
    world_->trace().Emit("scene", [&](Trace::Json& j) {
        j["index"] = entry->buildIndex;
        j["name"] = entry->name;
        j["state"] = "loading";
    });
    pending_.push_back(op);
    return op;
}

void SceneManager::Process() {
    // Loads finish in request order; one activation per frame.
    for (size_t i = 0; i < pending_.size(); ++i) {
        AsyncOperation& op = *pending_[i];
        // With A held and B behind it, both report 0.9. Once A is let in, one Process activates A
        // and the next one B.
        if (op.progress_ < kHeldProgress) op.progress_ = kHeldProgress;  // layouts read in one step
        if (i == 0 && op.allowSceneActivation) {
            // LoadScene drops the pointer it gets back, so the queue may own the operation alone;
            // keep holds it through the erase. It leaves the queue before activation, so a load
            // requested meanwhile joins a queue without it.
            auto keep = pending_[0];
            pending_.erase(pending_.begin());
            Activate(*keep);
            return;
        }
    }
}

void SceneManager::Activate(AsyncOperation& op) {
    const ContentLibrary* lib = world_->content();
    const nlohmann::json* layout = lib ? lib->Document(op.entry_->file) : nullptr;
    std::vector<ContentError> errors;
    // Layout errors are logged but do not fail the load. The operation is marked done only after
    // the swap, so isDone() means the new scene is in place.
    world_->ReplaceActiveScene(op.entry_->buildIndex, op.entry_->name, layout, op.entry_->file, &errors);
    for (auto& e : errors) Debug::LogError("{}", e.ToString());
    op.progress_ = 1.0f;
    op.done_ = true;
    world_->trace().Emit("scene", [&](Trace::Json& j) {
        j["index"] = op.entry_->buildIndex;
        j["name"] = op.entry_->name;
        j["state"] = "active";
    });
}

const SceneEntry* SceneManager::HeldLoad() const {
    for (const auto& op : pending_)
        if (!op->allowSceneActivation) return op->entry_;
    return nullptr;
}

int SceneManager::activeSceneIndex() const {
    return world_->activeScene().buildIndex;
}
const std::string& SceneManager::activeSceneName() const {
    return world_->activeScene().name;
}
int SceneManager::sceneCountInBuildSettings() const {
    return world_->content() ? static_cast<int>(world_->content()->buildScenes().size()) : 0;
}

}  // namespace brasslyn

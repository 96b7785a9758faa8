#pragma once
// Scenes by build index or name. A load replaces the active scene at the end of the frame; a
// background load reports its progress and, while its activation is held, stops at exactly 0.9.
#include <memory>
#include <string>
#include <vector>

namespace brasslyn {

class World;
struct SceneEntry;

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    const SceneEntry* entry_ = nullptr;
    float progress_ = 0.0f;
    bool done_ = false;
    long long requestedFrame_ = 0;
};

class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(&world) {}

    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // The scene of a background load that is ready but held back, or nullptr. Later requests wait
    // behind it until it is let in.
    const SceneEntry* HeldLoad() const;

    int activeSceneIndex() const;
    const std::string& activeSceneName() const;
    int sceneCountInBuildSettings() const;

    // End of frame: advances background loads and activates the one that may replace the scene.
    void Process();

  private:
    std::shared_ptr<AsyncOperation> Request(const SceneEntry* entry, const std::string& what, bool hold);
    void Activate(AsyncOperation& op);
    World* world_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace brasslyn

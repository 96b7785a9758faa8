#pragma once
// The start-up screen: loads the next scene in the background, fills the loading bar, gives the
// app-open ad its chance, then lets the scene in.
#include <memory>

#include "engine/core/component.h"
#include "engine/motion/tween_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

class LoadingControl : public Component {
    BRASSLYN_CLASS(LoadingControl, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("slider", slider);
    }

    Ref<Image> slider;
    std::shared_ptr<AsyncOperation> async;
    int time = 0;
    TweenHandle tween;

    void Start() override;
    void LoadScene(int id);

  private:
    Routine IELoadScene(int id);
};

// A button that opens the handgun mode.
class Loader : public Component {
    BRASSLYN_CLASS(Loader, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("btnPlay", btnPlay);
    }
    Ref<GameObject> btnPlay;
    void OnBtnPlayClick();
};

}  // namespace brasslyn

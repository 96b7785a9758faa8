#pragma once
// The see-through view of the gun on screen, on the in-game screens of both modes: a thin outline
// around each part that holds something worth knowing and a label naming how it stands ("Safety:
// off", "Magazine: in, 15 rounds", "Chamber 3 (next): round"), joined to its part by a leader line.
// It asks the gun afresh every frame (GunController::Explain, GunControllerMachine::Explain), so
// it follows the gun as it is worked and keeps no copy of its state. Its own box is the free part
// of the screen the labels may use; `keepOut` names the controls inside it that labels stay clear
// of. The toggle is a button on the screen; its state is kept in the preferences ("see_through").
// The pieces are made once in Awake and reused; a label's text is rebuilt only when what it says
// changes (the render device caches text by string).
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/base/see_through.h"
#include "game/base/see_through_layout.h"

namespace brasslyn {

class SeeThroughView : public Component {
    BRASSLYN_CLASS(SeeThroughView, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("keepOut", keepOut);
        v("imgButton", imgButton);
        v("spriteOn", spriteOn);
        v("spriteOff", spriteOff);
        v("spriteOutline", spriteOutline);
        v("spriteLabel", spriteLabel);
        v("spriteDot", spriteDot);
        v("fontSize", fontSize);
    }
    std::vector<Ref<RectTransform>> keepOut;  // controls in the free area (skipped while hidden)
    Ref<Image> imgButton;                     // the toggle's plate: spriteOn while the view is on
    const Sprite* spriteOn = nullptr;
    const Sprite* spriteOff = nullptr;
    const Sprite* spriteOutline = nullptr;  // a thin rounded frame, drawn nine-sliced
    const Sprite* spriteLabel = nullptr;    // the label's rounded plate, drawn nine-sliced
    const Sprite* spriteDot = nullptr;      // the end of a leader line on its part
    int fontSize = 26;

    static constexpr const char* kPrefKey = "see_through";
    static constexpr int kCapacity = SeeThroughList::kCapacity;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The toggle's button.
    void OnBtnSeeThroughClick();
    void SetOn(bool on);
    bool isOn() const { return on_; }

    // What the view shows now: one entry a label, in the gun's order.
    int shownCount() const { return shown_; }
    const std::string& LabelText(int i) const { return labels_[static_cast<size_t>(i)].text; }
    const GameObject* LabelPart(int i) const { return labels_[static_cast<size_t>(i)].part.get(); }
    bool LabelOutlined(int i) const { return labels_[static_cast<size_t>(i)].outlined; }
    // The label's box and its part's outline in screen pixels (after the UI's next layout).
    Rect LabelScreenRect(int i) const;
    Rect OutlineScreenRect(int i) const;

  private:
    struct Outline {
        GameObject* object = nullptr;
        RectTransform* box = nullptr;
        const GameObject* part = nullptr;  // this frame's part, to share it between labels
        Vec2 anchor;                       // where its labels' leader lines end
        bool pointed = false;              // on the screen: its labels have leader lines
    };
    struct Label {
        GameObject* plate = nullptr;
        RectTransform* plateBox = nullptr;
        Text* textComponent = nullptr;
        GameObject* line = nullptr;
        RectTransform* lineBox = nullptr;
        GameObject* dot = nullptr;
        RectTransform* dotBox = nullptr;
        // What the text says, to rebuild it only when that changes.
        const char* label = nullptr;
        const char* state = nullptr;
        int rounds = -2;
        std::string text;
        Vec2 size;  // measured with the device below
        const void* measuredWith = nullptr;
        Ref<GameObject> part;  // empty once the gun goes
        bool outlined = false;
        int outline = -1;
    };

    void Build();
    void ShowPieces(bool shown);
    void Refresh();
    void HideFrom(int label, int outline);
    bool ReadGun(SeeThroughList& out, const GameObject*& gunRoot);
    void UpdateText(Label& label, const SeeThroughPart& part);

    bool on_ = false;
    bool built_ = false;
    GameObject* pieces_ = nullptr;
    std::array<Outline, kCapacity> outlines_{};
    std::array<Label, kCapacity> labels_{};
    std::array<SeeThroughLabel, kCapacity> placed_{};
    std::array<Rect, 16> keepOutRects_{};
    SeeThroughList list_;
    int shown_ = 0;
    int outlinesShown_ = 0;
};

}  // namespace brasslyn

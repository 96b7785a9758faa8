#pragma once
// A trigger axis read as a button: 0 at rest, 1 fully pulled. It goes down past kPressAt and comes
// up only below kReleaseAt, so a finger resting near one value never makes it chatter.
namespace brasslyn {

class AnalogTrigger {
  public:
    static constexpr float kPressAt = 0.55f;
    static constexpr float kReleaseAt = 0.35f;

    // The axis as it is this frame; afterwards went down / went up say what changed.
    void Update(float value) {
        bool was = held_;
        if (!held_ && value >= kPressAt) held_ = true;
        if (held_ && value < kReleaseAt) held_ = false;
        wentDown_ = held_ && !was;
        wentUp_ = was && !held_;
    }
    bool held() const { return held_; }
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }

  private:
    bool held_ = false, wentDown_ = false, wentUp_ = false;
};

}  // namespace brasslyn

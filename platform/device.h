#pragma once
// The phone's small services: camera torch, haptics, share sheet, URL opening, reachability, toast
// and the Wi-Fi settings page. All are called and answer on the main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"

namespace brasslyn {

enum class CameraPermission { Undetermined, Denied, Authorized };
template <>
struct EnumNames<CameraPermission> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<CameraPermission, const char*> kTable[] = {
        {CameraPermission::Undetermined, "undetermined"},
        {CameraPermission::Denied, "denied"},
        {CameraPermission::Authorized, "authorized"}};
};

struct CameraDevice {
    int id = 0;
    std::string name;
    bool hasTorch = false;
};

class CameraTorch {
  public:
    virtual ~CameraTorch() = default;
    virtual CameraPermission PermissionStatus() const = 0;
    // The answer comes on a later frame, on the main thread.
    virtual void RequestPermission(std::function<void(CameraPermission)> answer) = 0;
    // The current (first) camera device; nothing without permission or without a camera.
    virtual std::optional<CameraDevice> CurrentDevice() const = 0;
    // False when the device has no torch or is not known.
    virtual bool SetTorch(const CameraDevice& device, bool on) = 0;
};

// One pulse of the vibration motors. A game controller has two: the low-frequency motor gives
// weight, the high-frequency one a sharp edge (strengths 0..1); a phone's single motor plays the
// stronger of the two. The defaults are the medium impact.
struct HapticPulse {
    float low = 0.44f;
    float high = 0.44f;
    float seconds = 0.04f;
};

class Haptics {
  public:
    virtual ~Haptics() = default;
    // Vibrates only while the global switch is on.
    virtual void Pulse(const HapticPulse& pulse) = 0;
    // The pulse of every gun event that has no feel of its own.
    void ImpactMedium() { Pulse(HapticPulse{}); }
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address is refused (not http, https, mailto or market) or could not be handed on.
    virtual bool OpenUrl(const std::string& url) = 0;
};

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Reachability {
  public:
    virtual ~Reachability() = default;
    // Cheap: safe to call every frame.
    virtual NetworkReachability Status() const = 0;
    bool HasNetwork() const { return Status() != NetworkReachability::NotReachable; }
};

class Toast {
  public:
    virtual ~Toast() = default;
    // A short message over the game's current screen.
    virtual void Show(const std::string& text) = 0;
};

class WifiSettings {
  public:
    virtual ~WifiSettings() = default;
    virtual void Open() = 0;
};

}  // namespace brasslyn

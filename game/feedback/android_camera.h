#pragma once
// The torch driver through the phone's camera API, for builds that have one. On the desktop there
// is no such camera: starting reports it not available, and the torch is never switched.
namespace brasslyn {

class AndroidCamera {
  public:
    AndroidCamera() = default;

    bool Active = false;

    void FL_Start();
    void FL_Stop();
    void Release();
};

}  // namespace brasslyn

#pragma once
#include <exception>

namespace brasslyn {

class CanvasGroup;

struct FrameWorkUtility {
    // Fades the group's opacity to 1 or 0 over fadeTime (a running fade stops first) and makes it
    // block touches exactly when active, at once.
    static void SetActive(CanvasGroup* group, bool isActive, float fadeTime);
    static void Log(const std::exception& e);
};

}  // namespace brasslyn

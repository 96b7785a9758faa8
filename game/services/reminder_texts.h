#pragma once
// The reminder texts (content/data/notifications/ReminderTexts.json), one picked at random for each
// notification.
#include <string>
#include <vector>

#include "engine/content/data_asset.h"

namespace brasslyn {

class ReminderTexts : public DataAsset {
    BRASSLYN_CLASS(ReminderTexts, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("contents", contents);
    }
    std::vector<std::string> contents;
};

}  // namespace brasslyn

/*
 * Builds the path only, creating nothing; zero padding makes names sort by time, and calls within
 * one second share a name.
 */
#include "platform/play_recording.h"

#include <fmt/format.h>

namespace brasslyn {

std::filesystem::path NewRecordingPath(const std::filesystem::path& dataDir, const LocalDateTime& now) {
    return dataDir / "recordings" /
           fmt::format("play-{:04}{:02}{:02}-{:02}{:02}{:02}.json", now.year, now.month, now.day, now.hour,
                       now.minute, now.second);
}

}  // namespace brasslyn

#pragma once
// Recorded play from the game's own settings: a recording has to start at launch to play back,
// so the button asks the platform to start the game again with a recording on.
#include <filesystem>
#include <string>

#include "platform/clock.h"

namespace brasslyn {

class PlayRecording {
  public:
    virtual ~PlayRecording() = default;
    // Starts the game again from launch, recording into a new file under the data folder's
    // recordings/. False when that could not be done (the reason is logged); the game goes on.
    virtual bool RestartRecording() = 0;

    // The file this run's play is written to; empty when the run does not record.
    const std::string& CurrentFile() const { return currentFile_; }
    void SetCurrentFile(std::string file) { currentFile_ = std::move(file); }

  private:
    std::string currentFile_;
};

// <dataDir>/recordings/play-YYYYMMDD-HHMMSS.json
std::filesystem::path NewRecordingPath(const std::filesystem::path& dataDir, const LocalDateTime& now);

}  // namespace brasslyn

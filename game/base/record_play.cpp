/*
 * Lets the platform's recorder, which may be absent, decide what the record button reads and does.
 * A non-empty CurrentFile counts as a recording under way.
 */
#include "game/base/record_play.h"

#include "engine/core/log.h"
#include "platform/platform.h"

namespace brasslyn {

std::string RecordPlayCaption(World& world) {
    PlayRecording* recording = Platform(world).recording;
    return recording && !recording->CurrentFile().empty() ? "RECORDING…" : "RECORD";
}

void PressRecordPlay(World& world) {
    PlatformServices& platform = Platform(world);
    PlayRecording* recording = platform.recording;
    if (!recording) {
        Debug::LogWarning("Recorded play: this platform cannot record");
        return;
    }
    // Must come before the restart, or a press during a recording would cut that recording short.
    if (!recording->CurrentFile().empty()) {
        if (platform.toast)
            platform.toast->Show("Recording play to " + recording->CurrentFile() +
                                 ". Close the game to finish.");
        return;
    }
    recording->RestartRecording();  // on success the game starts again; a failure is told by a toast
}

}  // namespace brasslyn

#pragma once
// The "Record play" button of both settings popups. A recording has to start at launch to play
// back, so pressing it starts the game again with a recording on; while a recording runs it only
// tells where the file goes.
#include <string>

namespace brasslyn {

class World;

// "RECORD", or "RECORDING…" while this run records.
std::string RecordPlayCaption(World& world);
void PressRecordPlay(World& world);

}  // namespace brasslyn

#pragma once
// The fuzz targets: each feeds one input to a part of the game that reads what it cannot trust
// (scenario scripts, content files, saved records, remote-configuration documents). A target must
// never crash, hang or let an exception out, whatever the bytes. The same functions run under
// libFuzzer (fuzz/, `make fuzz` with clang) and under the seeded mutation loop in CI (tests/fuzz).
#include <string>
#include <string_view>
#include <vector>

namespace brasslyn::fuzz {

void ScenarioScript(std::string_view input);
void ContentFile(std::string_view input);
void SavedRecord(std::string_view input);
void RemoteConfigDocument(std::string_view input);

struct Target {
    const char* name;  // also the folder of its seeds and fixtures under tests/fuzz/fixtures/
    void (*run)(std::string_view input);
};
const std::vector<Target>& Targets();

}  // namespace brasslyn::fuzz

// The benchmarks, then one table: each figure of ours beside the floor it is measured against in
// the same run, their ratio and the goal for that ratio. `make bench` runs this.
#include <sched.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// A figure is a benchmark's counter (or its time, for the counter "time").
struct Figure {
    const char* benchmark;
    const char* counter;
};

// What a figure is compared with: a floor of its own, or a plain count (floor 0: the goal is the value).
struct Row {
    const char* measure;
    Figure ours;
    Figure floor;  // benchmark nullptr: an absolute figure, no floor
    double goal;   // the highest ratio (or value, without a floor) that meets the goal
    const char* unit;
};

const Row kRows[] = {
    {"handgun scene, steady firing: median frame",
     {"BM_RealHandgunScene", "firing_median_us"},
     {"BM_HandgunTenMinutes", "median_frame_us"},
     1.0,
     "us"},
    {"handgun scene, steady firing: median frame (vs the rig at its pace)",
     {"BM_RealHandgunScene", "firing_median_us"},
     {"BM_HandgunRigAtScenePace", "median_frame_us"},
     1.0,
     "us"},
    {"handgun scene: median press frame / median frame",
     {"BM_RealHandgunScene", "press_median_us"},
     {"BM_RealHandgunScene", "firing_median_us"},
     5.0,
     "us"},
    {"handgun scene: worst press frame / median frame",
     {"BM_RealHandgunScene", "press_worst_us"},
     {"BM_RealHandgunScene", "firing_median_us"},
     5.0,
     "us"},
    {"handgun scene, steady firing: heap allocations a frame",
     {"BM_RealHandgunScene", "firing_allocs_per_frame"},
     {nullptr, nullptr},
     0.0,
     ""},
    {"start-up scene: median frame",
     {"BM_RealHandgunScene", "startup_median_us"},
     {nullptr, nullptr},
     -1,
     "us"},
    {"menu scene: median frame", {"BM_RealHandgunScene", "menu_median_us"}, {nullptr, nullptr}, -1, "us"},
    {"selection scene: median frame",
     {"BM_RealHandgunScene", "selection_median_us"},
     {nullptr, nullptr},
     -1,
     "us"},
    {"machine-gun scene, held fire (busiest frame): median frame",
     {"BM_RealMachineGunScene", "firing_median_us"},
     {"BM_MachineGunBusiestFrame", "median_frame_us"},
     1.0,
     "us"},
    {"machine-gun scene, held fire: heap allocations a frame",
     {"BM_RealMachineGunScene", "firing_allocs_per_frame"},
     {nullptr, nullptr},
     0.0,
     ""},
    {"machine-gun rig, held fire: heap allocations a frame",
     {"BM_MachineGunBusiestFrame", "allocs_per_frame"},
     {nullptr, nullptr},
     0.0,
     ""},
    {"handgun rig at the scene's pace: heap allocations a frame",
     {"BM_HandgunRigAtScenePace", "allocs_per_frame"},
     {nullptr, nullptr},
     0.0,
     ""},
    {"handgun rig, ten minutes: heap allocations a frame",
     {"BM_HandgunTenMinutes", "allocs_per_frame"},
     {nullptr, nullptr},
     0.0,
     ""},
    {"cold start to the first frame (vs a trivial SDL program)",
     {"BM_ColdStartBrasslyn", "median_ms"},
     {"BM_ColdStartTrivialSdl", "median_ms"},
     3.0,
     "ms"},
    {"profile save (vs a bare SQLite WAL commit of the same bytes)",
     {"BM_PersistSaveProfileRecord", "time"},
     {"BM_SqliteCommitSameBytes", "time"},
     1.5,
     "us"},
    {"10,000 tweens, one frame (vs tweeny)",
     {"BM_TenThousandTweensOurs", "time"},
     {"BM_TenThousandTweensTweeny", "time"},
     1.0,
     "us"},
};

// Keeps every run's figures as the console shows them, for the table at the end. Repeated
// benchmarks keep their median.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && figures_.count(name + "#median")) continue;
            auto& figures = figures_[run.run_type == Run::RT_Aggregate ? name + "#median" : name];
            // Time in the unit the benchmark reports.
            figures["time"] = run.GetAdjustedRealTime();
            for (auto& [key, counter] : run.counters) figures[key] = counter.value;
            if (run.run_type == Run::RT_Aggregate) figures_[name] = figures;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const double* Find(const Figure& f) const {
        auto b = figures_.find(f.benchmark);
        if (b == figures_.end()) return nullptr;
        auto c = b->second.find(f.counter);
        return c == b->second.end() ? nullptr : &c->second;
    }

  private:
    std::map<std::string, std::map<std::string, double>> figures_;
};

void PrintTable(const TableReporter& reporter) {
    std::printf("\n%-62s %12s %12s %8s %8s  %s\n", "measure", "ours", "floor", "ratio", "goal", "");
    for (const Row& row : kRows) {
        const double* ours = reporter.Find(row.ours);
        if (!ours) continue;  // filtered out of this run
        const double* floor = row.floor.benchmark ? reporter.Find(row.floor) : nullptr;
        char oursText[32], floorText[32] = "-", ratioText[16] = "-", goalText[16] = "-";
        std::snprintf(oursText, sizeof oursText, "%.2f %s", *ours, row.unit);
        const char* verdict = "";
        if (row.floor.benchmark && floor && *floor > 0) {
            double ratio = *ours / *floor;
            std::snprintf(floorText, sizeof floorText, "%.2f %s", *floor, row.unit);
            // Three places: a verdict on a ratio just over its goal reads as such, not as "1.00x".
            std::snprintf(ratioText, sizeof ratioText, "%.3fx", ratio);
            if (row.goal >= 0) {
                std::snprintf(goalText, sizeof goalText, "<= %.1fx", row.goal);
                verdict = ratio <= row.goal ? "met" : "NOT MET";
            }
        } else if (!row.floor.benchmark && row.goal >= 0) {
            std::snprintf(goalText, sizeof goalText, "<= %g", row.goal);
            verdict = *ours <= row.goal ? "met" : "NOT MET";
        }
        std::printf("%-62s %12s %12s %8s %8s  %s\n", row.measure, oursText, floorText, ratioText, goalText,
                    verdict);
    }
}

// Keeps the whole run (and the programs the cold start spawns) on one processor: a figure and its
// floor then run on the same core, and a frame is not moved to another core, cold caches and
// all, halfway through. BRASSLYN_BENCH_CPU picks the processor (-1: no pinning); by default it is
// the one the run starts on.
void PinToOneProcessor() {
    const char* chosen = std::getenv("BRASSLYN_BENCH_CPU");
    int cpu = chosen ? std::atoi(chosen) : sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        std::fprintf(stderr, "bench: the run is kept on processor %d\n", cpu);
    else
        std::fprintf(stderr, "bench: could not keep the run on processor %d (%s); it runs unpinned\n", cpu,
                     std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
    PinToOneProcessor();
    // Repeated benchmarks run in turn with each other (a figure and its floor see the same load),
    // unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    if (!chosen) args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}

#pragma once
// Keeps the running routines of a world and resumes them after Update in the frames their waits
// fall due. A routine ends with its owner: destroyed, or its object deactivated.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace brasslyn {

struct Time;
class Component;

class RoutineScheduler {
  public:
    ~RoutineScheduler();
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    void ResumeDue(const Time& time);
    size_t running() const;

  private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Routine::Handle root;
    };
    void Compact();
    // Resumes entry `index` at `current`, then ends it if it finished or was stopped meanwhile.
    void RunEntry(size_t index, Routine::Handle current);
    // Ends a routine; one that is running now (it stopped itself, or deactivated or destroyed its
    // owner) is only marked, and ends when it next suspends: its frame is still executing.
    void Kill(Entry& e);
    struct Running {
        uint64_t id;
        bool stopped;
    };
    std::vector<Running> running_;  // routines resuming now, innermost last
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool hasDead_ = false;
};

}  // namespace brasslyn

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
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool hasDead_ = false;
};

}  // namespace brasslyn

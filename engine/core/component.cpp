/*
 * Gives components their field visiting, enabled state, place in the frame's passes and
 * coroutines. Reading, writing and reference walking each hand a different visitor to the one
 * virtual VisitFields, and field copying collects through it too. Changes to the enabled flag or
 * the input filter are stored here first and then announced to the world. A component without a
 * world skips the announcement and keeps the stored value.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace brasslyn {

namespace {
class FieldCollector : public FieldVisitor {
  public:
    struct Entry {
        void* field;
        const FieldType* type;
    };
    std::vector<Entry> fields;
    void Visit(const char*, void* field, const FieldType& type) override { fields.push_back({field, &type}); }
};
}  // namespace

void CopyReflectedFields(const Component& from, Component& to) {
    to.SetEnabledFlagOnly(from.enabled());
    FieldCollector src, dst;
    // VisitFields is not const because readers write through it; the collector only records
    // addresses, so the source stays unchanged.
    const_cast<Component&>(from).VisitFields(src);
    to.VisitFields(dst);
    // Fields are paired by position through untyped pointers, so class and count must both match
    // before any of them is copied.
    if (&from.Class() != &to.Class() || src.fields.size() != dst.fields.size()) {
        Debug::LogError("Cannot copy the fields of a {} into a {}", from.Class().name, to.Class().name);
        return;
    }
    for (size_t i = 0; i < src.fields.size(); ++i) {
        const FieldType& type = *src.fields[i].type;
        if (type.copy)
            type.copy(dst.fields[i].field, src.fields[i].field);
        else
            Debug::LogError("A field of {} cannot be copied", from.Class().name);
    }
}

void Component::ReadFields(JsonReader& r) {
    VisitFields(r);
}
void Component::WriteFields(JsonWriter& w) {
    VisitFields(w);
}
void Component::VisitRefs(RefVisitor& v) {
    VisitFields(v);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
ObjectId Component::OwnerObjectId() const {
    return gameObject_ ? gameObject_->id() : ObjectId{};
}

const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (worldPtr()) world().OnEnabledChanged(*this);
}

void Component::PauseFrameUpdates() {
    if (worldPtr()) world().SetMayRun(*this, false);
}

void Component::ResumeFrameUpdates() {
    if (worldPtr()) world().SetMayRun(*this, true);
}

void Component::UpdateOnlyOn(uint8_t inputActivity) {
    updateOnlyOn_ = inputActivity;
    if (worldPtr()) world().SetUpdateOnlyOn(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && !IsDestroyPending() && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!worldPtr() || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '{}' is inactive!", name());
        return {};
    }
    // Start runs the routine up to its first wait, so this world must be current while it does.
    // The one that was current is put back afterwards; if there was none, this world stays
    // current.
    World* previous = World::Current();
    world().MakeCurrent();
    RoutineHandle h = world().routines().Start(*this, std::move(routine));
    if (previous) previous->MakeCurrent();
    return h;
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (worldPtr()) world().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (worldPtr()) world().routines().StopOwnedBy(id());
}

}  // namespace brasslyn

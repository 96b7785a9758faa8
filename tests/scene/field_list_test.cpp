// Every registered class lists each of its fields once: a class whose Reflect also calls its base's
// Reflect (which the class macro already visits) would load, clone and save those fields twice.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace brasslyn {
namespace {

class NameCounter : public FieldVisitor {
  public:
    std::map<std::string, int> counts;
    void Visit(const char* name, void*, const FieldType&) override { ++counts[name]; }
};

// Content names its classes: each registered class is found by its own name (the first one
// registered, should two share a name), and a name that is only close to one finds nothing.
TEST(FieldLists, EveryRegisteredClassIsFoundByItsName) {
    const ClassRegistry& registry = ClassRegistry::Get();
    for (const ClassInfo* info : registry.All()) {
        const ClassInfo* first = nullptr;
        for (const ClassInfo* other : registry.All())
            if (other->name == info->name && !first) first = other;
        EXPECT_EQ(registry.Find(info->name), first) << info->name;
    }
    EXPECT_GT(registry.All().size(), 100u);
    for (const char* name : {"", "Componen", "Components", "component", "zzz"})
        EXPECT_EQ(registry.Find(name), nullptr) << name;
}

TEST(FieldLists, EveryRegisteredClassVisitsEachFieldOnce) {
    std::string twice;
    int classesVisited = 0;
    for (const ClassInfo* info : ClassRegistry::Get().All()) {
        NameCounter counter;
        if (info->createComponent) {
            std::unique_ptr<Component> c(info->createComponent());
            c->VisitFields(counter);
        } else if (info->createAsset) {
            std::unique_ptr<DataAsset> a(info->createAsset());
            a->VisitFields(counter);
        } else {
            continue;
        }
        ++classesVisited;
        for (const auto& [name, count] : counter.counts)
            if (count > 1) twice += " " + info->name + "." + name;
    }
    EXPECT_GT(classesVisited, 100) << "the game's classes are registered";
    EXPECT_TRUE(twice.empty()) << "fields visited more than once:" << twice;
}

}  // namespace
}  // namespace brasslyn

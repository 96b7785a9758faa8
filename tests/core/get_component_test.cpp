// Finding a component by type: through the class registry for registered classes, through the
// language's cast for interfaces and for subclasses without a registration of their own. Both ways
// must give the same answers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {
namespace {

// Something a component may promise besides being a component.
struct Jammable {
    virtual ~Jammable() = default;
    virtual int jams() const = 0;
};

class FindBase : public Component {
    BRASSLYN_CLASS(FindBase, Component)
  public:
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(FindBase)

class FindDerived : public FindBase, public Jammable {
    BRASSLYN_CLASS(FindDerived, FindBase)
  public:
    template <class V>
    void Reflect(V&) {}
    int jams() const override { return 3; }
};
BRASSLYN_REGISTER(FindDerived)

class FindOther : public Component {
    BRASSLYN_CLASS(FindOther, Component)
  public:
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(FindOther)

// Answers to its base's class: only the cast can tell it apart.
class FindUnregistered : public FindBase {};

TEST(GetComponent, RegisteredClassesInterfacesAndUnregisteredSubclassesAnswerAsACastWould) {
    World world;
    GameObject* other = world.CreateGameObject("Other");
    other->AddComponent<FindOther>();
    GameObject* derived = world.CreateGameObject("Derived");
    derived->AddComponent<FindOther>();
    auto* d = derived->AddComponent<FindDerived>();
    GameObject* plain = world.CreateGameObject("Plain");
    auto* base = plain->AddComponent<FindBase>();
    GameObject* odd = world.CreateGameObject("Odd");
    auto* unregistered = static_cast<FindUnregistered*>(world.AdoptComponent(*odd, new FindUnregistered));

    EXPECT_EQ(other->GetComponent<FindBase>(), nullptr);
    EXPECT_EQ(derived->GetComponent<FindBase>(), d) << "a derived class answers for its base";
    EXPECT_EQ(derived->GetComponent<FindDerived>(), d);
    EXPECT_EQ(plain->GetComponent<FindDerived>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(plain->GetComponent<FindBase>(), base);
    ASSERT_NE(derived->GetComponent<Jammable>(), nullptr) << "an interface is found by the cast";
    EXPECT_EQ(derived->GetComponent<Jammable>()->jams(), 3);
    EXPECT_EQ(plain->GetComponent<Jammable>(), nullptr);
    EXPECT_EQ(odd->GetComponent<FindBase>(), unregistered);
    EXPECT_EQ(odd->GetComponent<FindUnregistered>(), unregistered);
    EXPECT_EQ(plain->GetComponent<FindUnregistered>(), nullptr)
        << "a subclass without its own registration is not confused with its base";

    GameObject* root = world.CreateGameObject("Root");
    derived->transform().SetParent(&root->transform());
    plain->transform().SetParent(&root->transform());
    odd->transform().SetParent(&root->transform());
    std::vector<FindBase*> bases;
    root->GetComponentsInChildren(bases);
    EXPECT_EQ(bases, (std::vector<FindBase*>{d, base, unregistered}));
    std::vector<FindUnregistered*> odds;
    root->GetComponentsInChildren(odds);
    EXPECT_EQ(odds, (std::vector<FindUnregistered*>{unregistered}));
}

}  // namespace
}  // namespace brasslyn

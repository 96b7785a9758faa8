// One Reflect declaration drives loading from layouts, cloning prefabs (with references inside the
// copy remapped to the copy) and writing and reading records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/reflect_json.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene_manager.h"

namespace brasslyn {

// Two enums that differ in one thing: ZooCaliber gets a name table below and ZooPlain does not.
// The first is therefore written as text such as "FiftyAE", the second as an integer.
enum class ZooCaliber { Nine = 0, FortyFive = 1, FiftyAE = 2 };
enum class ZooPlain { A = 0, B = 1, C = 2 };

// A specialisation has to be declared in a namespace that encloses the template's own, so it
// stands before the unnamed namespace. It must also come before the first code that uses EnumNames
// for this enum.
template <>
struct EnumNames<ZooCaliber> {
    static constexpr bool kDefined = true;
    // Text that is not in this table is an error when read: "Ten" gives unknown value "Ten".
    static constexpr std::pair<ZooCaliber, const char*> kTable[] = {
        {ZooCaliber::Nine, "Nine"}, {ZooCaliber::FortyFive, "FortyFive"}, {ZooCaliber::FiftyAE, "FiftyAE"}};
};

namespace {

// Counts Awake calls of both component classes below. It is shared by the whole process, so the
// fixture sets it to 0 before loading.
int g_zooAwakes = 0;

// The thing references point at. Its number tells which one was reached: 1 Barrel, 2 Slide and 3
// Other in the scene, 9 to 11 inside Gun, 30 Magazine.
class ZooPart : public Component {
    BRASSLYN_CLASS(ZooPart, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("number", number);
    }
    void Awake() override { ++g_zooAwakes; }
    int number = 0;
};
BRASSLYN_REGISTER(ZooPart)

struct ZooSight {
    // The defaults are not zero or empty, so a test can tell a field the JSON left out from one
    // that was read as zero.
    float height = 1.0f;
    std::string name = "iron";
    Color tint{1, 1, 1, 1};
    Ref<GameObject> anchor;
    template <class V>
    void Reflect(V& v) {
        // A nested struct needs its own Reflect so that a visitor can go down into it. The anchor
        // checks that references are resolved and remapped at this depth and inside a vector too.
        v("height", height);
        v("name", name);
        v("tint", tint);
        v("anchor", anchor);
    }
};

class FieldZoo : public Component {
    BRASSLYN_CLASS(FieldZoo, Component)
  public:
    // The order of these calls is the order in which the fields are written. A field not named
    // here would be neither loaded, copied nor saved.
    template <class V>
    void Reflect(V& v) {
        v("flag", flag);
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("caliber", caliber);
        v("plain", plain);
        v("offset", offset);
        v("position", position);
        v("turn", turn);
        v("tint", tint);
        v("counts", counts);
        v("names", names);
        v("bullets", bullets);
        v("byCaliber", byCaliber);
        v("sight", sight);
        v("sights", sights);
        v("target", target);
        v("part", part);
        v("anyPart", anyPart);
        v("parts", parts);
        v("elsewhere", elsewhere);
        v("maybe", maybe);
        // ZooFields leaves this one out on purpose, so 42 must survive loading.
        v("untouched", untouched);
    }
    // Counts together with ZooPart::Awake, so one copy of Gun adds 4: this component and three
    // ZooParts.
    void Awake() override { ++g_zooAwakes; }

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    ZooCaliber caliber = ZooCaliber::Nine;
    ZooPlain plain = ZooPlain::A;
    Vec2 offset;
    Vec3 position;
    Quat turn;
    Color tint;
    std::vector<int> counts;
    std::vector<std::string> names;
    std::map<std::string, int> bullets;
    std::map<ZooCaliber, float> byCaliber;
    ZooSight sight;
    std::vector<ZooSight> sights;
    Ref<GameObject> target;
    Ref<ZooPart> part;
    // The type is the common base, so a path alone does not say which component is meant. The JSON
    // adds the class after "#", as in "Zoo/Slide#ZooPart".
    Ref<Component> anyPart;
    std::vector<Ref<ZooPart>> parts;
    // Refers to something outside the object's own tree, which copying must leave alone.
    Ref<GameObject> elsewhere;
    std::optional<int> maybe;
    int untouched = 42;
};
BRASSLYN_REGISTER(FieldZoo)

using nlohmann::json;

// One value for each form the loader accepts: an enum by name or number, a turn in degrees about
// z, a colour as hex text or a list. The keys of byCaliber mix both enum forms, "1" being
// FortyFive. Paths here start at the scene's root objects.
json ZooFields() {
    return json::parse(R"({
        "flag": true, "count": 7, "speed": 2.5, "label": "Glock",
        "caliber": "FiftyAE", "plain": 2,
        "offset": [1.5, -2], "position": [1, 2, 3], "turn": 30, "tint": "#ff800040",
        "counts": [3, 1, 2], "names": ["a", "b"],
        "bullets": {"mag": 17, "spare": 34}, "byCaliber": {"1": 0.45, "FiftyAE": 0.5},
        "sight": {"height": 2, "name": "dot", "tint": [0, 1, 0, 1], "anchor": "Zoo/Slide"},
        "sights": [{"name": "first"}, {"name": "second", "anchor": "Other"}],
        "target": "Zoo/Barrel", "part": "Zoo/Slide", "anyPart": "Zoo/Slide#ZooPart",
        "parts": ["Zoo/Barrel", "Other"], "elsewhere": "prefab:Gun/Slide", "maybe": 5
    })");
}

json Part(const std::string& name, int id) {
    // The doubled braces matter: nlohmann reads a list of pairs that start with a string as an
    // object, so the extra pair around the component makes an array with one object in it.
    return {{"name", name}, {"components", {{{"class", "ZooPart"}, {"fields", {{"number", id}}}}}}};
}

// The path "." is the root itself, and ".#ZooPart" picks one of the root's two listed components.
// "prefab:Magazine" leads out of the tree, while the other references stay inside.
json GunPrefab() {
    // References inside a prefab are paths from its root.
    return json::parse(R"({
        "name": "Gun",
        "components": [
            {"class": "ZooPart", "fields": {"number": 9}},
            {"class": "FieldZoo", "fields": {
                "target": "Slide", "part": "Slide/Hammer", "anyPart": ".#ZooPart",
                "sight": {"anchor": "."}, "parts": ["Slide", "Slide/Hammer"],
                "elsewhere": "prefab:Magazine"}}
        ],
        "children": [
            {"name": "Slide", "components": [{"class": "ZooPart", "fields": {"number": 10}}],
             "children": [{"name": "Hammer", "components": [{"class": "ZooPart", "fields": {"number": 11}}]}]}
        ]
    })");
}

// Builds the content in memory, so the tests need no files on disk. Prefabs are found by name:
// "Gun" is the document prefabs/Gun.json.
std::shared_ptr<ContentLibrary> ZooContent() {
    auto lib = ContentLibrary::Empty();
    lib->AddDocument("prefabs/Gun.json", GunPrefab());
    lib->AddDocument("prefabs/Magazine.json", Part("Magazine", 30));
    json zoo = {{"name", "Zoo"},
                {"components", {{{"class", "FieldZoo"}, {"fields", ZooFields()}}}},
                {"children", {Part("Barrel", 1), Part("Slide", 2)}}};
    // Placed without changes to its fields; the layout sets just the name and the position.
    json placed = {{"prefab", "Gun"}, {"name", "PlacedGun"}, {"position", {4, 0, 0}}};
    // Lists FieldZoo again with one field. That must change the component the prefab already has
    // and leave its other fields as they are.
    json overridden = {{"prefab", "Gun"},
                       {"name", "TunedGun"},
                       {"components", {{{"class", "FieldZoo"}, {"fields", {{"count", 99}}}}}}};
    // Zoo refers to Other, which comes after it in the list, so a reference must also resolve to
    // an object that is created later.
    lib->AddDocument("scenes/zoo.json", {{"objects", {zoo, Part("Other", 3), placed, overridden}}});
    // The first value is the index the fixture passes to LoadScene.
    lib->SetBuildScenes({{0, "Zoo", "scenes/zoo.json"}});
    return lib;
}

class ReflectPrefabTest : public ::testing::Test {
  protected:
    // Capture is turned on before the scene is loaded, because the first test reads the log for
    // loading errors. The counter is reset ahead of the load as well, and one frame is run before
    // a test looks at the world.
    ReflectPrefabTest() : world(Options()) {
        g_zooAwakes = 0;
        world.trace().SetCapture(true);
        world.scenes().LoadScene(0);
        world.StepFixed();
    }
    // Static because it runs in the initialiser of world, before the fixture is complete.
    static WorldOptions Options() {
        WorldOptions o;
        o.content = ZooContent();
        return o;
    }
    // Gives null both when there is no object at the path and when the object has no FieldZoo, so
    // callers check it before use.
    FieldZoo* ZooAt(const std::string& path) {
        GameObject* go = world.Find(path);
        return go ? go->GetComponent<FieldZoo>() : nullptr;
    }
    GameObject* At(const std::string& path) { return world.Find(path); }
    World world;
};

TEST_F(ReflectPrefabTest, LoadsEveryFieldKindWithoutErrors) {
    // An unknown field or a bad reference would be reported in the log. The message after << is
    // evaluated on failure alone, so [0] is not reached while the list is empty.
    EXPECT_TRUE(world.trace().CapturedOf("log").empty()) << world.trace().CapturedOf("log")[0].dump();
    FieldZoo* z = ZooAt("Zoo");
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->flag);
    EXPECT_EQ(z->count, 7);
    EXPECT_FLOAT_EQ(z->speed, 2.5f);
    EXPECT_EQ(z->label, "Glock");
    EXPECT_EQ(z->caliber, ZooCaliber::FiftyAE);
    EXPECT_EQ(z->plain, ZooPlain::C);
    EXPECT_EQ(z->offset, (Vec2{1.5f, -2}));
    EXPECT_EQ(z->position, (Vec3{1, 2, 3}));
    // The 30 degrees pass through a quaternion and back in floats, so the comparison allows a
    // small error.
    EXPECT_NEAR(z->turn.AngleZ(), 30.0f, 1e-4);
    EXPECT_FLOAT_EQ(z->tint.r, 1.0f);
    // From "#ff800040": hex 80 is 128, so green is 128 / 255, about 0.502, and hex 40 is 64, so
    // alpha is about 0.251.
    EXPECT_NEAR(z->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(z->tint.b, 0.0f);
    EXPECT_NEAR(z->tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(z->counts, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(z->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(z->bullets, (std::map<std::string, int>{{"mag", 17}, {"spare", 34}}));
    // The size is checked before the lookups because operator[] on a map inserts a key that is
    // missing, which would hide the loss.
    EXPECT_EQ(z->byCaliber.size(), 2u);
    EXPECT_FLOAT_EQ(z->byCaliber[ZooCaliber::FortyFive], 0.45f);
    EXPECT_FLOAT_EQ(z->byCaliber[ZooCaliber::FiftyAE], 0.5f);
    EXPECT_FLOAT_EQ(z->sight.height, 2.0f);
    EXPECT_EQ(z->sight.name, "dot");
    EXPECT_EQ(z->sight.tint, (Color{0, 1, 0, 1}));
    ASSERT_EQ(z->sights.size(), 2u);
    EXPECT_EQ(z->sights[0].name, "first");
    EXPECT_FLOAT_EQ(z->sights[0].height, 1.0f) << "missing nested fields keep their defaults";
    EXPECT_EQ(z->maybe, 5);
    EXPECT_EQ(z->untouched, 42) << "missing fields keep their defaults";
}

TEST_F(ReflectPrefabTest, ResolvesReferencesByPathClassAndPrefab) {
    FieldZoo* z = ZooAt("Zoo");
    ASSERT_NE(z, nullptr);
    // Compares pointers, so it must be the very object in the scene and not an equal one.
    EXPECT_EQ(z->target.get(), At("Zoo/Barrel"));
    ASSERT_TRUE(z->part);
    EXPECT_EQ(z->part->number, 2);
    // The reference is of type Ref<Component>, and "#ZooPart" in the JSON selected this component
    // of the slide.
    EXPECT_EQ(z->anyPart.get(), At("Zoo/Slide")->GetComponent<ZooPart>());
    EXPECT_EQ(z->sight.anchor.get(), At("Zoo/Slide"));
    // The first sight gives no anchor, so the reference stays unassigned and the load reports
    // nothing.
    EXPECT_FALSE(z->sights[0].anchor.IsAssigned());
    EXPECT_EQ(z->sights[1].anchor.get(), At("Other"));
    ASSERT_EQ(z->parts.size(), 2u);
    // The parts keep the order of the JSON list: Barrel with 1, then Other with 3, which lies
    // outside Zoo.
    EXPECT_EQ(z->parts[0]->number, 1);
    EXPECT_EQ(z->parts[1]->number, 3);
    GameObject* gunTemplate = world.Prefab("Gun");
    ASSERT_NE(gunTemplate, nullptr);
    // FindByPath starts below the object it is given, so the path leaves out "Gun", whereas
    // world.Find takes the root's name too.
    EXPECT_EQ(z->elsewhere.get(), FindByPath(*gunTemplate, "Slide"));
    EXPECT_TRUE(gunTemplate->isTemplate());
}

TEST_F(ReflectPrefabTest, PrefabPlacedInALayoutIsACopyWithItsOwnReferences) {
    GameObject* placed = At("PlacedGun");
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->isTemplate());
    EXPECT_EQ(placed->transform().localPosition(), (Vec3{4, 0, 0}));
    FieldZoo* z = placed->GetComponent<FieldZoo>();
    ASSERT_NE(z, nullptr);
    // Must be the slide under PlacedGun. A reference copied without remapping would still lead to
    // the template's slide.
    EXPECT_EQ(z->target.get(), At("PlacedGun/Slide"));
    EXPECT_EQ(z->part.get(), At("PlacedGun/Slide/Hammer")->GetComponent<ZooPart>());
    EXPECT_EQ(z->anyPart.get(), placed->GetComponent<ZooPart>());
    EXPECT_EQ(z->sight.anchor.get(), placed);
    EXPECT_EQ(z->elsewhere.get(), world.Prefab("Magazine")) << "references out of the prefab are kept";

    FieldZoo* tuned = ZooAt("TunedGun");
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->count, 99) << "the layout overrides the prefab's field";
    EXPECT_EQ(tuned->target.get(), At("TunedGun/Slide")) << "and leaves the others";
    // The prefab lists two components and the object brings one of its own, which makes 3. Adding
    // the override as a new component would give 4.
    EXPECT_EQ(At("TunedGun")->components().size(), 3u) << "no second FieldZoo was added";
}

TEST_F(ReflectPrefabTest, InstantiatingAPrefabRemapsInternalReferencesAndRunsHandlersOnTheCopy) {
    GameObject* templ = world.Prefab("Gun");
    ASSERT_NE(templ, nullptr);
    // Read after the template has been fetched, so the difference shows what Instantiate adds and
    // not what came before.
    int awakes = g_zooAwakes;
    GameObject* copy = world.Instantiate(*templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    // The four are ZooPart and FieldZoo on the root, and one ZooPart each on Slide and Hammer.
    EXPECT_EQ(g_zooAwakes, awakes + 4) << "Awake on the copy's four components, none on the template";
    FieldZoo* z = copy->GetComponent<FieldZoo>();
    FieldZoo* t = templ->GetComponent<FieldZoo>();
    ASSERT_NE(z, nullptr);
    GameObject* slide = FindByPath(*copy, "Slide");
    GameObject* hammer = FindByPath(*copy, "Slide/Hammer");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(z->target.get(), slide);
    EXPECT_EQ(z->part.get(), hammer->GetComponent<ZooPart>());
    EXPECT_EQ(z->anyPart.get(), copy->GetComponent<ZooPart>());
    EXPECT_EQ(z->sight.anchor.get(), copy);
    ASSERT_EQ(z->parts.size(), 2u);
    // References inside a vector are remapped one by one, in the same order.
    EXPECT_EQ(z->parts[0].get(), slide->GetComponent<ZooPart>());
    EXPECT_EQ(z->parts[1].get(), hammer->GetComponent<ZooPart>());
    EXPECT_EQ(z->elsewhere.get(), world.Prefab("Magazine"));
    // The template still points at itself.
    EXPECT_EQ(t->target.get(), FindByPath(*templ, "Slide"));
    // The template holds a FieldZoo as well, a fifth one, which the search must leave out.
    EXPECT_EQ(world.FindObjectsOfType<FieldZoo>().size(), 4u) << "Zoo, PlacedGun, TunedGun and the copy";
}

TEST_F(ReflectPrefabTest, InstantiatingASceneObjectKeepsReferencesOutOfItsTree) {
    // The source is a live object of the scene this time, not a template. Barrel is below Zoo and
    // has a counterpart in the copy; Other is not, so there is nothing to remap it to.
    GameObject* zoo = At("Zoo");
    GameObject* copy = world.Instantiate(*zoo);
    FieldZoo* z = copy->GetComponent<FieldZoo>();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->target.get(), FindByPath(*copy, "Barrel")) << "inside: remapped";
    EXPECT_EQ(z->parts[1].get(), At("Other")->GetComponent<ZooPart>()) << "outside: kept";
    // The same rule holds for a reference two levels down, in a struct inside a vector.
    EXPECT_EQ(z->sights[1].anchor.get(), At("Other"));
    EXPECT_EQ(z->count, 7);
    EXPECT_EQ(z->bullets.at("spare"), 34);
    // No scene is named in the call, and the copy ends up in the active one.
    EXPECT_EQ(copy->scene(), &world.activeScene());
}

TEST_F(ReflectPrefabTest, ComponentFieldsWriteReferencesAsPaths) {
    FieldZoo* z = ZooAt("Zoo");
    OrderedJson out = OrderedJson::object();
    WriteContext ctx;
    // The writer fills out as WriteFields visits the component, so out must outlive it.
    JsonWriter writer(out, ctx);
    z->WriteFields(writer);
    EXPECT_EQ(out["target"], "Zoo/Barrel");
    // It was loaded from "Zoo/Slide" without a class. Writing adds "#ZooPart" because this refers
    // to a component, while target refers to an object and gets the bare path.
    EXPECT_EQ(out["part"], "Zoo/Slide#ZooPart");
    EXPECT_EQ(out["caliber"], "FiftyAE") << "named enums write their names";
    EXPECT_EQ(out["plain"], 2) << "unnamed enums write integers";
    // An unassigned reference is written as null instead of being left out.
    EXPECT_EQ(out["sights"][0]["anchor"], nullptr);
    // Declared order is kept.
    EXPECT_EQ(out.begin().key(), "flag");
}

// A plain struct with a Reflect of its own and no component base, which is what WriteRecord and
// ReadRecord work on. It adds kinds that FieldZoo lacks: a 64-bit integer, a double and a map with
// int keys.
struct ZooRecord {
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    ZooCaliber caliber = ZooCaliber::Nine;
    ZooPlain plain = ZooPlain::A;
    Vec2 offset;
    Vec3 position;
    Quat turn;
    Color tint;
    std::vector<int> counts;
    std::map<std::string, int> bullets;
    std::map<int, std::string> byIndex;
    std::map<ZooCaliber, float> byCaliber;
    std::vector<ZooSight> sights;
    std::optional<int> maybe;
    template <class V>
    void Reflect(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("speed", speed);
        v("precise", precise);
        v("label", label);
        v("caliber", caliber);
        v("plain", plain);
        v("offset", offset);
        v("position", position);
        v("turn", turn);
        v("tint", tint);
        v("counts", counts);
        v("bullets", bullets);
        v("byIndex", byIndex);
        v("byCaliber", byCaliber);
        v("sights", sights);
        v("maybe", maybe);
    }
};

TEST(RecordTest, WriteThenReadGivesTheSameRecord) {
    ZooRecord a;
    a.flag = true;
    a.count = -12;
    // Too large for 32 bits, so a narrowing on the way would show. Likewise 1.0 / 3.0 below would
    // change if it passed through a float.
    a.big = 1'234'567'890'123;
    a.speed = 0.125f;
    a.precise = 1.0 / 3.0;
    // Holds a letter outside ASCII and double quotes, so both encoding and escaping are put to the
    // test.
    a.label = "P\u00e9tanque \"quoted\"";
    a.caliber = ZooCaliber::FortyFive;
    a.plain = ZooPlain::B;
    a.offset = {3, -4};
    a.position = {1, 2, 3};
    a.turn = Quat::Euler(0, 0, 75);
    a.tint = {0.25f, 0.5f, 0.75f, 1};
    a.counts = {5, 6};
    a.bullets = {{"mag", 15}};
    // JSON object keys are text, so int keys, a negative one included, have to be turned into
    // strings and back.
    a.byIndex = {{3, "three"}, {-1, "minus one"}};
    a.byCaliber = {{ZooCaliber::FiftyAE, 7.5f}};
    a.sights.resize(2);
    a.sights[1].name = "red dot";
    // Set, but to zero: it must come back as 0 and not as an empty optional.
    a.maybe = 0;

    OrderedJson written = WriteRecord(a);
    ZooRecord b;
    // Goes through text on purpose, so that number formatting and string escaping are part of the
    // round trip.
    auto errors = ReadRecord(Json::parse(written.dump()), b, "record");
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    EXPECT_EQ(b.flag, a.flag);
    EXPECT_EQ(b.count, a.count);
    EXPECT_EQ(b.big, a.big);
    // Exact comparison for float and double: the written digits must be enough to restore the same
    // value.
    EXPECT_EQ(b.speed, a.speed);
    EXPECT_EQ(b.precise, a.precise);
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(b.caliber, a.caliber);
    EXPECT_EQ(b.plain, a.plain);
    EXPECT_EQ(b.offset, a.offset);
    EXPECT_EQ(b.position, a.position);
    EXPECT_NEAR(b.turn.AngleZ(), 75.0f, 1e-3);
    EXPECT_EQ(b.tint, a.tint);
    EXPECT_EQ(b.counts, a.counts);
    EXPECT_EQ(b.bullets, a.bullets);
    EXPECT_EQ(b.byIndex, a.byIndex);
    EXPECT_EQ(b.byCaliber, a.byCaliber);
    ASSERT_EQ(b.sights.size(), 2u);
    EXPECT_EQ(b.sights[1].name, "red dot");
    EXPECT_EQ(b.maybe, 0);
    // Apart from the rotation (Euler angles in floats), a second round trip changes nothing.
    OrderedJson again = WriteRecord(b);
    // The turn is taken out of both sides and the rest compared as text. That covers the order of
    // the fields and also values not compared above, such as the tint of the sights.
    again.erase("turn");
    written.erase("turn");
    EXPECT_EQ(again.dump(), written.dump());
}

TEST(RecordTest, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    ZooRecord r;
    // Filled before reading, so that a reader which first reset the record would be noticed.
    r.count = 3;
    r.label = "kept";
    r.counts = {1};
    // A whole number is accepted for a float field, and the unknown key gives no error.
    auto errors = ReadRecord(Json::parse(R"({"speed": 4, "somethingNew": true})"), r);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.label, "kept");
    EXPECT_EQ(r.counts, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(r.speed, 4.0f);
}

// One bad document, with the place and the exact text of the error it must give. The path is
// written with slashes from the root of the record, so "/counts/1" is the second element of
// counts.
struct BadRecordCase {
    const char* json;
    const char* path;
    const char* message;
    friend void PrintTo(const BadRecordCase& c, std::ostream* os) { *os << c.json; }
};

class RecordErrorTest : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(RecordErrorTest, NamesTheFileAndJsonPath) {
    const BadRecordCase c = GetParam();
    ZooRecord r;
    r.count = 5;
    auto errors = ReadRecord(Json::parse(c.json), r, "data/profile.json");
    // One bad value must give one error. The assertion also guards the errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "data/profile.json");
    EXPECT_EQ(errors[0].path, c.path);
    EXPECT_EQ(errors[0].message, c.message);
    // Holds for the rows that spoil count itself and for those where another field is bad: 5 was
    // set before reading.
    EXPECT_EQ(r.count, 5) << "a bad value leaves the field as it was";
}

// Some rows mark a boundary: 2.5 is a number but is refused for an integer instead of being
// rounded, and "B" is refused for plain because that enum has no names. A bad map key is reported
// at its own path, "/byCaliber/Ten".
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordErrorTest,
    ::testing::Values(
        BadRecordCase{R"({"count": "three"})", "/count", "expected an integer, found a string"},
        BadRecordCase{R"({"count": 2.5})", "/count", "expected an integer, found a number"},
        BadRecordCase{R"({"flag": 1})", "/flag", "expected true or false, found a number"},
        BadRecordCase{R"({"speed": "fast"})", "/speed", "expected a number, found a string"},
        BadRecordCase{R"({"label": 3})", "/label", "expected a string, found a number"},
        BadRecordCase{R"({"caliber": "Ten"})", "/caliber", "unknown value \"Ten\""},
        BadRecordCase{R"({"plain": "B"})", "/plain", "expected an integer, found a string"},
        BadRecordCase{R"({"offset": [1]})", "/offset", "expected [x, y], found an array"},
        BadRecordCase{R"({"tint": "#12"})", "/tint",
                      "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], found a string"},
        BadRecordCase{R"({"counts": [1, "x"]})", "/counts/1", "expected an integer, found a string"},
        BadRecordCase{R"({"bullets": {"mag": true}})", "/bullets/mag",
                      "expected an integer, found true/false"},
        BadRecordCase{R"({"byCaliber": {"Ten": 1}})", "/byCaliber/Ten", "unknown value \"Ten\""},
        BadRecordCase{R"({"sights": [{"height": "tall"}]})", "/sights/0/height",
                      "expected a number, found a string"},
        BadRecordCase{R"({"maybe": "x"})", "/maybe", "expected an integer, found a string"}));

}  // namespace
}  // namespace brasslyn

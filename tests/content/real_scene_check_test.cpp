// The content check knows what the scenes a player loads need of each other: the shipped content
// passes, and each of these faults in it is one problem naming the file and the JSON path.
#include <gtest/gtest.h>

#include <regex>

#include <fstream>

#include <string>
#include <vector>

#include "engine/content/content_check.h"
#include "engine/content/content_library.h"

namespace brasslyn {
namespace {

// The shipped content with one document changed.
std::vector<ContentError> CheckShippedWith(const std::string& file, const nlohmann::json::json_pointer& at,
                                           const nlohmann::json& value) {
    // Loads afresh on every call, so a change made for one case cannot reach the next.
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(errors.empty());
    // An empty file name means the content is checked exactly as shipped; `at` and `value` are
    // then not looked at.
    if (!file.empty()) {
        // Works on a copy; the library sees the change only when AddDocument puts the copy in
        // under the same name.
        nlohmann::json doc = *lib->Document(file);
        // Erasing needs the parent and the key: for ".../fields/poolAsset" the key "poolAsset" is
        // taken out of "fields". Null stands for removal, so a case cannot write a null into the
        // document.
        if (value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = value;
        lib->AddDocument(file, doc);
    }
    return CheckContent(lib);
}

// Where the start-up scene's PoolManager keeps its fields.
nlohmann::json::json_pointer KeptPoolManagerFields() {
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
    const nlohmann::json& objects = (*lib->Document("scenes/start.json"))["objects"];
    // Takes the first PoolManager in document order. Looking it up keeps the test working when
    // objects are added to the scene or moved; the second component of the fourth object would
    // give /objects/3/components/1/fields.
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t k = 0; k < objects[i]["components"].size(); ++k)
            if (objects[i]["components"][k]["class"] == "PoolManager")
                return nlohmann::json::json_pointer("/objects/" + std::to_string(i) + "/components/" +
                                                    std::to_string(k) + "/fields");
    // ADD_FAILURE lets the function go on and return a value, which FAIL would not allow here.
    ADD_FAILURE() << "the start-up scene has no PoolManager";
    return nlohmann::json::json_pointer();
}

// Row of the gun in the shipped list, or -1 if it is not there. Callers put the number into a JSON
// pointer, where -1 is no array index, so a missing gun cannot select another gun's row.
int GunRow(const std::string& gun) {
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
    const nlohmann::json& list = (*lib->Document("data/guns/GunAsset.json"))["fields"]["dataList"];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["gunType"] == gun) return static_cast<int>(i);
    return -1;
}

TEST(RealSceneCheck, TheShippedContentHasWhatItsScenesNeed) {
    // Each problem becomes a failure of its own, so one run shows everything that is wrong with
    // the content.
    for (const ContentError& e : CheckShippedWith("", nlohmann::json::json_pointer(), nullptr))
        ADD_FAILURE() << e.ToString();
}

TEST(RealSceneCheck, EachMissingNeedIsOneProblem) {
    using Ptr = nlohmann::json::json_pointer;
    // Gun rows are looked up by name and survive reordering. The pool case below is different: it
    // counts on row 1 of poolDataList being the Cartouche row, since turning it into Piece must
    // leave Cartouche without a template.
    const std::string glock = "/fields/dataList/" + std::to_string(GunRow("Glock"));
    const std::string astra = "/fields/dataList/" + std::to_string(GunRow("Astra_900_gold"));
    struct Case {
        const char* what;
        std::string file;
        Ptr at;
        nlohmann::json value;  // null removes the field
        // Only a part of the expected message; it is searched for and not compared whole.
        std::string message;
    } cases[] = {
        {"lost pool table", "scenes/start.json", KeptPoolManagerFields() / "poolAsset", nullptr,
         "the kept PoolManager has no pool table"},
        {"no casing row", "data/pools/PoolAsset.json", Ptr("/fields/poolDataList/1/poolType"), "Piece",
         "GunShoot spawns pool type Cartouche, and the kept pool table (pools/PoolAsset) has no template"},
        {"lost gun template", "data/guns/GunAsset.json", Ptr(glock + "/gunPf"), "",
         "Glock can be selected but has no gun template"},
        {"a template that is no gun", "data/guns/GunAsset.json", Ptr(glock + "/gunPf"),
         "prefab:casings/Cartouche", "the template of Glock is no gun"},
        {"a special handgun without its template", "data/guns/GunAsset.json", Ptr(astra + "/gunPf"), "",
         "Astra_900_gold can be selected but has no gun template"},
    };
    for (const Case& c : cases) {
        std::vector<ContentError> errors = CheckShippedWith(c.file, c.at, c.value);
        // Exactly one: a single fault must not drag further problems behind it. The ASSERT also
        // guards errors[0], and it ends the test, so later cases do not run after a wrong count.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
            << c.what << ": " << errors[0].ToString();
        EXPECT_FALSE(errors[0].file.empty()) << c.what;
    }
}

TEST(RealSceneCheck, EveryScenePromisedIsInTheBuildList) {
    struct Case {
        const char* what;
        const char* dropName;  // the entry taken off the shipped list
        // Also a fragment, which is why the first one stops inside an open parenthesis.
        std::string message;
    } cases[] = {
        {"no menu", "Menu", "the game loads scene 1 (the mode menu"},
        {"no demo", "Demo", "the build list has no scene named \"Demo\""},
    };
    for (const Case& c : cases) {
        std::vector<ContentError> errors;
        auto lib = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
        ASSERT_TRUE(errors.empty());
        // The list is rebuilt without the entry and set whole; the documents stay as loaded.
        std::vector<SceneEntry> scenes;
        for (const SceneEntry& s : lib->buildScenes())
            if (s.name != c.dropName) scenes.push_back(s);
        lib->SetBuildScenes(scenes);
        errors = CheckContent(lib);
        // Unlike the test above, other problems may come along, since a missing scene can be
        // needed in more than one place.
        bool found = false;
        for (const ContentError& e : errors) found = found || e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what;
    }
}

// The scenes the README and DESIGN.md tell a script to load ({"load": "NAME"}) are all in the build
// list, so a documented command never fails.
TEST(RealSceneCheck, TheDocumentedLoadsAreInTheBuildList) {
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
    ASSERT_TRUE(errors.empty());
    // Matches only this spelling, with one space after the colon. The raw string needs its own
    // delimiter "re" because the pattern contains )" and would otherwise end there.
    const std::regex load(R"re(\{"load": "([A-Za-z0-9_]+)"\})re");
    int seen = 0;
    for (const char* doc : {"/../../README.md", "/../../DESIGN.md"}) {
        std::ifstream in(std::string(BRASSLYN_TEST_FIXTURES) + doc);
        ASSERT_TRUE(in) << doc;
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration. The text needs a name of its own because the regex iterators point into it.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), load), end; it != end; ++it, ++seen)
            EXPECT_NE(lib->SceneByName((*it)[1].str()), nullptr) << doc << " loads " << (*it)[1].str();
    }
    // Without the count, documents written in another style would match nothing and the test would
    // pass without checking a single name.
    EXPECT_GT(seen, 0) << "the README shows at least one load";
}

}  // namespace
}  // namespace brasslyn

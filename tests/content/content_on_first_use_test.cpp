// Content read for a start on checked content: documents parsed when first asked for, gun templates
// built when first read. Nothing a check would list goes unreported either way, and the folder is
// the same library both ways (documents, order of problems, fingerprint).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "engine/content/template_ref.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

using Parse = ContentLibrary::Parse;

// Has no fields: it only gives a `#TemplatePart` reference a class to find on a child object.
class TemplatePart : public Component {
    BRASSLYN_CLASS(TemplatePart, Component)
  public:
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(TemplatePart)

class TemplateTable : public DataAsset {
    BRASSLYN_CLASS(TemplateTable, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        // These keys are the names under "fields" in the table documents below, and they come back
        // in problem paths such as /fields/lost. Renaming one means changing the documents and the
        // expected messages too.
        v("whole", whole);
        v("part", part);
        v("lost", lost);
    }
    // The three fields cover the cases of a reference: a prefab's root object, a component on a
    // child inside the same prefab, and a path that leads to no object.
    TemplateRef<GameObject> whole;
    TemplateRef<TemplatePart> part;
    TemplateRef<GameObject> lost;
};
BRASSLYN_REGISTER(TemplateTable)

const char* kBuildList = R"([{"index": 0, "name": "Start", "file": "scenes/start.json"}])";

// The map hands the files over in plain string order, where "x-y.png" comes before "x/y.png". The
// order of writing is therefore not the order the path test expects, and that test cannot pass
// just because files were written in the right order.
void WriteFolder(const std::filesystem::path& root, const std::map<std::string, std::string>& files) {
    for (auto& [rel, text] : files) testing::WriteText(root / rel, text);
}

// Problems are compared as text, so one expectation covers file, JSON path, message and order
// together, and a failure prints the whole list.
std::vector<std::string> Lines(const std::vector<ContentError>& errors) {
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

// Reads back what the trace captured, so a test turns capture on with SetCapture(true) before the
// step whose errors it wants to see. Log lines of other levels are left out.
std::vector<std::string> LoggedErrors(World& world) {
    std::vector<std::string> out;
    for (auto& e : world.trace().CapturedOf("log"))
        if (e["level"] == "error") out.push_back(e["message"]);
    return out;
}

TEST(ContentOnFirstUse, ABrokenDocumentIsLoggedWhenFirstAskedForAndListedByTheCheck) {
    testing::TempDir dir("first-use");
    WriteFolder(dir.path(), {{"scenes/build.json", kBuildList},
                             {"scenes/start.json", R"({"objects": [{"name": "Thing"}]})"},
                             {"prefabs/Good.json", R"({"name": "Good"})"},
                             {"prefabs/Broken.json", R"({"name": )"},
                             {"prefabs/Deep.json", std::string(100, '[') + std::string(100, ']')}});
    // One list for each way of loading. The eager one also serves as the expected text for what
    // the lazy library reports later.
    std::vector<ContentError> eager, lazy;
    auto everything = ContentLibrary::Load(dir.path().string(), eager, Parse::Everything);
    auto onFirstUse = ContentLibrary::Load(dir.path().string(), lazy, Parse::OnFirstUse);

    // The same folder is the same library, so a stamp written after either load holds for both.
    EXPECT_EQ(everything->fingerprint(), onFirstUse->fingerprint());
    // The two are Broken.json, which ends in the middle of a value, and Deep.json, whose 100
    // nested arrays go over the nesting limit. They come in path order, so eager[0] is Broken and
    // eager[1] is Deep; the lines below rely on that.
    ASSERT_EQ(eager.size(), 2u);
    // The text after << is built only when the expectation fails, so Lines(lazy)[0] is not
    // evaluated while the list is empty.
    EXPECT_TRUE(lazy.empty()) << "prefabs are not parsed while loading: " << Lines(lazy)[0];
    // Must come before Broken is asked for: the failed parse drops the document, and the same
    // question then answers false.
    EXPECT_TRUE(onFirstUse->HasDocument("prefabs/Broken.json")) << "held, not parsed";

    WorldOptions options;
    options.content = onFirstUse;
    World world(options);
    // Capture has to be on before the first request for Broken, because its error is logged at
    // that moment and not again.
    world.trace().SetCapture(true);
    ASSERT_NE(onFirstUse->PrefabDocument("Good"), nullptr);
    EXPECT_EQ((*onFirstUse->PrefabDocument("Good"))["name"], "Good");
    // The first request parses the text, fails and logs; the second finds nothing held and adds no
    // line. The single entry expected in the log covers both calls.
    EXPECT_EQ(onFirstUse->PrefabDocument("Broken"), nullptr);
    EXPECT_EQ(onFirstUse->PrefabDocument("Broken"), nullptr) << "asked again, still missing";
    EXPECT_EQ(LoggedErrors(world), std::vector<std::string>{eager[0].ToString()})
        << "logged once, the same line";
    EXPECT_FALSE(onFirstUse->HasDocument("prefabs/Broken.json"));

    // What is still held is parsed for the check, and its problems are listed.
    std::vector<std::string> checked = Lines(CheckContent(onFirstUse));
    ASSERT_FALSE(checked.empty());
    EXPECT_EQ(checked[0], eager[1].ToString()) << "the nesting limit holds for a document parsed late";
    // Holds only after CheckContent, which has parsed whatever was still held.
    EXPECT_EQ(Lines(onFirstUse->ParseRemaining()), std::vector<std::string>{}) << "nothing is left to parse";
}

TEST(ContentOnFirstUse, WhatTheIndexReadsIsParsedWhileLoadingEitherWay) {
    testing::TempDir dir("first-use-index");
    // Four faults: a data asset without a class, one cut off in the middle, a build list naming a
    // layout that is not written, and sprite settings for a picture that does not exist. The
    // picture's bytes include zeros, so its length of 24 is passed; from the literal alone
    // std::string would stop at the first zero.
    WriteFolder(dir.path(),
                {{"scenes/build.json", kBuildList},
                 {"data/nameless.json", R"({"fields": {}})"},
                 {"data/torn.json", R"({"class": )"},
                 {"art/body.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04", 24)},
                 {"art/sprites.json", R"({"body": {"pivot": [0.5, 0.25]}, "ghost": {}})"}});
    // Both ways must give the same list at load time, since data assets, the build list and the
    // sprite settings are needed to build the index and cannot wait for a first use.
    for (Parse parse : {Parse::Everything, Parse::OnFirstUse}) {
        std::vector<ContentError> errors;
        auto lib = ContentLibrary::Load(dir.path().string(), errors, parse);
        // The list goes by stage of loading and not by path: the parse failure comes first, then
        // the build list, the sprites and the class names. The torn text is 10 characters long, so
        // its error is at column 11.
        EXPECT_EQ(Lines(errors), (std::vector<std::string>{
                                     "data/torn.json: /: not valid JSON: parse error at line 1, column 11: "
                                     "syntax error while parsing value - unexpected end of input; expected "
                                     "'[', '{', or a literal",
                                     "scenes/build.json: /0/file: no such layout: scenes/start.json",
                                     "art/sprites.json: /ghost: no such picture: art/ghost",
                                     "data/nameless.json: /class: a data asset needs its class name",
                                 }));
        // The bad "ghost" entry must not cost "body" its settings, although both stand in one
        // file.
        ASSERT_NE(lib->FindSprite("art/body"), nullptr);
        EXPECT_FLOAT_EQ(lib->FindSprite("art/body")->pivot.y, 0.25f);
    }
}

TEST(ContentOnFirstUse, FilesAreTakenInTheOrderPathsCompare) {
    // "a/b" before "a-b": folder by folder, as the problems were always listed.
    testing::TempDir dir("first-use-order");
    // Each file is broken in its own way, so each leaves one problem and the list of problems
    // shows the order in which files were taken.
    WriteFolder(dir.path(), {{"scenes/build.json", kBuildList},
                             {"scenes/start.json", R"({"objects": []})"},
                             {"x-y.png", "not a picture"},
                             {"x/y.png", "not a picture"},
                             {"x.png", "not a picture"},
                             {".hidden/z.wav", "not a sound"}});
    // Were the link followed, y.png would be reported a second time under "linked/", and the exact
    // comparison below would fail.
    std::filesystem::create_symlink(dir.path() / "x",
                                    dir.path() / "linked");  // a folder link is not followed
    std::vector<ContentError> errors;
    ContentLibrary::Load(dir.path().string(), errors, Parse::OnFirstUse);
    // Paths compare part by part: the folder "x" comes before "x-y.png" and "x.png" because it is
    // the shorter name. The file in the hidden folder is read like the others.
    EXPECT_EQ(Lines(errors),
              (std::vector<std::string>{".hidden/z.wav: /: not a PCM WAV file", "x/y.png: /: not a PNG image",
                                        "x-y.png: /: not a PNG image", "x.png: /: not a PNG image"}));
}

// Prefab "Part" with a child "Tip" that carries a TemplatePart; a table pointing into it.
std::shared_ptr<ContentLibrary> TemplateContent() {
    // Built in memory, so the template tests need no folder. Each call returns a new library,
    // which lets a test add documents without touching another's.
    auto lib = ContentLibrary::Empty();
    lib->AddDocument("prefabs/Part.json", nlohmann::json::parse(R"({"name": "Part", "children": [
        {"name": "Tip", "components": [{"class": "TemplatePart"}]}]})"));
    // A reference is "prefab:" and the prefab's name, then "/" and a child's name, then "#" and a
    // class when a component is meant. Part has no child called Nope, so "lost" parses but finds
    // nothing.
    lib->AddDocument("data/table.json", nlohmann::json::parse(R"({"class": "TemplateTable", "fields": {
        "whole": "prefab:Part", "part": "prefab:Part/Tip#TemplatePart", "lost": "prefab:Part/Nope"}})"));
    return lib;
}

TEST(TemplateRefTest, TheTemplateIsBuiltWhenTheFieldIsFirstRead) {
    auto lib = TemplateContent();
    WorldOptions options;
    options.content = lib;
    World world(options);
    world.trace().SetCapture(true);
    // The asset is found by its file name without folder and extension: data/table.json is
    // "table".
    auto* table = dynamic_cast<TemplateTable*>(world.assets().Find("table"));
    ASSERT_NE(table, nullptr);
    // The order of the steps is the test: templateScene() has to be looked at before the first
    // get(), which adds the template's root to it.
    EXPECT_TRUE(world.templateScene()->roots.empty()) << "loading the table builds no template";
    EXPECT_TRUE(table->whole.IsAssigned());
    EXPECT_TRUE(world.templateScene()->roots.empty()) << "asking whether it is set builds nothing";

    GameObject* whole = table->whole.get();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->name, "Part");
    EXPECT_EQ(world.templateScene()->roots, std::vector<GameObject*>{whole});
    // This field has its own path into Part, yet it must arrive at the object already built for
    // `whole`. A second copy would have a different parent and a second root.
    TemplatePart* part = table->part.get();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->gameObject().name, "Tip");
    EXPECT_EQ(&part->gameObject().transform().parent()->gameObject(), whole) << "one template for both";
    // Copying the asset must not lead to another template: the copied field yields the same
    // object.
    TemplateTable copy = *table;
    EXPECT_EQ(copy.whole.get(), whole);

    // Checked before `lost` is read, so the error found afterwards can only come from that read.
    EXPECT_TRUE(LoggedErrors(world).empty());
    EXPECT_EQ(table->lost.get(), nullptr);
    EXPECT_EQ(table->lost.get(), nullptr);
    EXPECT_EQ(LoggedErrors(world),
              std::vector<std::string>{"data/table.json: /fields/lost: no object at 'prefab:Part/Nope'"})
        << "what cannot be found is logged once, with the file and path, as the asset's other problems";
}

TEST(TemplateRefTest, TheCheckListsWhatATemplateFieldCannotFind) {
    auto lib = TemplateContent();
    // "whole" has the wrong JSON type. "part" names an object that exists, but without
    // "#TemplatePart" it means the root, and the component sits on Tip.
    lib->AddDocument("data/odd.json", nlohmann::json::parse(R"({"class": "TemplateTable", "fields": {
        "whole": 7, "part": "prefab:Part"}})"));
    // No field is read here: the check itself has to try each reference, or these faults would
    // show only when a game first used them.
    std::vector<std::string> problems = Lines(CheckContent(lib));
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "data/odd.json: /fields/whole: expected a reference path, found a number",
                            "data/odd.json: /fields/part: 'Part' has no component of the referenced class",
                            "data/table.json: /fields/lost: no object at 'prefab:Part/Nope'",
                        }));
}

}  // namespace
}  // namespace brasslyn

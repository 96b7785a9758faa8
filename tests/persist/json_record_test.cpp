/*
 * Checks that records survive conversion to JSON text and back, and that JSON of the wrong shape
 * is refused with the path of the offending value. Most tests turn a filled record into a tree,
 * sometimes alter that tree, then read it into another record and compare the result or the error.
 * A table of damaged documents drives the parameterised test. The tests share no state, so their
 * order does not matter.
 */
#include "engine/persist/json_record.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "tests/persist/test_records.h"

namespace brasslyn::persist_test {
namespace {

using nlohmann::json;

// Write, turn into text and back, read: the path a record takes through the store.
Profile ThroughText(const Profile& in) {
    json stored = json::parse(RecordToJson(in).dump());
    // Starts from defaults, so a field the reader skipped would differ from a filled input.
    Profile out;
    std::string error;
    EXPECT_TRUE(RecordFromJson(stored, out, error)) << error;
    return out;
}

TEST(JsonRecordTest, RoundTripKeepsEveryField) {
    Profile original = FilledProfile();
    EXPECT_EQ(ThroughText(original), original);
    EXPECT_EQ(ThroughText(Profile{}), Profile{});
}

TEST(JsonRecordTest, FieldsAreWrittenInDeclaredOrder) {
    Profile profile = FilledProfile();
    // ordered_json keeps insertion order, while plain json sorts its keys by name and would hide
    // the order being tested.
    nlohmann::ordered_json written = RecordToJson(profile);

    auto keysOf = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    };
    NameCollector top;
    profile.Reflect(top);
    EXPECT_EQ(keysOf(written), top.names);

    NameCollector nested;
    profile.challenges[0].Reflect(nested);
    EXPECT_EQ(keysOf(written["challenges"][0]), nested.names);
    // The order survives the text form too.
    EXPECT_EQ(keysOf(nlohmann::ordered_json::parse(written.dump())), top.names);
}

TEST(JsonRecordTest, EnumsAndIntegerMapKeysAreStoredAsNumbers) {
    Profile profile = FilledProfile();
    nlohmann::ordered_json written = RecordToJson(profile);
    EXPECT_EQ(written["gunLockDatas"][0]["type"], static_cast<int>(profile.gunLockDatas[0].type));
    // JSON object keys are strings, so an enum key appears as the decimal text of its number.
    EXPECT_TRUE(written["favourites"].contains(std::to_string(static_cast<int>(GunType::kRevolver))));
    EXPECT_TRUE(written["slotNames"].contains("-4"));
}

TEST(JsonRecordTest, MissingFieldsKeepTheirValueAndUnknownFieldsAreIgnored) {
    json old = json::parse(RecordToJson(FilledProfile()).dump());
    old.erase("coins");
    old["challenges"][2].erase("maxTime");
    old["removedLongAgo"] = {{"anything", {1, 2, 3}}};
    old["settings"]["unknown"] = "x";

    Profile loaded;
    std::string error;
    ASSERT_TRUE(RecordFromJson(old, loaded, error)) << error;

    // A missing field keeps what the target held before the read, which here is the default of a
    // fresh record, also inside array elements.
    Profile expected = FilledProfile();
    expected.coins = Profile{}.coins;
    expected.challenges[2].maxTime = ChallengeRecord{}.maxTime;
    EXPECT_EQ(loaded, expected);
}

struct ShapeCase {
    const char* name;
    // Edits a valid tree in place. Indexing a json array past its end pads it with nulls, so the
    // filled profile must hold at least twelve challenges and four gun locks, or a case would
    // damage more than it names.
    std::function<void(json&)> damage;
    const char* path;
};

class JsonRecordShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(JsonRecordShapeTest, WrongTypeIsReportedWithItsPath) {
    json stored = json::parse(RecordToJson(FilledProfile()).dump());
    GetParam().damage(stored);

    Profile loaded;
    std::string error;
    EXPECT_FALSE(RecordFromJson(stored, loaded, error));
    // Compares the text before the first colon, which leaves the wording of the message free. A
    // case whose path contained a colon would be cut short here.
    EXPECT_EQ(error.substr(0, error.find(':')), GetParam().path) << error;
}

// Paths are JSON Pointers, where "~" becomes "~0" and "/" becomes "~1", so the key "a/b~c" is
// reported as "a~1b~0c". A key that is not an integer is reported at the map, but a bad value at
// its own key. 256 is one more than a byte holds. The case names become test names, so they must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordShapeTest,
    ::testing::Values(
        ShapeCase{"BoolInArrayElement", [](json& j) { j["gunLockDatas"][3]["isLock"] = "yes"; },
                  "/gunLockDatas/3/isLock"},
        ShapeCase{"NumberForBool", [](json& j) { j["settings"]["soundOn"] = 1; }, "/settings/soundOn"},
        ShapeCase{"FractionForInt", [](json& j) { j["coins"] = 1.5; }, "/coins"},
        ShapeCase{"IntOutOfRange", [](json& j) { j["coins"] = 10000000000LL; }, "/coins"},
        ShapeCase{"NegativeForUnsigned", [](json& j) { j["level"] = -1; }, "/level"},
        ShapeCase{"TooLargeForByte", [](json& j) { j["level"] = 256; }, "/level"},
        ShapeCase{"NumberForString", [](json& j) { j["playerName"] = 5; }, "/playerName"},
        ShapeCase{"StringForFloat", [](json& j) { j["challenges"][11]["bestTime"] = "fast"; },
                  "/challenges/11/bestTime"},
        ShapeCase{"StringForEnum", [](json& j) { j["gunLockDatas"][0]["type"] = "pistol"; },
                  "/gunLockDatas/0/type"},
        ShapeCase{"ObjectForArray", [](json& j) { j["challenges"] = json::object(); }, "/challenges"},
        ShapeCase{"NumberForStruct", [](json& j) { j["challenges"][1] = 3; }, "/challenges/1"},
        ShapeCase{"ArrayForMap", [](json& j) { j["counters"] = json::array(); }, "/counters"},
        ShapeCase{"EscapedMapKey", [](json& j) { j["counters"]["a/b~c"] = "x"; }, "/counters/a~1b~0c"},
        ShapeCase{"NonIntegerMapKey", [](json& j) { j["favourites"]["rifle"] = json::object(); },
                  "/favourites"},
        ShapeCase{"NullInIntKeyedMap", [](json& j) { j["slotNames"]["2"] = nullptr; }, "/slotNames/2"},
        ShapeCase{"BoolInVectorOfBool", [](json& j) { j["tutorialSeen"][1] = 0; }, "/tutorialSeen/1"},
        ShapeCase{"RootNotObject",
                  [](json& j) {
                      j = json::array({1, 2});
                  },
                  "/"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two fields are broken and the error must name playerName. Plain json sorts "coins" first, so the
// read has to follow the record's field order, not the tree's.
TEST(JsonRecordTest, FailedReadStopsAtTheFirstError) {
    json stored = json::parse(RecordToJson(FilledProfile()).dump());
    stored["coins"] = "many";
    stored["playerName"] = false;
    Profile loaded;
    std::string error;
    EXPECT_FALSE(RecordFromJson(stored, loaded, error));
    EXPECT_EQ(error.substr(0, error.find(':')), "/playerName");
}

TEST(JsonRecordTest, FloatsRoundTripExactly) {
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -2.5e-7f,
                            123456.789f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f};
    for (float value : values) {
        ChallengeRecord record;
        record.bestTime = value;
        json stored = json::parse(RecordToJson(record).dump());
        ChallengeRecord loaded;
        std::string error;
        ASSERT_TRUE(RecordFromJson(stored, loaded, error)) << error;
        // Compares bytes because -0.0f == 0.0f, so a lost sign would pass an ordinary comparison.
        EXPECT_EQ(std::memcmp(&loaded.bestTime, &value, sizeof value), 0) << value;
    }
    // Stored as the float's shortest decimal, not the widened double's long expansion.
    ChallengeRecord tenth;
    tenth.bestTime = 0.1f;
    // 0.1f widened to double is about 0.10000000149, which would not equal 0.1 here.
    EXPECT_EQ(RecordToJson(tenth)["bestTime"].get<double>(), 0.1);
}

TEST(JsonRecordTest, NonFiniteFloatsAreStoredAsNullAndReadAsNan) {
    // JSON has no literal for infinity or NaN. Both become null, so an infinity comes back as NaN
    // and is not restored.
    for (float value : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        ChallengeRecord record;
        record.maxTime = value;
        nlohmann::ordered_json written = RecordToJson(record);
        EXPECT_TRUE(written["maxTime"].is_null());

        ChallengeRecord loaded;
        std::string error;
        ASSERT_TRUE(RecordFromJson(json::parse(written.dump()), loaded, error)) << error;
        EXPECT_TRUE(std::isnan(loaded.maxTime));
    }
}

TEST(JsonRecordTest, ReadingReplacesContainersRatherThanAppending) {
    // The target starts full, so elements or map keys left over from before the read would show up
    // in the comparison.
    Profile loaded = FilledProfile();
    Profile shorter;
    shorter.gunLockDatas = {GunLockData{GunType::kRifle, false, 9}};
    shorter.counters = {{"only", 1}};
    std::string error;
    ASSERT_TRUE(RecordFromJson(json::parse(RecordToJson(shorter).dump()), loaded, error)) << error;
    EXPECT_EQ(loaded.gunLockDatas, shorter.gunLockDatas);
    EXPECT_EQ(loaded.counters, shorter.counters);
}

}  // namespace
}  // namespace brasslyn::persist_test

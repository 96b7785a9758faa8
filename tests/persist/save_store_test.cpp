/*
 * Drives a store of JSON records over a real SQLite file and checks plain saves, damaged rows,
 * refused writes and typed records. The fixture gives each test its own directory, database and
 * store. Actions go through the store, while separate raw connections to the same brasslyn.db
 * plant rows or read back what the tables hold. Damage takes one path: an unusable row leaves
 * saves, lands in quarantine with a reason, is logged, and from then on reads as absent.
 */
#include "engine/persist/save_store.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/persist/persist_test_util.h"
#include "tests/persist/test_records.h"

namespace brasslyn::persist_test {
namespace {

using nlohmann::json;

// The helpers open their own short-lived connection to the file, so they see what the store has
// committed, not what it may hold in memory.
class SaveStoreTest : public ::testing::Test {
  protected:
    // Plants text in the saves table behind the store's back, as a damaged or old file would hold it.
    void PlantRaw(const std::string& key, const std::optional<std::string>& text) {
        RawDb raw(dir.path() / "brasslyn.db");
        // OR REPLACE lets a test overwrite a row the store has already saved under this key. A
        // nullopt text puts an SQL NULL in the json column.
        raw.Query("INSERT OR REPLACE INTO saves(key, json, updated_at) VALUES(?1, ?2, 'long ago')",
                  {key, text});
    }
    // Tests index the columns by position: 0 key, 1 json, 2 reason, 3 quarantined_at. Ordering by
    // id puts the earliest quarantined copy first.
    std::vector<std::vector<std::string>> Quarantined() {
        RawDb raw(dir.path() / "brasslyn.db");
        return raw.Query("SELECT key, json, reason, quarantined_at FROM quarantine ORDER BY id");
    }
    std::size_t SavesRows(const std::string& key) {
        RawDb raw(dir.path() / "brasslyn.db");
        return raw.Query("SELECT 1 FROM saves WHERE key = ?1", {key}).size();
    }

    // Declaration order matters: db is built from dir and store from db, and destruction in
    // reverse closes the database before its directory goes.
    TempDir dir;
    Database db{dir.path()};
    SaveStore store{db};
};

TEST_F(SaveStoreTest, SaveLoadOverwriteDelete) {
    std::vector<std::string> saved;
    store.onSave = [&](const std::string& key) { saved.push_back(key); };

    EXPECT_EQ(store.Load("profile"), std::nullopt);
    EXPECT_FALSE(store.HasKey("profile"));

    json first = {{"coins", 10}, {"name", "Zoë"}, {"guns", {1, 2, 3}}};
    ASSERT_TRUE(store.Save("profile", first));
    EXPECT_TRUE(store.HasKey("profile"));
    EXPECT_EQ(store.Load("profile"), first);

    json second = {{"coins", 11}};
    ASSERT_TRUE(store.Save("profile", second));
    EXPECT_EQ(store.Load("profile"), second);

    // An empty array is a real record, so loading it must give an array and not the nullopt that
    // means absent.
    ASSERT_TRUE(store.Save("settings", json::array()));
    EXPECT_TRUE(store.Delete("profile"));
    EXPECT_FALSE(store.HasKey("profile"));
    EXPECT_EQ(store.Load("profile"), std::nullopt);
    EXPECT_EQ(store.Load("settings"), json::array());
    // The callback fires once per successful save, overwrites included, and Delete adds no entry.
    EXPECT_EQ(saved, (std::vector<std::string>{"profile", "profile", "settings"}));
}

TEST_F(SaveStoreTest, RecordsSurviveReopen) {
    // The quotes and the embedded statement would break or change any SQL built by pasting the key
    // in, so this passes only when the key travels as data.
    const std::string awkwardKey = "o'brien\"; DELETE FROM saves; --";
    ASSERT_TRUE(store.Save(awkwardKey, {{"v", 1}}));
    // The first number is 2^53 + 1, which a double would round, and the second is the largest
    // unsigned 64-bit value, which overflows a signed one. Both must come back exact.
    ASSERT_TRUE(store.Save("big", {{"n", 9007199254740993LL}, {"u", 18446744073709551615ULL}}));

    // A second connection has no share in the first store's memory, so these values must come from
    // the file.
    Database reopened(dir.path());
    SaveStore again(reopened);
    EXPECT_EQ(again.Load(awkwardKey), json({{"v", 1}}));
    EXPECT_EQ(again.Load("big"), json({{"n", 9007199254740993LL}, {"u", 18446744073709551615ULL}}));
}

TEST_F(SaveStoreTest, InvalidUtf8IsReplacedRatherThanLosingTheSave) {
    LogCapture log;
    // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on it by default, so
    // the store has to handle it for this save to succeed.
    ASSERT_TRUE(store.Save("profile", {{"name", "bad \xff byte"}, {"coins", 5}}));
    std::optional<json> loaded = store.Load("profile");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ((*loaded)["coins"], 5);
    EXPECT_NE(log.Text().find("'profile'"), std::string::npos);
}

// One damaged row and the call that meets it first. A nullopt in stored means SQL NULL, which
// differs from the empty string.
struct DamagedCase {
    const char* name;
    std::optional<std::string> stored;
    bool probeWithHasKey;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreDamageTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SaveStoreDamageTest, DamagedRecordIsQuarantinedAndReportedAbsent) {
    const DamagedCase& c = GetParam();
    ASSERT_TRUE(store.Save("other", {{"fine", true}}));
    PlantRaw("profile", c.stored);

    LogCapture log;
    if (c.probeWithHasKey) {
        // The row exists at this point, so a mere row lookup would answer true; HasKey has to
        // judge the content as well.
        EXPECT_FALSE(store.HasKey("profile"));
    } else {
        EXPECT_EQ(store.Load("profile"), std::nullopt);
    }
    EXPECT_NE(log.Text().find("[error] Damaged save record 'profile' moved to quarantine: "),
              std::string::npos)
        << log.Text();

    auto rows = Quarantined();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "profile");
    // The quarantined text must equal the planted text exactly, so nothing is lost for later
    // inspection. The raw query shows a NULL as <NULL>.
    EXPECT_EQ(rows[0][1], c.stored.value_or("<NULL>"));
    EXPECT_FALSE(rows[0][2].empty());
    EXPECT_NE(log.Text().find(rows[0][2]), std::string::npos) << "the logged reason is the stored one";
    EXPECT_FALSE(rows[0][3].empty());
    EXPECT_EQ(SavesRows("profile"), 0u);

    // Still absent on the next look, and nothing else was touched.
    EXPECT_FALSE(store.HasKey("profile"));
    EXPECT_EQ(store.Load("other"), json({{"fine", true}}));
    ASSERT_TRUE(store.Save("profile", {{"coins", 1}}));
    EXPECT_EQ(store.Load("profile"), json({{"coins", 1}}));
    EXPECT_EQ(Quarantined().size(), 1u);
}

// TrailingGarbage starts with a complete object, so it is caught only if the whole text must be
// one JSON value. The names become test name suffixes and must therefore be unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SaveStoreDamageTest,
                         ::testing::Values(DamagedCase{"Truncated", R"({"coins": 12, "gu)", false},
                                           DamagedCase{"TruncatedSeenByHasKey", R"({"coins": 12, "gu)", true},
                                           DamagedCase{"PlainText", "hello", false},
                                           DamagedCase{"TrailingGarbage", R"({"a":1} {"b":2})", false},
                                           DamagedCase{"Empty", "", true},
                                           DamagedCase{"Null", std::nullopt, false},
                                           DamagedCase{"NullSeenByHasKey", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, QuarantineKeepsEveryCopy) {
    LogCapture log;
    ASSERT_TRUE(store.Save("profile", {{"v", 1}}));
    EXPECT_TRUE(store.Quarantine("profile", "first reason"));
    ASSERT_TRUE(store.Save("profile", {{"v", 2}}));
    EXPECT_TRUE(store.Quarantine("profile", "second reason"));
    // The second Quarantine call already moved the row out of saves, so there is nothing to move
    // and the answer is false.
    EXPECT_FALSE(store.Quarantine("profile", "nothing left"));
    EXPECT_FALSE(store.Quarantine("never saved", "nothing there"));

    auto rows = Quarantined();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(json::parse(rows[0][1]), json({{"v", 1}}));
    EXPECT_EQ(rows[0][2], "first reason");
    EXPECT_EQ(json::parse(rows[1][1]), json({{"v", 2}}));
    EXPECT_EQ(rows[1][2], "second reason");
    // Both refused calls have "nothing" in their reason, so this one search shows that neither was
    // logged.
    EXPECT_EQ(log.Text().find("nothing"), std::string::npos);
}

TEST_F(SaveStoreTest, FailedSaveKeepsTheOldRecord) {
    ASSERT_TRUE(store.Save("profile", {{"v", 1}}));
    // With no busy timeout the save fails at once on the lock instead of waiting for it.
    Database locked(dir.path(), {.busyTimeoutMs = 0});
    SaveStore blocked(locked);
    int saves = 0;
    blocked.onSave = [&](const std::string&) { ++saves; };
    RawDb other(dir.path() / "brasslyn.db");
    {
        LogCapture log;
        // BEGIN IMMEDIATE takes the write lock straight away without changing a row. COMMIT
        // releases it before the record is loaded again below.
        other.Query("BEGIN IMMEDIATE");
        EXPECT_FALSE(blocked.Save("profile", {{"v", 2}}));
        other.Query("COMMIT");
        EXPECT_NE(log.Text().find("[error] Saving record 'profile' failed"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(blocked.Load("profile"), json({{"v", 1}}));
}

TEST_F(SaveStoreTest, RecordRoundTripKeepsDeclaredOrderInTheFile) {
    Profile original = FilledProfile();
    ASSERT_TRUE(store.SaveRecord("profile", original));
    Profile loaded;
    ASSERT_TRUE(store.LoadRecord("profile", loaded));
    EXPECT_EQ(loaded, original);

    RawDb raw(dir.path() / "brasslyn.db");
    auto stored =
        nlohmann::ordered_json::parse(raw.Query("SELECT json FROM saves WHERE key = 'profile'")[0][0]);
    NameCollector names;
    original.Reflect(names);
    std::vector<std::string> keys;
    for (const auto& item : stored.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, names.names);
}

TEST_F(SaveStoreTest, AbsentRecordLeavesOutputAlone) {
    Profile out = FilledProfile();
    EXPECT_FALSE(store.LoadRecord("profile", out));
    EXPECT_EQ(out, FilledProfile());
}

TEST_F(SaveStoreTest, OldRecordWithMissingFieldLoadsWithDefault) {
    json old = json::parse(RecordToJson(FilledProfile()).dump());
    // Three differences at once: a field gone at the top level, one gone inside a list element,
    // and a key that Reflect does not declare.
    old.erase("level");
    old["gunLockDatas"][0].erase("adsWatched");
    old["retiredField"] = "ignored";
    PlantRaw("profile", old.dump());

    Profile loaded;
    ASSERT_TRUE(store.LoadRecord("profile", loaded));
    Profile expected = FilledProfile();
    // FilledProfile sets level to 255, so the expected value drops to the default of 1.
    expected.level = Profile{}.level;
    expected.gunLockDatas[0].adsWatched = GunLockData{}.adsWatched;
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(Quarantined().empty());
}

TEST_F(SaveStoreTest, WrongShapeIsQuarantinedWithItsPath) {
    json stored = json::parse(RecordToJson(FilledProfile()).dump());
    // The text is still valid JSON, so parsing alone accepts it; the mismatch shows only when
    // LoadRecord fits the value to a bool. Element 3 gives the path /gunLockDatas/3/isLock.
    stored["gunLockDatas"][3]["isLock"] = "yes";
    PlantRaw("profile", stored.dump());

    LogCapture log;
    Profile out;
    // 4242 is neither the default 100 nor the stored value. Reflect visits coins before
    // gunLockDatas, so filling the output field by field would have changed it before the bad
    // element was reached.
    out.coins = 4242;
    const Profile before = out;
    EXPECT_FALSE(store.LoadRecord("profile", out));
    EXPECT_EQ(out, before) << "a rejected record must not leak into the output";

    auto rows = Quarantined();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(json::parse(rows[0][1]), stored);
    EXPECT_NE(rows[0][2].find("/gunLockDatas/3/isLock"), std::string::npos) << rows[0][2];
    EXPECT_NE(log.Text().find("Damaged save record 'profile' moved to quarantine: /gunLockDatas/3/isLock"),
              std::string::npos)
        << log.Text();
    EXPECT_FALSE(store.HasKey("profile"));
}

}  // namespace
}  // namespace brasslyn::persist_test

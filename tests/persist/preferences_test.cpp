/*
 * Tests Preferences as a typed key and value store on top of Database: in memory, after reopening,
 * and while writes fail. Most tests write inside a scope, let it close, then open a new Database
 * and Preferences on the same directory, which shows that the values came from the file. The
 * failure tests hold SQLite's write lock through a raw connection, so writes fail while the values
 * in memory stay usable, then release the lock and flush.
 */
#include "engine/persist/preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/persist/persist_test_util.h"

namespace brasslyn::persist_test {
namespace {

constexpr int kIntDefault = -77;
// Exactly representable in binary, so comparing it with EXPECT_EQ is exact.
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "default";

// What each getter returns for a key, with defaults that no test stores.
struct Seen {
    int i;
    float f;
    std::string s;
    bool has;
};

// Asks through every getter at once, so a value leaking into another type is seen. After
// SetInt("k", 42) the result is 42, -7.5f, "default" and true.
Seen Read(const Preferences& prefs, const std::string& key) {
    return {prefs.GetInt(key, kIntDefault), prefs.GetFloat(key, kFloatDefault),
            prefs.GetString(key, kStringDefault), prefs.HasKey(key)};
}

class PreferencesTest : public ::testing::Test {
  protected:
    // The fixture outlives the test body, so a Database opened in the body is closed before the
    // directory object is destroyed.
    TempDir dir;
};

struct TypeCase {
    const char* name;
    // Must store its value under the key "k", the one the test reads back.
    std::function<void(Preferences&)> set;
    Seen expected;
};

// GoogleTest finds this overload by its name and prints the case with it, instead of the raw bytes
// of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesTypeTest : public ::testing::TestWithParam<TypeCase> {};

// A value has one type: only its own getter sees it, the others give their default.
TEST_P(PreferencesTypeTest, OnlyTheStoredTypeIsRead) {
    TempDir dir;
    Seen expected = GetParam().expected;
    {
        // There is no Flush() in this scope, so the value has to reach the file through the setter
        // or at the latest when the scope ends.
        Database db(dir.path());
        Preferences prefs(db);
        GetParam().set(prefs);
        Seen seen = Read(prefs, "k");
        EXPECT_EQ(seen.i, expected.i);
        EXPECT_EQ(seen.f, expected.f);
        EXPECT_EQ(seen.s, expected.s);
        EXPECT_TRUE(seen.has);
    }
    Database db(dir.path());
    Preferences reopened(db);
    Seen seen = Read(reopened, "k");
    EXPECT_EQ(seen.i, expected.i);
    EXPECT_EQ(seen.f, expected.f);
    EXPECT_EQ(seen.s, expected.s);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesTypeTest,
                         ::testing::Values(TypeCase{"Int",
                                                    [](Preferences& p) { p.SetInt("k", 42); },
                                                    {42, kFloatDefault, kStringDefault, true}},
                                           TypeCase{"Float",
                                                    [](Preferences& p) { p.SetFloat("k", 0.25f); },
                                                    {kIntDefault, 0.25f, kStringDefault, true}},
                                           TypeCase{"String",
                                                    [](Preferences& p) { p.SetString("k", "12"); },
                                                    {kIntDefault, kFloatDefault, "12", true}},
                                           TypeCase{"IntThenString",
                                                    [](Preferences& p) {
                                                        // Storing another type under the same key replaces
                                                        // the old value, so the integer must no longer be
                                                        // readable.
                                                        p.SetInt("k", 1);
                                                        p.SetString("k", "now text");
                                                    },
                                                    {kIntDefault, kFloatDefault, "now text", true}},
                                           TypeCase{"StringThenFloat",
                                                    [](Preferences& p) {
                                                        p.SetString("k", "was text");
                                                        p.SetFloat("k", -3.0f);
                                                    },
                                                    {kIntDefault, -3.0f, kStringDefault, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, MissingKeyGivesDefaults) {
    Database db(dir.path());
    Preferences prefs(db);
    Seen seen = Read(prefs, "never set");
    EXPECT_EQ(seen.i, kIntDefault);
    EXPECT_EQ(seen.f, kFloatDefault);
    EXPECT_EQ(seen.s, kStringDefault);
    EXPECT_FALSE(seen.has);
}

TEST_F(PreferencesTest, ValuesSurviveReopen) {
    // Quotes and a semicolon would break the SQL if the key were pasted into a statement rather
    // than bound.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE prefs; --";
    // The length is given because construction from a plain literal would stop at the NUL after
    // the first byte.
    const std::string binary("a\0b\xff", 4);
    {
        Database db(dir.path());
        Preferences prefs(db);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite stores a NaN bound as a real number as NULL, yet the read after reopening must
        // give NaN.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString(awkwardKey, "Zoë 🔫");
        prefs.SetString("", "empty key");
        prefs.SetString("binary", binary);
        prefs.SetString("emptyValue", "");
        prefs.SetInt("deleted", 5);
        prefs.DeleteKey("deleted");
        EXPECT_TRUE(prefs.Flush());
    }
    Database db(dir.path());
    Preferences prefs(db);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs.GetFloat("inf"), std::numeric_limits<float>::infinity());
    // The default is 1.0f, so a lost key cannot pass for a stored NaN.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs.GetString(awkwardKey), "Zoë 🔫");
    EXPECT_EQ(prefs.GetString(""), "empty key");
    EXPECT_EQ(prefs.GetString("binary"), binary);
    EXPECT_TRUE(prefs.HasKey("emptyValue"));
    // An empty stored string must win over the default; only a missing key gives "x".
    EXPECT_EQ(prefs.GetString("emptyValue", "x"), "");
    EXPECT_FALSE(prefs.HasKey("deleted"));
    EXPECT_EQ(prefs.GetInt("deleted", kIntDefault), kIntDefault);
}

TEST_F(PreferencesTest, DeleteAllClearsMemoryAndFile) {
    {
        Database db(dir.path());
        Preferences prefs(db);
        prefs.SetInt("a", 1);
        prefs.SetString("b", "two");
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        // Set after DeleteAll() in the same session, so the clearing must not reach values written
        // later.
        prefs.SetInt("after", 3);
    }
    Database db(dir.path());
    Preferences prefs(db);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("after"), 3);
    // Compares the whole content, so any leftover key would fail the test.
    EXPECT_EQ(prefs.ToJson(), nlohmann::ordered_json({{"after", 3}}));
}

TEST_F(PreferencesTest, OnSetReportsEachWriteAsJsonText) {
    Database db(dir.path());
    Preferences prefs(db);
    std::vector<std::pair<std::string, std::string>> seen;
    prefs.onSet = [&](const std::string& key, const std::string& text) { seen.emplace_back(key, text); };

    prefs.SetInt("count", -12);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
    prefs.SetString("name", "say \"hi\"\n");
    prefs.SetString("bad", "\xff\xfe");
    prefs.DeleteKey("count");

    // Six calls give five reports, because DeleteKey() does not call onSet. The size is asserted
    // first, as the code below indexes up to 4.
    ASSERT_EQ(seen.size(), 5u);
    std::vector<nlohmann::json> parsed;
    for (const auto& [key, text] : seen) {
        ASSERT_TRUE(nlohmann::json::accept(text)) << key << ": " << text;
        parsed.push_back(nlohmann::json::parse(text));
    }
    EXPECT_EQ(seen[0].first, "count");
    EXPECT_EQ(parsed[0], -12);
    EXPECT_EQ(parsed[1].get<float>(), 0.1f);
    // "0.1" has three characters; the float widened to double would print as 0.10000000149011612.
    EXPECT_EQ(seen[1].second.size(), 3u) << "shortest form expected, got " << seen[1].second;
    EXPECT_TRUE(parsed[2].is_null());
    EXPECT_EQ(parsed[3], "say \"hi\"\n");
    // The bytes are not UTF-8, so the check asks for a valid JSON string without fixing its
    // content.
    EXPECT_TRUE(parsed[4].is_string());
}

// Another process holding the write lock makes writes fail; they stay in memory and Flush() writes them.
TEST_F(PreferencesTest, FailedWritesAreKeptAndFlushedLater) {
    {
        Database db(dir.path());
        Preferences prefs(db);
        prefs.SetInt("old", 1);
        prefs.SetInt("doomed", 2);
    }
    // With no busy timeout a locked database fails at once instead of making the test wait.
    Database db(dir.path(), {.busyTimeoutMs = 0});
    Preferences prefs(db);
    RawDb other(db.Path());
    {
        LogCapture log;
        // IMMEDIATE takes the write lock now; a plain BEGIN would take it no earlier than its
        // first write.
        other.Query("BEGIN IMMEDIATE");
        // A new key, an overwritten key and a deleted key, so each kind of pending change is
        // covered.
        prefs.SetInt("new", 3);
        prefs.SetInt("old", 10);
        prefs.DeleteKey("doomed");
        EXPECT_NE(log.Text().find("[error]"), std::string::npos);

        EXPECT_EQ(prefs.GetInt("new"), 3);
        EXPECT_EQ(prefs.GetInt("old"), 10);
        EXPECT_FALSE(prefs.HasKey("doomed"));
        EXPECT_FALSE(prefs.Flush());
        other.Query("COMMIT");
    }
    EXPECT_TRUE(prefs.Flush());
    // A flush with nothing left to write also counts as success.
    EXPECT_TRUE(prefs.Flush());

    // Reads through a second Database, so the result shows what was written to the file and not
    // what prefs holds in memory.
    Database check(dir.path());
    Preferences reopened(check);
    EXPECT_EQ(reopened.GetInt("new"), 3);
    EXPECT_EQ(reopened.GetInt("old"), 10);
    EXPECT_FALSE(reopened.HasKey("doomed"));
}

TEST_F(PreferencesTest, FailedDeleteAllIsFlushedBeforeLaterSets) {
    {
        Database db(dir.path());
        Preferences(db).SetInt("gone", 1);
    }
    Database db(dir.path(), {.busyTimeoutMs = 0});
    Preferences prefs(db);
    RawDb other(db.Path());
    {
        LogCapture log;
        other.Query("BEGIN IMMEDIATE");
        // Both changes are pending when the lock is released. Flushing them in the opposite order
        // would wipe out "kept", so their order has to be preserved.
        prefs.DeleteAll();
        prefs.SetInt("kept", 2);
        other.Query("COMMIT");
    }
    EXPECT_TRUE(prefs.Flush());
    Database check(dir.path());
    Preferences reopened(check);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("kept"), 2);
}

TEST_F(PreferencesTest, UnreadableStoredRowIsIgnoredButKept) {
    {
        Database db(dir.path());
        Preferences(db).SetInt("good", 1);
        RawDb raw(db.Path());
        // Three ways to be unreadable: text where an integer belongs, 99999999999, which is above
        // the int maximum of 2147483647, and an unknown type name.
        raw.Query("INSERT INTO prefs(key, type, value) VALUES('bad', 'int', 'not a number')");
        raw.Query("INSERT INTO prefs(key, type, value) VALUES('huge', 'int', 99999999999)");
        raw.Query("INSERT INTO prefs(key, type, value) VALUES('odd', 'colour', 'red')");
    }
    Database db(dir.path());
    // The capture starts before Preferences is built, so messages logged while loading are caught
    // too.
    LogCapture log;
    Preferences prefs(db);
    EXPECT_EQ(prefs.GetInt("good"), 1);
    for (const char* key : {"bad", "huge", "odd"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_NE(log.Text().find(std::string("'") + key + "'"), std::string::npos) << key;
    }
    RawDb raw(db.Path());
    // One good row plus three unreadable ones: ignoring a row must not delete it.
    EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs")[0][0], "4");
}

}  // namespace
}  // namespace brasslyn::persist_test

/*
 * Compares the text that AppendRecordText streams with the text made by building a JSON tree and
 * dumping it. The tree is the reference, so no expected JSON is written by hand and the two must
 * agree byte for byte. Inputs range from shipped records through awkward values to random bit
 * patterns, and text that is not UTF-8 must be refused by both. The store fixture then checks,
 * through a separate connection, what a save leaves in the database.
 */
#include "engine/persist/record_text_writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/persist/save_store.h"
#include "game/data/data_blocks.h"
#include "game/data/data_user.h"
#include "tests/persist/persist_test_util.h"
#include "tests/persist/test_records.h"

namespace brasslyn::persist_test {
namespace {

// The text the store wrote before it streamed: the tree, dumped.
template <class T>
std::string TreeText(const T& record) {
    // dump() throws on text that is not UTF-8 unless told otherwise, which the test of invalid
    // text relies on.
    return RecordToJson(record).dump();
}

template <class T>
std::string StreamedText(const T& record) {
    // The writer appends, so the buffer must start empty for the result to be this record alone.
    std::string text;
    EXPECT_TRUE(AppendRecordText(text, record));
    return text;
}

// 200 does not fit a signed byte, where it would turn into -56. The byte-sized base also catches a
// writer that prints a character instead of a number.
enum class Small : std::uint8_t { kA = 0, kB = 200 };
enum class Wide : std::int64_t { kLow = std::numeric_limits<std::int64_t>::min(), kHigh = 42 };

// Has no fields, which tests the placing of braces and commas when there is nothing between them.
struct Empty {
    template <class V>
    void Reflect(V&) {}
};

// Every field kind the record writer takes, holding awkward values.
struct Awkward {
    std::string text;
    std::vector<std::string> texts;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::int8_t tiny = -128;
    std::uint8_t byte = 255;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::uint64_t highest = std::numeric_limits<std::uint64_t>::max();
    Small small = Small::kB;
    Wide wide = Wide::kLow;
    std::vector<std::vector<float>> nested;
    std::map<std::string, double> byText;
    std::map<Small, int> bySmall;
    std::map<std::int64_t, bool> byNumber;
    // FilledAwkward() leaves this and noKeys empty, so empty containers are also written in the
    // middle of a full record.
    std::vector<int> none;
    std::map<int, int> noKeys;
    Empty empty;
    std::vector<Empty> empties;

    // The order of calls is the order of output. A new field needs a call here, or neither writer
    // will see it.
    template <class V>
    void Reflect(V& v) {
        v("text", text);
        v("texts", texts);
        v("floats", floats);
        v("doubles", doubles);
        v("tiny", tiny);
        v("byte", byte);
        v("lowest", lowest);
        v("highest", highest);
        v("small", small);
        v("wide", wide);
        v("nested", nested);
        v("byText", byText);
        v("bySmall", bySmall);
        v("byNumber", byNumber);
        v("none", none);
        v("noKeys", noKeys);
        v("empty", empty);
        v("empties", empties);
        // Tests escaping in a field name; the value is reused because it does not matter.
        v("with \"quote\"\n", tiny);
    }
};

Awkward FilledAwkward() {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    Awkward a;
    // Covers the 128 ASCII characters, including NUL and the control characters that JSON must
    // escape.
    for (int c = 0; c < 0x80; ++c) a.text += static_cast<char>(c);
    a.text += "Zoë ✓ 𝄞 \u00a0\u2028\ufeff";
    // The byte sequences near the end sit on the edges of valid UTF-8: U+10FFFF, U+D7FF just below
    // the surrogates, U+0800 and U+10000. The test of invalid text uses sequences just past such
    // edges.
    a.texts = {"",
               "\"",
               "\\",
               "\\\"",
               "a\tb\nc\rd\fe\bf",
               std::string("nul\0here", 8),
               "\x7f",
               "\xf4\x8f\xbf\xbf",
               "\xed\x9f\xbf",
               "\xe0\xa0\x80",
               "\xf0\x90\x80\x80",
               "/slash/"};
    // Includes magnitudes where the writer must choose between plain and exponent form. 16777217
    // is 2^24 + 1, which a float rounds to 16777216.
    a.floats = {
        0.0f,        -0.0f,           1.0f,          -1.0f,          0.1f,  1.0f / 3, F::min(), F::max(),
        F::lowest(), F::denorm_min(), F::epsilon(),  1e-5f,          1e-4f, 1e15f,    1e16f,    123456789.0f,
        16777217.0f, F::quiet_NaN(),  F::infinity(), -F::infinity(), 30.5f, 8.5f};
    a.doubles = {0.0,
                 -0.0,
                 0.1,
                 1.0 / 3,
                 D::min(),
                 D::max(),
                 D::lowest(),
                 D::denorm_min(),
                 1e-4,
                 1e-5,
                 1e15,
                 1e16,
                 123456789012345678.0,
                 9007199254740993.0,
                 D::quiet_NaN(),
                 D::infinity(),
                 -D::infinity(),
                 5e-324};
    a.nested = {{}, {1.5f, F::quiet_NaN()}, {-2.25f}};
    a.byText = {{"", 1}, {"a\"b", -0.0}, {"ü\n", 1e300}, {"\x01", D::quiet_NaN()}};
    a.bySmall = {{Small::kA, 1}, {Small::kB, -1}};
    a.byNumber = {{std::numeric_limits<std::int64_t>::min(), true}, {0, false}, {99, true}};
    // Two elements, so a comma has to fall between two empty objects.
    a.empties.resize(2);
    return a;
}

DataSaveUser FilledUser() {
    DataSaveUser user;
    user.isNoAd = true;
    for (int t = 0; t < kHandgunCount + kMachineGunCount; ++t) {
        auto type = static_cast<brasslyn::GunType>(t);
        bool handgun = IsHandgun(type);
        // Types 0, 3, 6 and so on are unlocked and the rest get a lock; type 4, for example, needs
        // 20 ads.
        if (t % 3 == 0) {
            (handgun ? user.gunUnlockList : user.gunMachineUnlockList).push_back(type);
        } else {
            brasslyn::GunLockData lock(type);
            lock.numberAds = t * 5;
            (handgun ? user.gunLockDataList : user.gunMachineLockDataList).push_back(lock);
        }
    }
    for (int t = 0; t < kHandgunCount; ++t) {
        Challenge c;
        c.gunType = static_cast<brasslyn::GunType>(t);
        c.maxTime = 10.1f + t;
        // NaN for every fourth entry mixes nulls with numbers; entry 5 gets about 41.85.
        c.bestTime = t % 4 == 0 ? std::numeric_limits<float>::quiet_NaN() : 8.37f * t;
        c.hasPiece = t % 3 == 0;
        c.pieceID = t == 5 ? 999 : t;
        c.isPassed = t < 4;
        user.gunChallengeList.push_back(c);
    }
    return user;
}

TEST(RecordTextWriterTest, ShippedRecordsAreWrittenAsTheTreeDumpsThem) {
    EXPECT_EQ(StreamedText(DataSaveUser{}), TreeText(DataSaveUser{}));
    EXPECT_EQ(StreamedText(FilledUser()), TreeText(FilledUser()));

    CurrencySave currency;
    EXPECT_EQ(StreamedText(currency), TreeText(currency));
    // The lowest int is written as a subtraction because the literal 2147483648 does not fit an
    // int.
    currency.dataList = {0, -1, 2147483647, -2147483647 - 1};
    EXPECT_EQ(StreamedText(currency), TreeText(currency));

    LevelSave level;
    EXPECT_EQ(StreamedText(level), TreeText(level));
    level = {7, 12, {{1, 0}, {2, -3}, {12, 40}}};
    EXPECT_EQ(StreamedText(level), TreeText(level));
}

TEST(RecordTextWriterTest, EveryFieldKindIsWrittenAsTheTreeDumpsIt) {
    EXPECT_EQ(StreamedText(FilledProfile()), TreeText(FilledProfile()));
    EXPECT_EQ(StreamedText(Profile{}), TreeText(Profile{}));
    EXPECT_EQ(StreamedText(FilledAwkward()), TreeText(FilledAwkward()));
    EXPECT_EQ(StreamedText(Awkward{}), TreeText(Awkward{}));
}

TEST(RecordTextWriterTest, RandomNumbersAreWrittenAsTheTreeDumpsThem) {
    // A fixed seed makes a failing run repeatable.
    std::mt19937_64 random(20);
    Awkward a;
    for (int i = 0; i < 4000; ++i) {
        std::uint64_t bits = random();
        float f;
        double d;
        auto low = static_cast<std::uint32_t>(bits);
        // Copying raw bits reaches subnormals, NaNs and extreme exponents that arithmetic on
        // random values would rarely give. The float takes the low 32 bits of the same draw.
        std::memcpy(&f, &low, sizeof f);
        std::memcpy(&d, &bits, sizeof d);
        a.floats.push_back(f);
        a.doubles.push_back(d);
        // Gives 0 to 999.99 in hundredths: a remainder of 12345 becomes 123.45.
        a.floats.push_back(static_cast<float>(bits % 100000) / 100.0f);  // the times a player sets
    }
    EXPECT_EQ(StreamedText(a), TreeText(a));
}

// Text that is not UTF-8 is refused by both writers alike; the store then takes the tree's mending path.
TEST(RecordTextWriterTest, InvalidUtf8IsRefusedWhereTheTreeRefusesIt) {
    // Covers stray bytes, overlong forms, a surrogate, values above U+10FFFF, and sequences cut
    // off by the end or by an ordinary letter.
    const char* cases[] = {"\xff",
                           "a\x80",
                           "\xc0\x80",
                           "\xc1\xbf",
                           "\xe0\x9f\xbf",
                           "\xed\xa0\x80",
                           "\xf0\x8f\xbf\xbf",
                           "\xf4\x90\x80\x80",
                           "\xf5\x80\x80\x80",
                           "\xe2\x82",
                           "\xe2\x82x",
                           "\xf0\x9d\x84",
                           "\xc3"};
    for (const char* bad : cases) {
        Awkward a;
        a.texts = {"fine", bad};
        std::string text;
        EXPECT_FALSE(AppendRecordText(text, a)) << ::testing::PrintToString(bad);
        EXPECT_THROW(TreeText(a), nlohmann::json::exception) << ::testing::PrintToString(bad);

        // Map keys take their own path into the text, so they need the same refusal.
        Awkward keyed;
        keyed.byText = {{bad, 1.0}};
        text.clear();
        EXPECT_FALSE(AppendRecordText(text, keyed)) << ::testing::PrintToString(bad);
    }
}

class RecordTextStoreTest : public ::testing::Test {
  protected:
    // Reads with its own connection, so it sees the stored row and not anything the store holds. A
    // missing row gives an empty string.
    std::string StoredText(const std::string& key) {
        RawDb raw(dir.path() / "brasslyn.db");
        auto rows = raw.Query("SELECT json FROM saves WHERE key = ?1", {key});
        return rows.empty() ? std::string() : rows[0][0];
    }

    // Members are built in this order and destroyed in reverse, so the store goes before the
    // database it uses, and the database before its directory.
    TempDir dir;
    Database db{dir.path()};
    SaveStore store{db};
};

TEST_F(RecordTextStoreTest, SavedTextIsTheTreeTextAndReadsBackEqual) {
    DataSaveUser user = FilledUser();
    for (int save = 0; save < 3; ++save) {  // the reused buffer holds only the latest record
        // Changes the record on each pass, so text left over from the previous save would not
        // match.
        user.gunLockDataList[1].numberAds = save;
        ASSERT_TRUE(store.SaveRecord("DataUser", user));
        EXPECT_EQ(StoredText("DataUser"), TreeText(user));
    }
    ASSERT_TRUE(store.SaveRecord("DataLevel", LevelSave{}));
    EXPECT_EQ(StoredText("DataLevel"), TreeText(LevelSave{}));

    DataSaveUser loaded;
    ASSERT_TRUE(store.LoadRecord("DataUser", loaded));
    // Compared as text because the record holds NaN times, which are not equal to themselves but
    // are both written as null.
    EXPECT_EQ(TreeText(loaded), TreeText(user));

    Profile profile = FilledProfile();
    ASSERT_TRUE(store.SaveRecord("profile", profile));
    Profile loadedProfile;
    ASSERT_TRUE(store.LoadRecord("profile", loadedProfile));
    EXPECT_EQ(loadedProfile, profile);
}

TEST_F(RecordTextStoreTest, RecordWithInvalidUtf8IsMendedAndSaved) {
    LogCapture log;
    Profile profile = FilledProfile();
    profile.playerName = "bad \xff byte";
    ASSERT_TRUE(store.SaveRecord("profile", profile));
    Profile loaded;
    ASSERT_TRUE(store.LoadRecord("profile", loaded));
    // EF BF BD is U+FFFD, the replacement character. It takes the place of the bad byte alone, and
    // the text around it is kept.
    EXPECT_EQ(loaded.playerName, "bad \xef\xbf\xbd byte");
    EXPECT_EQ(loaded.coins, profile.coins);
    EXPECT_NE(log.Text().find("'profile'"), std::string::npos);
    // The next good save is streamed again.
    ASSERT_TRUE(store.SaveRecord("profile", FilledProfile()));
    EXPECT_EQ(StoredText("profile"), TreeText(FilledProfile()));
}

}  // namespace
}  // namespace brasslyn::persist_test

/*
 * Tests the key sound, daily goal, daily tips and tip frequency stores, each kept as a small text
 * file in the application data folder. Before each case the fixture writes raw bytes to a store's
 * file, or removes it. It can also read back the exact bytes a write left. This checks each
 * store's parsing and formatting against real file contents. Reads fall back to a default on
 * missing, malformed or non-UTF-8 content. The daily goal's write reports failures, while the key
 * sound's does not.
 */
#include "data/local/prefs/daily_goal_store.h"
#include "data/local/prefs/key_sound_store.h"
#include "data/local/prefs/local_text_file.h"
#include "data/local/prefs/tip_frequency_store.h"
#include "data/local/prefs/tips_pref_store.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using korvi::core::TipFrequency;
using korvi::data::DailyGoalStore;
using korvi::data::KeySoundStore;
using korvi::data::localTextFile;
using korvi::data::TipFrequencyStore;
using korvi::data::TipsPrefStore;

namespace {

// One preference file's raw bytes, or none for a missing file.
struct Stored
{
    const char *label;
    // nullopt means the file is removed and not rewritten; an empty QByteArray leaves an empty
    // file, which stores treat apart from a missing one.
    std::optional<QByteArray> bytes;
};

class PreferenceStores : public ::testing::Test
{
protected:
    // Removes the previous file first, so a case never sees the bytes of the case before it.
    void store(const QString &name, const std::optional<QByteArray> &bytes)
    {
        const QString path = localTextFile(name);
        QFile::remove(path);
        if (!bytes)
            return;
        QFile file(path);
        // ASSERT in a helper only leaves this function, so the calling case's check still runs.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*bytes);
    }

    // Returns the file's bytes as they are, line ends included, so a write's exact output can be
    // compared.
    QByteArray raw(const QString &name)
    {
        QFile file(localTextFile(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // Points the platform folders at a plain file, so that no application-support
    // folder can be made.
    void loseTheFolder()
    {
        const QString blocker = m_env.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The plain file stays in place, so any attempt to make the data folder beneath the new
        // home fails.
        qputenv("HOME", blocker.toUtf8());
    }

    korvi::test::TempEnv m_env;
};

} // namespace

TEST_F(PreferenceStores, KeySoundIsOffOnlyForAStoredZero)
{
    // Only a 0 surrounded by whitespace reads as off. "0\xff" is not UTF-8 and falls back to on.
    const struct
    {
        Stored stored;
        bool on;
    } cases[] = {
        {{"missing", std::nullopt}, true},
        {{"empty", QByteArray()}, true},
        {{"one", QByteArray("1")}, true},
        {{"a word", QByteArray("non")}, true},
        {{"zero", QByteArray("0")}, false},
        {{"zero with blanks and a line end", QByteArray(" 0\n")}, false},
        {{"zero with CRLF", QByteArray("\t0\r\n")}, false},
        {{"not UTF-8", QByteArray("0\xff")}, true},
    };
    for (const auto &c : cases) {
        // Each case reads through a new store built after its file was written.
        store(QStringLiteral("key_sound.txt"), c.stored.bytes);
        EXPECT_EQ(KeySoundStore().read(), c.on) << c.stored.label;
    }
}

TEST_F(PreferenceStores, KeySoundWriteStoresOneCharacterAndReadsBack)
{
    KeySoundStore sound;
    // false is stored as the single byte 0 and true as 1, with no line end.
    sound.write(false);
    EXPECT_EQ(raw(QStringLiteral("key_sound.txt")), QByteArray("0"));
    EXPECT_FALSE(sound.read());

    sound.write(true);
    EXPECT_EQ(raw(QStringLiteral("key_sound.txt")), QByteArray("1"));
    EXPECT_TRUE(sound.read());
}

TEST_F(PreferenceStores, DailyGoalReadsOnlyWholeNumbersOfAtLeastOne)
{
    // A goal is digits with an optional plus sign and surrounding whitespace, at least 1 and
    // within qint64. Zero, negatives, decimals, hex, inner spaces and overflow all read as
    // nullopt.
    const struct
    {
        Stored stored;
        std::optional<qint64> goal;
    } cases[] = {
        {{"missing", std::nullopt}, std::nullopt},
        {{"goal", QByteArray("150000")}, 150000},
        {{"goal with blanks", QByteArray(" 25000\r\n")}, 25000},
        {{"plus sign", QByteArray("+42")}, 42},
        {{"one", QByteArray("1")}, 1},
        {{"zero", QByteArray("0")}, std::nullopt},
        {{"negative", QByteArray("-5")}, std::nullopt},
        {{"letters", QByteArray("beaucoup")}, std::nullopt},
        {{"empty", QByteArray()}, std::nullopt},
        {{"decimal", QByteArray("1500.5")}, std::nullopt},
        {{"hexadecimal", QByteArray("0x10")}, std::nullopt},
        {{"grouped digits", QByteArray("150 000")}, std::nullopt},
        {{"beyond 64 bits", QByteArray("99999999999999999999")}, std::nullopt},
        {{"largest 64-bit", QByteArray("9223372036854775807")}, Q_INT64_C(9223372036854775807)},
    };
    for (const auto &c : cases) {
        store(QStringLiteral("daily_goal.txt"), c.stored.bytes);
        EXPECT_EQ(DailyGoalStore().read(), c.goal) << c.stored.label;
    }
}

TEST_F(PreferenceStores, DailyGoalWriteKeepsDigitsOrRemovesTheFile)
{
    DailyGoalStore goal;
    goal.write(25000);
    EXPECT_EQ(raw(QStringLiteral("daily_goal.txt")), QByteArray("25000"));
    EXPECT_EQ(goal.read(), 25000);

    // Zero, a negative and nullopt each remove the file instead of storing a goal; writing 40000
    // first ensures there is a file to remove.
    for (const std::optional<qint64> removal : {std::optional<qint64>(0), std::optional<qint64>(-3),
                                               std::optional<qint64>()}) {
        goal.write(40000);
        goal.write(removal);
        EXPECT_FALSE(QFile::exists(localTextFile(QStringLiteral("daily_goal.txt"))))
            << removal.value_or(-999);
        EXPECT_EQ(goal.read(), std::nullopt);
    }

    EXPECT_NO_THROW(goal.write(std::nullopt)) << "removing a missing goal is not a failure";
}

TEST_F(PreferenceStores, DailyGoalWriteFailuresReachTheCaller)
{
    // A folder where the file should be can be neither replaced nor removed.
    ASSERT_TRUE(QDir().mkpath(localTextFile(QStringLiteral("daily_goal.txt")) + QStringLiteral("/x")));
    EXPECT_THROW(DailyGoalStore().write(25000), std::runtime_error);
    EXPECT_THROW(DailyGoalStore().write(std::nullopt), std::runtime_error);
    EXPECT_EQ(DailyGoalStore().read(), std::nullopt);
}

TEST_F(PreferenceStores, WithoutAFolderReadsGiveDefaultsAndOnlyTheGoalWriteFails)
{
    loseTheFolder();

    // With no folder each read gives its default: sound on, no goal, tips off, every two hours.
    // The key sound write does not throw either.
    EXPECT_TRUE(KeySoundStore().read());
    EXPECT_EQ(DailyGoalStore().read(), std::nullopt);
    EXPECT_FALSE(TipsPrefStore().read());
    EXPECT_EQ(TipFrequencyStore().read(), TipFrequency::every2h);
    EXPECT_NO_THROW(KeySoundStore().write(false));
    EXPECT_THROW(DailyGoalStore().write(25000), std::runtime_error);
}

TEST_F(PreferenceStores, DailyTipsAreOnOnlyForAStoredOne)
{
    // Only a 1 surrounded by whitespace turns tips on; true, 0, empty and missing all read as off.
    const struct
    {
        Stored stored;
        bool on;
    } cases[] = {
        {{"missing", std::nullopt}, false},
        {{"the word true", QByteArray("true")}, false},
        {{"zero", QByteArray("0")}, false},
        {{"empty", QByteArray()}, false},
        {{"one and a line end", QByteArray("1\n")}, true},
        {{"one with blanks", QByteArray("  1 ")}, true},
    };
    for (const auto &c : cases) {
        store(QStringLiteral("daily_tips.txt"), c.stored.bytes);
        EXPECT_EQ(TipsPrefStore().read(), c.on) << c.stored.label;
    }
}

TEST_F(PreferenceStores, TipFrequencyReadsTheStoredCodeOrEveryTwoHours)
{
    const struct
    {
        // Codes match exactly after trimming, capitals included; unknown or non-UTF-8 content
        // falls back to every2h.
        Stored stored;
        TipFrequency frequency;
    } cases[] = {
        {{"missing", std::nullopt}, TipFrequency::every2h},
        {{"unknown code", QByteArray("5h")}, TipFrequency::every2h},
        {{"capitals", QByteArray("HOURLY")}, TipFrequency::every2h},
        {{"3h with blanks", QByteArray(" 3h \n")}, TipFrequency::every3h},
        {{"hourly", QByteArray("hourly")}, TipFrequency::hourly},
        {{"4h", QByteArray("4h")}, TipFrequency::every4h},
        {{"not UTF-8", QByteArray("4h\xc3")}, TipFrequency::every2h},
    };
    for (const auto &c : cases) {
        store(QStringLiteral("daily_tips_freq.txt"), c.stored.bytes);
        EXPECT_EQ(TipFrequencyStore().read(), c.frequency) << c.stored.label;
    }
}

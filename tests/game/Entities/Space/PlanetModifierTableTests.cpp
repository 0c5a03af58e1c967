#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "game/Entities/Space/PlanetModifierTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace
{
using tColumn = tModifierColumn;

struct sColumns
{
    tColumn m_Local{};
    tColumn m_Empire{};
    tColumn m_Hero{};
};

/// Hands the local and hero columns in as the planet's own values and the empire's as a shared copy.
bool Replace(cPlanetModifierTable& table, const sColumns& columns)
{
    const auto empire = std::make_shared<const tColumn>(columns.m_Empire);
    return table.ReplaceColumns({nullptr, &columns.m_Local}, {&empire, nullptr}, {nullptr, &columns.m_Hero});
}

sColumns With(int type, float local, float empire, float hero)
{
    sColumns columns;
    columns.m_Local[type] = local;
    columns.m_Empire[type] = empire;
    columns.m_Hero[type] = hero;
    return columns;
}
} // namespace

TEST(PlanetModifierTable, OnlyAChangedSumCountsButEveryColumnIsTaken)
{
    struct sCase
    {
        const char* m_What;
        sColumns m_Before;
        sColumns m_After;
        bool m_Changed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const sCase cases[] = {
        {"nothing moves", With(7, 1, 2, 3), With(7, 1, 2, 3), false},
        {"a column grows", With(7, 1, 2, 3), With(7, 1, 2, 4), true},
        {"the last type grows", With(402, 0, 0, 0), With(402, 0, 5, 0), true},
        {"columns shift, the sum stays", With(7, 1, 2, 3), With(7, 2, 1, 3), false},
        {"zero turns negative", With(7, 0, 0, 0), With(7, -0.0f, 0, 0), false},
        {"a value that is no number", With(7, nan, 0, 0), With(7, nan, 0, 0), true},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.m_What);
        cPlanetModifierTable table;
        Replace(table, test.m_Before);
        EXPECT_EQ(Replace(table, test.m_After), test.m_Changed);
        // Handed in again, the same columns change nothing, but a value that is no number never equals itself.
        EXPECT_EQ(Replace(table, test.m_After), std::isnan(test.m_After.m_Local[7]));
        for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        {
            const cPlanetModifierTable::cEntry entry = table.GetEntry(type);
            ASSERT_EQ(std::bit_cast<uint32_t>(entry.m_Local), std::bit_cast<uint32_t>(test.m_After.m_Local[type]));
            ASSERT_EQ(std::bit_cast<uint32_t>(entry.m_Empire), std::bit_cast<uint32_t>(test.m_After.m_Empire[type]));
            ASSERT_EQ(std::bit_cast<uint32_t>(entry.m_Hero), std::bit_cast<uint32_t>(test.m_After.m_Hero[type]));
        }
    }
}

TEST(PlanetModifierTable, AMissingColumnCountsAsZerosAndTheBaseStaysOutOfTheValue)
{
    cPlanetModifierTable table;
    const sColumns columns = With(3, 1, 10, 0);
    Replace(table, columns);
    table.Base(3) = 500;

    EXPECT_TRUE(table.ReplaceColumns({nullptr, &columns.m_Local}, {}, {}));
    EXPECT_EQ(table.GetValue(3), 1);
    EXPECT_EQ(table.GetEntry(3).m_Base, 500);
    EXPECT_FALSE(table.ReplaceColumns({nullptr, &columns.m_Local}, {}, {}));
}

TEST(ModifierSnapshot, TheCopyStaysWhileTheTableKeepsItsValues)
{
    cModifierSnapshot snapshot;
    std::vector<float> table(MODIFIER_TYPE_COUNT, 0.0f);
    const cPlanetModifierTable::tShared first = snapshot.Of(table);
    EXPECT_EQ(snapshot.Of(table), first);

    table[402] = 2;
    const cPlanetModifierTable::tShared second = snapshot.Of(table);
    EXPECT_NE(second, first);
    EXPECT_EQ((*second)[402], 2);
    EXPECT_EQ((*first)[402], 0) << "a reader's copy never changes under it";

    table.resize(10);
    EXPECT_EQ((*snapshot.Of(table))[402], 0) << "a short table ends in zeros";
}

TEST(PlanetModifierTable, SavesEntryByEntryAndLoadsWhatFitsOfALongerTable)
{
    cPlanetModifierTable saved;
    const sColumns columns = With(402, 1, 2, 3);
    Replace(saved, columns);
    saved.Base(402) = 4;
    cByteWriter writer;
    saved.Save(writer);
    // One entry more than the game knows, as a later game might write.
    for (float word : {9.0f, 9.0f, 9.0f, 9.0f})
        writer.Write(word);
    writer.WriteAt<int32_t>(0, MODIFIER_TYPE_COUNT + 1);

    ASSERT_EQ(writer.GetSize(), 4 + (MODIFIER_TYPE_COUNT + 1) * 16u);
    cByteReader reader(writer.GetBytes(), "planet");
    cPlanetModifierTable loaded;
    loaded.Load(reader);
    const cPlanetModifierTable::cEntry entry = loaded.GetEntry(402);
    EXPECT_EQ(entry.m_Base, 4);
    EXPECT_EQ(entry.m_Local, 1);
    EXPECT_EQ(entry.m_Empire, 2);
    EXPECT_EQ(entry.m_Hero, 3);
    EXPECT_EQ(loaded.GetValue(0), 0);
}

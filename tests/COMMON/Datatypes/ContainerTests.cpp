#include "COMMON/Datatypes/IndexedArray.h"
#include "COMMON/Datatypes/MultiKeyHashMap.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Datatypes/StringRecord.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Array, RemovalLeavesTheOrderThatPeersExpect)
{
    tArray<CString> array{"a", "b", "c", "d", "e"};
    array.RemoveAt(0, false);
    EXPECT_THAT(array, ElementsAre("e", "b", "c", "d"));
    array.RemoveAt(1, true);
    array.RemoveAt(2, false);
    EXPECT_THAT(array, ElementsAre("e", "c"));
    EXPECT_FALSE(array.Remove("x", true));
}

TEST(Array, GrowsInStepsEvenWhenAddingItsOwnElement)
{
    const CString text('x', 100);
    tArray<CString> array;
    array.Add(text);
    std::vector<int> capacities{array.GetCapacity()};
    while (array.GetCount() < 251)
    {
        array.Add(array[0]);
        if (array.GetCapacity() != capacities.back())
            capacities.push_back(array.GetCapacity());
    }
    EXPECT_THAT(capacities, ElementsAre(32, 64, 96, 128, 160, 200, 250, 312));
    EXPECT_THAT(array, testing::Each(text));
}

TEST(Array, RegrownElementsAreZero)
{
    tArray<int> array{1, 2, 3, 4};
    array.SetCapacity(3);
    EXPECT_THAT(array, ElementsAre(1, 2, 3));
    array.SetSize(1);
    array.SetSize(3);
    EXPECT_THAT(array, ElementsAre(1, 0, 0));
}

TEST(Array, CopiesOfRecordsAreIndependentAndSelfAssignmentKeepsThem)
{
    tArray<tStringRecord> records;
    records.Add({"alpha", 1, 2});
    tArray<tStringRecord> copy = records;
    copy[0].m_Text += CString("!");
    copy[0].m_Second = 5;
    EXPECT_EQ(records[0].m_Text, "alpha");
    EXPECT_EQ(records[0].m_Second, 2u);
    EXPECT_EQ(copy[0].m_Text, "alpha!");
    EXPECT_EQ(copy[0].m_First, 1u);

    tArray<CString> strings{"a", "b"};
    const tArray<CString>& same = strings;
    strings = same;
    EXPECT_THAT(strings, ElementsAre("a", "b"));
}

TEST(HashMap, StringHashIsFixed)
{
    EXPECT_EQ(HashString(""), 0);
    EXPECT_EQ(HashString("A"), 65);
    EXPECT_EQ(HashString("a"), 57);
    EXPECT_EQ(HashString("_`"), (95 * 8 + 56) % 251);
    EXPECT_EQ(HashString("\xFF"), 0xFFFFFFFFu % 251);
    EXPECT_EQ(HashString("\xFF"
                         "A"),
              15 - 8 + 65);
}

TEST(HashMap, WalksByBucketAndFillsGapsFromTheEnd)
{
    tHashMap<char, int> map;
    map.Add(-1, 'n'); // Bucket 122.
    map.Add(5, 'a');
    map.Add(256, 'b');
    map.Add(5, 'c');
    map.Add(507, 'd');
    map.Add(0, 'z');
    EXPECT_EQ(map.Get(5), 'a');
    EXPECT_TRUE(map.Remove(5));

    const tHashMap<char, int> copy = map;
    map.RemoveAll();
    EXPECT_FALSE(map.Contains(0));
    EXPECT_THAT(copy, ElementsAre(Pair(0, 'z'), Pair(507, 'd'), Pair(256, 'b'), Pair(5, 'c'), Pair(-1, 'n')));
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy.IndexOf(256), 2);
    EXPECT_EQ(copy.GetKeyAtIndex(4), -1);
    EXPECT_EQ(copy.GetAtIndex(1), 'd');
}

TEST(HashMap, MissesNameWhatWasSought)
{
    tHashMap<int> map;
    EXPECT_FALSE(map.Remove("x"));
    EXPECT_EQ(map.IndexOf("x"), -1);
    map.Add("FOO", 1);
    EXPECT_EQ(map.Find("Foo"), nullptr);
    EXPECT_THAT([&] { map.Get("%s"); },
                ThrowsMessage<cItemNotFoundException>(StrEq("Item '%s' not found int HashMap")));
    EXPECT_THAT([&] { map.GetKeyAtIndex(1); },
                ThrowsMessage<cKeyNotFoundException>(StrEq("Key '1' not found int HashMap")));
    EXPECT_THROW(map.GetAtIndex(-1), cItemNotFoundException);
}

TEST(MultiKeyHashMap, KeepsKeysOfOneBucketApart)
{
    tMultiKeyHashMap<int> map;
    map.Add("9", 1);
    map.Add("a", 2); // The same bucket.
    map.Add("9", 3);
    map.Add("9", 4);
    EXPECT_FALSE(map.Remove("9", 2));
    EXPECT_TRUE(map.Remove("9", 3));
    EXPECT_THAT(map.GetValues("9"), ElementsAre(1, 4));
}

TEST(IndexedArray, FindsTheFirstOfEqualKeysAtEverySize)
{
    tNamedIndex<int> array;
    for (int i = 0; i < 60; ++i)
    {
        ASSERT_EQ(array.Add(CString(i / 2), i), i);
        for (int key = 0; key <= i / 2; ++key)
            ASSERT_EQ(array.Get(CString(key)), 2 * key);
        ASSERT_EQ(array.FindIndex("missing"), -1);
    }
}

TEST(NameRegistry, NumbersByFirstUseAndWalksByBucket)
{
    cNameRegistry registry;
    EXPECT_EQ(registry.GetNumber("B"), 0);
    EXPECT_EQ(registry.GetNumber("A"), 1);
    EXPECT_EQ(registry.GetNumber("B"), 0);
    EXPECT_THAT(std::vector(registry.begin(), registry.end()), ElementsAre(Pair("A", 1), Pair("B", 0)));

    const tArray<CString> names{"B", "A"};
    MemberNameList = &names;
    EXPECT_EQ(GetMemberNameByIndex(1), "A");
    EXPECT_THROW(GetMemberNameByIndex(2), cException);
    MemberNameList = nullptr;
}

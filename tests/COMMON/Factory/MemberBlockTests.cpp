#include "COMMON/Factory/Products.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>
#include <sstream>

using namespace Sample;
using testing::HasSubstr;

namespace
{
std::vector<std::byte> Hex(const std::string& text)
{
    std::vector<std::byte> bytes;
    std::istringstream words(text);
    for (std::string word; words >> word;)
    {
        for (size_t i = 0; i < word.size(); i += 2)
            bytes.push_back(static_cast<std::byte>(std::stoi(word.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

/// Each line is a record: length, number of the name, value.
const char* const FILLED_TUG = "c2000000 "
                               "0400 0000 07000000 "
                               "0400 0100 61626300 "
                               "0400 0200 ffffffff "
                               "0100 0300 01 "
                               "0400 0400 0000c03f "
                               "0c00 0500 0000803f 00000040 000000c0 "
                               "0800 0600 0000003f 00008040 "
                               "0400 0700 01000000 "
                               "0000 0800 "
                               "0400 0900 00000003 "
                               "0c00 0a00 02000000 01000000 feffffff "
                               "0600 0b00 02000000 01 00 "
                               "0800 0c00 01000000 00000040 "
                               "0700 0d00 02000000 6100 00 "
                               "1000 0e00 01000000 00000000 0000803f 00000040 "
                               "0c00 0f00 01000000 00008040 0000803f "
                               "1000 1000 03000000 00000003 ffffffff 000000c8 "
                               "000000c8";

class MemberBlock : public testing::Test
{
protected:
    MemberBlock() { RegisterClasses(); }

    static void Load(cProduct& product, std::span<const std::byte> bytes)
    {
        cByteReader reader(bytes, "block");
        EXPECT_EQ(product.LoadMembers(reader), bytes.size());
    }

    cLogCapture m_Warnings{WarningLog};
};
} // namespace

TEST_F(MemberBlock, FamilyIsSavedByteForByteAndComesBackLinked)
{
    cMemberNames names;
    auto tug = Launch<cTug>();
    auto barge = Launch<cBarge>();
    tug->Fill();
    tug->m_Cargo = barge.get();
    tug->m_Towed = {barge.get(), nullptr, tug.get()};
    barge->m_Tug = tug.get();

    const auto tugBlock = names.Save(*tug);
    const auto bargeBlock = names.Save(*barge);
    EXPECT_EQ(tugBlock, Hex(FILLED_TUG));

    tug.reset(new cTug);
    barge.reset(new cBarge);
    ASSERT_FALSE(AllProducts<cProduct>().First());
    cProductHolder::Get().CreateIDIndex();
    Load(*tug, tugBlock);
    Load(*barge, bargeBlock);
    EXPECT_THAT(tug->m_Towed, testing::ElementsAre(nullptr, nullptr, nullptr));
    for (cProduct& product : AllProducts<cProduct>())
        product.ResolvePointerMembers();

    EXPECT_EQ(barge->m_Tug, tug.get());
    EXPECT_THAT(tug->m_Towed, testing::ElementsAre(barge.get(), nullptr, tug.get()));
    EXPECT_EQ(names.Save(*tug), tugBlock);
    EXPECT_EQ(m_Warnings.GetText(), "");
}

TEST_F(MemberBlock, RecordsMayBeUnknownMissingReorderedOrLonger)
{
    const cMemberNames names{"Name", "Anchor", "Moored", "Crew"};
    cTug tug;
    tug.Fill();
    tug.m_Towed = {&tug};
    tug.m_Cargo = &tug;

    Load(tug, Hex("20000000  0100 0200 02  0300 0100 aabbcc  0200 0000 7800  0600 0300 09000000 eeee  050000c8"));

    EXPECT_EQ(tug.GetID(), MakeEntityID(200, 5));
    EXPECT_EQ(tug.m_IsMoored, true);
    EXPECT_EQ(tug.m_Name, "x");
    EXPECT_EQ(tug.m_Crew, 9);
    EXPECT_EQ(tug.m_Fuel, 0);
    EXPECT_EQ(tug.m_Position, tVec3<float>());
    EXPECT_EQ(tug.m_Cargo, nullptr);
    EXPECT_TRUE(tug.m_Towed.IsEmpty());
    EXPECT_THAT(tug.m_Berths, testing::ElementsAre(1, -2));
}

TEST_F(MemberBlock, EveryTruncationThrowsAndLeavesNoProduct)
{
    cMemberNames names;
    names.Save(cTug());
    const auto block = Hex(FILLED_TUG);

    for (size_t size = 0; size < block.size(); ++size)
    {
        cByteReader reader({block.data(), size}, "block");
        EXPECT_THROW(cFactory::Get().ReviveProducts(cTug::StaticClassID(), "", reader), cException) << size;
    }
    EXPECT_FALSE(AllProducts<cProduct>().First());
}

TEST_F(MemberBlock, CorruptionThrows)
{
    const cMemberNames names{"Crew", "Name", "Berths", "Towed"};
    const std::pair<const char*, const char*> cases[] = {
        {"block shorter than its size field", "03000000 000000c8"},
        {"record runs past the block", "0a000000 0400 0000 0700 0000 000000c8"},
        {"value shorter than its type", "0a000000 0200 0000 0700 000000c8"},
        {"name beyond the table", "08000000 0000 0400 000000c8"},
        {"text without an end", "0a000000 0200 0100 6162 000000c8"},
        {"huge count of values", "0c000000 0400 0200 ffffff7f 000000c8"},
        {"huge count of pointers", "0c000000 0400 0300 ffffffff 000000c8"},
        {"identifier of another class", "04000000 00000003"},
    };
    for (const auto& [fault, bytes] : cases)
    {
        cTug tug;
        EXPECT_THROW(Load(tug, Hex(bytes)), cException) << fault;
        EXPECT_EQ(tug.GetID(), NO_ENTITY_ID) << fault;
    }
}

TEST_F(MemberBlock, BlockWithoutIdentifierKeepsThePresentOne)
{
    cMemberNames names;
    const auto block = names.Save(cBuoy());
    EXPECT_EQ(block, Hex("04000000 ffffffff"));

    const auto buoy = Launch<cBuoy>();
    Load(*buoy, block);
    EXPECT_EQ(buoy->GetID(), MakeEntityID(5, 0));
}

TEST_F(MemberBlock, UnsavedOrMisfittingTargetBecomesNull)
{
    const cMemberNames names{"Towed"};
    const auto unsaved = Launch<cBarge>();
    cProductHolder::Get().CreateIDIndex();
    const auto buoy = Launch<cBuoy>();
    cTug tug;

    Load(tug, Hex("18000000 1000 0000 03000000 00000003 00000005 000000c8  000000c8"));
    tug.ResolvePointerMembers();

    EXPECT_THAT(tug.m_Towed, testing::ElementsAre(nullptr, nullptr, &tug));
    EXPECT_THAT(m_Warnings.GetText(), HasSubstr("Entity not found! (LOAD SYSTEM)"));
    EXPECT_THAT(m_Warnings.GetText(), HasSubstr("Member Towed cannot refer to a product of class 5"));
}

TEST_F(MemberBlock, WhatCannotBeSavedIsReported)
{
    cMemberNames names;
    cVessel vessel;
    const cRoot stranger;
    EXPECT_EQ(vessel.SavePointerMember(&stranger), NO_ENTITY_ID);
    EXPECT_THAT(m_Warnings.GetText(), HasSubstr("Hiba menteseben. EntityID: -1"));

    vessel.m_Name = CString('x', 65534);
    EXPECT_NO_THROW(names.Save(vessel));
    vessel.m_Name += 'x';
    EXPECT_THROW(names.Save(vessel), cException);
    EXPECT_THAT(m_Warnings.GetText(), HasSubstr("menteni  ClassID: 2 Member: Name"));
}

TEST_F(MemberBlock, ChecksumTakesValuesButNeitherPointersNorArrays)
{
    cTug tug;
    tug.Fill();
    tug.m_Tug = &tug;
    EXPECT_EQ(tug.ComputeChecksum(), 7u ^ 0x636261u ^ 1u ^ 0x3FC00000u ^ (0x3F800000u ^ 0x40000000u ^ 0xC0000000u) ^
                                         (0x3F000000u ^ 0x40800000u) ^ 1u);

    cVessel vessel;
    vessel.m_Name = "a\xE9"
                    "cde";
    EXPECT_EQ(vessel.ComputeChecksum(), 0x64630061u ^ 0xFFFFE900u ^ 0x65u);
}

TEST_F(MemberBlock, DumpHasALineForEachMember)
{
    cTug tug;
    tug.Fill();
    tug.m_Fuel = 0.1f;

    EXPECT_THAT(tug.DumpMembers().Str(), testing::StartsWith("Crew                7\n"
                                                             "OnHailed            \n"
                                                             "Name                abc\n"
                                                             "Tug                 \n"
                                                             "Moored              TRUE\n"
                                                             "Fuel                0.1000000014901161193847656\n"));
    EXPECT_TRUE(tug.DumpMembers().EndsWith("Towed               \n\n"));
}

TEST_F(MemberBlock, DumpNamesThePointedProductsByTheirIds)
{
    auto tug = Launch<cTug>();
    auto barge = Launch<cBarge>();
    tug->m_Tug = tug.get();
    tug->m_Towed = {barge.get(), nullptr};

    const std::string dump = tug->DumpMembers().Str();
    EXPECT_THAT(dump, HasSubstr(CStringFormat("\nTug                 #%d\n", tug->GetID()).Str()));
    EXPECT_THAT(dump, HasSubstr(CStringFormat("\nTowed               #%d -\n", barge->GetID()).Str()));
}

TEST_F(MemberBlock, CallbacksAreFoundByNameAndBack)
{
    cTug tug;
    EXPECT_EQ(tug.GetCallbackName(cEventFunction::Of<&cTug::OnHailed>()), "OnHailed");
    EXPECT_EQ(tug.GetCallbackName(cEventFunction::Of<&cTug::OnIgnored>()), "");
    EXPECT_EQ(tug.GetCallbackName({}), "");
    EXPECT_FALSE(tug.GetCallbackByName("Crew"));

    cProduct::FreeMemberTables();
    tug.GetCallbackByName("OnHailed").Call(&tug, {});
    EXPECT_EQ(tug.m_Crew, 1);
}

#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

namespace
{
struct cBaseFerry : cBaseProduct
{
    void ReadParameters(const cIASection& section) override
    {
        cBaseProduct::ReadParameters(section);
        m_Seats = section.GetInt("Seats");
        if (section.HasItem("Like"))
            m_Seats = GetBaseByName<cBaseFerry>(section.GetString("Like")).m_Seats;
    }

    int m_Seats = 0;
};

class cFerry : public cProduct
{
    DECLARE_PRODUCT(cFerry, cProduct, 51);
    using cDefinition = cBaseFerry;

    /// Its paint is drawn as it is built, as some products draw in their constructors.
    cFerry() : m_Paint(Random(SIMULATION_CHANNEL, 0, 9)) {}

    /// A ferry of no seats stands for a type whose model does not read: its making draws, then fails.
    void InitFromBase(const cBaseProduct& base) override
    {
        const int seats = static_cast<const cBaseFerry&>(base).m_Seats;
        if (seats < 0)
        {
            Random(SIMULATION_CHANNEL, 0, 9);
            throw cException("The model does not read");
        }
        m_Story += CStringFormat("id %x, seats %d", GetID(), seats);
    }

    static constexpr int SIMULATION_CHANNEL = 3;
    void ReadInstanceParameters(const cIASection& section) override { m_Story += ", " + section.GetName(); }
    void FinishCreation() override { m_Story += ", finished"; }

    CString m_Story;
    int m_Paint;
};

class cImpostor : public cProduct
{
    DECLARE_PRODUCT(cImpostor, cProduct, 51);
};

class Factory : public testing::Test
{
protected:
    Factory()
    {
        RegisterProductClasses<cFerry, Sample::cBuoy>();
        WriteType("ferry", 51.9f).AddItem("Seats", 40);
    }

    /// The file is written by the next Flush.
    cIASection& WriteType(const char* name, cIAValue classID)
    {
        cIASection& section = m_Files[name].GetRootSection().AddSection("Type");
        section.AddItem("ClassID", std::move(classID));
        return section;
    }

    void Flush()
    {
        for (const auto& [name, file] : m_Files)
            Testing::WriteFile("game_inf/bases/" + name + ".inf", file.ToText());
    }

    cFactory& m_Factory = cFactory::Get();
    std::map<std::string, cInfAnalyzer> m_Files;
};
} // namespace

TEST_F(Factory, TypeIsReadOnceWhateverItsCase)
{
    Flush();
    const cLogCapture log(ProgLog);

    const cBaseProduct& base = GetBaseByName("Ferry");

    EXPECT_EQ(&GetBaseByName("FERRY"), &base);
    EXPECT_EQ(base.GetClassID(), 51);
    EXPECT_EQ(base.GetName(), "game_inf/bases/Ferry.inf");
    EXPECT_THAT(log.GetLines(), testing::ElementsAre("factory:  Uj BASE: Ferry"));
}

TEST_F(Factory, FaultyTypesAreRefusedAndNotKept)
{
    WriteType("unknown", 77);
    WriteType("worded", "Ferry");
    WriteType("circular", 51).AddItem("Like", "CIRCULAR");
    WriteType("buoy", 5);
    WriteType("mismatched", 51).AddItem("Like", "buoy");
    m_Files["classless"].GetRootSection().AddSection("Type");
    Flush();
    Testing::WriteFile("game_inf/bases/bare.inf", "\n");

    for (const char* name : {"missing", "bare", "classless", "unknown", "worded", "circular", "mismatched"})
    {
        EXPECT_THROW(GetBaseByName(name), cException) << name;
        EXPECT_EQ(cBaseServer::Get().Find(name), nullptr) << name;
    }
}

TEST_F(Factory, ANumberThatIsNotFiniteIsRefusedAtItsFileAndLine)
{
    const std::string huge(41, '9');
    for (const std::string& number : {huge, "-" + huge})
    {
        Testing::WriteFile("game_inf/bases/huge.inf", "[Huge]\n{\n    ClassID = 51\n    Seats = " + number +
                                                          "\n    [Pod]\n    {\n        Obstacle = 1\n    }\n}\n");
        EXPECT_THAT([&] { GetBaseByName("huge"); },
                    testing::ThrowsMessage<cFileException>(
                        testing::AllOf(testing::HasSubstr("game_inf/bases/huge.inf"),
                                       testing::HasSubstr("line 4: Seats of [Huge] is no finite number"))));
    }

    Testing::WriteFile("game_inf/bases/nested.inf",
                       "[Nested]\n{\n    ClassID = 51\n    [Pod]\n    {\n        MaxHPPercent = " + huge +
                           "\n    }\n}\n");
    EXPECT_THAT([&] { GetBaseByName("nested"); },
                testing::ThrowsMessage<cFileException>(testing::HasSubstr("line 6: MaxHPPercent of [Pod]")));
    EXPECT_EQ(cBaseServer::Get().Find("nested"), nullptr);
}

TEST_F(Factory, TypeNamesThatLeaveTheFolderOfDefinitionsAreRefused)
{
    Flush();
    Testing::WriteFile("game_inf/Other.inf", Testing::ReadFile("game_inf/bases/ferry.inf"));

    for (const char* name : {"../bases/Ferry", "../Other", "bases/../Ferry", "sub\\Ferry", "c:Ferry", "..", "",
                             "Bullets\\..\\Ferry", "Bullets\\sub\\Ferry", "Bullets\\", "Bullets\\c:Ferry"})
    {
        try
        {
            GetBaseByName(name);
            ADD_FAILURE() << name;
        }
        catch (const cFileException& error)
        {
            CString refused = CString("game_inf/bases/") + name + ".inf";
            refused.Replace('\\', '/');
            EXPECT_EQ(error.GetFileName(), refused) << "in this platform's path form";
        }
        EXPECT_EQ(cBaseServer::Get().Find(name), nullptr) << name;
    }
    EXPECT_EQ(GetBaseByName("Ferry").GetClassID(), 51);

    // Bullets have their folder, which saved games name.
    Testing::WriteFile("game_inf/bases/Bullets/Ferry.inf", Testing::ReadFile("game_inf/bases/ferry.inf"));
    EXPECT_EQ(GetBaseByName("Bullets\\Ferry").GetClassID(), 51);
    EXPECT_EQ(GetBaseByName("bullets/Ferry").GetClassID(), 51);
}

TEST_F(Factory, CreationFromALevelRunsItsStepsInOrder)
{
    Flush();
    cIASection level;
    cIASection& section = level.AddSection("Morning");
    section.AddItem("Base", "ferry");

    const tProductPtr<> product = m_Factory.CreateFromSection(section);

    EXPECT_EQ(AllProducts<cFerry>().First()->m_Story, "id 33000000, seats 40, Morning, finished");
}

TEST_F(Factory, ALevelsTypeThatCannotBeReadIsNamedWithTheFileAndLineThatAskForIt)
{
    Testing::WriteFile("game_inf/bases/other.inf", "[Other]\n{\n    ClassID = 51\n}\n");
    // A solar system of its own file, which the level includes from beside it.
    Testing::WriteFile("game_inf/Levels/Trial/Aurel.inf",
                       "; the system of Aurel\n\n[Aurel]\n{\n    Base = \"missing\"\n}\n");
    const struct
    {
        const char* m_Level;
        const char* m_File;
        const char* m_Detail;
    } cases[] = {
        {"; a level\n[Morning]\n{\n    Base = \"missing\"\n}\n", "game_inf/Levels/Trial/level.inf",
         "line 4: the type 'missing' of [Morning] cannot be read: game_inf/bases/missing.inf: "},
        {"; a level\n#include \"../Trial/Aurel.inf\"\n", "game_inf/Levels/Trial/Aurel.inf",
         "line 5: the type 'missing' of [Aurel] cannot be read: game_inf/bases/missing.inf: "},
    };
    for (const auto& [text, file, detail] : cases)
    {
        Testing::WriteFile("game_inf/Levels/Trial/level.inf", text);
        const cInfAnalyzer level("game_inf\\Levels\\Trial\\level.inf");
        try
        {
            m_Factory.CreateFromSection(level.GetRootSection().GetSectionAt(0));
            ADD_FAILURE() << "a missing type is refused";
        }
        catch (const cFileException& error)
        {
            EXPECT_EQ(error.GetFileName().Str(), file) << "one kind of slash, and no way up";
            EXPECT_THAT(error.GetDetail().Str(), testing::StartsWith(detail)) << file;
        }
    }
}

// A process that loaded a saved game meets the failure once more than the one that saved it, which no longer tries:
// a failed making must leave nothing behind, or the two would number and draw apart.
TEST_F(Factory, AProductThatCannotBeMadeTakesNoIdentifierAndNoDraw)
{
    WriteType("sunken", 51).AddItem("Seats", -1);
    Flush();
    const int32_t state = RandomGetState(cFerry::SIMULATION_CHANNEL);

    EXPECT_THROW(m_Factory.CreateProduct("sunken"), cException);
    EXPECT_EQ(m_Factory.CreateProductInPlay("sunken"), nullptr);

    EXPECT_EQ(RandomGetState(cFerry::SIMULATION_CHANNEL), state);
    const tProductPtr<> made = m_Factory.CreateProduct("ferry");
    EXPECT_EQ(made->GetID(), MakeEntityID(51, 0));
    int ferries = 0;
    for ([[maybe_unused]] const cFerry& ferry : AllProducts<cFerry>())
        ++ferries;
    EXPECT_EQ(ferries, 1) << "the failed ones are gone";
}

TEST_F(Factory, RevivalGoesByTheTypeAndWithoutOneByTheClass)
{
    Flush();
    cMemberNames names;
    const auto ferryBlock = names.Save(*m_Factory.CreateProduct("ferry"));
    const auto buoyBlock = names.Save(*Sample::Launch<Sample::cBuoy>());
    const auto revive = [&](int classID, const char* type, std::span<const std::byte> block) {
        cByteReader reader(block, "block");
        return m_Factory.ReviveProducts(classID, type, reader)->GetID();
    };

    EXPECT_EQ(revive(0, "ferry", ferryBlock), MakeEntityID(51, 0));
    EXPECT_EQ(revive(5, "", buoyBlock), MakeEntityID(5, 0));
    EXPECT_THROW(revive(51, "", ferryBlock), cException);
    EXPECT_THROW(revive(77, "", buoyBlock), cException);
}

TEST_F(Factory, SecondClassWithOneIdentifierIsReportedAndIgnored)
{
    const cLogCapture warnings(WarningLog);
    RegisterClass<cFerry>();
    EXPECT_EQ(warnings.GetText(), "");

    RegisterClass<cImpostor>();
    EXPECT_THAT(warnings.GetText(), testing::HasSubstr("Az 51 Factory/Creators-nak Nem egyezik meg a CreateProduct"));
    EXPECT_TRUE(m_Factory.NewProduct(51)->IsKindOf<cFerry>());
}

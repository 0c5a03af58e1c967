#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/OwnedEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// Records the owner that a subscriber to the changed event sees.
class cOwnerWatcher : public cRoot
{
public:
    void OnChanged() { m_Seen.push_back(m_Entity->GetOwner()); }

    cOwnedEntity* m_Entity = nullptr;
    std::vector<cEmpire*> m_Seen;
};

class OwnedEntities : public testing::Test
{
protected:
    OwnedEntities()
    {
        cEntityStage::WriteType("Thing", "ClassID = 12\n");
        m_Red = NewEmpire("Red", 1);
        m_None = NewEmpire("none", 0);
    }

    static tProductPtr<cEmpire> NewEmpire(const CString& id, int empireID)
    {
        tProductPtr<cEmpire> empire(new cEmpire);
        empire->AssignNewID();
        empire->SetStringID(id);
        empire->SetEmpireID(empireID);
        return empire;
    }

    /// Bound to its type and read from a level section of those keys.
    static tProductPtr<cOwnedEntity> Place(const std::string& keys)
    {
        WriteFile("level.inf", "[Thing_1]\n{\n" + keys + "}\n");
        const cInfAnalyzer level("level.inf");
        tProductPtr<cOwnedEntity> entity(new cOwnedEntity);
        entity->AssignNewID();
        entity->InitFromBase(GetBaseByName("Thing"));
        entity->ReadInstanceParameters(level.GetRootSection().GetSectionAt(0));
        return entity;
    }

    cEntityStage m_Stage;
    tProductPtr<cEmpire> m_Red;
    tProductPtr<cEmpire> m_None;
};

TEST_F(OwnedEntities, ALevelNamesTheOwnerInAnyCase)
{
    tProductPtr<cOwnedEntity> thing = Place("Owner = \"RED\"\n");
    EXPECT_EQ(thing->GetOwner(), m_Red.get());
    EXPECT_EQ(thing->GetStringID(), "thing_1");
    EXPECT_EQ(thing->GetOwnerName(), m_Red->GetName());
}

TEST_F(OwnedEntities, AnUnknownOwnerGivesTheEmpireNoneAndOneWarning)
{
    const cLogCapture warnings(WarningLog);
    tProductPtr<cOwnedEntity> thing = Place("Owner = \"Blue\"\n");
    EXPECT_EQ(thing->GetOwner(), m_None.get());
    const std::string text = warnings.GetText();
    EXPECT_NE(text.find("Owner 'Blue' not found in entity 'thing_1'"), std::string::npos) << text;
}

TEST_F(OwnedEntities, AChangeOfOwnerIsToldOnceWhileThePreviousOneStands)
{
    // The watcher outlives the entity, which tells it of its end too.
    cOwnerWatcher watcher;
    tProductPtr<cOwnedEntity> thing = Place("Owner = \"none\"\n");
    watcher.m_Entity = thing.get();
    thing->GetEvents().Add(cEvent::Make<&cOwnerWatcher::OnChanged>(ENTITY_EVENT_CHANGED, &watcher));

    thing->SetOwner(m_Red.get());
    thing->SetOwner(m_Red.get());
    EXPECT_EQ(watcher.m_Seen, std::vector<cEmpire*>{m_None.get()});
    EXPECT_EQ(thing->GetOwner(), m_Red.get());
}

TEST_F(OwnedEntities, WithoutAnOwnerlessEmpireANewEntityBelongsToNobody)
{
    m_None.reset();
    tProductPtr<cOwnedEntity> thing(new cOwnedEntity);
    thing->InitFromBase(GetBaseByName("Thing"));
    EXPECT_EQ(thing->GetOwner(), nullptr) << "never the empire that is gone";
}
} // namespace

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Empire/Empire.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// A saved subscriber: it watches other entities through handlers that it registers by name, and through a link.
class cWatcher : public cEntity
{
    DECLARE_PRODUCT(cWatcher, cEntity, 199);

    int OnGone()
    {
        ++m_Gone;
        return 0;
    }

    int OnGoneWith(cRoot* argument)
    {
        m_Argument = argument;
        ++m_Gone;
        return 0;
    }

    void OnTargetLost() { m_Target.Forget(); }

    /// Not in the member table.
    int OnUnnamed() { return 0; }

    int m_Gone = 0;
    cRoot* m_Argument = nullptr;
    tEntityLink<cEntity, &cWatcher::OnTargetLost> m_Target{this};

protected:
    void RegisterMembers(cMemberTable& members) const override
    {
        cEntity::RegisterMembers(members);
        members.AddCallback<&cWatcher::OnGone>("OnGone");
        members.AddCallback<&cWatcher::OnGoneWith>("OnGoneWith");
        members.AddCallback<&cWatcher::OnTargetLost>("OnTargetLost");
        members.AddMember<cWatcher>("Target", [](cWatcher& w) -> auto& { return w.m_Target.Raw(); });
    }
};

/// Not a product, so its subscriptions are not saved.
class cScreenWatcher : public cRoot
{
public:
    int OnGone() { return 0; }
};

class Entities : public testing::Test
{
protected:
    Entities() { RegisterProductClasses<cWatcher>(); }

    static tProductPtr<cWatcher> NewWatcher()
    {
        tProductPtr<cWatcher> watcher(new cWatcher);
        watcher->AssignNewID();
        return watcher;
    }

    static tProductPtr<cEntity> NewEntity(const CString& id = "")
    {
        tProductPtr<cEntity> entity(new cEntity);
        entity->AssignNewID();
        entity->SetStringID(id);
        return entity;
    }

    cEntityStage m_Stage;
};

TEST_F(Entities, TheStringIDIsLowerCaseAndIndexedUntilTheEntityGoes)
{
    tProductPtr<cEntity> entity = NewEntity("Fleet_A");
    EXPECT_EQ(entity->GetStringID(), "fleet_a");
    EXPECT_EQ(ProductsNamed<cEntity>("FLEET_A").First(), entity.get());

    entity->SetStringID("beta");
    EXPECT_EQ(ProductsNamed<cEntity>("fleet_a").First(), nullptr);
    EXPECT_EQ(ProductsNamed<cEntity>("Beta").First(), entity.get());

    entity.reset();
    EXPECT_EQ(ProductsNamed<cEntity>("beta").First(), nullptr);
}

TEST_F(Entities, DestructionFiresChangedThenDestroyed)
{
    tProductPtr<cEntity> entity = NewEntity("doomed");
    std::vector<int> fired;
    struct cRecorder : cRoot
    {
        std::vector<int>* m_Fired;
        void OnEvent(int id) { m_Fired->push_back(id); }
    } recorder;
    recorder.m_Fired = &fired;
    for (const int id : {ENTITY_EVENT_DESTROYED, ENTITY_EVENT_CHANGED})
        entity->GetEvents().Add(cEvent::Make<&cRecorder::OnEvent>(id, &recorder, id));

    entity.reset();
    EXPECT_EQ(fired, (std::vector<int>{ENTITY_EVENT_CHANGED, ENTITY_EVENT_DESTROYED}));
}

TEST_F(Entities, SubscriptionsOfProductsSurviveASaveAndLoad)
{
    cMemberNames names;
    tProductPtr<cWatcher> watcher = NewWatcher();
    tProductPtr<cEntity> argument = NewEntity();
    cScreenWatcher screen;
    tProductPtr<cEntity> watched = NewEntity("watched");

    watched->GetEvents().Add(
        cEvent::Make<&cWatcher::OnGoneWith>(ENTITY_EVENT_DESTROYED, watcher.get(), argument.get()));
    watched->GetEvents().Add(cEvent::Make<&cScreenWatcher::OnGone>(ENTITY_EVENT_DESTROYED, &screen));
    watched->GetEvents().Add(cEvent::Make<&cWatcher::OnGone>(ENTITY_EVENT_CHANGED, watcher.get())).m_Removed = true;
    watched->GetEvents().Add(cEvent::Make<&cWatcher::OnGoneWith>(ENTITY_EVENT_CHANGED, watcher.get(), nullptr));

    const std::vector<std::byte> block = names.Save(*watched);
    watched->GetEvents().Add(cEvent::Make<&cWatcher::OnUnnamed>(ENTITY_EVENT_DESTROYED, watcher.get()));
    EXPECT_EQ(names.Save(*watched).size(), block.size()) << "a handler without a name is not written";
    watched.reset();
    ASSERT_EQ(watcher->m_Gone, 2) << "its end fired the changed event, then the destroyed one";
    watcher->m_Gone = 0;

    // The saved game is read by a product that takes over the identifier of the saved one.
    tProductPtr<cEntity> loaded(new cEntity);
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    loaded->ResolveReferences();

    const auto& events = loaded->GetEvents().GetEvents();
    ASSERT_EQ(events.size(), 2u) << "the screen's and the removed subscription are not saved";
    EXPECT_EQ(events[0]->m_ID, ENTITY_EVENT_DESTROYED);
    EXPECT_EQ(events[1]->m_ID, ENTITY_EVENT_CHANGED);

    loaded->FireChanged(ENTITY_PARAM_ALL);
    EXPECT_EQ(watcher->m_Gone, 1);
    EXPECT_EQ(watcher->m_Argument, nullptr) << "an argument saved as -1 is none";
    loaded->GetEvents().Fire(ENTITY_EVENT_DESTROYED);
    EXPECT_EQ(watcher->m_Argument, argument.get());
}

TEST_F(Entities, ASubscriptionWhoseWatcherIsGoneIsDropped)
{
    cMemberNames names;
    tProductPtr<cWatcher> watcher = NewWatcher();
    tProductPtr<cEntity> watched = NewEntity();
    watched->GetEvents().Add(cEvent::Make<&cWatcher::OnGone>(ENTITY_EVENT_DESTROYED, watcher.get()));
    const std::vector<std::byte> block = names.Save(*watched);
    watched.reset();
    watcher.reset();

    tProductPtr<cEntity> loaded(new cEntity);
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    loaded->ResolveReferences();
    EXPECT_TRUE(loaded->GetEvents().GetEvents().empty());
}

/// A subscription record as the file holds it.
std::vector<std::byte> SubscriptionRecords(const std::vector<std::tuple<int, CString, int>>& records)
{
    cByteWriter writer;
    writer.Write<int32_t>(static_cast<int32_t>(records.size()));
    for (const auto& [target, name, kind] : records)
    {
        writer.Write<int32_t>(ENTITY_EVENT_DESTROYED);
        writer.Write<int32_t>(target);
        writer.WriteZString(name.View());
        writer.Write<int32_t>(kind);
        if (kind == cSavedSubscription::KIND_DWORD || kind == cSavedSubscription::KIND_ROOT)
            writer.Write<int32_t>(-1);
    }
    return writer.TakeBytes();
}

TEST_F(Entities, RecordsWithoutANameAreSkippedAndAnUnknownKindRefused)
{
    tProductPtr<cWatcher> watcher = NewWatcher();
    const std::vector<std::byte> good =
        SubscriptionRecords({{watcher->GetID(), "", cSavedSubscription::KIND_ROOT},
                             {watcher->GetID(), "OnGone", cSavedSubscription::KIND_VOID}});
    cByteReader reader(good, "test.sav");
    const std::vector<cSavedSubscription> loaded = cSavedSubscription::LoadAll(reader);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].m_CallbackName, "OnGone");
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_NE(loaded[0].Resolve(), nullptr);

    const std::vector<std::byte> bad = SubscriptionRecords({{watcher->GetID(), "OnGone", 5}});
    cByteReader badReader(bad, "damaged.sav");
    EXPECT_THROW(cSavedSubscription::LoadAll(badReader), std::exception);

    cSavedSubscription unknownHandler = loaded[0];
    unknownHandler.m_CallbackName = "OnNothing";
    EXPECT_EQ(unknownHandler.Resolve(), nullptr);
}

TEST_F(Entities, ALinkIsClearedWhenItsTargetGoesAndLetsGoWhenItsOwnerDoes)
{
    tProductPtr<cEntity> target = NewEntity();
    {
        tProductPtr<cWatcher> watcher = NewWatcher();
        watcher->m_Target.Set(target.get());
        EXPECT_EQ(target->GetEvents().GetEvents().size(), 1u);
        watcher->m_Target.Set(target.get());
        EXPECT_EQ(target->GetEvents().GetEvents().size(), 1u) << "the same target is subscribed once";
    }
    EXPECT_TRUE(target->GetEvents().GetEvents().empty()) << "the owner's end took its subscription along";

    tProductPtr<cWatcher> watcher = NewWatcher();
    watcher->m_Target.Set(target.get());
    target.reset();
    EXPECT_FALSE(watcher->m_Target);
}

TEST_F(Entities, ALinkSurvivesASaveAndLoadOfBoth)
{
    cMemberNames names;
    tProductPtr<cEntity> target = NewEntity();
    tProductPtr<cWatcher> watcher = NewWatcher();
    watcher->m_Target.Set(target.get());
    const std::vector<std::byte> targetBlock = names.Save(*target);
    const std::vector<std::byte> watcherBlock = names.Save(*watcher);
    watcher.reset();
    target.reset();

    cProductHolder::Get().CreateIDIndex();
    tProductPtr<cEntity> loadedTarget(new cEntity);
    tProductPtr<cWatcher> loadedWatcher(new cWatcher);
    cByteReader targetReader(targetBlock, "test.sav");
    cByteReader watcherReader(watcherBlock, "test.sav");
    loadedTarget->LoadMembers(targetReader);
    loadedWatcher->LoadMembers(watcherReader);
    loadedWatcher->ResolvePointerMembers();
    loadedTarget->ResolveReferences();
    cProductHolder::Get().DeleteIDIndex();
    ASSERT_EQ(loadedWatcher->m_Target.Get(), loadedTarget.get());

    loadedTarget.reset();
    EXPECT_FALSE(loadedWatcher->m_Target);
}
} // namespace

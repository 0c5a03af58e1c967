#include "COMMON/Math/TextForms.h"
#include "COMMON/Reflection/NamedObjectCollection.h"
#include "COMMON/Reflection/Serializer/ObjectSerializer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/COMMON/Reflection/Support/SampleObjects.h"
#include "tests/COMMON/System/Support/ParameterOutline.h"

#include <gmock/gmock.h>

using namespace Sample;
using testing::ElementsAre;

namespace
{
class Serializer : public testing::Test
{
protected:
    const cIASection& Write(cObject* object)
    {
        m_Serializer.WriteObject({m_Serializer, m_Root, true}, object, "Top");
        return m_Root.GetSectionAt(m_Root.GetSectionCount() - 1);
    }

    void ReadInto(cObject& object) { object.Serialize({m_Serializer, m_Root, false}); }

    cObjectSerializer m_Serializer;
    cIASection m_Root;
};

struct cWatcher : cRoot
{
    void OnChange(cNamedObjectEventArg* change)
    {
        m_Seen.push_back(CStringFormat("%d %s %s", +change->m_Kind, change->m_Object->GetName(), change->m_OldName));
    }

    std::vector<CString> m_Seen;
};
} // namespace

TEST_F(Serializer, WritesEveryTypeInItsForm)
{
    const tRef<cRig> rig = cRig::MakeFilled();
    rig->m_Turn = quat(0, 0, 1, 0);
    rig->m_Parts.emplace_back();

    EXPECT_EQ(OutlineNamed(Write(rig.Get())),
              "Top : cRig{Name('Main')Lit(1)Count(7)Speed(1.5)Size('2,0.25')Position('1,2,-3')Tint('255,0,16,128')"
              "Turn('" +
                  WriteQuat(rig->m_Turn) +
                  "')"
                  "Child : cNamedObject{Name('child')}"
                  "Shared : NULL{}"
                  "Fixed : cNamedObject{Name('fixed')}"
                  "Parts *{: cNamedObject{Name('a')}: cNamedObject{Name('b')}: NULL{}}"
                  "Glow+ cKeyedArgb{key(0,'2,3,4,1')Rnd{signed(0)rnd('6,7,8,5')}}"
                  "Blink+ cKeyedBool{key(0,1)}"
                  "Alpha+ cKeyedFloat{key(0,0.5)key(2,1)Rnd{signed(1)rnd(0.25)}}"
                  "Frame+ cKeyedInt{key(1,9)}"
                  "Scroll+ cKeyedVec2{key(1,2,3)}"
                  "Path+ cKeyedVec3{key(1,2,3,4)Rnd{signed(0)rnd(5,6,7)}}}");
}

TEST_F(Serializer, FiltersLeavePropertiesOutUnlessTheClassInsists)
{
    const cPropertySimpleAttributeFilter allButFixed(ATTRIBUTE_COPY_IN_PLACE, false);
    m_Serializer.GetFilters().Add(allButFixed);
    cRig rig;
    EXPECT_EQ(OutlineNamed(Write(&rig)), "Top : cRig{Fixed : cNamedObject{}}");

    cRig::StaticClass().SetAttribute(ATTRIBUTE_WRITE_ALL, MakeRef<cAttribute>());
    EXPECT_TRUE(Write(&rig).HasItem("Speed"));
}

TEST_F(Serializer, WhatDoesNotFitIsSkipped)
{
    const tRef<cRig> rig = cRig::MakeFilled();
    const CString before = OutlineNamed(Write(rig.Get()));

    cIASection junk;
    junk.AddItem("Unknown", 1);
    junk.AddItem("Count");
    junk.AddItem("Child", "text");
    for (const char* name : {"Child : NULL", "Child : cMissing", "Child : cAttribute", "Speed : cNamedObject",
                             "Parts : cNamedObject", "Nobody : cRig", "Speed *", "Count+ cKeyedInt", "Plain"})
        junk.AddSection(name).AddItem("Name", "junk");
    rig->Serialize({m_Serializer, junk, false});

    EXPECT_EQ(OutlineNamed(Write(rig.Get())), before);
}

TEST_F(Serializer, ReadingReplacesListsAndKeysButFillsAFixedObject)
{
    m_Root.AddItem("Lit", 0.5f);
    m_Root.AddSection("Fixed : cWhatever").AddItem("Name", "filled");
    cIASection& parts = m_Root.AddSection("Parts *");
    parts.AddSection(": NULL");
    parts.AddSection(": cNamedObject").AddItem("Name", "only");
    cIASection& path = m_Root.AddSection("Path+");
    path.AddItem("short", 1, 2, 3);
    path.AddItem("any", 5, 6, 7, 8);
    m_Root.AddSection("Blink+").AddItem("key", 3, 0.5f);

    const tRef<cRig> rig = cRig::MakeFilled();
    const tRef<cNamedObject> fixed = rig->m_Fixed;
    ReadInto(*rig);

    EXPECT_FALSE(rig->m_IsLit);
    EXPECT_EQ(fixed->GetName(), "filled");
    ASSERT_EQ(rig->m_Parts.size(), 1u);
    EXPECT_EQ(rig->m_Parts[0]->GetName(), "only");
    EXPECT_THAT(rig->m_Path.m_Keys, ElementsAre(cKeyedVec3::cKey{5, {6, 7, 8}}));
    EXPECT_TRUE(rig->m_Path.m_RandomRanges.empty());
    EXPECT_THAT(rig->m_Blink.m_Keys, ElementsAre(cKeyedBool::cKey{3, true}));
}

TEST_F(Serializer, HalfReadObjectIsNotAttached)
{
    m_Root.AddSection("Child : cRig").AddItem("Position", "1,2");
    cRig rig;

    EXPECT_THROW(ReadInto(rig), cException);
    EXPECT_FALSE(rig.m_Child);
}

TEST_F(Serializer, CollectionComesBackFromItsFile)
{
    const tRef<cRig> rig = cRig::MakeFilled();
    const tRef<cNamedObject> unwanted = MakeNamed("unwanted");
    const cObjectClassFilter allButRigs(cRig::StaticClass(), false);
    cNamedObjectCollection collection;
    collection.Add(rig.Get());
    collection.Add(unwanted.Get());
    collection.GetFilters().Add(allButRigs);

    collection.Save(m_Serializer, "rigs.inf");
    const std::vector<tRef<cObject>> loaded = collection.Load(m_Serializer, "rigs.inf", true);

    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(OutlineNamed(Write(loaded[0].Get())), OutlineNamed(Write(rig.Get())));
    EXPECT_TRUE(dynamic_cast<cRig&>(*loaded[0]).m_IsInitialized);
    EXPECT_EQ(collection.GetObjects().GetCount(), 2);
    EXPECT_THROW(collection.Load(m_Serializer, "missing.inf", false), cFileNotFoundException);
}

TEST_F(Serializer, EmptyCollectionComesBackEmpty)
{
    cNamedObjectCollection collection;
    collection.Save(m_Serializer, "none.inf");

    EXPECT_TRUE(collection.Load(m_Serializer, "none.inf", false).empty());
}

TEST(NamedObjectCollection, RenamesTheRightNamesakeAndTellsOnce)
{
    const tRef<cNamedObject> first = MakeNamed("twin");
    const tRef<cNamedObject> second = MakeNamed("twin");
    cWatcher watcher;
    cNamedObjectCollection collection;
    collection.GetEvents().Add(cEvent::Make<&cWatcher::OnChange>(cNamedObjectCollection::EVENT_CHANGED, &watcher));

    collection.Add(first.Get());
    collection.SetMuted(true);
    collection.Add(second.Get());
    collection.Rename(second.Get(), "other");
    EXPECT_EQ(collection.GetObjects().GetOr("twin"), first.Get());
    EXPECT_EQ(collection.GetObjects().GetOr("other"), second.Get());

    collection.Remove(first.Get());
    collection.NotifyRemoved(first.Get());
    EXPECT_EQ(collection.GetObjects().GetCount(), 1);
    EXPECT_THAT(watcher.m_Seen, ElementsAre("0 twin ", "2 other twin", "1 twin "));
}

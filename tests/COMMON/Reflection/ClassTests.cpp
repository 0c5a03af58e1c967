#include "COMMON/Reflection/Filters.h"
#include "tests/COMMON/Reflection/Support/SampleObjects.h"

#include <gmock/gmock.h>

using namespace Sample;

namespace
{
class cLabel : public cNamedObject
{
    DECLARE_CLASS(cLabel, cNamedObject);
};

const cProperty& RigProperty(const char* name)
{
    return *cRig::StaticClass().FindProperty(name);
}

tRef<cRig> CloneRig(const cRig& rig, uint32_t mode)
{
    return dynamic_cast<cRig*>(rig.Clone({mode}).Get());
}
} // namespace

TEST(Class, KnowsItsRelativesAndInheritedProperties)
{
    const cClass& named = cClass::FindClass("cNamedObject");
    const cClass& label = cLabel::StaticClass();

    EXPECT_TRUE(label.IsA(named) && label.IsA(label) && label.IsA(cObject::StaticClass()));
    EXPECT_FALSE(named.IsA(label) || label.IsA(cRig::StaticClass()));
    EXPECT_THAT(named.GetSubclasses(), testing::ElementsAre(&label, &cRig::StaticClass()));
    EXPECT_THAT(label.GetPropertyNames(), testing::ElementsAre("Name"));
    EXPECT_EQ(cRig::StaticClass().GetPropertyNames().front(), "Name");
    EXPECT_EQ(label.FindProperty("name"), nullptr);
}

TEST(Class, NamesFollowLaterDeclarationsInAncestors)
{
    const cClass& label = cLabel::StaticClass();
    const auto& names = label.GetPropertyNames();
    EXPECT_EQ(&label.GetPropertyNames(), &names);

    cNamedObject::StaticClass().AddProperty({"Note", ePropertyType::String});
    EXPECT_THAT(label.GetPropertyNames(), testing::ElementsAre("Name", "Note"));
    cNamedObject::StaticClass().ClearProperties();
    EXPECT_THAT(label.GetPropertyNames(), testing::IsEmpty());
}

TEST(Class, RefusesUnknownNamesAndIndirectCreation)
{
    EXPECT_THAT([] { cClass::FindClass("COBJECT"); },
                testing::ThrowsMessage<cClassNotFoundException>("Couldn't find class COBJECT"));
    EXPECT_THAT([] { cTypeAttribute(1).Clone({}); },
                testing::ThrowsMessage<cException>("cTypeAttribute cannot be created indirectly."));
}

TEST(Class, AttributesReachOnlyLaterSubclasses)
{
    const cClass& earlier = cRig::StaticClass();
    const tRef<cAttribute> mark = MakeRef<cAttribute>();
    cNamedObject::StaticClass().SetAttribute(1, mark);
    const cClass& later = cLabel::StaticClass();
    cNamedObject::StaticClass().SetAttribute(1, MakeRef<cAttribute>());

    EXPECT_EQ(earlier.GetAttribute(1), nullptr);
    EXPECT_EQ(later.GetAttribute(1), mark.Get());
    EXPECT_EQ(mark->GetRefCount(), 2);
}

TEST(Property, TypeFollowsFromTheAccessors)
{
    const tRef<cRig> rig = cRig::MakeFilled();
    const std::array<const char*, 3> cases[] = {
        {"Name", "String", "Main"},   {"Lit", "bool", "true"},           {"Count", "int", "7"},
        {"Speed", "float", "1.5000"}, {"Tint", "argb", "128,255,0,16"},  {"Position", "vec3", ""},
        {"Child", "cObjectPtr", ""},  {"Parts", "Multi cObjectPtr", ""}, {"Turn", "quat", ""},
        {"Glow", "Keyed Argb", ""},   {"Frame", "Keyed Int", ""},        {"Path", "Keyed Vec3", ""},
    };
    for (const auto& [name, type, text] : cases)
    {
        EXPECT_EQ(RigProperty(name).GetTypeName(), type);
        EXPECT_EQ(RigProperty(name).ToString(*rig), text);
    }
    EXPECT_THROW(RigProperty("Speed").GetInt(*rig), cException);
    EXPECT_EQ(cProperty("Bare", ePropertyType::Int).ToString(*rig), "");
}

TEST(Property, CopyClonesSharesOrFillsObjectsAsTheAttributesSay)
{
    const tRef<cRig> rig = cRig::MakeFilled();
    rig->m_Shared = MakeNamed("shared");

    const tRef<cRig> deep = CloneRig(*rig, 4);
    EXPECT_NE(deep->m_Shared, rig->m_Shared);
    EXPECT_EQ(deep->m_Shared->GetName(), "shared");
    EXPECT_EQ(deep->m_Position, rig->m_Position);

    const tRef<cNamedObject> fixed = deep->m_Fixed;
    fixed->SetName("");
    deep->m_Alpha = {.m_Default = 9};
    rig->CopyProperties({3}, *deep);
    EXPECT_EQ(deep->m_Shared, rig->m_Shared);
    EXPECT_NE(deep->m_Child, rig->m_Child);
    EXPECT_EQ(deep->m_Fixed, fixed);
    EXPECT_EQ(fixed->GetName(), "fixed");
    EXPECT_EQ(deep->m_Parts.size(), 4u);
    EXPECT_EQ(deep->m_Alpha.m_Keys, rig->m_Alpha.m_Keys);
    EXPECT_EQ(deep->m_Alpha.m_Default, 9);
}

TEST(Filters, SelectByAttributeAndByClass)
{
    const cPropertyTypeAttributeFilter unshared(ATTRIBUTE_SHARING_MASK, cRig::SHARING_MODE, false);
    EXPECT_TRUE(unshared.Accept(RigProperty("Child")));
    EXPECT_FALSE(unshared.Accept(RigProperty("Shared")));
    EXPECT_FALSE(cPropertyTypeAttributeFilter(ATTRIBUTE_SHARING_MASK, 1, true).Accept(RigProperty("Shared")));

    const cObjectClassFilter unnamed(cNamedObject::StaticClass(), false);
    const cObject plain;
    const cRig rig;
    cObjectFilterList list;
    list.Add(unnamed);
    EXPECT_TRUE(list.Matches(&plain));
    EXPECT_FALSE(list.Matches(&rig) || list.Matches(nullptr));
    list.Remove(unnamed);
    EXPECT_FALSE(list.Matches(&plain));
}

#include "tests/COMMON/Reflection/Support/SampleObjects.h"

namespace Sample
{
template <auto Field> cProperty cRig::Plain(const char* name)
{
    tType<Field> (cRig::*get)() const = &cRig::Get<Field>;
    void (cRig::*set)(tType<Field>) = &cRig::Set<Field>;
    return {name, get, set};
}

template <auto Field> cProperty cRig::Keyed(const char* name)
{
    tType<Field>& (cRig::*get)() = &cRig::Reach<Field>;
    return {name, get};
}

void cRig::DeclareProperties(cClass& type)
{
    type.AddProperty(Plain<&cRig::m_IsLit>("Lit"));
    type.AddProperty(Plain<&cRig::m_Count>("Count"));
    type.AddProperty(Plain<&cRig::m_Speed>("Speed"));
    type.AddProperty(Plain<&cRig::m_Size>("Size"));
    type.AddProperty(Plain<&cRig::m_Position>("Position"));
    type.AddProperty(Plain<&cRig::m_Tint>("Tint"));
    type.AddProperty(Plain<&cRig::m_Turn>("Turn"));
    type.AddProperty(Plain<&cRig::m_Child>("Child"));
    type.AddProperty(Plain<&cRig::m_Shared>("Shared"))
        .SetAttribute(ATTRIBUTE_SHARING_MASK, MakeRef<cTypeAttribute>(SHARING_MODE));
    type.AddProperty(Plain<&cRig::m_Fixed>("Fixed")).SetAttribute(ATTRIBUTE_COPY_IN_PLACE, MakeRef<cAttribute>());
    type.AddProperty(
        {"Parts", &cRig::GetPartCount, &cRig::GetPart, &cRig::InsertPart, &cRig::RemovePart, &cRig::SwapParts});
    type.AddProperty(Keyed<&cRig::m_Glow>("Glow"));
    type.AddProperty(Keyed<&cRig::m_Blink>("Blink"));
    type.AddProperty(Keyed<&cRig::m_Alpha>("Alpha"));
    type.AddProperty(Keyed<&cRig::m_Frame>("Frame"));
    type.AddProperty(Keyed<&cRig::m_Scroll>("Scroll"));
    type.AddProperty(Keyed<&cRig::m_Path>("Path"));
}

void cRig::InsertPart(tRef<cNamedObject> part, int index)
{
    m_Parts.insert(index == cProperty::APPEND ? m_Parts.end() : m_Parts.begin() + index, std::move(part));
}

tRef<cRig> cRig::MakeFilled()
{
    tRef<cRig> rig = MakeRef<cRig>();
    rig->SetName("Main");
    rig->m_IsLit = true;
    rig->m_Count = 7;
    rig->m_Speed = 1.5f;
    rig->m_Size = {2, 0.25f};
    rig->m_Position = {1, 2, -3};
    rig->m_Tint = argb(128, 255, 0, 16);
    rig->m_Child = MakeNamed("child");
    rig->m_Fixed->SetName("fixed");
    rig->m_Parts = {MakeNamed("a"), MakeNamed("b")};
    rig->m_Glow = {.m_Keys = {{0, argb(1, 2, 3, 4)}}, .m_RandomRanges = {argb(5, 6, 7, 8)}};
    rig->m_Blink.m_Keys = {{0, true}};
    rig->m_Alpha = {.m_Keys = {{0, 0.5f}, {2, 1}}, .m_RandomRanges = {0.25f}, .m_IsSigned = true};
    rig->m_Frame.m_Keys = {{1, 9}};
    rig->m_Scroll.m_Keys = {{1, {2, 3}}};
    rig->m_Path = {.m_Keys = {{1, {2, 3, 4}}}, .m_RandomRanges = {{5, 6, 7}}};
    return rig;
}

tRef<cNamedObject> MakeNamed(const CString& name)
{
    tRef<cNamedObject> object = MakeRef<cNamedObject>();
    object->SetName(name);
    return object;
}
} // namespace Sample

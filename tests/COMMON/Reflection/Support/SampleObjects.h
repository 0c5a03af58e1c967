#pragma once

#include "COMMON/Reflection/NamedObject.h"
#include "COMMON/Reflection/Property.h"

namespace Sample
{
/// A reflected class with a property of every type.
class cRig : public cNamedObject
{
    DECLARE_CLASS(cRig, cNamedObject);
    static void DeclareProperties(cClass& type);

    /// The copy mode in which "Shared" is not cloned.
    static constexpr uint32_t SHARING_MODE = 2;

    /// One with a value in every property, and children.
    static tRef<cRig> MakeFilled();

    void Initialize() override { m_IsInitialized = true; }

    bool m_IsLit = false;
    int m_Count = 0;
    float m_Speed = 0;
    tVec2<float> m_Size;
    tVec3<float> m_Position;
    argb m_Tint;
    quat m_Turn;
    tRef<cNamedObject> m_Child;
    tRef<cNamedObject> m_Shared;
    tRef<cNamedObject> m_Fixed = MakeRef<cNamedObject>(); ///< Copied and read in place.
    std::vector<tRef<cNamedObject>> m_Parts;
    cKeyedArgb m_Glow;
    cKeyedBool m_Blink;
    cKeyedFloat m_Alpha;
    cKeyedInt m_Frame;
    cKeyedVec2 m_Scroll;
    cKeyedVec3 m_Path;
    bool m_IsInitialized = false;

private:
    template <auto Field> using tType = std::remove_reference_t<decltype(std::declval<cRig>().*Field)>;

    template <auto Field> tType<Field> Get() const { return this->*Field; }
    template <auto Field> void Set(tType<Field> value) { this->*Field = value; }
    template <auto Field> tType<Field>& Reach() { return this->*Field; }
    template <auto Field> static cProperty Plain(const char* name);
    template <auto Field> static cProperty Keyed(const char* name);

    int GetPartCount() const { return static_cast<int>(m_Parts.size()); }
    tRef<cNamedObject> GetPart(int index) const { return m_Parts[index]; }
    void InsertPart(tRef<cNamedObject> part, int index);
    void RemovePart(int index) { m_Parts.erase(m_Parts.begin() + index); }
    void SwapParts(int first, int second) { std::swap(m_Parts[first], m_Parts[second]); }
};

tRef<cNamedObject> MakeNamed(const CString& name);
} // namespace Sample

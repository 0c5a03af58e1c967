#pragma once

#include "COMMON/Datatypes/IndexedArray.h"
#include "COMMON/Factory/MemberTypes.h"

/// The saved members of one product class, its ancestors' included, in the order in which they are written.
///
///     void cShip::RegisterMembers(cMemberTable& members) const
///     {
///         cMobileEntity::RegisterMembers(members);
///         members.AddMember("Group", &cShip::m_Group);
///         members.AddMember<cShip>("Heading", [](cShip& ship) -> auto& { return ship.m_Course.m_Heading; });
///         members.AddCallback<&cShip::OnTargetLost>("OnTargetLost");
///     }
///
/// A member is a 32-bit integer or enumeration, a bool, a float, a CString, a vector of two or three floats, or a
/// pointer to a product; or it is a tArray or std::vector of one of these, or of uint8_t.
class cMemberTable
{
public:
    template <std::derived_from<cProduct> Class, class Value> void AddMember(const CString& name, Value Class::*member)
    {
        AddMember<Class>(name, [member](Class& product) -> Value& { return product.*member; });
    }

    /// For a value that lies deeper in the object. `place` returns a reference to it.
    template <std::derived_from<cProduct> Class, std::invocable<Class&> Place>
    void AddMember(const CString& name, Place place)
    {
        using cValue = std::remove_reference_t<std::invoke_result_t<Place, Class&>>;
        const auto inProduct = [place](cProduct& product) -> cValue& { return place(static_cast<Class&>(product)); };
        Add(std::make_unique<tMember<cValue>>(name, inProduct));
    }

    /// Names an event handler, so that subscriptions to it can be saved.
    template <auto Method> void AddCallback(const CString& name)
    {
        Add(std::make_unique<cMemberInfo>(name, cEventFunction::Of<Method>()));
    }

    /// A name that is saved without a value.
    void AddEmptyMember(const CString& name) { Add(std::make_unique<cMemberInfo>(name)); }

    /// The first of that name, or null. Case counts.
    const cMemberInfo* Find(std::string_view name) const;

    auto begin() const { return m_Members.begin(); }
    auto end() const { return m_Members.end(); }

private:
    void Add(std::unique_ptr<cMemberInfo> member);

    tNamedIndex<std::unique_ptr<cMemberInfo>> m_Members;
};

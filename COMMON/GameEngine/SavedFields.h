#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class cSavedRoot;

/// The members that a cSavedRoot saves, in the order in which it names them.
class cSavedFields
{
public:
    /// An object that is owned, and saved inside its owner.
    struct cEmbedded
    {
        cSavedRoot* m_Object;
        std::function<cSavedRoot*(bool exists)> m_Prepare; ///< Makes or drops it, ready for a load.
    };

    /// An object that is saved elsewhere, and here by its identifier.
    struct cReference
    {
        cSavedRoot* m_Object;
        std::function<void(cSavedRoot*)> m_Set;
    };

    using cMember = std::variant<int*, bool*, float*, CString*, tVec3<float>*, tVec2<float>*, cEmbedded, cReference>;

    struct cField
    {
        CString m_Name;
        cMember m_Member;
    };

    /// An int, bool, float, CString, or vector of two or three floats.
    template <class T> void Add(CString name, T& member) { m_Fields.push_back({std::move(name), &member}); }

    template <class T> void AddEmbedded(CString name, std::unique_ptr<T>& member)
    {
        const auto prepare = [&member](bool exists) {
            if (exists != (member != nullptr))
                member = exists ? std::make_unique<T>() : nullptr;
            return member.get();
        };
        m_Fields.push_back({std::move(name), cEmbedded{member.get(), prepare}});
    }

    /// An identifier that leads to an object of another class is loaded as null.
    template <class T> void AddReference(CString name, T*& member)
    {
        const auto set = [&member](cSavedRoot* object) { member = dynamic_cast<T*>(object); };
        m_Fields.push_back({std::move(name), cReference{member, set}});
    }

    auto begin() const { return m_Fields.begin(); }
    auto end() const { return m_Fields.end(); }

private:
    std::vector<cField> m_Fields;
};

#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"

/// A small family of products with every kind of member.
namespace Sample
{
class cTug;

enum class eDuty
{
    Idle,
    Towing,
};

class cVessel : public cProduct
{
    DECLARE_PRODUCT(cVessel, cProduct, 2);

    void OnHailed() { ++m_Crew; }
    void OnIgnored() { --m_Crew; }

    int m_Crew = 0;
    CString m_Name;
    cTug* m_Tug = nullptr;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};

class cTug : public cVessel
{
    DECLARE_PRODUCT(cTug, cVessel, 200);

    /// Gives every member but the pointers a value other than its first.
    void Fill();

    bool m_IsMoored = false;
    float m_Fuel = 0;
    tVec3<float> m_Position;
    struct
    {
        tVec2<float> m_Heading;
    } m_Course;
    eDuty m_Duty = eDuty::Idle;
    cRoot* m_Cargo = nullptr;
    tArray<int> m_Berths;
    tArray<bool> m_Lamps;
    std::vector<float> m_Tanks;
    tArray<CString> m_Ports;
    tArray<tVec3<float>> m_Route;
    tArray<tVec2<float>> m_Buoys;
    tArray<cVessel*> m_Towed;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};

class cBarge : public cVessel
{
    DECLARE_PRODUCT(cBarge, cVessel, 3);
};

class cBuoy : public cProduct
{
    DECLARE_PRODUCT(cBuoy, cProduct, 5);
};

void RegisterClasses();

/// A new product with an identifier.
template <class T> tProductPtr<T> Launch()
{
    tProductPtr<T> product(new T);
    product->AssignNewID();
    return product;
}
} // namespace Sample

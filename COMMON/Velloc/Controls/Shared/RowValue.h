#pragma once

#include "COMMON/System/Root.h"

/// What a screen keeps beside a line of a list box or an item of a menu: a number, or an object that the row does
/// not own. Whoever destroys the object refills the rows.
///
///     list.AddLine(ship.GetName(), &ship);
///     cShip* chosen = list.GetSelectedValue().GetObject<cShip>();
class cVellocRowValue
{
public:
    cVellocRowValue(int number = 0) : m_Number(number) {}
    cVellocRowValue(cRoot* object) : m_Object(object) {}

    /// 0 for an object.
    int GetNumber() const { return m_Number; }

    /// Null for a number, and for an object of another class.
    template <class T> T* GetObject() const { return dynamic_cast<T*>(m_Object); }

    /// Never looks at the object.
    bool operator==(const cVellocRowValue&) const = default;

private:
    int m_Number = 0;
    cRoot* m_Object = nullptr;
};

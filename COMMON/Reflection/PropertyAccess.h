#pragma once

#include "COMMON/Datatypes/Overloaded.h"
#include "COMMON/Math/Quat.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/KeyedValue.h"
#include "COMMON/Reflection/Object.h"

#include <functional>
#include <variant>

// The accessors of a cProperty, with the class that declares them forgotten.

template <class T> struct tValueAccess
{
    std::function<T(const cObject&)> m_Get;
    std::function<void(cObject&, const T&)> m_Set;
};

using cObjectAccess = tValueAccess<tRef<cObject>>;

struct cObjectListAccess
{
    std::function<int(const cObject&)> m_GetCount;
    std::function<tRef<cObject>(const cObject&, int)> m_GetAt;
    std::function<void(cObject&, const tRef<cObject>&, int)> m_Insert;
    std::function<void(cObject&, int)> m_RemoveAt;
    std::function<void(cObject&, int, int)> m_Fifth;
};

template <class T> struct tKeyedAccess
{
    std::function<tKeyedValue<T>&(cObject&)> m_Get;
};

/// In the order of ePropertyType.
using cPropertyAccess =
    std::variant<std::monostate, tValueAccess<CString>, tValueAccess<bool>, tValueAccess<int>, tValueAccess<float>,
                 tValueAccess<tVec2<float>>, tValueAccess<tVec3<float>>, tValueAccess<argb>, cObjectAccess,
                 cObjectListAccess, tValueAccess<quat>, tKeyedAccess<argb>, tKeyedAccess<bool>, tKeyedAccess<float>,
                 tKeyedAccess<int>, tKeyedAccess<tVec2<float>>, tKeyedAccess<tVec3<float>>>;

/// Turns a member function of `Class` into a function whose first argument is any cObject of that class.
template <class Class, class Function> auto OnObject(Function Class::*method)
{
    return [method]<class Object>(Object& object, const auto&... arguments) -> decltype(auto) {
        using cTarget = std::conditional_t<std::is_const_v<Object>, const Class, Class>;
        return (static_cast<cTarget&>(object).*method)(arguments...);
    };
}

/// The same for a member function that stores a `Held`. It is not called with an object of another class, which a
/// file may name.
template <class Held, class Method> auto OnObjectIfItFits(Method method)
{
    return [store = OnObject(method)](cObject& object, const tRef<cObject>& value, auto... rest) {
        const tRef<Held> held = dynamic_cast<Held*>(value.Get());
        if (held || !value)
            store(object, held, rest...);
    };
}

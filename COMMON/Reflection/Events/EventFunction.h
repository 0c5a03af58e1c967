#pragma once

#include "COMMON/Datatypes/Callback.h"
#include "COMMON/Reflection/Events/VellocUserInput.h"
#include "COMMON/System/Root.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

/// What a callback has to offer its function, which takes the one field that fits its parameter: nothing, an integer or
/// enumerator, a pointer to a cRoot of any class, or the user input.
struct cEventArgument
{
    int32_t m_Value = 0;
    cRoot* m_Object = nullptr;
    cVellocUserInput m_Input{};

    operator int32_t() const { return m_Value; }
    operator const cVellocUserInput&() const { return m_Input; }

    template <class Enumeration>
        requires std::is_enum_v<Enumeration>
    operator Enumeration() const
    {
        return static_cast<Enumeration>(m_Value);
    }

    template <std::derived_from<cRoot> Class> operator Class*() const { return static_cast<Class*>(m_Object); }
};

namespace Detail
{
template <class Class, class Result> void ParameterOf(Result (Class::*)());
template <class Class, class Result> void ParameterOf(Result (Class::*)() const);
template <class Class, class Result, class Parameter> Parameter ParameterOf(Result (Class::*)(Parameter));
template <class Class, class Result, class Parameter> Parameter ParameterOf(Result (Class::*)(Parameter) const);
} // namespace Detail

/// The type of a member function's one parameter; void if it has none.
template <auto Method> using tParameterOf = std::remove_cvref_t<decltype(Detail::ParameterOf(Method))>;

/// An event handler without its object, so that it can be compared, and saved by name. It is a member function of a
/// class derived from cRoot, which takes nothing or what cEventArgument offers, and returns an integer or nothing.
using cEventFunction = tMethod<int(const cEventArgument&), cRoot>;

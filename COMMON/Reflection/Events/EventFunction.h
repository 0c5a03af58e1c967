#pragma once

#include "COMMON/Datatypes/Callback.h"
#include "COMMON/Reflection/Events/VellocUserInput.h"
#include "COMMON/System/Root.h"

/// What a callback has to offer its function, which takes the one field that fits its parameter.
struct cEventArgument
{
    int32_t m_Value = 0;
    cRoot* m_Object = nullptr;
    cVellocUserInput m_Input{};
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
/// class derived from cRoot. It takes nothing, an integer or enumerator, a pointer to a cRoot of any class, or a
/// cVellocUserInput, and returns an integer or nothing.
class cEventFunction
{
public:
    cEventFunction() = default;

    template <auto Method> static cEventFunction Of() { return {MethodId<Method>(), Thunk<Method>}; }

    /// The target must be of the function's class. A function that returns nothing gives 0.
    int Call(cRoot& target, const cEventArgument& argument) const { return m_Thunk(target, argument); }

    cMethodId GetMethod() const { return m_Method; }

    explicit operator bool() const { return m_Thunk != nullptr; }
    bool operator==(const cEventFunction& other) const { return m_Method == other.m_Method; }

private:
    using cThunk = int (*)(cRoot&, const cEventArgument&);

    cEventFunction(cMethodId method, cThunk thunk) : m_Method(method), m_Thunk(thunk) {}

    template <auto Method> static auto Apply(tClassOfMethod<Method>& object, const cEventArgument& argument)
    {
        using cParameter = tParameterOf<Method>;
        if constexpr (std::is_void_v<cParameter>)
            return (object.*Method)();
        else if constexpr (std::is_same_v<cParameter, cVellocUserInput>)
            return (object.*Method)(argument.m_Input);
        else if constexpr (std::is_pointer_v<cParameter>)
            return (object.*Method)(static_cast<cParameter>(argument.m_Object));
        else
            return (object.*Method)(static_cast<cParameter>(argument.m_Value));
    }

    template <auto Method> static int Thunk(cRoot& target, const cEventArgument& argument)
    {
        auto& object = static_cast<tClassOfMethod<Method>&>(target);
        if constexpr (std::is_void_v<decltype(Apply<Method>(object, argument))>)
        {
            Apply<Method>(object, argument);
            return 0;
        }
        else
            return static_cast<int>(Apply<Method>(object, argument));
    }

    cMethodId m_Method = nullptr;
    cThunk m_Thunk = nullptr;
};

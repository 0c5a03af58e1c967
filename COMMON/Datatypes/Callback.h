#pragma once

#include <type_traits>
#include <utility>

/// Tells one member function from every other. Only equality means anything, and only within one run.
using cMethodId = const void*;

namespace Detail
{
template <auto Method> inline char methodTag;
template <class Class, class Function> Class ClassOfMethod(Function Class::*);
} // namespace Detail

template <auto Method> constexpr cMethodId MethodId()
{
    return &Detail::methodTag<Method>;
}

/// The class that declares a member function.
template <auto Method> using tClassOfMethod = decltype(Detail::ClassOfMethod(Method));

template <class Signature, class Target = void> class tMethod;

/// A member function without its object, which can be compared, and so found again or saved by name.
///
/// The function is given the arguments if it takes them, which it may do through conversions of their own, and
/// otherwise nothing. It may return nothing, which counts as `Result()`. Calls go through a pointer to `Target`, which
/// must point to the `Object` that `Of` was told of, the method's own class unless it was told otherwise. A void
/// `Target` takes a pointer of any type, so nothing checks that.
template <class Result, class... Args, class Target> class tMethod<Result(Args...), Target>
{
public:
    tMethod() = default;

    template <auto Method, class Object = tClassOfMethod<Method>> static tMethod Of()
    {
        return tMethod(MethodId<Method>(), Thunk<Method, Object>);
    }

    /// The method must not be empty.
    Result Call(Target* target, Args... arguments) const { return m_Thunk(target, std::forward<Args>(arguments)...); }

    cMethodId GetMethod() const { return m_Method; }

    explicit operator bool() const { return m_Thunk != nullptr; }
    bool operator==(const tMethod& other) const { return m_Method == other.m_Method; }

private:
    using cThunk = Result (*)(Target*, Args...);

    tMethod(cMethodId method, cThunk thunk) : m_Method(method), m_Thunk(thunk) {}

    template <auto Method, class Object> static decltype(auto) Apply(Object& object, [[maybe_unused]] Args... arguments)
    {
        if constexpr (std::is_invocable_v<decltype(Method), Object&, Args...>)
            return (object.*Method)(std::forward<Args>(arguments)...);
        else
            return (object.*Method)();
    }

    template <auto Method, class Object> static Result Thunk(Target* target, Args... arguments)
    {
        const auto call = [&]() -> decltype(auto) {
            return Apply<Method>(*static_cast<Object*>(target), std::forward<Args>(arguments)...);
        };

        if constexpr (std::is_void_v<Result> || std::is_void_v<decltype(call())>)
        {
            static_cast<void>(call());
            return Result();
        }
        else
            return static_cast<Result>(call());
    }

    cMethodId m_Method = nullptr;
    cThunk m_Thunk = nullptr;
};

/// What MakeCallback returns; it converts to any tCallback that fits.
template <auto Method, class Object> struct tBoundMethod
{
    Object* m_Object;
};

/// `MakeCallback<&cShip::Refresh>(this)`
template <auto Method, class Object> tBoundMethod<Method, Object> MakeCallback(Object* object)
{
    return {object};
}

template <class Signature, class Target = void> class tCallback;

/// A member function and the object to call it on, which it does not own. Unlike a std::function it can be compared,
/// and asked for its two halves, so a subscription can be found again or saved by name.
///
/// The member function is called as `tMethod` says. Name a base class as `Target` to accept only such objects, and to
/// get them back from GetTarget.
template <class Result, class... Args, class Target> class tCallback<Result(Args...), Target>
{
public:
    tCallback() = default;

    template <auto Method, class Object>
    tCallback(tBoundMethod<Method, Object> bound)
        : m_Target(static_cast<tCalled<Method, Object>*>(bound.m_Object)),
          m_Method(tMethod<Result(Args...), Target>::template Of<Method, tCalled<Method, Object>>())
    {
    }

    /// The callback must not be empty.
    Result operator()(Args... arguments) const { return m_Method.Call(m_Target, std::forward<Args>(arguments)...); }

    explicit operator bool() const { return static_cast<bool>(m_Method); }
    bool operator==(const tCallback& other) const = default;

    Target* GetTarget() const { return m_Target; }
    cMethodId GetMethod() const { return m_Method.GetMethod(); }

private:
    /// With no common base, the method's own class gives an object one address however it was pointed at.
    template <auto Method, class Object>
    using tCalled = std::conditional_t<std::is_void_v<Target>, tClassOfMethod<Method>, Object>;

    Target* m_Target = nullptr;
    tMethod<Result(Args...), Target> m_Method;
};

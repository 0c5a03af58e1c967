#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/Events/EventFunction.h"
#include "COMMON/Reflection/Object.h"

#include <cstdint>
#include <memory>

/// A subscription in a cEventHolder: what it waits for, and the member function that it then calls.
///
///     button.SetEvent(cEvent::Make<&cMenu::OnQuit>(EVENT_CLICK, this));
///     button.SetEvent(cEvent::Make<&cMenu::OnSlot>(EVENT_CLICK, this, slot));
class cEvent
{
public:
    class cCallBack;
    class cCallBackVoid;
    class cCallBackDWord;
    class cCallBackRoot;
    class cCallBackObject;
    class cCallBackUserInput;

    /// As the parameter of an event or of a firing, matches every parameter of the other. So does any negative one.
    static constexpr int ANY_PARAM = -1;

    cEvent(int id, std::unique_ptr<cCallBack> callBack);
    ~cEvent();

    /// For a handler that takes nothing, a cVellocUserInput, or a pointer to the cObject that comes with a firing.
    template <auto Method> static std::unique_ptr<cEvent> Make(int id, tClassOfMethod<Method>* target);

    /// For a handler that is given an integer, an enumerator or a pointer to a cRoot, which the event keeps for it.
    template <auto Method>
    static std::unique_ptr<cEvent> Make(int id, tClassOfMethod<Method>* target, tParameterOf<Method> argument);

    /// Whether the firing that began as the holder's round `round` calls it with these.
    bool IsDue(int id, int param, uint64_t round) const;

    /// Whether it calls that function on that object.
    bool Calls(const cRoot* target, cEventFunction function) const;

    int m_ID; ///< Its meaning is up to the holder's owner.
    int m_Param = ANY_PARAM;
    bool m_Removed = false; ///< It is never called again, and goes with the holder's next purge.
    /// The holder's count of firings begun when it was added during one, else 0. A firing passes over what was added
    /// since it began, and a firing nested in it reaches what was added before the nested one began.
    uint64_t m_AddedInRound = 0;
    std::unique_ptr<cCallBack> m_CallBack;
};

/// A function and the object to call it on, which it does not own. The kinds differ in what they pass.
class cEvent::cCallBack : public cObject
{
    DECLARE_CLASS(cEvent::cCallBack, cObject);

    explicit cCallBack(cRoot* target = nullptr, cEventFunction function = {}) : m_Target(target), m_Function(function)
    {
    }

    /// Returns the function's result. Does nothing while the target or the function is missing.
    virtual int Invoke() { return 0; }

    cEventFunction GetFunction() const { return m_Function; }
    cMethodId GetFunctionAddress() const { return m_Function.GetMethod(); }
    void SetFunction(cEventFunction function) { m_Function = function; }

    CString m_Name; ///< The function's name in a saved game, while that is being loaded.
    cVellocUserInput m_Input;
    cRoot* m_Target;

protected:
    /// The function may destroy this callback.
    int Call(const cEventArgument& argument) const;

private:
    cEventFunction m_Function;
};

class cEvent::cCallBackVoid : public cCallBack
{
    DECLARE_KIND(cCallBackVoid, cRoot);
    DECLARE_CLASS(cEvent::cCallBackVoid, cCallBack);

    using cCallBack::cCallBack;
    int Invoke() override { return Call({}); }
};

class cEvent::cCallBackDWord : public cCallBack
{
    DECLARE_KIND(cCallBackDWord, cRoot);
    DECLARE_CLASS(cEvent::cCallBackDWord, cCallBack);

    explicit cCallBackDWord(cRoot* target = nullptr, cEventFunction function = {}, int32_t argument = 0)
        : cCallBack(target, function), m_Arg(argument)
    {
    }

    int Invoke() override { return Call({.m_Value = m_Arg}); }

    int32_t m_Arg;
};

class cEvent::cCallBackRoot : public cCallBack
{
    DECLARE_KIND(cCallBackRoot, cRoot);
    DECLARE_CLASS(cEvent::cCallBackRoot, cCallBack);

    explicit cCallBackRoot(cRoot* target = nullptr, cEventFunction function = {}, cRoot* argument = nullptr)
        : cCallBack(target, function), m_Arg(argument)
    {
    }

    int Invoke() override { return Call({.m_Object = m_Arg}); }

    cRoot* m_Arg; ///< Not owned.
};

/// Passes the object that comes with the call, or null.
class cEvent::cCallBackObject : public cCallBack
{
    DECLARE_KIND(cCallBackObject, cRoot);
    DECLARE_CLASS(cEvent::cCallBackObject, cCallBack);

    using cCallBack::cCallBack;
    int Invoke() override { return Invoke(nullptr); }
    int Invoke(cObject* argument) { return Call({.m_Object = argument}); }
};

/// Passes a copy of m_Input.
class cEvent::cCallBackUserInput : public cCallBack
{
    DECLARE_KIND(cCallBackUserInput, cRoot);
    DECLARE_CLASS(cEvent::cCallBackUserInput, cCallBack);

    using cCallBack::cCallBack;
    int Invoke() override { return Call({.m_Input = m_Input}); }
};

template <auto Method> std::unique_ptr<cEvent> cEvent::Make(int id, tClassOfMethod<Method>* target)
{
    using cParameter = tParameterOf<Method>;
    constexpr bool takesNothing = std::is_void_v<cParameter>;
    constexpr bool takesInput = std::is_same_v<cParameter, cVellocUserInput>;
    static_assert(takesNothing || takesInput || std::is_convertible_v<cParameter, const cObject*>,
                  "This handler needs an argument");

    using cKind = std::conditional_t<takesNothing, cCallBackVoid,
                                     std::conditional_t<takesInput, cCallBackUserInput, cCallBackObject>>;
    return std::make_unique<cEvent>(id, std::make_unique<cKind>(target, cEventFunction::Of<Method>()));
}

template <auto Method>
std::unique_ptr<cEvent> cEvent::Make(int id, tClassOfMethod<Method>* target, tParameterOf<Method> argument)
{
    using cKind = std::conditional_t<std::is_pointer_v<decltype(argument)>, cCallBackRoot, cCallBackDWord>;
    const auto kept = static_cast<decltype(cKind::m_Arg)>(argument);
    return std::make_unique<cEvent>(id, std::make_unique<cKind>(target, cEventFunction::Of<Method>(), kept));
}

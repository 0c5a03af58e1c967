#pragma once

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/Vec3.h"
#include "game/Script/ScriptCommand.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <utility>

/// Which form of a command runs: a call inside an expression, or a command element of the script. Some commands
/// differ between the two in what they log, where they look or what they set.
enum class eScriptForm
{
    Function,
    Statement
};

namespace ScriptForms
{
/// A value of a command: a text, a number, a number without its fraction, a flag or a vector.
template <class T>
concept cValueType = std::is_same_v<T, CString> || std::is_same_v<T, float> || std::is_same_v<T, int> ||
                     std::is_same_v<T, bool> || std::is_same_v<T, tVec3<float>>;

template <cValueType T> constexpr eScriptType TypeOf()
{
    if constexpr (std::is_same_v<T, CString>)
        return eScriptType::String;
    else if constexpr (std::is_same_v<T, bool>)
        return eScriptType::Bool;
    else if constexpr (std::is_same_v<T, tVec3<float>>)
        return eScriptType::Vector;
    else
        return eScriptType::Number;
}

/// An argument of the function form by the type that the signature gave it. A number wanted whole loses its fraction
/// (FloatToInt: towards zero, not-a-number 0, held within the range); others are taken as CommandNumber takes them.
template <cValueType T> T ArgumentAs(const cScriptValue& value)
{
    if constexpr (std::is_same_v<T, CString>)
        return value.GetString();
    else if constexpr (std::is_same_v<T, bool>)
        return value.GetBool();
    else if constexpr (std::is_same_v<T, tVec3<float>>)
        return CommandVector(value.GetVector());
    else if constexpr (std::is_same_v<T, int>)
        return FloatToInt(value.GetNumber());
    else
        return CommandNumber(value.GetNumber());
}
/// Gives a function form its answer; a whole number becomes a number.
template <cValueType T> void SetAnswer(cScriptValue& result, const T& answer)
{
    if constexpr (std::is_same_v<T, tVec3<float>>)
        result.SetVector(answer);
    else if constexpr (std::is_same_v<T, int>)
        result = static_cast<float>(answer);
    else
        result = answer;
}

/// A text given as a template argument: a command's name, or a parameter's.
template <size_t N> struct tTemplateText
{
    /// Not explicit: the template argument is written as the literal.
    // NOLINTNEXTLINE(google-explicit-constructor)
    constexpr tTemplateText(const char (&text)[N]) { std::copy_n(text, N, m_Text); }
    char m_Text[N];
};
} // namespace ScriptForms

/// The shape of most commands: both forms take the same values, the function form's arguments in the order of the
/// statement's parameter names, and one Run does the work.
///
///     class cScriptSetMusicLevel : public tScriptForms<cScriptSetMusicLevel, int>
///     {
///     public:
///         static constexpr auto NAME = "SETMUSICLEVEL";
///         static constexpr std::array<std::string_view, 1> PARAMETERS = {"level"};
///         using tScriptForms::tScriptForms;
///
///         static cValues Defaults() { return {1}; }
///         void Run(const cValues& values, eScriptForm form);
///     };
///
///     <command name="SETMUSICLEVEL" level="2"/>     SETMUSICLEVEL(2)
///
/// A parameter that the statement leaves out takes its value from the command's static `Defaults()` where it has one,
/// else the type's own (empty, 0, false, the zero vector). Names match in any case, the later of two wins, and a name
/// that is not the command's is skipped unevaluated. The statement evaluates all its parameters before Run, so a bad
/// expression, which throws, leaves before anything has changed. Run may answer a bool, which the function form
/// returns; the evaluator has already checked the arguments' number and types against the signature.
template <class Command, ScriptForms::cValueType... Types> class tScriptForms : public cScriptCommand
{
public:
    using cValues = std::tuple<Types...>;

    explicit tScriptForms(CScriptFunctions& registry)
        : cScriptCommand(registry, Command::NAME, {eScriptType::None, ScriptForms::TypeOf<Types>()...})
    {
        static_assert(Command::PARAMETERS.size() == sizeof...(Types), "a parameter name for each value");
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&) override
    {
        if (arguments.size() < sizeof...(Types))
            return false;
        return Call(FromArguments(arguments, std::index_sequence_for<Types...>()), eScriptForm::Function);
    }

    void Execute(const cScriptParameters& parameters) override
    {
        cValues values = StartValues();
        ReadInto(parameters, values, std::index_sequence_for<Types...>());
        Call(values, eScriptForm::Statement);
    }

private:
    static cValues StartValues()
    {
        if constexpr (requires { Command::Defaults(); })
            return Command::Defaults();
        else
            return cValues{};
    }

    template <size_t... I>
    static cValues FromArguments([[maybe_unused]] std::span<const cScriptValue> arguments, std::index_sequence<I...>)
    {
        return cValues{ScriptForms::ArgumentAs<Types>(arguments[I])...};
    }

    template <size_t... I>
    void ReadInto([[maybe_unused]] const cScriptParameters& parameters, [[maybe_unused]] cValues& values,
                  std::index_sequence<I...>) const
    {
        ReadParameters(parameters, {cParameterSlot(Command::PARAMETERS[I], std::get<I>(values))...});
    }

    bool Call(const cValues& values, eScriptForm form)
    {
        Command& command = static_cast<Command&>(*this);
        if constexpr (std::is_same_v<decltype(command.Run(values, form)), bool>)
            return command.Run(values, form);
        else
        {
            command.Run(values, form);
            return true;
        }
    }
};

/// The shape of a command that answers a value: the function form gives Run's answer, of type Result, and the
/// statement form does nothing. A command with `PARAMETERS` (and `Defaults()`) has its statement evaluate them and
/// then stop, so that what those expressions call still runs.
///
///     class cScriptDistancePos : public tScriptQuery<cScriptDistancePos, float, tVec3<float>, tVec3<float>>
///     {
///     public:
///         static constexpr auto NAME = "DISTANCEPOS";
///         static constexpr std::array<std::string_view, 2> PARAMETERS = {"source", "target"};
///         using tScriptQuery::tScriptQuery;
///
///         static float Run(const cValues& values);
///     };
///
/// A query whose statement does nothing at all is simpler as a tScriptAnswer.
template <class Command, ScriptForms::cValueType Result, ScriptForms::cValueType... Types>
class tScriptQuery : public cScriptCommand
{
public:
    using cValues = std::tuple<Types...>;

    explicit tScriptQuery(CScriptFunctions& registry)
        : cScriptCommand(registry, Command::NAME, {ScriptForms::TypeOf<Result>(), ScriptForms::TypeOf<Types>()...})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override
    {
        if (arguments.size() < sizeof...(Types))
            return false;
        ScriptForms::SetAnswer<Result>(
            result, static_cast<Command&>(*this).Run(FromArguments(arguments, std::index_sequence_for<Types...>())));
        return true;
    }

    void Execute(const cScriptParameters& parameters) override
    {
        if constexpr (requires { Command::PARAMETERS; })
        {
            cValues values{};
            ReadInto(parameters, values, std::index_sequence_for<Types...>());
        }
    }

private:
    template <size_t... I>
    static cValues FromArguments([[maybe_unused]] std::span<const cScriptValue> arguments, std::index_sequence<I...>)
    {
        return cValues{ScriptForms::ArgumentAs<Types>(arguments[I])...};
    }

    template <size_t... I>
    void ReadInto([[maybe_unused]] const cScriptParameters& parameters, [[maybe_unused]] cValues& values,
                  std::index_sequence<I...>) const
    {
        if constexpr (requires { Command::PARAMETERS; })
            ReadParameters(parameters, {cParameterSlot(Command::PARAMETERS[I], std::get<I>(values))...});
    }
};

/// The shape of a command whose function form answers with one function of its arguments and whose statement does
/// nothing. The signature is the function's: each argument and the answer a text, a number (a number wanted whole
/// where it takes an int, as above), a flag or a vector.
///
///     float CountAllColonies(const CString& empire);
///     using cScriptGetAllColonies = tScriptAnswer<"GETALLCOLONIES", CountAllColonies>;
template <ScriptForms::tTemplateText Name, auto Answer> class tScriptAnswer;

template <ScriptForms::tTemplateText Name, class Result, class... Arguments, Result (*Answer)(Arguments...)>
class tScriptAnswer<Name, Answer> : public cScriptCommand
{
public:
    static constexpr const char* NAME = Name.m_Text;

    explicit tScriptAnswer(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME,
                         {ScriptForms::TypeOf<Result>(), ScriptForms::TypeOf<std::remove_cvref_t<Arguments>>()...})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override
    {
        if (arguments.size() < sizeof...(Arguments))
            return false;
        ScriptForms::SetAnswer<Result>(result, Call(arguments, std::index_sequence_for<Arguments...>()));
        return true;
    }

private:
    template <size_t... I>
    static Result Call([[maybe_unused]] std::span<const cScriptValue> arguments, std::index_sequence<I...>)
    {
        return Answer(ScriptForms::ArgumentAs<std::remove_cvref_t<Arguments>>(arguments[I])...);
    }
};

/// The shape of a command whose two forms do one thing: a function of the form that runs and of the values, the
/// function form's arguments in the order of the statement's parameter names, which follow it. The statement takes
/// what it leaves out as tScriptForms does.
///
///     void SetPlanetSurface(eScriptForm form, const CString& planet, const CString& surface);
///     using cScriptSetPlanetSurface =
///         tScriptAction<"SETPLANETSURFACE", PlanetActions::SetPlanetSurface, "planetid", "surface">;
template <ScriptForms::tTemplateText Name, auto Action, ScriptForms::tTemplateText... Parameters> class tScriptAction;

template <ScriptForms::tTemplateText Name, class... Arguments, void (*Action)(eScriptForm, Arguments...),
          ScriptForms::tTemplateText... Parameters>
class tScriptAction<Name, Action, Parameters...>
    : public tScriptForms<tScriptAction<Name, Action, Parameters...>, std::remove_cvref_t<Arguments>...>
{
public:
    static constexpr const char* NAME = Name.m_Text;
    static constexpr std::array<std::string_view, sizeof...(Parameters)> PARAMETERS = {
        std::string_view(Parameters.m_Text)...};
    using tScriptForms<tScriptAction, std::remove_cvref_t<Arguments>...>::tScriptForms;

    void Run(const typename tScriptAction::cValues& values, eScriptForm form)
    {
        std::apply([form](const auto&... value) { Action(form, value...); }, values);
    }
};

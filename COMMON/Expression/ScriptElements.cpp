#include "COMMON/Expression/ScriptElements.h"

#include "COMMON/Datatypes/StringHelper.h"

namespace
{
constexpr std::string_view NAMES[] = {"Script",
                                      "Stepthru",
                                      "Command",
                                      "Commands",
                                      "Parameter",
                                      "Parameters",
                                      "Condition",
                                      "Conditions",
                                      "Include",
                                      "RunScript",
                                      "CallScript",
                                      "Return",
                                      "Select",
                                      "Switch",
                                      "OnDeath",
                                      "InitVariables",
                                      "OnJumpToSignaller",
                                      "OnJumpStart",
                                      "OnJumpEnd",
                                      "OnDestinationReached",
                                      "OnProductionFinished",
                                      "OnKeyPressed",
                                      "InitUnitScript",
                                      "OnAbortAnim",
                                      "ExpressionPlusZ",
                                      "ExpressionMinusZ",
                                      "ExpressionMultiple",
                                      "ExpressionDivide",
                                      "ExpressionEq",
                                      "ExpressionEqLt",
                                      "ExpressionEqGr",
                                      "ExpressionLt",
                                      "ExpressionGr",
                                      "ExpressionAnd",
                                      "ExpressionOr",
                                      "ExpressionNot",
                                      "ExpressionConst",
                                      "ExpressionVariable",
                                      "ExpressionFunction",
                                      "If"};

constexpr auto FIRST_RESERVED = static_cast<size_t>(eScriptElement::ExpressionPlusZ);
static_assert(std::size(NAMES) == static_cast<size_t>(eScriptElement::If) + 1);
} // namespace

std::string_view ScriptElementName(eScriptElement element)
{
    const auto index = static_cast<size_t>(element);
    return index < std::size(NAMES) ? NAMES[index] : std::string_view();
}

std::optional<eScriptElement> FindScriptElement(std::string_view name)
{
    for (size_t index = 0; index < FIRST_RESERVED; ++index)
    {
        if (StringEqualsNoCase(name, NAMES[index]))
            return static_cast<eScriptElement>(index);
    }
    return std::nullopt;
}

bool BuildsNoNode(eScriptElement element)
{
    using enum eScriptElement;
    return element == Script || element == Stepthru || element == Parameter || element == Parameters ||
           element == Conditions;
}

bool IsLeafStatement(eScriptElement element)
{
    using enum eScriptElement;
    return element == Command || element == RunScript || element == CallScript || element == Return ||
           element == InitUnitScript;
}

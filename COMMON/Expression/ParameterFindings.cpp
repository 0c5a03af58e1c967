#include "COMMON/Expression/ParameterFindings.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>

namespace
{
struct cNeeded
{
    std::string_view m_Command;
    std::string_view m_Parameter;
};

// Each of these is a number whose default, 0, gives nothing, takes all or sets nothing up.
constexpr cNeeded NEEDED[] = {
    {"ADDHEROXP", "xpamount"},
    {"ADDMONEY", "value"},
    {"ADDPOPULATION", "value"},
    {"ADDRESEARCHPOINTS", "points"},
    {"ADDXP", "xp"},
    {"CHEATRESEARCHINVENTIONS", "points"},
    {"SETMONEY", "value"},
    {"SETPOPULATION", "value"},
    {"SETRESEARCHPOINTS", "value"},
};

bool Names(const cScriptParameters& parameters, std::string_view name)
{
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        if (StringEqualsNoCase(parameters.Peek(index), name))
            return true;
    }
    return false;
}
} // namespace

CString ParameterFindings::NoSuchParameters(const CString& command, const cScriptParameters& parameters,
                                            std::span<const int> names)
{
    CString message =
        CStringFormat("%s takes no parameter '%s'", command, StringToLower(parameters.Peek(names.front())));
    if (names.size() > 1)
        message += CStringFormat(", nor %d more of the %d given", static_cast<int>(names.size() - 1),
                                 parameters.GetCount() / 2);
    return message + "; it is left out";
}

std::optional<CString> ParameterFindings::TellMissingParameter(const CString& command,
                                                               const cScriptParameters& parameters)
{
    const auto row = std::ranges::find_if(
        NEEDED, [&command](const cNeeded& needed) { return StringEqualsNoCase(needed.m_Command, command.View()); });
    if (row == std::end(NEEDED) || Names(parameters, row->m_Parameter))
        return std::nullopt;
    return CStringFormat("%s is given no parameter '%s', which it needs; it runs with 0 for it", command,
                         CString(row->m_Parameter));
}

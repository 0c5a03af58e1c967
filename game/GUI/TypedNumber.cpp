#include "game/GUI/TypedNumber.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <limits>

CString WhyNotANumber(std::string_view text)
{
    const CString quoted = "\"" + CString(text) + "\"";
    switch (ReadWholeFloat(text).m_Kind)
    {
    case eFloatText::Number:
        return {};
    case eFloatText::NotDecimal:
        return quoted + " is not a decimal number";
    case eFloatText::TooLarge:
        return quoted + CStringFormat(" is too large: a number is at most %g", std::numeric_limits<float>::max());
    case eFloatText::NotANumber:
        break;
    }
    return quoted + " is not a number";
}

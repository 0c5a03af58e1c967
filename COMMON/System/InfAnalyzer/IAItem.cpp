#include "COMMON/System/InfAnalyzer/IAItem.h"

const cIAValue& cIAItem::GetMissingValue()
{
    static const cIAValue missing("");
    return missing;
}

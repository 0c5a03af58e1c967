#include "COMMON/Factory/MemberTypes.h"

#include "COMMON/Factory/Product.h"
#include "COMMON/System/Logs.h"

void WarnOfWrongTargetClass(const cMemberInfo& member, const cProduct& target)
{
    LogWarning(CStringFormat("Member %s cannot refer to a product of class %d", member.GetName(), target.GetClassID()));
}

CString TargetText(const cRoot* target)
{
    if (!target)
        return {};
    const auto* product = KindCast<cProduct>(target);
    return product ? product->GetDumpName() : CString("?");
}

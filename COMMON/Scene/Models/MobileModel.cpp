#include "COMMON/Scene/Models/MobileModel.h"

void cMobileModel::CreateKindBase(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseMobileModel>(name));
}

#include "COMMON/Scene/Models/StaticModel.h"

void cStaticModel::CreateKindBase(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseStaticModel>(name));
}

#include "COMMON/Scene/Meshes/Static3dObject.h"

cStatic3dObject::cStatic3dObject(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseStatic3dObject>(name));
}

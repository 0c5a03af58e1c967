#include "COMMON/Scene/Models/DefinitionKinds.h"

#include "COMMON/Scene/Meshes/BaseMorphed3dObject.h"
#include "COMMON/Scene/Meshes/BaseSkined3dObject.h"
#include "COMMON/Scene/Meshes/Dynamic3dObject.h"
#include "COMMON/Scene/Meshes/Static3dObject.h"
#include "COMMON/Scene/Models/Bone.h"
#include "COMMON/Scene/Models/Dummy.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/Scene/Models/StaticModel.h"

tRef<cBase3dNode> CreateBaseOfKind(const CString& name, eDefinitionKind kind)
{
    switch (kind)
    {
    case eDefinitionKind::StaticObject:
        return MakeRef<cBaseStatic3dObject>(name);
    case eDefinitionKind::DynamicObject:
        return MakeRef<cBaseDynamic3dObject>(name);
    case eDefinitionKind::SkinnedObject:
        return MakeRef<cBaseSkined3dObject>(name);
    case eDefinitionKind::MorphedObject:
        return MakeRef<cBaseMorphed3dObject>(name);
    case eDefinitionKind::Bone:
        return MakeRef<cBaseBone>(name);
    case eDefinitionKind::Dummy:
        return MakeRef<cBaseDummy>(name);
    case eDefinitionKind::StaticModel:
        return MakeRef<cBaseStaticModel>(name);
    case eDefinitionKind::MobileModel:
        return MakeRef<cBaseMobileModel>(name);
    case eDefinitionKind::DynamicModel:
        return MakeRef<cBaseDynamicModel>(name);
    }
    return nullptr;
}

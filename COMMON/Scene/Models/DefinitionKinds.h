#pragma once

#include "COMMON/Scene/Nodes/Base3dNode.h"

enum class eDefinitionKind
{
    StaticObject = 0,
    DynamicObject,
    SkinnedObject,
    MorphedObject,
    Bone,
    Dummy,
    StaticModel,
    MobileModel,
    DynamicModel
};

/// An empty definition with that name; null for a number that is no kind.
tRef<cBase3dNode> CreateBaseOfKind(const CString& name, eDefinitionKind kind);

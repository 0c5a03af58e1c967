#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

class c3dObject;
class cIASection;
class cModel;
class cScene;
class cVellocSpanBuffer;

/// The meshes of a screen's model on which a control can be hit, from its "MouseAreaObjects" item.
class cVellocMouseObjects
{
public:
    cVellocMouseObjects() = default;

    /// The model may be null, and must outlive every AddToSpanBuffer.
    cVellocMouseObjects(const cIASection& block, int identifier, cModel* model);

    /// Ignores a name that belongs to no mesh of the model.
    void AddObject(const CString& name, cModel* model);

    void AddToSpanBuffer(cVellocSpanBuffer& buffer) const;

private:
    cScene* m_Scene = nullptr;
    std::vector<c3dObject*> m_Objects;
    int m_Identifier = -1;
};

#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Scene/Nodes/Base3dRoot.h"

#include <vector>

/// The definition of a lens flare. docs/formats/flares.md describes the files.
class cBaseFlare : public cBase3dRoot
{
    DECLARE_KIND(cBaseFlare, cBase3dRoot);

    using cBase3dRoot::cBase3dRoot;

    struct cQuad
    {
        tRef<cMaterial> m_Material;
        float m_Size = 1; ///< Times the flare's radius.
        argb m_Color = ArgbWhite;
        float m_Offset = 0; ///< 0 at the source, 1 at the centre of the view.
        bool m_ZTest = false;
    };

    std::unique_ptr<c3dRoot> CreateInstance() const override;

    /// Replaces the quads, and takes the path's last component as the name. Throws a cException that names the file,
    /// and then changes nothing.
    void Load(const CString& path);

    std::vector<cQuad> m_Quads;
    tVec3<float> m_Position;
    float m_Distance = 0; ///< The radius as authored.
};

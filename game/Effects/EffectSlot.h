#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

class cBaseEffect;

/// An anchor as a type's file describes it.
struct cEffectSlotAnchor
{
    enum class eKind
    {
        Node,
        Model,
        World,
        Entity
    };

    eKind m_kind = eKind::Model;
    CString m_name; ///< Of the node or the entity.
    tVec3<float> m_position;
};

/// An effect that the entities of a type can play, and what each running copy of it begins with.
struct cEffectSlot
{
    /// Loads it at the first call, and throws what that does.
    cBaseEffect& GetDefinition();

    CString m_key;
    CString m_effectFile;
    CString m_subObject;
    bool m_preload = false; ///< The running effect is made, but not started, with its entity.

    tArray<float> m_values;
    tArray<tVec3<float>> m_vectors;
    tArray<argb> m_colors;
    tArray<CString> m_strings;
    tArray<cEffectSlotAnchor> m_anchors;

    cBaseEffect* m_definition = nullptr;
};

#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec3.h"
#include "game/Entities/Core/BaseOwnedEntity.h"

#include <memory>
#include <vector>

class cBaseEffectServer;
class cBasePod;
class cImage3d;

/// How an entity of a type shows on the star map.
enum eIconMode : int
{
    IconModeNone = 0,
    IconModeIcon = 1,
    IconModeHideInZoom = 2,
    IconModeShowInMap = 3,    ///< Its model is shown only in the map mode.
    IconModeIconShowInMap = 4 ///< An icon, and the model only in the map mode.
};

/// The type definition of everything in space: its model, hit points and experience value, map and selection flags,
/// icon, ambient light, effect slots, a carrier's drone controller, and the pods that every entity of the type gets.
class cBaseSpaceEntity : public cBaseOwnedEntity
{
public:
    DECLARE_KIND(cBaseSpaceEntity, cBaseOwnedEntity);

    cBaseSpaceEntity();
    ~cBaseSpaceEntity() override;

    /// "Selectable", "Obstacle", "MaxHP", "XPAmount", "Attackable" and "Class" are required. The pods come from the
    /// sub-sections of every sub-section named exactly "Hull" (case counts there), in file order.
    void ReadParameters(const cIASection& section) override;

    /// The first pod description whose "ID" is exactly that; null if there is none.
    const cBasePod* FindPodDescription(const CString& id) const;

    CString m_Model;
    float m_LodBias = 1.0f;
    bool m_AutoRotation = false;
    float m_RotateSpeed = 0.0f; ///< Radians a second; the file gives degrees.
    tVec3<float> m_RotateAxis{0, 0, 0};
    float m_RangeFactor = 1.0f; ///< The three hull factors are never negative.
    float m_HitFactor = 1.0f;
    float m_HitFactorForKill = 1.0f;
    bool m_Selectable = false;
    bool m_Obstacle = false; ///< Plain space objects of the type join their solar system's obstacle list.
    bool m_NameOnMap = true;
    CString m_Class;
    float m_MaxHP = 0.0f;
    float m_XPAmount = 0.0f;
    std::unique_ptr<cBaseProduct> m_DroneController; ///< The drone controller's definition; only a carrier has one.
    eIconMode m_IconMode = IconModeNone;
    CString m_Icon;
    tRef<cImage3d> m_IconImage;
    bool m_Attackable = false;
    bool m_IsSigned = false;
    bool m_NameInSmallInfo = false;
    argb m_AmbientColor{0};
    float m_AmbientRadiusMultiplier = 3.0f;                   ///< Of the entity's size.
    std::vector<std::unique_ptr<cBasePod>> m_PodDescriptions; ///< In file order.
    std::unique_ptr<cBaseEffectServer> m_EffectDefinitions;

private:
    void ReadIcon(const cIASection& section);
    static tRef<cImage3d> LoadIcon(const CString& fileName);
    void ReadHulls(const cIASection& section);
};

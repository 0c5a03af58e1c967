#include "game/Entities/Core/BaseSpaceEntity.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Pods/BasePod.h"

#include <algorithm>

namespace
{
// The icon is a square of tiles of this side, in the format that its file has.
constexpr int ICON_TILE_SIDE = 16;

bool IsOne(const cIAItem* item)
{
    return item && item->GetInt() == 1;
}

std::vector<CString> ReadTexts(const cIAItem& item)
{
    std::vector<CString> texts;
    for (const cIAValue& value : item)
        texts.push_back(value.As<CString>());
    return texts;
}
} // namespace

cBaseSpaceEntity::cBaseSpaceEntity() = default;

cBaseSpaceEntity::~cBaseSpaceEntity() = default;

void cBaseSpaceEntity::ReadParameters(const cIASection& section)
{
    cBaseOwnedEntity::ReadParameters(section);
    m_Model.Empty();
    section.Read("Model", m_Model);
    section.Read("LodBias", m_LodBias);
    if (const cIASection* rotation = section.GetSection("AutoRotation"))
    {
        m_AutoRotation = true;
        m_RotateSpeed = rotation->GetFloat("RotateSpeed", 0) * Pi / 180.0f;
        if (const cIAItem* axis = rotation->GetItem("RotateAxis"))
            m_RotateAxis = {axis->GetFloat(0), axis->GetFloat(1), axis->GetFloat(2)};
    }
    m_Selectable = section.RequireItem("Selectable").GetBool();
    m_Obstacle = section.RequireItem("Obstacle").GetBool();
    if (const cIAItem* nameOnMap = section.GetItem("NameOnMap"))
        m_NameOnMap = nameOnMap->GetBool();
    m_MaxHP = section.RequireItem("MaxHP").GetFloat();
    m_XPAmount = section.RequireItem("XPAmount").GetFloat();
    m_EffectDefinitions = std::make_unique<cBaseEffectServer>(section);
    m_Attackable = section.RequireItem("Attackable").GetBool();
    if (const cIASection* drones = section.GetSection("DroneController"))
    {
        constexpr int DRONE_CONTROLLER_CLASS_ID = 102;
        m_DroneController = cFactory::Get().NewBase(DRONE_CONTROLLER_CLASS_ID);
        m_DroneController->ReadParameters(*drones);
    }
    ReadIcon(section);
    if (const cIAItem* colour = section.GetItem("AmbientColor"))
        m_AmbientColor = argb(0, colour->GetInt(0), colour->GetInt(1), colour->GetInt(2));
    else
        m_AmbientColor = argb(0);
    m_AmbientRadiusMultiplier = section.GetFloat("AmbientRadiusMultiplier", 3.0f);
    if (IsOne(section.GetItem("IsSigned")))
        m_IsSigned = true;
    m_NameInSmallInfo = IsOne(section.GetItem("NameInSmallInfo"));
    m_Class = section.RequireItem("Class").GetString();
    ReadHulls(section);
}

void cBaseSpaceEntity::ReadIcon(const cIASection& section)
{
    m_IconMode = IconModeNone;
    m_IconImage = nullptr;
    if (const cIAItem* icon = section.GetItem("Icon"))
    {
        m_IconMode = IconModeIcon;
        m_Icon = icon->GetString();
        m_IconImage = LoadIcon(m_Icon);
        if (IsOne(section.GetItem("ShowInMapMode")))
            m_IconMode = IconModeIconShowInMap;
    }
    else if (const cIAItem* hide = section.GetItem("HideInZoomMode"))
    {
        // The key's presence alone keeps the map mode out, whatever its value.
        if (hide->GetInt() == 1)
            m_IconMode = IconModeHideInZoom;
    }
    else if (IsOne(section.GetItem("ShowInMapMode")))
        m_IconMode = IconModeShowInMap;
}

tRef<cImage3d> cBaseSpaceEntity::LoadIcon(const CString& fileName)
{
    try
    {
        return cImage3dServer::Get().GetImage(fileName, ICON_TILE_SIDE, ICON_TILE_SIDE);
    }
    catch (const std::exception&)
    {
        // A type whose icon is missing is still a type; the map shows it without one.
        return nullptr;
    }
}

void cBaseSpaceEntity::ReadHulls(const cIASection& section)
{
    std::vector<CString> podTypes;
    std::vector<CString> weaponTypes;
    for (const cIASection& hull : section.GetSections())
    {
        if (hull.GetName() != "Hull")
            continue;
        if (const cIAItem* item = hull.GetItem("PreWeaponType"))
            weaponTypes = ReadTexts(*item);
        if (const cIAItem* item = hull.GetItem("PrePodType"))
            podTypes = ReadTexts(*item);
        for (const cIASection& podSection : hull.GetSections())
            if (std::unique_ptr<cBasePod> pod = CreatePodDescription(*this, podSection, podTypes, weaponTypes, false))
                m_PodDescriptions.push_back(std::move(pod));
        for (auto [key, factor] : {std::pair{"RangeFactor", &m_RangeFactor}, std::pair{"HitFactor", &m_HitFactor},
                                   std::pair{"HitFactorForKill", &m_HitFactorForKill}})
            if (const cIAItem* item = hull.GetItem(key))
                *factor = std::max(0.0f, item->GetFloat());
    }
}

const cBasePod* cBaseSpaceEntity::FindPodDescription(const CString& id) const
{
    for (const std::unique_ptr<cBasePod>& description : m_PodDescriptions)
        if (description->m_ID == id)
            return description.get();
    return nullptr;
}

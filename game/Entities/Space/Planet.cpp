#include "game/Entities/Space/Planet.h"

#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/StateChecksum.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIPlanet.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/SurfacePod.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
constexpr const char* FALLBACK_PLANET_TYPE = "Terran";

/// The refusal of a level whose planet names a type that is not defined, where the type that stands in for such a
/// one is not defined either.
cFileException UndefinedTypeError(const cIAItem& typeItem, const cIASection& planet)
{
    const CString typeName = typeItem.GetString(0);
    CString detail =
        ItemLinePrefix(typeItem) + "the planet type '" + typeName + "' of '" + planet.GetName() + "' is not defined";
    if (StringToUpper(typeName.View()) != StringToUpper(FALLBACK_PLANET_TYPE))
        detail += CString(", nor '") + FALLBACK_PLANET_TYPE + "', which stands in for one that is not";
    return {ItemFileName(typeItem, planet), detail};
}

// A model's radius reaches past the ground to its clouds and glow; the planet's own size is this share of it.
constexpr float MODEL_RADIUS_TO_SIZE = 1.78f;
constexpr float APPROACH_SIZE_FACTOR = 1.2f;
constexpr float APPROACH_MARGIN = 50.0f;

// Where each texture of a look goes, by the kind of the model's ground material.
enum class eGroundKind
{
    Plain,
    Water,
    Volcanic
};

struct cTextureStage
{
    int m_Material;
    int m_Pass;
    int m_Stage;
};

struct cTextureRule
{
    eGroundKind m_Kind;
    CString cPlanetModelInfo::*m_Texture;
    ePixelFormat m_Format;
    std::vector<cTextureStage> m_Stages;
};

const std::vector<cTextureRule>& TextureRules()
{
    static const std::vector<cTextureRule> rules = {
        {eGroundKind::Water, &cPlanetModelInfo::m_DiffuseTexture, ePixelFormat::A4R4G4B4, {{0, 0, 0}}},
        {eGroundKind::Water, &cPlanetModelInfo::m_LightMapTexture, ePixelFormat::R5G6B5, {{0, 1, 1}}},
        {eGroundKind::Water, &cPlanetModelInfo::m_LightLoopTexture, ePixelFormat::R5G6B5, {{0, 1, 0}}},
        {eGroundKind::Volcanic,
         &cPlanetModelInfo::m_DiffuseTexture,
         ePixelFormat::A4R4G4B4,
         {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {eGroundKind::Plain, &cPlanetModelInfo::m_DiffuseTexture, ePixelFormat::R5G6B5, {{0, 0, 0}}},
        {eGroundKind::Plain, &cPlanetModelInfo::m_LightMapTexture, ePixelFormat::R5G6B5, {{0, 1, 1}}},
        {eGroundKind::Plain, &cPlanetModelInfo::m_LightLoopTexture, ePixelFormat::R5G6B5, {{0, 1, 0}}},
    };
    return rules;
}

eGroundKind GroundKindOf(const cModel& model)
{
    const cMaterial* ground = model.GetMaterial(0);
    if (!ground)
        return eGroundKind::Plain;
    // The material's file name without folder or extension decides.
    CString name = ground->GetName();
    name.Replace('\\', '/');
    name = name.Mid(name.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    name = dot < 0 ? CString() : name.Left(dot);
    name.MakeUpper();
    return name == "PLANET_VIZ"      ? eGroundKind::Water
           : name == "PLANET_VULKAN" ? eGroundKind::Volcanic
                                     : eGroundKind::Plain;
}

tRef<cTexture> LoadTexture(const CString& name, ePixelFormat format)
{
    // The names come from a level or a save, whose fault a missing one is: told with its file, where the texture
    // cache's own report of it would end the program.
    const CString file = cPlanetModelInfo::TEXTURE_FOLDER + name;
    if (!cTextureCache::FindFile(file.View()))
        throw cFileException(file, "No such texture");
    tRef<cTexture> texture = cGfxApi::GetTexture(file);
    if (!texture)
        return texture;
    if (!IsCompressed(texture->GetFormat()))
    {
        const int bits = cGfxApiBuffer::GetBitsPerPixel(texture->GetFormat());
        if (bits == 24 || bits == 32)
            texture->GenerateMipmaps(eMipFilter::Box);
        texture->ConvertFormat(format);
    }
    texture->CreateDeviceTextureDefault(2);
    return texture;
}

void SetStageTexture(cModel& model, const cTextureStage& where, const tRef<cTexture>& texture)
{
    cMaterial* material = model.GetMaterial(where.m_Material);
    cMaterialPass* pass = material ? material->GetPass(where.m_Pass) : nullptr;
    if (pass && where.m_Stage < pass->GetLayerCount())
        pass->GetLayer(where.m_Stage).SetTexture(texture);
}

void PadTo(cEmpireValues& values, int count)
{
    if (static_cast<int>(values.size()) < count)
        values.resize(count, 0.0f);
}

/// A pass whose stages are off draws its lit colour, with its material's diffuse alpha. Added by that alpha onto what
/// is there, an alpha of 0 shows nothing.
bool AddsNothingWithoutStages(const cMaterialPass& pass)
{
    return pass.AlphaBlendEnable && pass.SrcBlend == eBlend::SrcAlpha && pass.DestBlend == eBlend::One &&
           pass.BlendOp == eBlendOp::Add && pass.LightingEnable &&
           pass.DiffuseMaterialSource == eMaterialSource::Material && pass.Colors.Diffuse.a == 0;
}
} // namespace

cPlanet::cPlanet()
{
    m_Production = tProductPtr<cProduction>(new cProduction(*this));
    m_PlanetInfoTimeArray.assign(WorldEmpireCount(), 0.0f);
    m_MoraleLoyalityModifierArray.assign(WorldEmpireCount(), 0.0f);
    m_AutoTerraformingRemainingTime = cGameParameters::Get().AutoTerraformingCapacity;
    m_Morale = cGameParameters::Get().Colonize_Morale;
    Colonise(cEmpire::GetOwnerlessEmpire(), 0);
    m_AIPlanet = tProductPtr<cAIPlanet>(new cAIPlanet(*this));
    cSolarSystemPlanets::File(*this);
}

cPlanet::~cPlanet()
{
    cSolarSystemPlanets::Withdraw(*this);
    // At the end of a level the empires, heroes and inventions may already be gone, and an unfinished planet was never
    // theirs: nothing is handed over then.
    const bool handsOver = !IsWorldBeingDestroyed() && !IsUnfinished();
    if (handsOver)
        SetOwner(cEmpire::GetOwnerlessEmpire());
    m_Production.reset();
    GameTimerServer().RemoveAll(this);
    m_AIPlanet.reset();
    if (cHero* hero = m_Hero.Get(); hero && handsOver)
        hero->Unassign(true);
    m_Hero.Clear();
    m_Buildings.clear();
    SetProductionRedirectTarget(nullptr);
}

void cPlanet::RegisterMembers(cMemberTable& members) const
{
    cSpaceEntity::RegisterMembers(members);
    members.AddMember<cPlanet>("Invention", [](cPlanet& p) -> auto& { return p.m_Invention.Raw(); });
    members.AddMember("OrbitsAroundName", &cPlanet::m_OrbitsAroundName);
    members.AddMember("PlanetType", &cPlanet::m_PlanetType);
    members.AddMember("OrbitRoll", &cPlanet::m_OrbitRoll);
    members.AddMember("PlanetModelInfoName", &cPlanet::m_PlanetModelInfoName);
    members.AddMember("DamagedByEmpireArray", &cPlanet::m_DamagedByEmpireArray);
    members.AddMember("DamagedByEmpireTimeArray", &cPlanet::m_DamagedByEmpireTimeArray);
    members.AddMember("Tax", &cPlanet::m_Tax);
    members.AddMember("PlanetSize", &cPlanet::m_PlanetSize);
    members.AddMember("MaxPopulation", &cPlanet::m_MaxPopulation);
    members.AddMember("Population", &cPlanet::m_Population);
    members.AddMember("PopulationGrowth", &cPlanet::m_PopulationGrowth);
    members.AddMember("DamagePopulationGrowth", &cPlanet::m_DamagePopulationGrowth);
    members.AddMember("PopulationGrowthBonus", &cPlanet::m_PopulationGrowthBonus);
    members.AddMember("Morale", &cPlanet::m_Morale);
    members.AddMember("OldMorale", &cPlanet::m_OldMorale);
    members.AddMember("MoraleChange", &cPlanet::m_MoraleChange);
    members.AddMember("OldTax", &cPlanet::m_OldTax);
    members.AddMember("AktTax", &cPlanet::m_AktTax);
    members.AddMember("UpkeepCost", &cPlanet::m_UpkeepCost);
    members.AddMember<cPlanet>("OrbitsAround", [](cPlanet& p) -> auto& { return p.m_OrbitsAround.Raw(); });
    members.AddMember("ProductionRedirectTarget", &cPlanet::m_ProductionRedirectTarget);
    members.AddMember("CapacitySliderWanted", &cPlanet::m_CapacitySliderWanted);
    members.AddMember("CapacitySlider", &cPlanet::m_CapacitySlider);
    members.AddMember("Capacity", &cPlanet::m_Capacity);
    members.AddMember("ProductionCapacity", &cPlanet::m_ProductionCapacity);
    members.AddMember("ProductionCapacityBonus", &cPlanet::m_ProductionCapacityBonus);
    members.AddMember("ResearchCapacity", &cPlanet::m_ResearchCapacity);
    members.AddMember("Diameter", &cPlanet::m_Diameter);
    members.AddMember("TerraformingGFXState", &cPlanet::m_TerraformingGFXState);
    members.AddMember("TerraformNewPlanetType", &cPlanet::m_TerraformNewPlanetType);
    members.AddMember("PlanetInfoTimeArray", &cPlanet::m_PlanetInfoTimeArray);
    members.AddMember("MoraleLoyalityModifierArray", &cPlanet::m_MoraleLoyalityModifierArray);
    members.AddMember<cPlanet>("Hero", [](cPlanet& p) -> auto& { return p.m_Hero.Raw(); });
    members.AddMember("Project", &cPlanet::m_Project);
    members.AddMember("ProjectValue", &cPlanet::m_ProjectValue);
    members.AddMember("AutoTerraformingRemainingTime", &cPlanet::m_AutoTerraformingRemainingTime);
    members.AddMember("DisableAIControl", &cPlanet::m_DisableAIControl);
    members.AddMember("ForceGuardByAI", &cPlanet::m_ForceGuardByAI);
    members.AddMember("FireRange", &cPlanet::m_FireRange);
    members.AddMember("AutoTerraformingState", &cPlanet::m_AutoTerraformingState);
    members.AddMember<cPlanet>("PlanetModelInfo.SurfaceState",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_SurfaceState; });
    members.AddMember<cPlanet>("PlanetModelInfo.Cloud0State",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_Cloud0State; });
    members.AddMember<cPlanet>("PlanetModelInfo.Cloud1State",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_Cloud1State; });
    members.AddMember<cPlanet>("PlanetModelInfo.GlowState",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_GlowState; });
    members.AddMember<cPlanet>("PlanetModelInfo.DiffuseTexture",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_DiffuseTexture; });
    members.AddMember<cPlanet>("PlanetModelInfo.CloudTexture",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_CloudTexture; });
    members.AddMember<cPlanet>("PlanetModelInfo.LightMapTexture",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_LightMapTexture; });
    members.AddMember<cPlanet>("PlanetModelInfo.LightLoopTexture",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_LightLoopTexture; });
    members.AddMember<cPlanet>("PlanetModelInfo.GlowColor",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_GlowColor; });
    members.AddMember<cPlanet>("PlanetModelInfo.AmbientColor",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_AmbientColor; });
    members.AddMember<cPlanet>("PlanetModelInfo.AmbientRadiusMultiplier",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_AmbientRadiusMultiplier; });
    members.AddMember<cPlanet>("PlanetModelInfo.Name", [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_Name; });
    members.AddMember<cPlanet>("PlanetModelInfo.Modelname",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_Modelname; });
    members.AddMember<cPlanet>("PlanetModelInfo.SpecialPlanetInfo",
                               [](cPlanet& p) -> auto& { return p.m_PlanetModelInfo.m_IsSpecialPlanetInfo; });
    members.AddMember("InBattleTime", &cPlanet::m_InBattleTime);
    members.AddMember("PopulationGrowthTimeRemaining", &cPlanet::m_PopulationGrowthTimeRemaining);
    members.AddCallback<&cPlanet::OnProductionRedirectTargetDead>("OnProductionRedirectTargetDead");
    members.AddMember("Revolt", &cPlanet::m_Revolt);
    members.AddMember("DiseaseTime", &cPlanet::m_DiseaseTime);
    members.AddMember("SabotageRadarTime", &cPlanet::m_SabotageRadarTime);
    members.AddCallback<&cPlanet::OnInventionLost>("OnInventionLost");
    members.AddCallback<&cPlanet::OnHeroLost>("OnHeroLost");
    members.AddCallback<&cPlanet::OnOrbitCentreLost>("OnOrbitCentreLost");
}

void cPlanet::InitFromBase(const cBaseProduct& base)
{
    cSpaceEntity::InitFromBase(base);
    m_OrbitsAroundName = GetBase()->m_OrbitsAroundName;
    m_DamagedByEmpireArray.assign(WorldEmpireCount(), 0.0f);
    m_DamagedByEmpireTimeArray.assign(WorldEmpireCount(), 0.0f);
}

void cPlanet::ReadInstanceParameters(const cIASection& section)
{
    const cIAItem& typeItem = section.RequireItem("Type");
    const CString typeName = typeItem.GetString(0);
    m_PlanetType = cPlanetType::FindByName(typeName);
    if (!m_PlanetType)
    {
        // Without a type the planet has no people, settling or looks to play: its level is refused, not played so.
        cPlanetType* fallback = cPlanetType::FindByName(FALLBACK_PLANET_TYPE);
        if (!fallback)
            throw UndefinedTypeError(typeItem, section);
        LogWarning("PlanetType '" + typeName + "' not found in entity '" + section.GetName() + "'");
        m_PlanetType = fallback;
    }
    if (const cIAItem* roll = section.GetItem("OrbitRoll"))
        m_OrbitRoll = static_cast<float>(roll->GetFloat(0) * 3.141592653589793 / 180);
    if (const cIAItem* name = section.GetItem("PlanetModelInfoName"); name && !name->IsNumber(0))
        m_PlanetModelInfoName = name->GetString(0);

    if (!m_PlanetModelInfoName.IsEmpty() && m_PlanetType)
        SetPlanetModelInfo(m_PlanetType->GetPlanetModelInfo(m_PlanetModelInfoName));
    else if (const cIASection* look = section.GetSection("PlanetModelInfo"))
    {
        cPlanetModelInfo::RequireFiles(*look);
        SetPlanetModelInfo(cPlanetModelInfo(*look));
    }
    else if (m_PlanetType)
        SetPlanetModelInfo(m_PlanetType->GetNonSpecialPlanetModelInfo());
    else
        SetPlanetModelInfo(cPlanetModelInfo());

    cSpaceEntity::ReadInstanceParameters(section);

    m_Diameter = 1000.0f;
    if (const cIAItem* diameter = section.GetItem("Diameter"))
    {
        m_Diameter = diameter->GetFloat(0);
        UpdateScale();
    }
    if (const cIAItem* centre = section.GetItem("OrbitsAround"); centre && !centre->IsNumber(0))
        m_OrbitsAroundName = centre->GetString(0);
    if (const cIAItem* population = section.GetItem("Population"))
        m_Population = static_cast<float>(population->GetInt(0));
    if (const cIAItem* morale = section.GetItem("Morale"))
        m_Morale = static_cast<float>(morale->GetInt(0));
    if (const cIAItem* tax = section.GetItem("Tax"))
        m_Tax = tax->GetInt(0);
    m_OldMorale = m_Morale;
    m_PlanetSize = m_Diameter <= 1200 ? 0 : m_Diameter <= 2400 ? 1 : m_Diameter <= 5000 ? 2 : 3;
    if (const cIAItem* noAI = section.GetItem("DisableAIControl"))
        m_DisableAIControl = noAI->GetInt(0) != 0;
}

void cPlanet::Save(cByteWriter& writer) const
{
    cSpaceEntity::Save(writer);
    m_ModifierTable.Save(writer);
    m_Production->SaveMembers(writer);
    writer.Write<int32_t>(static_cast<int32_t>(m_Buildings.size()));
    for (const tProductPtr<cPod>& building : m_Buildings)
    {
        const cBasePod* description = building->GetDescription();
        writer.WriteZString(description ? description->m_InventionID.View() : std::string_view());
        building->SaveMembers(writer);
    }
    writer.Write<uint8_t>(m_AIPlanet ? 1 : 0);
    if (m_AIPlanet)
        m_AIPlanet->SaveMembers(writer);
}

void cPlanet::Load(cByteReader& reader)
{
    BuildModel();
    cSpaceEntity::Load(reader);

    m_ModifierTable.Load(reader);
    m_Production->LoadMembers(reader);

    const uint32_t buildings = reader.ReadCount(1);
    m_Buildings.clear();
    for (uint32_t i = 0; i < buildings; ++i)
    {
        const CString inventionID = reader.ReadZString();
        const cBasePod* description = inventionID.IsEmpty() ? nullptr : GetBase()->FindBasePodOfInvention(inventionID);
        tProductPtr<cPod> building = CreateBuilding(description, true);
        building->LoadMembers(reader);
        m_Buildings.push_back(std::move(building));
    }
    if (reader.Read<uint8_t>() != 0)
        m_AIPlanet->LoadMembers(reader);
}

void cPlanet::OnSolarSystemIDChanged()
{
    cSolarSystemPlanets::File(*this);
}

void cPlanet::ResolveReferences()
{
    cSpaceEntity::ResolveReferences();
    // The save has set the solar-system index without telling of it.
    cSolarSystemPlanets::File(*this);
    m_Production->ResolvePointerMembers();
    for (tProductPtr<cPod>& building : m_Buildings)
    {
        building->ResolvePointerMembers();
        building->m_OwnerEntity = this;
    }
    if (m_AIPlanet)
        m_AIPlanet->ResolvePointerMembers();
}

tProductPtr<cPod> cPlanet::CreateBuilding(const cBasePod* description, bool forLoading)
{
    if (description)
    {
        if (const auto* controller = KindCast<cBaseSatelliteControllerPod>(description))
        {
            if (forLoading)
                return tProductPtr<cPod>(
                    new cSatelliteControllerPod(cSatelliteControllerPod::cForLoading{}, controller, nullptr, this));
            return tProductPtr<cPod>(new cSatelliteControllerPod(controller, nullptr, this));
        }
        if (tProductPtr<cPod> pod = CreatePodFromDescription(*description, *this))
            return pod;
    }
    return tProductPtr<cPod>(new cPod(nullptr, nullptr, this));
}

bool cPlanet::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cSpaceEntity::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cPlanet::SavedLinks() const
{
    cSavedLinks links(*this);
    m_Invention.Follow(links);
    m_Hero.Follow(links);
    m_OrbitsAround.Follow(links);
    return links;
}

void cPlanet::Startup()
{
    cSpaceEntity::Startup();
    SavedLinks().Renew();
    // The buildings and the queue came with the planet's record, not as products of the saved game: they start with
    // it.
    for (tProductPtr<cPod>& building : m_Buildings)
        building->Startup();
    m_Production->Startup();
    // The loaded model is the saved one, and so are the nodes and buildings that ships and shots aim at: the event
    // that makes them let go of a replaced model would only rob the loaded game of its aims.
    BindPodsToModel();
    RegisterTicks();
    if (m_AIPlanet)
        m_AIPlanet->Startup();
    if (cHero* hero = m_Hero.Get(); hero && hero->m_AssignSpaceEntity != this)
        m_Hero.Clear();
    SizeEmpireArrays();
}

void cPlanet::SizeEmpireArrays()
{
    const int empires = WorldEmpireCount();
    PadTo(m_DamagedByEmpireArray, empires);
    PadTo(m_DamagedByEmpireTimeArray, empires);
    PadTo(m_PlanetInfoTimeArray, empires);
    PadTo(m_MoraleLoyalityModifierArray, empires);
}

void cPlanet::RegisterTicks()
{
    cTimerServer& timers = GameTimerServer();
    timers.Add(MakeCallback<&cPlanet::Refresh>(this), CHANNEL_GAME_1HZ);
    timers.Add(MakeCallback<&cPlanet::RefereshRare>(this), CHANNEL_GAME_20S);
    timers.Add(MakeCallback<&cPlanet::RefreshTerraformGfx>(this), CHANNEL_SKIP_2S);
}

void cPlanet::StartScenario()
{
    m_ScenarioStarted = true;
    cSpaceEntity::StartScenario();
    Start();
}

void cPlanet::Start()
{
    m_Production->StartScenario();
    RegisterTicks();
    if (cAIEmpire* watcher = GetOwner() ? GetOwner()->GetAIEmpire() : nullptr)
        watcher->WatchPlanetProduction(*this, GetOwner());
    if (!m_OrbitsAroundName.IsEmpty())
    {
        cSpaceEntity* centre = nullptr;
        for (cSpaceEntity& entity : ProductsNamed<cSpaceEntity>(m_OrbitsAroundName))
        {
            centre = &entity;
            break;
        }
        if (centre)
            m_OrbitsAround.Set(centre);
        else
            LogWarning("Orbitsaround: '" + m_OrbitsAroundName + "' not exists in planet '" + m_StringID + "'");
    }
    if (m_AIPlanet)
        m_AIPlanet->StartScenario();
    RecalculateModifiers();
    if (m_StringID == "weapontest")
    {
        cInvention* weapon = FindInventionOfEmpire("wpr_adv01", LocalPlayerEmpire());
        if (weapon && weapon->IsResearched())
            for (int i = 0; i < 3; ++i)
                AddBuilding(weapon);
    }
}

cInvention* cPlanet::FindInventionOfEmpire(const CString& name, const cEmpire* empire)
{
    if (!empire)
        return nullptr;
    for (cInvention& invention : ProductsNamed<cInvention>(name))
        if (invention.IsAlive() && invention.GetOwner() == empire)
            return &invention;
    return nullptr;
}

int cPlanet::GetEmpireIndex(const cEmpire* empire) const
{
    if (!empire)
        return -1;
    const int index = empire->m_EmpireID;
    return index >= 0 && index < static_cast<int>(m_PlanetInfoTimeArray.size()) ? index : -1;
}

bool cPlanet::IsOwnedByOwnerless() const
{
    const cEmpire* owner = GetOwner();
    return owner ? owner->IsOwnerless() : !cEmpire::GetOwnerlessEmpire();
}

bool cPlanet::IsOwnedByLocalPlayer() const
{
    return GetOwner() && GetOwner() == LocalPlayerEmpire();
}

uint32_t cPlanet::GetSyncChecksum() const
{
    uint32_t sum = cSpaceEntity::GetSyncChecksum();
    uint32_t rotate = 1;
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
    {
        const cModifierEntry entry = m_ModifierTable.GetEntry(type);
        sum ^= (StateChecksum(entry.m_Local) + StateChecksum(entry.m_Empire) * 3u + StateChecksum(entry.m_Hero) * 5u) *
               rotate;
        rotate = rotate * 31u + 7u;
    }
    for (const cEmpireValues* values :
         {&m_DamagedByEmpireArray, &m_DamagedByEmpireTimeArray, &m_PlanetInfoTimeArray, &m_MoraleLoyalityModifierArray})
        for (float value : *values)
        {
            sum ^= StateChecksum(value) * rotate;
            rotate = rotate * 31u + 7u;
        }
    return sum ^ static_cast<uint32_t>(m_Buildings.size());
}

CString cPlanet::GetStateText() const
{
    return cSpaceEntity::GetStateText() +
           CStringFormat("Buildings %d Modifiers %08x\n", GetBuildingCount(), GetSyncChecksum());
}

// Looks and model.

void cPlanet::SetPlanetType(const CString& typeName, const CString& modelInfoName)
{
    cPlanetType* type = cPlanetType::FindByName(typeName);
    if (!type)
    {
        LogWarning("PlanetType '" + typeName + "' not found in entity '" + m_StringID + "'");
        return;
    }
    m_PlanetType = type;
    m_PlanetModelInfoName = modelInfoName;
    SetPlanetModelInfo(modelInfoName.IsEmpty() ? type->GetNonSpecialPlanetModelInfo()
                                               : type->GetPlanetModelInfo(modelInfoName));
}

void cPlanet::SetPlanetModelInfo(const cPlanetModelInfo& info)
{
    m_PlanetModelInfo = info;
    BuildModel();
    SetSolarSystem(GetSolarSystemID());
    AttachPodsToModel();
}

void cPlanet::BuildModel()
{
    tVec3<float> position{0, 0, 0};
    if (GetModel())
        position = GetPosition();
    if (!IsPathBelowFolder(m_PlanetModelInfo.m_Modelname.View()))
    {
        LogWarning("Planet model '" + m_PlanetModelInfo.m_Modelname + "' of '" + m_StringID +
                   "' leaves the program's folders; the plain model is used");
        m_PlanetModelInfo.m_Modelname = cPlanetModelInfo().m_Modelname;
    }
    std::unique_ptr<cPlanetModel> model = LoadLookModel(m_PlanetModelInfo);
    if (!model)
        return;
    SetModel(std::move(model));
    if (position != tVec3<float>{0, 0, 0})
        SetPosition(position);
    UpdateScale();
    RebindEffectsToModel();
}

std::unique_ptr<cPlanetModel> cPlanet::LoadLookModel(const cPlanetModelInfo& look)
{
    if (!IsPathBelowFolder(look.m_Modelname.View()))
        return nullptr;
    std::unique_ptr<cPlanetModel> model;
    const CString file = look.ModelFile();
    try
    {
        PROFILE_SCOPE("BModLoad", "LoadModel");
        model = cBMODLoader::Load<cPlanetModel>(file);
    }
    catch (const cFileException&)
    {
        throw;
    }
    catch (const cException& error)
    {
        // A model that does not read is told by its file, which a save or a level names through the look.
        throw cFileException(file, error.GetText());
    }
    if (!model)
        return nullptr;
    model->SetLightGroup(2);
    std::array<bool, cPlanetModel::LAYER_COUNT> layers{};
    layers[0] = look.m_SurfaceState;
    layers[1] = look.m_GlowState;
    layers[2] = look.m_Cloud0State;
    layers[3] = look.m_Cloud1State;
    model->m_LayerEnabled = layers;
    ApplyLook(look, *model);
    return model;
}

void cPlanet::ApplyLook(const cPlanetModelInfo& look, cModel& model)
{
    const eGroundKind kind = GroundKindOf(model);
    for (const cTextureRule& rule : TextureRules())
    {
        const CString& name = look.*rule.m_Texture;
        if (rule.m_Kind != kind || name.IsEmpty() || !IsPathBelowFolder(name.View()))
            continue;
        const tRef<cTexture> texture = LoadTexture(name, rule.m_Format);
        for (const cTextureStage& stage : rule.m_Stages)
            SetStageTexture(model, stage, texture);
    }
    if (!look.m_CloudTexture.IsEmpty() && IsPathBelowFolder(look.m_CloudTexture.View()))
        SetStageTexture(model, {2, 0, 0}, LoadTexture(look.m_CloudTexture, ePixelFormat::R5G6B5));

    const tVec3<float>& glow = look.m_GlowColor;
    if (glow != tVec3<float>{0, 0, 0})
        if (cMaterial* air = model.GetMaterial(1))
            if (cMaterialPass* pass = air->GetPass(1))
                pass->TextureFactor =
                    argb(0xFF, FloatToInt(glow.x) & 0xFF, FloatToInt(glow.y) & 0xFF, FloatToInt(glow.z) & 0xFF);
}

void cPlanet::RebindEffectsToModel()
{
    cEffectServer* effects = GetEffects();
    if (!effects)
        return;
    effects->SetModel(GetModel());
    for (int slot : {GetBase()->m_TerraformEffect, GetBase()->m_ReverseTerraformEffect, GetBase()->m_StormEffect})
    {
        if (slot < 0 || !effects->IsPlaying(slot))
            continue;
        if (cEffect* effect = effects->Play(slot))
        {
            effect->ClearPositions();
            effect->AddPosition<Effect::cPosModelSpace>(GetModel(), tVec3<float>{0, 0, 0});
        }
    }
}

void cPlanet::UpdateScale()
{
    const float divider = cGameParameters::Get().PlanetSizeDivider;
    const float scale = divider > 0 ? m_Diameter / divider : 1.0f;
    SetSize({scale, scale, scale});
    RecalculateSize();
}

void cPlanet::AttachPodsToModel()
{
    BindPodsToModel();
    FireBuildingsChanged();
}

void cPlanet::BindPodsToModel()
{
    cModel* model = GetModel();
    for (const tProductPtr<cPod>& pod : GetPods())
        if (auto* surface = KindCast<cSurfacePod>(pod.get()))
            surface->BindToModel(model);
    for (tProductPtr<cPod>& building : m_Buildings)
        if (auto* surface = KindCast<cSurfacePod>(building.get()))
        {
            surface->BindToModel(model);
            surface->UpdateFromInvention();
        }
}

float cPlanet::GetRadius() const
{
    // The clouds and the glow reach further than the ground: the model's bounds shrink by this much.
    const float layerFactor = m_PlanetModelInfo.m_Cloud0State || m_PlanetModelInfo.m_Cloud1State ? 0.6f : 0.9f;
    // The bounds are the model's own; the planet's Diameter scales them into the world.
    const tVec3<float>& scale = GetSize();
    const float worldScale = std::max({scale.x, scale.y, scale.z});
    return m_CachedSize * worldScale * layerFactor / MODEL_RADIUS_TO_SIZE;
}

float cPlanet::GetOuterRadius() const
{
    return GetRadius() * APPROACH_SIZE_FACTOR + APPROACH_MARGIN;
}

bool cPlanet::IsMoon() const
{
    return GetBase() && GetBase()->m_IsMoon;
}

void cPlanet::RefreshEffects()
{
    cSpaceEntity::RefreshEffects();
    if (!ViewModes().m_ZoomOut || !GetEffects())
        return;
    cEffect* radar = GetEffects()->Play(GetBase()->m_RadarEffect);
    if (!radar)
        return;
    radar->m_useGameTime = false;
    radar->m_hidden = false;
    radar->ClearValues();
    radar->AddValue(2 * (GetRadius() + GetRadarRange()));
    radar->ClearPositions();
    radar->AddPosition<Effect::cPosWorldSpace>(GetWorldPosition());
}

void cPlanet::RefreshGfx()
{
    cSpaceEntity::RefreshGfx();
    cGameUI& ui = GameUI();
    const sViewModes& view = ViewModes();
    if (!view.m_ZoomOut)
        return;
    if (cOrbitRing ring; !cWorld::IsAnyInAnimMode() && !view.m_MissionEndShown && ComputeOrbitRing(ring))
        ui.DrawOrbitRing(*this, ring.m_Centre, ring.m_Normal, ring.m_Radius,
                         argb(static_cast<uint8_t>(ring.m_Alpha), 255, 255, 255).value, GetRadius());
    if (m_ProductionRedirectTarget && (IsOwnedByLocalPlayer() || DebugDisplayMode == 1))
    {
        // A grey line, a quarter opaque, drawn twice like the groups' order arrows.
        constexpr uint32_t REDIRECT_LINE_COLOR = 0x40808080;
        const tVec3<float> from = GetPosition();
        const tVec3<float> to = m_ProductionRedirectTarget->GetPosition();
        ui.DrawProjectedArrow(*this, from, to, 8.5f, 21.0f, 3.5f, REDIRECT_LINE_COLOR);
        ui.DrawProjectedArrow(*this, from, to, 7.5f, 20.0f, 2.5f, REDIRECT_LINE_COLOR);
    }
}

bool cPlanet::CanOwnEmpireSeeInfo() const
{
    if (cGameParameters::Get().PlayerCanSeeInfo)
        return true;
    const cEmpire* local = LocalPlayerEmpire();
    if (!local)
        return false;
    if (GetOwner() == local)
        return true;
    if (DebugAllViewMode == 0 && GetOwner() && GetOwner()->GetRelation(*local) == RELATION_ALLIANCE)
        return true;
    const int index = GetEmpireIndex(local);
    return index >= 0 && m_PlanetInfoTimeArray[index] > 0;
}

bool cPlanet::ComputeOrbitRing(cOrbitRing& ring) const
{
    const cSpaceEntity* centre = m_OrbitsAround.Get();
    if (!centre || centre == this || !GetModel())
        return false;
    const tVec3<float> planet = GetPosition();
    ring.m_Centre = centre->GetPosition();
    const tVec3<float> toCentre = ring.m_Centre - planet;
    ring.m_Radius = toCentre.Length();
    const tVec3<float> u = ring.m_Radius > 0 ? toCentre / ring.m_Radius : tVec3<float>{0, 0, 0};
    const tVec3<float> a = Vec3Perpendicular(tVec3<float>{0, 0, 1}, u).Normalized();
    const tVec3<float> b = Vec3Perpendicular(a, u).Normalized();
    ring.m_Normal = cSatelliteEntity::TurnAbout(b, u, m_OrbitRoll);
    ring.m_Alpha = 0;
    const cSolarSystem* system = GetSolarSystem();
    if (const cCamera* camera = system && system->GetScene() ? system->GetScene()->GetCamera() : nullptr)
    {
        const tVec3<float> view = (camera->m_Target - camera->m_Eye).Normalized();
        ring.m_Alpha = FloatToInt(128 * std::abs(view.z));
    }
    return true;
}

void cPlanet::SetCityLights(bool on)
{
    // A volcanic ground glows by itself: its light-loop stage is never switched.
    cModel* model = GetModel();
    if (!model || StringEqualsNoCase(m_PlanetModelInfo.m_Modelname, "PLANET_VULKAN") ||
        GroundKindOf(*model) == eGroundKind::Volcanic)
        return;
    // The light-loop texture lies in stage 0 of the second pass of the ground material.
    cMaterial* ground = model->GetMaterial(0);
    cMaterialPass* pass = ground ? ground->GetPass(1) : nullptr;
    if (!pass || pass->GetLayerCount() == 0)
        return;
    pass->GetLayer(0).ColorOp = on ? eTextureOp::SelectArg1 : eTextureOp::Disable;
    pass->SetIdle(!on && AddsNothingWithoutStages(*pass));
}

// Production redirect and radar.

void cPlanet::SetProductionRedirectTarget(cSpaceEntity* target)
{
    if (m_ProductionRedirectTarget)
    {
        cEventHolder& events = m_ProductionRedirectTarget->GetEvents();
        events.Remove<&cPlanet::OnProductionRedirectTargetDead>(ENTITY_EVENT_DESTROYED, this);
        events.Remove<&cPlanet::OnProductionRedirectTargetDead>(ENTITY_EVENT_CHANGED, this);
    }
    m_ProductionRedirectTarget = target == this ? nullptr : target;
    // Its sound belongs to the screen that gave the order: every machine of a network game comes here.
    if (!m_ProductionRedirectTarget)
        return;
    cEventHolder& events = m_ProductionRedirectTarget->GetEvents();
    events.Add(cEvent::Make<&cPlanet::OnProductionRedirectTargetDead>(ENTITY_EVENT_DESTROYED, this));
    events.Add(cEvent::Make<&cPlanet::OnProductionRedirectTargetDead>(ENTITY_EVENT_CHANGED, this));
}

void cPlanet::OnProductionRedirectTargetDead()
{
    if (m_ProductionRedirectTarget)
        SetProductionRedirectTarget(nullptr);
}

float cPlanet::GetRadarRange() const
{
    if (m_SabotageRadarTime > 0 || !GetBase())
        return 0;
    return static_cast<float>(GetBase()->m_RadarRange) * GetModifierFactor(MODIFIER_SHIP_VIEW) *
           GetModifierFactor(MODIFIER_SHIP_VIEW_2);
}

void cPlanet::StartRadarEffect()
{
    if (!GetEffects())
        return;
    cEffect* radar = GetEffects()->Play(GetBase()->m_RadarEffect);
    if (radar && !radar->IsPlaying() && m_SabotageRadarTime == 0)
        radar->Start(true);
}

void cPlanet::StopRadarEffect()
{
    if (GetEffects())
        GetEffects()->StopEffect(GetBase()->m_RadarEffect, true);
}

void cPlanet::FireBuildingsChanged()
{
    GetEvents().Fire(ENTITY_EVENT_BUILDINGS_CHANGED, ENTITY_PARAM_ALL);
}

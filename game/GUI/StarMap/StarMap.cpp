#include "game/GUI/StarMap/StarMap.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/Controls/VellocModel.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/World.h"
#include "game/Settings/Options.h"

#include <cstdlib>

namespace
{
constexpr const char* PICTURE_FOLDER = "gfx\\interface\\starmap\\";
constexpr int PICTURE_TILE = 128;

tRef<cImage3d> LoadPicture(const CString& name)
{
    return cImage3dServer::Get().GetImage(PICTURE_FOLDER + name + ".tga", PICTURE_TILE, PICTURE_TILE);
}

/// The model that a model control of the screen carries, or null.
cModel* ControlModel(const cVellocScreen* screen, const CString& name)
{
    const auto* control = screen ? screen->FindControl<cVellocModel>(name.Str()) : nullptr;
    return control ? control->GetModel() : nullptr;
}

std::unique_ptr<cDirectionalLight> MakeInterfaceLight(const CString& name, const frgba& diffuse, const frgba& specular,
                                                      cScene* scene)
{
    auto light = std::make_unique<cDirectionalLight>(name);
    light->SetDiffuse(diffuse);
    light->SetSpecular(specular);
    light->SetDirection(tVec3<float>{0.3f, 1, 1}.Normalized());
    light->SetScene(scene);
    return light;
}

/// A turn of the squad models that is only for looks, so it comes from the C library and never from the
/// simulation's channels: 0 to 399.6 degrees in steps of 0.4.
float CosmeticSquadAngle()
{
    return static_cast<float>(std::rand() % 1000) / 100.0f * 40.0f;
}

constexpr std::array<float, cStarmapScreen::SQUAD_BUTTON_COUNT> SQUAD_MODEL_SCALES = {0.35f, 1, 2, 2};
constexpr argb INTERFACE_AMBIENT{0, 255, 255, 255};
} // namespace

cStarmapScreen::cStarmapScreen() : cGameScreen("Starmap")
{
    cOptions::Get().Load(false);
    ConnectGuiHelper();
    BindAll();

    for (int i = 0; i < SYSTEM_BUTTON_COUNT; ++i)
    {
        cPanelRecord& panel = m_SystemPanels[static_cast<size_t>(i)];
        panel.m_Model = ControlModel(m_Screen, "Rendszer" + CStringFormat("%d", i + 1));
        if (panel.m_Model)
            panel.m_Model->SetHidden(true);
    }
    for (int i = 0; i < SQUAD_BUTTON_COUNT; ++i)
    {
        cPanelRecord& panel = m_SquadPanels[static_cast<size_t>(i)];
        panel.m_Model = ControlModel(m_Screen, "Squad" + CStringFormat("%d", i + 1));
        if (!panel.m_Model)
            continue;
        cGuiHelper::RotateModel(*panel.m_Model, {0, 0, 1}, CosmeticSquadAngle());
        panel.m_Model->SetHidden(true);
        const float scale = SQUAD_MODEL_SCALES[static_cast<size_t>(i)];
        panel.m_Model->SetScale({scale, scale, scale});
    }

    LoadPictures();

    cScene* scene = m_Screen ? m_Screen->m_Scene.get() : nullptr;
    m_InterfaceLightA = MakeInterfaceLight("4324z23432", {1, 0, 0, 1}, {5, 5, 5, 5}, scene);
    m_InterfaceLightB = MakeInterfaceLight("324z23z4234", {0, 0, 1, 1}, {5, 1, 1, 1}, scene);
    if (scene)
        scene->m_AmbientColor = INTERFACE_AMBIENT;

    ResetPanels();
    ClearPlanetList();
    ClearSquadList();

    m_PanelModel = cBMODLoader::Load<cDynamicModel>("gfx/interface/screenselect/screenselect.bmod");
    m_PanelModel->SetScene(scene);
    m_PanelModel->SetHidden(false);

    ViewModes().m_ZoomOut = false;
    m_NamesShown = true;
    m_SquadListCount = -1;
    m_FramesSinceShown = 0;
}

cStarmapScreen::~cStarmapScreen()
{
    m_FramesSinceShown = 0;
    SetMouseOverEntity(nullptr);
    // Entities that outlive the map must not call it after it has gone.
    const std::vector<cSpaceEntity*> watched = m_Watched;
    for (cSpaceEntity* entity : watched)
        Unwatch(*entity);
    if (m_FollowedEntity)
        m_FollowedEntity->GetEvents().Remove<&cStarmapScreen::OnFollowedEntityChanged>(ENTITY_EVENT_CHANGED, this);
    GameTimerServer().RemoveAll(this);
    if (cGuiHelper* helper = cGuiHelper::GetIfExists())
        helper->m_Starmap = {};
}

void cStarmapScreen::LoadPictures()
{
    m_InfoPicture = LoadPicture("info0");
    m_JumpNodeIconActive = LoadPicture("entityicons\\jumpnode2");
    m_JumpNodeIconClosed = LoadPicture("entityicons\\jumpnode3");
    for (int i = 0; i < HERO_PICTURE_COUNT; ++i)
        m_HeroPictures[static_cast<size_t>(i)] = LoadPicture("HeroKep" + CStringFormat("%d", i));
    m_RankPictures[0] = LoadPicture("kanna");
    for (int i = 1; i < RANK_PICTURE_COUNT; ++i)
        m_RankPictures[static_cast<size_t>(i)] = LoadPicture("rang" + CStringFormat("%d", i));
    m_ProductionIcon = LoadPicture("Gyartas_Icon");
    m_ResearchIcon = LoadPicture("Research_Icon");
    m_SpyIcon = LoadPicture("Spy_Icon");
    m_UnderAttackIcon = LoadPicture("Under_Attack_Icon");
    m_FromHQIcon = LoadPicture("FromHQ");
}

void cStarmapScreen::ConnectGuiHelper()
{
    cGuiHelper::sStarmapLink& link = cGuiHelper::Get().m_Starmap;
    link.m_IsAnimating = [this] { return m_AnimMode; };
    link.m_ShowPanels = [this] { ShowPanels(); };
    link.m_ExitSpecialCameraMode = [this] { ExitSpecialCameraMode(); };
    link.m_SpecialCameraMode = [this] { return m_SpecialCameraMode; };
    link.m_IsZoomOutMode = [] { return ViewModes().m_ZoomOut; };
    link.m_IsScreenshotMode = [this] { return m_ScreenshotMode; };
}

cGroupSelection& cStarmapScreen::StoredGroup(int n) const
{
    return cStoredGroupSets::Get().GetSet(n);
}

bool cStarmapScreen::IsScreenActive(const char* name)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr;
    return screen && screen->m_Active;
}

cEmpire* cStarmapScreen::OwnEmpire()
{
    return StarmapView::OwnEmpire();
}

cSolarSystem* cStarmapScreen::ShownSystem()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetActiveSolarSystem() : nullptr;
}

argb cStarmapScreen::OwnerColor(const cSpaceEntity& entity)
{
    return entity.GetOwner() ? argb(static_cast<uint32_t>(entity.GetOwner()->m_Color)) : ArgbWhite;
}

#include "COMMON/Velloc/VellocScreen.h"

#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/ControlFactory.h"
#include "COMMON/Velloc/Controls/VellocRadioButton.h"
#include "COMMON/Velloc/Velloc.h"

#include <algorithm>
#include <ranges>

namespace
{
constexpr tVec3<float> CAMERA_EYE{0, -400, 0};
constexpr float CAMERA_FIELD_OF_VIEW = DegToRad(45);
constexpr float CAMERA_FAR = 220000;
constexpr tVec3<float> DEFAULT_SUN_DIRECTION{0.3f, 1, 1};

constexpr std::string_view ACTIVATE_TRACK = "OnActivateTrack";
constexpr std::string_view DEACTIVATE_TRACK = "OnDeActivateTrack";

constexpr std::pair<cVellocUserInput::eKind, eVellocEvent> INPUT_EVENTS[] = {
    {cVellocUserInput::MouseMove, EventMouseMove},     {cVellocUserInput::MouseWheel, EventMouseWheel},
    {cVellocUserInput::Reserved, EventReservedInput},  {cVellocUserInput::KeyHeld, EventKeyHeld},
    {cVellocUserInput::KeyReleased, EventKeyReleased}, {cVellocUserInput::KeyPressed, EventKeyPressed}};

void SetLodFactors(c3dNode& node, float factor)
{
    if (c3dObject* object = KindCast<c3dObject>(&node))
        object->m_LodFactor = factor;
    for (c3dNode* child : node.GetNodes())
        SetLodFactors(*child, factor);
}
} // namespace

cVellocScreen::cVellocScreen(const cIASection& block, int ordinal)
    : m_Name(block.GetName()),
      m_Ordinal(ordinal),
      m_GeneralMessagePos(ReadVec2(block, "GeneralMessagePos")),
      m_GeneralMessageSize(ReadVec2(block, "GeneralMessageSize")),
      m_HotKeys(block)
{
    CreateScene(block);
    CreateSun(block);
    if (block.HasItem("Model"))
        LoadModel(block);
    CreateControls(block);

    for (const std::string_view key : {ACTIVATE_TRACK, DEACTIVATE_TRACK})
    {
        if (const cIAItem* track = block.GetItem(key))
            m_Animator.LoadTrack(*track, GetModel());
    }
}

cVellocScreen::~cVellocScreen() = default;

void cVellocScreen::CreateScene(const cIASection& block)
{
    m_Camera = std::make_unique<cCamera>();
    m_Camera->m_Eye = CAMERA_EYE;
    m_Camera->m_Target = Vec3Zero;
    m_Camera->m_FieldOfView = CAMERA_FIELD_OF_VIEW;
    m_Camera->m_Far = CAMERA_FAR;
    m_Camera->OnLocalChanged();
    m_Camera->Invalidate();

    m_Scene = std::make_unique<cScene>();
    m_Scene->SetCamera(m_Camera.get());
    m_Scene->SetPlanetTrick(block.GetBool("PlanetTrick"));
    m_Scene->m_OcclusionMarkersEnabled = !block.HasItem("ZTest");
    block.Read("LODError", m_Scene->m_LodFactor);
}

void cVellocScreen::CreateSun(const cIASection& block)
{
    const cIAItem* direction = block.GetItem("LightPos");
    m_Sun = std::make_unique<cDirectionalLight>("SUN");
    m_Sun->SetDiffuse(FrgbaWhite);
    m_Sun->SetSpecular(FrgbaWhite);
    m_Sun->SetDirection((direction ? InfItemToVec3(*direction) : DEFAULT_SUN_DIRECTION).Normalized());
    m_Sun->SetScene(m_Scene.get());
}

std::unique_ptr<cModel> cVellocScreen::LoadPlacedModel(const CString& fileName, const cIASection& block)
{
    std::unique_ptr<cModel> model = cBMODLoader::Load(fileName);
    model->SetScene(m_Scene.get());
    if (const cIAItem* position = block.GetItem("Pos"))
        model->SetPosition(InfItemToVec3(*position));
    if (const cIAItem* rotation = block.GetItem("Rot"))
        model->SetRotation(QuatFromAxAng(InfItemToVec4(*rotation)));
    if (const cIAItem* scale = block.GetItem("Scale"))
        model->SetScale(InfItemToVec3(*scale));
    return model;
}

void cVellocScreen::LoadModel(const cIASection& block)
{
    m_Model = LoadPlacedModel(block.GetString("Model"), block);
    if (const std::optional<float> lodError = block.Find<float>("ModelLODError"))
        SetLodFactors(*m_Model, *lodError);
}

void cVellocScreen::CreateControls(const cIASection& block)
{
    int index = 0;
    for (const cIASection& controlBlock : block.GetSections())
    {
        if (std::unique_ptr<cVellocControl> control = CreateControl(controlBlock, *this, ++index))
        {
            m_ControlIndex.emplace(control->m_Name, control.get());
            m_Controls.push_back(std::move(control));
        }
    }
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
        control->LoadImages();
}

void cVellocScreen::Activate()
{
    if (m_Active)
        return;

    m_Animator.PlayTrack(ACTIVATE_TRACK);
    m_Active = true;
    FireEvent(EventActivate);
    // A handler may have closed the screen again, as one that finds nothing to show does.
    if (!m_Active)
        return;
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
    {
        if (control->m_bVisible)
            control->Activate();
    }
}

void cVellocScreen::Deactivate()
{
    if (!m_Active)
        return;

    m_Animator.PlayTrack(DEACTIVATE_TRACK);
    FireEvent(EventDeactivate);
    m_Active = false;
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
    {
        if (control.get() == cVelloc::Get()->GetFocus())
            cVelloc::Get()->SetFocus(nullptr);
        if (control->m_bVisible)
            control->Deactivate();
    }
}

void cVellocScreen::LoadDeferredPictures()
{
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
        control->LoadDeferredPictures();
}

void cVellocScreen::Draw()
{
    m_Scene->SetCamera(m_Camera.get());
    FireEvent(EventDraw);
    DrawControls();
    if (m_HitAreasChanged)
        UpdateHitAreas();
    FireEvent(EventPostDraw);
}

void cVellocScreen::DrawControls()
{
    PROFILE_SCOPE("Velloc_Screen", "Screen_ControlsDraw");
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
    {
        if (!control->m_bVisible)
            continue;
        control->DrawBackground();
        control->Draw();
    }
}

void cVellocScreen::UpdateHitAreas()
{
    if (m_RebuildHitAreas || !std::ranges::all_of(m_Controls, &cVellocControl::IsStateUnchanged))
    {
        RebuildHitAreas();
        for (const std::unique_ptr<cVellocControl>& control : m_Controls)
            control->RememberState();
    }
    m_HitAreasChanged = m_RebuildHitAreas = false;
}

void cVellocScreen::RebuildHitAreas()
{
    // The first to claim a point keeps it, so the control that is drawn last goes first.
    m_SpanBuffer.Clear();
    for (const std::unique_ptr<cVellocControl>& control : std::views::reverse(m_Controls))
    {
        if (control->m_bVisible)
            control->UpdateHitArea();
    }
}

cVellocControl* cVellocScreen::FindControl(std::string_view name) const
{
    const auto entry = m_ControlIndex.find(name);
    return entry != m_ControlIndex.end() ? entry->second : nullptr;
}

cVellocControl* cVellocScreen::GetControlAt(int x, int y) const
{
    if (m_InputLock)
        return nullptr;

    const int index = m_SpanBuffer.GetValueAt(static_cast<float>(x), static_cast<float>(y));
    const auto control = std::ranges::lower_bound(m_Controls, index, {}, &cVellocControl::m_Index);
    return control != m_Controls.end() && (*control)->m_Index == index ? control->get() : nullptr;
}

void cVellocScreen::SetHotKeyHandler(std::string_view name, std::unique_ptr<cEvent> event)
{
    m_HotKeys.SetHandler(name, std::move(event));
}

void cVellocScreen::ProcessInput(cVellocUserInput input)
{
    FireButtonEvents(m_Events, input);
    for (const auto& [kind, event] : INPUT_EVENTS)
    {
        if (input.Kind == kind)
            FireEvent(event);
    }
}

bool cVellocScreen::AcceptsInput(cVellocUserInput input) const
{
    const auto handlesWheel = [](const auto& event) { return event->m_ID == EventMouseWheel && !event->m_Removed; };
    return input.Kind != cVellocUserInput::MouseWheel || std::ranges::any_of(m_Events.GetEvents(), handlesWheel);
}

void cVellocScreen::UncheckRadioGroup(int group, const cVellocRadioButton* except)
{
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
    {
        auto* button = KindCast<cVellocRadioButton>(control.get());
        if (button && button != except && button->m_Group == group)
            button->SetChecked(false);
    }
}

cVellocRadioButton* cVellocScreen::GetCheckedRadioButton(int group) const
{
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
    {
        auto* button = KindCast<cVellocRadioButton>(control.get());
        if (button && button->m_Group == group && button->IsChecked())
            return button;
    }
    return nullptr;
}

void cVellocScreen::ResetControls()
{
    for (const std::unique_ptr<cVellocControl>& control : m_Controls)
        control->Reset();
    m_HitAreasChanged = m_RebuildHitAreas = false;
}

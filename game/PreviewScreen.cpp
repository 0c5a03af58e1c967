#include "game/PreviewScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Application.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Effects/EffectSystem.h"

using Effect::cPosModelSpace;

namespace
{
using cVector = tVec3<float>;

constexpr const char* STAGE_FILE = "inf/preview.inf";
constexpr uint32_t SHIP_LIGHT_GROUP = 1;

/// What fell due more seconds ago than this, before the start or during a stall, is not made up for.
constexpr float LATEST_CUE = 0.5f;

cVellocScreen& FindScreen()
{
    cVellocScreen* screen = cVelloc::Get()->FindScreen("Preview");
    if (!screen || !screen->FindControl("Quit") || !screen->FindControl("View"))
        throw cException("inf/velloc/velloc.in2 has no screen Preview with the controls View and Quit");
    return *screen;
}

cVector ReadVector(const cIASection& section, const char* key)
{
    const cIAItem* item = section.GetItem(key);
    return item ? InfItemToVec3(*item) : Vec3Zero;
}

frgba ReadColor(const cIASection& section, const char* key)
{
    const cVector color = ReadVector(section, key);
    return {color.x, color.y, color.z, 1};
}

template <class Kind> std::unique_ptr<Kind> LoadModel(const cIASection& section)
{
    std::unique_ptr<Kind> model = cBMODLoader::Load<Kind>(section.GetString("Model"));
    model->SetPosition(ReadVector(section, "Position"));
    model->SetRotation(QuatFromAngles(ReadVector(section, "Turn") * DegToRad(1)));
    model->SetScale(Vec3One * section.GetFloat("Scale", 1));
    return model;
}

/// Something that happens again and again.
struct cBeat
{
    explicit cBeat(const cIASection& section)
        : m_Period(std::max(section.GetFloat("Period", 1), 0.01f)), m_Start(section.GetFloat("Start"))
    {
    }

    int64_t GetRound(double time) const { return static_cast<int64_t>(std::floor((time - m_Start) / m_Period)); }
    float GetAge(double time) const { return static_cast<float>(time - m_Start - m_Period * GetRound(time)); }

    double m_Period;
    double m_Start;
};

/// A closed curve: an ellipse around a centre, and a wave that swings twice on the way round.
class cPath
{
public:
    explicit cPath(const cIASection& section)
        : m_Lap(section),
          m_Center(ReadVector(section, "Center")),
          m_Long(ReadVector(section, "Long")),
          m_Short(ReadVector(section, "Short")),
          m_Wave(ReadVector(section, "Wave"))
    {
    }

    cVector At(double time) const
    {
        const float angle = TwoPi * m_Lap.GetAge(time) / static_cast<float>(m_Lap.m_Period);
        return m_Center + m_Long * Cos(angle) + m_Short * Sin(angle) + m_Wave * Sin(2 * angle);
    }

    /// Along the path, and leaning into its bends.
    quat GetAttitude(double time) const
    {
        constexpr float STEP = 0.25f; // Seconds.
        constexpr float UPRIGHTNESS = 60;
        const cVector behind = At(time - STEP), ahead = At(time + STEP);
        const cVector pull = (ahead + behind - At(time) * 2) / Square(STEP);
        const cVector forward = (ahead - behind).Normalized();
        const cVector side = Cross(Vec3UnitZ * UPRIGHTNESS + pull, forward).Normalized();
        return QuatFromMat4x4(mat4x4::FromAxes(forward, side, Cross(forward, side)));
    }

private:
    cBeat m_Lap;
    cVector m_Center, m_Long, m_Short, m_Wave;
};
} // namespace

/// A model and the effects that its section gives it.
class cPreviewScreen::cActor
{
public:
    cActor(const cIASection& section, std::unique_ptr<cModel> model, cScene& scene)
        : m_Model(std::move(model)), m_Slots(section)
    {
        m_Model->SetScene(&scene);
        m_Effects.SetModel(m_Model.get());

        // Whatever is to be loaded is loaded now, and not in the middle of the show.
        for (int slot = 0; slot < m_Slots.m_slots.GetCount(); ++slot)
            m_Effects.Play(slot);
    }

    void RenderEffects()
    {
        m_Effects.Refresh();
        m_Effects.Render();
    }

    const std::unique_ptr<cModel> m_Model;
    cBaseEffectServer m_Slots;
    cEffectServer m_Effects{m_Slots};
};

class cPreviewScreen::cShip : public cActor
{
public:
    cShip(const cIASection& section, cScene& scene)
        : cActor(section, LoadModel<cDynamicModel>(section), scene),
          m_Name(section.GetName()),
          m_Shield(ReadVector(section, "Shield")),
          m_Path(section.RequireSection("Path")),
          m_Life(section),
          m_WindUp(section.GetFloat("WindUp")),
          m_Lifetime(section.GetFloat("Lifetime", INFINITY)),
          m_KeepsHeading(section.HasItem("Turn"))
    {
        m_Model->SetLightGroup(SHIP_LIGHT_GROUP);
    }

    bool IsAlive() const { return m_Phase == ePhase::Present; }

    void Update(double time)
    {
        const float age = m_Life.GetAge(time);
        const ePhase phase = age < m_WindUp ? ePhase::Coming : age < m_Lifetime ? ePhase::Present : ePhase::Lost;
        if (phase != ePhase::Lost)
            Move(time + std::max(m_WindUp - age, 0.0f));
        if (std::exchange(m_Phase, phase) == phase)
            return;

        m_Model->SetHidden(phase != ePhase::Present);
        if (phase == ePhase::Present)
            m_Effects.StartAutoEffects();
        else if (phase == ePhase::Coming && age < LATEST_CUE)
            Play("Arrival", m_Model->GetWorldMatrix().Row(0));
        else if (phase == ePhase::Lost && age < m_Lifetime + LATEST_CUE)
            Play("Death", m_Model->GetWorldMatrix().Row(2));
    }

    const CString m_Name;
    const cVector m_Shield; ///< Its radii.

private:
    enum class ePhase
    {
        Coming,
        Present,
        Lost
    };

    void Move(double time)
    {
        constexpr double IDLE_LOOP = 60; // Seconds.
        constexpr double TICKS_PER_SECOND = 4000;
        m_Model->PlayAnimation("Idle", static_cast<float>(std::fmod(time, IDLE_LOOP) * TICKS_PER_SECOND));
        m_Model->SetPosition(m_Path.At(time));
        if (!m_KeepsHeading)
            m_Model->SetRotation(m_Path.GetAttitude(time));
    }

    void Play(std::string_view slot, const cVector& axis)
    {
        if (cEffect* effect = m_Effects.PlayAndStartByName(slot, true))
        {
            effect->ClearVectors();
            effect->AddVector(axis.Normalized());
        }
    }

    cPath m_Path;
    cBeat m_Life;
    float m_WindUp;
    float m_Lifetime;
    bool m_KeepsHeading;
    std::optional<ePhase> m_Phase;
};

/// Its model is the shot, which shows only by its effects. A beam is a shot that takes no time.
class cPreviewScreen::cGun : public cActor
{
public:
    cGun(const cIASection& section, const cShip& owner, const cShip& target, cScene& scene)
        : cActor(section, std::make_unique<cMobileModel>("SHOT"), scene),
          m_Owner(owner),
          m_Target(target),
          m_Muzzle(*Effect::FindAnchorNode(owner.m_Model.get(), section.GetString("Muzzle"))),
          m_Turret(KindCast<c3dNode>(owner.m_Model->FindNode(section.GetString("Turret")))),
          m_Beat(section),
          m_Flight(section.GetFloat("Flight")),
          m_Afterglow(section.GetFloat("Afterglow")),
          m_Arc(ReadVector(section, "Arc"))
    {
    }

    void Update(double time)
    {
        if (m_Turret)
            TrainTurret();

        const float age = m_Beat.GetAge(time);
        const int64_t round = m_Beat.GetRound(time);
        if (std::exchange(m_Round, round) != round && age < LATEST_CUE && CanFire())
            Fire();

        if (m_InFlight)
        {
            const float share = age < m_Flight ? age / m_Flight : 1;
            const cVector aim = m_Target.m_Model->GetWorldMatrix().TransformPoint(m_Aim);
            m_Model->SetPosition(Lerp(m_Origin, aim, share) + m_Arc * (4 * share * (1 - share)));
            if (share == 1)
                Hit();
        }
        if (age > m_Flight + m_Afterglow)
            m_Effects.StopEffectByName("Shot", true);
    }

private:
    bool CanFire() const
    {
        constexpr float FIXED_GUN_CONE = 0.75f; // A cosine.
        const mat4x4& hull = m_Owner.m_Model->GetWorldMatrix();
        const cVector toTarget = (m_Target.m_Model->GetPosition() - hull.Translation()).Normalized();
        const bool bears = m_Turret || Dot(toTarget, hull.Row(0).Normalized()) > FIXED_GUN_CONE;
        return bears && m_Owner.IsAlive() && m_Target.IsAlive();
    }

    void TrainTurret()
    {
        const mat4x4& hull = m_Turret->GetParentWorldMatrix();
        const cVector toTarget = m_Target.m_Model->GetPosition() - m_Turret->GetWorldPosition();
        m_Turret->SetRotation(RotateToAxis({Dot(toTarget, hull.Row(0)), Dot(toTarget, hull.Row(1)), 0}, 0, Vec3UnitX));
    }

    /// Somewhere on the near side of the target's shield, in the target's space.
    cVector PickAim() const
    {
        constexpr float SCATTER = 0.9f;
        const mat4x4& axes = m_Target.m_Model->GetWorldMatrix();
        const cVector toGun = (m_Origin - axes.Translation()).Normalized();
        cVector onBall;
        for (int axis = 0; axis < 3; ++axis)
            onBall[axis] = Dot(toGun, axes.Row(axis).Normalized()) + SCATTER * (ScatterFraction() - 0.5f);
        return onBall.Normalized() * m_Target.m_Shield;
    }

    void Fire()
    {
        m_Origin = m_Muzzle.GetWorldPosition();
        m_Aim = PickAim();
        m_InFlight = true;
        cEffect* shot = m_Effects.PlayAndStartByName("Shot", true);
        if (!shot)
            return;

        shot->ClearPositions();
        shot->AddPosition<cPosModelSpace>(m_Flight > 0 ? m_Model.get() : &m_Muzzle, Vec3Zero);
        shot->AddPosition<cPosModelSpace>(m_Target.m_Model.get(), m_Aim);
    }

    void Hit()
    {
        m_InFlight = false;
        cEffect* hit = m_Target.IsAlive() ? m_Effects.PlayAndStartByName("Hit", true) : nullptr;
        if (!hit)
            return;

        const mat4x4& axes = m_Target.m_Model->GetWorldMatrix();
        const float scale = m_Target.m_Model->GetMaxWorldScale();
        hit->ClearPositions();
        hit->AddPosition<cPosModelSpace>(m_Target.m_Model.get(), m_Aim);
        hit->AddPosition<cPosModelSpace>(m_Target.m_Model.get(), Vec3Zero);
        hit->ClearVectors();
        hit->AddVector(axes.TransformDirection(m_Aim).Normalized());
        for (int axis = 0; axis < 3; ++axis)
            hit->AddVector(axes.Row(axis) / scale);
        hit->AddVector(m_Target.m_Shield * scale);
    }

    const cShip& m_Owner;
    const cShip& m_Target;
    const c3dRoot& m_Muzzle;
    c3dNode* m_Turret; ///< Null for a fixed gun.
    cBeat m_Beat;
    float m_Flight;
    float m_Afterglow;
    cVector m_Arc;

    std::optional<int64_t> m_Round;
    bool m_InFlight = false;
    cVector m_Origin;
    cVector m_Aim;
};

class cPreviewScreen::cCameraCrane
{
public:
    cCameraCrane(const cIASection& section, cCamera& camera)
        : m_Camera(camera),
          m_Eye(section.RequireSection("Eye")),
          m_Target(section.RequireSection("Target")),
          m_Roll(DegToRad(section.GetFloat("Roll")))
    {
        constexpr float NEAR_DISTANCE = 20;
        camera.m_Near = NEAR_DISTANCE;
        camera.m_TargetOffset = Vec3Zero;
        camera.Invalidate();
    }

    /// Takes up the shake that the effects of the last frame asked for.
    void Update(double time)
    {
        m_Camera.m_Eye = m_Eye.At(time) + std::exchange(m_Camera.m_EyeOffset, Vec3Zero);
        m_Camera.m_Target = m_Target.At(time) + std::exchange(m_Camera.m_TargetOffset, Vec3Zero);
        m_Camera.m_Roll = m_Roll + std::exchange(m_Camera.m_RollOffset, 0.0f);
        m_Camera.OnLocalChanged();
        m_Camera.Apply();
    }

private:
    cCamera& m_Camera;
    cPath m_Eye;
    cPath m_Target;
    float m_Roll;
};

cPreviewScreen::cPreviewScreen() : m_Screen(FindScreen())
{
    const cInfAnalyzer file(STAGE_FILE);
    const cIASection& stage = file.GetRootSection();
    m_Crane = std::make_unique<cCameraCrane>(stage.RequireSection("Camera"), *m_Screen.m_Camera);
    LoadBackdrop(stage);
    LoadLights(stage.RequireSection("Light"));
    LoadCast(stage);

    m_Screen.FindControl("View")->SetEvent(cEvent::Make<&cPreviewScreen::OnDraw>(EventDraw, this));
    m_Screen.FindControl("Quit")->SetEvent(cEvent::Make<&cPreviewScreen::OnQuit>(EventLeftReleased, this));
    cEffectSystem::Get().m_World = this;
}

cPreviewScreen::~cPreviewScreen()
{
    cEffectSystem::Get().m_World = nullptr;
    AnimTimerServer().RemoveAll(this);
    if (cDDEOptionsLink* link = cDDEOptionsLink::Get())
        link->StopServer();
}

void cPreviewScreen::Show()
{
    m_Screen.Activate();
    m_StartTime = GameTimerServer().m_Time;

    cMusicServer::Get().SetSituationQuery([] { return cMusicSituation{.m_StartScreen = true}; });
    cMusicServer::Get().m_Running = true;

    cDDEOptionsLink::Get()->StartServer();
    AnimTimerServer().Add(MakeCallback<&cPreviewScreen::PollOptionsLink>(this), CHANNEL_ANIM_10HZ);
}

cScene* cPreviewScreen::ActiveScene()
{
    return m_Screen.m_Scene.get();
}

cCamera* cPreviewScreen::ActiveCamera()
{
    return m_Screen.m_Camera.get();
}

void cPreviewScreen::LoadBackdrop(const cIASection& stage)
{
    const cIASection& planetSection = stage.RequireSection("Planet");
    std::unique_ptr<cPlanetModel> planet = LoadModel<cPlanetModel>(planetSection);
    const cIAItem* layers = planetSection.GetItem("Layers");
    for (int layer = 0; layers && layer < cPlanetModel::LAYER_COUNT; ++layer)
        planet->m_LayerEnabled[layer] = layers->GetInt(layer) != 0;

    m_Backdrop.push_back(LoadModel<cSkyBox>(stage.RequireSection("Sky")));
    m_Backdrop.push_back(LoadModel<cDynamicModel>(stage.RequireSection("Sun")));
    m_Backdrop.push_back(std::move(planet));
    for (const std::unique_ptr<cModel>& model : m_Backdrop)
        model->SetScene(ActiveScene());
}

void cPreviewScreen::LoadLights(const cIASection& section)
{
    m_Screen.m_Sun->SetDirection(ReadVector(section, "OnPlanet").Normalized());
    ActiveScene()->m_AmbientColor = ReadColor(section, "Ambient").ToArgb();
    for (const cIASection& lamp : section.GetSections())
    {
        auto light = std::make_unique<cDirectionalLight>(lamp.GetName());
        light->SetDirection(ReadVector(lamp, "Direction").Normalized());
        light->SetDiffuse(ReadColor(lamp, "Color"));
        light->SetSpecular(light->GetDiffuse());
        light->LeaveGroup(0);
        light->JoinGroup(SHIP_LIGHT_GROUP);
        light->SetScene(ActiveScene());
        m_Lights.push_back(std::move(light));
    }
}

void cPreviewScreen::LoadCast(const cIASection& stage)
{
    for (const cIASection& ship : stage.RequireSection("Ships").GetSections())
        m_Ships.push_back(std::make_unique<cShip>(ship, *ActiveScene()));
    for (const cIASection& gun : stage.RequireSection("Guns").GetSections())
    {
        m_Guns.push_back(std::make_unique<cGun>(gun, FindShip(gun.GetString("Owner")),
                                                FindShip(gun.GetString("Target")), *ActiveScene()));
    }
}

const cPreviewScreen::cShip& cPreviewScreen::FindShip(const CString& name) const
{
    const auto found = std::ranges::find_if(m_Ships, [&](const auto& ship) { return ship->m_Name == name; });
    if (found == m_Ships.end())
        throw cException(CStringFormat("%s has no ship \"%s\"", STAGE_FILE, name));
    return **found;
}

void cPreviewScreen::OnDraw()
{
    const double time = (GameTimerServer().m_Time - m_StartTime) / 1000.0;
    m_Crane->Update(time);
    for (const std::unique_ptr<cShip>& ship : m_Ships)
    {
        ship->Update(time);
        ship->RenderEffects();
    }
    for (const std::unique_ptr<cGun>& gun : m_Guns)
    {
        gun->Update(time);
        gun->RenderEffects();
    }
}

void cPreviewScreen::OnQuit()
{
    cApplication::Get().RequestExit();
}

void cPreviewScreen::PollOptionsLink()
{
    if (const CString text = cDDEOptionsLink::Get()->GetParam(); !text.IsEmpty())
        DebugLog.Write("Command line of a second start: %s", text);
}

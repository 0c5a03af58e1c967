#include "game/GUI/Start/CameraAnimator.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Recorders/MovieCapture.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;
constexpr float RELEASE_ANGLE_SPEED = 50;
constexpr float RELEASE_MOVE_SPEED = 60;
constexpr const char* WORLD = "World";

float ClampedArcCos(float value)
{
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, value)));
}

void PauseForMenu()
{
    cGame* game = cGame::GetIfExists();
    if (game && !game->m_MenuPaused)
        game->PauseForMenu();
}

/// The position of the first living space entity of that string identifier.
std::optional<tVec3<float>> FindLivingEntity(const CString& name)
{
    for (cSpaceEntity& entity : ProductsNamed<cSpaceEntity>(name))
        if (entity.IsAlive())
            return entity.GetPosition();
    return std::nullopt;
}

std::string_view AsText(const cByteBuffer& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}
} // namespace

std::optional<cCameraKey> cCameraKey::Parse(std::string_view line)
{
    const size_t at = line.find("ActTime");
    if (at == std::string_view::npos)
        return std::nullopt;

    cCameraKey key;
    const std::string numbers(line.substr(at));
    int consumed = 0;
    const int read =
        std::sscanf(numbers.c_str(), "ActTime=%f, Pos=%f,%f,%f Target=%f,%f,%f%n", &key.m_ActTime, &key.m_Pos.x,
                    &key.m_Pos.y, &key.m_Pos.z, &key.m_Target.x, &key.m_Target.y, &key.m_Target.z, &consumed);
    if (read != 7)
        return std::nullopt;

    // The name stands between the line's first "=" and the next ","; a line that starts with its time has none.
    if (at > 0)
    {
        const size_t equals = line.find('=');
        const size_t comma = line.find(',', equals);
        if (equals < at && comma != std::string_view::npos)
            key.m_RelativeTo = CString(line.substr(equals + 1, comma - equals - 1));
    }
    return key;
}

cCameraAnimator::~cCameraAnimator()
{
    GameTimerServer().RemoveAll(this);
}

std::optional<CString> cCameraAnimator::PathFileName(const CString& name)
{
    if (!IsPlainFileName(name.View()))
        return std::nullopt;
    return "Cameras/" + name + ".cam";
}

void cCameraAnimator::ContinuePlay(const CString& fileName)
{
    m_FileName = fileName;
    m_Recording = true;
    PublishBusy();
    // A file without keys, or none at all, starts the path afresh.
    std::optional<cCameraKey> last;
    int keys = 0;
    const cByteBuffer bytes = GetFileSize(fileName) > 0 ? cFile::LoadWhole(fileName) : cByteBuffer();
    for (std::string_view line : SplitLines(AsText(bytes)))
        if (std::optional<cCameraKey> key = cCameraKey::Parse(line))
        {
            last = key;
            ++keys;
        }

    if (!last)
    {
        if (!FileExists(fileName))
            cFile(fileName, cFile::WRITE).Close();
        SetStartTime();
        m_KeyCount = 0;
    }
    else
    {
        tVec3<float> eye = last->m_Pos;
        tVec3<float> target = last->m_Target;
        if (last->m_RelativeTo != WORLD)
            if (std::optional<tVec3<float>> origin = FindLivingEntity(last->m_RelativeTo))
            {
                eye = eye + *origin;
                target = target + *origin;
            }
        if (cCameraEntity* camera = FindWorldCamera())
            PlaceCamera(*camera, eye, target);
        SetStartTime();
        m_GameStart -= last->m_ActTime;
        m_KeyCount = keys;
        cGuiHelper::Get().AddSystemMessage(CStringFormat("Continuing %s from: KEY: %d - TIME: %.1f sec - ENTITY: %s",
                                                         fileName, m_KeyCount, last->m_ActTime, last->m_RelativeTo),
                                           WHITE, "");
    }
    PauseForMenu();
}

void cCameraAnimator::RecordKey()
{
    const cCameraEntity* camera = FindWorldCamera();
    if (!camera)
        return;
    tVec3<float> eye = camera->GetSceneCamera().m_Eye;
    tVec3<float> target = camera->GetSceneCamera().m_Target;
    cFile file(m_FileName, cFile::WRITE | cFile::APPEND | cFile::NOTRUNCATE);
    CString relativeTo = WORLD;
    const cStarmapScreen* starmap = cStarmapScreen::GetIfExists();
    if (const cSpaceEntity* selected = starmap && starmap->GetSelectedCount() > 0 ? starmap->GetSelected(0) : nullptr)
    {
        relativeTo = selected->GetStringID();
        eye = eye - selected->GetPosition();
        target = target - selected->GetPosition();
    }
    file.WriteText(CStringFormat("RelativeTo=%s, ActTime=%f, Pos=%f,%f,%f Target=%f,%f,%f\r\n", relativeTo,
                                 GetElapsedTime(), eye.x, eye.y, eye.z, target.x, target.y, target.z)
                       .View());
    file.Close();
    ++m_KeyCount;
}

void cCameraAnimator::Play(const CString& fileName, bool loop, bool movie, bool stopAtKeys)
{
    // A second Play while one runs would step twice and end on a released camera.
    Stop();
    m_Movie = movie;
    PublishBusy();
    m_Loop = loop;
    m_StopAtKeys = stopAtKeys;
    m_FileName = fileName;
    m_LastKey = 0;
    if (!FileExists(fileName))
    {
        cGuiHelper::Get().AddSystemMessage("Nincs ilyen file: " + fileName, WHITE, "");
        return;
    }

    LoadKeys(fileName);
    m_Camera = FindWorldCamera();
    if (!m_Camera)
        return;
    m_Camera->m_RefreshEnabled = false;
    GameTimerServer().Add(MakeCallback<&cCameraAnimator::Refresh>(this), CHANNEL_EVERY_FRAME, 1, 1.0f);
    m_Playing = true;
    PublishBusy();
    SetStartTime();
    m_CurrentEntity = "";
    if (!m_ShowCursor)
        cMouse::Get().Hide();
    if (movie)
        MovieCapture::Enter();
}

void cCameraAnimator::LoadKeys(const CString& fileName)
{
    m_Anchors.clear();
    m_PosSpline.m_Keys.RemoveAll();
    m_TargetSpline.m_Keys.RemoveAll();
    m_Keys.clear();

    const cByteBuffer bytes = GetFileSize(fileName) > 0 ? cFile::LoadWhole(fileName) : cByteBuffer();
    for (std::string_view line : SplitLines(AsText(bytes)))
    {
        // An empty line ends the path.
        if (line.empty())
            break;
        if (std::optional<cCameraKey> key = cCameraKey::Parse(line))
            m_Keys.push_back(*key);
    }
}

uint32_t cCameraAnimator::Refresh(int)
{
    PROFILE_SCOPE("GUI", "CameraAnimator");
    cCameraEntity* camera = FindWorldCamera();
    if (!m_Playing || !camera || camera != m_Camera || m_Keys.empty())
    {
        // The world went, or the path holds nothing to fly: the playback ends here.
        if (camera && camera == m_Camera)
            camera->m_RefreshEnabled = true;
        m_Playing = false;
        PublishBusy();
        m_Camera = nullptr;
        if (m_Movie)
            MovieCapture::Leave();
        ShowCursorAgain();
        return TIMER_REMOVE;
    }

    const float t = GetElapsedTime();
    const int key = GetCurrentKey();
    if (key != m_LastKey)
    {
        m_LastKey = key;
        // The path's own keys are where it stops: a file played without a recording before it stops as well.
        if (m_StopAtKeys && key < static_cast<int>(m_Keys.size()))
        {
            PauseForMenu();
            cGuiHelper::Get().AddSystemMessage("Reached keyframe " + CString(key), WHITE, "");
        }
    }

    UpdateSplines();
    tVec3<float> eye = m_Keys.front().m_Pos;
    tVec3<float> target = m_Keys.front().m_Target;
    m_PosSpline.Evaluate(t, eye);
    m_TargetSpline.Evaluate(t, target);
    PlaceCamera(*camera, eye, target);

    if (t > m_PosSpline.m_Keys[m_PosSpline.m_Keys.GetCount() - 1].m_Time)
    {
        if (!m_Loop)
        {
            if (m_Movie)
                MovieCapture::Leave();
            EndPlayback();
            return TIMER_REMOVE;
        }
        SetStartTime();
    }
    if (m_Movie)
        MovieCapture::Step(++m_FrameCounter, true);
    return TIMER_KEEP;
}

void cCameraAnimator::Stop()
{
    if (m_Playing)
    {
        GameTimerServer().RemoveAll(this);
        // The camera went with its world when that closed first.
        if (m_Camera != FindWorldCamera())
            m_Camera = nullptr;
        EndPlayback();
    }
    if (m_Movie)
        MovieCapture::Leave();
}

void cCameraAnimator::StopRecording()
{
    m_Recording = false;
    PublishBusy();
}

void cCameraAnimator::PublishBusy() const
{
    sViewModes& view = ViewModes();
    view.m_CameraFlight = m_Playing;
    view.m_CameraRecorderBusy = m_Playing || m_Recording || m_Movie;
}

void cCameraAnimator::EndPlayback()
{
    m_Playing = false;
    PublishBusy();
    if (m_Camera)
    {
        ReleaseCamera();
        m_Camera->m_RefreshEnabled = true;
    }
    m_Camera = nullptr;
    ShowCursorAgain();
}

void cCameraAnimator::ShowCursorAgain() const
{
    if (m_ShowCursor)
        return;
    const cStarmapScreen* starmap = cStarmapScreen::GetIfExists();
    if (!starmap || !starmap->m_AnimMode)
        cMouse::Get().Show();
}

float cCameraAnimator::GetElapsedTime() const
{
    return static_cast<float>(GameTimerServer().m_Time) * 0.001f - m_GameStart;
}

void cCameraAnimator::SetStartTime()
{
    m_GameStart = static_cast<float>(GameTimerServer().m_Time) * 0.001f;
}

int cCameraAnimator::GetCurrentKey() const
{
    const int count = static_cast<int>(m_Keys.size());
    if (count == 0)
        return 0;
    const float t = GetElapsedTime();
    for (int i = 0; i + 1 < count; ++i)
        if (m_Keys[i].m_ActTime <= t && t < m_Keys[i + 1].m_ActTime)
            return i;
    return count - 1;
}

std::optional<tVec3<float>> cCameraAnimator::FindOrigin(const CString& name, CString& cachedName,
                                                        std::optional<tVec3<float>>& cachedPosition)
{
    if (name == WORLD)
        return std::nullopt;
    if (name != cachedName)
    {
        cachedName = name;
        cachedPosition = FindLivingEntity(name);
        if (cachedPosition)
        {
            auto anchor = std::find_if(m_Anchors.begin(), m_Anchors.end(),
                                       [&](const cEntityAnchor& a) { return a.m_Name == name; });
            if (anchor == m_Anchors.end())
                m_Anchors.push_back({name, *cachedPosition});
            else
                anchor->m_Pos = *cachedPosition;
        }
    }
    if (cachedPosition)
        return cachedPosition;
    for (const cEntityAnchor& anchor : m_Anchors)
        if (anchor.m_Name == name)
            return anchor.m_Pos;
    return std::nullopt;
}

void cCameraAnimator::UpdateSplines()
{
    m_PosSpline.m_Keys.RemoveAll();
    m_TargetSpline.m_Keys.RemoveAll();
    m_PosSpline.m_Dirty = m_TargetSpline.m_Dirty = true;

    CString cachedName;
    std::optional<tVec3<float>> cachedPosition;
    const float elapsed = GetElapsedTime();
    float previousTime = 0;
    for (const cCameraKey& key : m_Keys)
    {
        tVec3<float> eye = key.m_Pos;
        tVec3<float> target = key.m_Target;
        if (std::optional<tVec3<float>> origin = FindOrigin(key.m_RelativeTo, cachedName, cachedPosition))
        {
            eye = eye + *origin;
            target = target + *origin;
        }
        if (key.m_ActTime <= elapsed)
            m_CurrentEntity = key.m_RelativeTo;

        using cPosKey = tSpline<tVec3<float>>::cKey;
        cPosKey eyeKey(key.m_ActTime, eye);
        cPosKey targetKey(key.m_ActTime, target);
        // Two keys at one time make a cut: the run before ends, a new one begins.
        const bool cut = m_PosSpline.m_Keys.GetCount() > 0 && key.m_ActTime == previousTime;
        if (cut)
        {
            m_PosSpline.m_Keys[m_PosSpline.m_Keys.GetCount() - 1].m_Kind = eKeyKind::Last;
            m_TargetSpline.m_Keys[m_TargetSpline.m_Keys.GetCount() - 1].m_Kind = eKeyKind::Last;
        }
        eyeKey.m_Kind = targetKey.m_Kind = cut ? eKeyKind::First : eKeyKind::Inner;
        m_PosSpline.AddKey(eyeKey);
        m_TargetSpline.AddKey(targetKey);
        previousTime = key.m_ActTime;
    }
}

void cCameraAnimator::ReleaseCamera()
{
    cCameraEntity* entity = m_Camera;
    if (!entity)
        return;
    const cCamera& camera = entity->GetSceneCamera();
    const tVec3<float> d = camera.m_Eye - camera.m_Target;
    const bool flat = d.x * d.x + d.y * d.y == 0;

    float pitch = 0;
    float rotation = 0;
    if (!flat)
    {
        const tVec3<float> n = d.Normalized();
        const tVec3<float> h = tVec3<float>{n.x, n.y, 0}.Normalized();
        pitch = ClampedArcCos(Dot(n, h)) * DEGREES_PER_RADIAN;
        if (n.z < 0)
            pitch = -pitch;
        const tVec3<float> heading = tVec3<float>{d.x, d.y, 0}.Normalized();
        rotation = ClampedArcCos(heading.x) * DEGREES_PER_RADIAN;
        if (heading.y < 0)
            rotation = -rotation;
    }
    const float distance = d.Length();

    entity->m_Pitch = pitch;
    entity->SetPitchTarget(pitch, RELEASE_ANGLE_SPEED);
    entity->m_Rotate = rotation;
    entity->SetRotateTarget(rotation, RELEASE_ANGLE_SPEED);
    entity->m_Distance = distance;
    entity->SetDistanceTarget(distance, RELEASE_ANGLE_SPEED);
    entity->SetPosition(camera.m_Target);
    entity->SetPosTarget(camera.m_Target, RELEASE_MOVE_SPEED);
}

void PlaceCamera(cCameraEntity& entity, const tVec3<float>& eye, const tVec3<float>& target)
{
    cCamera& camera = entity.GetSceneCamera();
    camera.m_Eye = eye;
    camera.OnLocalChanged();
    camera.m_Target = target;
    camera.OnLocalChanged();
}

cCameraEntity* FindWorldCamera()
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    return system ? system->GetCameraEntity() : nullptr;
}

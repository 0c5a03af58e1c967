#include "game/GUI/Recorders/MouseAnimator.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/MouseButtons.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/Recorders/MovieCapture.h"
#include "game/GUI/Start/CameraAnimator.h"

#include <bitset>

namespace
{
constexpr size_t EVENT_SIZE = 8;

void WriteButtons(cByteWriter& writer, const cInputFrame& frame)
{
    writer.Write(frame.m_LeftButton);
    writer.Write(frame.m_RightButton);
    writer.Write(frame.m_MiddleButton);
}

void WriteVector(cByteWriter& writer, const tVec3<float>& vector)
{
    writer.Write(vector.x);
    writer.Write(vector.y);
    writer.Write(vector.z);
}

tVec3<float> ReadVector(cByteReader& reader)
{
    const float x = reader.Read<float>();
    const float y = reader.Read<float>();
    return {x, y, reader.Read<float>()};
}

cInputFrame ReadFrame(cByteReader& reader)
{
    cInputFrame frame;
    frame.m_Frame = reader.Read<int32_t>();
    // The buttons stand twice, with a filler byte between; the second copy counts.
    reader.Skip(4);
    frame.m_LeftButton = reader.Read<uint8_t>();
    frame.m_RightButton = reader.Read<uint8_t>();
    frame.m_MiddleButton = reader.Read<uint8_t>();
    frame.m_MouseX = reader.Read<int32_t>();
    frame.m_MouseY = reader.Read<int32_t>();
    frame.m_Eye = ReadVector(reader);
    frame.m_Target = ReadVector(reader);
    frame.m_Events.resize(reader.ReadCount(EVENT_SIZE));
    for (cInputEvent& event : frame.m_Events)
    {
        event.m_Code = reader.Read<uint8_t>();
        reader.Skip(3);
        event.m_Kind = reader.Read<int32_t>();
    }
    return frame;
}

/// Leaves out the presses of the keys that are held as the recording stops, since their last release: those of the
/// keys that stopped it, as a rule. Replayed, they would stay down for good, and a stopping chord would do in the game
/// what its keys do there.
void DropHeldKeys(std::vector<cInputFrame>& frames)
{
    std::bitset<256> released;
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
    {
        std::vector<cInputEvent>& events = frame->m_Events;
        for (size_t k = events.size(); k-- > 0;)
        {
            const cInputEvent& event = events[k];
            if (event.m_Kind == cInputEvent::KEY_UP)
                released.set(event.m_Code);
            else if (event.m_Kind == cInputEvent::KEY_DOWN && !released.test(event.m_Code) && IsKeyDown(event.m_Code))
                events.erase(events.begin() + static_cast<ptrdiff_t>(k));
        }
    }
}

void SetCameraSteering(bool enabled)
{
    if (cCameraEntity* camera = FindWorldCamera())
        camera->m_RefreshEnabled = enabled;
}
} // namespace

cByteBuffer WriteInputFrames(std::span<const cInputFrame> frames)
{
    cByteWriter writer;
    for (const cInputFrame& frame : frames)
    {
        writer.Write(frame.m_Frame);
        WriteButtons(writer, frame);
        writer.Write<uint8_t>(0);
        WriteButtons(writer, frame);
        writer.Write(frame.m_MouseX);
        writer.Write(frame.m_MouseY);
        WriteVector(writer, frame.m_Eye);
        WriteVector(writer, frame.m_Target);
        writer.Write(static_cast<int32_t>(frame.m_Events.size()));
        for (const cInputEvent& event : frame.m_Events)
        {
            writer.Write(event.m_Code);
            writer.WriteBytes(std::string_view("\0\0\0", 3));
            writer.Write(event.m_Kind);
        }
    }
    const std::span<const std::byte> bytes = writer.GetBytes();
    return {bytes.begin(), bytes.end()};
}

std::vector<cInputFrame> ReadInputFrames(std::span<const std::byte> bytes, const CString& fileName)
{
    cByteReader reader(bytes, fileName);
    std::vector<cInputFrame> frames;
    while (!reader.IsAtEnd())
        frames.push_back(ReadFrame(reader));
    return frames;
}

cMouseAnimator::~cMouseAnimator()
{
    AnimTimerServer().RemoveAll(this);
}

void cMouseAnimator::StartRecording(const CString& fileName)
{
    // The recording that runs is written before a new one takes its place; should that fail, it runs on unsaved.
    if (m_Recording)
        StopRecording();
    m_Recording = true;
    m_AwaitKeyDown = true;
    m_FileName = fileName;
    m_RecordFrame = 0;
    SetStartTime();
    m_Frames.clear();
    m_PendingEvents.clear();
    const cTimerCallback step = MakeCallback<&cMouseAnimator::RecordStep>(this);
    // A second start begins the recording again instead of stepping it twice.
    AnimTimerServer().Remove(step, CHANNEL_ANIM_100HZ);
    AnimTimerServer().Add(step, CHANNEL_ANIM_100HZ, 1, 1.0f);
}

void cMouseAnimator::RecordInput(uint8_t code, int kind)
{
    if (!m_Recording || (m_AwaitKeyDown && kind == cInputEvent::KEY_UP))
        return;
    m_PendingEvents.push_back({code, kind});
    m_AwaitKeyDown = false;
}

uint32_t cMouseAnimator::RecordStep(int)
{
    if (!m_Recording)
        return TIMER_KEEP;
    UpdateMouseState();
    cInputFrame& frame = m_Frames.emplace_back();
    frame.m_Frame = m_RecordFrame++;
    const tVec2<int>& cursor = MouseState().GetPixel();
    frame.m_MouseX = cursor.x;
    frame.m_MouseY = cursor.y;
    frame.m_LeftButton = MouseState().m_Held.m_Left;
    frame.m_RightButton = MouseState().m_Held.m_Right;
    frame.m_MiddleButton = MouseState().m_Held.m_Middle;
    if (const cCameraEntity* camera = FindWorldCamera())
    {
        frame.m_Eye = camera->GetSceneCamera().m_Eye;
        frame.m_Target = camera->GetSceneCamera().m_Target;
    }
    frame.m_Events = std::exchange(m_PendingEvents, {});
    return TIMER_KEEP;
}

void cMouseAnimator::StopRecording()
{
    if (!m_Recording)
        return;
    DropHeldKeys(m_Frames);
    cFile::SaveWhole(m_FileName, WriteInputFrames(m_Frames));
    m_Recording = false;
    AnimTimerServer().Remove(MakeCallback<&cMouseAnimator::RecordStep>(this), CHANNEL_ANIM_100HZ);
}

void cMouseAnimator::Play(const CString& fileName, bool movie)
{
    StopPlayback();
    m_Movie = movie;
    m_FileName = fileName;
    m_Playback.clear();
    // An empty file is a recording of no frame; a missing one is refused.
    const bool hasFrames = GetFileSize(fileName) > 0 || !FileExists(fileName);
    const cByteBuffer bytes = hasFrames ? cFile::LoadWhole(fileName) : cByteBuffer();
    m_Playback = ReadInputFrames(bytes, fileName);

    m_Playing = true;
    AnimTimerServer().Add(MakeCallback<&cMouseAnimator::PlayStep>(this), CHANNEL_ANIM_100HZ, 1, 1.0f);
    if (movie)
    {
        if (!m_ShowCursor)
            cMouse::Get().Hide();
        MovieCapture::Enter();
    }
    SetCameraSteering(false);
    m_PlayFrame = 0;
}

uint32_t cMouseAnimator::PlayStep(int)
{
    if (m_PlayFrame >= static_cast<int>(m_Playback.size()))
    {
        EndPlayback();
        return TIMER_REMOVE;
    }
    ApplyFrame(m_Playback[static_cast<size_t>(m_PlayFrame)]);
    ++m_PlayFrame;
    if (m_Movie)
        MovieCapture::Step(m_PlayFrame, false);
    return TIMER_KEEP;
}

void cMouseAnimator::ApplyFrame(const cInputFrame& frame)
{
    cMouse::Get().SetPosition(frame.m_MouseX, frame.m_MouseY);
    MouseState().m_Pending = {frame.m_LeftButton != 0, frame.m_RightButton != 0, frame.m_MiddleButton != 0};
    // Applied at once, as the recording's step applied them: left to the next window event, every button would reach
    // the game a frame after the keys of its step.
    UpdateMouseState();
    for (const cInputEvent& event : frame.m_Events)
    {
        if (event.m_Kind == cInputEvent::KEY_UP)
            OnKeyUp(event.m_Code);
        else if (event.m_Kind == cInputEvent::KEY_DOWN)
            OnKeyDown(event.m_Code);
        else if (event.m_Kind == cInputEvent::CHARACTER)
            OnChar(event.m_Code);
    }
    if (cCameraEntity* camera = FindWorldCamera())
        PlaceCamera(*camera, frame.m_Eye, frame.m_Target);
}

void cMouseAnimator::StopPlayback()
{
    if (!m_Playing)
        return;
    AnimTimerServer().Remove(MakeCallback<&cMouseAnimator::PlayStep>(this), CHANNEL_ANIM_100HZ);
    EndPlayback();
}

void cMouseAnimator::EndPlayback()
{
    m_Playing = false;
    if (m_Movie)
    {
        MovieCapture::Leave();
        if (!m_ShowCursor)
            cMouse::Get().Show();
    }
    SetCameraSteering(true);
}

void cMouseAnimator::SetStartTime()
{
    m_GameStart = static_cast<float>(GameTimerServer().m_Time) * 0.001f;
}

float cMouseAnimator::GetElapsedTime() const
{
    return static_cast<float>(GameTimerServer().m_Time) * 0.001f - m_GameStart;
}

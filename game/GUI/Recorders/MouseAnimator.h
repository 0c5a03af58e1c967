#pragma once

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <cstdint>
#include <span>
#include <vector>

/// A key or a typed character of an input recording.
struct cInputEvent
{
    enum eKind : int32_t
    {
        KEY_UP = 0,
        KEY_DOWN = 1,
        CHARACTER = 2,
    };

    uint8_t m_Code = 0; ///< A key code or the low byte of a character.
    int32_t m_Kind = KEY_UP;

    bool operator==(const cInputEvent&) const = default;
};

/// One 10 ms step of an input recording: the cursor in pixels, the mouse buttons, the keys and characters that came
/// since the step before, and the game camera.
struct cInputFrame
{
    tVec3<float> m_Eye{};
    tVec3<float> m_Target{};
    std::vector<cInputEvent> m_Events;
    int32_t m_Frame = 0;
    uint8_t m_LeftButton = 0;
    uint8_t m_RightButton = 0;
    uint8_t m_MiddleButton = 0;
    int32_t m_MouseX = 0;
    int32_t m_MouseY = 0;

    bool operator==(const cInputFrame&) const = default;
};

/// The records of a ".mou" file, one a frame, in order and with nothing around them.
cByteBuffer WriteInputFrames(std::span<const cInputFrame> frames);
/// Refuses, with a cFileException that names the file, a record that the end cuts short or whose event count the
/// rest of the file could not hold.
std::vector<cInputFrame> ReadInputFrames(std::span<const std::byte> bytes, const CString& fileName);

/// Records what the player does, one frame every 10 ms of real time (the cursor, the three mouse buttons, each key
/// and character, and where the game camera looks) and writes it to a file when the recording ends. Playing a file
/// feeds the same input to the game at the same rate and puts the camera where it was, so that a stretch of play can
/// be repeated; in movie mode the replay is filmed.
///
/// While a recording runs, the window's mouse messages are applied by its steps alone, so that button changes fall
/// on step boundaries; while a replay runs, the real mouse is not heard.
class cMouseAnimator : public cRoot, public tSingleton<cMouseAnimator>
{
public:
    cMouseAnimator() = default;
    ~cMouseAnimator() override;

    /// Begins a recording into `fileName`. One that runs is written first; when it cannot be, the error reaches the
    /// caller and that recording runs on.
    void StartRecording(const CString& fileName);
    /// A key or character from the window. Key releases before the first other event of a recording, such as that of
    /// the key that started it, are not kept.
    void RecordInput(uint8_t code, int kind);
    /// Real-time channel 47: one frame of the recording.
    uint32_t RecordStep(int);
    /// Writes the recording and ends it; does nothing while none runs. The presses of keys still held, such as those
    /// of the keys that stop it, are left out. When the file cannot be written the error reaches the caller and the
    /// recording runs on, so that it can be saved again.
    void StopRecording();

    /// Replays a file, filming it with `movie`. A file that cannot be read throws, naming it, and plays nothing.
    void Play(const CString& fileName, bool movie);
    /// Real-time channel 47: one frame of the replay.
    uint32_t PlayStep(int);
    /// Ends the replay early; does nothing while none runs.
    void StopPlayback();

    void SetStartTime();
    /// Game seconds since the recording started.
    float GetElapsedTime() const;

    bool m_ShowCursor = true; ///< A filmed replay then neither hides nor shows the mouse cursor.
    bool m_Recording = false;
    bool m_Playing = false;
    bool m_Movie = false;
    bool m_AwaitKeyDown = false;
    CString m_FileName;
    int m_RecordFrame = 0;               ///< Of the next frame to record.
    int m_PlayFrame = 0;                 ///< Of the next frame to replay.
    std::vector<cInputFrame> m_Frames;   ///< The recording, in memory until it ends.
    std::vector<cInputFrame> m_Playback; ///< The file being replayed; apart, so that a replay leaves a recording whole.
    std::vector<cInputEvent> m_PendingEvents;
    float m_GameStart = 0;

private:
    void ApplyFrame(const cInputFrame& frame);
    void EndPlayback();
};

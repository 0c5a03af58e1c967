#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Curves/Spline.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <optional>
#include <string_view>
#include <vector>

class cCameraEntity;

/// One key of a camera path: where the eye stands and where it looks, at a time of the path, absolute or as offsets
/// from a named entity.
struct cCameraKey
{
    CString m_RelativeTo = "World"; ///< An entity's string identifier, or "World".
    float m_ActTime = 0;            ///< Game seconds since the start of the path.
    tVec3<float> m_Pos{};
    tVec3<float> m_Target{};

    /// Reads "RelativeTo=NAME, ActTime=T, Pos=X,Y,Z Target=X,Y,Z"; none when the line holds no "ActTime" or when
    /// one of its seven numbers does not read. A line that starts at "ActTime" is an absolute key.
    static std::optional<cCameraKey> Parse(std::string_view line);
};

/// The last position seen of an entity that a key is relative to, so that its keys stay in place once it is gone.
struct cEntityAnchor
{
    CString m_Name;
    tVec3<float> m_Pos{};
};

/// Records and plays camera paths, text files in "Cameras". A recording appends the game camera's eye and look-at
/// point as a key at each press of the star map's camera key, relative to the first selected entity if there is one.
/// Playback drives the game camera of the shown solar system along one spline of eye positions and one of look-at
/// points, on game time, once or in a loop, and then hands the final view back to the camera's own steering. The
/// start screen flies it over its demo level; in movie mode it films the flight.
class cCameraAnimator : public cRoot, public tSingleton<cCameraAnimator>
{
public:
    cCameraAnimator() = default;
    ~cCameraAnimator() override;

    /// The file that a bare path name stands for, "Cameras/<name>.cam"; none for a name that is empty, absolute, or
    /// holds a separator or "..", so that a script or the console can reach no other folder.
    static std::optional<CString> PathFileName(const CString& name);

    /// Opens a recording into the file. A missing one is created empty; an existing one is continued after its last
    /// key, with the camera put where that key had it. Either way the game pauses for the menu. Throws what cFile
    /// throws.
    void ContinuePlay(const CString& fileName);
    /// Appends the present camera to the recording's file as its next key. Throws what cFile throws.
    void RecordKey();
    /// Ends the recording; its keys are on disk already.
    void StopRecording();

    /// Loads the path and starts it, ending one that plays. A missing file shows a system line and plays nothing.
    void Play(const CString& fileName, bool loop, bool movie, bool stopAtKeys);
    /// Ends the playback early and gives the camera back, and leaves movie mode; a recording stays open.
    void Stop();
    /// Game-time channel 0: one step of the playback.
    uint32_t Refresh(int);

    /// Game seconds since the start of the path.
    float GetElapsedTime() const;
    void SetStartTime();
    /// The key whose span holds the present time; the last while before the first, 0 without keys.
    int GetCurrentKey() const;
    /// Rebuilds both splines from the keys, with relative keys placed at their entities as they stand now.
    void UpdateSplines();
    /// Gives the camera entity the eye and look-at point of the last step as its own heading, pitch and distance.
    void ReleaseCamera();
    /// Tells the game's view whether a path is flown and whether the camera goes where this puts it.
    void PublishBusy() const;

    std::vector<cCameraKey> m_Keys;
    CString m_FileName;
    CString m_CurrentEntity;   ///< The entity of the last key passed.
    bool m_ShowCursor = false; ///< Playback then neither hides nor shows the mouse cursor.
    bool m_Playing = false;
    bool m_Loop = false;
    bool m_Movie = false;
    bool m_Recording = false;
    bool m_StopAtKeys = false;
    int m_FrameCounter = 0; ///< Steps filmed since the program started, so that pictures number on.
    int m_KeyCount = 0;     ///< Keys of the open recording.
    int m_LastKey = 0;
    cCameraEntity* m_Camera = nullptr; ///< The camera driven while a path plays.
    std::vector<cEntityAnchor> m_Anchors;
    tSpline<tVec3<float>> m_PosSpline;
    tSpline<tVec3<float>> m_TargetSpline;
    float m_GameStart = 0;

private:
    void LoadKeys(const CString& fileName);
    /// The position of the key's entity, or of its anchor once it is gone; none for an absolute key.
    std::optional<tVec3<float>> FindOrigin(const CString& name, CString& cachedName,
                                           std::optional<tVec3<float>>& cachedPosition);
    void ShowCursorAgain() const;
    /// The playback ends with the camera given back to its own steering.
    void EndPlayback();
};

/// The game camera of the shown solar system, or null without a world.
cCameraEntity* FindWorldCamera();

/// Puts the camera's eye and look-at point where they are given, at once.
void PlaceCamera(cCameraEntity& camera, const tVec3<float>& eye, const tVec3<float>& target);

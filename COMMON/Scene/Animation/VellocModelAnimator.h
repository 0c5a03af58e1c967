#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <vector>

class cIAItem;
class cModel;
class cTimerServer;

/// Plays named animations of models from a timer. A track is defined once and then started by its name, in which
/// letter case does not count; a name without a definition does nothing. Screens and entities both use it, which is
/// why it stands beside the models and not with the rest of the interface: the simulation links no interface.
class cVellocModelAnimator : public cRoot
{
public:
    /// The numbers stand in interface descriptions.
    enum eMode : int
    {
        PLAY_ONCE = 0,
        PLAY_LOOP = 1,
        PLAY_BACK_AND_FORTH = 2,
        PLAY_HELD = 3
    };

    struct cTrack
    {
        /// False once a track that plays once has run out; it then stands at that end.
        bool Advance(float seconds);

        /// Gives it a speed as a description does, and stands it at the end from which that leads away.
        void Rewind(int speed);

        /// Gives the model the track's position.
        void Pose() const;

        CString m_Name;
        cModel* m_Model = nullptr;
        int m_Animation = 0;
        eMode m_Mode = PLAY_ONCE;
        bool m_Enabled = true;
        float m_Position = 0;
        float m_Length = 0;
        float m_Speed = 0; ///< Animation time in a hundredth of a second.
        CString m_Next;    ///< The track that a track played once goes on with, when it has run out.
    };

    /// It runs on that channel of the game-time or the real-time server.
    explicit cVellocModelAnimator(int timerChannel = 0, bool gameTime = false);
    ~cVellocModelAnimator() override;

    cVellocModelAnimator(const cVellocModelAnimator&) = delete;
    cVellocModelAnimator& operator=(const cVellocModelAnimator&) = delete;

    // These define nothing without a model, or if it lacks the animation. The model must live while the track plays.

    /// Named as the item, whose values are the animation, the mode and the speed.
    void LoadTrack(const cIAItem& item, cModel* model);

    /// Named as the animation. A track played once may go on with the track named next, as a death goes on with the
    /// wreck that it leaves.
    void AddTrack(cModel* model, const CString& animation, eMode mode = PLAY_ONCE, bool reverse = false,
                  const CString& next = {});

    /// A track that is not enabled is not started by its name alone.
    void EnableTrack(std::string_view name, bool enabled);

    /// From its start, even if it is playing.
    void PlayTrack(std::string_view name);

    /// Against its defined direction, at speed 1.
    void PlayTrackReversed(std::string_view name);

    /// For an animator of several models. Here case counts in the name.
    void PlayModelTrack(const cModel* model, std::string_view name);
    void PlayModelTrackReversed(const cModel* model, std::string_view name);

    /// Moves a playing track to a fraction of its length, or holds one there that is not playing.
    void SetTrackPosition(std::string_view name, float fraction);

    /// Whether any track plays that is not held.
    bool IsBusy() const;
    bool IsPlaying(std::string_view name) const;
    const std::vector<cTrack>& GetPlayingTracks() const { return m_Playing; }

private:
    void Define(const CString& name, cModel* model, std::string_view animation, eMode mode, int speed,
                const CString& next = {});
    template <class Predicate> void Restart(Predicate matches, bool reversed, bool evenIfDisabled);
    cTimerServer& GetTimerServer() const;
    void UpdateRegistration();
    void Refresh();

    std::vector<cTrack> m_Playing;
    std::vector<cTrack> m_Definitions;
    int m_TimerChannel;
    bool m_GameTime;
    bool m_Registered = false;
};

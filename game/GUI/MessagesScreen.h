#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Sound/SoundEffect.h"
#include "game/GUI/GameScreen.h"

#include <memory>
#include <span>

class cDirectionalLight;
class cDynamicModel;
struct cMessageEntry;

/// The advisor's window over the star map, the interface screen "Messages": it opens on the current advisor message,
/// plays its speech with a head that moves its lips and blinks, offers OK or, for a hero offer, Accept and Decline,
/// counts the messages that wait, and closes the message when it is answered, its speech has ended or its time has
/// run out. The queue itself lives in the simulation's cMessages.
class cMessagesScreen : public cGameScreen, public tSingleton<cMessagesScreen>
{
public:
    static constexpr const char* FRAME_MODEL = "gfx\\interface\\messages\\message.bmod";
    /// A message that cannot speak stays this long, in seconds of game time.
    static constexpr float SILENT_MESSAGE_TIME = 20;

    /// Throws if the frame model is missing or damaged.
    cMessagesScreen();
    ~cMessagesScreen() override;

    /// Game time, 30 a second: time limits, auto hide, blinking and the lights.
    uint32_t Refresh30Fps();
    /// Real time, 30 a second: the mouth, and the next message when none is current.
    uint32_t RefreshAnim();

    /// Reads every head that a message can show, and rehearses drawing them in the window, so that no message reads
    /// one or waits for the device when it opens.
    static void LoadHeads();
    void OpenMessage();
    void StopSpeech();
    bool IsSpeechPlaying() const;
    /// Holds the speech of the message shown while a window lies over the game, and lets it go on after; a message
    /// whose speech is held does not end by itself meanwhile.
    void PauseSpeech();
    void ResumeSpeech();

    void OnOkButton();
    void OnAcceptButton();
    void OnDeclineButton();
    void OnDraw();

    /// Whether the current message may show now: over the star map, with no level change pending and no mission
    /// result up, and outside the star map's animation unless it was queued for it.
    bool MayShow(const cMessageEntry& entry) const;

    float m_OpenPercent = 0;
    float m_ProjectionPercent = 0;
    float m_SpeechClock = 0;
    float m_MouthOpening = 0;
    float m_MouthTarget = 0;
    float m_BlinkCountdown = 0;
    int m_FrameCounter = 0;
    tSoundHandle<cSoundEffect> m_Speech;
    CString m_SpeechFile;

private:
    void StartSpeech(cMessageEntry& entry);
    bool EndsByItself(const cMessageEntry& entry) const;
    void ShowHead();
    void ShowFrame();
    /// Starts or stops the scan lines that the star map plays over the window's place.
    static void ShowDesignArea(bool shown);
    void ShowButtons(const cMessageEntry& entry);
    /// The frame unfolds from its middle when a message with a head opens; its text and the count of the waiting
    /// messages stand on its full size, and wait until it has it.
    bool IsFrameOpen() const;
    void MoveLips(const cMessageEntry& entry);
    void ShowWaitingCount();
    void HideParts(cMessageEntry* entry);
    void AnswerHeroOffer(int command);
    void ShowControl(const char* name, bool show) const;
    void SetMorphTargets(std::initializer_list<int> targets, float weight) const;
    /// Draws the window's scene with its frame and the heads in it, as a rehearsal, while no message is shown.
    void RehearseWindow(std::span<const std::unique_ptr<cDynamicModel>> heads);

    std::unique_ptr<cDynamicModel> m_Frame;
    std::unique_ptr<cDynamicModel> m_Head;
    CString m_HeadFile;
    std::unique_ptr<cDirectionalLight> m_FrameLight;
    tVec3<float> m_ScreenLightDirection = {0.2f, 0, 0};
    tVec3<float> m_FrameLightDirection = {1, 1, 0};
};

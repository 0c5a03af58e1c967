#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"

#include <array>
#include <string_view>

class cBaseEffect;
class cBaseSubEffect;

/// The editor of effect definitions, over the star map of a running game: while it is open the game stands still,
/// the game camera passes through what it would otherwise keep out of, and the effect servers draw their marks. It
/// is open while its interface screen is active. Its panels are found by name in the interface description.
class cEffectEditorScreen : public cGameScreen, public tSingleton<cEffectEditorScreen>
{
public:
    static constexpr const char* ACTIVATED_MESSAGE = "Effect editor activated (use pause for time slider)";
    /// Spaces that set the activation message apart from the lines above it.
    static constexpr int MESSAGE_INDENT = 25;

    /// The controls that the screen works with, in the order of m_Controls.
    static constexpr std::array<std::string_view, 60> CONTROL_NAMES = {"ActualFileText",
                                                                       "StatusBarText",
                                                                       "SESText",
                                                                       "SESListBox",
                                                                       "SESTimeImage",
                                                                       "SESTimeText",
                                                                       "SESTimeEditField",
                                                                       "SESTimeScaleOnImage",
                                                                       "SESTimeScaleOffImage",
                                                                       "SESTimeScaleButton",
                                                                       "SESVisibleOnImage",
                                                                       "SESVisibleOffImage",
                                                                       "SESVisibleButton",
                                                                       "SESNameImage",
                                                                       "SESNameText",
                                                                       "SESNameEditField",
                                                                       "SESPlayImage",
                                                                       "SESPlayButton",
                                                                       "SESStopImage",
                                                                       "SESStopButton",
                                                                       "SESRepeatImage",
                                                                       "SESRepeatButton",
                                                                       "SESSaveImage",
                                                                       "SESSaveButton",
                                                                       "SESReloadImage",
                                                                       "SESReloadButton",
                                                                       "SESDeleteImage",
                                                                       "SESDeleteButton",
                                                                       "SESCreateImage",
                                                                       "SESCreateButton",
                                                                       "SESLibImage",
                                                                       "SESLibButton",
                                                                       "APPText",
                                                                       "APPImage",
                                                                       "APPListBox",
                                                                       "APPScrollBar",
                                                                       "KFText",
                                                                       "KFImage",
                                                                       "KFKeyFramer",
                                                                       "KFLockImage",
                                                                       "KFUnlockImage",
                                                                       "KFLockButton",
                                                                       "KFKeyTimeImage",
                                                                       "KFKeyTimeText",
                                                                       "KFKeyTimeEditField",
                                                                       "KFKeyValueImage",
                                                                       "KFKeyValueText",
                                                                       "KFKeyValueEditField",
                                                                       "KFMinValueImage",
                                                                       "KFMinValueText",
                                                                       "KFMinValueEditField",
                                                                       "KFMaxValueImage",
                                                                       "KFMaxValueText",
                                                                       "KFMaxValueEditField",
                                                                       "KFListBox",
                                                                       "KFEditField",
                                                                       "TSImageL",
                                                                       "TSImageR",
                                                                       "TSImageM",
                                                                       "TSHorizontalScrollBar"};

    cEffectEditorScreen();
    ~cEffectEditorScreen() override;

    /// Opens the editor over the star map, or closes it and shows the map's panels again.
    void Toggle();

    /// The control of that name from CONTROL_NAMES; null if the description lacks it.
    cVellocControl* Control(std::string_view name) const;

    /// The status lines, and the buttons and pictures that follow from what is being edited.
    void UpdatePanels();
    /// The shown folder's path from the root, as "Choose/ByOwner/SpaceEntities"; empty while none is shown.
    CString GetCurrentPath() const;

    /// Sets the flag on the effect server of every live space entity and bullet.
    static void SetDebugDisplay(bool on);

    void OnActivate();
    void OnDeactivate();

    bool m_TimeScale = false; ///< A new duration leaves the key times as fractions, stretching the animation.
    bool m_CreateMode = false;
    bool m_KeyLock = false;
    cBaseEffect* m_CurrentEffect = nullptr;
    cBaseSubEffect* m_CurrentSubEffect = nullptr;
    bool m_Playing = false;
    bool m_Repeat = false;
    float m_PlayTime = 0; ///< In hundredths of a second, as an effect's duration.

private:
    bool Shown(std::string_view name) const;
    void SetShown(std::string_view name, bool shown) const;
    void SetShown(std::initializer_list<std::string_view> names, bool shown) const;
    void SetText(std::string_view name, const CString& text) const;

    std::array<cVellocControl*, CONTROL_NAMES.size()> m_Controls{};
};

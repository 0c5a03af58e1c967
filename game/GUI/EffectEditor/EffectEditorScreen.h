#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"

#include "COMMON/Datatypes/Ref.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class cBaseEffect;
class cEffect;
class cBaseEffectServer;
class cBaseSubEffect;
class cFileChooser;
class cVellocEditField;

namespace Effect
{
class cVarSection;
}

/// The editor of effect definitions, over the star map of a running game: while it is open the game stands still,
/// the game camera passes through what it would otherwise keep out of, and the effect servers draw their marks. It
/// is open while its interface screen is active. Its panels are found by name in the interface description.
class cEffectEditorScreen : public cGameScreen, public tSingleton<cEffectEditorScreen>
{
public:
    class cEENode;
    class cEEBack;
    class cEEListNode;
    class cEEContainer;
    class cEEEffectServer;
    class cEEEffect;
    class cEESubEffect;
    class cEECreateSubEffect;
    class cEEVarItem;

    static constexpr const char* PROTOTYPE_DIRECTORY = "game_inf/prototypes/";
    static constexpr const char* SATELLITE_DIRECTORY = "game_inf/prototypes/satellite/";
    static constexpr const char* BULLET_DIRECTORY = "game_inf/prototypes/bullets/";
    /// The game camera goes no further than this from the effect that it is taken to.
    static constexpr float FOCUS_DISTANCE = 500.0f;

    /// The sub-effects ready to be copied into an effect, in the syntax of an effect file.
    static constexpr const char* LIBRARY_FILE = "Effects\\EffectEditor\\Defaults.inf";

    static constexpr const char* ACTIVATED_MESSAGE = "Effect editor activated (use pause for time slider)";
    /// Spaces before the words of the editor's messages, which carry them past its browse panel.
    static constexpr int MESSAGE_INDENT = 25;

    /// Who shows a control: the screen itself (the browse list, the status lines, the buttons that follow from what is
    /// edited), or the node or parameter editor being edited, which finds it hidden.
    enum eControlRole
    {
        SHOWN_BY_SCREEN,
        SHOWN_FOR_ITEM,
    };
    struct sControl
    {
        std::string_view m_Name;
        eControlRole m_Role;
    };
    /// The controls that the screen works with, in the order of m_Controls.
    static constexpr std::array<sControl, 60> CONTROLS = {{
        {"ActualFileText", SHOWN_BY_SCREEN},
        {"StatusBarText", SHOWN_BY_SCREEN},
        {"SESText", SHOWN_BY_SCREEN},
        {"SESListBox", SHOWN_BY_SCREEN},
        {"SESTimeImage", SHOWN_FOR_ITEM},
        {"SESTimeText", SHOWN_FOR_ITEM},
        {"SESTimeEditField", SHOWN_FOR_ITEM},
        {"SESTimeScaleOnImage", SHOWN_BY_SCREEN},
        {"SESTimeScaleOffImage", SHOWN_BY_SCREEN},
        {"SESTimeScaleButton", SHOWN_FOR_ITEM},
        {"SESVisibleOnImage", SHOWN_BY_SCREEN},
        {"SESVisibleOffImage", SHOWN_BY_SCREEN},
        {"SESVisibleButton", SHOWN_BY_SCREEN},
        {"SESNameImage", SHOWN_FOR_ITEM},
        {"SESNameText", SHOWN_FOR_ITEM},
        {"SESNameEditField", SHOWN_FOR_ITEM},
        {"SESPlayImage", SHOWN_BY_SCREEN},
        {"SESPlayButton", SHOWN_BY_SCREEN},
        {"SESStopImage", SHOWN_BY_SCREEN},
        {"SESStopButton", SHOWN_BY_SCREEN},
        {"SESRepeatImage", SHOWN_BY_SCREEN},
        {"SESRepeatButton", SHOWN_BY_SCREEN},
        {"SESSaveImage", SHOWN_BY_SCREEN},
        {"SESSaveButton", SHOWN_BY_SCREEN},
        {"SESReloadImage", SHOWN_BY_SCREEN},
        {"SESReloadButton", SHOWN_BY_SCREEN},
        {"SESDeleteImage", SHOWN_BY_SCREEN},
        {"SESDeleteButton", SHOWN_BY_SCREEN},
        {"SESCreateImage", SHOWN_BY_SCREEN},
        {"SESCreateButton", SHOWN_BY_SCREEN},
        {"SESLibImage", SHOWN_BY_SCREEN},
        {"SESLibButton", SHOWN_BY_SCREEN},
        {"APPText", SHOWN_BY_SCREEN},
        {"APPImage", SHOWN_FOR_ITEM},
        {"APPListBox", SHOWN_BY_SCREEN},
        {"APPScrollBar", SHOWN_FOR_ITEM},
        {"KFText", SHOWN_BY_SCREEN},
        {"KFImage", SHOWN_FOR_ITEM},
        {"KFKeyFramer", SHOWN_FOR_ITEM},
        {"KFLockImage", SHOWN_BY_SCREEN},
        {"KFUnlockImage", SHOWN_BY_SCREEN},
        {"KFLockButton", SHOWN_FOR_ITEM},
        {"KFKeyTimeImage", SHOWN_FOR_ITEM},
        {"KFKeyTimeText", SHOWN_FOR_ITEM},
        {"KFKeyTimeEditField", SHOWN_FOR_ITEM},
        {"KFKeyValueImage", SHOWN_FOR_ITEM},
        {"KFKeyValueText", SHOWN_FOR_ITEM},
        {"KFKeyValueEditField", SHOWN_FOR_ITEM},
        {"KFMinValueImage", SHOWN_FOR_ITEM},
        {"KFMinValueText", SHOWN_FOR_ITEM},
        {"KFMinValueEditField", SHOWN_FOR_ITEM},
        {"KFMaxValueImage", SHOWN_FOR_ITEM},
        {"KFMaxValueText", SHOWN_FOR_ITEM},
        {"KFMaxValueEditField", SHOWN_FOR_ITEM},
        {"KFListBox", SHOWN_FOR_ITEM},
        {"KFEditField", SHOWN_FOR_ITEM},
        {"TSImageL", SHOWN_FOR_ITEM},
        {"TSImageR", SHOWN_FOR_ITEM},
        {"TSImageM", SHOWN_FOR_ITEM},
        {"TSHorizontalScrollBar", SHOWN_FOR_ITEM},
    }};

    cEffectEditorScreen();
    ~cEffectEditorScreen() override;

    /// Opens the editor over the star map, or closes it and shows the map's panels again.
    void Toggle();

    /// The control of that name from CONTROLS; null if the description lacks it.
    cVellocControl* Control(std::string_view name) const;

    /// The status lines, and the buttons and pictures that follow from what is being edited.
    void UpdatePanels();
    /// The shown folder's path from the root, as "Choose/ByOwner/SpaceEntities"; empty while none is shown.
    CString GetCurrentPath() const;

    /// A line of the system messages in white: the words behind MESSAGE_INDENT spaces.
    static void Confirm(const CString& words);
    /// Tells that the field's text is not taken, with the words that say why; the field shows what is kept again.
    static void RefuseNumber(cVellocEditField& field, const CString& kept, const CString& why);

    /// Sets the flag on the effect server of every live space entity and bullet.
    static void SetDebugDisplay(bool on);

    // The browse tree: by owner, the prototypes of space entities and of shots with their types' effects; by file,
    // the folders of the effect files.
    /// Builds it on the first call and shows its root; later calls do nothing.
    void BuildBrowser();
    void AddPrototypeDirectory(cEENode& container, std::vector<cBaseEffect*>& definitions, const CString& directory,
                               bool bullets);
    /// The one node of a definition, wherever it is listed.
    tRef<cEEEffect> GetEffectNode(cBaseEffect& effect);
    /// Lets go of every node that GetEffectNode keeps: those that no folder lists go with it.
    void ReleaseEffectNodes();
    /// The file name without folders and extension; empty without an extension.
    static CString GetEffectTitle(const CString& path);
    /// The part of a path after its n-th separator, a back-slash sought before a slash; empty past the last.
    static CString GetPathComponent(const CString& path, int n);

    /// Takes the game camera to the nearest running copy of the current effect.
    void FocusCameraOnEffect() const;
    /// After an edit of the current effect's values: its running copies start their sub-effects again.
    void RestartInstances() const;
    /// After its list of sub-effects changed: its running copies make theirs afresh.
    void RebuildInstances() const;
    /// Sets every running copy's time to that fraction of the effect's duration; it holds while game time stands.
    void SetInstanceTime(float fraction) const;
    /// Every running copy starts from its beginning.
    void StartInstances() const;
    /// Multiplies the times of every track's keys in the group and in the groups below it. A track stretched past the
    /// end is cut there, and ends in a key of the value that it had at the end.
    static void ScaleKeyTimes(Effect::cVarSection& section, float factor);

    /// Lets the developer pick files for a parameter: `files` holds the one offered first, and on true the chosen
    /// ones. The chooser is the null one until the game gives another.
    bool ChooseFiles(tArray<CString>& files, const CString& title, const CString& extension, bool multiple);
    void SetFileChooser(std::unique_ptr<cFileChooser> chooser);
    /// The game's: a list of the files over the editor, whose choice goes to the parameter shown.
    void UseListFileChooser();

    void SetShown(std::string_view name, bool shown) const;
    void SetShown(std::initializer_list<std::string_view> names, bool shown) const;

    void OnActivate();
    void OnDeactivate();
    void OnSESListBox();
    void OnAPPListBox();
    void OnBeforeDraw();
    void OnAfterDraw() {}
    void OnSESTimeEditField();
    void OnSESTimeScaleButton();
    void OnSESVisibleButton();
    void OnSESNameEditField();
    void OnSESPlayButton();
    void OnSESStopButton();
    void OnSESRepeatButton();
    void OnSESSaveButton();
    void OnSESReloadButton();
    void OnSESDeleteButton();
    void OnSESCreateButton();
    void OnSESLibButton();
    void OnKFLockButton();
    void OnKFKeyFramer();
    void OnTSHorizontalScrollBar();
    void OnFCListBox();
    void OnFCOkButton();
    void OnFCCancelButton();
    /// The play-back clock, a hundred times a second of real time.
    uint32_t RefreshPlayTime();

    tRef<cEECreateSubEffect> m_CreateNode; ///< ".. CREATE", listed in every effect.

    tRef<cEENode> m_RootNode;
    cEENode* m_CurrentNode = nullptr; ///< Whose rows the browse list shows.
    cEENode* m_CurrentItem = nullptr; ///< Whose rows the parameter list shows.
    std::map<CString, tRef<cEEEffect>> m_EffectNodes;

    bool m_TimeScale = false; ///< A new duration leaves the key times as fractions, stretching the animation.
    bool m_CreateMode = false;
    bool m_KeyLock = false;
    cBaseEffect* m_CurrentEffect = nullptr;
    cBaseSubEffect* m_CurrentSubEffect = nullptr;
    bool m_Playing = false;
    bool m_Repeat = false;
    float m_PlayTime = 0; ///< In hundredths of a second, as an effect's duration.

private:
    void BindButtons();
    void StopPlayback();
    void EnableSlider(bool enabled) const;
    void ForEachInstance(const std::function<void(cEffect&)>& action) const;
    bool Shown(std::string_view name) const;
    void ResetPanels() const;
    void PlaceByFile(cEENode& byFile, cBaseEffect& effect);
    void SetText(std::string_view name, const CString& text) const;
    /// As its line holds it (FitToControl).
    void SetFittedText(std::string_view name, const CString& text) const;

    std::array<cVellocControl*, CONTROLS.size()> m_Controls{};
    std::unique_ptr<cFileChooser> m_FileChooser;
};

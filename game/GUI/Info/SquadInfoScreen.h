#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Info/EmpireLogos.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class cGroup;
class cHero;
class cModel;
class cShip;
class cSpy;
class cVellocEditField;

/// The screen of one squad of the player's own empire: its lead ship turning in the middle, the empire's logo, the
/// rank badge, a page of its values, equipment and weapons, the hero that leads it with buttons to assign, free and
/// dismiss heroes, and a field for its name. Two buttons page through the player's squads; while the screen is
/// open the game camera glides to the squad shown.
///
/// The screen changes nothing itself: names and heroes change by game commands. It keeps squads and heroes as
/// entity identifiers and looks them up at each use, so that one destroyed meanwhile is simply no longer shown.
class cSquadInfoScreen : public cGameScreen, public tSingleton<cSquadInfoScreen>
{
public:
    static constexpr int TRACK_COUNT = 20;

    /// Indices of the track records.
    enum eTrack : int
    {
        TRACK_FRAME = 0,
        TRACK_PREVIOUS_GROUP = 1,
        TRACK_NEXT_GROUP = 2,
        TRACK_ASSIGN = 3,
        TRACK_DISMISS = 4,
        TRACK_PREVIOUS_HERO = 5,
        TRACK_NEXT_HERO = 6,
        TRACK_FIRST_BADGE = 7,
        TRACK_BACK = 16,
        TRACK_BACK_GLOW = 17,
    };

    cSquadInfoScreen();
    ~cSquadInfoScreen() override;

    /// The squad shown, or null.
    cGroup* GetShownGroup() const;
    /// The chosen hero, or null.
    cHero* GetChosenHero() const;

    /// Rebuilds the list of the player's squads and chooses the one to show; with none left it goes back to the star
    /// map at once.
    void RefreshGroupList();
    /// Rebuilds the list of the player's heroes and keeps the chosen index within it.
    void RefreshHeroList();

    /// The page of the squad, as the text control is given it.
    CString BuildPage(const cGroup& group);

    /// Removes the real-time callbacks and deactivates the interface screen.
    void CloseScreen();

    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;
    std::vector<int> m_Groups; ///< Entity identifiers, in the order that the buttons page through.
    std::vector<int> m_Heroes; ///< Entity identifiers.
    std::vector<std::pair<CString, int>> m_Equipment;
    int m_ShownGroupID = 0;
    int m_LastGroupID = 0;
    int m_GroupIndex = 0;
    int m_HeroIndex = -1;
    int m_DismissHeroID = 0; ///< The hero that the open dismissal question is about.

    bool m_bSlidingIn = false;
    bool m_bLeaving = false;
    bool m_bLeft = false;
    bool m_bSlidIn = false;
    bool m_bFollowSelection = false;
    bool m_bZoomOutSwitchedOff = false;
    bool m_bCameraSaved = false;

    float m_ShipScale = 1;
    float m_Zoom = 0.01f;
    float m_TargetZoom = 1;
    tVec3<float> m_LogoBasePos{0, 0, -140};
    tVec3<float> m_LogoOffset{0, 0, -160};
    tVec3<float> m_LogoTargetOffset{0, 0, 0};
    tVec3<float> m_LogoSpeed{1, 10, 1};

    cGuiHelper::sCameraView m_SavedCameraView;
    /// What is left of the camera's glide to the squad; -1 until the first glide of the program.
    float m_GlideDistance = -1;

private:
    // Activation and leaving.
    void OnActivate();
    void ResetTracks();
    void AddDecorationAreas();
    void SaveCamera();
    void RestoreCamera() const;
    void OnLeaveRequested();
    void OnDeactivate();
    void OnWorldDestroyed();
    void OnBackButton();

    // Squads and the name field.
    void ShowGroup(cGroup& group, int index);
    void OnPrevGroup() { StepGroup(-1, TRACK_PREVIOUS_GROUP); }
    void OnNextGroup() { StepGroup(+1, TRACK_NEXT_GROUP); }
    void StepGroup(int step, int track);
    void SetNameField(const CString& text);
    void OnNameEditStart();
    void OnNameEditEnd();
    void OnNameEntered();
    void OnNameEscape();

    // Heroes.
    void OnAssignHero();
    void OnDismissHero();
    void OnDismissAnswer(int answer);
    void OnPrevHero();
    void OnNextHero();
    void SetHeroTexts(const cGroup& group);

    // The page.
    void DrawInfoPage();
    void SetBadge(int rank);
    CString BuildEquipment(const cShip& lead);
    CString BuildValues(const cGroup& group, const cShip& lead) const;
    CString BuildSpyPage(const cGroup& group, const cSpy& spy, const CString& values, const CString& equipment) const;
    CString BuildWeapons(const cShip& lead) const;
    /// Enables the name field for a squad that may be renamed, and says in its tip whether it may.
    void ShowWhetherRenamable(const cGroup& group);
    void ShowPage(bool shown);
    /// Translates and sets the text only when it differs from what the control was given last.
    void SetShownText(std::string_view control, const CString& text);

    // Animation, models and the camera.
    uint32_t Refresh60fps();
    uint32_t RefreshBackButton();
    uint32_t RefreshCamera();
    void CreateShipModel(const cShip& lead);
    void RefreshLogoModel();

    void StartTrack(int index, uint32_t mode);
    bool IsShown() const { return !m_bSlidingIn && !m_bLeaving && !m_bLeft; }

    std::unique_ptr<cModel> m_pBackModel;
    std::unique_ptr<cModel> m_pShipModel;
    cEmpireLogos m_Logos{m_Screen};
    cVellocEditField* m_pNameField = nullptr;
    std::map<CString, CString> m_ShownTexts; ///< By control, what each was last given, untranslated.
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Info/EmpireLogos.h"

#include <array>
#include <memory>

class cEmpire;
class cModel;

/// The screen of the empires in the game: a row of up to eight leader heads, each with its empire's logo above it and
/// the face of its race and its relation with the player; a press on a head shows that empire's page of money,
/// planets, squads, heroes, research and books; and three buttons by which the player of a network game proposes war,
/// neutrality or alliance to the empire shown, whose switches light the relation. Each head is named above it, and
/// under the buttons stand the relation, what the player asked for and the other side's answer, or why a press in
/// another game asks nothing.
///
/// The screen changes nothing itself: a proposal is a game command. It keeps the shown empire by its identifier, so
/// that one gone with a loaded game is simply no longer shown.
class cEmpireInfoScreen : public cGameScreen, public tSingleton<cEmpireInfoScreen>
{
public:
    static constexpr int TRACK_COUNT = 39;
    static constexpr int HEAD_COUNT = 8;

    /// Indices of the track records; the heads' come in runs of eight.
    enum eTrack : int
    {
        TRACK_FRAME = 0,
        TRACK_BUTTONS = 1,
        TRACK_BACK = 5,
        TRACK_HEAD_RING = 7,
        TRACK_HEAD_GLOBE = 15,
        TRACK_HEAD_FACE = 23,
        TRACK_HEAD_IN = 31,
    };

    cEmpireInfoScreen();
    ~cEmpireInfoScreen() override;

    /// The empire shown, or null.
    cEmpire* GetShownEmpire() const;

    /// The percentage of the head model's face track for an empire of that race and relation towards the player; an
    /// unknown race takes the first race's faces.
    static float GetFacePercent(int raceID, int relation);

    /// The page of the empire, as the text control is given it.
    CString BuildPage(const cEmpire& empire) const;

    /// The lines under the relation buttons for the empire shown: the relation, and in a network game what each side
    /// asks for and what that means; after a press that could ask nothing, what it asked for and why.
    CString BuildRelationText(const cEmpire& own, const cEmpire& shown) const;

    /// Removes the real-time callbacks if asked, then deactivates the interface screen.
    void Close(bool removeTimers);

    /// Lays the heads out, lets a press choose the shown empire, and grows, folds, lights and shows the relation
    /// buttons; once in each 60-per-second refresh.
    void UpdateHeads();

    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;
    bool m_bHeadSoundPlayed = false;
    uint32_t m_SeenLeftPresses = 0; ///< The left button's count of presses at the last refresh of the heads.
    bool m_bButtonsReady = true;
    bool m_bSlidingIn = false;
    bool m_bSlidingOut = false;
    bool m_bSlidOut = false;
    bool m_bSlidIn = false;
    int m_HeadCount = 0;
    int m_ShownEmpireID = 0;
    int m_PressFrames = 1000;
    bool m_bPressCounting = false;
    CString m_ObjectiveText;
    int m_RefusedRelation = -1; ///< What the last press asked for when it could send nothing; -1 after none.

private:
    void OnActivate();
    void ResetTracks();
    void AddDecorationArea();
    void BuildObjectiveText();
    void OnCloseRequest();
    void OnDeactivate();
    void OnWorldDestroyed();
    void OnBackButton();
    uint32_t RefreshBackButton();
    uint32_t OnRefresh60fps();

    void OnBekeGomb() { ProposeRelation(0); }
    void OnSemlegesGomb() { ProposeRelation(1); }
    void OnHaboruGomb() { ProposeRelation(2); }
    void ProposeRelation(int relation);
    /// A network game whose level allows diplomacy: a press proposes, and the switches light what is asked for.
    static bool IsDiplomacyAllowed();

    void PlaceHead(int index, cEmpire& empire, const cEmpire* own, bool pressed);
    void SetRelationSwitches(const cEmpire* own);
    void ShowRelationButtons(bool shown);
    /// The text control that names head `index`, from 0.
    static CString HeadNameControl(int index);
    void PlaceHeadName(int index, const cEmpire& empire, cModel& head);
    void ShowRelationText(const cEmpire* own);

    void OnDraw();
    void ShowControl(std::string_view name, bool shown) const;
    CString BuildTitle(const cEmpire& empire) const;
    CString BuildPossessions(const cEmpire& empire, const CString& title) const;
    CString BuildBooks(const cEmpire& empire) const;

    void StartTrack(cModel* model, int index, uint32_t mode, float speed);
    bool IsOpen() const { return !m_bSlidingIn && !m_bSlidingOut && !m_bSlidOut; }

    std::array<std::unique_ptr<cModel>, HEAD_COUNT> m_HeadModels;
    std::unique_ptr<cModel> m_pBackModel;
    cEmpireLogos m_Logos{m_Screen};
    CString m_ShownPage;      ///< What the page was last given, untranslated.
    CString m_ShownRelations; ///< What the lines under the relation buttons were last given, untranslated.
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Nomfc/CString.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class cDirectionalLight;
class cDynamicModel;
class cEmpire;
class cInvention;
class cModel;
class cVellocListBox;
class cVellocText;

/// The research of an empire, one invention area at a time: the area's inventions in two lists, its emblem turning
/// in the middle of a 3D frame that slides in and out, a start/stop control, and the texts of the shown empire and the
/// selected invention. The player starts and stops research, queues inventions, offers a researched one to diplomat
/// missions, and looks at the research of the empires that it may see.
///
/// Starting, stopping and the diplomat choice are game commands; they act only on the player's own empire, whatever
/// empire the screen shows. The queue belongs to this machine's player and is edited here.
class cResearchScreen : public cGameScreen, public tSingleton<cResearchScreen>
{
public:
    /// Invention areas, as `Area1` of an invention holds them.
    static constexpr int AREA_COUNT = 8;
    /// `Area2` of an invention: the list that shows it.
    static constexpr int SIDE_LEFT = 8;
    static constexpr int SIDE_RIGHT = 9;
    static constexpr int NO_SIDE = -1;
    static constexpr int NO_AREA = -1;
    static constexpr int TRACK_COUNT = 41;
    static constexpr int QUEUE_LIMIT = 9;

    /// States of the start/stop control.
    enum eButtonState : int
    {
        BUTTON_EMPTY = 1,
        BUTTON_PLAY = 2,
        BUTTON_STOP = 3,
        BUTTON_STOPPING = 4,
        BUTTON_STARTING = 5,
        BUTTON_NONE_APPLIED = 6, ///< Of m_nShownButtonState: the next refresh applies the state at once.
    };

    /// Records of m_Tracks that the screen addresses by number.
    enum eTrack : int
    {
        TRACK_FRAME = 0,        ///< "bejoves"
        TRACK_INNER_RING = 1,   ///< "belso_gy_forog"
        TRACK_MIDDLE_RING = 2,  ///< "kozepso_gy_forog"
        TRACK_FIRST_ARC = 3,    ///< "iv01_scale" to "iv08_scale": 3 to 10
        TRACK_EMPIRE_UP = 12,   ///< "alsogomb_fel"
        TRACK_EMPIRE_DOWN = 13, ///< "alsogomb_le"
        TRACK_LIST = 14,        ///< "lista_kinyilik"
        TRACK_LEFT_LIST = 23,   ///< "lista1_nyilik"
        TRACK_LAMP = 32,        ///< "feny1", whose time holds the lamp's angle
        TRACK_EMBLEM = 33,      ///< "forgas"
        TRACK_PLAY = 34,
        TRACK_STOP = 35,
        TRACK_EMPTY_HIDES = 36,
        TRACK_PLAY_HIDES = 37,
        TRACK_STOP_HIDES = 38,
        TRACK_BACK = 39,
    };

    cResearchScreen();
    ~cResearchScreen() override;

    /// The area code's button, 1 to 8, or 0 for a code outside the areas.
    static int ButtonOfArea(int area);
    /// The emblem of the area code in m_pAreaModels, or -1.
    static int EmblemOfArea(int area);

    /// The line of an invention in its list, before translation, with the place of the invention in its owner's
    /// queue (-1 for none) and whether the owner offers it to diplomat missions.
    static CString FormatInventionLine(const cInvention& invention, int queuePlace, bool diplomatInvention);

    /// Called when a start or stop of the player's research has been carried out: 5 started, 4 stopped.
    void SetButtonState(int state) { m_nButtonState = state; }

    /// Selects the invention, after showing its area.
    void SelectInvention(cInvention* invention);

    // Handlers, which the activation binds.
    void StartStopResearch();
    /// Why the invention of the player's own empire cannot be started now, as game-text markup for a system line;
    /// empty when it can, or when it is under research.
    static CString WhyResearchCannotStart(const cInvention& invention);
    /// "Needs: A, B or C" in its own colour, with the inventions still missing before this one can be researched:
    /// one needed set after the other, its alternatives joined by "or". Empty when nothing is missing.
    static CString DescribeNeeds(const cInvention& invention);
    void AddToQueue();
    void ClearQueue();
    void AddToDiplomatMission();
    void ResearchNow();
    void SelectCurrentResearch();
    void OnLeftListClick();
    void OnRightListClick();
    void FocusLeftList();
    void FocusRightList();
    /// The list of a side and the other one; a click on a list or its key takes the selection box from the other.
    std::pair<cVellocListBox*, cVellocListBox*> ListAndOther(int side) const;
    void ClickList(int side);
    void FocusList(int side);
    void PreviousEmpire();
    void NextEmpire();
    void Exit();
    // The area buttons, Button1 to Button8 of the interface.
    void OnButton1() { ChooseArea(0); }
    void OnButton2() { ChooseArea(5); }
    void OnButton3() { ChooseArea(3); }
    void OnButton4() { ChooseArea(2); }
    void OnButton5() { ChooseArea(1); }
    void OnButton6() { ChooseArea(4); }
    void OnButton7() { ChooseArea(6); }
    void OnButton8() { ChooseArea(7); }
    void OnCircleButton();

    void FillInventionLists();
    void UpdateEmpires(bool selectOwn);
    void DrawPage();
    uint32_t Refresh60();
    uint32_t Refresh5();

    int m_nArea = 0; ///< Shown area; NO_AREA applies the next one chosen even if it is the same.
    cVellocListBox* m_pInventionList1 = nullptr;
    cVellocListBox* m_pInventionList2 = nullptr;
    cVellocText* m_pEmpireText = nullptr;
    cVellocText* m_pDescText = nullptr;
    cVellocText* m_pResearchedText = nullptr;
    std::unique_ptr<cDirectionalLight> m_pLamp;
    cInvention* m_pSelectedInvention = nullptr; ///< Not owned; of any empire.
    /// Set by the technology tree's pick, which the next opening shows in place of the research under way.
    bool m_bPickedOnTree = false;
    std::array<std::unique_ptr<cDynamicModel>, AREA_COUNT> m_pAreaModels;
    std::unique_ptr<cDynamicModel> m_pBackModel;
    std::vector<tVec2<float>> m_AreaRowMarks; ///< Where the page marks the rows of area headings.
    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;
    bool m_bFrameOpened = false;
    bool m_bOpening = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    int m_nActiveSide = NO_SIDE;
    CString m_strSelectedName;
    int m_nAreaModel = 0;
    int m_nButtonState = BUTTON_EMPTY;
    int m_nShownButtonState = BUTTON_NONE_APPLIED;
    bool m_bReselect = false;
    int m_nSelectedSide = NO_SIDE;
    int m_nSelectedRow = -1;
    std::vector<cEmpire*> m_Empires; ///< Not owned; rebuilt in every frame.
    cEmpire* m_pShownEmpire = nullptr;
    int m_nShownEmpire = 0;

private:
    void OnActivate();
    void OnDeactivate();
    void OnCloseRequest();
    void OnWorldDestroyed();
    void BindControls();
    void SendStart(const cInvention& invention, int action) const;
    bool ShowsOwnEmpire() const;
    bool IsOwnInvention(const cInvention* invention) const;
    void StepEmpire(int step, int track);

    void ChooseArea(int area);
    void ApplyArea();
    void UpdateAreaModels();
    void StartOpening();
    void RunSlideIn(float step);
    void RunSlideOut(float step);
    void RunStartStopControl();
    void ApplyButtonState(int state, bool atOnce);
    void PlaceLists();
    void TurnLamp();

    struct sListRebuild;
    void RememberSelection(sListRebuild& rebuild);
    /// Empties both lists and returns their top lines, which ScrollBackTo sets again once the rows are back.
    std::array<int, 2> ClearLists();
    void ScrollBackTo(const std::array<int, 2>& tops);
    void ListInvention(cInvention& invention, sListRebuild& rebuild);
    void RestoreSelection(const sListRebuild& rebuild);

    void DrawEmpireHeading();
    void DrawSelectionBox(float rowHeight) const;
    /// Whether a list's selected row is that of the selected invention.
    bool IsSelectionListed() const;
    /// Whether a box at that height lies over one of the rows that the list shows.
    static bool IsRowInSight(const cVellocListBox& list, float y, float rowHeight);
    CString DrawResearchHeading();
    void WriteResearchText(const CString& heading);
    void LightAreaButtons();
    float RowHeight() const;
    cModel* LogoOf(const cEmpire& empire);
    void HideLogos();
    bool IsSliding() const { return m_bOpening || m_bClosing || m_bClosed; }

    /// The empires' logo models by file, loaded as the page first shows them; a file that fails stays null.
    std::map<CString, std::unique_ptr<cDynamicModel>> m_LogoModels;
};

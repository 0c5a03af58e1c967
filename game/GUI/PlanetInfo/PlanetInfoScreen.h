#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/Vec3.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class cEmpire;
class cGroup;
class cHero;
class cInvention;
class cModel;
class cPlanet;
class cProduction;
class cVellocPopupMenu;
class cVellocText;

/// The screen on which the player looks at one planet and governs it: population, morale, tax and production
/// capacity, the buildings in a ring around the planet, the heroes, and the production queue in four rows. It shows
/// the planet selected on the star map and follows that selection while it is open; the game camera turns beside the
/// planet meanwhile. Two pages, information and production, slide in and out of the screen's model.
///
/// The screen changes nothing itself: every order goes to the simulation as a game command, and only for a planet of
/// the player's own empire. It keeps planets, heroes, groups and inventions as entity identifiers and looks them up
/// at each use, so that one that dies meanwhile is simply gone.
class cPlanetInfoScreen : public cGameScreen, public tSingleton<cPlanetInfoScreen>
{
public:
    static constexpr int TRACK_COUNT = 37;
    static constexpr int BUILDING_SLOTS = 14;
    static constexpr int PRODUCT_ROWS = 4;

    /// Indices of the track records that the screen starts by index.
    enum eTrack : int
    {
        TRACK_FRAME = 0,
        TRACK_BUTTON1 = 4,
        TRACK_INFO_HEADER = 10,
        TRACK_PRODUCTION_HEADER = 11,
        TRACK_ROW1 = 12,
        TRACK_ARROWS_HIDDEN = 20,
        TRACK_ALL_PLANETS1 = 24,
        TRACK_ALL_PLANETS2 = 25,
        TRACK_HERO_PREVIOUS = 26,
        TRACK_HERO_NEXT = 27,
        TRACK_HERO_DISMISSED = 28,
        TRACK_HERO_ASSIGN = 29,
        TRACK_HEAD_CLOSED = 30,
        TRACK_INFO_BUTTON = 31,
        TRACK_PRODUCTION_BUTTON = 32,
        TRACK_INFO_PAGE = 33,
        TRACK_BACK = 35,
    };

    enum ePage : int
    {
        PAGE_INFO = 0,
        PAGE_PRODUCTION = 1,
        PAGE_SWITCHING_IN = 2,
        PAGE_SWITCHING_OUT = 3,
        PAGE_NONE = 4,
    };

    enum eAccess : int
    {
        ACCESS_FULL = 1, ///< The player's planet, or one whose details every player sees.
        ACCESS_ALLIED = 2,
        ACCESS_FOREIGN = 3,
    };

    /// One line of the open product menu: what it produces and the group that it reinforces, by entity identifier;
    /// 0 for none. The heading and the last line have neither.
    struct sPopupItem
    {
        int m_InventionID = 0;
        int m_GroupID = 0;
    };

    cPlanetInfoScreen();
    ~cPlanetInfoScreen() override;

    /// Of the star map's key: from the information page to the production page and back, unless a page or the
    /// frame is still moving.
    void RequestPageToggle();

    /// Rebuilds the four production rows from the queue of the planet whose details are shown.
    void RefreshProductRows();

    /// The player's heroes in play, in product order; the planet's own hero is shown first when none was.
    void RefreshHeroList();

    /// "Product1" .. "Product5" and "ProductPopUp1" .. "ProductPopUp5"; null for other rows.
    cVellocText* GetProductText(int row) const;
    cVellocPopupMenu* GetProductPopUp(int row) const;

    // The planets that the screen follows, looked up by identifier; null when gone.
    cPlanet* GetPlanet() const;
    cPlanet* GetSelectedPlanet() const;
    cPlanet* GetDetailPlanet() const;
    cHero* GetShownHero() const;

    /// Whether every player sees the details of every planet: the game's rule, or the developer's view.
    static bool SeesEveryPlanet();
    /// Whether the planet's owner is allied with the player's empire, as an empire is with itself.
    static bool IsAlliedToPlayer(const cPlanet& planet);

    /// Removes the timer callbacks if asked, then deactivates the interface screen.
    void Close(bool removeTimers);

    // Kept between visits.
    int m_Category = 1; ///< Offered by the product menus: 1 warships, 2 special ships, 3 planet products.
    int m_RequestedPage = PAGE_PRODUCTION;
    int m_Page = PAGE_NONE;
    int m_LastCountChangeTime = 0; ///< Real-time milliseconds of the last accepted count step.
    bool m_bSlowRepeat = true;     ///< The next held step waits the longer repeat time.
    int m_BuildingToDestroy = -1;

    // Set again at each activation.
    int m_SelectedPlanetID = 0;
    int m_DetailPlanetID = 0;
    int m_PlanetID = 0;
    bool m_bSelectedChanged = true;
    bool m_bDetailChanged = true;
    int m_QueueCount = -1;
    int m_QueueHead = -1;
    int m_PopupRow = -1;      ///< The row whose menu was opened last; lowered as the queue moves up.
    int m_PopupItemsRow = -1; ///< The row whose menu m_PopupItems describes; it never moves.
    std::vector<sPopupItem> m_PopupItems;
    int m_AccessLevel = ACCESS_FOREIGN;
    bool m_bOpening = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    std::vector<int> m_Heroes; ///< Entity identifiers.
    int m_HeroIndex = -1;
    int m_DismissHeroID = 0; ///< The hero that the open dismissal question is about.

    /// Whether the last activation took a planet and moved the camera, which the deactivation then gives back.
    bool m_bActivationPassed = false;
    bool m_bZoomOutWasOn = false;
    cGuiHelper::sCameraView m_SavedCameraView;

    tVec3<float> m_LogoBasePos{0, 0, 140};
    tVec3<float> m_LogoOffset{0, -1000, 0};
    tVec3<float> m_LogoTargetOffset{0, 0, 0};
    tVec3<float> m_LogoOffsetSpeed{1, 10, 1};

    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;

private:
    friend class cPlanetInfoScreenAccess;

    // Activation and leaving.
    void OnActivate();
    bool PassesSelectionCheck() const;
    void PrepareControls();
    void ResetTracks();
    void SaveAndMoveCamera(const cPlanet& planet);
    void AddDecorationAreas();
    void OnBack();
    void OnCloseRequest();
    void OnDeactivate();
    void OnWorldDestroyed();
    void RestoreCamera() const;

    // Refreshes.
    uint32_t OnRefresh();
    uint32_t OnRefresh60fps();
    void UpdateSelection();
    void UpdateAccessLevel(int level);
    void UpdateCategoryButtons();
    void StepSlide(float step);
    void StepPageSwitch();
    /// The camera, moved beside the planet at the activation, goes on turning slowly around it.
    void KeepCameraTurning();
    void UpdateOwnerLogo();
    void UpdateBackGlow();
    int ComputeAccessLevel(const cPlanet& planet) const;

    // The production queue.
    void OnProductPopUpOpen(int row);
    void OnProductPopUpChosen(int row);
    void OnPlus(int row) { ChangeProductCount(row, +1); }
    void OnMinus(int row) { ChangeProductCount(row, -1); }
    void ChangeProductCount(int row, int delta);
    void RefreshProductRow(int index, const cProduction* queue);
    void FillProductMenu(cVellocPopupMenu& menu, int row, const cPlanet& planet, bool replacing);
    void AddReinforcementItems(cVellocPopupMenu& menu, const cPlanet& planet);
    void SendChosenProduct(const sPopupItem& record, int slot, int row, cPlanet& planet);
    static int CountForProduct(const cInvention& invention, const cGroup* group);

    // Drawing.
    void OnDraw();
    void ShowCommandButtons(bool shown);
    void DrawBuildingRing(const cPlanet& planet);
    void DrawBuildingSlot(const cPlanet& planet, int slot, float upkeepFactor);
    const cImage3d* GetBuildingIcon(const cInvention* invention);
    void SetSliderTracks(const cPlanet& planet);
    /// The share of the planet's work that production takes, and the share that is asked where it differs.
    static CString FormatCapacityShare(const cPlanet& planet);
    void SetPopulationLine(const cPlanet& planet, bool allied);
    void SetMoraleLine(const cPlanet& planet, bool allied);
    void SetNameLine(const cPlanet& planet);
    void DrawProductionProgress(const cPlanet& planet);
    void HideDuringSlide();
    void UpdateProductToolTips();
    void CloseDestroyPopUp();
    argb GetPulsingRed() const;

    // The information page and the hero texts.
    void SetHeroTexts(const cPlanet& planet);
    void SetPlanetText(const cPlanet& planet, bool allied);
    CString FormatPlanetText(const cPlanet& planet) const;

    // Planet controls, buildings and heroes.
    bool IsOwnPlanet() const;
    /// The shown planet when it is the player's, after starting the press track; else null.
    cPlanet* PressOwnPlanet(int track);
    void OnCapacityDown();
    void OnCapacityUp();
    void OnTaxDown();
    void OnTaxUp();
    void OnAllPlanetsCapacity();
    void OnAllPlanetsTax();
    void OnSelectCategory1() { m_Category = 1; }
    void OnSelectCategory2() { m_Category = 2; }
    void OnSelectCategory3() { m_Category = 3; }
    void OnShowInfoPage();
    void OnShowProductionPage();
    void OnBuildingClicked(int index);
    void OnDestroyPopUpClosed();
    void OnPreviousHero();
    void OnNextHero();
    void OnAssignHero();
    void OnDismissHero();
    void OnDismissAnswer(int answer);

    void StartTrack(int index, uint32_t mode);
    void SetModelTrackPercent(const CString& name, float percent) const;
    void ShowControl(std::string_view name, bool shown) const;
    void SetControlText(std::string_view name, const CString& text);
    /// Translates and sets the text only when it differs from what was set last, as most do from frame to frame.
    void SetShownText(cVellocText& control, const CString& text);
    cModel* GetLogoModel(const cEmpire& empire);

    std::unique_ptr<cModel> m_pBackModel;
    tRef<cImage3d> m_pUpImage;
    tRef<cImage3d> m_pDownImage;
    std::map<CString, tRef<cImage3d>> m_IconCache;           ///< By lower-case icon name; a failed load keeps a null.
    std::map<CString, std::unique_ptr<cModel>> m_LogoModels; ///< By file; a failed load keeps a null.
    std::map<const cVellocText*, CString> m_ShownTexts;      ///< What each text was last given, untranslated.
    cVellocText* m_pHeroText = nullptr;
    cVellocPopupMenu* m_pDestroyPopUp = nullptr;
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/Effects/Drawing/EffectScreenLine.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/TechTree/TechTree.h"

#include <array>
#include <memory>
#include <vector>

class cVellocControl;

/// The technology tree: for each of eight research categories a diagram of its inventions like a planetary system,
/// which turns slowly, unfolds when shown and folds away when another category is chosen. The category is the research
/// screen's area, kept there; the screen opens from the research screen and always returns to it, a right click on an
/// invention selecting that invention there.
class cTechTreeScreen : public cGameScreen, public tSingleton<cTechTreeScreen>
{
public:
    static constexpr int CATEGORY_COUNT = 8;
    static constexpr const char* TREE_FILE = "Game_Inf/TechTree.inf";

    cTechTreeScreen();
    ~cTechTreeScreen() override;

    /// The research area of each category, in the order of the category buttons.
    static int AreaOfCategory(int category);
    /// The category of a research area; an area outside them reads as category 0.
    static int CategoryOfArea(int area);

    /// Reads the edge styles and appends a tree for each category section below the section "TechTree".
    void LoadTree(const cIASection& root);

    /// Switches to category 0 to 7; any other value only releases the current category's button.
    void SelectCategory(int category);
    int GetCurrentCategory() const;

    cEffectScreenLine EdgeDefault;
    cEffectScreenLine EdgeSelect;
    cEffectScreenLine EdgeResearch;
    std::array<cVellocControl*, CATEGORY_COUNT> m_CategoryButtons{};
    cVellocControl* m_pWindow = nullptr;
    cVellocControl* m_pBackButton = nullptr;
    std::vector<std::unique_ptr<cTechTree>> Trees;
    float LastTime = 0;

private:
    void OnAfterDraw();
    void OnDeactivate();
    void OnBackButton();
    void OnShipTechButton() { SelectCategory(0); }
    void OnEquipmentButton() { SelectCategory(1); }
    void OnQuantumButton() { SelectCategory(2); }
    void OnProtonButton() { SelectCategory(3); }
    void OnIonButton() { SelectCategory(4); }
    void OnMissileButton() { SelectCategory(5); }
    void OnPlanetTechButton() { SelectCategory(6); }
    void OnSociologyAndSpyButton() { SelectCategory(7); }

    bool IsBusy() const;
    bool AreButtonsEnabled() const;
    void EnableButtons(bool enabled);
    void LightCurrentButton();
    /// Has the unlocked button that the pointer rests on take the mouse as if it had just come.
    void EnterButtonUnderPointer();
};

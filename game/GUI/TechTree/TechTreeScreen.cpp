#include "game/GUI/TechTree/TechTreeScreen.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocTextButton.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Research/ResearchScreen.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* CATEGORY_BUTTONS[cTechTreeScreen::CATEGORY_COUNT] = {
    "ShipTechButton", "EquipmentButton", "QuantumButton",    "ProtonButton",
    "IonButton",      "MissileButton",   "PlanetTechButton", "SociologyAndSpyButton"};
constexpr int CATEGORY_AREAS[cTechTreeScreen::CATEGORY_COUNT] = {0, 5, 3, 2, 1, 4, 6, 7};

constexpr const char* MOUSE_OVER_TRACK = "OnMouseOverTrack";
constexpr const char* MOUSE_LEAVE_TRACK = "OnMouseLeaveTrack";

/// Texture lengths for each second that the pattern of each edge style flows from parent to child.
constexpr float DEFAULT_FLOW = 0.2F;
constexpr float SELECT_FLOW = 1.0F;
constexpr float RESEARCH_FLOW = 0.5F;

void Scroll(cEffectScreenLine& edge, float speed, float now)
{
    edge.m_uv = {0, 1 - std::fmod(speed * now, 1.0F)};
}

void SetTracks(cVellocModelAnimator& animator, bool enabled)
{
    animator.EnableTrack(MOUSE_LEAVE_TRACK, enabled);
    animator.EnableTrack(MOUSE_OVER_TRACK, enabled);
}

/// A text button's caption plays the tracks of the button's block as well, so it holds them too: else its leave track
/// would put out the light of the chosen category as soon as the mouse left it.
void SetButtonTracks(cVellocControl* button, bool enabled)
{
    if (!button)
        return;
    SetTracks(button->GetModelAnimator(), enabled);
    if (cVellocTextButton* textButton = KindCast<cVellocTextButton>(button))
        SetTracks(textButton->GetCaption().GetModelAnimator(), enabled);
}
} // namespace

cTechTreeScreen::cTechTreeScreen() : cGameScreen("TechTree")
{
    BindScreen<&cTechTreeScreen::OnAfterDraw>(EventPostDraw);
    BindScreen<&cTechTreeScreen::OnDeactivate>(EventDeactivate);
    BindControl<&cTechTreeScreen::OnShipTechButton>(CATEGORY_BUTTONS[0], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnEquipmentButton>(CATEGORY_BUTTONS[1], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnQuantumButton>(CATEGORY_BUTTONS[2], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnProtonButton>(CATEGORY_BUTTONS[3], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnIonButton>(CATEGORY_BUTTONS[4], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnMissileButton>(CATEGORY_BUTTONS[5], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnPlanetTechButton>(CATEGORY_BUTTONS[6], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnSociologyAndSpyButton>(CATEGORY_BUTTONS[7], EventButtonPressed);
    BindControl<&cTechTreeScreen::OnBackButton>("BackButton", EventButtonPressed);
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        m_CategoryButtons[static_cast<size_t>(i)] = m_Screen ? m_Screen->FindControl(CATEGORY_BUTTONS[i]) : nullptr;
    m_pWindow = RequireControl("Window");
    m_pBackButton = m_Screen ? m_Screen->FindControl("BackButton") : nullptr;
    EnableButtons(false);

    cInfAnalyzer analyzer;
    analyzer.Load(TREE_FILE);
    LoadTree(analyzer.GetRootSection());
}

cTechTreeScreen::~cTechTreeScreen() = default;

int cTechTreeScreen::AreaOfCategory(int category)
{
    return category >= 0 && category < CATEGORY_COUNT ? CATEGORY_AREAS[category] : CATEGORY_AREAS[0];
}

int cTechTreeScreen::CategoryOfArea(int area)
{
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        if (CATEGORY_AREAS[category] == area)
            return category;
    return 0;
}

void cTechTreeScreen::LoadTree(const cIASection& root)
{
    const cIASection* tree = root.GetSection("TechTree");
    if (!tree)
        return;
    for (const cIAItem& item : tree->GetItems())
    {
        if (item.GetName() == "EdgeDefault")
            LoadTechTreeEdge(item, EdgeDefault);
        else if (item.GetName() == "EdgeSelect")
            LoadTechTreeEdge(item, EdgeSelect);
        else if (item.GetName() == "EdgeResearch")
            LoadTechTreeEdge(item, EdgeResearch);
    }
    for (const cIASection& category : tree->GetSections())
        Trees.push_back(std::make_unique<cTechTree>(category));
}

int cTechTreeScreen::GetCurrentCategory() const
{
    const cResearchScreen* research = cResearchScreen::GetIfExists();
    return research ? CategoryOfArea(research->m_nArea) : 0;
}

void cTechTreeScreen::SelectCategory(int category)
{
    const int old = GetCurrentCategory();
    if (category == old)
        return;
    if (cVellocControl* button = m_CategoryButtons[static_cast<size_t>(old)])
    {
        SetButtonTracks(button, true);
        button->GetModelAnimator().PlayTrack(MOUSE_LEAVE_TRACK);
    }
    if (category < 0 || category >= CATEGORY_COUNT)
        return;
    SetButtonTracks(m_CategoryButtons[static_cast<size_t>(category)], false);
    if (cResearchScreen* research = cResearchScreen::GetIfExists())
        research->m_nArea = AreaOfCategory(category);
}

// The buttons.

bool cTechTreeScreen::AreButtonsEnabled() const
{
    return m_CategoryButtons[0] && m_CategoryButtons[0]->m_bEnabled;
}

void cTechTreeScreen::EnableButtons(bool enabled)
{
    std::array<cVellocControl*, CATEGORY_COUNT + 1> buttons{};
    std::copy(m_CategoryButtons.begin(), m_CategoryButtons.end(), buttons.begin());
    buttons.back() = m_pBackButton;
    for (cVellocControl* button : buttons)
    {
        if (!button)
            continue;
        button->m_bEnabled = enabled;
        if (!enabled)
            if (cVelloc* velloc = cVelloc::Get())
                velloc->ForgetControl(button);
    }
    if (m_Screen)
        m_Screen->InvalidateHitAreas();
}

void cTechTreeScreen::LightCurrentButton()
{
    if (cVellocControl* button = m_CategoryButtons[static_cast<size_t>(GetCurrentCategory())])
    {
        button->GetModelAnimator().PlayTrack(MOUSE_OVER_TRACK);
        SetButtonTracks(button, false);
    }
}

void cTechTreeScreen::EnterButtonUnderPointer()
{
    // A locked button drops the mouse's entering, and a pointer that rests on it sends no other.
    cVelloc* velloc = cVelloc::Get();
    cVellocControl* under = velloc ? velloc->GetMouseOverControl() : nullptr;
    if (under && (std::ranges::find(m_CategoryButtons, under) != m_CategoryButtons.end() || under == m_pBackButton))
        under->ProcessInput({.Kind = cVellocUserInput::MouseEnter});
}

bool cTechTreeScreen::IsBusy() const
{
    return m_Screen && m_Screen->m_Animator.IsBusy();
}

// Handlers.

void cTechTreeScreen::OnDeactivate()
{
    for (const std::unique_ptr<cTechTree>& tree : Trees)
        tree->ForgetInventions();
    SelectCategory(-1);
}

void cTechTreeScreen::OnBackButton()
{
    if (cResearchScreen* research = cResearchScreen::GetIfExists())
        research->m_pSelectedInvention = nullptr;
    cGuiHelper::Get().RequestScreenDeferred(SCREEN_RESEARCH);
}

void cTechTreeScreen::OnAfterDraw()
{
    const bool busy = IsBusy();
    if (busy && AreButtonsEnabled())
        EnableButtons(false);
    else if (!busy && !AreButtonsEnabled())
    {
        LightCurrentButton();
        EnableButtons(true);
        EnterButtonUnderPointer();
    }

    const float now = static_cast<float>(AnimTimerServer().m_Time) / 1000;
    const float dt = std::max(now - LastTime, 0.0F);
    LastTime = now;
    if (m_pWindow)
        m_pWindow->GetToolTip().SetText("", false);

    cTechTreeView view;
    if (m_pWindow)
    {
        const cVellocRect area = m_pWindow->GetArea().GetRect(0);
        view.X = area.x;
        view.Y = area.y;
        view.W = area.width;
        view.H = area.height;
        view.ToolTip = &m_pWindow->GetToolTip();
    }
    view.Rotation = now;
    view.Time = now;
    view.Dt = dt;
    view.EdgeDefault = &EdgeDefault;
    view.EdgeSelect = &EdgeSelect;
    view.EdgeResearch = &EdgeResearch;

    Scroll(EdgeDefault, DEFAULT_FLOW, now);
    Scroll(EdgeSelect, SELECT_FLOW, now);
    Scroll(EdgeResearch, RESEARCH_FLOW, now);

    cViewport viewport;
    viewport.X = static_cast<int>(view.X * cGfxApi::ScreenWidth / 800);
    viewport.Y = static_cast<int>(view.Y * cGfxApi::ScreenHeight / 600);
    viewport.Width = static_cast<int>(view.W * cGfxApi::ScreenWidth / 800);
    viewport.Height = static_cast<int>(view.H * cGfxApi::ScreenHeight / 600 + 1);
    cGfxApi::SetViewport(viewport);

    const int current = GetCurrentCategory();
    for (int i = 0; i < static_cast<int>(Trees.size()); ++i)
        if (i != current)
            Trees[static_cast<size_t>(i)]->Draw(view, false);
    if (current < static_cast<int>(Trees.size()))
        Trees[static_cast<size_t>(current)]->Draw(view, !IsBusy());

    cGfxApi::RestoreViewport();

    if (IsKeyDown(KEY_RIGHT_BUTTON))
        cGuiHelper::Get().RequestScreenFromMap(SCREEN_RESEARCH);
}

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Controls/VellocModel.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

// The panel of solar-system buttons, one for each known system, with its turning model and its marker, and the
// models of the four squad buttons; laid out anew at every 30-per-second refresh as the panel slides.

namespace
{
constexpr float TURN_STEP = 20;
constexpr float PANEL_SCALE = 1.4f;
constexpr float MARKER_SCALE = 4.3f;
constexpr float SQUAD_MARKER_SCALE = 4;
constexpr float BLINKS_PER_SECOND_UNIT = 5;
const tVec3<float> PANEL_PLACE{-780, 1200, 620};
constexpr float PANEL_SPACING = 87;
const tVec3<float> MARKER_PLACE{-890, 1400, 700};
constexpr float MARKER_SPACING = 98;
const tVec3<float> SQUAD_MARKER_PLACE{-895, 1400, -670};
constexpr float SQUAD_MARKER_SPACING = 135;

/// A control's name with its number, written into the buffer: the refresh runs thirty times a second and allocates
/// nothing.
class cNumberedName
{
public:
    cNumberedName(std::string_view prefix, int number)
    {
        const size_t length = std::min(prefix.size(), m_Text.size());
        std::copy_n(prefix.begin(), length, m_Text.begin());
        const auto end = std::to_chars(m_Text.data() + length, m_Text.data() + m_Text.size(), number).ptr;
        m_Length = static_cast<size_t>(end - m_Text.data());
    }

    std::string_view View() const { return {m_Text.data(), m_Length}; }

private:
    std::array<char, 32> m_Text{};
    size_t m_Length = 0;
};

cModel* ModelOf(const cVellocScreen* screen, std::string_view name)
{
    const auto* control = screen ? screen->FindControl<cVellocModel>(name) : nullptr;
    return control ? control->GetModel() : nullptr;
}

void Hide(cModel* model)
{
    if (model)
        model->SetHidden(true);
}

bool IsOnPanel(const cSolarSystem& system)
{
    if (!system.IsAlive() || !system.m_Real)
        return false;
    if (DebugAllViewMode != 0)
        return true;
    const cEmpire* own = StarmapView::OwnEmpire();
    const auto seat = own ? static_cast<size_t>(own->m_EmpireID) : system.m_EmpireCanSeeArray.size();
    return seat < system.m_EmpireCanSeeArray.size() && system.m_EmpireCanSeeArray[seat] != 0;
}

void ShowControl(cVellocScreen* screen, std::string_view name, bool shown)
{
    if (cVellocControl* control = screen ? screen->FindControl(name) : nullptr)
    {
        if (shown)
            control->Show();
        else
            control->Hide();
    }
}
} // namespace

void cStarmapScreen::RefreshSystemButtons()
{
    for (int k = 0; k < SYSTEM_BUTTON_COUNT; ++k)
    {
        Hide(m_SystemPanels[static_cast<size_t>(k)].m_Model);
        Hide(ModelOf(m_Screen, cNumberedName("Alap2", k + 1).View()));
    }
    int shownCount = 0;
    for (const cSolarSystem& system : AllProducts<cSolarSystem>())
        shownCount += IsOnPanel(system) ? 1 : 0;
    cModel* selectedMarker = ModelOf(m_Screen, "SelectedAlap");
    if (selectedMarker)
        selectedMarker->SetHidden(shownCount <= 1 || m_AnimMode);
    m_AlertSystemRows.RemoveAll();

    const cGuiHelper& helper = cGuiHelper::Get();
    int systemIndex = -1;
    int k = 0;
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
    {
        ++systemIndex;
        // Only twelve buttons: a thirteenth system has no place on the panel.
        if (!IsOnPanel(system) || k >= SYSTEM_BUTTON_COUNT)
            continue;
        cPanelRecord& element = m_SystemPanels[static_cast<size_t>(k)];
        const float row = static_cast<float>(k);
        if (element.m_Model)
        {
            cGuiHelper::StepTrack(*element.m_Model, "forog", element.m_Index, TURN_STEP, true);
            helper.SetModelState(*element.m_Model,
                                 element.m_Offset + PANEL_PLACE - tVec3<float>{0, 0, PANEL_SPACING * row},
                                 {PANEL_SCALE, PANEL_SCALE, PANEL_SCALE}, false, element.m_Start);
        }
        const bool picked = m_ListHoverShip && m_ListHoverShip->GetSolarSystemID() == systemIndex;
        const bool chosen = (StarmapView::ShownSystemID() == systemIndex && shownCount > 1) || picked;
        if (chosen)
            system.m_BlinkTime = 0;
        cModel* marker = chosen ? selectedMarker : ModelOf(m_Screen, cNumberedName("Alap2", k + 1).View());
        if (marker)
        {
            const bool blinkOff =
                system.m_BlinkTime > 0 && FloatToInt(system.m_BlinkTime * BLINKS_PER_SECOND_UNIT) % 2 == 1;
            marker->SetHidden(blinkOff);
            marker->SetPosition(element.m_Offset + MARKER_PLACE - tVec3<float>{0, 0, MARKER_SPACING * row});
            marker->SetScale({MARKER_SCALE, MARKER_SCALE, MARKER_SCALE});
        }
        // A button is pressed only once its element sits in place.
        ShowControl(m_Screen, cNumberedName("RendszerButton", k + 1).View(),
                    element.m_Offset == tVec3<float>{0, 0, 0} && !m_ScreenshotMode);
        if (system.m_OwnPlanetInBattle)
            m_AlertSystemRows.Add(k);
        ++k;
    }
    for (int unused = k; unused < SYSTEM_BUTTON_COUNT; ++unused)
        ShowControl(m_Screen, cNumberedName("RendszerButton", unused + 1).View(), false);
}

void cStarmapScreen::PlaceSquadButtonModels()
{
    for (int i = 0; i < SQUAD_BUTTON_COUNT; ++i)
        if (cModel* model = ModelOf(m_Screen, cNumberedName("Alap", i + 1).View()))
        {
            model->SetPosition(m_SquadPanels[static_cast<size_t>(i)].m_Offset + SQUAD_MARKER_PLACE +
                               tVec3<float>{0, 0, SQUAD_MARKER_SPACING * static_cast<float>(i)});
            model->SetScale({SQUAD_MARKER_SCALE, SQUAD_MARKER_SCALE, SQUAD_MARKER_SCALE});
            model->SetHidden(false);
        }
}

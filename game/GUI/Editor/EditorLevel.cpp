// The editor's level and its solar-system files: opening and closing, choosing the solar system, its file, its
// version, saving it, renaming it, reloading and switching.
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfBinaryTwin.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorEntities.h"
#include "game/GUI/Editor/EditorNode.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LevelValues.h"
#include "game/GameLogic/PrototypeCatalogue.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"

#include <algorithm>

namespace
{
constexpr int FILE_VERSION = 2;
/// Opens the level's section of solar systems on the first line of the file.
constexpr const char* SOLAR_SYSTEMS_OPENING = "[Solar systems] { ";

/// Why the shown solar system cannot be called so: no name, one too long, or one that the file's Name section could
/// not hold. Empty when it can.
CString RefusalOfSystemName(const CString& name)
{
    if (name.IsEmpty())
        return "Not renamed: a solar system needs a name";
    if (name.GetLength() > cEditorScreen::MAX_NAME_LENGTH)
        return CStringFormat("Not renamed: a solar system's name holds at most %d characters, not %d",
                             cEditorScreen::MAX_NAME_LENGTH, name.GetLength());
    cInfAnalyzer tree;
    tree.GetRootSection().AddSection("Name").AddItem("English", name);
    return RefusalUnlessItReadsBack(name, tree);
}

float UpgradedDiameter(const cPlanet& planet)
{
    const float d = planet.m_Diameter;
    if (d <= 500)
        return d + 600;
    if (d <= 1000)
        return d + 300;
    if (d <= 2000)
        return d + 150;
    if (d <= 5000)
        return d;
    const bool gasGiant = planet.m_PlanetType && StringToUpper(planet.m_PlanetType->GetStringID()) == "GAS_GIANT";
    return gasGiant ? d : 5000;
}

cVellocScreen* StarmapScreen()
{
    cStarmapScreen* map = cStarmapScreen::GetIfExists();
    return map ? map->m_Screen : nullptr;
}
} // namespace

void cEditorScreen::OnScreenActivated()
{
    // The level that the editor opens is built for editing: its entities show whatever they hide in play.
    ViewModes().m_EditorShown = true;
    // What the box said at the last opening belongs to a level played since.
    SetFieldText("InfoBoxText", m_InfoHint);
    if (!cWorld::GetIfExists())
        return;
    if (!m_Entities)
        m_Entities = std::make_unique<cEditorEntities>(*m_Bases);
    // A world that no level file describes cannot start again: the editor takes it as it stands, and cannot save it.
    if (const CString scenario = cWorld::Get().m_ScenarioInfName; !scenario.IsEmpty())
    {
        try
        {
            RestartLevel(scenario);
        }
        catch (const std::exception& error)
        {
            TellFailure({}, error);
            return;
        }
    }
    else
        m_LevelDirectory = {};
    SelectSolarSystem(cWorld::Get().GetActiveSolarSystem()->GetStringID());
    AnimTimerServer().Add(MakeCallback<&cEditorScreen::RefreshEditor>(this), CHANNEL_ANIM_1HZ);
    FillEntityList();
    cStarmapScreen::Get().ClearSelection();
    FillPrototypeList();
    AfterSolarSystemChosen();
    if (cCameraEntity* camera = SystemCamera())
        cGuiHelper::Get().RestoreCameraView(*camera);
    m_RectangleSelecting = false;
    if (cVellocScreen* map = StarmapScreen())
    {
        map->m_HotKeys.Disable("CameraPitchUp");
        map->m_HotKeys.Disable("CameraPitchDown");
    }
}

void cEditorScreen::OnScreenDeactivated()
{
    ViewModes().m_EditorShown = false;
    AnimTimerServer().RemoveAll(this);
    if (cVellocScreen* map = StarmapScreen())
    {
        map->m_HotKeys.Enable("CameraPitchUp");
        map->m_HotKeys.Enable("CameraPitchDown");
    }
}

void cEditorScreen::AfterSolarSystemChosen()
{
    m_Bases->Rebuild();
    try
    {
        m_Entities->Rebuild(m_SolarSystemFile);
    }
    catch (const std::exception& error)
    {
        TellFailure({}, error);
    }
    UpgradePlanetDiameters();
}

void cEditorScreen::RestartLevel(const CString& scenarioFileName)
{
    // The name may be the closing world's own.
    const CString scenarioFile = scenarioFileName;
    cGame& game = cGame::Get();
    const bool closing = std::exchange(m_ClosingWorld, true);
    try
    {
        game.CloseWorld();
        ForgetEditedLevel();
        game.StartLevel(scenarioFile, cWorld::GAME_MODE_EDITOR, 1, 0, "");
        game.StartWorld();
        game.StartPlay();
    }
    catch (...)
    {
        m_ClosingWorld = closing;
        throw;
    }
    m_ClosingWorld = closing;
    m_ScenarioFile = scenarioFile;
    SelectEntity(nullptr);
    const CString path = StringGetPath(scenarioFile);
    m_LevelDirectory = (path.IsEmpty() ? CString(".") : path) + "/";
}

void cEditorScreen::ShowSolarSystemName() const
{
    const cWorld* world = cWorld::GetIfExists();
    if (!m_SolarSystemNameField || !world || !world->GetActiveSolarSystem())
        return;
    m_SolarSystemNameField->SetText(world->GetActiveSolarSystem()->GetName());
    m_SolarSystemNameField->UpdateTextLayout();
    m_SolarSystemNameField->MoveCaretToEnd();
}

void cEditorScreen::SelectSolarSystem(const CString& stringID)
{
    SelectEntity(nullptr);
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
    {
        if (system.GetStringID() == stringID)
        {
            cWorld::Get().SetActiveSolarSystem(system.GetSolarSystemID());
            break;
        }
    }
    ShowSolarSystemName();

    // A solar system that no file of the level directory starts with has none: nothing may then be saved over the
    // file of the one chosen before.
    m_SolarSystemFile = {};
    m_FileVersion = 0;
    const CString key = StringToUpper(stringID);
    for (const auto& entry : cFileFinder(m_LevelDirectory, "*.inf"))
    {
        if (entry.m_IsDirectory || m_LevelDirectory.IsEmpty())
            continue;
        try
        {
            const cInfAnalyzer file(m_LevelDirectory + entry.m_Name, cInfLoadOptions::ForTool());
            const cIASection& root = file.GetRootSection();
            if (root.GetSectionCount() == 0 || StringToUpper(root.GetSectionAt(0).GetName()) != key)
                continue;
            m_SolarSystemFile = m_LevelDirectory + entry.m_Name;
            if (const cIAItem* version = root.GetItem("Version");
                version && version->HasValue(0) && version->IsNumber())
                m_FileVersion = version->GetInt();
            break;
        }
        catch (const std::exception& error)
        {
            // A damaged file of the directory is passed over; it may be no solar system at all.
            WarningLog.Write("%s", error.what());
        }
    }
    m_Modified = false;
    if (!m_SolarSystemFile.IsEmpty())
        return;
    // Named as the field above shows it; the box has room for two lines, not for the level's path.
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* shown = world ? world->GetActiveSolarSystem() : nullptr;
    Tell((shown ? CString(shown->GetName()) : stringID) + " has no file of its own to be saved into");
}

void cEditorScreen::UpgradePlanetDiameters()
{
    if (m_FileVersion < FILE_VERSION && !m_SolarSystemFile.IsEmpty())
    {
        const cSolarSystem* shown = cWorld::Get().GetActiveSolarSystem();
        for (cPlanet& planet : AllProducts<cPlanet>())
        {
            // A switch away and back finds the planets of this world upgraded already.
            if (planet.GetSolarSystem() != shown ||
                std::ranges::find(m_UpgradedPlanets, &planet) != m_UpgradedPlanets.end())
                continue;
            m_UpgradedPlanets.push_back(&planet);
            const float diameter = UpgradedDiameter(planet);
            if (cEditorEntry* entry = m_Entities->FindEntry(&planet))
                entry->SetItemValue("Diameter", CStringFormat("%d", static_cast<int>(diameter)));
            planet.m_Diameter = diameter;
            planet.UpdateScale();
        }
        m_Modified = true;
    }
    m_FileVersion = FILE_VERSION;
}

void cEditorScreen::OnSavePressed()
{
    if (m_SolarSystemFile.IsEmpty())
    {
        Tell("This solar system has no file to be saved into");
        return;
    }
    try
    {
        WriteSolarSystemFile();
        const cSolarSystem& system = *cWorld::Get().GetActiveSolarSystem();
        const CString grid = cWorld::GetGridFileName(m_SolarSystemFile, system.GetStringID());
        if (!grid.IsEmpty())
            cWorld::Get().SaveGrid(grid);
        RewriteBinaryTwins();
        m_Modified = false;
        // The box holds two lines, too few for the whole path.
        Tell("Saved " + StringGetFileName(m_SolarSystemFile));
        m_SavedShown = InfoBoxText();
    }
    catch (const std::exception& error)
    {
        TellFailure("Not saved: ", error);
        // A value mended since takes the report out of the box, as it does a refusal.
        m_RefusalShown = InfoBoxText();
    }
}

void cEditorScreen::WriteSolarSystemFile()
{
    cInfAnalyzer file(m_SolarSystemFile, cInfLoadOptions::ForTool());
    cIASection& root = file.GetRootSection();
    if (root.GetSectionCount() == 0)
        throw cFileException(m_SolarSystemFile, "It holds no section");
    cIASection& system = root.GetSections()[0];
    cIASection* entities = system.GetSection("Entities");
    cIASection* names = system.GetSection("Name");
    if (!entities || !names)
        throw cFileException(m_SolarSystemFile, "Its solar system lacks Entities or Name");

    // The entities keep their order in the file.
    cInfAnalyzer previous;
    for (const cIASection& entity : entities->GetSections())
        previous.GetRootSection().AddSection(entity.GetName());
    // The items of Entities stay; only the entities are written afresh.
    std::vector<std::pair<CString, std::vector<cIAValue>>> kept;
    for (const cIAItem& item : entities->GetItems())
        kept.emplace_back(item.GetName(), std::vector<cIAValue>(item.begin(), item.end()));
    entities->RemoveChildren();
    for (auto& [name, values] : kept)
    {
        cIAItem& item = entities->AddItem(name);
        for (cIAValue& value : values)
            item.AddValue(std::move(value));
    }
    m_Entities->WriteToSection(*entities, &previous.GetRootSection());

    const cSolarSystem& shown = *cWorld::Get().GetActiveSolarSystem();
    // A renamed sun keeps its solar system's light.
    if (cIAItem* sun = system.GetItem("Sun"); sun && !shown.m_SunStringID.IsEmpty())
    {
        sun->GetValues().clear();
        sun->AddValue(shown.m_SunStringID);
    }
    const CString& shownName = shown.GetName();
    for (cIAItem& item : names->GetItems())
    {
        item.GetValues().clear();
        item.AddValue(shownName);
    }
    cIAItem* version = root.GetItem("Version");
    if (!version)
        version = &root.AddItem("Version");
    version->GetValues().clear();
    version->AddValue(static_cast<float>(m_FileVersion));
    ThrowUnlessEachEntityReadsBack();
    if (!ReadsBackAsWritten(file))
        throw cFileException(m_SolarSystemFile, "It would not read back as it was written");
    ThrowUnlessTheLevelTakes(file.ToText());
    file.SaveAs(m_SolarSystemFile);
}

void cEditorScreen::ThrowUnlessTheLevelTakes(const CString& text) const
{
    try
    {
        ThrowUnlessTheLevelReads(text);
    }
    catch (const cFileException& error)
    {
        // The text is not written: a line of it would send the reader to a line that the file on the disk does not
        // have. The entity that the fault names says where it is.
        std::string_view detail = error.GetDetail().View();
        if (const size_t colon = detail.find(": "); detail.starts_with("line ") && colon != std::string_view::npos)
            detail.remove_prefix(colon + 2);
        throw cFileException(m_SolarSystemFile, detail);
    }
}

void cEditorScreen::ThrowUnlessTheLevelReads(const CString& text) const
{
    // Read as the level reads it, inside its "Solar systems".
    const cInfAnalyzer level = cInfAnalyzer::FromText((CString(SOLAR_SYSTEMS_OPENING) + text + "}").View(),
                                                      m_SolarSystemFile, cInfLoadOptions::ForTool());
    LevelValues::Check(level.GetRootSection());
    const cIASection& systems = level.GetRootSection().RequireSection("Solar systems");
    const cIASection* entities =
        systems.GetSectionCount() > 0 ? systems.GetSectionAt(0).GetSection("Entities") : nullptr;
    if (!entities)
        return;
    for (int i = 0; i < m_Entities->GetCount(); ++i)
    {
        const cEditorEntry& entry = m_Entities->GetEntry(i);
        const cIASection* section = entry.m_Entity ? entities->GetSection(entry.m_Root->m_Name.View()) : nullptr;
        if (!section)
            continue;
        // A scale that the editor gave leaves the size that the entity keeps behind; the load measures it afresh.
        entry.m_Entity->RecalculateSize();
        LevelValues::CheckPlaced(*section, *entry.m_Entity);
    }
}

void cEditorScreen::ThrowUnlessEachEntityReadsBack() const
{
    // Each alone, so that the report can name the one that would come back otherwise, or not at all.
    std::vector<CString> names;
    for (int i = 0; i < m_Entities->GetCount(); ++i)
    {
        cInfAnalyzer single;
        cEditorEntry& entry = m_Entities->GetEntry(i);
        entry.WriteToSection(single.GetRootSection());
        if (!ReadsBackAsWritten(single))
            throw cFileException(m_SolarSystemFile,
                                 "It cannot hold the entity " + entry.m_Root->m_Name + " as the editor has it");
        for (const cIASection& written : single.GetRootSection().GetSections())
        {
            const CString name = StringToUpper(written.GetName());
            if (std::ranges::find(names, name) != names.end())
                throw cFileException(m_SolarSystemFile, "Two of its entities would be named " + written.GetName());
            names.push_back(name);
        }
    }
}

void cEditorScreen::RewriteBinaryTwins() const
{
    // The game prefers a binary twin to its text: a twin of the saved file or of the level that includes it would
    // hide the save from the next start.
    RewriteBinaryTwin(m_SolarSystemFile);
    if (const cWorld* world = cWorld::GetIfExists(); world && !world->m_ScenarioInfName.IsEmpty())
        RewriteBinaryTwin(world->m_ScenarioInfName);
}

void cEditorScreen::OnSolarSystemNameChanged()
{
    cWorld* world = cWorld::GetIfExists();
    cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    const CString text = m_SolarSystemNameField ? m_SolarSystemNameField->GetText() : CString();
    if (!system || text == system->GetName())
        return;
    // The field shows the name in force again as the focus leaves it; a refusal says why.
    if (const CString refusal = RefusalOfSystemName(text); !refusal.IsEmpty())
    {
        Refuse(refusal);
        OnSolarSystemNameFocusLost();
        return;
    }
    system->m_Name = text;
    // A save writes it into every language of the file.
    MarkChanged();
}

void cEditorScreen::OnSolarSystemNameFocusLost()
{
    ShowSolarSystemName();
}

void cEditorScreen::OnReloadPressed()
{
    if (m_Modified)
        cMessageScreen::Get().Show("Do You really want to reload actual solar system?", cMessageScreen::KIND_YES_NO,
                                   [this](int answer) { OnReloadAnswered(answer); });
}

void cEditorScreen::OnReloadAnswered(int answer)
{
    if (answer != cMessageScreen::RESULT_YES || !cWorld::GetIfExists())
        return;
    if (cVellocScreen* map = StarmapScreen())
        map->Deactivate();
    try
    {
        RestartLevel(cWorld::Get().m_ScenarioInfName);
        SelectSolarSystem(cWorld::Get().GetActiveSolarSystem()->GetStringID());
        FillEntityList();
        SelectInEntityList(GetSelectedEntity());
        AfterSolarSystemChosen();
    }
    catch (const std::exception& error)
    {
        TellFailure({}, error);
    }
    if (cVellocScreen* map = StarmapScreen())
    {
        map->Activate();
        cStarmapScreen::Get().HidePanels();
    }
}

void cEditorScreen::OnNextSolarSystemReleased()
{
    const cSolarSystem* shown = cWorld::Get().GetActiveSolarSystem();
    if (!shown || shown->GetSolarSystemID() == 0)
        return;
    AskBeforeLosingChanges(&cEditorScreen::OnNextSolarSystemAnswered);
}

void cEditorScreen::OnPreviousSolarSystemReleased()
{
    const cWorld& world = cWorld::Get();
    const cSolarSystem* shown = world.GetActiveSolarSystem();
    if (!shown || shown->GetSolarSystemID() >= static_cast<int>(world.m_SolarSystems.size()) - 2)
        return;
    AskBeforeLosingChanges(&cEditorScreen::OnPreviousSolarSystemAnswered);
}

void cEditorScreen::OnNextSolarSystemAnswered(int answer)
{
    if (answer == cMessageScreen::RESULT_YES)
        SwitchSolarSystem(cWorld::Get().GetActiveSolarSystem()->GetSolarSystemID() - 1);
}

void cEditorScreen::OnPreviousSolarSystemAnswered(int answer)
{
    if (answer == cMessageScreen::RESULT_YES)
        SwitchSolarSystem(cWorld::Get().GetActiveSolarSystem()->GetSolarSystemID() + 1);
}

void cEditorScreen::SwitchSolarSystem(int index)
{
    const cWorld& world = cWorld::Get();
    if (index < 0 || index >= static_cast<int>(world.m_SolarSystems.size()))
        return;
    const CString id = world.m_SolarSystems[static_cast<size_t>(index)]->GetStringID();
    if (cVellocScreen* map = StarmapScreen())
        map->Deactivate();
    SelectSolarSystem(id);
    FillEntityList();
    try
    {
        m_Entities->Rebuild(m_SolarSystemFile);
    }
    catch (const std::exception& error)
    {
        TellFailure({}, error);
    }
    if (cVellocScreen* map = StarmapScreen())
    {
        map->Activate();
        cStarmapScreen::Get().HidePanels();
    }
    UpgradePlanetDiameters();
}

uint32_t cEditorScreen::RefreshEditor(int)
{
    PROFILE_SCOPE("GUI", "Editor_Refresh");
    if (const cCameraEntity* camera = SystemCamera())
    {
        m_EditHeight = camera->m_Pos.z;
        const float zmin = m_MinDimensions.z;
        const float zmax = m_MaxDimensions.z;
        const int wanted = static_cast<int>(HEIGHT_STEPS - (m_EditHeight - zmin) * HEIGHT_STEPS / (zmax - zmin));
        if (auto* bar = KindCast<cVellocScrollBar>(m_Screen->FindControl("ScrollBar")))
        {
            if (wanted != static_cast<int>(bar->m_Position + 0.5f))
            {
                m_IgnoreScrollBarChange = true;
                bar->SetPosition(static_cast<float>(wanted));
            }
        }
        SetFieldText("HeightValue", CStringFormat("%d", static_cast<int>(m_EditHeight)));
    }
    if (cVellocControl* changed = m_Screen->FindControl("Changed"))
    {
        if (m_Modified && !changed->m_bVisible)
        {
            changed->Show();
            Withdraw(m_SavedShown);
        }
        else if (!m_Modified && changed->m_bVisible)
            changed->Hide();
    }
    return TIMER_KEEP;
}

#pragma once

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Velloc/Controls/Shared/StepControl.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Effects/Kinds/KindTable.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/EffectEditor/EEEffect.h"
#include "game/GUI/EffectEditor/EffectEditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Paths.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace Testing
{
constexpr const char* TARROW = "game_inf/Levels/Tarrow/level.inf";

/// Lets a click be aimed at a row.
struct cRowHeight : cVellocListBox
{
    using cVellocListBox::GetLineHeight;
};

/// The star map of Tarrow with the effect editor above it, on the interface of the starter content.
class cEffectEditorStage : public cVellocTest
{
protected:
    cEffectEditorStage()
    {
        SetGameUI(&m_UI);
        cText::Get().LoadFonts();
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
        StartSimulation();
        RegisterSubEffectKinds();
        cStarmapScreen::Get();
        cMessageScreen::Get();
        cGame::Get().StartLevel(TARROW, cWorld::GAME_MODE_MULTI, 1, 0, "");
        cGame::Get().StartPlay();
        Screen("Starmap").Activate();
        NextFrame(2);
    }

    ~cEffectEditorStage() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
        cEffectEditorScreen::Destroy();
        cEditorScreen::Destroy();
        cStarmapScreen::Destroy();
        SetGameUI(nullptr);
    }

    void PressKey()
    {
        Press({KEY_CONTROL, KEY_ALT, 'F'});
        NextFrame(2);
    }

    static cEffectEditorScreen& Editor() { return cEffectEditorScreen::Get(); }

    /// Whether the editor has said the words, behind the indent of its messages.
    static bool Said(const CString& words)
    {
        const CString text = CString(std::string(cEffectEditorScreen::MESSAGE_INDENT, ' ')) + words;
        const auto& lines = cGuiHelper::Get().m_MessageCopy;
        return std::ranges::any_of(lines, [&](const cGuiHelper::sMessageLine& line) { return line.m_Text == text; });
    }

    /// Whether every effect server of the world's space entities has the flag set as asked.
    static bool AllDebugDisplays(bool on)
    {
        int servers = 0;
        for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
            if (const cEffectServer* server = entity.GetEffects())
            {
                ++servers;
                if (server->GetDebugDisplay() != on)
                    return false;
            }
        return servers > 0;
    }

    /// Chooses the row of that text in a panel's list, as a click on it does.
    void Choose(const char* list, std::string_view row)
    {
        auto& box = Control<cVellocListBox>(list);
        const int line = box.FindLine(row);
        ASSERT_NE(line, cVellocListBox::NO_LINE) << row << " in " << list;
        if (line < box.m_TopLine || line >= box.m_TopLine + box.GetVisibleLines())
            box.SetTopLine(line);
        const cVellocRect area = box.GetArea().GetRect();
        const float y = area.y + (line - box.m_TopLine) * (box.*(&cRowHeight::GetLineHeight))() + 2;
        Click({static_cast<int>(area.x) + 4, static_cast<int>(y)});
    }

    std::vector<std::string> Rows(const char* list)
    {
        auto& box = Control<cVellocListBox>(list);
        std::vector<std::string> rows;
        for (int line = 0; line < box.GetLineCount(); ++line)
            rows.push_back(box.GetLineText(line).Str());
        return rows;
    }

    CString Text(const char* control) { return Control<cVellocText>(control).GetText(); }

    /// Opens the editor and walks down its lists by the rows of those texts.
    void OpenAt(std::initializer_list<const char*> rows)
    {
        PressKey();
        for (const char* row : rows)
            Choose("SESListBox", row);
    }

    /// Edits go to copies of the effect files, in the test's own folder.
    static void CopyEffects()
    {
        namespace fs = std::filesystem;
        fs::remove_all("effects");
        fs::copy(Testing::DistDirectory() / "effects", "effects", fs::copy_options::recursive);
    }

    static cCameraEntity& Camera() { return *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity(); }

    bool m_Prepared = (Testing::UseStarterContent(), true);
    cScreensGameUI m_UI;
};
} // namespace Testing

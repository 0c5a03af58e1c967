#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"
#include "tools/Quillmere/Tracks/KeyFrameEditor.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
using cKeys = std::vector<std::vector<float>>;

class TrackCommands : public testing::Test
{
protected:
    TrackCommands()
    {
        m_Editor.Open("a.inf", "Duration = 100 [S] { Type = \"sprite\" [Anim] { Size = 0, 2, 4  Size = 1, 10, 20 "
                               "Color = 0, 255, 128, 0, 64  Color = 0.5, 1, 2, 3, 4  Odd = 0, 1  Odd = 1, 1, 1 } }");
    }

    /// The keys of a track, as the game has them once it has loaded the exported file.
    cKeys KeysInGame(const char* track)
    {
        m_Editor.m_File = "out.inf";
        m_Editor.m_Files.OnExportInf();
        cIASection section;
        cBaseEffect("out.inf").m_subEffectDefs[0]->m_anim.FindItem(track)->Write(section);

        cKeys keys;
        for (const cIAItem& item : section.GetItems())
            std::ranges::transform(item, std::back_inserter(keys.emplace_back()), &cIAValue::GetFloat);
        return keys;
    }

    Testing::cEffectStage m_Stage;
    cScriptedEditor m_Editor;
};
} // namespace

TEST_F(TrackCommands, LookingAtATrackChangesNoKey)
{
    int openings = 0;
    m_Editor.m_EditTrack = [&](cKeyFrameEditor&) { ++openings; };
    for (const char* label : {"Item (Size)", "Item (Color)", "Item (Duration)", "Item (Odd)"})
    {
        m_Editor.Select(label);
        m_Editor.EditSelected();
        EXPECT_EQ(m_Editor.m_Workspace.GetInspectedItem()->m_Label, label);
    }

    EXPECT_EQ(openings, 2);
    EXPECT_THAT(m_Editor.m_Messages, ElementsAre(testing::HasSubstr("\"Odd\" is left as it is")));
    EXPECT_EQ(KeysInGame("Size"), (cKeys{{0, 2, 4}, {1, 10, 20}}));
    EXPECT_EQ(KeysInGame("Color"), (cKeys{{0, 255, 128, 0, 64}, {0.5, 1, 2, 3, 4}}));
}

TEST_F(TrackCommands, KeyScaleStretchesOneTrackAndTimeScaleAll)
{
    m_Editor.Select("Item (Size)");
    m_Editor.m_Range = {10, 50};
    m_Editor.m_Tracks.OnKeyScale();
    EXPECT_EQ(KeysInGame("Size"), (cKeys{{0, 14, 18}, {1, 30, 50}}));

    m_Editor.m_Range = {0.25, 0.75};
    m_Editor.m_Tracks.OnTimeScale();
    EXPECT_EQ(KeysInGame("Size"), (cKeys{{0.25, 14, 18}, {0.75, 30, 50}}));
    EXPECT_EQ(KeysInGame("Color"), (cKeys{{0.25, 255, 128, 0, 64}, {0.5, 1, 2, 3, 4}}));
}

#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/EffectSystem.h"
#include "tests/Support/Paths.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/game/Script/Support/TestWorld.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include <gmock/gmock.h>

namespace
{
class Palette : public testing::Test
{
protected:
    Palette()
    {
        m_Editor.m_File = (Testing::DistDirectory() / "definitions.xml").string();
        m_Editor.m_Files.OnSchemeOpen();
        m_Editor.m_Files.OnFileNew();
    }

    cTreeItem& Drag(std::string_view label, std::string_view targetLabel = "Script")
    {
        cTreeItem& target = m_Editor.Item(targetLabel);
        m_Editor.m_Elements.Drop(m_Editor.PaletteItem(label), &target, cElementCommands::eDrop::Copy);
        return *target.GetChildren().back();
    }

    cScriptedEditor m_Editor;
};

/// Every parameter of the group that an author can set is either among the settings or, a track, among the keys.
void ExpectOffered(const Effect::cVarSection& group, const cIASection& settings, const cIASection& keys)
{
    for (const auto& item : group.GetItems())
    {
        const CString& name = item->GetName();
        if (const auto* inner = Effect::VarCast<Effect::cVarSection>(item.get()))
            ExpectOffered(*inner, settings.GetSectionOrEmpty(name), keys.GetSectionOrEmpty(name));
        else if (!item->IsType(Effect::VAR_ARRAY))
        {
            EXPECT_TRUE((item->IsType(Effect::VAR_KEY) ? keys : settings).HasItem(name)) << name;
        }
    }
}
} // namespace

TEST_F(Palette, EverySamplePassesTheSyntaxCheck)
{
    Drag("Elements (blocks and handlers)");
    const size_t samples =
        Drag("Statements (commands)").GetChildren().size() + Drag("Functions (conditions)").GetChildren().size();
    EXPECT_EQ(samples, GetCommandTable().size());

    m_Editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_THAT(m_Editor.m_Messages, testing::ElementsAre("Quillmere: End of checking..."));
}

TEST_F(Palette, InterpreterRunsWhatWasMadeFromIt)
{
    Drag("Commands (a block)");
    Drag("Condition (TRUE)", "Commands (a block)");
    m_Editor.m_Text = "\"<é> & co\"";
    const std::vector<cListRow> rows = FillParameterList(Drag("Command (SET)", "Commands (a block)").m_Element);
    m_Editor.m_Elements.EditParameter(rows.at(0));
    m_Editor.m_Text = "$said";
    m_Editor.m_Elements.EditParameter(rows.at(1));

    for (const std::string file : {"made.scp", "made.scz"})
    {
        ASSERT_TRUE(m_Editor.SaveAs(file));
        cTestWorld world;
        world.Run("<Include>" + file + "</Include>");
        world.Tick();
        EXPECT_EQ(world.Variable("$said"), "<\xE9> & co") << file; // The game's texts are in code page 1252.
    }
}

TEST_F(Palette, OffersEveryEffectKindWithAllItsParameters)
{
    const Testing::cEffectStage stage;
    const cInfAnalyzer file((Testing::DistDirectory() / "effect_palette.inf").string());
    const cIASection& kinds = file.GetRootSection().RequireSection("Kinds");
    EXPECT_EQ(kinds.GetSectionCount(), cEffectSystem::Get().m_Creators.GetCount());

    for (const cIASection& kind : kinds.GetSections())
    {
        SCOPED_TRACE(kind.GetName());
        const std::unique_ptr<cBaseSubEffect> definition = CreateSubEffectByType(kind);
        ASSERT_TRUE(definition);
        const cIASection& keys = file.GetRootSection().RequireSection("Keys").GetSectionOrEmpty(kind.GetName());
        ExpectOffered(definition->m_params, kind, keys);
        ExpectOffered(definition->m_anim, kind.GetSectionOrEmpty("Anim"), keys);
    }

    Drag("Section (sprite)");
    EXPECT_TRUE(m_Editor.SaveAs("made.inf"));
    EXPECT_TRUE(CreateSubEffectByType(cInfAnalyzer("made.inf").GetRootSection().RequireSection("sprite")));
}

TEST_F(Palette, TheSampleScriptPassesTheCheckAndRuns)
{
    const std::filesystem::path sample = Testing::DistDirectory() / "scripts" / "Sample.scp";
    ASSERT_TRUE(m_Editor.Open(sample.string()));
    m_Editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_THAT(m_Editor.m_Messages, testing::ElementsAre("Quillmere: End of checking..."));

    std::filesystem::copy_file(sample, "Sample.scp");
    cTestWorld world;
    world.Run("<Include>Sample.scp</Include>");
    world.Tick(21);
    EXPECT_EQ(world.Variable("%steps"), "2.000000");
}

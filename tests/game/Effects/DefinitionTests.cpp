#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/BaseEffect.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Effects/Support/BeamSamples.h"
#include "tests/game/Effects/Support/ProbeKind.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::ElementsAre;

namespace
{
class EffectDefinition : public testing::Test
{
protected:
    EffectDefinition() { cProbe::Register(); }

    const cBaseProbe& LoadProbe(const std::string& parameters, const std::string& tracks = {})
    {
        const cBaseEffect& definition = m_Stage.Load(MakeEffect("probe", parameters, tracks)).GetDefinition();
        return dynamic_cast<const cBaseProbe&>(*definition.m_subEffectDefs[0]);
    }

    cEffectStage m_Stage;
};

std::vector<CString> NamesIn(const cBaseEffect& definition)
{
    std::vector<CString> names;
    for (const auto& subEffect : definition.m_subEffectDefs)
        names.push_back(subEffect->m_name);
    return names;
}

std::string Part(const std::string& name, const std::string& type)
{
    return "[" + name + "]\n{\nType = \"" + type + "\"\n}\n";
}

CString TextOf(const cBaseSubEffect& subEffect)
{
    cInfAnalyzer file;
    subEffect.WriteParameters(file.GetRootSection());
    return file.ToText();
}

TEST_F(EffectDefinition, KnownKindsLoadInOrderAndTheRestIsSkipped)
{
    WriteFile("Effects/Mixed.inf", "Duration = 10\nDuration = 20\ndurationdiff = 5\n" + Part("A", "Camera") +
                                       Part("B", "EMPTY") + Part("C", "omni") + "[D]\n{\n}\n" + Part("E", "sound"));

    const cBaseEffect& definition = GetEffectDefinition("Effects/Mixed.inf");

    EXPECT_EQ(definition.m_duration, 20);
    EXPECT_EQ(definition.m_durationDiff, 0);
    EXPECT_THAT(NamesIn(definition), ElementsAre("A", "E"));
    EXPECT_EQ(&GetEffectDefinition("effects/MIXED.inf"), &definition);
    EXPECT_EQ(&GetEffectDefinition("Effects\\Mixed.inf"), &definition) << "either slash";
    EXPECT_EQ(definition.m_fileName, CString("effects/mixed.inf"));
}

TEST_F(EffectDefinition, FailedLoadCachesNothingAndFailedReloadChangesNothing)
{
    EXPECT_THROW(GetEffectDefinition("late.inf"), cFileException);
    WriteFile("late.inf", "Duration = 50\n" + Part("A", "probe"));
    cBaseEffect& definition = GetEffectDefinition("late.inf");
    const cBaseSubEffect* before = definition.m_subEffectDefs[0].get();

    WriteFile("late.inf", MakeEffect("probe", "Material = \"missing.mat\""));
    EXPECT_THROW(definition.Load(), cException);

    EXPECT_EQ(definition.m_duration, 50);
    EXPECT_EQ(definition.m_subEffectDefs[0].get(), before);
}

TEST_F(EffectDefinition, AFileOfTooManySubEffectsIsRefused)
{
    std::string text = "Duration = 10\n" + Part("Unknown", "EMPTY");
    for (int index = 0; index < cBaseEffect::MAX_SUB_EFFECTS; ++index)
        text += Part("P", "probe");
    WriteFile("full.inf", text);
    EXPECT_EQ(GetEffectDefinition("full.inf").m_subEffectDefs.GetCount(), cBaseEffect::MAX_SUB_EFFECTS);

    WriteFile("over.inf", text + Part("P", "probe"));
    EXPECT_THROW(GetEffectDefinition("over.inf"), cFileException);
}

TEST_F(EffectDefinition, ANumberThatIsNotFiniteIsRefusedAtItsFileAndLine)
{
    const std::string huge(41, '9');
    const struct
    {
        std::string m_Text;
        const char* m_Fault;
    } cases[] = {
        {"Duration = " + huge + "\n" + Part("A", "probe"), "line 1: Duration of the effect is no finite number"},
        {"Duration = 10\n[A]\n{\nType = \"probe\"\nDelay = -" + huge + "\n}\n", "line 5: Delay of [A]"},
    };
    for (const auto& c : cases)
    {
        WriteFile("endless.inf", c.m_Text);
        EXPECT_THAT([] { GetEffectDefinition("endless.inf"); },
                    testing::ThrowsMessage<cFileException>(
                        testing::AllOf(testing::HasSubstr("endless.inf"), testing::HasSubstr(c.m_Fault))))
            << c.m_Fault;
    }
}

TEST_F(EffectDefinition, EditsSurviveSavingAndLoading)
{
    WriteFile("edited.inf", Part("A", "camera") + Part("B", "probe") + Part("C", "sound3d"));
    cBaseEffect& definition = GetEffectDefinition("edited.inf");

    definition.m_durationDiff = 12.5f;
    auto copy = definition.m_subEffectDefs[1]->Clone();
    copy->m_name = "Copy";
    copy->m_delay.m_Value = 3;
    definition.RemoveSubEffect(copy.get());
    definition.m_subEffectDefs.Add(std::move(copy));
    definition.RemoveSubEffect(definition.m_subEffectDefs[0].get());
    definition.Save();

    const cBaseEffect saved("edited.inf");
    EXPECT_EQ(saved.m_durationDiff, 12.5f);
    ASSERT_THAT(NamesIn(saved), ElementsAre("Copy", "B", "C"));
    EXPECT_EQ(saved.m_subEffectDefs[0]->m_delay.Get(), 3);
    EXPECT_EQ(saved.m_subEffectDefs[1]->m_delay.Get(), 0);
}

TEST_F(EffectDefinition, CloneHasTheValuesAndTexturesButNotTheSelection)
{
    auto& original =
        const_cast<cBaseProbe&>(LoadProbe(GLOW_SKIN + "[Parameters]\n{\nPosOffset = 2\n}", "Outer = 1, 2"));
    original.m_selected = true;

    const auto copy = original.Clone();

    EXPECT_EQ(TextOf(*copy), TextOf(original));
    EXPECT_FALSE(copy->m_selected);
    const cEffectSkin& skin = dynamic_cast<cBaseProbe&>(*copy).m_Skin;
    EXPECT_TRUE(skin.GetFrame() && skin.GetFrame() == original.m_Skin.GetFrame());
    EXPECT_TRUE(skin.CopyFirstPass());
}

TEST_F(EffectDefinition, LocalTimeFollowsDelayLoopAndKeyRange)
{
    const std::string middle = "Outer = 0.2, 0\nOuter = 0.5, 0\n[Group]\n{\nInner = 0.3, 0\nInner = 0.8, 0\n}";
    constexpr std::nullopt_t inactive = std::nullopt;
    const struct
    {
        std::string parameters, tracks;
        float t;
        std::optional<float> local;
    } cases[] = {
        {"", middle, 0.2f, 0.2f},
        {"", middle, 0.8f, 0.8f},
        {"", middle, 0.19f, inactive},
        {"", middle, 0.81f, inactive},
        {"Visible = 0", middle, 0.5f, inactive},
        {"Delay = 1", middle, 0.5f, 0.25f},
        {"Looped = 1", middle, 0.9f, 0.3f},
        {"Looped = 1", middle, 0.1f, 0.7f},
        {"Looped = 1", middle, 0.8f, 0.8f},
        {"", "Outer = 0.3, 0\nOuter = 0.6, 0", 0.1f, 0.1f}, // The empty track counts as a key at 0.
        {"Looped = 1", "Outer = 0.4, 0\n[Group]\n{\nInner = 0.4, 0\n}", 7, 0.4f},
    };

    for (const auto& [parameters, tracks, time, local] : cases)
    {
        SCOPED_TRACE(parameters + " at " + std::to_string(time));
        float t = time;
        EXPECT_EQ(LoadProbe(parameters, tracks).UpdateTime(t, 400), local.has_value());
        EXPECT_NEAR(t, local.value_or(t), 1e-6);
    }
}

TEST_F(EffectDefinition, SequenceIsAFolderInByteOrder)
{
    WriteTga("gfx/fire/b.TGA", 8, 8);
    WriteTga("gfx/fire/a.tga", 4, 4);
    WriteTga("gfx/fire/C.tga", 2, 2);
    WriteDds("gfx/fire/other.dds", 16, 16);
    const auto widthsOf = [&](const std::string& name) {
        std::vector<uint32_t> widths;
        for (const auto& texture : LoadProbe("EnableTextureSeq = 1\nTexture = \"" + name + "\"").m_Skin.GetTextures())
            widths.push_back(texture->GetWidth());
        return widths;
    };

    EXPECT_THAT(widthsOf("gfx/fire/any.tga"), ElementsAre(2, 4, 8));
    EXPECT_THAT(widthsOf("gfx\\fire\\any.bmp"), ElementsAre(16));
    EXPECT_THAT(widthsOf("gfx/fire/any"), ElementsAre());

    EXPECT_THAT(
        (std::array{SequenceFrame(4, 0.5f), SequenceFrame(4, 1), SequenceFrame(4, 1.3f), SequenceFrame(4, -0.6f)}),
        ElementsAre(2, 0, 1, 0));
}

TEST_F(EffectDefinition, LoadingResourcesAgainShowsARepaintedTexture)
{
    cBaseEffect& definition = m_Stage.Load(MakeEffect("probe", GLOW_SKIN)).GetDefinition();
    WriteTga("gfx/glow.tga", 16, 16);

    definition.LoadResources();

    EXPECT_EQ(dynamic_cast<cBaseProbe&>(*definition.m_subEffectDefs[0]).m_Skin.GetFrame()->GetWidth(), 16u);
}

/// Gives every number of the group that value, and every track keys of it.
void SetEverything(const Effect::cVarSection& group, float value, cIASection& section)
{
    for (const auto& item : group.GetItems())
    {
        if (const auto* inner = Effect::VarCast<Effect::cVarSection>(item.get()))
            SetEverything(*inner, value, section.AddSection(inner->GetName()));
        else if (item->IsType(Effect::VAR_KEY))
        {
            section.AddItem(item->GetName(), 0, value, value, value, value);
            section.AddItem(item->GetName(), 1, value / 2);
        }
        else if (item->GetType() < Effect::VAR_STRING && item->GetName() != "Visible" && item->GetName() != "Delay")
            section.AddItem(item->GetName(), value);
    }
}

TEST_F(EffectDefinition, EveryKindSurvivesAbsurdValuesAndMissingOwners)
{
    WriteBeamResources();
    for (const auto& [kind, creator] : cEffectSystem::Get().m_Creators)
    {
        for (const float value : {0.0f, 1.0f, -1e30f, 1e30f})
        {
            SCOPED_TRACE(kind + CStringFormat(" with %g", value));
            const auto blank = creator->CreateBlank({});
            cInfAnalyzer file =
                cInfAnalyzer::FromText("Duration = 100\n[Part]\n{\n" + (value == 1 ? "" : GLOW_SKIN) + "}");
            cIASection& part = *file.GetRootSection().GetSection("Part");
            part.AddItem("Type", kind);
            SetEverything(blank->m_params, value, part);
            SetEverything(blank->m_anim, value, part.AddSection("Anim"));

            cNullGraphics::Device().m_Recording = false;
            cEffect& effect = m_Stage.Play(file.ToText().Str());
            m_Stage.DrawFrame();
            for (const tVec3<float>& place : {Vec3Zero, tVec3<float>(20, 0, 5)})
            {
                effect.AddPosition<Effect::cPosWorldSpace>(place);
                effect.AddVector(place);
                effect.AddValue(place.x);
                m_Stage.Advance(0.2);
                m_Stage.DrawFrame();
            }

            m_Stage.m_Owner.m_Effects.SetModel(nullptr);
            effect.OnOwnerMoved();
            effect.Start(true);
            m_Stage.DrawFrame();
            effect.Stop(true);
            m_Stage.m_Owner.ReplaceModel();

            const cBaseSubEffect& definition = *effect.GetDefinition().m_subEffectDefs[0];
            const cInfAnalyzer written = cInfAnalyzer::FromText(TextOf(definition));
            EXPECT_EQ(TextOf(*creator->Create(written.GetRootSection())), TextOf(*definition.Clone()));
            effect.GetDefinition().m_subEffectDefs.RemoveAll();
            effect.RebuildSubEffects();
        }
    }
}
} // namespace

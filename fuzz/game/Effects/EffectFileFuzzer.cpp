#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffectCreator.h"
#include "game/Effects/EffectSystem.h"
#include "tests/game/Effects/Support/BeamSamples.h"

using namespace Testing;

namespace
{
void AddKeys(const Effect::cVarSection& tracks, cIASection& section)
{
    for (const auto& item : tracks.GetItems())
    {
        if (const auto* group = Effect::VarCast<Effect::cVarSection>(item.get()))
            AddKeys(*group, section.AddSection(group->GetName()));
        else if (item->IsType(Effect::VAR_KEY))
        {
            section.AddItem(item->GetName(), 0, 1, 2, 3, 200);
            section.AddItem(item->GetName(), 1, 20, 10, 5, 100);
        }
    }
}

/// Every parameter of the kind at its default, and two keys in every track.
std::string MakeSeed(const CString& kind, const cBaseSubEffectCreator& creator)
{
    cInfAnalyzer file = cInfAnalyzer::FromText("Duration = 100\n[Part]\n{\n" + GLOW_SKIN + "}");
    cIASection& part = *file.GetRootSection().GetSection("Part");
    part.AddItem("Type", kind);

    const auto definition = creator.CreateBlank({});
    definition->m_params.Write(part);
    AddKeys(definition->m_params, part);
    AddKeys(definition->m_anim, part.AddSection("Anim"));
    return file.ToText().Str();
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    const cEffectStage stage;
    std::vector<std::string> seeds;
    for (const auto& [kind, creator] : cEffectSystem::Get().m_Creators)
        seeds.push_back(MakeSeed(kind, *creator));
    for (const cBeamSample& sample : GetBeamSamples())
        seeds.push_back(MakeEffect(sample.m_Kind, sample.m_Parameters, sample.m_Tracks));
    return seeds;
}

void Fuzz(std::string_view input)
{
    ErrorLog.SetEnabled(false);
    cEffectStage stage;
    // Its model takes far longer to make than an effect to play, and the files stay for the whole run.
    [[maybe_unused]] static const bool resourcesWritten = (WriteBeamResources(), true);
    cNullGraphics::Device().m_Recording = false;

    cEffect& effect = stage.Load(std::string(input), {{0, 0, 0}, {30, 0, 10}});
    effect.AddValue(20);
    effect.AddVector({1, 0, 0});
    effect.Start(true);
    for (int frame = 0; frame < 3; ++frame)
    {
        stage.DrawFrame();
        stage.Advance(0.4);
    }
    effect.Stop(true);
    effect.GetDefinition().Save();
}

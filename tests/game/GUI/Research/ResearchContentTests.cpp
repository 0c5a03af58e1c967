#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

// The research screen over the starter content's interface: a control that the layout renamed, or a track that the
// screen plays and the generated model lacks, would show nothing and fail nowhere else.

namespace
{
void ExpectTracks(const char* file, std::initializer_list<const char*> tracks)
{
    const std::unique_ptr<cDynamicModel> model = cBMODLoader::Load<cDynamicModel>(file);
    const cBaseModel& base = *model->GetBaseModel();
    std::string names;
    for (int i = 0; i < base.GetAnimationCount(); ++i)
        names += base.GetAnimation(i).m_Name.Str() + " ";
    // Tracks are found without regard to case, as the model plays them.
    for (const char* track : tracks)
    {
        const int index = base.FindAnimationIndex(track);
        EXPECT_TRUE(StringEqualsNoCase(base.GetAnimation(index).m_Name, track))
            << file << " lacks " << track << "; it has " << names;
    }
}
} // namespace

TEST(ResearchScreenContent, TheStarterInterfaceHoldsEveryControlAndTrackThatTheScreenUses)
{
    cManualClock clock;
    cNullGraphics graphics;
    Testing::UseStarterContent();
    cText::Get().LoadFonts();
    cVelloc::Destroy();
    cVelloc::Create("inf/velloc/velloc.in2");
    ClearMissingInterfaceParts();

    cResearchScreen::Get();
    EXPECT_TRUE(GetMissingInterfaceParts().empty()) << GetMissingInterfaceParts().front().Str();
    ExpectTracks("gfx/interface/research/research.bmod",
                 {"bejoves",       "belso_gy_forog", "kozepso_gy_forog", "lista_kinyilik",
                  "lista1_nyilik", "alsogomb_fel",   "alsogomb_le",      "play",
                  "stop",          "ures_eltunik",   "play_eltunik",     "stop_eltunik",
                  "iv01_scale",    "iv02_scale",     "iv03_scale",       "iv04_scale",
                  "iv05_scale",    "iv06_scale",     "iv07_scale",       "iv08_scale",
                  "iv01_light",    "iv02_light",     "iv03_light",       "iv04_light",
                  "iv05_light",    "iv06_light",     "iv07_light",       "iv08_light"});
    for (const char* emblem : {"equipment", "ion", "missile", "planet", "proton", "quantum", "ship", "sociology"})
        ExpectTracks((std::string("gfx/interface/research/belso_logok/") + emblem + ".bmod").c_str(), {"forgas"});
    ExpectTracks("gfx/interface/screenselect/back.bmod", {"back", "back_aktiv"});

    cResearchScreen::Destroy();
    cVelloc::Destroy();
    // The next test loads the fonts of its own overlay.
    cText::Destroy();
}

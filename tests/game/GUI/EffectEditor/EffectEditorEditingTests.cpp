#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/Shared/StepControl.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/Particles/BaseSpraySubEffect.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/GUI/EffectEditor/EECreateSubEffect.h"
#include "game/GUI/EffectEditor/EEVarItem.h"
#include "game/GUI/EffectEditor/FileChooser.h"
#include "game/GUI/EffectEditor/ListFileChooser.h"
#include "tests/game/GUI/EffectEditor/EffectEditorStage.h"

#include <gmock/gmock.h>

#include <fstream>

namespace
{
using namespace Effect;
using testing::ElementsAre;

class EffectEditorEditing : public Testing::cEffectEditorStage
{
protected:
    /// A parameter shown by the value editor as if its row had been chosen, with the laser's first sub-effect as its
    /// owner, which the editors do not use.
    cEffectEditorScreen::cEEVarItem& ShowParameter(cVarItem& parameter)
    {
        if (!Editor().IsActive())
            PressKey();
        cBaseSubEffect& owner = *GetEffectDefinition("effects/laser.inf").m_subEffectDefs[0];
        m_Item = MakeRef<cEffectEditorScreen::cEEVarItem>(Editor(), parameter.GetName(), parameter, owner);
        m_Item->Show();
        return *m_Item;
    }

    cVellocKeyFramer& KeyFramer() { return Control<cVellocKeyFramer>("KFKeyFramer"); }
    cVellocListBox& ChoiceList() { return Control<cVellocListBox>("KFListBox"); }

    /// Types into the line editor and confirms, as Enter there does.
    void Enter(cEffectEditorScreen::cEEVarItem& item, const char* text)
    {
        Control<cVellocEditField>("KFEditField").SetText(text);
        item.Apply();
    }

    /// The running copy of the laser on a shot of its own.
    cEffect& FireLaser()
    {
        m_Shot = cFactory::Get().CreateProduct("LaserBeam");
        auto* beam = KindCast<cBulletEntity>(m_Shot.get());
        return *beam->GetEffects()->PlayAndStartByName("BulletEntity::Shoot", true);
    }

    static cVarKeyFloat& Width2(const cBaseSubEffect& sheath)
    {
        return *VarCast<cVarKeyFloat>(sheath.m_anim.FindItem("Width2"));
    }

    tRef<cEffectEditorScreen::cEEVarItem> m_Item;
    tProductPtr<> m_Shot;
};

/// Picks what it was set up with, and remembers what it was asked.
struct cFakeChooser : cFileChooser
{
    cFakeChooser(bool confirm, tArray<CString> answer) : m_Confirm(confirm), m_Answer(std::move(answer)) {}

    bool ChooseFiles(tArray<CString>& files, const CString& title, const CString& extension, bool multiple) override
    {
        m_Asked = {title, extension, multiple, files.IsEmpty() ? CString() : files[0]};
        if (m_Confirm)
            files = m_Answer;
        return m_Confirm;
    }

    struct cQuestion
    {
        CString m_Title, m_Extension;
        bool m_Multiple = false;
        CString m_Offered;
    };

    bool m_Confirm;
    tArray<CString> m_Answer;
    cQuestion m_Asked;
};
} // namespace

// A number is taken only as a whole decimal number, whole where it counts, held to the parameter's range with a word,
// and shown again as stored; anything else is refused with words that say why, and the parameter keeps its value.
TEST_F(EffectEditorEditing, LineEditorHoldsATypedNumberToItsRangeAndRefusesAnyOtherWithAWord)
{
    cVarInt count("Count", 3, {.m_Min = 0, .m_Max = 10});
    auto& countItem = ShowParameter(count);
    EXPECT_EQ(Text("KFText"), CString("Int"));
    EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CString("3"));
    const struct
    {
        const char* m_Typed;
        int m_Stored;
        const char* m_Words; ///< In the message line; none when it is taken as typed.
    } counts[] = {
        {"abc", 3, "Not taken: \"abc\" is not a number"},
        {"12abc", 3, "Not taken: \"12abc\" is not a number"},
        {" 4x", 3, "Not taken: \" 4x\" is not a number"},
        {"0x1p200", 3, "Not taken: \"0x1p200\" is not a decimal number"},
        {"1e39", 3, "Not taken: \"1e39\" is too large: a number is at most 3.40282e+38"},
        {"2.5", 3, "Not taken: Count counts in whole numbers, not 2.5"},
        {"inf", 3, "Not taken: \"inf\" is not a number"},
        {"-5", 0, "Count is at least 0, not -5: it holds 0"},
        {"42", 10, "Count is at most 10, not 42: it holds 10"},
        {" 7 ", 7, nullptr},
        {"", 7, "Not taken: \"\" is not a number"},
        {"-", 7, "Not taken: \"-\" is not a number"},
    };
    for (const auto& [typed, stored, words] : counts)
    {
        cGuiHelper::Get().ClearSystemMessages();
        Enter(countItem, typed);
        NextFrame(2);
        EXPECT_EQ(count.Get(), stored) << typed;
        EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CStringFormat("%d", stored)) << typed;
        const CString shown = Text("Floating/SystemMessage");
        if (words)
            EXPECT_GE(shown.Find(words), 0) << typed << ": " << shown;
        else
            EXPECT_LT(shown.Find("\"" + CString(typed) + "\""), 0) << typed << ": " << shown;
    }

    // The count of a kind's particles is never below none.
    cBaseSpraySubEffect spray;
    auto& particles = *VarCast<cVarInt>(spray.m_params.FindItem("Num"));
    auto& particlesItem = ShowParameter(particles);
    Enter(particlesItem, "-5");
    NextFrame(2);
    EXPECT_EQ(particles.Get(), 0);
    EXPECT_GE(Text("Floating/SystemMessage").Find("Num is at least 0, not -5: it holds 0"), 0);

    cVarFloat share("Share", 0, {.m_Min = -1, .m_Max = 1});
    auto& shareItem = ShowParameter(share);
    Enter(shareItem, "0.123456");
    EXPECT_FLOAT_EQ(share.Get(), 0.123456f);
    EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CString("0.1235"));
    Enter(shareItem, "7");
    EXPECT_FLOAT_EQ(share.Get(), 1);
    EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CString("1.0000"));

    // A colour is shown alpha first, as bytes, and typed the same way.
    cVarARGB colour("Colour", {1, 0.5f, 0, 1});
    auto& colourItem = ShowParameter(colour);
    EXPECT_EQ(Text("KFText"), CString("ARGB"));
    EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CString("255.0000, 255.0000, 127.5000, 0.0000"));
    Enter(colourItem, "127.5, 0, 255, 51");
    EXPECT_EQ(colour.Get(), (tVec4{0, 1, 0.2f, 0.5f}));

    // What a vector's text lacks stays as it was.
    cVarVec3 offset("Offset", {1, 2, 3});
    auto& offsetItem = ShowParameter(offset);
    Enter(offsetItem, "4, 5");
    EXPECT_EQ(offset.Get(), (tVec3<float>{4, 5, 3}));
    EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CString("4.0000, 5.0000, 3.0000"));
    Enter(offsetItem, "6, x, 7");
    NextFrame(2);
    EXPECT_EQ(offset.Get(), (tVec3<float>{4, 5, 3}));
    EXPECT_EQ(Control<cVellocEditField>("KFEditField").GetText(), CString("4.0000, 5.0000, 3.0000"));
    EXPECT_GE(Text("Floating/SystemMessage").Find("Not taken: \"6, x, 7\" is not a list of numbers"), 0);
    // Each part must be a decimal number that a float holds.
    for (const char* typed : {"0x1p200, 5", "1e39, 5", "12abc, 5"})
    {
        Enter(offsetItem, typed);
        EXPECT_EQ(offset.Get(), (tVec3<float>{4, 5, 3})) << typed;
    }
    NextFrame(2);
    EXPECT_GE(Text("Floating/SystemMessage").Find("Not taken: \"0x1p200\" is not a decimal number"), 0);
    EXPECT_GE(Text("Floating/SystemMessage").Find("Not taken: \"1e39\" is too large"), 0);
    EXPECT_GE(Text("Floating/SystemMessage").Find("Not taken: \"12abc, 5\" is not a list of numbers"), 0);
    // A component beyond the range of a number of an effect file is held to it, with a word.
    cGuiHelper::Get().ClearSystemMessages();
    Enter(offsetItem, "1e30, -2e6, 8");
    NextFrame(2);
    EXPECT_EQ(offset.Get(), (tVec3<float>{1000000, -1000000, 8}));
    EXPECT_GE(Text("Floating/SystemMessage").Find("Offset is at most 1000000, not 1e+30: it holds 1000000"), 0);
}

TEST_F(EffectEditorEditing, ChoiceListsSelectTheStoredValueAndStoreTheChosenRow)
{
    cVarBool flag("Flag", true);
    auto& flagItem = ShowParameter(flag);
    EXPECT_EQ(Rows("KFListBox"), (std::vector<std::string>{"FALSE", "TRUE"}));
    EXPECT_EQ(ChoiceList().m_Cursor, 1);
    ChoiceList().m_Cursor = 0;
    flagItem.Apply();
    EXPECT_FALSE(flag.Get());
    ChoiceList().m_Cursor = cVellocListBox::NO_LINE;
    flagItem.Apply();
    EXPECT_EQ(ChoiceList().m_Cursor, 0) << "no row chosen: the list shows the value again";

    // The rows of a choice follow the map's own order, and the row chosen is the stored index.
    cVarEnum mode("Mode");
    for (const char* name : {"Add", "Blend", "Multiply", "Screen"})
        mode.AddValue(name, mode.GetValues().GetCount());
    mode.SetDefault(0);
    auto& modeItem = ShowParameter(mode);
    std::vector<std::string> walk;
    for (const auto& [name, value] : mode.GetValues())
        walk.push_back(name.Str());
    EXPECT_EQ(Rows("KFListBox"), walk);
    ChoiceList().m_Cursor = 2;
    modeItem.Apply();
    EXPECT_EQ(mode.m_Index, 2);
    EXPECT_EQ(mode.Get(), mode.GetValues().GetAtIndex(2));

    // Lists of numbers are shown and not edited.
    cVarArrayFloat sizes("Sizes");
    sizes.m_Elements.Add(1.5f);
    sizes.m_Elements.Add(2);
    auto& sizesItem = ShowParameter(sizes);
    EXPECT_EQ(Text("KFText"), CString("ArrayFloat"));
    EXPECT_EQ(Rows("KFListBox"), (std::vector<std::string>{"1.5000", "2.0000"}));
    ChoiceList().m_Cursor = 0;
    sizesItem.Apply();
    EXPECT_EQ(sizes.m_Elements.GetCount(), 2);
}

// Without a window to choose in, nothing is chosen; a chooser that answers changes the path.
TEST_F(EffectEditorEditing, FileParametersGoThroughTheFileChooser)
{
    cVarFile texture("Texture", "dds");
    texture.m_Value = "gfx/effects/beam.dds";
    auto& textureItem = ShowParameter(texture);
    EXPECT_EQ(Text("KFText"), CString("String"));
    ChoiceList().m_Cursor = 0;
    textureItem.Apply();
    EXPECT_EQ(texture.Get(), CString("gfx/effects/beam.dds"));
    EXPECT_EQ(ChoiceList().m_Cursor, cVellocListBox::NO_LINE) << "so that the row opens the chooser again";

    auto chooser = std::make_unique<cFakeChooser>(true, tArray<CString>{"gfx/effects/flash.dds"});
    cFakeChooser& asked = *chooser;
    Editor().SetFileChooser(std::move(chooser));
    textureItem.Apply();
    EXPECT_EQ(asked.m_Asked.m_Title, CString("Texture"));
    EXPECT_EQ(asked.m_Asked.m_Extension, CString("dds"));
    EXPECT_FALSE(asked.m_Asked.m_Multiple);
    EXPECT_EQ(asked.m_Asked.m_Offered, CString("gfx/effects/beam.dds"));
    EXPECT_EQ(texture.Get(), CString("gfx/effects/flash.dds"));
    EXPECT_EQ(Rows("KFListBox"), (std::vector<std::string>{"gfx/effects/flash.dds"}));

    // A list of files takes every chosen one; a confirmed empty choice leaves it as it was.
    cVarArrayFile sounds("Sounds", "wav");
    sounds.m_Elements.Add("a.wav");
    auto& soundsItem = ShowParameter(sounds);
    Editor().SetFileChooser(std::make_unique<cFakeChooser>(true, tArray<CString>{}));
    soundsItem.Apply();
    EXPECT_EQ(sounds.m_Elements, (tArray<CString>{"a.wav"}));
    Editor().SetFileChooser(std::make_unique<cFakeChooser>(true, tArray<CString>{"b.wav", "c.wav"}));
    soundsItem.Apply();
    EXPECT_EQ(sounds.m_Elements, (tArray<CString>{"b.wav", "c.wav"}));
    EXPECT_EQ(Rows("KFListBox"), (std::vector<std::string>{"b.wav", "c.wav"}));
}

// Every kind of track goes into the key framer and comes back as it was, with one curve for each part of a key.
TEST_F(EffectEditorEditing, TracksComeBackFromTheKeyFramerAsTheyWentIn)
{
    cVarKeyBool flags("Flags");
    flags.m_Keys = {{0, true}, {0.5f, false}};
    cVarKeyInt counts("Counts", {.m_Min = -10, .m_Max = 10});
    counts.m_Keys = {{0, 3}, {1, -4}};
    cVarKeyFloat sizes("Sizes", {.m_Min = 0, .m_Max = 100});
    sizes.m_Keys = {{0, 10}, {0.12f, 20}, {1, 5}};
    cVarKeyVec2 uv("UV");
    uv.m_Keys = {{0.25f, {1, 2}}};
    cVarKeyVec3 offsets("Offsets");
    offsets.m_Keys = {{0, {1, 2, 3}}, {1, {-1, -2, -3}}};
    cVarKeyVec4 planes("Planes");
    planes.m_Keys = {{0.5f, {1, 2, 3, 4}}};
    cVarKeyPos places("Places");
    places.m_Keys = {{0, {7, 8, 9}}};
    cVarKeyARGB colours("Colours");
    colours.m_Keys = {{0, {1, 0, 0, 0.5f}}, {1, {0, 1, 0.2f, 1}}};

    const auto keysOf = [](const auto& track) { return track.m_Keys; };
    const auto check = [&](auto& track, size_t channels) {
        SCOPED_TRACE(track.GetName().Str());
        const auto before = keysOf(track);
        auto& item = ShowParameter(track);
        EXPECT_EQ(Text("KFText"), CString("KeyFramer"));
        EXPECT_TRUE(KeyFramer().m_bVisible);
        ASSERT_EQ(KeyFramer().GetKeys().size(), static_cast<size_t>(before.GetCount()));
        EXPECT_EQ(KeyFramer().GetKeys()[0].m_Values.size(), channels);
        item.Apply();
        EXPECT_EQ(keysOf(track), before);
    };
    check(flags, 1);
    check(counts, 1);
    check(sizes, 1);
    check(uv, 2);
    check(offsets, 3);
    check(planes, 4);
    check(places, 3);
    check(colours, 4);

    // The framer's values of a flag, and of a colour, which shows alpha first.
    ShowParameter(flags);
    EXPECT_EQ(KeyFramer().GetKeys()[0].m_Values[0], 0.5f);
    EXPECT_EQ(KeyFramer().GetKeys()[1].m_Values[0], -0.5f);
    EXPECT_EQ(KeyFramer().m_DrawMode, cVellocKeyFramer::DRAW_STEPS);
    ShowParameter(colours);
    EXPECT_THAT(KeyFramer().GetKeys()[0].m_Values, ElementsAre(127.5f, 255.0f, 0.0f, 0.0f));

    // A whole number drops the fraction toward zero; a key outside the range comes in at its edge.
    auto& countItem = ShowParameter(counts);
    KeyFramer().SetKeyValue(0, 0, 3.9f);
    KeyFramer().SetKeyValue(1, 0, -3.9f);
    countItem.Apply();
    EXPECT_EQ(counts.m_Keys, (tArray<tTrackKey<int>>{{0, 3}, {1, -3}}));
    sizes.m_Keys = {{1.5f, 300}};
    auto& sizeItem = ShowParameter(sizes);
    sizeItem.Apply();
    EXPECT_EQ(sizes.m_Keys, (tArray<tTrackKey<float>>{{1, 100}}));
}

// The issue's way: a key of the laser sheath's Width2, dragged in the key framer, is the beam's at once.
TEST_F(EffectEditorEditing, DraggingAKeyChangesTheDefinitionThatTheBeamsDraw)
{
    OpenAt({"ByFile", "laser", "Sheath"});
    const cBaseSubEffect& sheath = *Editor().m_CurrentSubEffect;
    Choose("APPListBox", "Anim");
    Choose("APPListBox", "Width2");
    ASSERT_EQ(KeyFramer().GetKeys().size(), 4u);
    EXPECT_TRUE(KeyFramer().m_bVisible);
    EXPECT_TRUE(Control<cVellocControl>("KFLockButton").m_bVisible);
    EXPECT_TRUE(Control<cVellocControl>("KFKeyValueEditField").m_bVisible);

    const float before = Width2(sheath).m_Keys[1].value;
    const tVec2<float> key = KeyFramer().ToScreen(0.12f, before);
    Drag({static_cast<int>(key.x), static_cast<int>(key.y)}, {static_cast<int>(key.x), static_cast<int>(key.y) - 30});
    EXPECT_GT(Width2(sheath).m_Keys[1].value, before) << "up is more";
    EXPECT_EQ(Width2(sheath).m_Keys.GetCount(), 4);
    EXPECT_EQ(Width2(sheath).m_Keys[1].value, KeyFramer().GetKeys()[1].m_Values[0]);

    // The dragged key's value typed into its field: a text that is not wholly a decimal number leaves the key as it
    // was, with a word; a number is taken.
    auto& value = Control<cVellocEditField>("KFKeyValueEditField");
    const float dragged = Width2(sheath).m_Keys[1].value;
    for (const char* typed : {"12abc", "0x1p200", "1e39"})
    {
        cGuiHelper::Get().ClearSystemMessages();
        value.SetText(typed);
        value.m_Events.Fire(EventValueChanged);
        NextFrame(2);
        EXPECT_EQ(Width2(sheath).m_Keys[1].value, dragged) << typed;
        EXPECT_GE(Text("Floating/SystemMessage").Find("Not taken: \"" + CString(typed) + "\""), 0) << typed;
    }
    value.SetText(CStringFormat("%g", dragged / 2));
    value.m_Events.Fire(EventValueChanged);
    EXPECT_NEAR(Width2(sheath).m_Keys[1].value, dragged / 2, 1e-3);

    // Another row closes the key framer and its fields.
    Choose("APPListBox", ".. BACK");
    EXPECT_FALSE(KeyFramer().m_bVisible);
    EXPECT_FALSE(Control<cVellocControl>("KFKeyValueEditField").m_bVisible);
}

// Each key keeps its time in seconds: its fraction of the duration is multiplied by the old duration over the new.
TEST(EffectEditorKeyTimes, ScalingMultipliesTheTimesAndCutsAtTheEnd)
{
    cVarSection anim("Anim");
    auto& flags = anim.AddKeyBool("Flags");
    auto& sizes = anim.AddKeyFloat("Sizes");
    auto& inner = anim.AddSection("Inner");
    auto& offsets = inner.AddKeyVec3("Offsets");
    auto& colours = inner.AddKeyARGB("Colours");
    auto& counts = anim.Add<cVarKeyInt>("Counts");
    auto& uv = anim.AddKeyVec2("UV");
    auto& planes = anim.Add<cVarKeyVec4>("Planes");
    auto& places = anim.Add<cVarKeyPos>("Places");
    const auto fill = [&] {
        flags.m_Keys = {{0, true}, {0.4f, false}, {0.8f, true}};
        sizes.m_Keys = {{0, 0}, {0.4f, 4}, {0.8f, 8}};
        counts.m_Keys = {{0, 0}, {0.4f, 4}, {0.8f, 8}};
        uv.m_Keys = {{0, {0, 0}}, {0.4f, {4, 4}}, {0.8f, {8, 8}}};
        offsets.m_Keys = {{0, {0, 0, 0}}, {0.4f, {4, 4, 4}}, {0.8f, {8, 8, 8}}};
        planes.m_Keys = {{0, {0, 0, 0, 0}}, {0.4f, {4, 4, 4, 4}}, {0.8f, {8, 8, 8, 8}}};
        places.m_Keys = {{0, {0, 0, 0}}, {0.4f, {4, 4, 4}}, {0.8f, {8, 8, 8}}};
        colours.m_Keys = {{0, {0, 0, 0, 0}}, {0.4f, {0.4f, 0.4f, 0.4f, 1}}, {0.8f, {0.8f, 0.8f, 0.8f, 1}}};
    };
    const auto times = [](const auto& track) {
        std::vector<float> result;
        for (const auto& key : track.m_Keys)
            result.push_back(key.time);
        return result;
    };
    const auto allTimes = [&] {
        return std::vector<std::vector<float>>{times(flags),   times(sizes),  times(counts), times(uv),
                                               times(offsets), times(planes), times(places), times(colours)};
    };
    const struct
    {
        float m_Factor;
        std::vector<float> m_Times;
    } cases[] = {{0.5f, {0, 0.2f, 0.4f}}, {1, {0, 0.4f, 0.8f}}, {2, {0, 0.8f, 1}}};
    for (const auto& [factor, expected] : cases)
    {
        fill();
        cEffectEditorScreen::ScaleKeyTimes(anim, factor);
        for (const std::vector<float>& got : allTimes())
            EXPECT_THAT(got, testing::Pointwise(testing::FloatEq(), expected)) << factor;
    }
    // Cut at the end, the track ends in the value that the doubled track had there.
    fill();
    cVarKeyFloat doubled("Doubled");
    doubled.m_Keys = {{0, 0}, {0.8f, 4}, {1.6f, 8}};
    cEffectEditorScreen::ScaleKeyTimes(anim, 2);
    EXPECT_FLOAT_EQ(sizes.m_Keys.GetLast().value, doubled.Sample(1));
}

// 0.70 s typed as 0.35 with time scale off: the keys keep their seconds, and those past the new end fold into one.
TEST_F(EffectEditorEditing, DurationFieldSetsTheDurationAndRescalesTheKeysUnlessTimeScaleIsOn)
{
    OpenAt({"ByFile", "laser", "Sheath"});
    cBaseEffect& laser = *Editor().m_CurrentEffect;
    const cBaseSubEffect& sheath = *Editor().m_CurrentSubEffect;
    auto& field = Control<cVellocEditField>("SESTimeEditField");
    const auto times = [&] {
        std::vector<float> result;
        for (const auto& key : Width2(sheath).m_Keys)
            result.push_back(key.time);
        return result;
    };

    ASSERT_TRUE(Editor().m_TimeScale);
    field.SetText("1.4");
    field.m_Events.Fire(EventValueChanged);
    EXPECT_EQ(laser.m_duration, 140);
    EXPECT_EQ(field.GetText(), CString("1.40"));
    EXPECT_THAT(times(), ElementsAre(0, 0.12f, 0.6f, 1)) << "time scale on: the keys stretch";

    Click("SESTimeScaleButton");
    ASSERT_FALSE(Editor().m_TimeScale);
    field.SetText("0.7");
    field.m_Events.Fire(EventValueChanged);
    EXPECT_EQ(laser.m_duration, 70);
    EXPECT_THAT(times(), testing::Pointwise(testing::FloatEq(), {0.0f, 0.24f, 1.0f}));

    field.SetText("abc");
    field.m_Events.Fire(EventValueChanged);
    NextFrame(2);
    EXPECT_EQ(laser.m_duration, 70) << "a text without a number is refused";
    EXPECT_EQ(field.GetText(), CString("0.70"));
    EXPECT_THAT(times(), testing::Pointwise(testing::FloatEq(), {0.0f, 0.24f, 1.0f}));
    EXPECT_GE(Text("Floating/SystemMessage").Find("Not taken: \"abc\" is not a number"), 0);

    // A negative duration, or one that its hundredths of a second would not hold, is refused in the same way.
    const struct
    {
        const char* m_Typed;
        const char* m_Words;
    } refused[] = {{"-5", "Not taken: an effect cannot last -5 seconds"},
                   {"12abc", "Not taken: \"12abc\" is not a number"},
                   {"1e39", "Not taken: \"1e39\" is too large"},
                   {"3e37", "Not taken: \"3e37\" is too long a duration"}};
    for (const auto& [typed, words] : refused)
    {
        cGuiHelper::Get().ClearSystemMessages();
        field.SetText(typed);
        field.m_Events.Fire(EventValueChanged);
        NextFrame(2);
        EXPECT_EQ(laser.m_duration, 70) << typed;
        EXPECT_EQ(field.GetText(), CString("0.70")) << typed;
        EXPECT_GE(Text("Floating/SystemMessage").Find(words), 0) << typed;
    }
}

// A duration that hundredths of a second still hold but an effect file does not is held to the file's range with a
// word, and saved so.
TEST_F(EffectEditorEditing, ADurationBeyondTheFilesRangeIsHeldToItWithAWordAndSavedSo)
{
    CopyEffects();
    OpenAt({"ByFile", "laser", "Sheath"});
    auto& field = Control<cVellocEditField>("SESTimeEditField");
    field.SetText("1e30");
    field.m_Events.Fire(EventValueChanged);
    NextFrame(2);
    EXPECT_EQ(Editor().m_CurrentEffect->m_duration, 1000000);
    EXPECT_EQ(field.GetText(), CString("10000.00"));
    EXPECT_GE(Text("Floating/SystemMessage").Find("Duration is at most 10000 seconds, not 1e+30: it holds 10000"), 0);

    Click("SESSaveButton");
    ASSERT_TRUE(Said("Save"));
    EXPECT_EQ(cInfAnalyzer("effects/laser.inf").GetRootSection().GetFloat("Duration"), 1000000);
}

TEST_F(EffectEditorEditing, PlayRunsTheEffectOnceOrOverAndStopEndsIt)
{
    cEffect& shot = FireLaser();
    OpenAt({"ByFile", "laser"});
    auto& slider = Control<cVellocStepControl>("TSHorizontalScrollBar");
    const cTimerCallback tick = MakeCallback<&cEffectEditorScreen::RefreshPlayTime>(&Editor());

    Click("SESStopButton");
    EXPECT_FALSE(Said("Stop")) << "nothing plays";
    Click("SESPlayButton");
    Click("SESPlayButton");
    EXPECT_TRUE(Editor().m_Playing);
    EXPECT_TRUE(Said("Play"));
    EXPECT_FALSE(slider.m_bEnabled);
    EXPECT_EQ(std::ranges::count(AnimTimerServer().GetChannelOrder(CHANNEL_ANIM_100HZ), &Editor()), 1);

    // Halfway, the drawing puts the copies and the slider at the middle.
    Editor().m_PlayTime = 35;
    Editor().OnBeforeDraw();
    EXPECT_NEAR(shot.GetTime() - shot.GetStartTime(), 35, 0.01f);
    EXPECT_EQ(slider.m_Position, std::trunc(slider.m_Steps * 0.5f));

    // One tick past the duration ends the play at the effect's end.
    Editor().m_PlayTime = 70;
    EXPECT_EQ(Editor().RefreshPlayTime(), TIMER_KEEP);
    EXPECT_EQ(Editor().RefreshPlayTime(), TIMER_REMOVE);
    EXPECT_FALSE(Editor().m_Playing);
    EXPECT_TRUE(slider.m_bEnabled);
    EXPECT_EQ(slider.m_Position, slider.m_Steps - 1);
    EXPECT_TRUE(Said("Stop"));

    // Repeating, the clock runs on and the drawing wraps to the start.
    Click("SESRepeatButton");
    Click("SESPlayButton");
    Editor().m_PlayTime = 700;
    EXPECT_EQ(Editor().RefreshPlayTime(), TIMER_KEEP);
    Editor().m_PlayTime = 87.5f;
    Editor().OnBeforeDraw();
    EXPECT_EQ(slider.m_Position, std::trunc(slider.m_Steps * 0.25f));
    Click("SESStopButton");
    EXPECT_FALSE(Editor().m_Playing);
    EXPECT_FALSE(AnimTimerServer().IsRegistered(tick));
}

TEST_F(EffectEditorEditing, DeleteRemovesTheSubEffectAndTheRunningCopiesFollow)
{
    cEffect& shot = FireLaser();
    OpenAt({"ByFile", "laser", "Core"});
    cBaseEffect& laser = *Editor().m_CurrentEffect;
    ASSERT_EQ(laser.m_subEffectDefs.GetCount(), 5);
    Click("SESDeleteButton");
    EXPECT_TRUE(Said("Delete"));
    EXPECT_EQ(Rows("SESListBox"),
              (std::vector<std::string>{".. BACK", ".. CREATE", "Sheath", "Muzzle", "Impact", "Sound"}));
    EXPECT_FALSE(Editor().m_CurrentSubEffect);
    ASSERT_EQ(laser.m_subEffectDefs.GetCount(), 4);
    EXPECT_EQ(laser.m_subEffectDefs[1]->m_name, CString("Sound")) << "the last takes the freed place";
    EXPECT_EQ(shot.GetSubEffects().size(), 4u);
    EXPECT_FALSE(Control<cVellocControl>("SESDeleteButton").m_bVisible);
}

// A library entry is copied into the effect it was entered from; the copy is the effect's own.
TEST_F(EffectEditorEditing, CreateCopiesALibraryEntryIntoTheEffect)
{
    cEffect& shot = FireLaser();
    OpenAt({"ByFile", "laser", ".. CREATE"});
    cBaseEffect& laser = GetEffectDefinition("effects/laser.inf");
    EXPECT_TRUE(Editor().m_CreateMode);
    EXPECT_EQ(Text("SESText"), CString("Create SubEffect"));
    EXPECT_EQ(Rows("SESListBox").front(), ".. CANCEL");
    EXPECT_EQ(Rows("SESListBox").size(), 1u + cEffectSystem::Get().m_Creators.GetCount()) << "one of every kind";
    EXPECT_FALSE(Control<cVellocControl>("SESPlayButton").m_bVisible);

    Choose("SESListBox", "sprite");
    const cBaseSubEffect* entry = Editor().m_CurrentSubEffect;
    EXPECT_TRUE(Control<cVellocControl>("SESCreateButton").m_bVisible);
    EXPECT_FALSE(Control<cVellocControl>("SESLibButton").m_bVisible);
    Click("SESCreateButton");
    EXPECT_TRUE(Said("Create"));
    EXPECT_FALSE(Editor().m_CreateMode);
    EXPECT_EQ(Editor().m_CurrentEffect, &laser);
    ASSERT_EQ(laser.m_subEffectDefs.GetCount(), 6);
    EXPECT_EQ(Editor().m_CurrentSubEffect, laser.m_subEffectDefs[5].get());
    EXPECT_NE(Editor().m_CurrentSubEffect, entry);
    EXPECT_EQ(Rows("SESListBox").back(), "sprite");
    EXPECT_EQ(shot.GetSubEffects().size(), 6u);

    // An effect as full as a file may hold takes no more.
    while (laser.m_subEffectDefs.GetCount() < cBaseEffect::MAX_SUB_EFFECTS)
        laser.m_subEffectDefs.Add(laser.m_subEffectDefs[0]->Clone());
    Choose("SESListBox", ".. CREATE");
    Choose("SESListBox", "sprite");
    Click("SESCreateButton");
    EXPECT_EQ(laser.m_subEffectDefs.GetCount(), cBaseEffect::MAX_SUB_EFFECTS);
    EXPECT_TRUE(Editor().m_CreateMode) << "still in the library";
}

// A sub-effect added to the library reaches its file when the library list is saved, and only then.
TEST_F(EffectEditorEditing, AddToLibraryReachesTheLibraryFileBySave)
{
    CopyEffects();
    OpenAt({"ByFile", "laser", "Sheath"});
    Click("SESLibButton");
    EXPECT_TRUE(Said("Add to library"));
    const auto unchanged = cInfAnalyzer(cEffectEditorScreen::LIBRARY_FILE).ToText();

    Choose("SESListBox", ".. CREATE");
    EXPECT_EQ(Rows("SESListBox").back(), "Sheath");
    Choose("SESListBox", ".. CANCEL");
    EXPECT_EQ(cInfAnalyzer(cEffectEditorScreen::LIBRARY_FILE).ToText(), unchanged);

    Choose("SESListBox", ".. CREATE");
    Click("SESSaveButton");
    EXPECT_TRUE(Said("Save"));
    const cInfAnalyzer saved(cEffectEditorScreen::LIBRARY_FILE);
    const cIASection* entry = saved.GetRootSection().GetSection("Sheath");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetString("Type"), CString("laser"));
    EXPECT_FALSE(saved.GetRootSection().HasItem("Duration")) << "the library holds sections alone";
    EXPECT_EQ(saved.GetRootSection().GetSectionCount(), cEffectSystem::Get().m_Creators.GetCount() + 1);
}

// The camera goes to the nearest running copy of the effect, and no further from it than 500.
TEST_F(EffectEditorEditing, ChoosingAnEffectTakesTheCameraToItsNearestCopy)
{
    cEffect& shot = FireLaser();
    const tVec3<float> far = Camera().m_Pos + tVec3<float>{3000, 0, 0};
    shot.ClearPositions();
    shot.AddPosition<Effect::cPosWorldSpace>(far);
    OpenAt({"ByFile", "laser"});
    EXPECT_EQ(Camera().m_PosTarget, far);
    EXPECT_EQ(Camera().m_DistanceTarget, cEffectEditorScreen::FOCUS_DISTANCE);
}

// The library and the script editor's palette offer the same sub-effects, one of every kind.
TEST(EffectEditorLibrary, HoldsTheKindsOfTheScriptEditorsPalette)
{
    const cInfAnalyzer palette((Testing::DistDirectory() / "effect_palette.inf").string());
    const cInfAnalyzer library((Testing::DistDirectory() / "effects" / "EffectEditor" / "Defaults.inf").string());
    const cIASection& kinds = palette.GetRootSection().RequireSection("Kinds");
    ASSERT_EQ(library.GetRootSection().GetSectionCount(), kinds.GetSectionCount());
    for (int i = 0; i < kinds.GetSectionCount(); ++i)
        EXPECT_TRUE(library.GetRootSection().GetSectionAt(i) == kinds.GetSectionAt(i)) << i;
}

// Each event that the screen binds reaches its handler: fired as the control fires it, it does what the handler does.
TEST_F(EffectEditorEditing, EveryBindingReachesItsHandler)
{
    CopyEffects();
    cEffect& shot = FireLaser();
    OpenAt({"ByFile", "laser"});
    const auto fire = [&](const char* control, int event) { Control<cVellocControl>(control).m_Events.Fire(event); };
    const auto pick = [&](const char* list, std::string_view row) {
        auto& box = Control<cVellocListBox>(list);
        box.m_Cursor = box.FindLine(row);
        ASSERT_NE(box.m_Cursor, cVellocListBox::NO_LINE) << row;
        box.m_Events.Fire(EventButtonPressed);
    };

    pick("SESListBox", "Sheath");
    ASSERT_EQ(Editor().m_CurrentSubEffect->m_name, CString("Sheath"));
    cBaseSubEffect& sheath = *Editor().m_CurrentSubEffect;
    const struct
    {
        const char* m_Control;
        const char* m_Message;
    } buttons[] = {{"SESTimeScaleButton", "Time scale off"},
                   {"SESVisibleButton", "SubEffect hide"},
                   {"SESRepeatButton", "Repeat on"},
                   {"SESPlayButton", "Play"},
                   {"SESStopButton", "Stop"},
                   {"KFLockButton", "Lock on"},
                   {"SESSaveButton", "Save"},
                   {"SESLibButton", "Add to library"}};
    for (const auto& [control, message] : buttons)
    {
        fire(control, EventButtonPressed);
        EXPECT_TRUE(Said(message)) << control;
    }

    Control<cVellocEditField>("SESNameEditField").SetText("Outer");
    fire("SESNameEditField", EventValueChanged);
    EXPECT_EQ(sheath.m_name, CString("Outer"));
    Control<cVellocEditField>("SESTimeEditField").SetText("1.4");
    fire("SESTimeEditField", EventValueChanged);
    EXPECT_EQ(Editor().m_CurrentEffect->m_duration, 140);

    pick("APPListBox", "Param");
    EXPECT_EQ(Text("APPText"), CString("Param"));
    pick("APPListBox", "Delay");
    Control<cVellocEditField>("KFEditField").SetText("0.5");
    fire("KFEditField", EventValueChanged);
    EXPECT_EQ(sheath.m_delay.Get(), 0.5f);
    pick("APPListBox", "Looped");
    Control<cVellocListBox>("KFListBox").m_Cursor = 1;
    fire("KFListBox", EventValueChanged);
    EXPECT_TRUE(sheath.m_looped.Get());
    pick("APPListBox", ".. BACK");
    pick("APPListBox", "Anim");
    pick("APPListBox", "Width2");
    KeyFramer().SetKeyValue(0, 0, 3);
    fire("KFKeyFramer", EventValueChanged);
    EXPECT_EQ(Width2(sheath).m_Keys[0].value, 3);
    EXPECT_TRUE(KeyFramer().m_EditAllChannels) << "the lock, switched on above, reaches the key framer";
    fire("KFLockButton", EventButtonPressed);
    EXPECT_FALSE(KeyFramer().m_EditAllChannels);

    sheath.m_looped.m_Value = false;
    auto& slider = Control<cVellocStepControl>("TSHorizontalScrollBar");
    slider.m_Position = static_cast<float>(slider.m_Steps / 2);
    fire("TSHorizontalScrollBar", EventValueChanged);
    EXPECT_NEAR(shot.GetTime() - shot.GetStartTime(), 0.5f * 140, 1);

    Editor().m_Playing = true;
    Editor().m_PlayTime = 35;
    Editor().m_Screen->FireEvent(EventDraw);
    EXPECT_EQ(slider.m_Position, std::trunc(slider.m_Steps * 0.25f));
    Editor().m_Playing = false;

    fire("SESDeleteButton", EventButtonPressed);
    EXPECT_TRUE(Said("Delete"));
    pick("SESListBox", ".. CREATE");
    pick("SESListBox", "wave");
    fire("SESCreateButton", EventButtonPressed);
    EXPECT_TRUE(Said("Create"));
    fire("SESReloadButton", EventButtonPressed);
    EXPECT_TRUE(Said("Reload"));
    EXPECT_EQ(Rows("SESListBox").size(), 7u) << "the saved file, with the sheath as it was saved";
    pick("SESListBox", ".. BACK");
    EXPECT_EQ(Text("StatusBarText"), CString("SubEffect: Choose/ByFile"));
}

// The game's chooser lists the files of the extension in name order, marks the one offered, and hands the one marked
// at OK to the parameter on show.
TEST_F(EffectEditorEditing, TheGamesChooserListsTheFilesAndHandsTheChoiceToTheParameter)
{
    namespace fs = std::filesystem;
    const fs::path root = Os::ProgramDirectory() / "chooser";
    fs::create_directories(root / "deeper");
    for (const char* name : {"b.dds", "A.DDS", "deeper/c.dds", "d.tga"})
        std::ofstream(root / name) << "x";
    // A linked folder, as the content's folders may be, is followed.
    fs::create_directories("elsewhere");
    std::ofstream("elsewhere/e.dds") << "x";
    fs::create_directory_symlink(fs::absolute("elsewhere"), root / "linked");
    EXPECT_THAT(cListFileChooser::FindFiles(root, "dds"),
                ElementsAre("A.DDS", "b.dds", "deeper/c.dds", "linked/e.dds"));

    Editor().UseListFileChooser();
    cVarFile texture("Texture", "dds");
    texture.m_Value = "chooser\\B.dds";
    auto& item = ShowParameter(texture);
    Editor().m_CurrentItem = &item;
    ChoiceList().m_Cursor = 0;
    item.Apply();
    ASSERT_TRUE(Control<cVellocControl>("FCImage").m_bVisible);
    EXPECT_EQ(Text("FCText"), CString("Texture"));
    const std::vector<std::string> rows = Rows("FCListBox");
    EXPECT_NE(std::ranges::find(rows, "* chooser/b.dds"), rows.end()) << "the file offered is marked";
    EXPECT_EQ(texture.Get(), CString("chooser\\B.dds")) << "nothing chosen yet";

    Choose("FCListBox", "chooser/deeper/c.dds");
    Click("FCOkButton");
    EXPECT_FALSE(Control<cVellocControl>("FCImage").m_bVisible);
    EXPECT_EQ(texture.Get(), CString("chooser/deeper/c.dds"));
    EXPECT_EQ(Rows("KFListBox"), (std::vector<std::string>{"chooser/deeper/c.dds"}));

    // Cancel closes the list and changes nothing.
    item.Apply();
    Click("FCCancelButton");
    EXPECT_FALSE(Control<cVellocControl>("FCImage").m_bVisible);
    EXPECT_EQ(texture.Get(), CString("chooser/deeper/c.dds"));

    // For a list of files, a click marks one more or takes a mark away.
    cVarArrayFile layers("Layers", "dds");
    layers.m_Elements = {"chooser/A.DDS", "chooser/b.dds"};
    auto& layersItem = ShowParameter(layers);
    Editor().m_CurrentItem = &layersItem;
    layersItem.Apply();
    Choose("FCListBox", "* chooser/A.DDS");
    Choose("FCListBox", "chooser/linked/e.dds");
    Click("FCOkButton");
    EXPECT_EQ(layers.m_Elements, (tArray<CString>{"chooser/b.dds", "chooser/linked/e.dds"}));
}

// While the game stands, the slider places the key framer's marker at the sub-effect's own time: after its delay,
// and outside the keys while it is not active.
TEST_F(EffectEditorEditing, TheSliderPlacesTheKeyFramersMarkerAtTheSubEffectsTime)
{
    OpenAt({"ByFile", "laser", "Sheath"});
    cBaseSubEffect& sheath = *Editor().m_CurrentSubEffect;
    Choose("APPListBox", "Anim");
    Choose("APPListBox", "Width2");
    auto& slider = Control<cVellocStepControl>("TSHorizontalScrollBar");
    const int half = slider.m_Steps / 2;
    const float t = static_cast<float>(half) / static_cast<float>(slider.m_Steps);

    slider.SetPosition(static_cast<float>(half));
    EXPECT_FLOAT_EQ(KeyFramer().GetCursorTime(), t);

    sheath.m_delay.m_Value = 0.14f; // a fifth of the 0.70 s
    slider.SetPosition(0);
    slider.SetPosition(static_cast<float>(half));
    EXPECT_NEAR(KeyFramer().GetCursorTime(), t - 0.2f, 1e-5f);
    sheath.m_delay.m_Value = 0.5f;
    slider.SetPosition(0);
    slider.SetPosition(static_cast<float>(half));
    EXPECT_EQ(KeyFramer().GetCursorTime(), -1) << "not active yet";
}

// A file damaged or gone outside the game is reported or left out; the editor and the game go on.
TEST_F(EffectEditorEditing, ADamagedOrMissingEffectFileIsReportedOrLeftOut)
{
    CopyEffects();
    ASSERT_FALSE(cEffectSystem::Get().m_Definitions.Contains("effects/missile_trail.inf")) << "not loaded yet";
    std::filesystem::remove("effects/missile_trail.inf");
    OpenAt({"ByFile"});
    EXPECT_THAT(Rows("SESListBox"), testing::Contains("laser"));
    EXPECT_THAT(Rows("SESListBox"), testing::Not(testing::Contains("missile_trail")));
    for (const char* row : {".. BACK", "ByOwner", "Bullets"})
        Choose("SESListBox", row);
    // The missile's type cannot be read without its effect; the other shots stay, and the editor says why.
    EXPECT_THAT(Rows("SESListBox"), testing::Not(testing::Contains("Missile")));
    const auto said = [](std::string_view words) {
        return std::ranges::any_of(cGuiHelper::Get().m_MessageCopy,
                                   [&](const auto& line) { return line.m_Text.Find(words) >= 0; });
    };
    EXPECT_TRUE(said("Not listed: Missile.inf, for effects")) << "the prototype is named";
    EXPECT_TRUE(said("missile_trail.inf")) << "and the file that it misses";
    Choose("SESListBox", "LaserBeam");
    Choose("SESListBox", "BulletEntity::Shoot");
    cBaseEffect& laser = *Editor().m_CurrentEffect;
    std::ofstream("effects/laser.inf") << "Duration = 10\n}\n";
    Click("SESReloadButton");
    EXPECT_EQ(laser.m_duration, 70) << "left as it was";
    EXPECT_EQ(laser.m_subEffectDefs.GetCount(), 5);
    const auto& lines = cGuiHelper::Get().m_MessageCopy;
    EXPECT_TRUE(std::ranges::any_of(lines, [](const auto& line) { return line.m_Text.Find("Not reloaded") >= 0; }));
}

// Rows show a name's game-text tokens as the texts they stand for; the name itself keeps the token.
TEST_F(EffectEditorEditing, RowsShowGameTextsForTheirTokens)
{
    cTranslator::Get().Set(
        [](std::string_view text) { return text == "#iEE_GLOW#" ? CString("Glow of the beam") : CString(text); });
    OpenAt({"ByFile", "laser", "Core"});
    Control<cVellocEditField>("SESNameEditField").SetText("#iEE_GLOW#");
    Control<cVellocControl>("SESNameEditField").m_Events.Fire(EventValueChanged);
    EXPECT_THAT(Rows("SESListBox"), testing::Contains("Glow of the beam"));
    EXPECT_EQ(Editor().m_CurrentSubEffect->m_name, CString("#iEE_GLOW#"));
}

// A sub-effect that cannot be written (a choice with nothing chosen) leaves the file as it was, and says so.
TEST_F(EffectEditorEditing, ASaveThatCannotBeWrittenLeavesTheFileAndSaysSo)
{
    CopyEffects();
    const auto before = cInfAnalyzer("effects/laser.inf").ToText();
    OpenAt({"ByFile", "laser", ".. CREATE", "cylinder"});
    Click("SESCreateButton");
    ASSERT_EQ(Editor().m_CurrentSubEffect->m_name, CString("cylinder"));
    auto* twist = VarCast<cVarEnum>(Editor().m_CurrentSubEffect->m_params.FindItem("Twist"));
    ASSERT_TRUE(twist);
    twist->m_Index = cVarEnum::NONE;
    Click("SESSaveButton");
    EXPECT_FALSE(Said("Save"));
    const auto& lines = cGuiHelper::Get().m_MessageCopy;
    EXPECT_TRUE(std::ranges::any_of(lines, [](const auto& line) { return line.m_Text.Find("Not saved") >= 0; }));
    EXPECT_EQ(cInfAnalyzer("effects/laser.inf").ToText(), before);
}

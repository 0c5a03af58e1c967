#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Effects/Parameters/VarSection.h"

#include <gmock/gmock.h>

using namespace Effect;
using testing::ElementsAre;

namespace
{
void Read(cVarItem& parameter, const std::string& text)
{
    parameter.Read(cInfAnalyzer::FromText(text).GetRootSection());
}

cInfAnalyzer Written(const cVarItem& parameter)
{
    cInfAnalyzer file;
    parameter.Write(file.GetRootSection());
    return file;
}

void DeclareEveryType(cVarSection& root)
{
    root.AddBool("Bool");
    root.AddInt("Int");
    root.AddFloat("Float");
    root.Add<cVarVec2>("Vec2");
    root.Add<cVarVec3>("Vec3");
    root.AddVec4("Vec4");
    root.Add<cVarPos>("Pos");
    root.Add<cVarARGB>("Color");
    root.Add<cVarString>("String");
    root.AddFile("File", "dds");
    root.AddEnum("Enum", {"Linear", "Cosine", "Cubic"});
    root.Add<cVarArrayBool>("Bools");
    root.Add<cVarArrayInt>("Ints");
    root.Add<cVarArrayFloat>("Floats");
    root.Add<cVarArrayFile>("Files", "wav");

    cVarSection& tracks = root.AddSection("Anim");
    tracks.AddKeyBool("Bool");
    tracks.Add<cVarKeyInt>("Int");
    tracks.AddKeyFloat("Float", {0, 1});
    tracks.AddKeyVec2("Vec2");
    tracks.AddKeyVec3("Vec3");
    tracks.Add<cVarKeyVec4>("Vec4");
    tracks.Add<cVarKeyPos>("Pos");
    tracks.AddKeyARGB("Color");
}

TEST(EffectParameters, EveryTypeWritesWhatItReadAndSoDoItsCopies)
{
    const std::string text = R"(
        Bool = 1
        Int = -7
        Float = 2.5
        Vec2 = 1, 2
        Vec3 = 3, 4, 5
        Vec4 = 6, 7, 8, 9
        Pos = -1, -2, -3
        Color = 255, 128, 1, 77
        String = "Some text"
        File = "gfx/a.dds"
        Enum = "Cubic"
        Bools = 1, 0, 1
        Ints = 3, -4
        Floats = 0.5, 1.25
        Files = "a.wav", "b.wav"
        [Anim]
        {
            Bool = 0.5, 1
            Int = 0, 12
            Float = 1, 30
            Float = 0.25, -30
            Vec2 = 0, 1, 2
            Vec3 = 0, 1, 2, 3
            Vec4 = 0, 1, 2, 3, 4
            Pos = 1, 3, 2, 1
            Color = 0.5, 255, 128, 0, 51
        })";
    const CString expected = cInfAnalyzer::FromText(text).ToText();

    cVarSection original;
    DeclareEveryType(original);
    Read(original, text);
    EXPECT_EQ(Written(original).ToText(), expected);
    EXPECT_FLOAT_EQ(VarCast<cVarARGB>(original.FindItem("Color"))->Get().y, 128 / 255.0f);

    const auto clone = original.Clone();
    cVarSection assigned;
    DeclareEveryType(assigned);
    assigned.Assign(original);

    Read(original, "Int = 5\n[Anim]\n{\n}");
    EXPECT_EQ(Written(*clone).ToText(), expected);
    EXPECT_EQ(Written(assigned).ToText(), expected);
}

TEST(EffectParameters, TheEditorHasALabelForEveryTypeAndForTheChannelsOfEveryTrack)
{
    cVarSection root;
    DeclareEveryType(root);
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"Bool", "Bool"},     {"Int", "Int"},           {"Float", "Float"},     {"Vec2", "Vec2"},
        {"Vec3", "Vec3"},     {"Vec4", "Vec4"},         {"Pos", "Pos"},         {"Color", "ARGB"},
        {"String", "String"}, {"File", "String"},       {"Enum", "Enum"},       {"Bools", "ArrayBool"},
        {"Ints", "ArrayInt"}, {"Floats", "ArrayFloat"}, {"Files", "ArrayFile"}, {"Anim", ""}};
    for (const auto& [name, label] : expected)
        EXPECT_EQ(GetTypeLabel(root.FindItem(name)->GetType()), label) << name;

    std::vector<std::string_view> channels;
    for (const auto& track : VarCast<cVarSection>(root.FindItem("Anim"))->GetItems())
    {
        EXPECT_EQ(GetTypeLabel(track->GetType()), "KeyFramer");
        std::ranges::copy(GetChannelLabels(track->GetType()), std::back_inserter(channels));
    }
    EXPECT_THAT(channels, ElementsAre("Bool", "Int", "Float", "Vec2::X", "Vec2::Y", "Vec3::X", "Vec3::Y", "Vec3::Z",
                                      "Vec4::X", "Vec4::Y", "Vec4::Z", "Vec4::W", "Pos::X", "Pos::Y", "Pos::Z", "Alpha",
                                      "Red", "Green", "Blue"));
    EXPECT_TRUE(GetChannelLabels(VAR_FLOAT).empty());
}

TEST(EffectParameters, NumbersAreCutAndHeldToTheirRange)
{
    const struct
    {
        const char* number;
        bool flag;
        int whole;
        float real;
    } cases[] = {
        {"0.5", false, 1, 0.5f}, {"2.9", true, 2, 2.9f}, {"-3", true, 1, -3}, {"99999999999", true, 1000000, 1e6f}};

    for (const auto& [number, flag, whole, real] : cases)
    {
        cVarSection root;
        const cVarBool& asFlag = root.AddBool("X");
        const cVarInt& asWhole = root.AddInt("X", 4, {.m_Min = 1});
        const cVarFloat& asReal = root.AddFloat("X");
        Read(root, std::string("X = ") + number);
        EXPECT_EQ(std::tuple(asFlag.Get(), asWhole.Get(), asReal.Get()), std::tuple(flag, whole, real)) << number;
    }
}

TEST(EffectParameters, SingleValuesIgnoreCaseAndTakeTheFirstWhileListsAndGroupsDoNeither)
{
    cVarSection root;
    const cVarFloat& size = root.AddFloat("Size");
    const cVarArrayInt& list = root.Add<cVarArrayInt>("List");
    const cVarKeyFloat& track = root.AddKeyFloat("Track");
    cVarSection& group = root.AddSection("Group");
    const cVarInt& early = group.AddInt("Early");
    const cVarKeyFloat& inner = group.AddKeyFloat("Inner");

    Read(root, "SIZE = 1\nSize = 2\nList = 1, 2\nlist = 9\nList = 3\ntrack = 0, 1\n"
               "[Group]\n{\nEarly = 4\nInner = 0, 1\n}\n[Group]\n{\nInner = 0.5, 2\n}\n[group]\n{\nEarly = 5\n}");

    EXPECT_EQ(size.Get(), 1);
    EXPECT_THAT(list.m_Elements, ElementsAre(1, 2, 3));
    EXPECT_EQ(track.GetKeyCount(), 0);
    EXPECT_EQ(early.Get(), 4);
    EXPECT_THAT(inner.m_Keys, ElementsAre(tTrackKey<float>{0.5f, 2}));
}

TEST(EffectParameters, ShortItemsLeaveTheMissingComponents)
{
    cVarSection root;
    const cVarVec4& vector = root.AddVec4("Vector", {1, 2, 3, 4});
    const cVarKeyVec3& track = root.AddKeyVec3("Track");

    Read(root, "Vector = 8, 9\nTrack = 0.5, 7\nTrack = 1");

    EXPECT_EQ(vector.Get(), tVec4(8, 9, 3, 4));
    using cKey = tTrackKey<tVec3<float>>;
    EXPECT_THAT(track.m_Keys, ElementsAre(cKey{0.5f, {7, 0, 0}}, cKey{1, {}}));
}

TEST(EffectParameters, ChoiceIsFoundByExactNameAndAnUnknownOneCannotBeWritten)
{
    cVarSection root;
    const cVarEnum& noise = root.AddEnum("Noise", {"Linear", "Cosine", "Cubic"}, 2);
    EXPECT_EQ(noise.Get(), 2);

    Read(root, "Noise = \"Cosine\"");
    EXPECT_EQ(noise.Get(), 1);
    EXPECT_EQ(noise.GetValues().GetKeyAtIndex(noise.m_Index), "Cosine");

    Read(root, "Noise = \"cosine\"");
    EXPECT_EQ(noise.Get(), cVarEnum::NONE);
    EXPECT_THROW(Written(root), cKeyNotFoundException);

    root.ResetToDefault();
    EXPECT_EQ(noise.Get(), 2);
}

TEST(EffectParameters, FindItemStartsAtTheHintAndWrapsAround)
{
    cVarSection root;
    const cVarItem* first = &root.AddBool("Twice");
    const cVarItem* middle = &root.AddKeyBool("Once");
    const cVarItem* last = &root.Add<cVarArrayInt>("Twice");

    EXPECT_EQ(root.FindItem("Twice", 5), first);
    EXPECT_EQ(root.FindItem("Twice", 1), last);
    EXPECT_EQ(root.FindItem("Once", 2), middle);
    EXPECT_EQ(root.FindItem("once"), nullptr);

    EXPECT_TRUE(VarCast<cVarKeyItem>(middle) && VarCast<cVarArrayItem>(last));
    EXPECT_FALSE(VarCast<cVarKeyItem>(last) || VarCast<cVarKeyFloat>(middle));
}

TEST(EffectParameters, TracksAreSampledSmoothlyLinearlyOrInSteps)
{
    cVarKeyFloat number("Number");
    Read(number, "Number = 0, 0\nNumber = 10, 10\nNumber = 20, 10\nNumber = 30, 0");
    EXPECT_FLOAT_EQ(number.Sample(15), 11.25f);
    EXPECT_FLOAT_EQ(number.SampleLinear(15), 10);
    EXPECT_FLOAT_EQ(number.SampleLinear(22.5f), 7.5f);
    EXPECT_EQ(number.SampleLinear(99), 0);

    cVarKeyBool flag("Flag");
    EXPECT_FALSE(flag.Sample(0));
    Read(flag, "Flag = 0.2, 1\nFlag = 0.5, 0\nFlag = 0.8, 1");
    EXPECT_THAT((std::array{flag.Sample(0), flag.Sample(0.49f), flag.Sample(0.5f), flag.Sample(1)}),
                ElementsAre(true, true, false, false));

    EXPECT_EQ(cVarKeyARGB("Color").Sample(0), FrgbaWhite);
}
} // namespace

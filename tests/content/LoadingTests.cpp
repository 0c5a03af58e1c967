#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/Graphics/Fonts/Font.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Network/MPSettings.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Flares/BaseFlare.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Sound/Files/SoundFile.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "COMMON/Velloc/VellocSoundServer.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/KindTable.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/Script/ScriptElement.h"
#include "game/Settings/GameParameters.h"
#include "game/Settings/ProgramSettings.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/content/Support/ContentCopy.h"

#include <gmock/gmock.h>

#include <fnmatch.h>
#include <fstream>
#include <iterator>

using testing::IsEmpty;

namespace
{
bool Matches(const char* pattern, const CString& name)
{
    return fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0;
}

void LoadTexture(const CString& name)
{
    cGfxApi::GetTexture(name)->CreateDeviceTextureDefault();
}

void LoadImage(const CString& name)
{
    EXPECT_GT(cImage3dServer::Get().GetImage(name)->GetWidth(), 0);
}

void LoadMaterial(const CString& name)
{
    cMaterial material;
    material.Load(name);
    EXPECT_GT(material.GetPassCount(), 0);
}

void LoadFont(const CString& name)
{
    EXPECT_TRUE(cFont(name.Mid(name.Find('/') + 1)).GetBaseFont().FindGlyph('A'));
}

/// Through a description of its own, whichever resolution it is for.
void LoadGlyphFile(const CString& name)
{
    const CString description = name + ".inf";
    Testing::WriteFile(description.Str(), CStringFormat(R"([Resolution] { Xres = 1 Sourcedir = "font" File = "%s" })",
                                                        name.Mid(name.ReverseFind('/') + 1)));
    LoadFont(description);
}

void LoadInterface(const CString& name)
{
    cText::Get().LoadFonts();
    cVellocSoundServer::SetFactory(cVellocSoundServer::LoadMultiEffect);
    cVelloc::Create(name).FindScreen("Start")->Activate();
    cVelloc::Get()->Draw();
}

void LoadEffect(const CString& name)
{
    RegisterSubEffectKinds();
    EXPECT_EQ(GetEffectDefinition(name).m_subEffectDefs.GetCount(),
              cInfAnalyzer(name).GetRootSection().GetSectionCount())
        << "A section is of no known type";
}

// The game's rules and levels are read by the simulation, whose own tests load them; here they need only parse.
void ParseParameterFile(const CString& name)
{
    const cInfAnalyzer file(name);
    EXPECT_GT(file.GetRootSection().GetSectionCount() + file.GetRootSection().GetItemCount(), 0) << "It is empty";
}

// A level's mission script is XML whose root is a script.
void ParseScript(const CString& name)
{
    std::ifstream file(name.Str(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const cScriptElement root = cScriptElement::Parse(text);
    EXPECT_EQ(root.m_Kind, eScriptElement::Script);
    EXPECT_FALSE(root.m_Children.empty()) << "It is empty";
}

// The invention tables are tab-separated text with a row of column names.
void ParseTable(const CString& name)
{
    EXPECT_GT(cExcelExportReader(name).GetNumberOfRows(), 0) << "It has no rows";
}

// The index names the text files of each language, and every one of them must read.
void LoadGameTexts(const CString&)
{
    cLanguageServer texts;
    texts.Load("English");
    for (const char* id : {"C_OTHER_01", "C_OTHER_07", "MP_WAITING"})
        EXPECT_FALSE(texts.GetText(id).EndsWith(cLanguageServer::NOT_FOUND_TEXT)) << id;
}

struct cFileKind
{
    const char* m_Pattern;
    void (*m_Load)(const CString& name);
};

/// Every line of a camera path is a key that reads whole.
void LoadCameraPath(const CString& name)
{
    const cByteBuffer bytes = cFile::LoadWhole(name);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int keys = 0;
    for (size_t start = 0; start < text.size();)
    {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string_view::npos) << "a line without its CR LF";
        EXPECT_TRUE(cCameraKey::Parse(text.substr(start, end - start))) << text.substr(start, end - start);
        ++keys;
        start = end + 2;
    }
    EXPECT_GE(keys, 2);
}

/// The first row that fits counts. A file that none fits fails the test.
constexpr cFileKind FILE_KINDS[] = {
    {"inf/program.inf", [](const CString&) { cProgramSettings::Load(); }},
    {"inf/mouse.inf", [](const CString& name) { cMouse::Get().LoadCursors(name); }},
    {"inf/sounds.inf", [](const CString&) { cSoundServer::Get().LoadSounds(); }},
    {"inf/Music.inf", [](const CString&) { cMusicServer::Get(); }},
    {"inf/cachedsounds.inf", [](const CString&) { cMusicServer::Get(); }},
    {"inf/velloc/velloc.in2", LoadInterface},
    {"game_inf/GameParameters.inf", [](const CString&) { cGameParameters::Get().Load(); }},
    {"game_inf/mplayer.inf", [](const CString&) { cMPSettings::Load(); }},
    {"game_inf/GameText/*", LoadGameTexts},
    {"game_inf/*.inf", ParseParameterFile},
    {"game_inf/*.txt", ParseTable},
    // The two level lists, read as the setup screen reads them: every listed level must be there and parse.
    {"game_inf/Levels/*.lst", [](const CString&) { EXPECT_FALSE(cLevelCatalogue().GetSkirmishLevels().empty()); }},
    // The ambient grid that a level's first start leaves beside it, as a later start reads it.
    {"game_inf/Levels/*.grd", [](const CString& name) { cScene().LoadGrid(name); }},
    {"game_inf/Levels/*.scp", ParseScript},
    {"Cameras/*.cam", LoadCameraPath},
    {"scripts/*.scp", ParseScript},
    {"inf/CommandMode.inf", ParseParameterFile},
    {"inf/editor.inf", ParseParameterFile},
    {"inf/NameGenerator.inf", ParseParameterFile},
    {"font/fonts.inf", [](const CString& name) { cText::Get().LoadFonts(name); }},
    {"gfx/font/*.inf", LoadFont},
    {"gfx/font/*.fnt", LoadGlyphFile},
    {"gfx/font/licence.txt", [](const CString&) {}},
    {"gfx/cursors/*.tga", LoadImage},
    {"gfx/velloc/*.tga", LoadImage},
    {"gfx/*.tga", LoadTexture},
    {"gfx/*.dds", LoadTexture},
    {"shaders/materials/*.mat", LoadMaterial},
    {"effects/flares/*", [](const CString& name) { cBaseFlare().Load(name); }},
    {"effects/*.inf", LoadEffect},
    {"*.bmod", [](const CString& name) { cBMODLoader::Load(name); }},
    {"*.wav", [](const CString& name) { EXPECT_TRUE(cSoundFile(name, false, 0).HasSound()); }},
    {"*.mp2", [](const CString& name) { EXPECT_GT(cSoundFile(name, true, 0).GetInfo().m_Duration, 0); }},
};

/// The game misses some of these only when it comes to use them, and others not at all.
void ExpectNamedFilesExist(const cIASection& section)
{
    for (const cIAItem& item : section.GetItems())
    {
        const CString& value = item.GetString();
        if (Matches("gfx/*.tga", value) || Matches("*.wav", value) || Matches("*.mp2", value))
        {
            EXPECT_TRUE(Matches("gfx/*.tga", value) ? Testing::HasPicture(value.Str())
                                                    : cDirFinder::Get().Resolve(value))
                << value;
        }
    }
    for (const cIASection& child : section.GetSections())
        ExpectNamedFilesExist(child);
}

class StarterContent : public cNullGraphicsTest
{
protected:
    ~StarterContent() override
    {
        cVelloc::Destroy();
        ShutdownEffectSystem();
    }

    void ExpectAllToLoad()
    {
        ASSERT_THAT(m_Names, testing::Contains("inf/program.inf"));
        for (const std::string& name : m_Names)
        {
            SCOPED_TRACE(name);
            const auto* kind = std::ranges::find_if(FILE_KINDS, [&](auto row) { return Matches(row.m_Pattern, name); });
            ASSERT_NE(kind, std::end(FILE_KINDS)) << "No row of FILE_KINDS fits";

            const cLogCapture warnings(WarningLog);
            const cLogCapture notes(DebugLog);
            EXPECT_NO_THROW(kind->m_Load(name));
            EXPECT_EQ(warnings.GetText() + notes.GetText(), "");
            EXPECT_THAT(std::exchange(m_Studio.m_Errors, {}), IsEmpty());
        }
    }

    const std::vector<std::string> m_Names = Testing::CopyContent();
    Testing::cSoundStudio m_Studio;
};

TEST_F(StarterContent, EveryFileLoadsWithoutAWarning)
{
    ExpectAllToLoad();
}

TEST_F(StarterContent, LoadsAsWellFromTheBinaryFormAlone)
{
    const Testing::cCommandResult kilnpress = Testing::RunCommand(Testing::DistDirectory() / "Kilnpress");
    ASSERT_EQ(kilnpress.m_Status, 0) << kilnpress.m_Output;
    ASSERT_TRUE(std::filesystem::exists("game_inf/GameParameters.inf.bin"));
    for (const std::string& name : m_Names)
    {
        if (std::filesystem::exists(name + ".bin"))
            Testing::WriteFile(name, "= not to be read");
    }
    cDirFinder::Get().Rescan();

    ExpectAllToLoad();
}

TEST_F(StarterContent, HasEverySoundAndPictureThatItNames)
{
    for (const std::string& name : m_Names)
    {
        SCOPED_TRACE(name);
        if (Matches("*.in[f2]", name))
            ExpectNamedFilesExist(cInfAnalyzer(name).GetRootSection());
    }
}
} // namespace

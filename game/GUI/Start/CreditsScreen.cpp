#include "game/GUI/Start/CreditsScreen.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GameLogic/LanguageServer.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float VIRTUAL_WIDTH = 800;
constexpr float VIRTUAL_HEIGHT = 600;
constexpr float BAR_HEIGHT = 75;
constexpr const char* GAME_LOGO = "Gfx\\Interface\\Credits\\Brellomont.tga";
constexpr tVec2<float> GAME_LOGO_SIZE{512, 256};

int FadeAlpha(float fade)
{
    return static_cast<int>(std::clamp(fade, 0.0f, 1.0f) * 255);
}

/// The companies in the order of the credits: block name, logo, its size, and the two address lines.
struct sCompany
{
    const char* m_Name;
    const char* m_Logo;
    tVec2<float> m_LogoSize;
    const char* m_GameAddress;
    const char* m_CompanyAddress;
};

constexpr sCompany COMPANIES[] = {
    {"Northvane",
     "Gfx\\Interface\\Credits\\Northvane.tga",
     {256, 256},
     "www.brellomont.example",
     "www.northvane.example"},
    {"Halberd Lane",
     "Gfx\\Interface\\Credits\\HalberdLane.tga",
     {256, 75},
     "www.brellomont.example",
     "www.halberdlane.example"},
    {"Quire and Tallow",
     "Gfx\\Interface\\Credits\\QuireTallow.tga",
     {256, 128},
     "www.brellomont.example",
     "www.quiretallow.example"},
    {"Emberfield", "Gfx\\Interface\\Credits\\Emberfield.tga", {256, 75}, "", ""},
    {"", "", {0, 0}, "", ""},
};
} // namespace

class cCreditsScreen::cSpace : public cList
{
public:
    explicit cSpace(tVec2<float> size) : m_Size(size) {}
    tVec2<float> GetSize() const override { return m_Size; }

private:
    tVec2<float> m_Size;
};

class cCreditsScreen::cText : public cList
{
public:
    cText(CString text, CString font) : m_Text(std::move(text)), m_Font(std::move(font)) {}

    tVec2<float> GetSize() const override
    {
        ::cText& printer = ::cText::Get();
        printer.SelectFont(m_Font.Str());
        return printer.MeasureText(m_Text.Str());
    }

    void Draw(tVec2<float> position, float fade) const override
    {
        ::cText& printer = ::cText::Get();
        printer.SelectFont(m_Font.Str());
        printer.m_Color = Colour(fade);
        // The list scrolls over the start screen's sun, in colours as light as it.
        const float formerShadow = std::exchange(printer.m_Shadow, ::cText::VIEW_SHADOW);
        printer.PrintLine(m_Text.Str(), position.x, position.y);
        printer.m_Shadow = formerShadow;
    }

    const CString& GetText() const { return m_Text; }

protected:
    virtual argb Colour(float fade) const { return argb(FadeAlpha(fade), 200, 225, 255); }

    CString m_Text;
    CString m_Font;
};

class cCreditsScreen::cAuthor : public cText
{
public:
    /// A note in parentheses after the name is not shown.
    cAuthor(const CString& name, CString font) : cText(NameBeforeNote(name), std::move(font)) {}

    static CString NameBeforeNote(const CString& name)
    {
        const int note = name.Find('(');
        return note < 0 ? name : name.Left(note);
    }

protected:
    argb Colour(float fade) const override { return argb(FadeAlpha(fade), 255, 255, 255); }
};

class cCreditsScreen::cPicture : public cList
{
public:
    cPicture(const CString& file, tVec2<float> size) : m_Size(size)
    {
        if (FileExists(file))
            m_Image = cImage3dServer::Get().GetImage(file);
    }

    tVec2<float> GetSize() const override { return m_Size; }

    void Draw(tVec2<float> position, float fade) const override
    {
        // The image's own material multiplies the picture by the vertex colour, so the logos fade with the rest;
        // IconNoDiff.mat, which takes the texture alone, would leave them at full opacity.
        if (m_Image)
            m_Image->DrawStretched(position.x, position.y, m_Size.x, m_Size.y, argb(FadeAlpha(fade), 255, 255, 255));
    }

private:
    tRef<cImage3d> m_Image;
    tVec2<float> m_Size;
};

cCreditsScreen::cCreditsScreen() : cGameScreen("Credits")
{
    BindScreen<&cCreditsScreen::OnActivate>(EventActivate);
    BindScreen<&cCreditsScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cCreditsScreen::OnDraw>(EventDraw);
    BindControl<&cCreditsScreen::Skip>("Window", EventButtonPressed);
    BuildList("Game_Inf\\Credits_" + cLanguageServer::Get().GetLanguage() + ".inf");
}

cCreditsScreen::~cCreditsScreen() = default;

float cCreditsScreen::Now()
{
    return static_cast<float>(AnimTimerServer().m_Time) / 1000.0f;
}

void cCreditsScreen::AddSpace(float height)
{
    Items.push_back(std::make_unique<cSpace>(tVec2<float>{0, height}));
}

void cCreditsScreen::BuildList(const CString& fileName)
{
    Items.clear();
    AddSpace(150);
    Items.push_back(std::make_unique<cPicture>(GAME_LOGO, GAME_LOGO_SIZE));
    AddSpace(60);

    // Without its file the credits show their frame alone.
    if (FileExists(fileName))
    {
        cInfAnalyzer file;
        file.Load(fileName);
        const cIASection& root = file.GetRootSection();
        const cIASection* credits = nullptr;
        for (const cIASection& section : root.GetSections())
            if (CString name = section.GetName(); name.MakeLower() == "credits")
            {
                credits = &section;
                break;
            }
        if (credits)
            for (const sCompany& company : COMPANIES)
                if (AddBlock(*credits, company.m_Name, company.m_CompanyAddress, company.m_GameAddress, company.m_Logo,
                             company.m_LogoSize))
                    AddSpace(60);
    }

    AddSpace(108);
    Items.push_back(std::make_unique<cPicture>(GAME_LOGO, GAME_LOGO_SIZE));

    ScrollLength = 0;
    for (size_t i = 0; i + 2 < Items.size(); ++i)
        ScrollLength += Items[i]->GetSize().y;
}

bool cCreditsScreen::AddBlock(const cIASection& credits, const CString& name, const CString& companyAddress,
                              const CString& gameAddress, const CString& logo, tVec2<float> logoSize)
{
    bool found = false;
    for (const cIASection& block : credits.GetSections())
    {
        if (block.GetName() != name)
            continue;
        if (!found)
        {
            if (!logo.IsEmpty())
                Items.push_back(std::make_unique<cPicture>(logo, logoSize));
            AddSpace(10);
            for (const CString& address : {gameAddress, companyAddress})
                if (!address.IsEmpty())
                    Items.push_back(std::make_unique<cText>(address, "sima"));
        }
        found = true;

        bool firstJob = true;
        for (const cIASection& job : block.GetSections())
        {
            AddSpace(firstJob ? 60 : 30);
            firstJob = false;
            Items.push_back(std::make_unique<cText>(job.GetName(), "job"));
            bool firstName = true;
            for (const cIAItem& item : job.GetItems())
            {
                if (item.GetName() != "Name")
                    continue;
                AddSpace(firstName ? 10 : 5);
                firstName = false;
                Items.push_back(std::make_unique<cAuthor>(item.GetString(), "credits"));
            }
        }
    }
    return found;
}

void cCreditsScreen::OnActivate()
{
    StartTime = LastTime = Now();
    State = 0;
    Fade = 0;
}

void cCreditsScreen::OnDeactivate()
{
    cStartScreen::Get().ReturnToPage(cStartScreen::StartPage_Main);
}

void cCreditsScreen::OnDraw()
{
    const float now = Now();
    const float elapsed = now - StartTime;
    const float step = now - LastTime;
    LastTime = now;
    if (State == 0)
    {
        if ((elapsed - HOLD_SECONDS) * SCROLL_SPEED > ScrollLength)
            State = 1;
        Fade = std::min(Fade + FADE_PER_SECOND * step, 1.0f);
    }
    if (State == 1)
    {
        Fade -= FADE_PER_SECOND * step;
        if (Fade < 0)
        {
            m_Screen->Deactivate();
            return;
        }
    }

    const argb bar(FadeAlpha(Fade), 0, 0, 0);
    DrawScreenRect({0, 0}, {VIRTUAL_WIDTH, BAR_HEIGHT}, bar);
    DrawScreenRect({0, VIRTUAL_HEIGHT - BAR_HEIGHT}, {VIRTUAL_WIDTH, BAR_HEIGHT}, bar);

    float y = std::max(-SCROLL_SPEED * elapsed, -ScrollLength);
    for (const std::unique_ptr<cList>& item : Items)
    {
        const tVec2<float> size = item->GetSize();
        if (y + size.y > 0)
        {
            if (y > VIRTUAL_HEIGHT)
                break;
            item->Draw({VIRTUAL_WIDTH / 2 - size.x / 2, y}, Fade);
        }
        y += size.y;
    }
    ::cText::Get().SelectFont("sima");
}

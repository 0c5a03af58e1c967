#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "game/GUI/GameScreen.h"

#include <memory>
#include <vector>

class cIASection;
class cImage3d;

/// The credits: logos, web addresses, job titles and names scrolling up between two black bars, fading in at the
/// start and out at the end, bound to the interface screen "Credits". The job titles and names of each company
/// come from "Game_Inf\Credits_<language>.inf"; its frame, the logos and the addresses, the screen builds itself.
/// When it closes, the start screen returns to its main menu.
class cCreditsScreen : public cGameScreen, public tSingleton<cCreditsScreen>
{
public:
    static constexpr float SCROLL_SPEED = 40; ///< Virtual units a second.
    static constexpr float HOLD_SECONDS = 5;  ///< At the end, before the fade-out.
    static constexpr float FADE_PER_SECOND = 0.5f;

    /// One entry of the list, in units of the 800 x 600 virtual screen.
    class cList
    {
    public:
        virtual ~cList() = default;
        virtual tVec2<float> GetSize() const = 0;
        virtual void Draw(tVec2<float> /*position*/, float /*fade*/) const {}
    };

    class cSpace;
    class cText;
    class cAuthor;
    class cPicture;

    /// Builds the list from the credits file of the language service's language.
    cCreditsScreen();
    ~cCreditsScreen() override;

    /// Starts the fade-out at the next frame.
    void Skip() { State = 1; }

    void OnActivate();
    void OnDeactivate();
    /// Every frame: fades, scrolls and draws; deactivates the screen once faded out.
    void OnDraw();

    /// Adds the logo and addresses of a company and then the jobs and names of its sections; false when the file
    /// has no section of that name.
    bool AddBlock(const cIASection& credits, const CString& name, const CString& companyAddress,
                  const CString& gameAddress, const CString& logo, tVec2<float> logoSize);
    void BuildList(const CString& fileName);

    std::vector<std::unique_ptr<cList>> Items;
    float ScrollLength = 0;
    float StartTime = 0;
    float LastTime = 0;
    int State = 0; ///< 0 while running, 1 while fading out.
    float Fade = 0;

private:
    static float Now();
    void AddSpace(float height);
};

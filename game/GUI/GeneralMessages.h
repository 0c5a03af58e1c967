#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <vector>

/// Short news for the player: posters that turn a game text or an advisor message's text into a system line, and one
/// general line of its own near the bottom left of the star map and the viewport, which fades in and out and blinks
/// softly; mission scripts set and clear it. The posters stay silent while the start screen and its menus are up.
class cGeneralMessages : public cRoot, public tSingleton<cGeneralMessages>
{
public:
    cGeneralMessages();
    ~cGeneralMessages() override;

    /// A text with its game texts expanded and ^0 to ^9 filled, as a system line.
    void ShowText(const CString& text, const std::vector<CString>& arguments);
    /// An advisor message's text, filled, as a system line.
    void ShowMessage(const CString& identifier, const std::vector<CString>& arguments);
    /// The same under "OF_" or "OM_" by the running campaign, in white, with the message's first voice.
    void ShowPrefixedMessage(const CString& identifier, const std::vector<CString>& arguments);
    /// Shows the general line with an advisor message's text; an empty identifier fades it out.
    void ShowLine(const CString& identifier, const std::vector<CString>& arguments);
    void HideLine() { ShowLine({}, {}); }

    /// Prints the line; the star map and the viewport call it once a frame each.
    void Draw();
    /// Real-time channel 48: the fades move towards their targets.
    uint32_t RefreshFade();

    /// The alpha the line is drawn with now.
    int GetLineAlpha() const;

    CString m_LastIdentifier;
    CString m_LineText;
    float m_LineFadeTarget = 0;
    float m_ScreenFadeTarget = 0;
    float m_LineFade = 0;
    float m_ScreenFade = 0;
    argb m_LineColour = argb(255, 255, 100, 100);

private:
    CString DefinitionText(const CString& identifier, const std::vector<CString>& arguments);
    bool IsHiddenByScreens() const;
    /// While the start screen is up, the only world is the demo level behind its menus, and its news is not the
    /// player's.
    static bool IsMenuUp();
};

#pragma once

#include "COMMON/Velloc/Controls/Shared/Bar.h"

class cVellocButton;

/// The base of the two scroll bars: a bar with an anchored image, and two buttons of its screen that step it for as
/// long as they are held. They are shown and hidden with it. It has no state images.
class cVellocArrowBar : public cVellocBar
{
    DECLARE_KIND(cVellocArrowBar, cVellocBar);

    /// A bar that moves smoothly lands half a step short, which GetStep reads as the whole one.
    void Step(int delta);

    void LoadImages() override { LinkButtons(); }
    void Show() override;
    void Hide() override;

protected:
    /// The keys name the buttons towards the first step and towards the last.
    cVellocArrowBar(const cIASection& block, cVellocScreen& screen, int index, eMotion motion, eAxis axis,
                    std::string_view backKey, std::string_view forwardKey);

    void DrawAnchored(tVec2<float> position, argb color) const;

private:
    struct cArrow
    {
        CString m_ButtonName;
        int m_Delta;
    };

    void ReadAnchor(const cIASection& block);
    void LinkButtons();
    cVellocButton* FindButton(const cArrow& arrow) const;

    cArrow m_Arrows[2];
    tVec2<float> m_BarImageCenter; ///< The point of the image that is drawn at the bar's position.
};

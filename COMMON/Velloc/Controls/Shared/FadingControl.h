#pragma once

#include "COMMON/Velloc/Controls/Shared/LetteredControl.h"

/// The base of the controls whose texts are translated when they are set, and may fade in after each activation.
class cVellocFadingControl : public cVellocLetteredControl
{
    DECLARE_KIND(cVellocFadingControl, cVellocLetteredControl);

    void Activate() override;

    int m_Fade; ///< 1 and 2 both fade in; any other value shows the text at once.

protected:
    cVellocFadingControl(const cIASection& block, cVellocScreen& screen, int index);

    /// Once a frame. Until the fade reaches the alpha of m_Color, its level replaces the colour's own.
    argb AdvanceFade(argb color);

    /// Keeps the printer from translating a second time while it exists.
    class cTranslatedScope
    {
    public:
        cTranslatedScope();
        ~cTranslatedScope();

        cTranslatedScope(const cTranslatedScope&) = delete;
        cTranslatedScope& operator=(const cTranslatedScope&) = delete;
    };

private:
    bool Fades() const { return m_Fade == 1 || m_Fade == 2; }
};

#pragma once

#include "content/Generator/Pictures/Canvas.h"

class cOutput;

enum class eButtonState
{
    Normal,
    Lit,
    Pressed,
    Disabled,
};

/// A button without its caption. The size includes a margin for the glow.
cCanvas DrawButton(int width, int height, eButtonState state);

/// Dark glass in a frame with cut corners. A panel's glass lets a sixteenth of what lies behind it through.
cCanvas DrawPanel(int width, int height, float glassAlpha = 240 / 255.0f);

/// The pictures in gfx/velloc: a button's states, the tiles of a frame, the corners of pop-up menus and a rule.
void MakePanels(const cOutput& output);

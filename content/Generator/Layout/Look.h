#pragma once

#include "content/Generator/Interface/Panels.h"
#include "content/Generator/Pictures/PictureFiles.h"

#include <string>
#include <vector>

/// How a control of the interface looks. Its pictures are made at the control's own size, so that no frame is
/// stretched and every edge stays one pixel wide.
enum class eLook
{
    Button,   ///< Four pictures, for its states.
    Panel,    ///< Dark glass with a bevel, a lit edge and cut corners.
    Field,    ///< Sunk into the panel, for typing or for lists.
    Label,    ///< A caption alone, on nothing.
    Backdrop, ///< A whole screen's veil, darker towards its edges.
    Glow,     ///< Soft light that fades out from the middle, for models to shine with.
    Ring,     ///< A thin glowing circle, for markers.
    Check,    ///< A glowing tick, for what is chosen.
    Bronze,   ///< A medal of the metal, for ranks.
    Silver,
    Gold,
    Window, ///< A panel whose glass hides what lies under it, for a window that opens over other panels.
};

/// A see-through opening in a picture, in its pixels, through which shows what the game draws before the picture.
struct cWindow
{
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;

    bool operator==(const cWindow&) const = default;
};

/// One picture to make.
struct cLookOrder
{
    std::string m_File;
    eLook m_Look = eLook::Panel;
    eButtonState m_State = eButtonState::Normal;
    int m_Width = 0;
    int m_Height = 0;
    std::string m_Caption; ///< Of a label.
    std::vector<cWindow> m_Windows;

    bool operator==(const cLookOrder&) const = default;
};

/// Throws a cException for a name that is no look.
eLook ParseLook(std::string_view name);

/// Where the picture goes; orders that draw the same picture get the same name.
std::string NameLookFile(eLook look, eButtonState state, int width, int height, std::string_view caption);

/// The file name, without a folder, of the picture of a part of an interface model: a look at its normal state and
/// size, as DrawLook makes it from those alone.
std::string NamePartFile(eLook look, int width, int height);

cCanvas DrawLook(const cLookOrder& order);

/// Where a look's picture of that name (a ".tga" one, as the interface's description names it) is stored. A panel, a
/// field or a backdrop larger than SMALL_PICTURE_SIDE on both sides is soft glass and shade with a few edges, which
/// blocks keep, and takes a ".dds" file of the same stem: the interface loads a DDS picture where it finds no TGA, at a
/// quarter of the memory. Buttons, labels, glows, rings and ticks keep every pixel (see cOutput::Write).
std::string StoredLookFile(const std::string& name, eLook look, int width, int height);

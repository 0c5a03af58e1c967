#pragma once

#include "COMMON/Nomfc/CString.h"

#include <optional>

/// What the description file of a font asks for on a back buffer of some width. See docs/formats/fonts.md.
struct cFontDescription
{
    /// The name is relative to the graphics directory, the language's if that has it. Nothing if no resolution fits.
    /// Throws a cException that names the file if it is missing or damaged.
    static std::optional<cFontDescription> Load(std::string_view name, int backBufferWidth);

    CString m_GlyphFile;     ///< A whole path.
    CString m_PageDirectory; ///< Stands before the name of each page's texture.
    CString m_Material = "shaders/materials/font.mat";
};

#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <optional>

/// The text pane's font, as the profile stores it.
struct cFontDescription
{
    int m_Height = -13; ///< In pixels: of the characters if negative, of the line if positive.
    int m_Width = 0;
    int m_Weight = 400;
    int m_Italic = 0;
    int m_OutPrecision = 1;
    int m_ClipPrecision = 2;
    int m_Quality = 1;
    int m_Family = 49;
    CString m_Name = "Courier";

    /// Whether a font of fixed pitch should stand in if there is none of this name.
    bool IsFixedPitch() const { return (m_Family & 1) != 0; }
};

/// What the explorer remembers from one run to the next, in the settings store "Brellomont Tools".
struct cProfile
{
    static constexpr int MIN_TREE_VIEW_WIDTH = 50;

    static cProfile Load();

    /// Throws if the store cannot be written.
    void Save() const;

    int m_TreeViewWidth = 150;
    cFontDescription m_Font;
};

/// Where the game's settings say that it is installed.
std::optional<std::filesystem::path> FindInstallFolder();

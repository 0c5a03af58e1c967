#pragma once

#include "COMMON/Math/Vec2.h"

#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class cText;
class cVellocText;

/// The interface's fonts for running text that are smaller than its plain one, larger first.
constexpr std::string_view SMALLER_FONTS[] = {"compact", "small"};

/// Where a text that is too long gives up its characters for "...".
enum class eCutAt
{
    END,    ///< Its start stays.
    MIDDLE, ///< Its start and its end stay, the end growing first while it has no more characters; no blank stands
            ///< against the "...".
};

/// A text in the characters of game texts as a place shows it that takes what `fits` accepts: whole when it fits, else
/// the longest cut with "..." in the place of the characters it gave up, never within a character.
std::string CutWithEllipsis(std::string_view text, const std::function<bool(std::string_view)>& fits,
                            eCutAt at = eCutAt::END);

/// A text in the characters of game texts, without markup, as a place of that width shows it in the printer's font:
/// whole when it fits, else cut short with an ellipsis, never within a character.
std::string CutToWidth(std::string_view text, float width, const cText& printer, eCutAt at = eCutAt::END);

/// A text in the characters of game texts, without markup, as a box of that size shows it with the printer's alignment:
/// whole in the first of the fonts that holds it, with that font's markup in front unless it is the first; else with
/// its paths giving up their folders from the left to "...", their files' names kept, in the first font that holds
/// that. A fit in which every word stands on one line is taken before one in which the box breaks a word. Where none
/// does, in the last font, every path without its folders, cut short at its end with an ellipsis. The printer's
/// settings stay as they were.
std::string FitToBox(std::string text, tVec2<float> box, std::span<const std::string_view> fonts, cText& printer);

/// A text as a text control's box shows it (FitToBox): in the control's own font, else in the smaller ones.
std::string FitToControl(std::string text, const cVellocText& control,
                         std::span<const std::string_view> smallerFonts = SMALLER_FONTS);

/// The words of a failure for a report: a file's as the file's name, with forward slashes, and what is wrong with it;
/// another's as its text, on one line. In UTF-8, as the system and the data give it.
std::string FailureText(const std::exception& error);

#pragma once

#include <string>

class cText;

/// A text in the characters of game texts, without markup, as a place of that width shows it in the printer's font:
/// whole when it fits, else cut short with an ellipsis, never within a character.
std::string CutToWidth(std::string text, float width, const cText& printer);

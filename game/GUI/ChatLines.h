#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

class cText;

/// A chat message as the lines of a list of that width, in the printer's font: "<nick> text" when that fits, else the
/// nick on a line of its own and the text in as many as it needs, broken after a blank, or within a word that is
/// wider than the list, never within a character.
std::vector<CString> ChatLines(const CString& nick, const CString& text, float width, const cText& printer);

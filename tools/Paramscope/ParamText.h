#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"

/// The text that the explorer shows for a tree, with CR LF. Names and strings are as stored, and a
/// number has the fewest digits, from six up, that read back as the same number. A name or string
/// longer than the parser takes throws the parser's cSyntaxError for its line.
CString WriteParamText(const cIASection& root);

/// True if cParamParser would accept the text and yet make another tree of it, as happens to a string
/// that holds `", "`. Saving such a text would change the file unnoticed.
bool ReadsBackDifferently(std::string_view text, const cIASection& root);

/// The text pane ends its lines in LF, the parser in CR LF. Both functions take either.
CString ToPaneLineEnds(CString text);
CString ToParserLineEnds(CString text);

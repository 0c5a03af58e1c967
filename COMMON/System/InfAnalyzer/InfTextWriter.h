#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"

/// The text of a parameter file that holds what is in `root`, with CR LF line ends.
///
/// It reads back as an equal tree, except that numbers keep seven decimals, and that the text form has
/// no way to write a line feed or a double quote in a string, an item without values, or a NaN, which becomes 0.
CString WriteInfText(const cIASection& root);

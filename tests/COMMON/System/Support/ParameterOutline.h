#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"

/// A section's items and child sections on one line, for comparing trees in tests: key(1,'text') for an item,
/// name{...} for a child section.
CString Outline(const cIASection& section);

/// The same, inside the section's own name{...}.
CString OutlineNamed(const cIASection& section);

#pragma once

#include "COMMON/Reflection/KeyedValue.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

/// The form of a keyed value in a parameter tree.
template <class T> struct tKeyedSection
{
    /// What follows the marker in the section's name.
    static const char* GetTag();

    static void Write(cIASection& section, const tKeyedValue<T>& keyed);

    /// Replaces the keys and the random ranges. An item with too few values is skipped.
    static void Read(const cIASection& section, tKeyedValue<T>& keyed);
};

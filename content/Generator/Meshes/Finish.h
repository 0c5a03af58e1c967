#pragma once

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Palette.h"

enum class ePattern
{
    Plates,
    Armour,  ///< Plates that also take the craft's stripes.
    Windows, ///< Plates with level rows of windows, most of them lit.
    Vents,
    Ribs,
    Hazard,
    Cells, ///< Of a solar panel.
    Glass,
    Garden, ///< Fields, ponds and lamps under glass.
    Glow,   ///< Shines by itself, and is hottest in the middle.
};

/// How a face is painted.
struct cFinish
{
    frgba m_Color;
    ePattern m_Pattern = ePattern::Plates;
};

/// The paint shop that all craft share.
namespace Finish
{
inline constexpr cFinish Armour{Palette::Ivory, ePattern::Armour};
inline constexpr cFinish Metal{Palette::Steel};
inline constexpr cFinish Deck{Palette::Slate};
inline constexpr cFinish Frame{Brightened(Palette::Gunmetal, 1.25f)};
inline constexpr cFinish Blue{Brightened(Palette::Ocean, 1.2f)};
inline constexpr cFinish Orange{Lerp(Palette::Amber, Palette::Ember, 0.55f)};
inline constexpr cFinish Cabins{Brightened(Palette::Gunmetal, 1.25f), ePattern::Windows};
inline constexpr cFinish Vents{Palette::Slate, ePattern::Vents};
inline constexpr cFinish Hazard{Palette::Amber, ePattern::Hazard};
inline constexpr cFinish Solar{Palette::Ocean, ePattern::Cells};
inline constexpr cFinish Glass{Palette::Teal, ePattern::Glass};
inline constexpr cFinish Plasma{Palette::Cyan, ePattern::Glow};
inline constexpr cFinish Lamp{Palette::Amber, ePattern::Glow};
} // namespace Finish

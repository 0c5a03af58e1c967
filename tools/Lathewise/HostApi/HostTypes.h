#pragma once

#include "tools/Lathewise/HostApi/Affine.h"

#include <cstdint>

/// A time of the modelling program, in ticks.
using HostTime = int32_t;

/// The pair of numbers by which the host tells the classes of its objects apart.
struct cClassId
{
    uint32_t m_PartA = 0;
    uint32_t m_PartB = 0;

    bool operator==(const cClassId&) const = default;
};

inline constexpr cClassId CLASS_STANDARD_MATERIAL{2, 0};
inline constexpr cClassId CLASS_TRIANGLE_MESH{9, 0};
inline constexpr cClassId CLASS_MULTI_MATERIAL{0x200, 0};
inline constexpr cClassId CLASS_BITMAP_TEXTURE{0x240, 0};
inline constexpr cClassId CLASS_TARGET_CAMERA{0x1002, 0};
inline constexpr cClassId CLASS_OMNI_LIGHT{0x1011, 0};
inline constexpr cClassId CLASS_TARGET_SPOT_LIGHT{0x1012, 0};
inline constexpr cClassId CLASS_POINT_HELPER{0x2013, 0};
inline constexpr cClassId CLASS_DUMMY_HELPER{0x876234, 0};
inline constexpr cClassId CLASS_BONE_HELPER{0x8A63C0, 0};
inline constexpr cClassId CLASS_BONE_OBJECT{0x28BF6E8D, 0x2ECCA840};
inline constexpr cClassId CLASS_SKIN_MODIFIER{0x0095C723, 0x00015666};
inline constexpr cClassId CLASS_MORPHER_MODIFIER{0x17BB6854, 0xA5CBA2A3};
inline constexpr cClassId CLASS_GLOBAL_TRACKS{0xB27E9F2A, 0x73FAD370};

/// The controllers whose keys carry tension, continuity, bias and easing.
inline constexpr cClassId TCB_CONTROLLER_CLASSES[] = {
    {0x442311, 0}, {0x442312, 0}, {0x442313, 0}, {0x442314, 0}, {0x442315, 0}};

/// The family that a class belongs to.
enum class eSuperClass : uint32_t
{
    Geometry = 0x10,
    Camera = 0x20,
    Light = 0x30,
    Helper = 0x50,
    SceneExporter = 0xA20,
    FloatController = 0x9003,
    PointController = 0x9005,
    TransformController = 0x9008,
    PositionController = 0x900B,
    RotationController = 0x900C,
    ScaleController = 0x900D,
};

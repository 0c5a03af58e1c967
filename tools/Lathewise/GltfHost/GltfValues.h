#pragma once

#include "tools/Lathewise/HostApi/Affine.h"

#include <span>
#include <string>
#include <vector>

/// Checked reading of the values in a glTF file. `what` names the value in the error that is thrown.
namespace Gltf
{
[[noreturn]] void Refuse(const std::string& reason);

void CheckIndex(double index, size_t count, std::string_view what);

template <typename T> const T& At(const std::vector<T>& list, int index, std::string_view what)
{
    CheckIndex(index, list.size(), what);
    return list[index];
}

float ToFloat(double number, std::string_view what);

/// A list of `width` numbers, up to four; the fallback when the list is empty.
tVec4 ToVector(std::span<const double> numbers, size_t width, const tVec4& fallback, std::string_view what);

/// The next two give their results in the game's axes.
quat ToRotation(const tVec4& rotation);
mat4x4 ToMatrix(std::span<const double> numbers, std::string_view what);
} // namespace Gltf

#include "tools/Lathewise/GltfHost/GltfValues.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "tools/Lathewise/GltfHost/GltfAxes.h"

#include <limits>

namespace
{
void CheckWidth(std::span<const double> numbers, size_t width, std::string_view what)
{
    if (numbers.size() != width)
        Gltf::Refuse(std::string(what) + " must have " + std::to_string(width) + " numbers");
}
} // namespace

void Gltf::Refuse(const std::string& reason)
{
    throw cException(reason);
}

void Gltf::CheckIndex(double index, size_t count, std::string_view what)
{
    if (!(index >= 0.0 && index < static_cast<double>(count)))
        Refuse(std::string(what) + " index " + std::to_string(FloatToInt<int64_t>(index)) + " is out of range");
}

float Gltf::ToFloat(double number, std::string_view what)
{
    if (!(std::abs(number) <= std::numeric_limits<float>::max()))
        Refuse(std::string(what) + " holds a number that is not finite");
    return static_cast<float>(number);
}

tVec4 Gltf::ToVector(std::span<const double> numbers, size_t width, const tVec4& fallback, std::string_view what)
{
    if (numbers.empty())
        return fallback;
    CheckWidth(numbers, width, what);
    tVec4 vector;
    for (size_t i = 0; i < width; ++i)
        vector[static_cast<int>(i)] = ToFloat(numbers[i], what);
    return vector;
}

quat Gltf::ToRotation(const tVec4& rotation)
{
    if (!std::isnormal(Dot(rotation, rotation)))
        Refuse("a rotation is not a unit quaternion");
    return QuatNormalize(GltfAxes::RotationToGame(rotation));
}

mat4x4 Gltf::ToMatrix(std::span<const double> numbers, std::string_view what)
{
    CheckWidth(numbers, 16, what);
    const auto axis = [&](size_t index) { return ToVector(numbers.subspan(4 * index, 4), 4, {}, what); };
    return GltfAxes::MatrixToGame({axis(0), axis(1), axis(2), axis(3)});
}

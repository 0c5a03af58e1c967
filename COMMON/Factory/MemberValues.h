#pragma once

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Math/StateChecksum.h"

/// How the single values of saved members are stored and shown. StateChecksum sums them.
namespace MemberValues
{
template <class T>
concept Word = (std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) == sizeof(int32_t);

template <class T>
concept Single = Word<T> || std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, CString> ||
                 std::same_as<T, tVec2<float>> || std::same_as<T, tVec3<float>>;

template <class T>
concept Element = Single<T> || std::same_as<T, uint8_t>;

/// The fewest bytes that a value takes.
template <Element T> constexpr size_t MIN_SIZE = std::same_as<T, CString> ? 1 : sizeof(T);

template <Element T> void Write(cByteWriter& writer, const T& value)
{
    if constexpr (std::same_as<T, CString>)
        writer.WriteZString(value);
    else
        writer.Write(value);
}

template <Element T> T Read(cByteReader& reader)
{
    if constexpr (std::same_as<T, CString>)
        return reader.ReadZString();
    else
        return reader.Read<T>();
}

CString Text(bool value);
CString Text(float value);
CString Text(const CString& value);
CString Text(const tVec2<float>& value);
CString Text(const tVec3<float>& value);

CString Text(Word auto value)
{
    return CString(static_cast<int>(value));
}
} // namespace MemberValues

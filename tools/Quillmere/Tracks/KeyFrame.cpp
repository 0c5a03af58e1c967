#include "tools/Quillmere/Tracks/KeyFrame.h"

#include "COMMON/Datatypes/FloatToInt.h"

#include <algorithm>

namespace
{
double ToStored(eKeyStorage storage, double value)
{
    switch (storage)
    {
    case eKeyStorage::Integer:
        return FloatToInt(value);
    case eKeyStorage::Byte:
        return static_cast<uint8_t>(FloatToInt<int64_t>(value));
    case eKeyStorage::Flag:
        return value == 0 ? 0 : 1;
    default:
        return value;
    }
}
} // namespace

cKeyFrame::cKeyFrame(const cKeyFrameType& type, int valueCount)
    : m_pType(&type),
      m_nValueCount(type.m_nValueCount == cKeyFrameType::ANY_COUNT ? std::clamp(valueCount, 0, MAX_VALUES)
                                                                   : type.m_nValueCount)
{
}

void cKeyFrame::SetValue(int index, double value)
{
    m_Values.at(index) = ToStored(m_pType->m_Storage, value);
}

void cKeyFrame::SetInputValue(int index, double value)
{
    m_InputValues.at(index) = ToStored(m_pType->m_Storage, value);
}

int cKeyFrame::GetValueColor(int index) const
{
    static constexpr std::array RED_GREEN_BLUE_CYAN = {1, 2, 3, 5};
    return m_pType->m_IsColored && index < std::ssize(RED_GREEN_BLUE_CYAN) ? RED_GREEN_BLUE_CYAN.at(index) : 0;
}

std::string_view cKeyFrame::GetValueName(int index) const
{
    const auto& names = m_pType->m_Names;
    return names[1].empty() ? names[0] : names.at(index);
}

#include "COMMON/System/Collections/PointerArray.h"

#include "COMMON/System/Collections/Require.h"
#include "COMMON/System/LeakDetector.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace
{
constexpr int AUTOMATIC_STEP_DIVISOR = 8;
constexpr int SMALLEST_AUTOMATIC_STEP = 4;
constexpr int LARGEST_AUTOMATIC_STEP = 1024;
} // namespace

CPointerArray::~CPointerArray()
{
    LeakDetectorFree(m_pData);
}

void CPointerArray::SetSize(int newSize, int growBy)
{
    Require(newSize >= 0, "nNewSize >= 0");
    if (growBy != KEEP_GROW_STEP)
        m_nGrowBy = growBy;
    Resize(newSize);
}

void CPointerArray::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

void* CPointerArray::GetAt(int index) const
{
    Require(index >= 0 && index < m_nSize, "nIndex >= 0 && nIndex < m_nSize");
    return m_pData[index];
}

void CPointerArray::SetAt(int index, void* element)
{
    Require(index >= 0 && index < m_nSize, "nIndex >= 0 && nIndex < m_nSize");
    m_pData[index] = element;
}

void CPointerArray::SetAtGrow(int index, void* element)
{
    Require(index >= 0, "nIndex >= 0");
    if (index >= m_nSize)
        Resize(int64_t{index} + 1);
    m_pData[index] = element;
}

int CPointerArray::Append(const CPointerArray& source)
{
    Require(this != &source, "this != &src");
    const int oldSize = m_nSize;
    Resize(int64_t{oldSize} + source.m_nSize);
    std::ranges::copy(source.GetElements(), m_pData + oldSize);
    return oldSize;
}

void CPointerArray::Copy(const CPointerArray& source)
{
    Require(this != &source, "this != &src");
    Resize(source.m_nSize);
    std::ranges::copy(source.GetElements(), m_pData);
}

void CPointerArray::InsertAt(int index, void* element, int count)
{
    Require(index >= 0, "nIndex >= 0");
    Require(count > 0, "nCount > 0");
    Resize(int64_t{std::max(index, m_nSize)} + count);
    std::shift_right(m_pData + index, m_pData + m_nSize, count);
    std::fill_n(m_pData + index, count, element);
}

void CPointerArray::InsertAt(int startIndex, const CPointerArray* array)
{
    Require(array != nullptr, "pNewArray != 0");
    Require(startIndex >= 0, "nStartIndex >= 0");
    if (array->m_nSize == 0)
        return;

    const std::vector<void*> elements(array->m_pData, array->m_pData + array->m_nSize);
    InsertAt(startIndex, nullptr, array->m_nSize);
    std::ranges::copy(elements, m_pData + startIndex);
}

void CPointerArray::RemoveAt(int index, int count)
{
    Require(index >= 0, "nIndex >= 0");
    Require(count >= 0, "nCount >= 0");
    Require(count <= m_nSize - index, "nIndex + nCount <= m_nSize");
    std::shift_left(m_pData + index, m_pData + m_nSize, count);
    m_nSize -= count;
}

void CPointerArray::Resize(int64_t newSize)
{
    if (newSize == 0)
    {
        m_nSize = 0;
        return FreeExtra();
    }

    if (newSize > m_nMaxSize)
    {
        const int64_t capacity = ChooseCapacity(newSize);
        Require(capacity <= std::numeric_limits<int>::max(), "nNewMax >= m_nMaxSize");
        Reallocate(static_cast<int>(capacity));
    }
    if (newSize > m_nSize)
        std::fill(m_pData + m_nSize, m_pData + newSize, nullptr);
    m_nSize = static_cast<int>(newSize);
}

int64_t CPointerArray::ChooseCapacity(int64_t newSize) const
{
    if (!m_pData)
        return newSize;

    const int step = m_nGrowBy != AUTOMATIC_GROW_STEP ? m_nGrowBy
                                                      : std::clamp(m_nSize / AUTOMATIC_STEP_DIVISOR,
                                                                   SMALLEST_AUTOMATIC_STEP, LARGEST_AUTOMATIC_STEP);
    return std::max(newSize, int64_t{m_nMaxSize} + step);
}

void CPointerArray::Reallocate(int capacity)
{
    void** data = nullptr;
    if (capacity > 0)
    {
        data = static_cast<void**>(LeakDetectorAlloc(capacity * sizeof(void*), __FILE__, __LINE__));
        std::ranges::copy(GetElements(), data);
    }
    m_nMaxSize = capacity;
    LeakDetectorFree(std::exchange(m_pData, data));
}

#pragma once

#include <cstdint>
#include <span>

/// A growable array of untyped pointers in tracked storage. New elements are null, and what the
/// elements point to is never touched. Misuse fails as Require describes.
class CPointerArray
{
public:
    /// Values of `growBy` other than a number of elements.
    static constexpr int KEEP_GROW_STEP = -1;
    static constexpr int AUTOMATIC_GROW_STEP = 0; ///< An eighth of the size, from 4 to 1024.

    CPointerArray() = default;
    ~CPointerArray();

    CPointerArray(const CPointerArray&) = delete;
    CPointerArray& operator=(const CPointerArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nMaxSize; }

    /// Only a size of 0 gives storage back.
    void SetSize(int newSize, int growBy = KEEP_GROW_STEP);

    /// Gives back the storage that is not in use.
    void FreeExtra();

    void* GetAt(int index) const;
    void SetAt(int index, void* element);
    void SetAtGrow(int index, void* element);

    /// These take any array but this one. Append returns the index of the first new element.
    int Append(const CPointerArray& source);
    void Copy(const CPointerArray& source);

    /// An index beyond the end leaves null elements in the gap.
    void InsertAt(int index, void* element, int count);

    /// The array may be this one.
    void InsertAt(int startIndex, const CPointerArray* array);

    void RemoveAt(int index, int count = 1);

private:
    std::span<void*> GetElements() const { return {m_pData, m_pData + m_nSize}; }
    void Resize(int64_t newSize);
    int64_t ChooseCapacity(int64_t newSize) const;
    void Reallocate(int capacity);

    void** m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = AUTOMATIC_GROW_STEP;
};

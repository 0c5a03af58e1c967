#pragma once

#include <utility>

namespace Os
{
/// Owns a file descriptor.
class cDescriptor
{
public:
    cDescriptor() = default;

    /// A negative number, as a failed call returns it, makes an empty one.
    explicit cDescriptor(int number) : m_Number(number) {}
    cDescriptor(cDescriptor&& other) noexcept : m_Number(std::exchange(other.m_Number, -1)) {}
    cDescriptor& operator=(cDescriptor other) noexcept;
    ~cDescriptor();

    int Get() const { return m_Number; }
    explicit operator bool() const { return m_Number >= 0; }

    /// Leaves the closing to the caller.
    int Release() { return std::exchange(m_Number, -1); }

private:
    int m_Number = -1;
};
} // namespace Os

#include "COMMON/Platform/Os/Descriptor.h"

#include <unistd.h>

namespace Os
{
cDescriptor& cDescriptor::operator=(cDescriptor other) noexcept
{
    std::swap(m_Number, other.m_Number);
    return *this;
}

cDescriptor::~cDescriptor()
{
    if (m_Number >= 0)
        close(m_Number);
}
} // namespace Os

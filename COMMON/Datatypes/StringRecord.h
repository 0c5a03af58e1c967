#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>

/// A row of the effect editor's lists: a text and two numbers that go with it. A copy is a copy of all three.
struct tStringRecord
{
    CString m_Text;
    uint32_t m_First = 0;
    uint32_t m_Second = 0;
};

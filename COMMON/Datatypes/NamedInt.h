#pragma once

#include "COMMON/Nomfc/CString.h"

/// A value of an enumeration, with the name that it has in parameter files.
struct cNamedInt
{
    int m_Value = 0;
    CString m_Name;
};

/// The identifier of something, with its name.
struct cIdNamePair
{
    int m_ID = 0;
    CString m_Name;
};

#pragma once

#include "COMMON/Platform/Os/MessageBox.h"

/// A message box under the program's name.
inline void ReportError(std::string_view text)
{
    Os::ShowMessageBox({"Tracewell", std::string(text), Os::eSeverity::Error});
}

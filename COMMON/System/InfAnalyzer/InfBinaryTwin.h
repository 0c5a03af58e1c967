#pragma once

#include "COMMON/Nomfc/CString.h"

/// After a text parameter file was saved: when the file index knows a binary twin of it (the name plus ".bin"), which
/// loading prefers, or one lies on the disk for the next start's index to find, the twin is written afresh from the
/// text, so that the save takes effect at the next load. False when there is no twin. A text that does not parse, or a
/// twin that cannot be written, throws and leaves the twin as it was.
bool RewriteBinaryTwin(const CString& fileName);

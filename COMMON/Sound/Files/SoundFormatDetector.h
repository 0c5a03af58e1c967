#pragma once

#include "COMMON/Nomfc/CString.h"

enum class eSoundFormat
{
    Unknown,
    Mp3, ///< Recognised, but has no decoder.
    MpegLayer2,
    Wave,
};

/// Tells a sound file's format from its name.
class cSoundFormatDetector
{
public:
    /// An extension counts anywhere after the name's first dot, in any case.
    static eSoundFormat Detect(const CString& fileName);
};

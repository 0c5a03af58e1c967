#include "COMMON/Platform/Audio/Inserts/Insert.h"

#include "COMMON/Platform/Audio/Inserts/Compressor.h"
#include "COMMON/Platform/Audio/Inserts/Distortion.h"
#include "COMMON/Platform/Audio/Inserts/Echo.h"
#include "COMMON/Platform/Audio/Inserts/Gargle.h"
#include "COMMON/Platform/Audio/Inserts/ParamEq.h"
#include "COMMON/Platform/Audio/Inserts/Reverb.h"
#include "COMMON/Platform/Audio/Inserts/SweptDelay.h"

#include <array>

namespace
{

template <class Insert, auto... ARGUMENTS> std::unique_ptr<cInsert> Make()
{
    return std::make_unique<Insert>(ARGUMENTS...);
}

constexpr std::array<std::unique_ptr<cInsert> (*)(), INSERT_KIND_COUNT> MAKERS{
    Make<cSweptDelay, INSERT_CHORUS>,  Make<cCompressor>, Make<cDistortion>, Make<cEcho>,
    Make<cSweptDelay, INSERT_FLANGER>, Make<cGargle>,     Make<cParamEq>,    Make<cReverb>,
};

} // namespace

std::unique_ptr<cInsert> CreateInsert(eInsertKind kind)
{
    auto insert = MAKERS.at(kind)();
    insert->Configure({});
    return insert;
}

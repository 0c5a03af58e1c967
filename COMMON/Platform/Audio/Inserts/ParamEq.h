#pragma once

#include "COMMON/Platform/Audio/Inserts/Biquad.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Raises or lowers one band of frequencies.
class cParamEq final : public cInsert
{
public:
    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    cBiquad m_Filter;
};

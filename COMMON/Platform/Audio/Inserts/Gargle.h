#pragma once

#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Opens and closes the volume many times a second.
class cGargle final : public cInsert
{
public:
    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    float GetGain() const;

    cGargleParameters m_Parameters;
    double m_Turns = 0;
};

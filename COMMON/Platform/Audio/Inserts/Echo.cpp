#include "COMMON/Platform/Audio/Inserts/Echo.h"

void cEcho::Configure(const cInsertParameters& parameters)
{
    m_Parameters = parameters.m_Echo;
}

void cEcho::Process(std::span<cStereoSample> samples)
{
    const float leftDelay = std::round(m_Parameters.m_LeftDelay * SAMPLES_PER_MILLISECOND);
    const float rightDelay = std::round(m_Parameters.m_RightDelay * SAMPLES_PER_MILLISECOND);
    const float feedback = m_Parameters.m_Feedback / 100;
    const float wet = m_Parameters.m_WetDryMix / 100;

    for (cStereoSample& sample : samples)
    {
        cStereoSample echo{m_Left.Read(leftDelay), m_Right.Read(rightDelay)};
        if (m_Parameters.m_PanDelay != 0)
            std::swap(echo.m_Left, echo.m_Right);

        m_Left.Push(sample.m_Left + echo.m_Left * feedback);
        m_Right.Push(sample.m_Right + echo.m_Right * feedback);
        sample = {std::lerp(sample.m_Left, echo.m_Left, wet), std::lerp(sample.m_Right, echo.m_Right, wet)};
    }
}

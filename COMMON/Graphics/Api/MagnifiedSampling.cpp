#include "COMMON/Graphics/Api/MagnifiedSampling.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/States.h"

namespace
{
constexpr uint32_t STAGE = 0;
}

cMagnifiedSampling::~cMagnifiedSampling()
{
    if (m_LevelFilter)
        cGfxApi::SetTextureStageState(STAGE, eStageState::MipFilter, *m_LevelFilter);
}

bool cMagnifiedSampling::ReadsFirstLevelOnly()
{
    if (!cGfxApi::Device)
        return false;
    const cGpuState& state = cGfxApi::Device->State();
    return state.Get<eTextureFilter>(STAGE, eStageState::MipFilter) == eTextureFilter::None &&
           state.Get(STAGE, eStageState::MaxMipLevel) == 0;
}

bool cMagnifiedSampling::HasLevelFilterToLeaveOut()
{
    if (!cGfxApi::Device)
        return false;
    const cGpuState& state = cGfxApi::Device->State();
    return state.Get<eTextureFilter>(STAGE, eStageState::MipFilter) != eTextureFilter::None &&
           state.Get(STAGE, eStageState::MaxMipLevel) == 0 &&
           state.Get(STAGE, eStageState::MinFilter) == state.Get(STAGE, eStageState::MagFilter);
}

void cMagnifiedSampling::LeaveOutLevelFilter()
{
    m_LevelFilter = cGfxApi::Device->State().Get<eTextureFilter>(STAGE, eStageState::MipFilter);
    cGfxApi::SetTextureStageState(STAGE, eStageState::MipFilter, eTextureFilter::None);
}

#include "COMMON/Velloc/Controls/VellocModel.h"

#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/VellocScreen.h"

cVellocModel::cVellocModel(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index)
{
    if (const cIAItem* file = block.GetItem("Filename"))
        m_pModel = screen.LoadPlacedModel(file->GetString(), block);
}

cVellocModel::~cVellocModel() = default;

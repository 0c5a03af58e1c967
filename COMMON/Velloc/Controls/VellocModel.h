#pragma once

#include "COMMON/Velloc/VellocControl.h"

/// Keeps a model in its screen's scene, where a scene control draws it. Hiding the control does not hide the model.
class cVellocModel : public cVellocControl
{
    DECLARE_KIND(cVellocModel, cVellocControl);

    /// A bad model file throws a cException.
    cVellocModel(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocModel() override;

    /// Null if the block names no file.
    cModel* GetModel() const { return m_pModel.get(); }

private:
    std::unique_ptr<cModel> m_pModel;
};

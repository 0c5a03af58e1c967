#pragma once

#include "COMMON/Scene/Models/Model.h"

/// A model that moves about and has no bone palette. Made with a name alone, it is a place that shows nothing.
class cMobileModel : public cModel
{
    DECLARE_KIND(cMobileModel, cModel);

    cMobileModel() = default;

    /// With an empty definition of its own.
    explicit cMobileModel(const CString& name) { cMobileModel::CreateKindBase(name); }

    void CreateKindBase(const CString& name) override;
    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cMobileModel>(); }
};

class cBaseMobileModel final : public cBaseModel
{
    DECLARE_KIND(cBaseMobileModel, cBaseModel);

    explicit cBaseMobileModel(CString name) : cBaseModel(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override { return std::make_unique<cMobileModel>(); }
};

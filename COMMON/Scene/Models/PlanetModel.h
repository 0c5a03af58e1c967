#pragma once

#include "COMMON/Scene/Models/MobileModel.h"

/// A planet: its first eight nodes are layers, which the owner switches on. Layers 2, 3, 6 and 7 turn with game time,
/// and 2 and 3 swell with the camera's distance. In a scene with the planet trick it is drawn far behind everything
/// else, at the size on screen that it would have had. Neither its flares nor any further nodes are drawn.
class cPlanetModel final : public cMobileModel
{
    DECLARE_KIND(cPlanetModel, cMobileModel);

    static constexpr int LAYER_COUNT = 8;

    /// The copy has the same layers, and need not look for them again.
    std::unique_ptr<c3dRoot> Clone() const override;
    bool CanBeCulled() const override { return false; }
    void Draw(cCamera& camera, eVisibility parentVisibility) override;

    /// Those of the definition, for drawing turns and swells the layers.
    void ComputeBounds() override;

    std::array<bool, LAYER_COUNT> m_LayerEnabled{}; ///< By place among the model's nodes.

private:
    void FindLayers();
    void SpinLayers();
    bool PushToDepth(const cCamera& camera, float depth);
    void RenderLayers(cCamera& camera, float swell);

    tArray<int> m_LayerNodes; ///< The places of the nodes that are named as layers.
    bool m_LayersFound = false;
};

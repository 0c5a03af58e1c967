#pragma once

#include "tools/Lathewise/SceneBuilder/SceneDescription.h"

#include <string>
#include <vector>

class cIASection;
class cOutput;

/// A model of the interface, as a block `[Make]` of a screen's layout describes it: flat plates that lie under places
/// of the virtual screen, and small solids around the model's own origin for models that the game moves itself, with
/// the named tracks that move them.
struct cModelPlan
{
    enum class ePart
    {
        Plate, ///< A picture on a flat card, under a rectangle of the screen.
        Glow,  ///< A card of soft light around the origin, facing the eye.
        Ring,  ///< A flat ring around the origin, facing the eye.
        Globe, ///< A small world around the origin.
    };

    struct cPart
    {
        std::string m_Name;
        ePart m_Kind = ePart::Plate;
        float m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0; ///< Of a plate, in virtual units; otherwise the size.
        std::string m_Look;                                ///< Of a plate's picture, or a globe's colours.
    };

    enum class eMotion
    {
        Scale,
        Move, ///< By virtual units across the screen, and model units away from the eye.
        Spin, ///< Whole turns about an axis.
    };

    /// Tracks that share a name are one animation.
    struct cTrack
    {
        std::string m_Name;
        std::string m_Part;
        eMotion m_Motion = eMotion::Scale;
        std::vector<float> m_Seconds;
        std::vector<Point3> m_Values; ///< Of a spin: the axis, then the turns and nothing.
    };

    std::string m_File;
    float m_Depth = 1200; ///< Of the plates, ahead of the eye's plane.
    /// The size at which the game shows the model, about its origin. The model is made that much smaller, so that its
    /// plates still lie under their places.
    float m_Scale = 1;
    std::vector<cPart> m_Parts;
    std::vector<cTrack> m_Tracks;

    bool HasTrack(std::string_view name) const;
    bool HasPart(std::string_view name) const;
};

/// Throws a cException that names the block for a part or a motion that it does not know, and for a track of a part
/// that the model lacks.
cModelPlan ReadModelPlan(const cIASection& block);

/// Writes the model and the pictures of its plates into the model's folder.
void MakeInterfaceModel(const cOutput& output, const cModelPlan& plan);

/// How many model units a virtual unit is at that depth, as the screens' cameras see it.
float ModelUnitsPerVirtualUnit(float depth);

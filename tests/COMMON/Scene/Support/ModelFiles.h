#pragma once

#include "COMMON/Scene/Models/BMODLoader.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

/// Models for tests, made by the exporter. Each Write also writes the materials and textures that the model names.
/// Loading needs a device, such as that of a cNullGraphics.
namespace Testing
{
/// One mesh, "Hull", around the origin.
void WriteBoxModel(const std::string& path, const tVec3<float>& size = {2, 2, 2});
std::unique_ptr<cDynamicModel> LoadBoxModel(const tVec3<float>& size = {2, 2, 2});

/// A "Hull" of 4 x 8 x 2 that carries the unit cubes "Turret1" at (0, 2, 1.5) and "Turret2" at (0, -2, 1.5). Each has
/// a dummy, "Barrel1" or "Barrel2", 1 further along y. Both animations last 4000: "Aim" turns the first turret until
/// its barrel points along -x, and "Raise" lifts it by 2.
void WriteShipModel(const std::string& path);
std::unique_ptr<cDynamicModel> LoadShipModel();

/// All eight layers, as spheres from that radius outwards. The first is opaque, and the others are see-through.
void WritePlanetModel(const std::string& path, float radius = 100);

/// A ball of radius 1 that is seen from within.
void WriteSkyModel(const std::string& path, const std::string& materialFile = "glow.mat");

/// The same ball, drawn first and always, without the faces that lie within 25 degrees of +y.
void WriteHoledSkyModel(const std::string& path);

/// Something of every kind: the textured mesh "Hull" with levels of detail, a light and the flare "GLARE.FLR" below it,
/// the skinned "Arm" on the bones "Shoulder" and "Elbow", the morphed "Face" with targets that pull its top along x and
/// along z, a cloud, and the animation "Bend".
cSceneBuilder DescribeSampler();

/// For scenes of one's own. Materials may be labelled 'hull.mat' (lit), 'glow.mat' (unlit), 'backdrop.mat' (unlit,
/// drawn first and always, leaving depth alone), 'cloud.mat' (unlit and blended), 'morph.mat' and 'bones.mat' (lit, by
/// shaders); textures named checks.tga and puff.tga; flares 'glare.flr'.
void WriteModel(const std::string& path, const cSceneBuilder& scene);
void WriteModelResources();

template <class Kind = cDynamicModel>
std::unique_ptr<Kind> LoadModel(const std::string& path, const cSceneBuilder& scene)
{
    WriteModel(path, scene);
    return cBMODLoader::Load<Kind>(path);
}

/// Throws if the model has no node or flare of that name and kind.
template <class Kind = c3dNode> Kind& GetNode(const cModel& model, const std::string& name)
{
    Kind* node = KindCast<Kind>(model.FindNode(name));
    if (!node)
        throw std::runtime_error("The model lacks " + name);
    return *node;
}
} // namespace Testing

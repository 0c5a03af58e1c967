#pragma once

#include <memory>

class cBaseSpaceEntity;
class cDynamicModel;

/// The light group of every entity model.
constexpr unsigned ENTITY_LIGHT_GROUP = 1;

/// Loads the model that a space object's type names, as every entity model is loaded; null when it names none. The
/// kinds of space object load their model with it before the space entity's binding.
std::unique_ptr<cDynamicModel> LoadKindModel(const cBaseSpaceEntity& type);

/// Gives every sprite group of the model a spin of its own between -0.125 and 0.125, drawn from the looks channel.
void SpinSpriteGroups(cDynamicModel& model);

#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Scene/Models/BMODLoader.h"

#include <memory>
#include <set>
#include <utility>

class cBaseProduct;
class cBaseSpaceEntity;

/// The error for a model that a type definition names and that cannot be read: it names the type's own file, where
/// the model is asked for (the name that the type keeps), before the model's file and its fault.
cFileException TypeModelError(const cBaseProduct& type, const cFileException& modelError);

/// Reads the model of a ship, satellite or projectile type ahead, with every texture that it names, so that what the
/// type's first product would meet minutes into play refuses the load instead, naming the type's file: a texture that
/// is not there, or a node that the type's weapons, its satellite's rolling part or its dock paths name and the model
/// lacks. A model that does not read is left to play, which makes nothing of it; a type of another kind is left alone.
/// What play does not yet show is not kept for it: a model that was not in the cache of models leaves it again once it
/// is checked, with the textures that only it held.
void ReadTypeModelAhead(const cBaseProduct& type, const CString& fileName);

/// ReadTypeModelAhead for a type whose products play makes by itself, minutes into a level, as a planet launches its
/// satellites and a carrier its drones: a model that no file gives, or that does not read, refuses too, naming the
/// type's file, where play would make none of them and go on as another game.
void RequireTypeModelAhead(const cBaseProduct& type, const CString& fileName);

/// While one lives, a model that ReadTypeModelAhead or RequireTypeModelAhead has read and found sound for what a type
/// binds of it is not read again for a type that binds the same nodes, as for the designs that every empire of a
/// level's start or load shares, and the designs of one hull.
class cModelsReadAhead
{
public:
    cModelsReadAhead();
    ~cModelsReadAhead();

    cModelsReadAhead(const cModelsReadAhead&) = delete;
    cModelsReadAhead& operator=(const cModelsReadAhead&) = delete;

    /// Whether the model of that cache name was found sound, while one lives, for a type of those needs.
    static bool WasChecked(const CString& cacheName, const CString& needs);
    static void NoteChecked(const CString& cacheName, const CString& needs);

private:
    std::set<std::pair<CString, CString>> m_Checked; ///< Cache names, with the needs of the types.
    cModelsReadAhead* m_Outer;
};

/// While one lives, a model that the cache of models did not hold as it began may be read into the cache to be
/// checked; it leaves the cache again as the guard ends, with the textures that only it held, unless a product has
/// taken a copy of it since. What play does not yet show is not kept for it.
class cModelLetGo
{
public:
    explicit cModelLetGo(const CString& fileName);
    ~cModelLetGo();

    cModelLetGo(const cModelLetGo&) = delete;
    cModelLetGo& operator=(const cModelLetGo&) = delete;

private:
    CString m_CacheName;
    bool m_HeldBefore;
};

/// Throws a cFileException naming the type's file, the node and the model, where the type's products could not be
/// built in it: a node that its weapons (a planet's buildings' among them), its satellite's rolling part or its dock
/// paths name and the model lacks, or a weapon's barrel or muzzle that does not hang where the weapon turns it.
void RequireTypeModelNodes(const cBaseProduct& type, const c3dNode& model, const CString& fileName);

/// For a type that names no model: throws a cFileException naming its file where its products would bind a node of one.
void RequireModelForNamedNodes(const cBaseProduct& type);

/// Whether the type's products carry a weapon that RequireTypeModelNodes asks of their model.
bool CarriesWeapons(const cBaseSpaceEntity& type);

/// Reads the model that the type of a level's object names, with every texture that it names, as the object reads it
/// when its level is built, and lets it go again unless it was held before: what a campaign checks of each later
/// mission before the player plays the one that leads to it. A planet's type is left alone, since a planet draws the
/// looks of its planet type. A fault throws in TypeModelError's form, a texture's named after the model's file.
void ReadLevelTypeModel(const cBaseSpaceEntity& type);

/// Loads the model that a type definition names, and tells a fault as TypeModelError and RequireTypeModelNodes do.
template <std::derived_from<cModel> Kind = cDynamicModel>
std::unique_ptr<Kind> LoadTypeModel(const cBaseProduct& type, const CString& fileName)
{
    std::unique_ptr<Kind> model;
    try
    {
        model = cBMODLoader::Load<Kind>(fileName);
    }
    catch (const cFileException& error)
    {
        throw TypeModelError(type, error);
    }
    RequireTypeModelNodes(type, *model, fileName);
    return model;
}

#pragma once

#include "COMMON/Factory/Products.h"
#include "COMMON/Nomfc/CString.h"

#include <string_view>

class cCameraEntity;
class cEntity;

// How the mission-script commands find what a script names. A script names an object by its identifier (StringID),
// in any case; the display name plays no part. Of several objects with one identifier the holder's order decides.

/// The plain lookup: the first product of the class, or of a class below it, with the identifier, whether it lives,
/// dies or hides. Null for none.
template <class T> T* FindNamed(const CString& identifier)
{
    return ProductsNamed<T>(identifier).First();
}

/// The live lookup: the first of them that is alive, passing over the dead, the dying and the hidden.
template <class T> T* FindLiveNamed(const CString& identifier)
{
    for (T& product : ProductsNamed<T>(identifier))
        if (product.IsAlive())
            return &product;
    return nullptr;
}

/// The plain lookup over several classes in their order: the first class that has the identifier decides, and the
/// later ones are not asked.
///
///     cEntity* found = FindNamedIn<cGroup, cPlanet, cEmpire>(name);
template <class First, class... Rest> cEntity* FindNamedIn(const CString& identifier)
{
    if (First* found = FindNamed<First>(identifier))
        return found;
    if constexpr (sizeof...(Rest) > 0)
        return FindNamedIn<Rest...>(identifier);
    else
        return nullptr;
}

/// The script log's line for an identifier that names nothing: "Entity Not Found: \"<identifier>\" <unit>", where the
/// unit is the command's own text, such as "Script/ScriptAddMoney". The identifier is an argument, never a format.
void LogEntityNotFound(const CString& identifier, std::string_view unit);

/// The game camera that the commands drive: the one of the solar system on view. Null without a running level.
cCameraEntity* ScriptCamera();

#pragma once

#include "game/Pods/PodServer.h"

class CString;
class cBaseSpaceEntity;

/// What the invention's research and its production share.
namespace InventionParts
{
/// The ship or planet type of that name, or null for an empty name, a type that cannot be read, or another kind.
const cBaseSpaceEntity* FindProductBase(const CString& name);

bool SamePodType(const cPodServer::cPodDescription* a, const cPodServer::cPodDescription* b);
} // namespace InventionParts

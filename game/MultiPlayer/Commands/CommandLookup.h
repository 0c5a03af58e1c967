#pragma once

#include "COMMON/Factory/Products.h"
#include "game/MultiPlayer/Commands/CommandSender.h"

/// The object of a command's identifier, of the class that the command needs; null for 0, for what this machine does
/// not know, and for what is of another class.
template <class T> T* FindCommanded(int32_t id)
{
    return id != 0 ? FindProductByID<T>(id) : nullptr;
}

/// The same, and null also when the sender may not order it; that refusal is logged.
template <class T> T* FindOrdered(int32_t id, const cCommandSender& sender, const char* command)
{
    T* object = FindCommanded<T>(id);
    return object && sender.Allows(sender.MayOrder(object), command) ? object : nullptr;
}

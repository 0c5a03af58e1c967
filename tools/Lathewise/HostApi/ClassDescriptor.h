#pragma once

#include "tools/Lathewise/HostApi/HostTypes.h"
#include "tools/Lathewise/HostApi/SceneExporter.h"

#include <memory>

/// Release 4000 in the upper half, then interface number 8 and revision 0 in a byte each.
inline constexpr uint32_t HOST_API_VERSION = 0x0FA00800;

/// Tells the host about one class of a plug-in, and makes its objects.
class cClassDescriptor
{
public:
    virtual ~cClassDescriptor() = default;

    /// Whether the class is listed to users.
    virtual bool IsPublic() const = 0;
    virtual bool OkToCreate() const { return true; }

    /// Null when memory has run out.
    virtual std::unique_ptr<cSceneExporter> Create() const = 0;

    virtual const char* ClassName() const = 0;
    virtual eSuperClass SuperClassID() const = 0;
    virtual cClassId ClassID() const = 0;
    virtual const char* Category() const = 0;
};

/// The functions that a plug-in library exports.
extern "C"
{
    [[gnu::visibility("default")]] const char* LibDescription();
    [[gnu::visibility("default")]] int LibNumberClasses();
    [[gnu::visibility("default")]] const cClassDescriptor* LibClassDesc(int index);
    [[gnu::visibility("default")]] uint32_t LibVersion();
    [[gnu::visibility("default")]] uint32_t CanAutoDefer();
}

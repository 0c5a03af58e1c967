#pragma once

#include "tools/Lathewise/HostApi/HostTypes.h"

#include <variant>

/// The shape of the curve at one key of a TCB controller.
struct cTcbParameters
{
    float m_Tension = 0.0f;
    float m_Continuity = 0.0f;
    float m_Bias = 0.0f;
    float m_EaseIn = 0.0f;
    float m_EaseOut = 0.0f;
};

enum class eTransformChannel
{
    Position,
    Rotation,
    Scale,
};

/// Which alternative a controller gives follows from its super class.
using ControllerValue = std::variant<float, Point3, quat, cScaleValue, mat4x4>;

/// A value that may change with time. The defaults are those of a controller that cannot hold keys.
class cHostController
{
public:
    static constexpr int NOT_KEYABLE = -1;

    virtual ~cHostController() = default;

    virtual eSuperClass GetSuperClass() const = 0;
    virtual cClassId GetClassId() const { return {}; }
    virtual ControllerValue GetValue(HostTime time) const = 0;

    /// The part of a transform controller that drives one channel, if it has one.
    virtual const cHostController* GetSubController(eTransformChannel) const { return nullptr; }

    virtual int GetKeyCount() const { return NOT_KEYABLE; }
    virtual HostTime GetKeyTime(int /*key*/) const { return 0; }
    virtual cTcbParameters GetTcbParameters(int /*key*/) const { return {}; }

    /// Negative when no key lies exactly at that time.
    virtual int GetKeyIndex(HostTime) const { return -1; }

    template <typename T> T Get(HostTime time) const { return std::get<T>(GetValue(time)); }
};

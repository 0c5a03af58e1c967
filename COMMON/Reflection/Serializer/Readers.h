#pragma once

#include "COMMON/Reflection/Serializer/ObjectSerializer.h"

/// Reads the sections whose names hold its marker.
class cObjectSerializer::cReader
{
public:
    virtual ~cReader() = default;

    virtual char GetMarker() const = 0;

    /// `marker` is the position of the marker in the name of the context's section.
    virtual tRef<cObject> Read(const cSerializeContext& context, cObject* owner, int marker) const = 0;
};

/// "Child : cLamp" and "Child : NULL"
class cObjectSerializer::cObjectReader : public cReader
{
public:
    static constexpr char MARKER = ':';
    static constexpr const char* NULL_CLASS = "NULL";

    char GetMarker() const override { return MARKER; }
    tRef<cObject> Read(const cSerializeContext& context, cObject* owner, int marker) const override;
};

/// "Parts *"
class cObjectSerializer::cArrayReader : public cReader
{
public:
    static constexpr char MARKER = '*';

    char GetMarker() const override { return MARKER; }
    tRef<cObject> Read(const cSerializeContext& context, cObject* owner, int marker) const override;
};

/// "Alpha+ cKeyedFloat"
class cObjectSerializer::cKeyReader : public cReader
{
public:
    static constexpr char MARKER = '+';

    char GetMarker() const override { return MARKER; }
    tRef<cObject> Read(const cSerializeContext& context, cObject* owner, int marker) const override;
};

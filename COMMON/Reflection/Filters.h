#pragma once

#include "COMMON/Datatypes/Array.h"

#include <cstdint>

class cClass;
class cObject;
class cProperty;

/// Picks out objects, for a collection to leave unsaved.
class cObjectFilter
{
public:
    virtual ~cObjectFilter() = default;
    virtual bool Matches(const cObject* object) const = 0;
};

/// Matches the objects of a class and its subclasses, or without `include` all others. Never matches null.
class cObjectClassFilter : public cObjectFilter
{
public:
    cObjectClassFilter(const cClass& type, bool include) : m_Class(type), m_Include(include) {}
    bool Matches(const cObject* object) const override;

private:
    const cClass& m_Class;
    bool m_Include;
};

/// Picks out properties, for a serializer to leave unwritten.
class cPropertyFilter
{
public:
    virtual ~cPropertyFilter() = default;
    virtual bool Accept(const cProperty& property) const = 0;
};

/// Accepts the properties that have no bit of the mask in a cTypeAttribute under the key, or inverted all others.
class cPropertyTypeAttributeFilter : public cPropertyFilter
{
public:
    cPropertyTypeAttributeFilter(int key, uint32_t mask, bool invert) : m_Key(key), m_Mask(mask), m_Invert(invert) {}
    bool Accept(const cProperty& property) const override;

private:
    int m_Key;
    uint32_t m_Mask;
    bool m_Invert;
};

/// Accepts the properties that have an attribute under the key, or those that have none.
class cPropertySimpleAttributeFilter : public cPropertyFilter
{
public:
    cPropertySimpleAttributeFilter(int key, bool mustBePresent) : m_Key(key), m_MustBePresent(mustBePresent) {}
    bool Accept(const cProperty& property) const override;

private:
    int m_Key;
    bool m_MustBePresent;
};

/// Borrows filters, and matches whatever one of them does.
template <class Filter, auto Test> class tFilterList
{
public:
    void Add(const Filter& filter) { m_Filters.Add(&filter); }
    void Remove(const Filter& filter) { m_Filters.Remove(&filter, false); }
    void Clear() { m_Filters.Free(); }

    bool Matches(const auto& subject) const
    {
        return std::ranges::any_of(m_Filters, [&](const Filter* filter) { return (filter->*Test)(subject); });
    }

private:
    tArray<const Filter*> m_Filters;
};

using cObjectFilterList = tFilterList<cObjectFilter, &cObjectFilter::Matches>;
using cPropertyFilterList = tFilterList<cPropertyFilter, &cPropertyFilter::Accept>;

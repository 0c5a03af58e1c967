#pragma once

#include "COMMON/Factory/MemberInfo.h"
#include "COMMON/Factory/MemberValues.h"

#include <functional>

// The entries of a cMemberTable that have a value, one class for each shape of value.

template <class Value> class tPlacedMember : public cMemberInfo
{
public:
    tPlacedMember(CString name, std::function<Value&(cProduct&)> place)
        : cMemberInfo(std::move(name)), m_Place(std::move(place))
    {
    }

protected:
    Value& In(cProduct& product) const { return m_Place(product); }
    const Value& In(const cProduct& product) const { return m_Place(const_cast<cProduct&>(product)); }

private:
    std::function<Value&(cProduct&)> m_Place;
};

/// For a type that cannot be saved, no specialisation fits and the compiler says so.
template <class Value> class tMember;

template <MemberValues::Single Value> class tMember<Value> final : public tPlacedMember<Value>
{
public:
    using tPlacedMember<Value>::tPlacedMember;

    void Reset(cProduct& product) const override { this->In(product) = Value(); }

    void Write(const cProduct& product, cByteWriter& writer) const override
    {
        MemberValues::Write(writer, this->In(product));
    }

    std::vector<int> Read(cProduct& product, cByteReader& reader) const override
    {
        this->In(product) = MemberValues::Read<Value>(reader);
        return {};
    }

    void Check(cByteReader& reader) const override { MemberValues::Read<Value>(reader); }

    uint32_t GetChecksum(const cProduct& product) const override { return StateChecksum(this->In(product)); }
    CString GetText(const cProduct& product) const override { return MemberValues::Text(this->In(product)); }
};

/// A tArray or a std::vector.
template <class Array>
concept GrowableArray = std::constructible_from<Array, std::vector<typename Array::value_type>>;

template <GrowableArray Array>
    requires MemberValues::Element<typename Array::value_type>
class tMember<Array> final : public tPlacedMember<Array>
{
    using cElement = typename Array::value_type;

public:
    using tPlacedMember<Array>::tPlacedMember;

    void Write(const cProduct& product, cByteWriter& writer) const override
    {
        const Array& elements = this->In(product);
        writer.Write(static_cast<uint32_t>(elements.size()));
        for (const auto& element : elements)
            MemberValues::Write<cElement>(writer, element);
    }

    std::vector<int> Read(cProduct& product, cByteReader& reader) const override
    {
        std::vector<cElement> elements(reader.ReadCount(MemberValues::MIN_SIZE<cElement>));
        for (auto&& element : elements)
            element = MemberValues::Read<cElement>(reader);
        this->In(product) = std::move(elements);
        return {};
    }

    void Check(cByteReader& reader) const override
    {
        for (uint32_t left = reader.ReadCount(MemberValues::MIN_SIZE<cElement>); left > 0; --left)
            MemberValues::Read<cElement>(reader);
    }
};

void WarnOfWrongTargetClass(const cMemberInfo& member, const cProduct& target);

/// How a dump names the product that a pointer member refers to: its script name, else its id; nothing for null.
CString TargetText(const cRoot* target);

/// The product that a loaded pointer member refers to, or null.
template <class Target> Target* LookupTarget(const cMemberInfo& member, int id)
{
    cProduct* product = cProduct::LookupEntity(id);
    auto* target = dynamic_cast<Target*>(product);
    if (product && !target)
        WarnOfWrongTargetClass(member, *product);
    return target;
}

template <std::derived_from<cRoot> Target> class tMember<Target*> final : public tPlacedMember<Target*>
{
public:
    using tPlacedMember<Target*>::tPlacedMember;

    void Reset(cProduct& product) const override { this->In(product) = nullptr; }

    void Write(const cProduct& product, cByteWriter& writer) const override
    {
        writer.Write<int32_t>(product.SavePointerMember(this->In(product)));
    }

    std::vector<int> Read(cProduct&, cByteReader& reader) const override { return {reader.Read<int32_t>()}; }
    void Check(cByteReader& reader) const override { reader.Read<int32_t>(); }

    void Resolve(cProduct& product, std::span<const int> ids) const override
    {
        this->In(product) = LookupTarget<Target>(*this, ids.front());
    }

    CString GetText(const cProduct& product) const override { return TargetText(this->In(product)); }
};

template <GrowableArray Array>
    requires std::convertible_to<typename Array::value_type, const cRoot*>
class tMember<Array> final : public tPlacedMember<Array>
{
    using cTarget = std::remove_pointer_t<typename Array::value_type>;

public:
    using tPlacedMember<Array>::tPlacedMember;

    void Reset(cProduct& product) const override { this->In(product) = Array(); }

    void Write(const cProduct& product, cByteWriter& writer) const override
    {
        const Array& targets = this->In(product);
        writer.Write(static_cast<uint32_t>(targets.size()));
        for (const cRoot* target : targets)
            writer.Write<int32_t>(product.SavePointerMember(target));
    }

    /// The array has its length at once, for the class's Load to go by.
    std::vector<int> Read(cProduct& product, cByteReader& reader) const override
    {
        std::vector<int> ids = reader.ReadArray<int32_t>(reader.ReadCount(sizeof(int32_t)));
        this->In(product) = std::vector<cTarget*>(ids.size());
        return ids;
    }

    void Check(cByteReader& reader) const override { reader.Skip(reader.ReadCount(sizeof(int32_t)) * sizeof(int32_t)); }

    void Resolve(cProduct& product, std::span<const int> ids) const override
    {
        std::vector<cTarget*> targets;
        for (const int id : ids)
            targets.push_back(LookupTarget<cTarget>(*this, id));
        this->In(product) = std::move(targets);
    }

    /// The targets in their order, a null one as "-".
    CString GetText(const cProduct& product) const override
    {
        CString text;
        for (const cRoot* target : this->In(product))
        {
            if (!text.IsEmpty())
                text += ' ';
            text += target ? TargetText(target) : CString("-");
        }
        return text;
    }
};

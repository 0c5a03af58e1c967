#pragma once

#include "COMMON/Nomfc/CString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class cIASection;

namespace Effect
{
/// The class of a parameter. The editor chooses by it how to show one.
enum eVarType : uint32_t
{
    VAR_SECTION,
    VAR_BOOL,
    VAR_INT,
    VAR_FLOAT,
    VAR_VEC2,
    VAR_VEC3,
    VAR_VEC4,
    VAR_POS,
    VAR_ARGB,
    VAR_STRING,
    VAR_FILE,
    VAR_ENUM,
    VAR_ARRAY, ///< Any of the next four.
    VAR_ARRAY_BOOL,
    VAR_ARRAY_INT,
    VAR_ARRAY_FLOAT,
    VAR_ARRAY_FILE,
    VAR_KEY, ///< Any of the rest.
    VAR_KEY_BOOL,
    VAR_KEY_INT,
    VAR_KEY_FLOAT,
    VAR_KEY_VEC2,
    VAR_KEY_VEC3,
    VAR_KEY_VEC4,
    VAR_KEY_POS,
    VAR_KEY_ARGB
};

/// The name under which the editor offers a class of parameter. A group and VAR_ARRAY have none, and every track is a
/// "KeyFramer".
constexpr std::string_view GetTypeLabel(eVarType type)
{
    constexpr std::array<std::string_view, VAR_KEY> LABELS = {
        "",       "Bool",   "Int",  "Float", "Vec2",      "Vec3",     "Vec4",       "Pos",      "ARGB",
        "String", "String", "Enum", "",      "ArrayBool", "ArrayInt", "ArrayFloat", "ArrayFile"};
    return type < VAR_KEY ? LABELS[type] : "KeyFramer";
}

/// The bounds, either way, of a number that has no natural ones.
constexpr int VAR_LIMIT = 1000000;

/// A named, typed parameter of a sub-effect. It finds its own items in a section of an effect file, and writes them.
class cVarItem
{
public:
    virtual ~cVarItem() = default;

    const CString& GetName() const { return m_Name; }
    eVarType GetType() const { return m_Type; }
    virtual bool IsType(eVarType type) const { return type == m_Type; }

    virtual std::unique_ptr<cVarItem> Clone() const = 0;

    /// Takes the value of a parameter that was declared just like this one.
    virtual void Assign(const cVarItem& other) = 0;

    /// Flags, numbers, vectors and choices go back to what they were declared with; texts and lists stay.
    virtual void ResetToDefault() {}

    virtual void Read(const cIASection& section) = 0;
    virtual void Write(cIASection& section) const = 0;

    bool m_Listed = true; ///< Whether the editor offers it.

protected:
    cVarItem(eVarType type, const CString& name) : m_Type(type), m_Name(name) {}
    cVarItem(const cVarItem&) = default;
    cVarItem& operator=(const cVarItem&) = default;

private:
    eVarType m_Type;
    CString m_Name;
};

/// Gives a class of parameter its type code, and Clone and Assign by way of its copy operations.
template <class Self, eVarType Type, class Base = cVarItem> class tVarOfType : public Base
{
public:
    static constexpr eVarType TYPE = Type;

    explicit tVarOfType(const CString& name) : Base(Type, name) {}

    std::unique_ptr<cVarItem> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
    void Assign(const cVarItem& other) override { static_cast<Self&>(*this) = dynamic_cast<const Self&>(other); }
};

/// The parameter as a T; null if it is null or of another class.
template <class T> T* VarCast(cVarItem* item)
{
    return item && item->IsType(T::TYPE) ? static_cast<T*>(item) : nullptr;
}

template <class T> const T* VarCast(const cVarItem* item)
{
    return item && item->IsType(T::TYPE) ? static_cast<const T*>(item) : nullptr;
}
} // namespace Effect

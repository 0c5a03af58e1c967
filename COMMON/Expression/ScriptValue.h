#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <cstdint>

class cByteReader;
class cByteWriter;

/// The identifier of a game object, or 0 for none. The expression language carries it and never looks it up.
struct cEntityRef
{
    uint32_t m_ID = 0;

    bool operator==(const cEntityRef&) const = default;
};

/// What was last assigned to a value. Saved games hold these numbers.
enum class eValueKind : int32_t
{
    None,
    Number,
    String,
    Bool,
    Vector ///< Also an entity.
};

/// A variable, argument or result of the script language. Every assignment fills every form, so a reader may ask for
/// any of them without looking at the kind.
class cScriptValue
{
public:
    cScriptValue() = default;
    explicit cScriptValue(float number);
    explicit cScriptValue(bool flag);
    explicit cScriptValue(const tVec3<float>& vector);
    explicit cScriptValue(cEntityRef entity) : m_Kind(eValueKind::Vector), m_Entity(entity) {}

    /// A text is never true. Its vector is its first three comma-separated numbers, the last repeated if need be.
    explicit cScriptValue(CString text);
    explicit cScriptValue(const char* text) : cScriptValue(CString(text)) {}

    cScriptValue& operator=(float number) { return *this = cScriptValue(number); }
    cScriptValue& operator=(bool flag) { return *this = cScriptValue(flag); }
    cScriptValue& operator=(const CString& text) { return *this = cScriptValue(text); }
    cScriptValue& operator=(const char* text) { return *this = cScriptValue(text); }
    void SetVector(const tVec3<float>& vector) { *this = cScriptValue(vector); }
    void SetEntity(cEntityRef entity) { *this = cScriptValue(entity); }

    eValueKind GetType() const { return m_Kind; }
    float GetNumber() const { return m_Number; }
    const CString& GetString() const { return m_Text; }
    const char* GetText() const { return m_Text.c_str(); }
    bool GetBool() const { return m_Flag; }
    const tVec3<float>& GetVector() const { return m_Vector; }
    cEntityRef GetEntity() const { return m_Entity; }

    /// The saved form: the kind and that kind's form. An entity comes back as the zero vector.
    void Write(cByteWriter& writer) const;
    static cScriptValue Read(cByteReader& reader);

private:
    eValueKind m_Kind = eValueKind::None;
    float m_Number = 0;
    CString m_Text;
    bool m_Flag = false;
    tVec3<float> m_Vector;
    cEntityRef m_Entity;
};

#pragma once

#include "COMMON/Network/Messages/GameMessage.h"

#include <cmath>
#include <concepts>

class cProduct;

/// What an entity field of a command holds: the identifier, or 0 for none.
int32_t MessageID(const cProduct* product);

/// Writes the fields of a command in the order in which its Fields lists them.
class cFieldWriter
{
public:
    explicit cFieldWriter(cByteWriter& writer) : m_Writer(writer) {}

    template <class... T> void operator()(const T&... fields) { (Write(fields), ...); }

private:
    template <class T>
        requires std::same_as<T, int32_t> || std::same_as<T, float> || std::same_as<T, uint8_t>
    void Write(const T& value)
    {
        m_Writer.Write(value);
    }
    void Write(const CString& text) { m_Writer.WriteZString(text.Str()); }

    cByteWriter& m_Writer;
};

/// Reads them back. A string without its NUL, a packet that ends too soon, or a number that is not finite (a position
/// or a speed that no machine could move by) throws, and the packet is dropped.
class cFieldReader
{
public:
    explicit cFieldReader(cMessageReader& reader) : m_Reader(reader) {}

    template <class... T> void operator()(T&... fields) { (Read(fields), ...); }

private:
    template <class T>
        requires std::same_as<T, int32_t> || std::same_as<T, float> || std::same_as<T, uint8_t>
    void Read(T& value)
    {
        value = m_Reader.Read<T>();
        if constexpr (std::same_as<T, float>)
            if (!std::isfinite(value))
                m_Reader.Fail("A number of the command is not finite");
    }
    void Read(CString& text) { text = m_Reader.ReadZString(); }

    cMessageReader& m_Reader;
};

/// The base of a command whose fields are plain numbers and strings. The class names them once, in wire order:
///
///     template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
///     {
///         archive(self.m_Group, self.m_Command);
///     }
///
/// Read only fills the fields: what they name is looked up in Use, on the main thread.
template <class Derived, uint8_t Type> class tCommandMessage : public tGameMessage<Type>
{
public:
    void Read(cMessageReader& reader) override
    {
        cFieldReader archive(reader);
        Derived::Fields(static_cast<Derived&>(*this), archive);
    }

    void Write(cByteWriter& writer) const override
    {
        cFieldWriter archive(writer);
        Derived::Fields(static_cast<const Derived&>(*this), archive);
    }
};

#pragma once

#include "COMMON/Nomfc/CString.h"

#include <exception>

/// The root of the system's errors: a message, and a short text for the kind of error.
class cException : public std::exception
{
public:
    cException() = default;
    explicit cException(CString text, CString type = "Simple Exception");

    const CString& GetText() const { return m_Text; }
    const CString& GetType() const { return m_Type; }
    const char* what() const noexcept override { return m_Text.c_str(); }

    void ShowMessageBox(std::string_view caption) const;

private:
    CString m_Text;
    CString m_Type;
};

/// A file could not be read or written, or what it holds is damaged. The name is kept with forward slashes.
class cFileException : public cException
{
public:
    cFileException(const CString& fileName, const CString& detail);

    const CString& GetFileName() const { return m_FileName; }
    /// What is wrong with the file, without its name.
    const CString& GetDetail() const { return m_Detail; }

private:
    CString m_FileName;
    CString m_Detail;
};

/// What went wrong, as a message about the place that asked for the file tells it: a file's fault after the file's
/// name, any other as its text.
CString CauseOf(const cException& error);

class cFileOpenException : public cFileException
{
public:
    using cFileException::cFileException;
};

/// Its text is the name of the missing file.
class cFileNotFoundException : public cException
{
public:
    explicit cFileNotFoundException(CString fileName) : cException(std::move(fileName)) {}
};

/// A hash map has no value for a key, or at an ordinal.
class cItemNotFoundException : public cException
{
public:
    explicit cItemNotFoundException(const CString& key);
};

/// A hash map has no key at an ordinal.
class cKeyNotFoundException : public cException
{
public:
    explicit cKeyNotFoundException(const CString& ordinal);
};

class cClassNotFoundException : public cException
{
public:
    using cException::cException;
};

class cDDSException : public cException
{
public:
    explicit cDDSException(CString text) : cException(std::move(text), "DDSException") {}
};

class cTgaException : public cException
{
public:
    explicit cTgaException(CString text) : cException(std::move(text), "TGAException") {}
};

/// A fault in a script or an expression. It is no cException, so it passes the handlers of those on its way to the
/// interpreter or the console.
class cSyntaxError : public std::exception
{
public:
    explicit cSyntaxError(CString text) : m_Text(std::move(text)) {}

    const CString& GetText() const { return m_Text; }
    const char* what() const noexcept override { return m_Text.c_str(); }

private:
    CString m_Text;
};

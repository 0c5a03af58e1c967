#pragma once

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

/// A whole file in memory, behind a bounded cursor: either read when the object is made, or collected
/// and written out when it is closed. Failures are cFileExceptions.
class cMemoryFile
{
public:
    enum eMode
    {
        READ,
        WRITE
    };

    explicit cMemoryFile(const CString& fileName, eMode mode = READ);

    /// Closes the file; a failure then only goes to ReleaseLog. Writes nothing if an exception cut the work short.
    ~cMemoryFile();

    cMemoryFile(const cMemoryFile&) = delete;
    cMemoryFile& operator=(const cMemoryFile&) = delete;

    /// Has nothing to read in write mode.
    cByteReader& GetReader() { return m_Reader; }

    /// What it is given goes nowhere in read mode.
    cByteWriter& GetWriter() { return m_Writer; }

    /// Starts reading, or writing, afresh.
    void Rewind();

    /// In write mode, replaces the file by what was written. Only the first call does anything.
    void Close();

private:
    cByteBuffer m_Buffer;
    cByteReader m_Reader;
    cByteWriter m_Writer;
    bool m_IsUnsaved;
    int m_ExceptionsAtStart;
};

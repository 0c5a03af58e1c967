#include "COMMON/System/MemoryFile.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"

#include <exception>

cMemoryFile::cMemoryFile(const CString& fileName, eMode mode)
    : m_Buffer(mode == READ ? cFile::LoadWhole(fileName) : cByteBuffer()),
      m_Reader(m_Buffer, fileName),
      m_IsUnsaved(mode == WRITE),
      m_ExceptionsAtStart(std::uncaught_exceptions())
{
}

cMemoryFile::~cMemoryFile()
{
    if (std::uncaught_exceptions() > m_ExceptionsAtStart)
        return;

    try
    {
        Close();
    }
    catch (const cFileException& error)
    {
        ReleaseLog.WriteLine(error.GetText());
    }
}

void cMemoryFile::Rewind()
{
    m_Reader.Seek(0);
    m_Writer = {};
}

void cMemoryFile::Close()
{
    if (std::exchange(m_IsUnsaved, false))
        cFile::SaveWhole(m_Reader.GetSourceName(), m_Writer.GetBytes());
}

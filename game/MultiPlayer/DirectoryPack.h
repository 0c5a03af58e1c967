#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstddef>
#include <span>
#include <vector>

/// The files of one directory as one block of bytes, in which the host of a network game sends its level to the
/// clients. The block is a run of entries without header or padding: a file's name with its extension and a zero
/// byte, its length as a 32-bit little-endian number, then its bytes.
///
/// A block comes from another machine, so unpacking checks it whole before it writes anything: a name that is
/// empty, ".", "..", absolute, with a drive or longer than a file system takes, an entry that runs past the end, more
/// than MAX_FILES entries or more than MAX_SIZE bytes throw a cException, and no file is written. A name with
/// directories writes only its last part, into the target directory.
class cDirectoryPack
{
public:
    static constexpr size_t MAX_SIZE = 1024 * 1024;
    static constexpr size_t MAX_FILES = 256;

    /// Files of that extension, in any case and without its dot, are left out of a pack.
    explicit cDirectoryPack(CString excludedExtension = {});

    /// Whether the name is one that unpacking writes as it stands: a file of the directory itself.
    static bool IsPlainFileName(const CString& name);

    /// Replaces the block by the directory's files, in the order of their names; subdirectories are left out. A
    /// directory whose files do not fit in MAX_SIZE throws cException.
    void PackDirectory(const CString& directory);

    /// Writes every entry as a file of the directory, replacing one of the same name.
    void UnpackToDirectory(const CString& directory) const;

    std::span<const std::byte> GetData() const { return m_Data; }
    size_t GetSize() const { return m_Data.size(); }

    /// The block's new size; what it holds beyond the old one is zero. More than MAX_SIZE throws cException.
    void SetSize(size_t size);

    /// Copies as many bytes as the block holds.
    void SetData(std::span<const std::byte> bytes);

    /// The block as one zlib stream at the highest level, as it travels. A failure of zlib throws cException.
    std::vector<std::byte> Compress() const;

    /// Replaces the block by the stream's content. A stream that is damaged, or whose content exceeds MAX_SIZE,
    /// throws cException and leaves the block empty.
    void Decompress(std::span<const std::byte> stream);

private:
    struct cEntry
    {
        CString m_Name;
        std::span<const std::byte> m_Bytes;
    };

    /// Every entry of the block, checked.
    std::vector<cEntry> ReadEntries() const;

    CString m_ExcludedExtension;
    std::vector<std::byte> m_Data;
};

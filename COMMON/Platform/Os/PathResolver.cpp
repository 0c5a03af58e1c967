#include "COMMON/Platform/Os/PathResolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace fs = std::filesystem;

namespace Os
{
namespace
{
/// File systems stamp changes coarsely, so a listing this young may miss a change with the same stamp.
constexpr std::chrono::seconds STAMP_GRAIN(2);

std::string FoldCase(std::string name)
{
    for (char& c : name)
    {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return name;
}

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

/// The entries of the directories that were searched, by case-folded name.
class cListingCache
{
public:
    std::optional<std::string> FindIgnoringCase(const fs::path& directory, const std::string& name)
    {
        std::error_code error;
        const fs::file_time_type changed = fs::last_write_time(directory, error);
        const fs::path key = error ? fs::path() : fs::absolute(directory, error);
        if (error)
            return std::nullopt;

        const std::scoped_lock lock(m_Mutex);
        cListing& listing = m_Listings[key.native()];
        if (listing.m_ValidFor != changed)
            listing = List(directory, changed);

        const auto found = listing.m_Names.find(FoldCase(name));
        return found != listing.m_Names.end() ? std::optional(found->second) : std::nullopt;
    }

    void Clear()
    {
        const std::scoped_lock lock(m_Mutex);
        m_Listings.clear();
    }

private:
    struct cListing
    {
        std::unordered_map<std::string, std::string> m_Names;
        std::optional<fs::file_time_type> m_ValidFor;
    };

    static cListing List(const fs::path& directory, fs::file_time_type changed)
    {
        cListing listing;
        if (fs::file_time_type::clock::now() - changed > STAMP_GRAIN)
            listing.m_ValidFor = changed;

        std::error_code error;
        for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error))
        {
            const std::string name = entry->path().filename();
            std::string& kept = listing.m_Names.try_emplace(FoldCase(name), name).first->second;
            kept = std::min(kept, name);
        }
        return listing;
    }

    std::mutex m_Mutex;
    std::map<std::string, cListing> m_Listings;
};

cListingCache& Cache()
{
    // Never destroyed: exit handlers still open files.
    static cListingCache& cache = *new cListingCache;
    return cache;
}
} // namespace

fs::path ResolvePath(std::string_view name)
{
    std::string spelled(name);
    std::ranges::replace(spelled, '\\', '/');
    fs::path wanted = std::move(spelled);
    if (Exists(wanted))
        return wanted;

    fs::path resolved;
    for (const fs::path& component : wanted)
    {
        if (Exists(resolved / component))
            resolved /= component;
        else
            resolved /= Cache().FindIgnoringCase(resolved.empty() ? "." : resolved, component).value_or(component);
    }
    return resolved;
}

void ForgetResolvedPaths()
{
    Cache().Clear();
}
} // namespace Os

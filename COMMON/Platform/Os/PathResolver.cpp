#include "COMMON/Platform/Os/PathResolver.h"

#include "COMMON/Platform/Os/Directories.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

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

/// The names of a path's components, case-folded, without "." and the empty name that a closing slash leaves.
std::vector<std::string> FoldedComponents(const fs::path& path)
{
    std::vector<std::string> components;
    for (const fs::path& component : path)
        if (!component.empty() && component != ".")
            components.push_back(FoldCase(component.string()));
    return components;
}

bool StartsWith(const std::vector<std::string>& components, const std::vector<std::string>& prefix)
{
    return components.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), components.begin());
}

/// The name with forward slashes.
fs::path Spelled(std::string_view name)
{
    std::string spelled(name);
    std::ranges::replace(spelled, '\\', '/');
    return spelled;
}

/// The directories that ServeFromRuntimeDirectory moved.
class cServedDirectories
{
public:
    void Serve(std::string_view directory, std::string folder)
    {
        std::vector<std::string> components = FoldedComponents(Spelled(directory).lexically_normal());
        const std::scoped_lock lock(m_Mutex);
        std::erase_if(m_Served, [&](const cServed& served) { return served.m_Components == components; });
        m_Served.push_back({std::move(components), std::move(folder)});
    }

    struct cFound
    {
        fs::path m_Path;
        bool m_IsServed; ///< Below the runtime directory; else a name that only passed through a served one.
    };

    /// Where a relative name is served from, or the name to go on with when it leaves a served directory through
    /// "..", which the served directory need not exist to do; nothing for any other.
    std::optional<cFound> Find(const fs::path& wanted)
    {
        if (wanted.is_absolute())
            return std::nullopt;
        const std::scoped_lock lock(m_Mutex);
        if (m_Served.empty())
            return std::nullopt;
        const std::vector<std::string> spelled = FoldedComponents(wanted);
        // Most names lie elsewhere, and this is all that they cost.
        if (spelled.empty() || std::ranges::none_of(m_Served, [&](const cServed& served) {
                return !served.m_Components.empty() && served.m_Components.front() == spelled.front();
            }))
            return std::nullopt;
        const fs::path normal = wanted.lexically_normal();
        const std::vector<std::string> components = FoldedComponents(normal);
        for (const cServed& served : m_Served)
        {
            if (StartsWith(components, served.m_Components))
            {
                fs::path place = RuntimeDirectory() / served.m_Folder;
                auto rest = normal.begin();
                for (size_t skipped = 0; skipped < served.m_Components.size(); ++rest)
                    skipped += !rest->empty() && *rest != "." ? 1 : 0;
                for (; rest != normal.end(); ++rest)
                    place /= *rest;
                return cFound{std::move(place), true};
            }
            if (StartsWith(spelled, served.m_Components))
                return cFound{normal, false};
        }
        return std::nullopt;
    }

private:
    struct cServed
    {
        std::vector<std::string> m_Components;
        std::string m_Folder;
    };

    std::mutex m_Mutex;
    std::vector<cServed> m_Served;
};

cServedDirectories& Served()
{
    static cServedDirectories& served = *new cServedDirectories;
    return served;
}
} // namespace

fs::path ResolvePath(std::string_view name)
{
    fs::path wanted = Spelled(name);
    if (std::optional<cServedDirectories::cFound> served = Served().Find(wanted))
        wanted = std::move(served->m_Path);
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

void ServeFromRuntimeDirectory(std::string_view directory, std::string folder)
{
    Served().Serve(directory, std::move(folder));
}

bool IsServedFromRuntimeDirectory(std::string_view name)
{
    const std::optional<cServedDirectories::cFound> served = Served().Find(Spelled(name));
    return served && served->m_IsServed;
}

void ForgetResolvedPaths()
{
    Cache().Clear();
}
} // namespace Os

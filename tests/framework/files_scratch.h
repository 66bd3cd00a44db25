#pragma once

// A scratch folder for the file tests, removed with everything in it. Paths
// are bytes, so names that are not valid UTF-8 work here as anywhere.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <cstdlib>

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-files-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes `bytes` to the file at `relative`, making its folders; returns its path.
    std::string write(const std::string& relative, const std::string& bytes) const
    {
        const std::string target = *this / relative;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }
    std::string makeFolder(const std::string& relative) const
    {
        const std::string target = *this / relative;
        std::filesystem::create_directories(target);
        return target;
    }

    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder at `relative` (to see that no temporary file stayed).
    std::size_t entryCount(const std::string& relative = "") const
    {
        const auto folder = relative.empty() ? m_path : *this / relative;
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                         std::filesystem::directory_iterator()));
    }

private:
    std::string m_path;
};

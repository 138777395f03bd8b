/*
 * Gives tests the paths fixed when they were built and small file helpers. A temporary folder
 * starts with makeTempDir and ends with removeTree. Failures are not thrown by the existence check
 * or the removal, and an unopened file reads as an empty string.
 */
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <stdlib.h>

namespace swtest {

std::string dataFile(const std::string& name)
{
    return std::string(SCENEWRIGHT_DATA_DIR) + "/" + name;
}

std::string binaryDir()
{
    return SCENEWRIGHT_BINARY_DIR;
}

std::string executable()
{
    return SCENEWRIGHT_EXECUTABLE;
}

std::string probe()
{
    return SCENEWRIGHT_PROBE;
}

std::string moduleDir()
{
    return SCENEWRIGHT_MODULE_DIR;
}

std::string makeTempDir(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer; a failure becomes an empty path, which removeTree skips.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void removeTree(const std::string& path)
{
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool fileExists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

} // namespace swtest

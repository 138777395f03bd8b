// Every fuzz target's entry fed the inputs kept under regressions/<target>/
// (each one a fault a fuzzer found and the product has since mended) and the
// seeds of its corpus. An entry that meets a fault again ends this process
// with the sanitizer's or its own report, which fails the test; a modal
// dialog it opens fails the input too (the fuzzer answers those).
#include "FuzzEntries.h"
#include "FuzzSeeds.h"

#include <gtest/gtest.h>

#include <osg/Notify>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::map<std::string, swfuzz::Entry>& entries()
{
    static const std::map<std::string, swfuzz::Entry> table{
        {"settings", swfuzz::settingsFile},
        {"viewpoints", swfuzz::viewpointFile},
        {"camera_config", swfuzz::cameraConfig},
        {"camera_config_plugin", swfuzz::cameraConfigPlugin},
        {"display_settings", swfuzz::displaySettings},
        {"animation_path", swfuzz::animationPath},
        {"init_ini", swfuzz::initFile},
        {"matrix_dialog", swfuzz::matrixDialog},
        {"value_rows", swfuzz::valueRows},
        {"dialog_fields", swfuzz::dialogFields},
    };
    return table;
}

/** The files of a folder, sorted; none when it does not exist. */
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(folder + "/" + entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void feed(swfuzz::Entry entry, const std::string& bytes)
{
    swfuzz::DialogsRefused dialogs;
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    EXPECT_EQ(dialogs.seen(), "") << "a modal dialog stops the user at every such input";
}

class FuzzRegression : public testing::TestWithParam<std::string>
{
protected:
    void SetUp() override { osg::setNotifyLevel(osg::FATAL); }
    void TearDown() override { osg::setNotifyLevel(osg::NOTICE); }
};

} // namespace

TEST(FuzzRegressionTable, EveryTargetHasAnEntry)
{
    for (const std::string& name : swfuzz::targetNames())
        EXPECT_EQ(entries().count(name), 1u) << name;
    EXPECT_EQ(entries().size(), swfuzz::targetNames().size());
}

TEST_P(FuzzRegression, KeptInputsAndSeedsPass)
{
    swfuzz::Entry entry = entries().at(GetParam());
    std::vector<std::string> kept = filesIn(std::string(SWFUZZ_REGRESSIONS_DIR) + "/" + GetParam());
    for (const std::string& path : kept)
    {
        SCOPED_TRACE(path);
        feed(entry, bytesOf(path));
    }
    std::vector<swfuzz::Seed> seeds = swfuzz::seedsFor(GetParam(), SWFUZZ_SOURCE_DIR);
    EXPECT_FALSE(seeds.empty());
    for (const swfuzz::Seed& seed : seeds)
    {
        SCOPED_TRACE(seed.name);
        EXPECT_FALSE(seed.bytes.empty());
        feed(entry, seed.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, testing::ValuesIn(swfuzz::targetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

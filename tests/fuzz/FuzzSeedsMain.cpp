// Writes every target's seeds: fuzz_seeds SOURCE_DIR OUT_DIR makes
// OUT_DIR/<target>/<seed> for each target.
#include "FuzzSeeds.h"

#include <osg/Notify>

#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

// Exits with 2 on wrong usage and 1 at the first seed without bytes; seeds written before that
// stay on disk.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    wxInitializer toolkit; // the configuration class needs wx's base
    osg::setNotifyLevel(osg::WARN);
    std::string out = argv[2];
    // Makes only the last folder of the path, so its parent must exist. A folder already there is
    // fine, and a second run overwrites the seeds of the same names.
    mkdir(out.c_str(), 0755);
    for (const std::string& target : swfuzz::targetNames())
    {
        std::string folder = out + "/" + target;
        mkdir(folder.c_str(), 0755);
        for (const swfuzz::Seed& seed : swfuzz::seedsFor(target, argv[1]))
        {
            // A failed writer or an unreadable example file ends up here.
            if (seed.bytes.empty())
            {
                std::fprintf(stderr, "fuzz_seeds: no seed %s for %s\n", seed.name.c_str(), target.c_str());
                return 1;
            }
            std::ofstream file((folder + "/" + seed.name).c_str(), std::ios::binary | std::ios::trunc);
            file << seed.bytes;
        }
    }
    return 0;
}

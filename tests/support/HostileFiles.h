#pragma once

#include <string>
#include <vector>

namespace swtest {

/** A file an editor may be given that it did not write. */
struct HostileFile
{
    /** The file (or folder) to open. */
    std::string path;
    /** Whether the editor shows a scene from it (its title then names the
     *  file); written by hand for each case. */
    bool shown;
};

/** Skinned models made with osgAnimation and saved as ".osgt" into `folder`:
 *  "rig-good.osgt" (a sound rig whose skinning must stay on) and rigs that
 *  OSG 3.6's software skinning crashes on or cannot skin: influences naming
 *  a bone the skeleton lacks, a skeleton without bones, no influences, an
 *  influence on a vertex the geometry lacks, no source geometry. */
std::vector<HostileFile> writeRigFiles(const std::string& folder);

/** A scene of `depth` groups each holding the next, a box at the bottom. */
void writeDeepChain(const std::string& path, unsigned int depth);

/** Every hostile case in `folder`: the rigs, truncated copies of the sample
 *  scenes (text and binary) at several cut points, random bytes under each
 *  scene extension, an unclosed block, chains 5,000 and 20,000 groups deep,
 *  a scene that contains itself, an empty file, a folder named like a
 *  scene, a file without read permission, a name with spaces and non-ASCII
 *  letters, and a sample scene whose image is missing, random or cut short. */
std::vector<HostileFile> writeHostileFiles(const std::string& folder);

/** The unreadable file of writeHostileFiles (mode 000): only a process
 *  without root's rights is refused it. */
std::string unreadableFileName();

} // namespace swtest

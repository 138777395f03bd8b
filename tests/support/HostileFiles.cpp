/*
 * Fills a folder with damaged, odd and extreme scene files and returns their paths, each with a
 * flag saying whether a scene is expected to show. writeHostileFiles() starts from the list of
 * writeRigFiles() and adds cut samples, noise, deep nesting, a cycle, file system oddities and bad
 * textures, with the small helpers doing the building and writing. The folder has to exist
 * already, since only subfolders are created here.
 */
#include "support/HostileFiles.h"

#include "support/TestPaths.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/ShapeDrawable>
#include <osgAnimation/Bone>
#include <osgAnimation/RigGeometry>
#include <osgAnimation/Skeleton>
#include <osgAnimation/UpdateBone>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include <fstream>
#include <sys/stat.h>

namespace swtest {

namespace {

enum RigFault
{
    // The control case: built the same way as the others, with nothing broken.
    SOUND,
    MISSING_BONE,
    NO_BONES,
    NO_INFLUENCES,
    BAD_INDEX,
    NO_SOURCE
};

/** A skeleton with a bone "root" (none for NO_BONES) and a triangle skinned
 *  to it, broken as `fault` says. */
osg::ref_ptr<osg::Node> rig(RigFault fault)
{
    osg::ref_ptr<osgAnimation::Skeleton> skeleton = new osgAnimation::Skeleton;
    // The node that gets the skinned geode: the bone, or the skeleton itself for NO_BONES. In that
    // case the influence below still names "root", which no bone then answers to.
    osg::ref_ptr<osg::Group> holder = skeleton;
    if (fault != NO_BONES)
    {
        osg::ref_ptr<osgAnimation::Bone> bone = new osgAnimation::Bone("root");
        bone->setUpdateCallback(new osgAnimation::UpdateBone("root"));
        skeleton->addChild(bone.get());
        holder = bone;
    }

    osg::ref_ptr<osg::Geometry> source = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->push_back(osg::Vec3(0.0f, 0.0f, 0.0f));
    vertices->push_back(osg::Vec3(1.0f, 0.0f, 0.0f));
    vertices->push_back(osg::Vec3(0.0f, 0.0f, 1.0f));
    source->setVertexArray(vertices.get());
    source->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));

    osg::ref_ptr<osgAnimation::RigGeometry> skinned = new osgAnimation::RigGeometry;
    skinned->setName("skin");
    if (fault != NO_SOURCE)
        skinned->setSourceGeometry(source.get());
    // an empty map is not written: it reads back as no map at all
    osg::ref_ptr<osgAnimation::VertexInfluenceMap> influences = new osgAnimation::VertexInfluenceMap;
    if (fault != NO_INFLUENCES)
    {
        std::string bone = fault == MISSING_BONE ? "nobone" : "root";
        osgAnimation::VertexInfluence& influence = (*influences)[bone];
        influence.setName(bone);
        // The triangle has vertices 0 to 2. BAD_INDEX yields 0, 1 and 77, so only the last index
        // points past the vertex array.
        for (unsigned int i = 0; i < 3; ++i)
            influence.push_back(osgAnimation::VertexIndexWeight(fault == BAD_INDEX && i == 2 ? 77u : i, 1.0f));
    }
    skinned->setInfluenceMap(influences.get());

    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(skinned.get());
    holder->addChild(geode.get());
    return skeleton;
}

/** Bytes that do not change from run to run. */
std::string noise(std::size_t size, unsigned int seed)
{
    std::string bytes(size, '\0');
    unsigned int state = seed;
    for (char& byte : bytes)
    {
        // Unsigned arithmetic wraps by definition, so a seed gives the same bytes each time. Seed
        // 1 makes the state 1103527590; shifted by 16 that is 16838, whose low byte, 198, is the
        // first one stored.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

void writeTruncated(const std::string& from, const std::string& to, double fraction)
{
    std::string content = readFile(from);
    // The length is rounded down: 1001 bytes at a fraction of 0.5 leave 500.
    writeFile(to, content.substr(0, static_cast<std::size_t>(static_cast<double>(content.size()) * fraction)));
}

} // namespace

std::vector<HostileFile> writeRigFiles(const std::string& folder)
{
    struct Case
    {
        RigFault fault;
        const char* name;
    };
    const Case cases[] = {{SOUND, "rig-good.osgt"},          {MISSING_BONE, "rig-missing-bone.osgt"},
                          {NO_BONES, "rig-no-bones.osgt"},    {NO_INFLUENCES, "rig-no-influences.osgt"},
                          {BAD_INDEX, "rig-bad-index.osgt"},  {NO_SOURCE, "rig-no-source.osgt"}};
    std::vector<HostileFile> files;
    for (const Case& c : cases)
    {
        std::string path = folder + "/" + c.name;
        // The temporary ref_ptr from rig() keeps the scene alive until the write returns. A rig
        // that cannot be written is left out, so the list can hold fewer than six. The broken rigs
        // carry true as well: the skin is at fault, but a scene is still expected.
        if (osgDB::writeNodeFile(*rig(c.fault), path))
            files.push_back({path, true});
    }
    return files;
}

void writeDeepChain(const std::string& path, unsigned int depth)
{
    // written by hand: OSG's own writer recurses as deep as the chain
    std::ofstream out(path, std::ios::trunc);
    // Depth 2 writes two nested groups of one child each, a geode with a box in the inner one, and
    // two closing braces. Both loops must run equally often for the braces to balance.
    for (unsigned int i = 0; i < depth; ++i)
        out << "Group {\nnum_children 1\n";
    out << "Geode {\nnum_drawables 1\nShapeDrawable {\nBox {\nCenter 0 0 0\nHalfLengths 1 1 1\n}\n}\n}\n";
    for (unsigned int i = 0; i < depth; ++i)
        out << "}\n";
}

std::string unreadableFileName()
{
    // Kept in one place so that a test can pick this file out of the list by the same name
    // writeHostileFiles() gives it.
    return "unreadable.osg";
}

std::vector<HostileFile> writeHostileFiles(const std::string& folder)
{
    std::vector<HostileFile> files = writeRigFiles(folder);

    // the sample scenes cut short; whether what is left is a scene is the
    // reader's call, fixed for a fixed input
    struct Cut
    {
        const char* sample;
        double fraction;
        bool shown;
    };
    // The flag follows the format here, not the fraction: the .osg cuts are expected to show even
    // at 0.1, the .osgt cuts not even at 0.9.
    const Cut cuts[] = {
        {"cessna.osg", 0.1, true},     {"cessna.osg", 0.5, true},     {"cessna.osg", 0.9, true},
        {"cow.osg", 0.1, true},        {"cow.osg", 0.5, true},        {"cow.osg", 0.9, true},
        {"dumptruck.osg", 0.1, true},  {"dumptruck.osg", 0.5, true},  {"dumptruck.osg", 0.9, true},
        {"glider.osg", 0.1, true},     {"glider.osg", 0.5, true},     {"glider.osg", 0.9, true},
        {"spaceship.osgt", 0.1, false}, {"spaceship.osgt", 0.5, false}, {"spaceship.osgt", 0.9, false},
    };
    for (const Cut& cut : cuts)
    {
        // The fraction goes in front, as in "cut50-cow.osg", so the extension by which OSG picks a
        // reader stays at the end.
        std::string name = std::string("cut") + std::to_string(static_cast<int>(cut.fraction * 100)) + "-" + cut.sample;
        writeTruncated(dataFile(cut.sample), folder + "/" + name, cut.fraction);
        files.push_back({folder + "/" + name, cut.shown});
    }

    // the binary formats, whose readers trust sizes they read
    osg::ref_ptr<osg::Node> cow = osgDB::readRefNodeFile(dataFile("cow.osg"));
    struct BinaryCut
    {
        const char* extension;
        double fraction;
        bool shown;
    };
    const BinaryCut binaryCuts[] = {{"ive", 0.5, false}, {"ive", 0.9, false}, {"osgb", 0.5, false}, {"osgb", 0.9, false}};
    for (const BinaryCut& cut : binaryCuts)
    {
        std::string whole = folder + "/whole." + cut.extension;
        // Without the cow, or without a writer for the format, the case is skipped and the list is
        // shorter.
        if (!cow.valid() || !osgDB::writeNodeFile(*cow, whole))
            continue;
        std::string name = std::string("cut") + std::to_string(static_cast<int>(cut.fraction * 100)) + "-cow." +
                           cut.extension;
        writeTruncated(whole, folder + "/" + name, cut.fraction);
        // The complete file was only the source of the cut and is not one of the cases.
        std::remove(whole.c_str());
        files.push_back({folder + "/" + name, cut.shown});
    }

    unsigned int seed = 1;
    for (const char* extension : {"osg", "osgt", "ive", "osgb"})
    {
        std::string path = folder + "/random." + extension;
        // The seeds run from 1 to 4, so each extension gets different noise of the same size.
        writeFile(path, noise(65536, seed++));
        files.push_back({path, false});
    }

    // Both braces stay open and the one drawable announced never comes, yet a scene is expected
    // from what was read.
    writeFile(folder + "/unclosed.osg", "Group {\n  name \"open\"\n  num_children 1\n  Geode {\n    num_drawables 1\n");
    files.push_back({folder + "/unclosed.osg", true});

    writeDeepChain(folder + "/deep5000.osg", 5000);
    files.push_back({folder + "/deep5000.osg", true});
    // The same chain four times as deep: 5000 levels are expected to show, 20000 to be turned
    // down.
    writeDeepChain(folder + "/deep20000.osg", 20000);
    files.push_back({folder + "/deep20000.osg", false});

    // formats with shared objects can name an ancestor as a child
    writeFile(folder + "/loop.osgt", "#Ascii Scene\n#Version 161\n#Generator OpenSceneGraph 3.6.5\n\n"
                                     "osg::Group {\n  UniqueID 1\n  Name \"outer\"\n  Children 1 {\n"
                                     "    osg::Group {\n      UniqueID 2\n      Name \"inner\"\n      Children 1 {\n"
                                     "        osg::Group {\n          UniqueID 1\n        }\n      }\n    }\n  }\n}\n");
    // The innermost group repeats UniqueID 1, the outer group's, so outer holds inner and inner
    // holds outer. A plain walk down the children would never end.
    files.push_back({folder + "/loop.osgt", false});

    writeFile(folder + "/empty.osg", "");
    files.push_back({folder + "/empty.osg", false});

    // A directory with a scene's extension: the name passes, but there is no file to read.
    mkdir((folder + "/folder.osg").c_str(), 0755);
    files.push_back({folder + "/folder.osg", false});

    std::string unreadable = folder + "/" + unreadableFileName();
    writeFile(unreadable, readFile(dataFile("glider.osg")));
    // The content is a good scene, so only the mode stands in the way. Root reads it regardless;
    // the flag is meant for a program run as an ordinary user, as AppProcess::startUnprivileged()
    // does.
    chmod(unreadable.c_str(), 0);
    files.push_back({unreadable, false});

    // The literal is split before the "d" because a hex escape takes in every hex digit that
    // follows, and "d" is one.
    std::string spaced = folder + "/a scene with spaces and " "\xC3\xBC\xC3\xB1\xC3\xAF\xC3\xA7\xC3\xB6" "d\xC3\xA9.osg";
    writeFile(spaced, readFile(dataFile("glider.osg")));
    files.push_back({spaced, true});

    // cow.osg names "Images/reflect.rgb": missing, random bytes, cut short
    std::string image = readFile(dataFile("Images/reflect.rgb"));
    struct ImageCase
    {
        const char* folder;
        std::string content;
        bool present;
    };
    // The random image is as long as the real one, so it differs in content, not in size.
    const ImageCase images[] = {{"image-missing", std::string(), false},
                                {"image-random", noise(image.size(), 7), true},
                                {"image-cut", image.substr(0, image.size() / 2), true}};
    for (const ImageCase& c : images)
    {
        std::string sub = folder + "/" + c.folder;
        mkdir(sub.c_str(), 0755);
        // Each case has a folder of its own, so the three copies of cow.osg do not share an
        // "Images" folder.
        writeFile(sub + "/cow.osg", readFile(dataFile("cow.osg")));
        if (c.present)
        {
            mkdir((sub + "/Images").c_str(), 0755);
            writeFile(sub + "/Images/reflect.rgb", c.content);
        }
        // A bad or absent texture is not expected to keep the model from showing.
        files.push_back({sub + "/cow.osg", true});
    }
    return files;
}

} // namespace swtest

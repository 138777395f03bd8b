#pragma once

// Reading and writing the keyword lines of the managers' settings blocks.
// Every reader takes its entry only when the keyword and all its values are
// there and sane (finite numbers, known words); otherwise it consumes nothing
// and the block loop skips the field, so a damaged line keeps the previous
// value and the rest of the block still loads.

#include <osg/Quat>
#include <osg/Vec3d>
#include <osg/Vec4>
#include <osgDB/Input>
#include <osgDB/Output>

#include <string>

namespace zel {
namespace settings {

/** Enters "name {" when the input stands at it; `entry` keeps the depth. */
bool enterBlock(osgDB::Input& input, const char* name, int& entry);
/** True while the input is inside the block entered at `entry`. */
bool inBlock(osgDB::Input& input, int entry);
/** Skips what is left of the block, its closing brace included. */
void leaveBlock(osgDB::Input& input, int entry);
/** Skips the current field, or the whole block it opens. */
void skipEntry(osgDB::Input& input);

bool readBool(osgDB::Input& input, const char* keyword, bool& value);
bool readInt(osgDB::Input& input, const char* keyword, int& value);
bool readDouble(osgDB::Input& input, const char* keyword, double& value);
bool readFloat(osgDB::Input& input, const char* keyword, float& value);
bool readVec3(osgDB::Input& input, const char* keyword, osg::Vec3d& value);
bool readVec4(osgDB::Input& input, const char* keyword, osg::Vec4& value);
bool readQuat(osgDB::Input& input, const char* keyword, osg::Quat& value);
/** A quoted string or a single word. */
bool readString(osgDB::Input& input, const char* keyword, std::string& value);
/** One of the words; `index` becomes its position in the list. */
bool readChoice(osgDB::Input& input, const char* keyword, const char* const* words, int count, int& index);

void beginBlock(osgDB::Output& output, const char* name);
void endBlock(osgDB::Output& output);
void writeBool(osgDB::Output& output, const char* keyword, bool value);
void writeInt(osgDB::Output& output, const char* keyword, int value);
void writeDouble(osgDB::Output& output, const char* keyword, double value);
void writeVec3(osgDB::Output& output, const char* keyword, const osg::Vec3d& value);
void writeVec4(osgDB::Output& output, const char* keyword, const osg::Vec4& value);
void writeQuat(osgDB::Output& output, const char* keyword, const osg::Quat& value);
void writeString(osgDB::Output& output, const char* keyword, const std::string& value);
void writeWord(osgDB::Output& output, const char* keyword, const char* word);

/** GL_FILL, GL_LINE, GL_POINT as the words FILL, LINE, POINT. */
const char* polygonModeWord(unsigned int mode);
bool readPolygonMode(osgDB::Input& input, const char* keyword, unsigned int& mode);

} // namespace settings
} // namespace zel

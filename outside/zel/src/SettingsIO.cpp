/*
 * Reads and writes single "keyword value" lines and the braces of the blocks around them. A caller
 * enters a block, tries one reader after another while it is inside, skips what none of them took,
 * and then leaves the block. The readers look ahead by field index and advance the input only
 * after the whole entry has been accepted, which is what lets them be chained. The writers produce
 * the forms that the readers accept, with numbers in the classic locale on both sides.
 */
#include "SettingsIO.h"

#include <osg/PolygonMode>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

namespace zel {
namespace settings {

namespace {

bool atKeyword(osgDB::Input& input, const char* keyword)
{
    return !input.eof() && input[0].matchWord(keyword);
}

/** The number in field `i`, when the field is one and is finite. */
bool number(osgDB::Input& input, int i, double& value)
{
    osgDB::Field& field = input[i];
    if (!field.isFloat())
        return false;
    // exact and independent of the program's locale
    std::istringstream text(field.getStr());
    text.imbue(std::locale::classic());
    if (!(text >> value))
        return false;
    // The float limit holds for doubles too, so the narrowing in readFloat and readVec4 cannot
    // overflow: 1e39 is refused although a double can hold it.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// Field 0 is the keyword, so value i stands in field i + 1. A failure at a later field leaves the
// earlier values already overwritten, which is why the vector readers pass a local array.
bool numbers(osgDB::Input& input, const char* keyword, int count, double* values)
{
    if (!atKeyword(input, keyword))
        return false;
    for (int i = 0; i < count; ++i)
        if (!number(input, i + 1, values[i]))
            return false;
    // Steps over the keyword and its values together, four fields for a Vec3.
    input += count + 1;
    return true;
}

} // namespace

bool enterBlock(osgDB::Input& input, const char* name, int& entry)
{
    if (input.eof() || !input[0].matchWord(name) || !input[1].isOpenBracket())
        return false;
    // The depth is taken at the name, outside the brace. For a top-level block it is 0, the
    // entries inside have at least 1, and the closing brace has 0 again, which ends inBlock.
    entry = input[0].getNoNestedBrackets();
    input += 2;
    return true;
}

bool inBlock(osgDB::Input& input, int entry)
{
    return !input.eof() && input[0].getNoNestedBrackets() > entry;
}

// Expects a block entered with the same `entry`. Nested blocks are skipped whole, so the loop
// stops at this block's own closing brace or at the end of the input.
void leaveBlock(osgDB::Input& input, int entry)
{
    while (inBlock(input, entry))
        skipEntry(input);
    if (!input.eof())
        ++input; // the closing brace
}

// A refused line goes field by field: for "Near abc" the first call passes the keyword and the
// next one passes abc, unless a reader takes it as a keyword.
void skipEntry(osgDB::Input& input)
{
    if (!input.eof())
        input.advanceOverCurrentFieldOrBlock();
}

bool readBool(osgDB::Input& input, const char* keyword, bool& value)
{
    if (!atKeyword(input, keyword))
        return false;
    // A quoted "TRUE" is refused; only the bare words count, and their case matters.
    const char* word = input[1].isValid() && !input[1].isQuotedString() ? input[1].getStr() : nullptr;
    auto is = [word](const char* text) { return word && std::strcmp(word, text) == 0; };
    if (is("TRUE") || is("ON") || is("1"))
        value = true;
    else if (is("FALSE") || is("OFF") || is("0"))
        value = false;
    else
        return false;
    input += 2;
    return true;
}

bool readInt(osgDB::Input& input, const char* keyword, int& value)
{
    double read = 0.0;
    // The magnitude is checked before the cast, because converting a double outside the range of
    // int is undefined.
    if (!atKeyword(input, keyword) || !input[1].isInt() || !number(input, 1, read) ||
        std::fabs(read) > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(read);
    input += 2;
    return true;
}

bool readDouble(osgDB::Input& input, const char* keyword, double& value)
{
    return numbers(input, keyword, 1, &value);
}

bool readFloat(osgDB::Input& input, const char* keyword, float& value)
{
    double read = 0.0;
    if (!numbers(input, keyword, 1, &read))
        return false;
    value = static_cast<float>(read);
    return true;
}

bool readVec3(osgDB::Input& input, const char* keyword, osg::Vec3d& value)
{
    double v[3];
    if (!numbers(input, keyword, 3, v))
        return false;
    value.set(v[0], v[1], v[2]);
    return true;
}

bool readVec4(osgDB::Input& input, const char* keyword, osg::Vec4& value)
{
    double v[4];
    if (!numbers(input, keyword, 4, v))
        return false;
    value.set(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
              static_cast<float>(v[3]));
    return true;
}

bool readQuat(osgDB::Input& input, const char* keyword, osg::Quat& value)
{
    double v[4];
    if (!numbers(input, keyword, 4, v))
        return false;
    // Scales the quaternion to unit length, so 0 0 0 2 becomes 0 0 0 1. One of nearly zero length
    // names no rotation and is refused before the division.
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    if (!(length > 1e-12))
        return false;
    if (std::fabs(length - 1.0) < 1e-9)
        length = 1.0; // written unit quaternions come back exactly
    value.set(v[0] / length, v[1] / length, v[2] / length, v[3] / length);
    return true;
}

bool readString(osgDB::Input& input, const char* keyword, std::string& value)
{
    // Braces are refused as values, so a keyword without its string cannot swallow the end of the
    // block.
    if (!atKeyword(input, keyword) || input[1].isOpenBracket() || input[1].isCloseBracket() ||
        !(input[1].isString() || input[1].isWord()))
        return false;
    value = input[1].getStr();
    input += 2;
    return true;
}

// `index` changes only on a match, so the caller's default survives an unknown word.
bool readChoice(osgDB::Input& input, const char* keyword, const char* const* words, int count, int& index)
{
    if (!atKeyword(input, keyword))
        return false;
    for (int i = 0; i < count; ++i)
        if (input[1].matchWord(words[i]))
        {
            index = i;
            input += 2;
            return true;
        }
    return false;
}

void beginBlock(osgDB::Output& output, const char* name)
{
    output.writeBeginObject(name);
    output.moveIn();
}

void endBlock(osgDB::Output& output)
{
    // The indent goes back first, so the closing brace lines up with the block's name.
    output.moveOut();
    output.writeEndObject();
}

void writeBool(osgDB::Output& output, const char* keyword, bool value)
{
    output.indent() << keyword << " " << (value ? "TRUE" : "FALSE") << std::endl;
}

void writeInt(osgDB::Output& output, const char* keyword, int value)
{
    output.indent() << keyword << " " << value << std::endl;
}

namespace {
// Seventeen significant digits bring every finite double back unchanged: 0.1 is written as
// 0.10000000000000001 and reads as the same value.
std::string text(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << value;
    return out.str();
}
} // namespace

void writeDouble(osgDB::Output& output, const char* keyword, double value)
{
    output.indent() << keyword << " " << text(value) << std::endl;
}

void writeVec3(osgDB::Output& output, const char* keyword, const osg::Vec3d& value)
{
    output.indent() << keyword << " " << text(value.x()) << " " << text(value.y()) << " " << text(value.z())
                    << std::endl;
}

void writeVec4(osgDB::Output& output, const char* keyword, const osg::Vec4& value)
{
    output.indent() << keyword << " " << text(value.x()) << " " << text(value.y()) << " " << text(value.z())
                    << " " << text(value.w()) << std::endl;
}

void writeQuat(osgDB::Output& output, const char* keyword, const osg::Quat& value)
{
    output.indent() << keyword << " " << text(value.x()) << " " << text(value.y()) << " " << text(value.z())
                    << " " << text(value.w()) << std::endl;
}

void writeString(osgDB::Output& output, const char* keyword, const std::string& value)
{
    // The quotes keep a string with spaces in one field, as readString takes just one.
    output.indent() << keyword << " " << output.wrapString(value) << std::endl;
}

// The word is written bare, so it must not contain spaces.
void writeWord(osgDB::Output& output, const char* keyword, const char* word)
{
    output.indent() << keyword << " " << word << std::endl;
}

const char* polygonModeWord(unsigned int mode)
{
    switch (mode)
    {
    case GL_LINE:
        return "LINE";
    case GL_POINT:
        return "POINT";
    default:
        return "FILL";
    }
}

bool readPolygonMode(osgDB::Input& input, const char* keyword, unsigned int& mode)
{
    // The two arrays run in parallel: LINE gives index 1 and so GL_LINE. Keep their order the same
    // when adding a mode.
    static const char* const words[] = {"FILL", "LINE", "POINT"};
    static const unsigned int modes[] = {GL_FILL, GL_LINE, GL_POINT};
    int index = 0;
    if (!readChoice(input, keyword, words, 3, index))
        return false;
    mode = modes[index];
    return true;
}

} // namespace settings
} // namespace zel

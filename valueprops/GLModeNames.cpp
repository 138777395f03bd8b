/*
 * Translates GL modes to text and back through one constant table. Both directions scan that table
 * from the front, and a mode it lacks travels as a hexadecimal number. Text made by glModeName
 * therefore reads back through glModeFromName to the same mode. Adding a row is enough to make a
 * mode known in both directions.
 */
#include "valueprops/GLModeNames.h"

namespace valueprops {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and the name pointers in it.
const std::vector<GLModeName>& knownGLModes()
{
    // the numbers are GL's own (gl.h and glext.h), written out so that the
    // list does not depend on which extension headers the build sees
    static const std::vector<GLModeName> modes = {
        {0x0BC0, "GL_ALPHA_TEST", false},
        {0x0BE2, "GL_BLEND", false},
        {0x3000, "GL_CLIP_PLANE0", false},
        {0x3001, "GL_CLIP_PLANE1", false},
        {0x3002, "GL_CLIP_PLANE2", false},
        {0x3003, "GL_CLIP_PLANE3", false},
        {0x3004, "GL_CLIP_PLANE4", false},
        {0x3005, "GL_CLIP_PLANE5", false},
        {0x0BF2, "GL_COLOR_LOGIC_OP", false},
        {0x0B57, "GL_COLOR_MATERIAL", false},
        {0x8458, "GL_COLOR_SUM", false},
        {0x0B44, "GL_CULL_FACE", false},
        {0x864F, "GL_DEPTH_CLAMP", false},
        {0x0B71, "GL_DEPTH_TEST", false},
        {0x0BD0, "GL_DITHER", false},
        {0x0B60, "GL_FOG", false},
        {0x8DB9, "GL_FRAMEBUFFER_SRGB", false},
        {0x4000, "GL_LIGHT0", false},
        {0x4001, "GL_LIGHT1", false},
        {0x4002, "GL_LIGHT2", false},
        {0x4003, "GL_LIGHT3", false},
        {0x4004, "GL_LIGHT4", false},
        {0x4005, "GL_LIGHT5", false},
        {0x4006, "GL_LIGHT6", false},
        {0x4007, "GL_LIGHT7", false},
        {0x0B50, "GL_LIGHTING", false},
        {0x0B20, "GL_LINE_SMOOTH", false},
        {0x0B24, "GL_LINE_STIPPLE", false},
        {0x809D, "GL_MULTISAMPLE", false},
        {0x0BA1, "GL_NORMALIZE", false},
        {0x0B10, "GL_POINT_SMOOTH", false},
        {0x8861, "GL_POINT_SPRITE", false},
        {0x8037, "GL_POLYGON_OFFSET_FILL", false},
        {0x2A02, "GL_POLYGON_OFFSET_LINE", false},
        {0x2A01, "GL_POLYGON_OFFSET_POINT", false},
        {0x0B41, "GL_POLYGON_SMOOTH", false},
        {0x0B42, "GL_POLYGON_STIPPLE", false},
        {0x8F9D, "GL_PRIMITIVE_RESTART", false},
        {0x803A, "GL_RESCALE_NORMAL", false},
        {0x809E, "GL_SAMPLE_ALPHA_TO_COVERAGE", false},
        {0x809F, "GL_SAMPLE_ALPHA_TO_ONE", false},
        {0x80A0, "GL_SAMPLE_COVERAGE", false},
        {0x0C11, "GL_SCISSOR_TEST", false},
        {0x0B90, "GL_STENCIL_TEST", false},
        {0x8910, "GL_STENCIL_TEST_TWO_SIDE", false},
        {0x884F, "GL_TEXTURE_CUBE_MAP_SEAMLESS", false},
        {0x8642, "GL_VERTEX_PROGRAM_POINT_SIZE", false},
        {0x8643, "GL_VERTEX_PROGRAM_TWO_SIDE", false},
        {0x0DE0, "GL_TEXTURE_1D", true},
        {0x0DE1, "GL_TEXTURE_2D", true},
        {0x806F, "GL_TEXTURE_3D", true},
        {0x8513, "GL_TEXTURE_CUBE_MAP", true},
        {0x0C63, "GL_TEXTURE_GEN_Q", true},
        {0x0C62, "GL_TEXTURE_GEN_R", true},
        {0x0C60, "GL_TEXTURE_GEN_S", true},
        {0x0C61, "GL_TEXTURE_GEN_T", true},
        {0x84F5, "GL_TEXTURE_RECTANGLE", true},
    };
    return modes;
}

wxString glModeName(osg::StateAttribute::GLMode mode)
{
    for (const GLModeName& known : knownGLModes())
        if (known.mode == mode)
            return wxString::FromAscii(known.name);
    // At least four digits, padded with zeros: 0x8D9F becomes "0x8D9F" and 0xB becomes "0x000B".
    // The cast gives the variadic call the type that %X expects.
    return wxString::Format(wxS("0x%04X"), static_cast<unsigned int>(mode));
}

// Names are tried before numbers, and their case must match. `mode` is written only when the
// result is true, so a caller's old value survives text that is refused.
bool glModeFromName(const wxString& name, osg::StateAttribute::GLMode* mode)
{
    wxString text = name;
    // Trim(true) strips the right end and Trim(false) the left, so blanks around the text don't
    // matter.
    text.Trim(true).Trim(false);
    for (const GLModeName& known : knownGLModes())
        if (text == known.name)
        {
            *mode = known.mode;
            return true;
        }
    unsigned long number = 0;
    // The prefix is cut off before reading in base 16: "0x8D9F" leaves "8D9F", which is 36255.
    // Without a prefix the base is fixed at 10, so a leading zero doesn't mean octal. ToULong
    // fails when characters are left over, which refuses a misspelt name.
    bool read = text.StartsWith(wxS("0x")) || text.StartsWith(wxS("0X")) ? text.Mid(2).ToULong(&number, 16)
                                                                          : text.ToULong(&number, 10);
    // Where unsigned long has 64 bits, a larger number would lose its high bits in the cast below:
    // 0x100000B50 would turn into 0x0B50, GL_LIGHTING.
    if (!read || text.empty() || number > 0xFFFFFFFFul)
        return false;
    *mode = static_cast<osg::StateAttribute::GLMode>(number);
    return true;
}

} // namespace valueprops

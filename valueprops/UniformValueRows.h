#pragma once

#include <osg/Uniform>

#include <wx/string.h>
#include <wx/variant.h>

#include <vector>

class wxPGProperty;

namespace valueprops {

/** The GLSL name of a uniform's type: "float", "vec3", "uvec2", "mat4",
 *  "sampler2D". */
wxString uniformTypeName(const osg::Uniform& uniform);

/** The type a GLSL type name stands for; UNDEFINED for anything else. */
osg::Uniform::Type uniformTypeOf(const wxString& glslName);

/** The numbers of element `index` of `uniform`, in the order OSG keeps
 *  them (a matrix row by row, as osg::Matrix does); booleans as 0 or 1. */
std::vector<double> uniformComponents(const osg::Uniform& uniform, unsigned int index);

/** Stores `components` (as many as the type has) into element `index`;
 *  the uniform is marked changed, so that the viewer applies it again. */
void setUniformComponents(osg::Uniform& uniform, unsigned int index, const std::vector<double>& components);

/** A row of the element's own type showing element `index`: a check row
 *  for a bool, an integer row for an int, unsigned or sampler, a number row
 *  for a float or double, the vector and matrix rows of OSG's types for
 *  float and double vectors and 4x4 matrices, and a text row of the
 *  components joined by "; " for the others (integer and boolean vectors,
 *  the other matrices). */
wxPGProperty* makeUniformRow(const wxString& label, const osg::Uniform& uniform, unsigned int index);

/** The numbers a row made by makeUniformRow for `uniform` holds as
 *  `value`; false, with `problem` saying why, for a text that is not such
 *  an element. */
bool uniformRowComponents(const wxVariant& value, const osg::Uniform& uniform, std::vector<double>* components,
                          wxString* problem);

} // namespace valueprops

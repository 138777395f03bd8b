/*
 * Describes each value kind as a struct of static members without instances, so that templates can
 * take the kind itself as a parameter. A composite kind inherits its component count, number
 * precision and equality from CompositeKind, and a macro adds its names, child labels and default.
 * The pointer and text kinds stand apart: they have no components or labels and bring their own
 * equality. Kinds that store the same C++ type are still separate structs, so the kind name, not
 * the stored type, tells "OsgVec2" from "OsgVec2f".
 */
#pragma once

#include "valueprops/NumberPrecision.h"
#include "valueprops/OsgValueComponents.h"

#include <osgText/String>
#include <wx/defs.h>

/** The value kinds of the grid: for each, the stored OSG type, the kind name
 *  (the variant type name), the class name its property reports, the child
 *  labels and the default value. The named payload, descriptor and property
 *  classes of a kind are built from these. */
namespace valueprops {

/** Child labels shared by several kinds. */
struct Labels
{
    // The label functions return a pointer to a static array, which stays valid for the whole run
    // and may be kept without copying. The array has no terminator and no length: a reader has to
    // stop at the kind's componentCount, here 2.
    static const wxChar* const* xy()
    {
        static const wxChar* const labels[] = {wxT("X"), wxT("Y")};
        return labels;
    }
    static const wxChar* const* xyz()
    {
        static const wxChar* const labels[] = {wxT("X"), wxT("Y"), wxT("Z")};
        return labels;
    }
    static const wxChar* const* xyzw()
    {
        static const wxChar* const labels[] = {wxT("X"), wxT("Y"), wxT("Z"), wxT("W")};
        return labels;
    }
    /** "[i][j]", row then column. */
    static const wxChar* const* matrix()
    {
        // Label 4 * row + column belongs to the cell: index 6 is "[1][2]". This is the order in
        // which osg::Matrixd lays out its 16 numbers behind ptr(), so labels and numbers can be
        // walked with one index.
        static const wxChar* const labels[] = {
            wxT("[0][0]"), wxT("[0][1]"), wxT("[0][2]"), wxT("[0][3]"),
            wxT("[1][0]"), wxT("[1][1]"), wxT("[1][2]"), wxT("[1][3]"),
            wxT("[2][0]"), wxT("[2][1]"), wxT("[2][2]"), wxT("[2][3]"),
            wxT("[3][0]"), wxT("[3][1]"), wxT("[3][2]"), wxT("[3][3]")};
        return labels;
    }
    static const wxChar* const* sphere()
    {
        // The centre takes the first three places and the radius the last, so the labels of a
        // sphere cannot be swapped for those of xyzw() although both have four.
        static const wxChar* const labels[] = {wxT("Center.X"), wxT("Center.Y"), wxT("Center.Z"), wxT("Radius")};
        return labels;
    }
    static const wxChar* const* box()
    {
        // Serves OsgBoundingBox and OsgParticleRangev3 alike, as both are a minimum corner of
        // three numbers followed by a maximum of three. A change of wording or order here shows in
        // both kinds.
        static const wxChar* const labels[] = {wxT("Min.X"), wxT("Min.Y"), wxT("Min.Z"),
                                               wxT("Max.X"), wxT("Max.Y"), wxT("Max.Z")};
        return labels;
    }
    static const wxChar* const* plane()
    {
        // The order of osg::Plane's four coefficients: the normal's three, then the constant term
        // of the plane equation.
        static const wxChar* const labels[] = {wxT("Normal.X"), wxT("Normal.Y"), wxT("Normal.Z"), wxT("Distance")};
        return labels;
    }
    static const wxChar* const* minMax()
    {
        static const wxChar* const labels[] = {wxT("Min"), wxT("Max")};
        return labels;
    }
    static const wxChar* const* minMaxXY()
    {
        // The minimum vector comes whole before the maximum: index 1 is "Min.Y", not "Max.X".
        static const wxChar* const labels[] = {wxT("Min.X"), wxT("Min.Y"), wxT("Max.X"), wxT("Max.Y")};
        return labels;
    }
    static const wxChar* const* minMaxXYZW()
    {
        // Eight labels for two vectors of four: index 3 is "Min.W" and index 4 starts the maximum.
        static const wxChar* const labels[] = {wxT("Min.X"), wxT("Min.Y"), wxT("Min.Z"), wxT("Min.W"),
                                               wxT("Max.X"), wxT("Max.Y"), wxT("Max.Z"), wxT("Max.W")};
        return labels;
    }
};

/** A kind whose value is a composite of numbers, one child row each. */
template <class T>
struct CompositeKind
{
    using Value = T;
    // Also the length that the array from childLabels() must have; nothing here compares the two,
    // so a new kind needs a label function with exactly this many entries.
    static constexpr unsigned componentCount = Components<T>::count;
    // The matrix macro declares a member of the same name in the derived struct, which hides this
    // one. Code has to ask the kind itself: read through CompositeKind<osg::Matrixd> the answer
    // would still be false.
    static constexpr bool hasMatrixDialog = false;
    /** How finely the child rows hold their numbers: as the components are
     *  stored (the matrix kinds all store doubles). */
    static constexpr NumberPrecision precision = precisionOf<typename Components<T>::Number>();

    // Goes by the components, so one definition serves vectors, spheres, boxes, planes and ranges,
    // without relying on an operator== in each stored type.
    static bool equal(const T& a, const T& b) { return sameComponents(a, b); }
};

} // namespace valueprops

/** Declares kind `NAME` ("NAME" as kind name, "wxNAMEProperty" as class name). */
#define SW_OSG_COMPOSITE_KIND(NAME, TYPE, LABELS, DEFAULT)                          \
    namespace valueprops {                                                          \
    struct NAME##Kind : CompositeKind<TYPE>                                          \
    {                                                                               \
        static const wxChar* kindName() { return wxT(#NAME); }                      \
        static const wxChar* propertyClassName() { return wxT("wx" #NAME "Property"); } \
        static const wxChar* const* childLabels() { return Labels::LABELS(); }      \
        static TYPE defaultValue() { return DEFAULT; }                              \
    };                                                                              \
    }

// The macros open namespace valueprops themselves and so must stand at global scope. Commas in
// DEFAULT are protected by the constructor's parentheses, but a TYPE with a comma between template
// arguments would be split into two macro arguments. The defaults are zeros except for OsgQuat,
// whose W of 1 makes the identity rotation, and OsgPlane, which takes what osg::Plane() gives. The
// zero box and sphere are spelled out because the default constructors of those OSG types make an
// empty, invalid volume instead.
SW_OSG_COMPOSITE_KIND(OsgVec2, osg::Vec2f, xy, osg::Vec2f(0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgVec2b, osg::Vec2b, xy, osg::Vec2b(0, 0))
SW_OSG_COMPOSITE_KIND(OsgVec2d, osg::Vec2d, xy, osg::Vec2d(0.0, 0.0))
SW_OSG_COMPOSITE_KIND(OsgVec2f, osg::Vec2f, xy, osg::Vec2f(0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgVec2s, osg::Vec2s, xy, osg::Vec2s(0, 0))
SW_OSG_COMPOSITE_KIND(OsgVec3, osg::Vec3d, xyz, osg::Vec3d(0.0, 0.0, 0.0))
SW_OSG_COMPOSITE_KIND(OsgVec3b, osg::Vec3d, xyz, osg::Vec3d(0.0, 0.0, 0.0))
SW_OSG_COMPOSITE_KIND(OsgVec3d, osg::Vec3d, xyz, osg::Vec3d(0.0, 0.0, 0.0))
SW_OSG_COMPOSITE_KIND(OsgVec3f, osg::Vec3f, xyz, osg::Vec3f(0.0f, 0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgVec3s, osg::Vec3s, xyz, osg::Vec3s(0, 0, 0))
SW_OSG_COMPOSITE_KIND(OsgVec4, osg::Vec4f, xyzw, osg::Vec4f(0.0f, 0.0f, 0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgVec4b, osg::Vec4b, xyzw, osg::Vec4b(0, 0, 0, 0))
SW_OSG_COMPOSITE_KIND(OsgVec4d, osg::Vec4d, xyzw, osg::Vec4d(0.0, 0.0, 0.0, 0.0))
SW_OSG_COMPOSITE_KIND(OsgVec4f, osg::Vec4f, xyzw, osg::Vec4f(0.0f, 0.0f, 0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgVec4s, osg::Vec4s, xyzw, osg::Vec4s(0, 0, 0, 0))
SW_OSG_COMPOSITE_KIND(OsgVec4ub, osg::Vec4ub, xyzw, osg::Vec4ub(0, 0, 0, 0))
SW_OSG_COMPOSITE_KIND(OsgQuat, osg::Quat, xyzw, osg::Quat(0.0, 0.0, 0.0, 1.0))
SW_OSG_COMPOSITE_KIND(OsgBoundingSphere, osg::BoundingSphere, sphere,
                      osg::BoundingSphere(osg::BoundingSphere::vec_type(0.0f, 0.0f, 0.0f), 0.0f))
SW_OSG_COMPOSITE_KIND(OsgBoundingBox, osg::BoundingBox, box,
                      osg::BoundingBox(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgPlane, osg::Plane, plane, osg::Plane())
SW_OSG_COMPOSITE_KIND(OsgParticleRangef, osgParticle::range<float>, minMax,
                      osgParticle::range<float>(0.0f, 0.0f))
SW_OSG_COMPOSITE_KIND(OsgParticleRangev2, osgParticle::range<osg::Vec2f>, minMaxXY,
                      osgParticle::range<osg::Vec2f>(osg::Vec2f(0.0f, 0.0f), osg::Vec2f(0.0f, 0.0f)))
SW_OSG_COMPOSITE_KIND(OsgParticleRangev3, osgParticle::range<osg::Vec3f>, box,
                      osgParticle::range<osg::Vec3f>(osg::Vec3f(0.0f, 0.0f, 0.0f), osg::Vec3f(0.0f, 0.0f, 0.0f)))
SW_OSG_COMPOSITE_KIND(OsgParticleRangev4, osgParticle::range<osg::Vec4f>, minMaxXYZW,
                      osgParticle::range<osg::Vec4f>(osg::Vec4f(0.0f, 0.0f, 0.0f, 0.0f),
                                                     osg::Vec4f(0.0f, 0.0f, 0.0f, 0.0f)))

/** The three matrix kinds all store a double matrix and open the Matrix
 *  dialog from their button. */
#define SW_OSG_MATRIX_KIND(NAME)                                                    \
    namespace valueprops {                                                          \
    struct NAME##Kind : CompositeKind<osg::Matrixd>                                  \
    {                                                                               \
        static constexpr bool hasMatrixDialog = true;                               \
        static const wxChar* kindName() { return wxT(#NAME); }                      \
        static const wxChar* propertyClassName() { return wxT("wx" #NAME "Property"); } \
        static const wxChar* const* childLabels() { return Labels::matrix(); }      \
        static osg::Matrixd defaultValue() { return osg::Matrixd::identity(); }     \
    };                                                                              \
    }

SW_OSG_MATRIX_KIND(OsgMatrix)
SW_OSG_MATRIX_KIND(OsgMatrixd)
SW_OSG_MATRIX_KIND(OsgMatrixf)

namespace valueprops {

/** An object address; the pointer row only shows it and follows it. */
struct OsgPointerKind
{
    using Value = const void*;
    // Written by hand, since the macros only make composite kinds; the kind name is also the
    // variant type under which findOsgKind looks the kind up.
    static const wxChar* kindName() { return wxT("OsgPointer"); }
    // Keeps to the pattern of the macros, "wx" + kind name + "Property".
    static const wxChar* propertyClassName() { return wxT("wxOsgPointerProperty"); }
    static Value defaultValue() { return nullptr; }
    // Compares the addresses alone: two equal objects at different places are different values,
    // and neither is read.
    static bool equal(Value a, Value b) { return a == b; }
};

/** A text string: a sequence of character codes. */
struct OsgTextStringKind
{
    using Value = osgText::String;
    static const wxChar* kindName() { return wxT("OsgTextString"); }
    static const wxChar* propertyClassName() { return wxT("wxOsgTextStringProperty"); }
    static Value defaultValue() { return Value(); }
    static bool equal(const Value& a, const Value& b)
    {
        // The casts reach the std::vector base of osgText::String without a copy and pick the
        // vector's own comparison. Texts are equal when they have the same length and the same
        // codes in the same order.
        return static_cast<const std::vector<unsigned int>&>(a) == static_cast<const std::vector<unsigned int>&>(b);
    }
};

} // namespace valueprops

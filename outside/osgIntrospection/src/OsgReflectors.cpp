// What osgDB's serializers keep behind custom code but a user must see and
// edit: material colours by face, texture wrap and filter modes, state set
// modes, the arrays that lead from object to object, and a few value types
// no generic serializer carries (bounds, text strings, particle ranges).
// Declared after the serializers, so these come after their properties.

#include "Loaders.h"

#include <osgIntrospection/ClassReflector.h>
#include <osgIntrospection/EnumReflector.h>

#include <osg/Array>
#include <osg/Drawable>
#include <osg/Geode>
#include <osg/Group>
#include <osg/Material>
#include <osg/NodeTrackerCallback>
#include <osg/PolygonMode>
#include <osg/StateSet>
#include <osg/Texture>
#include <osg/ValueObject>
#include <osgParticle/BoxPlacer>
#include <osgParticle/RadialShooter>
#include <osgParticle/SectorPlacer>
#include <osgParticle/VariableRateCounter>
#include <osgText/TextBase>

namespace osgIntrospection {
namespace detail {

namespace {

/** Classes whose C++ name differs from their wrapper's (typedef'd templates,
 *  nested classes) are found by type_info only when linked here. */
template<class T>
void link(const std::string& name)
{
    // An unknown name gives the undefined type, which isClass rejects, so a wrapper that is not
    // present is passed over silently and T stays unlinked.
    const Type& type = Reflection::getType(name);
    if (type.isClass())
        Reflection::linkTypeInfo(type, typeid(T));
}

} // namespace

// Pairs C++ types with the wrapper names they are to be found under. The classes must already be
// declared when this runs, and a misspelt name would simply be skipped without a message, so check
// a new entry by looking its type up.
void linkOsgTypeInfos()
{
    // The array classes are typedefs of osg::TemplateArray, so typeid reports a template
    // instantiation and not a name such as osg::Vec3Array. Finding the reflected class of an array
    // from its dynamic type depends on these links.
    link<osg::ByteArray>("osg::ByteArray");
    link<osg::ShortArray>("osg::ShortArray");
    link<osg::IntArray>("osg::IntArray");
    link<osg::UByteArray>("osg::UByteArray");
    link<osg::UShortArray>("osg::UShortArray");
    link<osg::UIntArray>("osg::UIntArray");
    link<osg::FloatArray>("osg::FloatArray");
    link<osg::DoubleArray>("osg::DoubleArray");
    link<osg::Vec2Array>("osg::Vec2Array");
    link<osg::Vec3Array>("osg::Vec3Array");
    link<osg::Vec4Array>("osg::Vec4Array");
    link<osg::Vec2dArray>("osg::Vec2dArray");
    link<osg::Vec3dArray>("osg::Vec3dArray");
    link<osg::Vec4dArray>("osg::Vec4dArray");
    link<osg::Vec2bArray>("osg::Vec2bArray");
    link<osg::Vec3bArray>("osg::Vec3bArray");
    link<osg::Vec4bArray>("osg::Vec4bArray");
    link<osg::Vec2ubArray>("osg::Vec2ubArray");
    link<osg::Vec3ubArray>("osg::Vec3ubArray");
    link<osg::Vec4ubArray>("osg::Vec4ubArray");
    link<osg::Vec2sArray>("osg::Vec2sArray");
    link<osg::Vec3sArray>("osg::Vec3sArray");
    link<osg::Vec4sArray>("osg::Vec4sArray");
    link<osg::Vec2usArray>("osg::Vec2usArray");
    link<osg::Vec3usArray>("osg::Vec3usArray");
    link<osg::Vec4usArray>("osg::Vec4usArray");
    link<osg::Vec2iArray>("osg::Vec2iArray");
    link<osg::Vec3iArray>("osg::Vec3iArray");
    link<osg::Vec4iArray>("osg::Vec4iArray");
    link<osg::Vec2uiArray>("osg::Vec2uiArray");
    link<osg::Vec3uiArray>("osg::Vec3uiArray");
    link<osg::Vec4uiArray>("osg::Vec4uiArray");

    // The value objects are typedefs too, of osg::TemplateValueObject. The instantiation for bool
    // is unrelated to the one for int, so a link for one does nothing for the other.
    link<osg::BoolValueObject>("osg::BoolValueObject");
    link<osg::CharValueObject>("osg::CharValueObject");
    link<osg::UCharValueObject>("osg::UCharValueObject");
    link<osg::ShortValueObject>("osg::ShortValueObject");
    link<osg::UShortValueObject>("osg::UShortValueObject");
    link<osg::IntValueObject>("osg::IntValueObject");
    link<osg::UIntValueObject>("osg::UIntValueObject");
    link<osg::FloatValueObject>("osg::FloatValueObject");
    link<osg::DoubleValueObject>("osg::DoubleValueObject");
    link<osg::StringValueObject>("osg::StringValueObject");
    link<osg::Vec2fValueObject>("osg::Vec2fValueObject");
    link<osg::Vec3fValueObject>("osg::Vec3fValueObject");
    link<osg::Vec4fValueObject>("osg::Vec4fValueObject");
    link<osg::Vec2dValueObject>("osg::Vec2dValueObject");
    link<osg::Vec3dValueObject>("osg::Vec3dValueObject");
    link<osg::Vec4dValueObject>("osg::Vec4dValueObject");
    link<osg::QuatValueObject>("osg::QuatValueObject");
    link<osg::PlaneValueObject>("osg::PlaneValueObject");
    link<osg::MatrixfValueObject>("osg::MatrixfValueObject");
    link<osg::MatrixdValueObject>("osg::MatrixdValueObject");

    // What some wrappers create is a class of another name.
    link<osg::Object>("osg::Object");
    // osg::Object is abstract, so an object created under that name has the dynamic type
    // osg::DummyObject. Two C++ types therefore lead to the one reflected class.
    link<osg::DummyObject>("osg::Object");
    link<osg::DrawableUpdateCallback>("osg::UpdateCallback");
    // Here the C++ name contains the enclosing class, osg::Node, while the wrapper's name leaves
    // it out.
    link<osg::Node::ComputeBoundingSphereCallback>("osg::ComputeBoundingSphereCallback");
    link<osg::Drawable::ComputeBoundingBoxCallback>("osg::ComputeBoundingBoxCallback");
}

namespace {

// Declares the material settings as properties indexed by face. Writes hand the face on unchanged,
// so FRONT_AND_BACK sets both sides, whereas a read has to pick one side and takes the front.
// After writing red to BACK alone, reading FRONT_AND_BACK still gives the front colour.
void declareMaterial()
{
    typedef osg::Material M;
    EnumReflector<M::Face>("osg::Material::Face")
        .value("FRONT", M::FRONT)
        .value("BACK", M::BACK)
        .value("FRONT_AND_BACK", M::FRONT_AND_BACK);

    // Reading FRONT_AND_BACK gives the front value, as Material does, but
    // without its notice about differing faces.
    auto face = [](M::Face f) { return f == M::FRONT_AND_BACK ? M::FRONT : f; };
    // The getters capture the face helper by copy, not by reference, because they are kept by the
    // properties and called long after this function has returned.
    ClassReflector<M>("osg::Material")
        .indexedProperty<M::Face>(
            "Ambient", "face", [face](const M& m, M::Face f) { return m.getAmbient(face(f)); },
            [](M& m, M::Face f, const osg::Vec4f& v) { m.setAmbient(f, v); })
        .indexedProperty<M::Face>(
            "Diffuse", "face", [face](const M& m, M::Face f) { return m.getDiffuse(face(f)); },
            [](M& m, M::Face f, const osg::Vec4f& v) { m.setDiffuse(f, v); })
        .indexedProperty<M::Face>(
            "Specular", "face", [face](const M& m, M::Face f) { return m.getSpecular(face(f)); },
            [](M& m, M::Face f, const osg::Vec4f& v) { m.setSpecular(f, v); })
        .indexedProperty<M::Face>(
            "Emission", "face", [face](const M& m, M::Face f) { return m.getEmission(face(f)); },
            [](M& m, M::Face f, const osg::Vec4f& v) { m.setEmission(f, v); })
        .indexedProperty<M::Face>(
            "Shininess", "face", [face](const M& m, M::Face f) { return m.getShininess(face(f)); },
            [](M& m, M::Face f, float v) { m.setShininess(f, v); });
}

// Declares the enumerations first and then the class, since resolvePropertyType gives null for a
// property type that is not reflected yet. Wrap and Filter take the parameter to touch as their
// index, so reading Wrap at WRAP_S calls getWrap(WRAP_S).
void declareTexture()
{
    typedef osg::Texture T;
    EnumReflector<T::WrapParameter>("osg::Texture::WrapParameter")
        .value("WRAP_S", T::WRAP_S)
        .value("WRAP_T", T::WRAP_T)
        .value("WRAP_R", T::WRAP_R);
    // Labels are kept in a map by value, so the order written here is not the order getEnumLabels
    // gives. With OpenGL's numbers, REPEAT (0x2901) comes directly after CLAMP (0x2900) and before
    // CLAMP_TO_BORDER (0x812D).
    EnumReflector<T::WrapMode>("osg::Texture::WrapMode")
        .value("CLAMP", T::CLAMP)
        .value("CLAMP_TO_EDGE", T::CLAMP_TO_EDGE)
        .value("CLAMP_TO_BORDER", T::CLAMP_TO_BORDER)
        .value("REPEAT", T::REPEAT)
        .value("MIRROR", T::MIRROR);
    EnumReflector<T::FilterParameter>("osg::Texture::FilterParameter")
        .value("MIN_FILTER", T::MIN_FILTER)
        .value("MAG_FILTER", T::MAG_FILTER);
    EnumReflector<T::FilterMode>("osg::Texture::FilterMode")
        .value("LINEAR", T::LINEAR)
        .value("LINEAR_MIPMAP_LINEAR", T::LINEAR_MIPMAP_LINEAR)
        .value("LINEAR_MIPMAP_NEAREST", T::LINEAR_MIPMAP_NEAREST)
        .value("NEAREST", T::NEAREST)
        .value("NEAREST_MIPMAP_LINEAR", T::NEAREST_MIPMAP_LINEAR)
        .value("NEAREST_MIPMAP_NEAREST", T::NEAREST_MIPMAP_NEAREST);

    // The image functions are virtual in osg::Texture, so this one declaration serves the derived
    // textures: a Texture2D has index 0, a cube map 0 to 5. The const_cast makes the getter return
    // the same osg::Image pointer type that the setter takes.
    ClassReflector<T>("osg::Texture")
        .indexedProperty<T::WrapParameter>(
            "Wrap", "which", [](const T& t, T::WrapParameter which) { return t.getWrap(which); },
            [](T& t, T::WrapParameter which, T::WrapMode mode) { t.setWrap(which, mode); })
        .indexedProperty<T::FilterParameter>(
            "Filter", "which", [](const T& t, T::FilterParameter which) { return t.getFilter(which); },
            [](T& t, T::FilterParameter which, T::FilterMode mode) { t.setFilter(which, mode); })
        .arrayProperty(
            "Images", [](const T& t) { return t.getNumImages(); },
            [](const T& t, unsigned int i) { return const_cast<osg::Image*>(t.getImage(i)); },
            [](T& t, unsigned int i, osg::Image* image) { t.setImage(i, image); });
}

// Reads and writes treat FRONT_AND_BACK differently, as for materials: a write reaches both faces,
// a read answers for the front. With FRONT at LINE and BACK at FILL, reading FRONT_AND_BACK gives
// LINE.
void declarePolygonMode()
{
    typedef osg::PolygonMode P;
    // The labels match those of osg::Material::Face, but this is a distinct C++ type and needs its
    // own declaration to be found by type_info.
    EnumReflector<P::Face>("osg::PolygonMode::Face")
        .value("FRONT_AND_BACK", P::FRONT_AND_BACK)
        .value("FRONT", P::FRONT)
        .value("BACK", P::BACK);
    EnumReflector<P::Mode>("osg::PolygonMode::Mode")
        .value("POINT", P::POINT)
        .value("LINE", P::LINE)
        .value("FILL", P::FILL);
    ClassReflector<P>("osg::PolygonMode")
        .indexedProperty<P::Face>(
            "Mode", "face",
            [](const P& p, P::Face face) { return p.getMode(face == P::FRONT_AND_BACK ? P::FRONT : face); },
            [](P& p, P::Face face, P::Mode mode) { p.setMode(face, mode); });
}

// GLenum is a typedef of unsigned int, so typeid cannot tell the two apart; the type names are
// passed as text to keep the index known as "GLenum". The value is a combination of
// osg::StateAttribute flags, for example ON | OVERRIDE, which is 1 | 2 = 3. A mode that the state
// set does not hold reads as INHERIT.
void declareStateSet()
{
    // The mode index is any GL mode: not an enumeration.
    ClassReflector<osg::StateSet>("osg::StateSet")
        .indexedProperty<GLenum>(
            "Mode", "mode", [](const osg::StateSet& s, GLenum mode) { return s.getMode(mode); },
            [](osg::StateSet& s, GLenum mode, unsigned int value) { s.setMode(mode, value); }, "unsigned int",
            "GLenum")
        .arrayProperty(
            "Parents", [](const osg::StateSet& s) { return s.getNumParents(); },
            [](const osg::StateSet& s, unsigned int i) { return const_cast<osg::Node*>(s.getParent(i)); });
}

// Exposes the scene graph's links as arrays, so a user can go down through Children and Drawables
// and up through Parents. Parents is given no setter because OSG maintains that list itself as
// children come and go; to change a parent, edit the children of the group. The const_casts turn
// the const getters' results into plain pointers, matching the reflected pointer types.
void declareGraph()
{
    ClassReflector<osg::Node>("osg::Node")
        .property("InitialBound", &osg::Node::getInitialBound, &osg::Node::setInitialBound)
        .arrayProperty(
            "Parents", [](const osg::Node& n) { return n.getNumParents(); },
            [](const osg::Node& n, unsigned int i) { return const_cast<osg::Group*>(n.getParent(i)); });
    // Declared separately from the node's property of the same name because a drawable's initial
    // bound is a box, while a node's is a sphere.
    ClassReflector<osg::Drawable>("osg::Drawable")
        .property("InitialBound", &osg::Drawable::getInitialBound, &osg::Drawable::setInitialBound)
        .arrayProperty(
            "Parents", [](const osg::Drawable& d) { return d.getNumParents(); },
            [](const osg::Drawable& d, unsigned int i) { return const_cast<osg::Group*>(d.getParent(i)); });
    // A write replaces the child at an existing index and does not grow the group: with three
    // children, the usable indices are 0 to 2.
    ClassReflector<osg::Group>("osg::Group")
        .arrayProperty(
            "Children", [](const osg::Group& g) { return g.getNumChildren(); },
            [](const osg::Group& g, unsigned int i) { return const_cast<osg::Node*>(g.getChild(i)); },
            [](osg::Group& g, unsigned int i, osg::Node* node) { g.setChild(i, node); });
    ClassReflector<osg::Geode>("osg::Geode")
        .arrayProperty(
            "Drawables", [](const osg::Geode& g) { return g.getNumDrawables(); },
            [](const osg::Geode& g, unsigned int i) { return const_cast<osg::Drawable*>(g.getDrawable(i)); },
            [](osg::Geode& g, unsigned int i, osg::Drawable* drawable) { g.setDrawable(i, drawable); });
}

// Uses lambdas where a member name is overloaded and its address alone would be ambiguous, as with
// getText, setText and setCharacterSize. The Text getter's lambda returns by value, so a caller
// receives a copy that later edits to the object do not change. CharacterSize covers the height
// alone; writing it keeps the aspect ratio.
void declareText()
{
    ClassReflector<osgText::TextBase>("osgText::TextBase")
        .property(
            "Text", [](const osgText::TextBase& t) { return t.getText(); },
            [](osgText::TextBase& t, const osgText::String& text) { t.setText(text); })
        .property(
            "CharacterSize", &osgText::TextBase::getCharacterHeight,
            [](osgText::TextBase& t, float height) { t.setCharacterSize(height); });
}

// The range setters are overloaded, taking either a range or two separate limits, so lambdas pick
// the range form; the getters have one form and are passed as member pointers. A property carries
// the minimum and maximum together, so changing one limit means reading the range, editing it and
// writing it back whole.
void declareParticleRanges()
{
    using osgParticle::rangef;
    using osgParticle::rangev3;
    typedef osgParticle::RadialShooter Shooter;
    ClassReflector<Shooter>("osgParticle::RadialShooter")
        .property(
            "ThetaRange", &Shooter::getThetaRange, [](Shooter& s, const rangef& r) { s.setThetaRange(r); })
        .property("PhiRange", &Shooter::getPhiRange, [](Shooter& s, const rangef& r) { s.setPhiRange(r); })
        .property(
            "InitialSpeedRange", &Shooter::getInitialSpeedRange,
            [](Shooter& s, const rangef& r) { s.setInitialSpeedRange(r); })
        .property(
            "InitialRotationalSpeedRange", &Shooter::getInitialRotationalSpeedRange,
            [](Shooter& s, const rangev3& r) { s.setInitialRotationalSpeedRange(r); });
    typedef osgParticle::SectorPlacer Sector;
    ClassReflector<Sector>("osgParticle::SectorPlacer")
        .property(
            "RadiusRange", &Sector::getRadiusRange, [](Sector& s, const rangef& r) { s.setRadiusRange(r); })
        .property("PhiRange", &Sector::getPhiRange, [](Sector& s, const rangef& r) { s.setPhiRange(r); });
    typedef osgParticle::BoxPlacer Box;
    ClassReflector<Box>("osgParticle::BoxPlacer")
        .property("XRange", &Box::getXRange, [](Box& b, const rangef& r) { b.setXRange(r); })
        .property("YRange", &Box::getYRange, [](Box& b, const rangef& r) { b.setYRange(r); })
        .property("ZRange", &Box::getZRange, [](Box& b, const rangef& r) { b.setZRange(r); });
    typedef osgParticle::VariableRateCounter Counter;
    // Declared on the base class, so derived counters such as osgParticle::RandomRateCounter
    // obtain RateRange when their bases' properties are collected.
    ClassReflector<Counter>("osgParticle::VariableRateCounter")
        .property("RateRange", &Counter::getRateRange, [](Counter& c, const rangef& r) { c.setRateRange(r); });
}

/** Serializer getters that crash on objects in some state, read only when
 *  they are safe (the inspector must be able to show any object). */
void declareSafeReads()
{
    typedef osg::NodeTrackerCallback Tracker;
    ClassReflector<Tracker>("osg::NodeTrackerCallback")
        .property(
            "TrackNode",
            [](const Tracker& t) {
                // With an empty path OSG's getter reads past its end.
                Tracker& tracker = const_cast<Tracker&>(t);
                // The emptiness test has to come before getTrackNode is called. A tracker without
                // a path reads as a null node. The const_cast is there to reach the non-const path
                // getter, and nothing is modified.
                return tracker.getTrackNodePath().empty() ? nullptr : tracker.getTrackNode();
            },
            &Tracker::setTrackNode);
}

} // namespace

// Runs the groups of declarations one after another. They hand nothing to each other directly;
// what they declare is left with the reflected types. Within a class, properties are listed in the
// order in which they are declared, so reordering a chain changes what getProperties returns.
void declareOsgProperties()
{
    declareGraph();
    declareStateSet();
    declareMaterial();
    declareTexture();
    declarePolygonMode();
    declareText();
    declareParticleRanges();
    declareSafeReads();
}

} // namespace detail
} // namespace osgIntrospection

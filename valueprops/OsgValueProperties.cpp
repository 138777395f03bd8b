#include "valueprops/OsgValueProperties.h"

#include "valueprops/wxOsgValueTypeRegistry.h"

#include <osg/Notify>

namespace {

template <class Property>
wxPGProperty* create(const wxString& label)
{
    return new Property(label, label);
}

struct KindEntry
{
    const wxChar* kind;
    /** The reflected type shown in this kind's row; none for pointers, which
     *  the inspector recognises by the type being a pointer. */
    const wxChar* typeName;
    wxPGProperty* (*create)(const wxString& label);
};

const KindEntry* kindEntries(size_t& count)
{
    static const KindEntry entries[] = {
        {wxT("OsgVec2"), wxT("osg::Vec2"), &create<wxOsgVec2PropertyClass>},
        {wxT("OsgVec2b"), wxT("osg::Vec2b"), &create<wxOsgVec2bPropertyClass>},
        {wxT("OsgVec2d"), wxT("osg::Vec2d"), &create<wxOsgVec2dPropertyClass>},
        {wxT("OsgVec2f"), wxT("osg::Vec2f"), &create<wxOsgVec2fPropertyClass>},
        {wxT("OsgVec2s"), wxT("osg::Vec2s"), &create<wxOsgVec2sPropertyClass>},
        {wxT("OsgVec3"), wxT("osg::Vec3"), &create<wxOsgVec3PropertyClass>},
        {wxT("OsgVec3b"), wxT("osg::Vec3b"), &create<wxOsgVec3bPropertyClass>},
        {wxT("OsgVec3d"), wxT("osg::Vec3d"), &create<wxOsgVec3dPropertyClass>},
        {wxT("OsgVec3f"), wxT("osg::Vec3f"), &create<wxOsgVec3fPropertyClass>},
        {wxT("OsgVec3s"), wxT("osg::Vec3s"), &create<wxOsgVec3sPropertyClass>},
        {wxT("OsgVec4"), wxT("osg::Vec4"), &create<wxOsgVec4PropertyClass>},
        {wxT("OsgVec4b"), wxT("osg::Vec4b"), &create<wxOsgVec4bPropertyClass>},
        {wxT("OsgVec4d"), wxT("osg::Vec4d"), &create<wxOsgVec4dPropertyClass>},
        {wxT("OsgVec4f"), wxT("osg::Vec4f"), &create<wxOsgVec4fPropertyClass>},
        {wxT("OsgVec4s"), wxT("osg::Vec4s"), &create<wxOsgVec4sPropertyClass>},
        {wxT("OsgVec4ub"), wxT("osg::Vec4ub"), &create<wxOsgVec4ubPropertyClass>},
        {wxT("OsgQuat"), wxT("osg::Quat"), &create<wxOsgQuatPropertyClass>},
        {wxT("OsgMatrix"), wxT("osg::Matrix"), &create<wxOsgMatrixPropertyClass>},
        {wxT("OsgMatrixd"), wxT("osg::Matrixd"), &create<wxOsgMatrixdPropertyClass>},
        {wxT("OsgMatrixf"), wxT("osg::Matrixf"), &create<wxOsgMatrixfPropertyClass>},
        {wxT("OsgBoundingSphere"), wxT("osg::BoundingSphere"), &create<wxOsgBoundingSpherePropertyClass>},
        {wxT("OsgBoundingBox"), wxT("osg::BoundingBox"), &create<wxOsgBoundingBoxPropertyClass>},
        {wxT("OsgPlane"), wxT("osg::Plane"), &create<wxOsgPlanePropertyClass>},
        {wxT("OsgParticleRangef"), wxT("osgParticle::range< float >"), &create<wxOsgParticleRangefPropertyClass>},
        {wxT("OsgParticleRangev2"), wxT("osgParticle::range< osg::Vec2 >"), &create<wxOsgParticleRangev2PropertyClass>},
        {wxT("OsgParticleRangev3"), wxT("osgParticle::range< osg::Vec3 >"), &create<wxOsgParticleRangev3PropertyClass>},
        {wxT("OsgParticleRangev4"), wxT("osgParticle::range< osg::Vec4 >"), &create<wxOsgParticleRangev4PropertyClass>},
        {wxT("OsgTextString"), wxT("osgText::String"), &create<wxOsgTextStringPropertyClass>},
        {wxT("OsgPointer"), nullptr, &create<wxOsgPointerPropertyClass>},
    };
    count = sizeof(entries) / sizeof(entries[0]);
    return entries;
}

} // namespace

wxString osgValueKindOfType(const wxString& qualifiedTypeName)
{
    size_t count = 0;
    const KindEntry* entries = kindEntries(count);
    for (size_t i = 0; i < count; ++i)
        if (entries[i].typeName && qualifiedTypeName == entries[i].typeName)
            return entries[i].kind;
    return wxString();
}

wxPGProperty* createOsgValueProperty(const wxString& kindName, const wxString& label, const wxVariant& value)
{
    size_t count = 0;
    const KindEntry* entries = kindEntries(count);
    for (size_t i = 0; i < count; ++i)
    {
        if (kindName != entries[i].kind)
            continue;
        wxPGProperty* property = entries[i].create(label);
        if (!value.IsNull())
            if (const wxOsgValueType* type = wxOsgValueTypeRegistry::instance().find(kindName))
                type->SetValueFromVariant(property, value);
        return property;
    }
    OSG_WARN << "Scenewright: no property for the value kind " << kindName.utf8_str().data() << std::endl;
    return nullptr;
}

wxString osgPropertyClassName(const wxPGProperty* property)
{
    return property ? wxString(property->GetClassInfo()->GetClassName()) : wxString();
}

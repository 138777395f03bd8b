#pragma once

/** Everything the inspector needs of the OSG value rows. Per kind there is a
 *  property class with a typed constructor, e.g.
 *
 *      grid->Append(new wxOsgVec3fPropertyClass(label, label, osg::Vec3f(1, 2, 3)));
 *
 *  its payload class (wxVariantData_OsgVec3f) and its descriptor
 *  (wxPGValueTypeOsgVec3fClass, in wxOsgValueTypeRegistry once the first row
 *  of the kind exists). A row's value, GetValue(), is a variant carrying the
 *  kind's payload; read it back by the kind's stored type:
 *
 *      osg::Vec3d v;
 *      if (getOsgValue(row->GetValue(), v)) ...   // "OsgVec3", "OsgVec3b", "OsgVec3d"
 *
 *  Stored types: osg::Vec2f ("OsgVec2", "OsgVec2f"), osg::Vec3d ("OsgVec3",
 *  "OsgVec3b", "OsgVec3d"), osg::Vec4f ("OsgVec4", "OsgVec4f"), osg::Matrixd
 *  (all three matrix kinds), the named type for the others, const void* for
 *  "OsgPointer" and osgText::String for "OsgTextString". */

#include "valueprops/wxOsgVec2PropertyClass.h"
#include "valueprops/wxOsgVec2bPropertyClass.h"
#include "valueprops/wxOsgVec2dPropertyClass.h"
#include "valueprops/wxOsgVec2fPropertyClass.h"
#include "valueprops/wxOsgVec2sPropertyClass.h"
#include "valueprops/wxOsgVec3PropertyClass.h"
#include "valueprops/wxOsgVec3bPropertyClass.h"
#include "valueprops/wxOsgVec3dPropertyClass.h"
#include "valueprops/wxOsgVec3fPropertyClass.h"
#include "valueprops/wxOsgVec3sPropertyClass.h"
#include "valueprops/wxOsgVec4PropertyClass.h"
#include "valueprops/wxOsgVec4bPropertyClass.h"
#include "valueprops/wxOsgVec4dPropertyClass.h"
#include "valueprops/wxOsgVec4fPropertyClass.h"
#include "valueprops/wxOsgVec4sPropertyClass.h"
#include "valueprops/wxOsgVec4ubPropertyClass.h"
#include "valueprops/wxOsgQuatPropertyClass.h"
#include "valueprops/wxOsgMatrixPropertyClass.h"
#include "valueprops/wxOsgMatrixdPropertyClass.h"
#include "valueprops/wxOsgMatrixfPropertyClass.h"
#include "valueprops/wxOsgBoundingSpherePropertyClass.h"
#include "valueprops/wxOsgBoundingBoxPropertyClass.h"
#include "valueprops/wxOsgPlanePropertyClass.h"
#include "valueprops/wxOsgParticleRangefPropertyClass.h"
#include "valueprops/wxOsgParticleRangev2PropertyClass.h"
#include "valueprops/wxOsgParticleRangev3PropertyClass.h"
#include "valueprops/wxOsgParticleRangev4PropertyClass.h"
#include "valueprops/wxOsgPointerPropertyClass.h"
#include "valueprops/wxOsgTextStringPropertyClass.h"
#include "valueprops/wxOsgParentPropertyClass.h"
#include "valueprops/wxOsgParentPropertyWithButtonClass.h"

#include <wx/string.h>
#include <wx/variant.h>

class wxPGProperty;

/** The kind of the row for a reflected type's qualified name ("osg::Vec3" →
 *  "OsgVec3", "osgText::String" → "OsgTextString"); empty for any other
 *  type. Names are compared whole. */
wxString osgValueKindOfType(const wxString& qualifiedTypeName);

/** A new row of kind `kindName` whose label and name are `label`, holding the
 *  kind's default value, or, when `value` carries a payload of the kind's
 *  stored type, that value. Null for an unknown kind. The caller appends it
 *  to a grid, which then owns it. */
wxPGProperty* createOsgValueProperty(const wxString& kindName, const wxString& label,
                                     const wxVariant& value = wxVariant());

/** The class name a row reports through its class information:
 *  "wxOsgVec3fProperty", "wxOsgPointerProperty", "wxParentProperty" for both
 *  container rows, or the grid's own ("wxFloatProperty", "wxStringProperty");
 *  empty for null. */
wxString osgPropertyClassName(const wxPGProperty* property);

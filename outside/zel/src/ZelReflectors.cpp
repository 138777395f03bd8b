// The managers' settings as reflected properties, so the inspector lists and
// edits them like any scene object. Values the dialogs offer as choices are
// reported as enumerations.

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionDecorator.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <osgIntrospection/ClassReflector.h>
#include <osgIntrospection/EnumReflector.h>

#include <osg/CullSettings>
#include <osg/DisplaySettings>

#include <mutex>

using osgIntrospection::ClassReflector;
using osgIntrospection::EnumReflector;
using osgIntrospection::Reflection;

namespace zel {

namespace {

// The type names given here are the strings that the property declarations below pass as their
// last argument. They are matched as text, so the compiler does not notice when one side is
// renamed or misspelt.
void declareEnumerations()
{
    // This and the next declarations pair numbers with labels by hand. The numbers have to equal
    // the values the managers' getters return and their setters take; a mode added or renumbered
    // in a manager has to be entered here too.
    Reflection::declareEnum("zel::ProducerManager::LightMode", {{0, "HEADLIGHT"}, {1, "SKYLIGHT"}});
    Reflection::declareEnum("zel::ProducerManager::FrameStatsMode",
                            {{0, "NO_STATS"}, {1, "FRAME_RATE"}, {2, "CAMERA_STATS"}, {3, "SCENE_STATS"}});
    // The values are not consecutive: COORDINATE_SYSTEM is the third label but has the value 3,
    // not 2. A position in the list of choices can therefore not be used as the value itself.
    Reflection::declareEnum("zel::ViewManager::SeekUpMode", {{0, "Z_UP"}, {1, "Y_UP"}, {3, "COORDINATE_SYSTEM"}});
    Reflection::declareEnum("zel::ViewManager::SeekTargetType", {{0, "NODE"}, {1, "POINT"}});
    // The keys are OpenGL's own constants, which do not count up from zero, so here too the
    // label's position says nothing about its value.
    Reflection::declareEnum("osg::ShadeModel::Mode", {{GL_FLAT, "FLAT"}, {GL_SMOOTH, "SMOOTH"}});

    typedef osg::CullSettings C;
    // Here the values come from the enumerators themselves, so they follow OSG's header if it
    // renumbers them. The labels are still typed by hand, and an enumerator OSG adds gets no label
    // until it is listed here.
    EnumReflector<C::ComputeNearFarMode>("osg::CullSettings::ComputeNearFarMode")
        .value("DO_NOT_COMPUTE_NEAR_FAR", C::DO_NOT_COMPUTE_NEAR_FAR)
        .value("COMPUTE_NEAR_FAR_USING_BOUNDING_VOLUMES", C::COMPUTE_NEAR_FAR_USING_BOUNDING_VOLUMES)
        .value("COMPUTE_NEAR_FAR_USING_PRIMITIVES", C::COMPUTE_NEAR_FAR_USING_PRIMITIVES)
        .value("COMPUTE_NEAR_USING_PRIMITIVES", C::COMPUTE_NEAR_USING_PRIMITIVES);

    typedef osg::DisplaySettings D;
    EnumReflector<D::StereoMode>("osg::DisplaySettings::StereoMode")
        .value("QUAD_BUFFER", D::QUAD_BUFFER)
        .value("ANAGLYPHIC", D::ANAGLYPHIC)
        .value("HORIZONTAL_SPLIT", D::HORIZONTAL_SPLIT)
        .value("VERTICAL_SPLIT", D::VERTICAL_SPLIT)
        .value("LEFT_EYE", D::LEFT_EYE)
        .value("RIGHT_EYE", D::RIGHT_EYE)
        .value("HORIZONTAL_INTERLACE", D::HORIZONTAL_INTERLACE)
        .value("VERTICAL_INTERLACE", D::VERTICAL_INTERLACE)
        .value("CHECKERBOARD", D::CHECKERBOARD);
}

// An edit of a property goes through the manager's own setter, so whatever the setter does besides
// storing the value happens for inspector edits as well. SceneData and RootNode are given a getter
// only and can be looked at but not replaced from there.
void declareProducerManager()
{
    typedef ProducerManager M;
    // The four modes name an enumeration as their last argument, so they are shown by label; the
    // other properties go by the type their getter returns. LightPosition and LightDirection use
    // lambdas that take one whole vector, which fixes the form of the setter call instead of
    // passing the setter's address.
    ClassReflector<M>("zel::ProducerManager")
        .base("osg::Referenced")
        .property("PolygonMode", &M::getPolygonMode, &M::setPolygonMode, "osg::PolygonMode::Mode")
        .property("ShadeModel", &M::getShadeModel, &M::setShadeModel, "osg::ShadeModel::Mode")
        .property("LightMode", &M::getLightMode, &M::setLightMode, "zel::ProducerManager::LightMode")
        .property("FrameStatsMode", &M::getFrameStatsMode, &M::setFrameStatsMode,
                  "zel::ProducerManager::FrameStatsMode")
        .property("Texturing", &M::getTexturing, &M::setTexturing)
        .property("BackfaceCulling", &M::getBackfaceCulling, &M::setBackfaceCulling)
        .property("TwoSideLighting", &M::getTwoSideLighting, &M::setTwoSideLighting)
        .property("Lighting", &M::getLighting, &M::setLighting)
        .property("BlockVSync", &M::getBlockVSync, &M::setBlockVSync)
        .property("DisplayHelp", &M::getDisplayHelp, &M::setDisplayHelp)
        .property("LightPosition", &M::getLightPosition,
                  [](M& m, const osg::Vec4& position) { m.setLightPosition(position); })
        .property("LightAmbient", &M::getLightAmbient, &M::setLightAmbient)
        .property("LightDiffuse", &M::getLightDiffuse, &M::setLightDiffuse)
        .property("LightSpecular", &M::getLightSpecular, &M::setLightSpecular)
        .property("LightDirection", &M::getLightDirection,
                  [](M& m, const osg::Vec3& direction) { m.setLightDirection(direction); })
        .property("LODScale", &M::getLODScale, &M::setLODScale)
        .property("SceneData", &M::getSceneData)
        .property("RootNode", &M::getRootNode);
}

// Every property here has a setter, so the whole view can be edited. Each is set on its own, with
// no step that applies several together: changing Near and then Far makes two separate setter
// calls.
void declareViewManager()
{
    typedef ViewManager M;
    // ManipType is handled as text: the getter gives the current manipulator type's name and the
    // lambda passes the edited name to setManipType. Anything that call might return is dropped,
    // so the property reports no outcome; reading it again shows which type is current.
    ClassReflector<M>("zel::ViewManager")
        .base("osg::Referenced")
        .property("Position", &M::getPosition, &M::setPosition)
        .property("EulerOrientation", &M::getEulerOrientation, &M::setEulerOrientation)
        .property("Distance", &M::getDistance, &M::setDistance)
        .property("HorizontalFov", &M::getHorizontalFov, &M::setHorizontalFov)
        .property("VerticalFov", &M::getVerticalFov, &M::setVerticalFov)
        .property("AutoAspect", &M::getAutoAspect, &M::setAutoAspect)
        .property("Near", &M::getNear, &M::setNear)
        .property("Far", &M::getFar, &M::setFar)
        .property("ClipCalcMode", &M::getClipCalcMode, &M::setClipCalcMode, "osg::CullSettings::ComputeNearFarMode")
        .property("NearFarRatio", &M::getNearFarRatio, &M::setNearFarRatio)
        .property("ClearColor", &M::getClearColor, &M::setClearColor)
        .property("FullScreen", &M::getFullScreen, &M::setFullScreen)
        .property("Seekable", &M::getSeekable, &M::setSeekable)
        .property("SeekUpMode", &M::getSeekUpMode, &M::setSeekUpMode, "zel::ViewManager::SeekUpMode")
        .property("SeekTargetType", &M::getSeekTargetType, &M::setSeekTargetType, "zel::ViewManager::SeekTargetType")
        .property("SeekRatio", &M::getSeekRatio, &M::setSeekRatio)
        .property("SeekNodeRatio", &M::getSeekNodeRatio, &M::setSeekNodeRatio)
        .property("SeekDuration", &M::getSeekDuration, &M::setSeekDuration)
        .property("Stereo", &M::getStereo, &M::setStereo)
        .property("StereoMode", &M::getStereoMode, &M::setStereoMode, "osg::DisplaySettings::StereoMode")
        .property("StereoSeparation", &M::getStereoSeparation, &M::setStereoSeparation)
        .property("StereoHorizontalSeparation", &M::getStereoHorizontalSeparation,
                  &M::setStereoHorizontalSeparation)
        .property("StereoVerticalSeparation", &M::getStereoVerticalSeparation, &M::setStereoVerticalSeparation)
        .property("StereoAutoAdjustAspectRatio", &M::getStereoAutoAdjustAspectRatio,
                  &M::setStereoAutoAdjustAspectRatio)
        .property("ManipType", &M::getCurrentManipTypeName,
                  [](M& m, const std::string& name) { m.setManipType(name); });
}

// Covers both the decorator and the manager that hands it out through its SelectionDecorator
// property. Selected has no setter in either class, so the selection can be seen here but not
// changed.
void declareSelection()
{
    typedef SelectionDecorator D;
    // The base is osg::Group, unlike the managers' osg::Referenced, because the decorator is
    // itself a node of the scene graph.
    ClassReflector<D>("zel::SelectionDecorator")
        .base("osg::Group")
        .property("Enable", &D::getEnable, &D::setEnable)
        .property("Texturing", &D::getTexturing, &D::setTexturing)
        .property("Lighting", &D::getLighting, &D::setLighting)
        .property("OffsetFactor", &D::getOffsetFactor, &D::setOffsetFactor)
        .property("OffsetUnits", &D::getOffsetUnits, &D::setOffsetUnits)
        .property("LineWidth", &D::getLineWidth, &D::setLineWidth)
        .property("PolygonMode", &D::getPolygonMode, &D::setPolygonMode, "osg::PolygonMode::Mode")
        .property("EmissionColor", &D::getEmissionColor, &D::setEmissionColor)
        .property("Selected", &D::getSelected);

    typedef SelectionManager M;
    ClassReflector<M>("zel::SelectionManager")
        .base("osg::Referenced")
        .property("Selectable", &M::getSelectable, &M::setSelectable)
        .property("SelectionDecorator", &M::getSelectionDecorator)
        .property("Selected", &M::getSelected);
}

// PostEffect comes first because the two effects after it name it as their base. What they share
// is declared once there, and each adds just its own property; a new effect class needs a
// declaration of the same kind to show its own values.
void declarePostEffects()
{
    ClassReflector<PostEffect>("zel::PostEffect")
        .base("osg::Referenced")
        .property("EffectName", &PostEffect::getEffectName)
        .property("Enable", &PostEffect::getEnable, &PostEffect::setEnable)
        .property("RenderOrderNum", &PostEffect::getRenderOrderNum, &PostEffect::setRenderOrderNum);
    ClassReflector<FaderEffect>("zel::FaderEffect")
        .base("zel::PostEffect")
        .property("Color", &FaderEffect::getColor, &FaderEffect::setColor);
    ClassReflector<MotionBlurEffect>("zel::MotionBlurEffect")
        .base("zel::PostEffect")
        .property("Persistence", &MotionBlurEffect::getPersistence, &MotionBlurEffect::setPersistence);

    typedef PostFXManager M;
    // The array is described by a count and a getter by index, so the effects are fetched one at a
    // time with indices below getNumEffects. No setter or adder is given, which leaves the list
    // itself read-only.
    ClassReflector<M>("zel::PostFXManager")
        .base("osg::Referenced")
        .arrayProperty("Effects", &M::getNumEffects, &M::getEffect);
}

// Just the number of viewpoints is exposed, and read-only; the viewpoints themselves are reached
// through getViewpoint on the manager.
void declareViewpointManager()
{
    ClassReflector<ViewpointManager>("zel::ViewpointManager")
        .base("osg::Referenced")
        .property("NumViewpoints", &ViewpointManager::getNumViewpoints);
}

} // namespace

/** Declares the managers' reflection once per run (ReflectorManager calls it). */
void declareZelReflectors()
{
    // OSG's classes first: reading them runs the declarations left for
    // then, these among them, which must not meet themselves half done
    osgIntrospection::Reflection::initialize();
    // The call to initialize stays outside call_once because it may come back into this function.
    // That inner call then finds the flag free, makes the declarations and returns, and the outer
    // one finds the work done. Inside the lambda, the same return visit would wait on a flag its
    // own thread holds.
    static std::once_flag declared;
    // Threads arriving together wait until the first has finished, so none goes on with half the
    // classes declared. If a declaration throws, the flag stays unset and the next call starts
    // again from the enumerations, which go first because later declarations refer to them by
    // name.
    std::call_once(declared, [] {
        declareEnumerations();
        declareProducerManager();
        declareViewManager();
        declareViewpointManager();
        declareSelection();
        declarePostEffects();
    });
}

} // namespace zel

#include "StereoCameras.h"
#include "StateSetKeeper.h"

#include <osgViewer/Renderer>

#include <algorithm>
#include <cmath>

namespace osgProducer {

namespace {

/** Puts an eye where the camera it stands in for looks from, moved sideways
 *  by half the eye separation, with that camera's cull settings and
 *  background; a backdrop (made without settings) takes the background
 *  alone. osgViewer's own eye callback follows the master camera, which is
 *  wrong for the cameras of a configuration file: they carry offsets. */
class EyeCallback : public osg::View::Slave::UpdateSlaveCallback
{
public:
    EyeCallback(osg::DisplaySettings* settings, double eyeScale, osg::Camera* camera)
        : _settings(settings), _eyeScale(eyeScale), _camera(camera)
    {
    }

    void updateSlave(osg::View& view, osg::View::Slave& slave) override
    {
        osg::Camera* eye = slave._camera.get();
        osgViewer::View* viewerView = dynamic_cast<osgViewer::View*>(&view);
        osg::ref_ptr<osg::Camera> camera;
        if (!eye || !viewerView || !_camera.lock(camera))
        {
            slave.updateSlaveImplementation(view);
            return;
        }
        if (!_settings.valid())
        {
            eye->setClearColor(camera->getClearColor()); // a backdrop: the background alone
            return;
        }
        eye->inheritCullSettings(*camera, eye->getInheritanceMask()); // the background among them

        double screenDistance = _settings->getScreenDistance();
        double fusionDistance = screenDistance;
        if (viewerView->getFusionDistanceMode() == osgUtil::SceneView::USE_FUSION_DISTANCE_VALUE)
            fusionDistance = viewerView->getFusionDistanceValue();
        else
            fusionDistance *= viewerView->getFusionDistanceValue();
        double scale = std::fabs(_eyeScale) * (screenDistance > 0.0 ? fusionDistance / screenDistance : 1.0);

        if (_eyeScale < 0.0)
        {
            eye->setCullMask(eye->getCullMaskLeft());
            eye->setProjectionMatrix(_settings->computeLeftEyeProjectionImplementation(camera->getProjectionMatrix()));
            eye->setViewMatrix(_settings->computeLeftEyeViewImplementation(camera->getViewMatrix(), scale));
        }
        else
        {
            eye->setCullMask(eye->getCullMaskRight());
            eye->setProjectionMatrix(_settings->computeRightEyeProjectionImplementation(camera->getProjectionMatrix()));
            eye->setViewMatrix(_settings->computeRightEyeViewImplementation(camera->getViewMatrix(), scale));
        }
    }

private:
    osg::ref_ptr<osg::DisplaySettings> _settings;
    double _eyeScale;
    osg::observer_ptr<osg::Camera> _camera;
};

/** Keeps a camera's scene listed on its window while other cameras take
 *  over drawing it. A window releases the GL objects of a scene that none of
 *  its cameras draws any more, and osgViewer's stereo set-up takes the
 *  camera off the window before the eyes are on it: every toggle would make
 *  the scene's GL objects again, and vertex buffers so released draw
 *  nothing afterwards. */
class SceneHold
{
public:
    SceneHold(osg::Camera* camera, osg::GraphicsContext* window) : _holder(new osg::Camera)
    {
        for (unsigned int i = 0; i < camera->getNumChildren(); ++i)
            _holder->addChild(camera->getChild(i));
        _holder->setGraphicsContext(window);
    }

    ~SceneHold()
    {
        _holder->setGraphicsContext(nullptr);
        _holder->removeChildren(0, _holder->getNumChildren());
    }

    SceneHold(const SceneHold&) = delete;
    SceneHold& operator=(const SceneHold&) = delete;

private:
    osg::ref_ptr<osg::Camera> _holder;
};

} // namespace

StereoCameras::StereoCameras() = default;
StereoCameras::~StereoCameras() = default;

StereoCameras::Layout StereoCameras::layoutOf(const osg::DisplaySettings* settings)
{
    Layout layout;
    layout.settings = settings;
    if (!settings || !settings->getStereo())
        return layout;
    layout.stereo = true;
    layout.mode = settings->getStereoMode();
    layout.horizontalSeparation = settings->getSplitStereoHorizontalSeparation();
    layout.verticalSeparation = settings->getSplitStereoVerticalSeparation();
    layout.horizontalMapping = settings->getSplitStereoHorizontalEyeMapping();
    layout.verticalMapping = settings->getSplitStereoVerticalEyeMapping();
    return layout;
}

bool StereoCameras::matches(const osg::DisplaySettings* settings) const
{
    Layout wanted = layoutOf(settings);
    if (!wanted.stereo && !_layout.stereo)
        return true;
    return wanted.settings == _layout.settings && wanted.stereo == _layout.stereo && wanted.mode == _layout.mode &&
           wanted.horizontalSeparation == _layout.horizontalSeparation &&
           wanted.verticalSeparation == _layout.verticalSeparation &&
           wanted.horizontalMapping == _layout.horizontalMapping && wanted.verticalMapping == _layout.verticalMapping;
}

void StereoCameras::assign(osgViewer::View& view, const std::vector<osg::Camera*>& cameras,
                           osg::DisplaySettings* settings)
{
    _layout = layoutOf(settings);
    if (!_layout.stereo)
        return;
    StateSetKeeper keeper(view.getCamera()->getOrCreateStateSet());
    for (osg::Camera* camera : cameras)
    {
        if (!camera || !camera->getGraphicsContext())
            continue;
        Rig rig;
        rig.camera = camera;
        rig.window = camera->getGraphicsContext();
        unsigned int first = view.getNumSlaves();
        // osgViewer sizes the projection to the physical screen it assumes:
        // the camera's owner keeps the one it chose
        osg::Matrixd projection = camera->getProjectionMatrix();
        {
            SceneHold hold(camera, rig.window.get());
            view.assignStereoOrKeystoneToCamera(camera, settings);
            takeEyes(view, rig, first);
        }
        camera->setProjectionMatrix(projection);
        if (rig.eyes.empty())
        {
            camera->setGraphicsContext(rig.window.get()); // nothing draws in its place
            continue;
        }
        separateHalves(view, rig, *settings);
        _rigs.push_back(rig);
    }
    keeper.restore();
}

void StereoCameras::adopt(osgViewer::View& view, osg::Camera* camera, unsigned int first,
                          osg::DisplaySettings* settings)
{
    if (!camera || camera->getGraphicsContext() || !settings || !settings->getStereo())
        return;
    Rig rig;
    rig.camera = camera;
    for (unsigned int i = first; i < view.getNumSlaves(); ++i)
    {
        osg::Camera* eye = view.getSlave(i)._camera.get();
        osg::GraphicsContext* window = eye ? eye->getGraphicsContext() : nullptr;
        if (!window)
            continue;
        if (rig.window.valid() && rig.window != window)
            return; // a window per screen, not eyes
        rig.window = window;
    }
    if (!rig.window.valid())
        return;
    takeEyes(view, rig, first);
    if (rig.eyes.empty())
        return;
    StateSetKeeper keeper(view.getCamera()->getOrCreateStateSet());
    separateHalves(view, rig, *settings);
    keeper.restore();
    _layout = layoutOf(settings);
    _rigs.push_back(rig);
}

void StereoCameras::takeEyes(osgViewer::View& view, Rig& rig, unsigned int first)
{
    const osg::GraphicsContext::Traits* traits = rig.window->getTraits();
    rig.width = traits ? traits->width : 0;
    rig.height = traits ? traits->height : 0;
    for (unsigned int i = first; i < view.getNumSlaves(); ++i)
    {
        osg::View::Slave& slave = view.getSlave(i);
        if (!slave._camera.valid())
            continue;
        rig.eyes.push_back(slave._camera);
        rig.sides.push_back(0);
        // what the window drew is compiled for it already, and a renderer's
        // compile on its first draw makes every object of the scene again
        if (osgViewer::Renderer* renderer = dynamic_cast<osgViewer::Renderer*>(slave._camera->getRenderer()))
            renderer->setCompileOnNextDraw(false);
        typedef osgViewer::View::StereoSlaveCallback OsgEyeCallback;
        if (const OsgEyeCallback* osgEye = dynamic_cast<const OsgEyeCallback*>(slave._updateSlaveCallback.get()))
        {
            rig.sides.back() = osgEye->_eyeScale < 0.0 ? -1 : 1;
            slave._updateSlaveCallback = new EyeCallback(osgEye->_ds.get(), osgEye->_eyeScale, rig.camera.get());
        }
    }
}

void StereoCameras::separateHalves(osgViewer::View& view, Rig& rig, const osg::DisplaySettings& settings)
{
    // osgViewer splits the window in equal halves whatever the separation
    // asks: place the eyes as the separation and the eye mapping say
    osg::DisplaySettings::StereoMode mode = settings.getStereoMode();
    bool horizontal = mode == osg::DisplaySettings::HORIZONTAL_SPLIT;
    if (!horizontal && mode != osg::DisplaySettings::VERTICAL_SPLIT)
        return;
    const osg::GraphicsContext::Traits* traits = rig.window->getTraits();
    if (!traits || traits->width < 2 || traits->height < 2)
        return;
    int size = horizontal ? traits->width : traits->height;
    int separation = horizontal ? settings.getSplitStereoHorizontalSeparation()
                                : settings.getSplitStereoVerticalSeparation();
    separation = std::max(-size + 2, std::min(separation, size - 2));
    int firstSize = (size - separation) / 2;
    int secondBegin = (size + separation) / 2;
    int secondSize = size - secondBegin;
    // the first half is the left one, or the bottom one
    bool leftEyeFirst = horizontal ? settings.getSplitStereoHorizontalEyeMapping() ==
                                         osg::DisplaySettings::LEFT_EYE_LEFT_VIEWPORT
                                   : settings.getSplitStereoVerticalEyeMapping() ==
                                         osg::DisplaySettings::LEFT_EYE_BOTTOM_VIEWPORT;
    for (std::size_t i = 0; i < rig.eyes.size(); ++i)
    {
        if (rig.sides[i] == 0)
            continue;
        bool first = (rig.sides[i] < 0) == leftEyeFirst;
        int begin = first ? 0 : secondBegin;
        int length = first ? firstSize : secondSize;
        if (horizontal)
            rig.eyes[i]->setViewport(begin, 0, length, traits->height);
        else
            rig.eyes[i]->setViewport(0, begin, traits->width, length);
    }
    if (separation != 0)
        addBackdrop(view, rig);
}

void StereoCameras::addBackdrop(osgViewer::View& view, Rig& rig)
{
    // the eyes clear their halves only: something must clear between them
    const osg::GraphicsContext::Traits* traits = rig.window->getTraits();
    osg::ref_ptr<osg::Camera> backdrop = new osg::Camera;
    backdrop->setName("stereo backdrop");
    backdrop->setGraphicsContext(rig.window.get());
    backdrop->setViewport(0, 0, traits->width, traits->height);
    GLenum buffer = traits->doubleBuffer ? GL_BACK : GL_FRONT;
    backdrop->setDrawBuffer(buffer);
    backdrop->setReadBuffer(buffer);
    backdrop->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    backdrop->setClearColor(rig.camera->getClearColor());
    backdrop->setRenderOrder(osg::Camera::NESTED_RENDER, -1);
    backdrop->setAllowEventFocus(false);
    view.addSlave(backdrop.get(), false);
    osg::View::Slave& slave = view.getSlave(view.getNumSlaves() - 1);
    slave._updateSlaveCallback = new EyeCallback(nullptr, 0.0, rig.camera.get());
    rig.eyes.push_back(backdrop);
    rig.sides.push_back(0);
}

void StereoCameras::remove(osgViewer::View& view)
{
    for (const Rig& rig : _rigs)
    {
        // back on its window first, so that the window keeps the scene's
        // GL objects when the eyes leave it
        rig.camera->setGraphicsContext(rig.window.get());
        for (const auto& eye : rig.eyes)
        {
            unsigned int index = view.findSlaveIndexForCamera(eye.get());
            if (index < view.getNumSlaves())
                view.removeSlave(index);
            // a camera draws as long as its window lists it
            eye->setGraphicsContext(nullptr);
        }
    }
    _rigs.clear();
    _layout = Layout();
}

void StereoCameras::followWindows()
{
    for (Rig& rig : _rigs)
    {
        const osg::GraphicsContext::Traits* traits = rig.window->getTraits();
        if (!traits || traits->width <= 0 || traits->height <= 0 ||
            (traits->width == rig.width && traits->height == rig.height))
            continue;
        osg::Viewport* viewport = rig.camera->getViewport();
        if (viewport && rig.width > 0 && rig.height > 0)
        {
            double sx = static_cast<double>(traits->width) / rig.width;
            double sy = static_cast<double>(traits->height) / rig.height;
            rig.camera->setViewport(viewport->x() * sx, viewport->y() * sy, viewport->width() * sx,
                                    viewport->height() * sy);
            // the projection follows as the window would have made it follow
            double aspectChange = sx / sy;
            if (rig.camera->getProjectionResizePolicy() == osg::Camera::HORIZONTAL)
                rig.camera->getProjectionMatrix() *= osg::Matrixd::scale(1.0 / aspectChange, 1.0, 1.0);
            else if (rig.camera->getProjectionResizePolicy() == osg::Camera::VERTICAL)
                rig.camera->getProjectionMatrix() *= osg::Matrixd::scale(1.0, aspectChange, 1.0);
        }
        rig.width = traits->width;
        rig.height = traits->height;
    }
}

} // namespace osgProducer

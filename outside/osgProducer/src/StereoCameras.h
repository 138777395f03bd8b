#pragma once

#include <osg/Camera>
#include <osg/DisplaySettings>
#include <osg/GraphicsContext>
#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgViewer/View>

#include <vector>

namespace osgProducer {

/** The cameras stereo draws with. For each camera of a viewer that has a
 *  window, osgViewer's own stereo set-up makes the eyes' cameras (slaves of
 *  the view) that draw into that window in the camera's place; this keeps
 *  track of them so that they can be taken away again and stereo can change
 *  on a running viewer.
 *
 *  The eyes follow the camera they stand in for (its offsets from the master
 *  included) and take its clear colour; the master camera's state set, which
 *  every eye draws with, is kept as it was while their renderers are made. */
class StereoCameras : public osg::Referenced
{
public:
    StereoCameras();

    /** Gives each of `cameras` that has a window the eyes `settings` asks
     *  for; nothing when stereo is off. Call remove() first. */
    void assign(osgViewer::View& view, const std::vector<osg::Camera*>& cameras, osg::DisplaySettings* settings);

    /** Takes as `camera`'s eyes the slaves from index `first` on, when they
     *  all draw into one window: osgViewer makes them itself when it opens
     *  a window for a stereo view. */
    void adopt(osgViewer::View& view, osg::Camera* camera, unsigned int first, osg::DisplaySettings* settings);

    /** Takes the eyes away and gives each camera its window back. */
    void remove(osgViewer::View& view);

    /** True while the cameras are laid out as `settings` asks (the eye
     *  separation and aspect adjustment are read by the eyes every frame and
     *  need no new layout). */
    bool matches(const osg::DisplaySettings* settings) const;

    /** A window's resize reaches only the cameras drawing into it, the eyes:
     *  keep the viewport of the camera they stand in for in step. */
    void followWindows();

    bool empty() const { return _rigs.empty(); }

protected:
    ~StereoCameras() override;

private:
    struct Rig
    {
        osg::ref_ptr<osg::Camera> camera;
        osg::ref_ptr<osg::GraphicsContext> window;
        /** The eyes and any other camera the stereo set-up added. */
        std::vector<osg::ref_ptr<osg::Camera>> eyes;
        /** -1 for the left eye, 1 for the right, 0 for the others. */
        std::vector<int> sides;
        int width = 0, height = 0;
    };

    struct Layout
    {
        const osg::DisplaySettings* settings = nullptr;
        bool stereo = false;
        int mode = 0;
        int horizontalSeparation = 0, verticalSeparation = 0;
        int horizontalMapping = 0, verticalMapping = 0;
    };

    static Layout layoutOf(const osg::DisplaySettings* settings);
    void takeEyes(osgViewer::View& view, Rig& rig, unsigned int first);
    void separateHalves(osgViewer::View& view, Rig& rig, const osg::DisplaySettings& settings);
    void addBackdrop(osgViewer::View& view, Rig& rig);

    std::vector<Rig> _rigs;
    Layout _layout;
};

} // namespace osgProducer

#pragma once

#include <osgProducer/Camera.h>
#include <vector>

namespace osgProducer {

/** The cameras a viewer renders with, in order; camera 0 is the main one. */
class CameraGroup : public osg::Referenced
{
public:
    unsigned int getNumberOfCameras() const { return static_cast<unsigned int>(_cameras.size()); }
    Camera* getCamera(unsigned int i) const { return i < _cameras.size() ? _cameras[i].get() : nullptr; }

protected:
    CameraGroup();
    ~CameraGroup() override;

    void clearCameras() { _cameras.clear(); }
    void addCamera(Camera* camera) { _cameras.push_back(camera); }

private:
    std::vector<osg::ref_ptr<Camera>> _cameras;
};

} // namespace osgProducer

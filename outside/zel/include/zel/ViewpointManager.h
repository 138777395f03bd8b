#pragma once

#include <zel/Viewpoint.h>

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <vector>

namespace osgDB {
class Input;
class Output;
}

namespace zel {

/** The list of named viewpoints, kept in the order they were added. */
class ViewpointManager : public osg::Referenced
{
public:
    static ViewpointManager* instance();

    unsigned int getNumViewpoints() const { return static_cast<unsigned int>(_viewpoints.size()); }
    /** The viewpoint at `index`, or null when out of range. */
    Viewpoint* getViewpoint(unsigned int index);
    void addViewpoint(const Viewpoint& viewpoint);
    void removeViewpoint(unsigned int index);
    void clear() { _viewpoints.clear(); }

    /** The "ViewpointManager { Viewpoint { ... } ... }" section; also the
     *  whole content of a viewpoints file. Each viewpoint block holds, in
     *  order: Name "text", Position x y z, UsePosition TRUE|FALSE,
     *  Rotation x y z w (a quaternion), UseRotation, Distance d, UseDistance.
     *  Write it with writeSettingsFile (SettingsFile.h) to keep the old file
     *  whole should the writing fail. */
    bool write(osgDB::Output& output) const;
    /** Takes the section when the input stands at it, replacing the list;
     *  entries missing or damaged in a viewpoint keep the defaults of
     *  Viewpoint, and blocks that are not viewpoints are skipped. */
    bool read(osgDB::Input& input);

protected:
    ViewpointManager();
    ~ViewpointManager() override;

private:
    std::vector<Viewpoint> _viewpoints;
};

} // namespace zel

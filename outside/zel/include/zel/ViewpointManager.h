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
     *  whole content of a viewpoints file. */
    bool write(osgDB::Output& output) const;
    /** Takes the section when the input stands at it, replacing the list. */
    bool read(osgDB::Input& input);

protected:
    ViewpointManager();
    ~ViewpointManager() override;

private:
    std::vector<Viewpoint> _viewpoints;
};

} // namespace zel

#pragma once

#include <osg/Group>
#include <osg/Vec4>
#include <osg/observer_ptr>

#include <vector>

namespace zel {

/** Draws the selected subgraph a second time with a highlight state on top of
 *  the scene: polygon offset, polygon mode, line width, an emissive material,
 *  texturing and lighting as set. It lives beside the scene, never in it: the
 *  selected node does not become its child (the node's parents stay those of
 *  the scene), it is only drawn again, placed where the scene places it, and
 *  only the cull traversal goes through the decorator, so updates, picking
 *  and bounds see the scene alone. */
class SelectionDecorator : public osg::Group
{
public:
    SelectionDecorator();
    SelectionDecorator(const SelectionDecorator& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Node(zel, SelectionDecorator);

    /** The subgraph to highlight (null for none), with the transform that
     *  places it in the world. */
    void setSelected(osg::Node* node, const osg::Matrixd& worldMatrix);
    /** The subgraph at the end of `path` (from the scene root down), placed
     *  by the transforms along the path as they are at each frame. */
    void setSelectedPath(const osg::NodePath& path);
    osg::Node* getSelected() const;

    /** Highlight on or off. */
    void setEnable(bool flag);
    bool getEnable() const { return _enable; }
    /** Textures of the selected subgraph show in the highlight. */
    void setTexturing(bool flag);
    bool getTexturing() const { return _texturing; }
    /** The highlight is lit (its colour then comes from the emission). */
    void setLighting(bool flag);
    bool getLighting() const { return _lighting; }
    /** glPolygonOffset of the highlight; negative values pull it in front. */
    void setOffsetFactor(float factor);
    float getOffsetFactor() const { return _offsetFactor; }
    void setOffsetUnits(float units);
    float getOffsetUnits() const { return _offsetUnits; }
    /** Width of lines and size of points, in pixels. */
    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    /** GL_FILL, GL_LINE or GL_POINT. */
    void setPolygonMode(unsigned int mode);
    unsigned int getPolygonMode() const { return _polygonMode; }
    void setEmissionColor(const osg::Vec4& colour);
    const osg::Vec4& getEmissionColor() const { return _emissionColor; }

    void traverse(osg::NodeVisitor& visitor) override;

protected:
    ~SelectionDecorator() override;

private:
    void applyState();
    osg::Matrixd currentMatrix() const;

    bool _enable = true;
    bool _texturing = false;
    bool _lighting = true;
    float _offsetFactor = -1.0f;
    float _offsetUnits = -1.0f;
    float _lineWidth = 2.0f;
    unsigned int _polygonMode;
    osg::Vec4 _emissionColor{1.0f, 1.0f, 0.0f, 1.0f};

    osg::ref_ptr<osg::Node> _selected;
    osg::Matrixd _matrix;
    std::vector<osg::observer_ptr<osg::Node>> _path;
};

} // namespace zel

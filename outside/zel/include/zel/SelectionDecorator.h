#pragma once

#include <osg/Group>
#include <osg/Vec4>

namespace zel {

/** Draws the selected subgraph a second time with a highlight state on top of
 *  the scene: polygon offset, polygon mode, line width, an emissive material,
 *  texturing and lighting as set. It lives beside the scene, never in it. */
class SelectionDecorator : public osg::Group
{
public:
    SelectionDecorator();
    SelectionDecorator(const SelectionDecorator& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Node(zel, SelectionDecorator);

    /** The subgraph to highlight (null for none), with the transform that
     *  places it in the world. */
    void setSelected(osg::Node* node, const osg::Matrixd& worldMatrix);
    osg::Node* getSelected() const;

    void setEnable(bool flag);
    bool getEnable() const { return _enable; }
    void setTexturing(bool flag);
    bool getTexturing() const { return _texturing; }
    void setLighting(bool flag);
    bool getLighting() const { return _lighting; }
    void setOffsetFactor(float factor);
    float getOffsetFactor() const { return _offsetFactor; }
    void setOffsetUnits(float units);
    float getOffsetUnits() const { return _offsetUnits; }
    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    /** GL_FILL, GL_LINE or GL_POINT. */
    void setPolygonMode(unsigned int mode);
    unsigned int getPolygonMode() const { return _polygonMode; }
    void setEmissionColor(const osg::Vec4& colour);
    const osg::Vec4& getEmissionColor() const { return _emissionColor; }

protected:
    ~SelectionDecorator() override;

private:
    void applyState();

    bool _enable = true;
    bool _texturing = false;
    bool _lighting = true;
    float _offsetFactor = -1.0f;
    float _offsetUnits = -1.0f;
    float _lineWidth = 2.0f;
    unsigned int _polygonMode;
    osg::Vec4 _emissionColor{1.0f, 1.0f, 0.0f, 1.0f};
};

} // namespace zel

/*
 * Draws the selected node a second time, in a highlight style, on top of the normal scene. The
 * node is not a child: traverse sends the cull visitor into it under a matrix worked out by
 * currentMatrix. The style lives in the decorator's own state set, which applyState rebuilds
 * whenever a style setter accepts a value. The selection is given either as a node with a fixed
 * matrix or as a path, and each way of setting it cancels the other.
 */
#include <zel/SelectionDecorator.h>

#include <osg/LineWidth>
#include <osg/Material>
#include <osg/Point>
#include <osg/PolygonMode>
#include <osg/PolygonOffset>
#include <osg/Depth>
#include <osgUtil/CullVisitor>

namespace zel {

namespace {

// OVERRIDE makes the highlight win over the state inside the selected subgraph, and PROTECTED
// keeps an overriding state from above from replacing it.
const osg::StateAttribute::GLModeValue Forced = osg::StateAttribute::OVERRIDE | osg::StateAttribute::PROTECTED;

const GLenum TextureTargets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_RECTANGLE,
                                 GL_TEXTURE_CUBE_MAP};
const unsigned int TextureUnits = 8;

} // namespace

SelectionDecorator::SelectionDecorator() : _polygonMode(GL_LINE)
{
    setName("SelectionDecorator");
    // it has no children of its own: nothing to cull it by
    setCullingActive(false);
    applyState();
}

SelectionDecorator::SelectionDecorator(const SelectionDecorator& other, const osg::CopyOp& copyop)
    : osg::Group(other, copyop), _enable(other._enable), _texturing(other._texturing), _lighting(other._lighting),
      _offsetFactor(other._offsetFactor), _offsetUnits(other._offsetUnits), _lineWidth(other._lineWidth),
      _polygonMode(other._polygonMode), _emissionColor(other._emissionColor), _selected(other._selected),
      _matrix(other._matrix), _path(other._path)
{
    setCullingActive(false);
    // Gives the copy a state set of its own in place of the one taken over by the Group copy, so
    // changing one decorator's style leaves the other's alone.
    applyState();
}

SelectionDecorator::~SelectionDecorator() = default;

void SelectionDecorator::setSelected(osg::Node* node, const osg::Matrixd& worldMatrix)
{
    _selected = node;
    _matrix = worldMatrix;
    // An empty path makes currentMatrix use the matrix just stored.
    _path.clear();
}

void SelectionDecorator::setSelectedPath(const osg::NodePath& path)
{
    // The path is held by observers, so it keeps none of its nodes alive; currentMatrix has to
    // lock each one before use.
    _path.assign(path.begin(), path.end());
    _selected = path.empty() ? nullptr : path.back();
    _matrix.makeIdentity();
}

osg::Node* SelectionDecorator::getSelected() const
{
    return _selected.get();
}

// Worked out anew for each cull, so the highlight follows transforms that move above the node. The
// last node is left out because it applies its own transform when visited: for root, transform,
// geode the parents are root and transform. If a parent is gone, the stored matrix is used, which
// setSelectedPath made the identity.
osg::Matrixd SelectionDecorator::currentMatrix() const
{
    if (_path.size() < 2)
        return _matrix;
    osg::NodePath parents;
    for (std::size_t i = 0; i + 1 < _path.size(); ++i)
    {
        osg::ref_ptr<osg::Node> node;
        if (!_path[i].lock(node))
            return _matrix;
        parents.push_back(node.get());
    }
    return osg::computeLocalToWorld(parents);
}

// Visitors other than cull find nothing here, so the highlight can't be hit by a pick. The base
// class traverse is not called.
void SelectionDecorator::traverse(osg::NodeVisitor& visitor)
{
    if (visitor.getVisitorType() != osg::NodeVisitor::CULL_VISITOR || !_enable || !_selected.valid())
        return;
    osgUtil::CullVisitor* cull = visitor.asCullVisitor();
    if (!cull)
        return;
    // a highlight never draws a highlight: should the selected subgraph ever
    // hold a decorator (or this one), the cull would otherwise never end
    static thread_local bool drawing = false;
    // The flag is per thread, so a cull running on another thread can still draw its highlight.
    if (drawing)
        return;
    drawing = true;
    // OSG multiplies row vectors from the left, so the placement in the world comes first and the
    // view after it. The push must be matched by the pop below, or what is culled next would get
    // the wrong matrix.
    osg::ref_ptr<osg::RefMatrix> modelView = new osg::RefMatrix(currentMatrix() * (*cull->getModelViewMatrix()));
    cull->pushModelViewMatrix(modelView.get(), osg::Transform::RELATIVE_RF);
    _selected->accept(visitor);
    cull->popModelViewMatrix();
    drawing = false;
}

// Needs no applyState, since traverse reads the flag at each cull.
void SelectionDecorator::setEnable(bool flag) { _enable = flag; }
void SelectionDecorator::setTexturing(bool flag) { _texturing = flag; applyState(); }
void SelectionDecorator::setLighting(bool flag) { _lighting = flag; applyState(); }
void SelectionDecorator::setOffsetFactor(float factor) { _offsetFactor = factor; applyState(); }
void SelectionDecorator::setOffsetUnits(float units) { _offsetUnits = units; applyState(); }
void SelectionDecorator::setLineWidth(float width) { _lineWidth = width; applyState(); }
void SelectionDecorator::setPolygonMode(unsigned int mode)
{
    // Other values are ignored, because applyState casts the number straight to the PolygonMode
    // enum.
    if (mode != GL_FILL && mode != GL_LINE && mode != GL_POINT)
        return;
    _polygonMode = mode;
    applyState();
}
void SelectionDecorator::setEmissionColor(const osg::Vec4& colour) { _emissionColor = colour; applyState(); }

void SelectionDecorator::applyState()
{
    // a new state set each time: the draw thread may still use the old one
    osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
    state->setDataVariance(osg::Object::DYNAMIC);

    state->setAttributeAndModes(new osg::PolygonOffset(_offsetFactor, _offsetUnits), osg::StateAttribute::ON | Forced);
    // OpenGL switches the offset separately for filled, line and point drawing, so each mode
    // setPolygonMode accepts is covered.
    state->setMode(GL_POLYGON_OFFSET_LINE, osg::StateAttribute::ON | Forced);
    state->setMode(GL_POLYGON_OFFSET_POINT, osg::StateAttribute::ON | Forced);
    state->setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK,
                                             static_cast<osg::PolygonMode::Mode>(_polygonMode)),
                        Forced);
    state->setAttribute(new osg::LineWidth(_lineWidth), Forced);
    state->setAttribute(new osg::Point(_lineWidth), Forced);
    // The highlight redraws the same surfaces, so fragments of equal depth must pass; the default
    // test, LESS, would drop them.
    state->setAttribute(new osg::Depth(osg::Depth::LEQUAL), Forced);

    osg::ref_ptr<osg::Material> material = new osg::Material;
    // Vertex colours must not replace the material. With the other terms black, the lit colour is
    // the emission colour whatever lights the scene has; the alpha is repeated in each term.
    material->setColorMode(osg::Material::OFF);
    material->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(0.0f, 0.0f, 0.0f, _emissionColor.a()));
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(0.0f, 0.0f, 0.0f, _emissionColor.a()));
    material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(0.0f, 0.0f, 0.0f, _emissionColor.a()));
    material->setEmission(osg::Material::FRONT_AND_BACK, _emissionColor);
    state->setAttribute(material.get(), Forced);
    state->setMode(GL_LIGHTING, (_lighting ? osg::StateAttribute::ON : osg::StateAttribute::OFF) | Forced);

    // With texturing on, no texture mode is touched and the node's own settings apply. Otherwise
    // each of the five targets is switched off on all eight units, 40 modes in total.
    if (!_texturing)
        for (unsigned int unit = 0; unit < TextureUnits; ++unit)
            for (GLenum target : TextureTargets)
                state->setTextureMode(unit, target, osg::StateAttribute::OFF | Forced);

    setStateSet(state.get());
}

} // namespace zel

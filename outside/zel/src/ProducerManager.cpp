#include <zel/ProducerManager.h>

#include <osg/Notify>
#include <osg/PolygonMode>
#include <osg/ShadeModel>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include <cstdio>

namespace zel {

ProducerManager* ProducerManager::instance()
{
    static osg::ref_ptr<ProducerManager> manager = new ProducerManager;
    return manager.get();
}

ProducerManager::ProducerManager()
    : _root(new osg::Group), _scene(new osg::Group), _polygonMode(GL_FILL), _shadeModel(GL_SMOOTH)
{
    _root->setName("ProducerManager root");
    _root->addChild(_scene.get());
}

ProducerManager::~ProducerManager() = default;

void ProducerManager::setViewer(osgProducer::Viewer* viewer)
{
    _viewer = viewer;
    if (_viewer.valid())
        _viewer->setSceneData(_root.get());
    applyAll();
}

bool ProducerManager::loadFile(const std::string& fileName)
{
    if (fileName.empty())
        return false;
    osg::ref_ptr<osg::Node> node = osgDB::readRefNodeFile(fileName);
    if (!node.valid())
        return false;
    _root->replaceChild(_scene.get(), node.get());
    _scene = node;
    return true;
}

bool ProducerManager::saveFile(const std::string& fileName)
{
    if (fileName.empty() || !_scene.valid())
        return false;
    // write beside the target under the same extension, then rename over it
    std::string temporary = osgDB::getNameLessExtension(fileName) + ".saving~." + osgDB::getFileExtension(fileName);
    if (!osgDB::writeNodeFile(*_scene, temporary))
    {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void ProducerManager::clear()
{
    osg::ref_ptr<osg::Node> empty = new osg::Group;
    _root->replaceChild(_scene.get(), empty.get());
    _scene = empty;
}

void ProducerManager::setPolygonMode(unsigned int mode) { _polygonMode = mode; applyDrawState(); }
void ProducerManager::setShadeModel(unsigned int mode) { _shadeModel = mode; applyDrawState(); }
void ProducerManager::setLightMode(int mode) { _lightMode = mode; applyLight(); }
void ProducerManager::setFrameStatsMode(int mode) { _frameStatsMode = mode; applyStats(); }
void ProducerManager::setTexturing(bool flag) { _texturing = flag; applyDrawState(); }
void ProducerManager::setBackfaceCulling(bool flag) { _backfaceCulling = flag; applyDrawState(); }
void ProducerManager::setTwoSideLighting(bool flag) { _twoSideLighting = flag; applyLight(); }
void ProducerManager::setLighting(bool flag) { _lighting = flag; applyDrawState(); }
void ProducerManager::setBlockVSync(bool flag) { _blockVSync = flag; }
void ProducerManager::setDisplayHelp(bool flag) { _displayHelp = flag; applyHelp(); }
void ProducerManager::setLightPosition(const osg::Vec4& position) { _lightPosition = position; applyLight(); }
void ProducerManager::setLightAmbient(const osg::Vec4& colour) { _lightAmbient = colour; applyLight(); }
void ProducerManager::setLightDiffuse(const osg::Vec4& colour) { _lightDiffuse = colour; applyLight(); }
void ProducerManager::setLightSpecular(const osg::Vec4& colour) { _lightSpecular = colour; applyLight(); }
void ProducerManager::setLightDirection(const osg::Vec3& direction) { _lightDirection = direction; applyLight(); }
void ProducerManager::setLODScale(float scale) { _lodScale = scale; applyDrawState(); }

void ProducerManager::applyAll()
{
    applyDrawState();
    applyLight();
    applyStats();
    applyHelp();
}

void ProducerManager::applyDrawState() {}
void ProducerManager::applyLight() {}
void ProducerManager::applyStats() {}
void ProducerManager::applyHelp() {}

bool ProducerManager::write(osgDB::Output&) const { return true; }
bool ProducerManager::read(osgDB::Input&) { return false; }

} // namespace zel

#pragma once

#include <osg/Group>
#include <osg/Referenced>
#include <osg/Vec3>
#include <osg/Vec4>
#include <osg/ref_ptr>
#include <osgDB/ReaderWriter>
#include <osgProducer/Viewer.h>
#include <zel/SafeScene.h>

#include <string>

namespace osgGA {
class GUIEventHandler;
}

namespace osgDB {
class Input;
class Options;
class Output;
}

namespace zel {

/** Holds the scene shown in the viewer and the way it is drawn and lit.
 *
 *  The scene itself (getSceneData) is what the user edits; the manager hangs
 *  it below a root of its own, beside what the other managers draw (the
 *  selection highlight, the post effects), so that those never become part
 *  of the scene data. Every setter acts on the viewer at once; settings made
 *  before a viewer is given are applied when it arrives.
 *
 *  The drawing settings live in the state set of the viewer's main camera,
 *  the one the state manipulator's keys change too: settings that switch
 *  something off (texturing, lighting) or force it (line or point polygon
 *  mode, flat shading, back-face culling) override what the scene itself
 *  sets; the others leave the scene its own choice. The global light is the
 *  viewer's head light (light mode 0, placed in eye coordinates) or sky
 *  light (1, placed in world coordinates). */
class ProducerManager : public osg::Referenced
{
public:
    static ProducerManager* instance();

    void setViewer(osgProducer::Viewer* viewer);
    osgProducer::Viewer* getViewer() const { return _viewer.get(); }

    /** The user's scene: never null, an empty group after clear(). */
    osg::Node* getSceneData() const { return _scene.get(); }

    /** The root handed to the viewer: the scene plus what other managers draw. */
    osg::Group* getRootNode() const { return _root.get(); }

    /** Read a scene file (any format OSG reads, found through the data-file
     *  search) as SafeScene reads it, and switch off the skinning of rigs
     *  that would crash. On failure the current scene is kept and false
     *  returned. `report`, when given, says why it failed, or which images
     *  could not be read and which rigs were switched off. */
    bool loadFile(const std::string& fileName, SafeScene::Report* report = nullptr);

    /** Write the scene in the format of the file's extension (".osg", ".ive",
     *  ".osgt", ".osgb" and every other format OSG writes). The file is
     *  written beside the target first and renamed over it, so a failed save
     *  leaves the old file whole; `reason`, when given, says why it failed
     *  as far as the writer or the system tells it. The file written is read
     *  back before it replaces the old one (SafeScene::checkWritten): a
     *  format that does not keep the scene fails the save, and the reason
     *  names a format that would keep it. */
    bool saveFile(const std::string& fileName, std::string* reason = nullptr);
    /** saveFile for any scene, shown or not, telling its progress when
     *  `progress` is given: while writing, -1 (how far is not known), then the
     *  share of the file read back (0 to 1). Given up (`progress` false), the
     *  write or read under way ends first, the old file is left whole and the
     *  reason is SafeScene::CheckGivenUp. `options` for the writer, the
     *  registry's when null. */
    static bool saveNode(const osg::Node* scene, const std::string& fileName, std::string* reason = nullptr,
                         const SafeScene::Progress& progress = SafeScene::Progress(),
                         const osgDB::Options* options = nullptr);

    /** Replace the scene by an empty group. */
    void clear();

    /** Show `node` as the scene (an empty group for null). */
    void setSceneData(osg::Node* node);

    /** Re-apply statistics, help and vertical sync once the viewer's windows
     *  exist (called every frame by the manager's own event handler). */
    void applyPending();

    /** GL_FILL, GL_LINE or GL_POINT for front and back faces. */
    void setPolygonMode(unsigned int mode);
    unsigned int getPolygonMode() const { return _polygonMode; }

    /** GL_SMOOTH or GL_FLAT. */
    void setShadeModel(unsigned int mode);
    unsigned int getShadeModel() const { return _shadeModel; }

    /** 0 head light (the light moves with the camera), 1 sky light. */
    void setLightMode(int mode);
    int getLightMode() const { return _lightMode; }

    /** 0 none, 1 frame rate, 2 camera statistics, 3 scene statistics. */
    void setFrameStatsMode(int mode);
    int getFrameStatsMode() const { return _frameStatsMode; }

    void setTexturing(bool flag);
    bool getTexturing() const { return _texturing; }
    void setBackfaceCulling(bool flag);
    bool getBackfaceCulling() const { return _backfaceCulling; }
    void setTwoSideLighting(bool flag);
    bool getTwoSideLighting() const { return _twoSideLighting; }
    void setLighting(bool flag);
    bool getLighting() const { return _lighting; }
    void setBlockVSync(bool flag);
    bool getBlockVSync() const { return _blockVSync; }
    void setDisplayHelp(bool flag);
    bool getDisplayHelp() const { return _displayHelp; }

    /** The global light (the viewer's head or sky light). */
    void setLightPosition(const osg::Vec4& position);
    void setLightPosition(float x, float y, float z, float w) { setLightPosition(osg::Vec4(x, y, z, w)); }
    const osg::Vec4& getLightPosition() const { return _lightPosition; }
    void setLightAmbient(const osg::Vec4& colour);
    const osg::Vec4& getLightAmbient() const { return _lightAmbient; }
    void setLightDiffuse(const osg::Vec4& colour);
    const osg::Vec4& getLightDiffuse() const { return _lightDiffuse; }
    void setLightSpecular(const osg::Vec4& colour);
    const osg::Vec4& getLightSpecular() const { return _lightSpecular; }
    void setLightDirection(const osg::Vec3& direction);
    void setLightDirection(float x, float y, float z) { setLightDirection(osg::Vec3(x, y, z)); }
    const osg::Vec3& getLightDirection() const { return _lightDirection; }

    void setLODScale(float scale);
    float getLODScale() const { return _lodScale; }

    /** The "ProducerManager { ... }" section of a settings file: one line
     *  per setting (PolygonMode FILL, ShadeModel SMOOTH, LightMode HEADLIGHT,
     *  FrameStatsMode 0, Texturing TRUE, ..., LODScale 1). */
    bool write(osgDB::Output& output) const;
    /** Takes the section when the input stands at it; false otherwise. */
    bool read(osgDB::Input& input);

protected:
    ProducerManager();
    ~ProducerManager() override;

private:
    /** Writes `scene` to `fileName` on a thread with a deep stack. */
    static osgDB::ReaderWriter::WriteResult writeDeep(const osg::Node& scene, const std::string& fileName,
                                                      const std::function<void()>& watch = std::function<void()>(),
                                                      const osgDB::Options* options = nullptr);
    /** The words telling which other format keeps `scene` whole, tried in
     *  files beside `fileName` (removed again). */
    static std::string formatThatKeeps(const osg::Node& scene, const std::string& fileName);

    void applyAll();
    void applyDrawState();
    void applyLight();
    void applyStats();
    void applyHelp();
    void applyVSync();
    osg::StateSet* cameraStateSet() const;
    bool viewerHasWindows() const;

    osg::ref_ptr<osgProducer::Viewer> _viewer;
    osg::ref_ptr<osgGA::GUIEventHandler> _frameHandler;
    bool _statsPending = true;
    bool _helpPending = true;
    bool _vsyncPending = true;
    osg::ref_ptr<osg::Group> _root;
    osg::ref_ptr<osg::Node> _scene;

    unsigned int _polygonMode;
    unsigned int _shadeModel;
    int _lightMode = 0;
    int _frameStatsMode = 0;
    bool _texturing = true;
    bool _backfaceCulling = false;
    bool _twoSideLighting = false;
    bool _lighting = true;
    bool _blockVSync = true;
    bool _displayHelp = false;
    osg::Vec4 _lightPosition{0.0f, 0.0f, 1.0f, 0.0f};
    osg::Vec4 _lightAmbient{0.0f, 0.0f, 0.0f, 1.0f};
    osg::Vec4 _lightDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
    osg::Vec4 _lightSpecular{1.0f, 1.0f, 1.0f, 1.0f};
    osg::Vec3 _lightDirection{0.0f, 0.0f, -1.0f};
    float _lodScale = 1.0f;
};

} // namespace zel

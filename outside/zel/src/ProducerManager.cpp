/*
 * Holds the display settings and the scene, and pushes them to whichever viewer is attached.
 * Setters store a value and apply it at once where possible: draw state and light need only a
 * viewer, while statistics, help and vertical sync need open windows and stay pending until a
 * per-frame handler can deliver them. The scene hangs under a fixed root, so replacing it leaves
 * the viewer's scene data alone. Saving goes through a temporary file that is read back before it
 * may replace the old one. Settings are read back through the same setters, which refuse values
 * out of range.
 */
#include <zel/ProducerManager.h>

#include "AtomicFile.h"
#include "SettingsIO.h"

#include <osg/CullFace>
#include <osg/LightModel>
#include <osg/Notify>
#include <osg/PolygonMode>
#include <osg/ShadeModel>
#include <osgDB/FileNameUtils>
#include <osgDB/Registry>
#include <zel/SceneSummary.h>
#include <osgGA/GUIEventHandler>

namespace zel {

namespace {

// Five targets on each of eight units: applyDrawState sets or removes 40 texture modes per call.
const GLenum TextureTargets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_RECTANGLE,
                                 GL_TEXTURE_CUBE_MAP};
const unsigned int TextureUnits = 8;

/** Brings the settings that need the viewer's windows to it every frame. */
class ProducerFrameHandler : public osgGA::GUIEventHandler
{
public:
    explicit ProducerFrameHandler(ProducerManager* manager) : _manager(manager) {}

    // Returns false even on frames it acts on, so that other handlers still get the event.
    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter&) override
    {
        osg::ref_ptr<ProducerManager> manager;
        // Locking yields a counted pointer, so the manager cannot be deleted while applyPending
        // runs; once it is gone, frames do nothing here.
        if (event.getEventType() == osgGA::GUIEventAdapter::FRAME && _manager.lock(manager))
            manager->applyPending();
        return false;
    }

private:
    // The manager holds this handler, so a counted pointer back to it would form a cycle that
    // keeps both alive.
    osg::observer_ptr<ProducerManager> _manager;
};

} // namespace

ProducerManager* ProducerManager::instance()
{
    static osg::ref_ptr<ProducerManager> manager = new ProducerManager;
    return manager.get();
}

// Starts with an empty group as the scene, so that setSceneData has a child to replace from its
// first call on.
ProducerManager::ProducerManager()
    : _root(new osg::Group), _scene(new osg::Group), _polygonMode(GL_FILL), _shadeModel(GL_SMOOTH)
{
    _root->setName("ProducerManager root");
    _root->addChild(_scene.get());
    _frameHandler = new ProducerFrameHandler(this);
}

ProducerManager::~ProducerManager()
{
    if (_viewer.valid())
        _viewer->removeEventHandler(_frameHandler.get());
}

// Null detaches the present viewer. Passing the same viewer again sends it the scene and all
// settings once more, but does not add the frame handler a second time.
void ProducerManager::setViewer(osgProducer::Viewer* viewer)
{
    if (_viewer.valid() && _viewer != viewer)
        _viewer->removeEventHandler(_frameHandler.get());
    // Compared before the assignment below, after which the two would be equal.
    bool changed = _viewer != viewer;
    _viewer = viewer;
    if (_viewer.valid())
    {
        _viewer->setSceneData(_root.get());
        if (changed)
            _viewer->addEventHandler(_frameHandler.get());
    }
    // A new viewer has been given none of these, so they are due again even if their values did
    // not change.
    _statsPending = _helpPending = _vsyncPending = true;
    applyAll();
}

// A failed read leaves the present scene in place, with the cause in the report if the caller
// passed one.
bool ProducerManager::loadFile(const std::string& fileName, SafeScene::Report* report)
{
    SafeScene::Report local;
    SafeScene::Report& told = report ? *report : local;
    osg::ref_ptr<osg::Node> node = SafeScene::read(fileName, osgDB::Registry::instance()->getOptions(), told);
    if (!node.valid())
        return false;
    // Broken rigs lose their update callback before the scene is attached; once it is, a frame
    // could run their skinning.
    told.disabledRigs = SafeScene::disableBrokenRigs(node.get());
    setSceneData(node.get());
    return true;
}

// Saves the scene itself and not _root, which would add one wrapping group to the file with each
// save and load.
bool ProducerManager::saveFile(const std::string& fileName, std::string* reason)
{
    return saveNode(_scene.get(), fileName, reason);
}

// The target is left alone until the last step: the writer fills a temporary file, checkWritten
// compares what it reads back with the scene, and only then does atomicfile::finish get it. A
// failed write skips the check and goes to finish with its result. Cancelling, through a progress
// that returns false, works during both the write and the check.
bool ProducerManager::saveNode(const osg::Node* scene, const std::string& fileName, std::string* reason,
                               const SafeScene::Progress& progress, const osgDB::Options* options)
{
    if (fileName.empty() || !scene)
    {
        if (reason)
            *reason = "no file name was given";
        return false;
    }
    std::string temporary = atomicfile::temporaryBeside(fileName, reason);
    if (temporary.empty())
        return false;
    // a writer cannot be stopped half way: given up, its file is thrown away
    bool givenUp = false;
    // How far a write has come is unknown, so progress gets -1.0 and just its answer counts. It is
    // called on this thread while the writer runs on another, and after one refusal it is not
    // asked again.
    osgDB::ReaderWriter::WriteResult result =
        writeDeep(*scene, temporary,
                  progress ? std::function<void()>([&]() { givenUp = givenUp || !progress(-1.0); })
                           : std::function<void()>(),
                  options);
    // Tested before the result, so that a write which still succeeded after the refusal is thrown
    // away too.
    if (givenUp)
    {
        atomicfile::discard(temporary);
        if (reason)
            *reason = SafeScene::CheckGivenUp;
        return false;
    }
    if (result.success())
    {
        // OSG writes some scenes its own reader cannot read back: such a
        // file must not take the old one's place
        std::string problem = SafeScene::checkWritten(scene, temporary, progress);
        // A cancelled check comes back as this text. It must be caught ahead of the general case,
        // which would go on to try other formats for a save that was given up.
        if (problem == SafeScene::CheckGivenUp)
        {
            atomicfile::discard(temporary);
            if (reason)
                *reason = problem;
            return false;
        }
        if (!problem.empty())
        {
            atomicfile::discard(temporary);
            if (reason)
                *reason = problem + "; the old file was left as it was" + formatThatKeeps(*scene, fileName);
            return false;
        }
    }
    return atomicfile::finish(result, temporary, fileName, "files", "the writer failed", reason);
}

// Runs the writer on the large stack of runDeepWatched, with watch called from the present thread
// meanwhile; an empty watch means a plain wait. Null options stand for the registry's. The result
// can be captured by reference because the thread is joined before this returns.
osgDB::ReaderWriter::WriteResult ProducerManager::writeDeep(const osg::Node& scene, const std::string& fileName,
                                                            const std::function<void()>& watch,
                                                            const osgDB::Options* options)
{
    // writers recurse once per level, as readers do
    osgDB::ReaderWriter::WriteResult result;
    // Exceptions have to be caught inside the work: one that left the thread's start function
    // would end the program. They become failed results instead.
    SafeScene::runDeepWatched([&]() {
        try
        {
            result = osgDB::Registry::instance()->writeNode(
                scene, fileName, options ? options : osgDB::Registry::instance()->getOptions());
        }
        catch (const std::exception& error)
        {
            result = osgDB::ReaderWriter::WriteResult(std::string("the writer failed: ") + error.what());
        }
        catch (...)
        {
            result = osgDB::ReaderWriter::WriteResult(std::string("the writer failed"));
        }
    }, watch);
    return result;
}

// Finds a format for the scene by trial and returns a hint to append to an error message, hence
// the leading semicolon. It stops at the first format that reads back whole, but may cost five
// full writes and checks, or four if the failed format is in the list.
std::string ProducerManager::formatThatKeeps(const osg::Node& scene, const std::string& fileName)
{
    // the classic text format first: it keeps what the others lose most often
    // (texts of characters outside ASCII)
    const char* const formats[] = {"osg", "ive", "osgb", "osgt", "osgx"};
    // Lower case, so that a failed "scene.OSGB" is recognised as "osgb" and not tried twice.
    const std::string tried = osgDB::getLowerCaseFileExtension(fileName);
    const std::string stem = osgDB::getNameLessExtension(fileName);
    for (const char* format : formats)
    {
        if (tried == format)
            continue;
        // OSG picks its writer by extension, so the format is asked for through the name:
        // "scene.osgb" is first tried as "scene.osg".
        std::string temporary = atomicfile::temporaryBeside(stem + "." + format);
        if (temporary.empty())
            return std::string();
        // A failed write is not checked, as there may be nothing to read.
        bool keeps = writeDeep(scene, temporary).success() && SafeScene::checkWritten(&scene, temporary).empty();
        // The file only served the trial and goes whether it passed or not.
        atomicfile::discard(temporary);
        if (keeps)
        {
            std::string why = SceneSummary::of(&scene).hasNonAsciiText() && std::string(format) == "osg"
                                  ? " (it keeps texts of characters outside ASCII)"
                                  : std::string();
            return "; saved as \"." + std::string(format) + "\" the scene reads back whole" + why;
        }
    }
    return "; none of the formats tried reads back as the scene";
}

void ProducerManager::clear()
{
    setSceneData(nullptr);
}

// Null stands for an empty scene, so _scene never becomes null.
void ProducerManager::setSceneData(osg::Node* node)
{
    osg::ref_ptr<osg::Node> scene = node ? node : new osg::Group;
    // Done while _scene still names the old node, because replaceChild finds the child to replace
    // by its pointer.
    _root->replaceChild(_scene.get(), scene.get());
    _scene = scene;
}

// A mode other than these three is ignored and the old one stays, so read can pass on what it
// found.
void ProducerManager::setPolygonMode(unsigned int mode)
{
    if (mode != GL_FILL && mode != GL_LINE && mode != GL_POINT)
        return;
    _polygonMode = mode;
    applyDrawState();
}

void ProducerManager::setShadeModel(unsigned int mode)
{
    if (mode != GL_SMOOTH && mode != GL_FLAT)
        return;
    _shadeModel = mode;
    applyDrawState();
}

// 0 is a headlight, 1 a sky light; other values change nothing.
void ProducerManager::setLightMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    _lightMode = mode;
    applyLight();
}

// Takes 0 to 3. The flag is raised before applyStats, which does nothing without it; with no
// window open it stays raised for the frame handler.
void ProducerManager::setFrameStatsMode(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    _frameStatsMode = mode;
    _statsPending = true;
    applyStats();
}

void ProducerManager::setTexturing(bool flag) { _texturing = flag; applyDrawState(); }
void ProducerManager::setBackfaceCulling(bool flag) { _backfaceCulling = flag; applyDrawState(); }
void ProducerManager::setTwoSideLighting(bool flag) { _twoSideLighting = flag; applyDrawState(); }
void ProducerManager::setLighting(bool flag) { _lighting = flag; applyDrawState(); }
void ProducerManager::setBlockVSync(bool flag) { _blockVSync = flag; _vsyncPending = true; applyVSync(); }
void ProducerManager::setDisplayHelp(bool flag) { _displayHelp = flag; _helpPending = true; applyHelp(); }
void ProducerManager::setLightPosition(const osg::Vec4& position) { _lightPosition = position; applyLight(); }
void ProducerManager::setLightAmbient(const osg::Vec4& colour) { _lightAmbient = colour; applyLight(); }
void ProducerManager::setLightDiffuse(const osg::Vec4& colour) { _lightDiffuse = colour; applyLight(); }
void ProducerManager::setLightSpecular(const osg::Vec4& colour) { _lightSpecular = colour; applyLight(); }
void ProducerManager::setLightDirection(const osg::Vec3& direction) { _lightDirection = direction; applyLight(); }
void ProducerManager::setLODScale(float scale)
{
    // Negated so that NaN is refused along with zero and negative scales, since any comparison
    // with NaN is false.
    if (!(scale > 0.0f))
        return;
    _lodScale = scale;
    applyDrawState();
}

void ProducerManager::applyAll()
{
    applyDrawState();
    applyLight();
    applyPending();
}

// Called every frame. Each of the three returns at once if its flag is down, so an idle frame
// costs three tests.
void ProducerManager::applyPending()
{
    applyStats();
    applyHelp();
    applyVSync();
}

osg::StateSet* ProducerManager::cameraStateSet() const
{
    return _viewer.valid() ? _viewer->getOsgViewer()->getCamera()->getOrCreateStateSet() : nullptr;
}

// A realized viewer may still have no windows, so both are asked.
bool ProducerManager::viewerHasWindows() const
{
    if (!_viewer.valid() || !_viewer->isRealized())
        return false;
    osgViewer::ViewerBase::Windows windows;
    _viewer->getOsgViewer()->getWindows(windows);
    return !windows.empty();
}

// Rebuilds the state on the viewer's camera, above the whole scene. New attributes replace those
// of the same type from the last call, so repeated calls do not pile up. Without a viewer nothing
// happens; setViewer applies the stored values later.
void ProducerManager::applyDrawState()
{
    osg::StateSet* state = cameraStateSet();
    if (!state)
        return;
    // changed between frames while a draw thread may still read it
    state->setDataVariance(osg::Object::DYNAMIC);
    const osg::StateAttribute::GLModeValue on = osg::StateAttribute::ON;
    const osg::StateAttribute::GLModeValue off = osg::StateAttribute::OFF;
    // A forced value beats what nodes below set, unless they protect it, while a plain one yields
    // to them. So GL_LINE draws the whole scene as lines, but GL_FILL lets a model that asks for
    // lines keep them.
    const osg::StateAttribute::GLModeValue forced = osg::StateAttribute::OVERRIDE;

    state->setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK,
                                             static_cast<osg::PolygonMode::Mode>(_polygonMode)),
                        _polygonMode == GL_FILL ? on : on | forced);
    state->setAttribute(new osg::ShadeModel(static_cast<osg::ShadeModel::Mode>(_shadeModel)),
                        _shadeModel == GL_SMOOTH ? on : on | forced);

    for (unsigned int unit = 0; unit < TextureUnits; ++unit)
        for (GLenum target : TextureTargets)
        {
            // Removed, not set to ON: that lifts an earlier forced OFF and leaves the scene's own
            // texture modes to decide.
            if (_texturing)
                state->removeTextureMode(unit, target);
            else
                state->setTextureMode(unit, target, off | forced);
        }

    if (_backfaceCulling)
    {
        // setAttribute only says which faces to cull and leaves the mode alone, so culling has to
        // be switched on separately.
        state->setAttribute(new osg::CullFace(osg::CullFace::BACK), on | forced);
        state->setMode(GL_CULL_FACE, on | forced);
    }
    else
    {
        // Not forced, so a node that turns culling on for itself keeps it.
        state->setMode(GL_CULL_FACE, off);
    }

    state->setMode(GL_LIGHTING, _lighting ? on : off | forced);

    osg::ref_ptr<osg::LightModel> lightModel = new osg::LightModel;
    lightModel->setTwoSided(_twoSideLighting);
    state->setAttribute(lightModel.get(), _twoSideLighting ? on | forced : on);

    // _viewer needs no test here: cameraStateSet returns null without one, and that ended the
    // method above.
    _viewer->getOsgViewer()->getCamera()->setLODScale(_lodScale);
}

// Sends the mode and all light values together, so each light setter can simply store its value
// and call this.
void ProducerManager::applyLight()
{
    if (!_viewer.valid())
        return;
    _viewer->setLightingMode(_lightMode == 0 ? osg::View::HEADLIGHT : osg::View::SKY_LIGHT);
    osg::Light* light = _viewer->getLight();
    // With no light to change, the values stay in the fields until the next call.
    if (!light)
        return;
    light->setDataVariance(osg::Object::DYNAMIC);
    light->setPosition(_lightPosition);
    light->setAmbient(_lightAmbient);
    light->setDiffuse(_lightDiffuse);
    light->setSpecular(_lightSpecular);
    light->setDirection(_lightDirection);
}

// The flag goes down only after the handler has been set, so a call made before any window exists
// is repeated on a later frame. applyHelp and applyVSync work the same way.
void ProducerManager::applyStats()
{
    if (!_statsPending || !viewerHasWindows())
        return;
    osgProducer::StatsHandler* stats = _viewer->getOrCreateStatsHandler();
    stats->setStatsType(_frameStatsMode, *_viewer->getOsgViewer());
    _statsPending = false;
}

void ProducerManager::applyHelp()
{
    if (!_helpPending || !viewerHasWindows())
        return;
    osgProducer::HelpHandler* help = _viewer->getOrCreateHelpHandler();
    help->setHelpEnabled(_displayHelp, *_viewer->getOsgViewer());
    _helpPending = false;
}

void ProducerManager::applyVSync()
{
    if (!_vsyncPending || !viewerHasWindows())
        return;
    osgViewer::ViewerBase::Windows windows;
    _viewer->getOsgViewer()->getWindows(windows);
    // Windows already in the wanted state are left alone.
    for (osgViewer::GraphicsWindow* window : windows)
        if (window->getSyncToVBlank() != _blockVSync)
            window->setSyncToVBlank(_blockVSync);
    _vsyncPending = false;
}

// Writes the stored fields, not the viewer's state, so it works with no viewer attached. Names and
// words have to match those in read, or a saved setting would be skipped on loading.
bool ProducerManager::write(osgDB::Output& output) const
{
    settings::beginBlock(output, "ProducerManager");
    settings::writeWord(output, "PolygonMode", settings::polygonModeWord(_polygonMode));
    settings::writeWord(output, "ShadeModel", _shadeModel == GL_FLAT ? "FLAT" : "SMOOTH");
    settings::writeWord(output, "LightMode", _lightMode == 1 ? "SKYLIGHT" : "HEADLIGHT");
    settings::writeInt(output, "FrameStatsMode", _frameStatsMode);
    settings::writeBool(output, "Texturing", _texturing);
    settings::writeBool(output, "BackfaceCulling", _backfaceCulling);
    settings::writeBool(output, "TwoSideLighting", _twoSideLighting);
    settings::writeBool(output, "Lighting", _lighting);
    settings::writeBool(output, "BlockVSync", _blockVSync);
    settings::writeBool(output, "DisplayHelp", _displayHelp);
    settings::writeVec4(output, "LightPosition", _lightPosition);
    settings::writeVec4(output, "LightAmbient", _lightAmbient);
    settings::writeVec4(output, "LightDiffuse", _lightDiffuse);
    settings::writeVec4(output, "LightSpecular", _lightSpecular);
    settings::writeVec3(output, "LightDirection", osg::Vec3d(_lightDirection));
    settings::writeDouble(output, "LODScale", _lodScale);
    settings::endBlock(output);
    return true;
}

// Returns false if the input is not at this block. Values go through the setters, so an attached
// viewer changes as they are read and values the setters refuse leave the old ones standing.
bool ProducerManager::read(osgDB::Input& input)
{
    int entry = 0;
    if (!settings::enterBlock(input, "ProducerManager", entry))
        return false;
    // The place in each table is the number handed on: "SKYLIGHT" is 1, as setLightMode expects.
    // Reordering the words would change what saved files mean.
    static const char* const shadeWords[] = {"SMOOTH", "FLAT"};
    static const char* const lightWords[] = {"HEADLIGHT", "SKYLIGHT"};
    // Entries may come in any order. One that is missing leaves its setting as it was, and of two
    // with the same name the later wins.
    while (settings::inBlock(input, entry))
    {
        // Declared inside the loop so that no value is carried over from the entry before.
        bool flag = false;
        int number = 0;
        float scale = 0.0f;
        unsigned int mode = 0;
        osg::Vec4 vector;
        osg::Vec3d direction;
        if (settings::readPolygonMode(input, "PolygonMode", mode))
            setPolygonMode(mode);
        else if (settings::readChoice(input, "ShadeModel", shadeWords, 2, number))
            setShadeModel(number == 0 ? GL_SMOOTH : GL_FLAT);
        else if (settings::readChoice(input, "LightMode", lightWords, 2, number))
            setLightMode(number);
        else if (settings::readInt(input, "FrameStatsMode", number))
            setFrameStatsMode(number);
        else if (settings::readBool(input, "Texturing", flag))
            setTexturing(flag);
        else if (settings::readBool(input, "BackfaceCulling", flag))
            setBackfaceCulling(flag);
        else if (settings::readBool(input, "TwoSideLighting", flag))
            setTwoSideLighting(flag);
        else if (settings::readBool(input, "Lighting", flag))
            setLighting(flag);
        else if (settings::readBool(input, "BlockVSync", flag))
            setBlockVSync(flag);
        else if (settings::readBool(input, "DisplayHelp", flag))
            setDisplayHelp(flag);
        else if (settings::readVec4(input, "LightPosition", vector))
            setLightPosition(vector);
        else if (settings::readVec4(input, "LightAmbient", vector))
            setLightAmbient(vector);
        else if (settings::readVec4(input, "LightDiffuse", vector))
            setLightDiffuse(vector);
        else if (settings::readVec4(input, "LightSpecular", vector))
            setLightSpecular(vector);
        else if (settings::readVec3(input, "LightDirection", direction))
            setLightDirection(osg::Vec3(direction));
        else if (settings::readFloat(input, "LODScale", scale))
            setLODScale(scale);
        else
            settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    return true;
}

} // namespace zel

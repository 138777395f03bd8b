#include <zel/SafeScene.h>
#include <zel/SceneSummary.h>

#include "AtomicFile.h"

#include <OpenThreads/Mutex>
#include <OpenThreads/ScopedLock>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osg/Notify>
#include <osgAnimation/BoneMapVisitor>
#include <osgAnimation/RigGeometry>
#include <osgAnimation/Skeleton>
#include <osgDB/FileNameUtils>
#include <osgDB/DataTypes>
#include <osgDB/FileUtils>
#include <osgDB/Registry>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_SANITIZED 1
#endif
#endif
#ifndef ZEL_SANITIZED
#define ZEL_SANITIZED 0
#endif

extern char** environ;

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <filesystem>
#include <thread>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace zel {

namespace {

/** Text files nested deeper than this are not given to a reader: a scene of
 *  MaxDepth levels needs far fewer braces (one or two per level, a few
 *  more inside each), and the reader thread's stack holds this many. */
const unsigned long MaxTextNesting = 8ul * SafeScene::MaxDepth;

/** The deepest brace nesting of OSG's text formats, strings skipped. */
unsigned long textNesting(const std::string& fileName)
{
    std::ifstream file(fileName.c_str(), std::ios::binary);
    char buffer[65536];
    unsigned long depth = 0, deepest = 0;
    bool quoted = false, escaped = false;
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
    {
        std::streamsize count = file.gcount();
        for (std::streamsize i = 0; i < count; ++i)
        {
            char c = buffer[i];
            if (quoted)
            {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    quoted = false;
            }
            else if (c == '"')
                quoted = true;
            else if (c == '{')
                deepest = std::max(deepest, ++depth);
            else if (c == '}' && depth > 0)
                --depth;
        }
        if (!file)
            break;
    }
    return deepest;
}

std::string lowerExtension(const std::string& fileName)
{
    std::string extension = osgDB::getFileExtension(fileName);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

/** Whether a file for OSG's serializer formats begins as that plugin's
 *  reader looks for: the binary magic numbers (in either byte order), the
 *  "#Ascii" word, or an XML declaration. The plugin loses its copy of the
 *  read's options on any other file (and the read's callbacks with it), so
 *  such a file is refused before the plugin sees it. */
bool serializerHeaderKnown(const std::string& found)
{
    std::ifstream file(found.c_str(), std::ios::binary);
    uint32_t magic[2] = {0, 0};
    file.read(reinterpret_cast<char*>(magic), sizeof(magic));
    auto swapped = [](uint32_t value) {
        return (value >> 24) | ((value >> 8) & 0xff00u) | ((value << 8) & 0xff0000u) | (value << 24);
    };
    if ((magic[0] == OSG_HEADER_LOW && magic[1] == OSG_HEADER_HIGH) ||
        (magic[0] == swapped(OSG_HEADER_LOW) && magic[1] == swapped(OSG_HEADER_HIGH)))
        return true;
    file.clear();
    file.seekg(0);
    std::string word;
    file >> std::setw(64) >> word;
    if (word == "#Ascii")
        return true;
    file.clear();
    file.seekg(0);
    char start[5] = {};
    file.read(start, sizeof(start));
    return file.gcount() == sizeof(start) && std::string(start, sizeof(start)) == "<?xml";
}

std::string describe(osgDB::ReaderWriter::ReadResult& result, const std::string& fileName)
{
    if (!result.message().empty())
        return result.message();
    switch (result.status())
    {
    case osgDB::ReaderWriter::ReadResult::NOT_IMPLEMENTED:
    case osgDB::ReaderWriter::ReadResult::FILE_NOT_HANDLED:
        return "no reader takes \"." + osgDB::getFileExtension(fileName) + "\" files, or the file is not of its kind";
    case osgDB::ReaderWriter::ReadResult::FILE_NOT_FOUND:
        return "the file was not found or could not be read";
    case osgDB::ReaderWriter::ReadResult::INSUFFICIENT_MEMORY_TO_LOAD:
        return "there is not enough memory to load it";
    case osgDB::ReaderWriter::ReadResult::FILE_LOADED:
    case osgDB::ReaderWriter::ReadResult::FILE_LOADED_FROM_CACHE:
        return result.getObject() ? std::string("it holds a ") + result.getObject()->className() + ", not a scene"
                                  : "the reader found no scene in it";
    default:
        return "the file is damaged or not a scene";
    }
}

/** Lists the images a read asks for and does not get; passes every read on
 *  to the callback that was in place. Images known to crash their reader
 *  are not read at all. The probe has each read announced on `trace`
 *  first, so that a crash names the image being read. */
class ImageWatch : public osgDB::ReadFileCallback
{
public:
    ImageWatch(osgDB::ReadFileCallback* previous, const std::vector<std::string>& skip, std::FILE* trace)
        : _previous(previous), _skip(skip), _trace(trace)
    {
    }

    osgDB::ReaderWriter::ReadResult readImage(const std::string& fileName, const osgDB::Options* options) override
    {
        osgDB::ReaderWriter::ReadResult result;
        if (std::find(_skip.begin(), _skip.end(), fileName) != _skip.end())
            result = osgDB::ReaderWriter::ReadResult("its reader crashes on it");
        else
        {
            if (_trace)
            {
                std::fprintf(_trace, "image %s\n", fileName.c_str());
                std::fflush(_trace);
            }
            result = _previous.valid() ? _previous->readImage(fileName, options)
                                       : osgDB::ReadFileCallback::readImage(fileName, options);
            if (_trace)
            {
                std::fprintf(_trace, "read\n");
                std::fflush(_trace);
            }
        }
        if (!result.validImage())
        {
            OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
            if (std::find(_failed.begin(), _failed.end(), fileName) == _failed.end())
                _failed.push_back(fileName);
        }
        return result;
    }

    std::vector<std::string> failed()
    {
        OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
        return _failed;
    }

private:
    osg::ref_ptr<osgDB::ReadFileCallback> _previous;
    std::vector<std::string> _skip;
    std::FILE* _trace;
    OpenThreads::Mutex _mutex;
    std::vector<std::string> _failed;
};

/** Passes on the first messages of a read and counts the rest: a damaged
 *  file can make a reader repeat one complaint tens of thousands of times,
 *  which would bury whatever shows the message stream. */
class BoundedMessages : public osg::NotifyHandler
{
public:
    explicit BoundedMessages(osg::NotifyHandler* next) : _next(next) {}

    void notify(osg::NotifySeverity severity, const char* message) override
    {
        if (++_count <= Limit && _next.valid())
            _next->notify(severity, message);
    }

    unsigned long leftOut() const { return _count > Limit ? _count - Limit : 0; }

    static const unsigned long Limit = 100;

private:
    osg::ref_ptr<osg::NotifyHandler> _next;
    std::atomic<unsigned long> _count{0};
};

/** Removes every child that leads back to one of its ancestors, so that
 *  nothing keeps the graph alive once it is let go. */
void breakLoops(osg::Node* root)
{
    struct Step
    {
        osg::Node* node;
        unsigned int next;
    };
    std::unordered_set<osg::Node*> open{root}, done;
    std::vector<Step> path{{root, 0}};
    while (!path.empty())
    {
        Step& step = path.back();
        osg::Group* group = step.node->asGroup();
        if (group && step.next < group->getNumChildren())
        {
            osg::Node* child = group->getChild(step.next);
            if (child && open.count(child))
            {
                group->removeChildren(step.next, 1);
                continue;
            }
            ++step.next;
            if (!child || done.count(child))
                continue;
            open.insert(child);
            path.push_back({child, 0});
            continue;
        }
        open.erase(step.node);
        done.insert(step.node);
        path.pop_back();
    }
}

/** The reason a rig's skinning would crash OSG 3.6, or empty. */
std::string rigProblem(osgAnimation::RigGeometry& rig)
{
    const osg::Geometry* source = rig.getSourceGeometry();
    if (!source)
        return "it has no source geometry";
    const osg::Array* vertices = source->getVertexArray();
    if (!vertices || vertices->getNumElements() == 0 || !dynamic_cast<const osg::Vec3Array*>(vertices))
        return "its source geometry has no vertices";
    unsigned int count = vertices->getNumElements();
    const osg::Array* normals = source->getNormalArray();
    if (normals && (normals->getNumElements() != count || !dynamic_cast<const osg::Vec3Array*>(normals)))
        return "its source geometry has not one normal per vertex";

    const osgAnimation::VertexInfluenceMap* influences = rig.getInfluenceMap();
    if (!influences || influences->empty())
        return "it names no bones (no vertex influences)";
    for (const auto& influence : *influences)
        for (const osgAnimation::VertexIndexWeight& weight : influence.second)
            if (weight.first >= count)
            {
                std::ostringstream text;
                text << "bone \"" << influence.first << "\" moves vertex " << weight.first << " of a geometry of "
                     << count << " vertices";
                return text.str();
            }

    if (rig.getParents().empty())
        return std::string();
    osgAnimation::RigGeometry::FindNearestParentSkeleton finder;
    rig.getParents()[0]->accept(finder);
    if (!finder._root.valid())
        return "it lies under no skeleton";
    osgAnimation::BoneMapVisitor bones;
    finder._root->accept(bones);
    const osgAnimation::BoneMap& boneMap = bones.getBoneMap();
    std::string missing;
    for (const auto& influence : *influences)
        if (boneMap.find(influence.first) == boneMap.end())
            missing += (missing.empty() ? "\"" : ", \"") + influence.first + "\"";
    if (!missing.empty())
        return boneMap.empty() ? "its skeleton has no bones" : "it names bones its skeleton lacks: " + missing;
    return std::string();
}

/** Finds the rigs whose skinning is on. */
class RigFinder : public osg::NodeVisitor
{
public:
    RigFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

    using osg::NodeVisitor::apply;
    void apply(osg::Drawable& drawable) override { take(drawable); }
    void apply(osg::Geometry& geometry) override { take(geometry); }

    std::set<osgAnimation::RigGeometry*> rigs;

private:
    void take(osg::Drawable& drawable)
    {
        osgAnimation::RigGeometry* rig = dynamic_cast<osgAnimation::RigGeometry*>(&drawable);
        if (rig && rig->getUpdateCallback())
            rigs.insert(rig);
    }
};

/** The stack of the thread that reads, writes and releases graphs: reserved
 *  address space, only the pages a deep graph reaches are ever used. */
const std::size_t DeepStackSize = 256u * 1024u * 1024u;

/** How often a watched probe's trace is looked at. */
const std::chrono::milliseconds WatchInterval(50);

void* runWork(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

/** How much of a file a process has read: the offset of the descriptor
 *  that holds it, as the system tells it (/proc), whatever reader reads it. */
class FileReadWatch
{
public:
    explicit FileReadWatch(const std::string& path)
    {
        std::error_code ignored;
        _path = std::filesystem::canonical(path, ignored).string();
        _size = std::filesystem::file_size(path, ignored);
        if (ignored)
            _size = 0;
    }

    /** The share of the file `process` has read so far (never less than
     *  before: a reader that closed it has read it). */
    double fraction(int process)
    {
        const std::string folder = "/proc/" + std::to_string(process);
        std::error_code ignored;
        for (std::filesystem::directory_iterator entry(folder + "/fd", ignored), end; !ignored && entry != end;
             entry.increment(ignored))
        {
            std::error_code unread;
            if (std::filesystem::read_symlink(entry->path(), unread).string() != _path || unread)
                continue;
            std::ifstream info(folder + "/fdinfo/" + entry->path().filename().string());
            std::string key;
            unsigned long long position = 0;
            if (info >> key >> position && key == "pos:")
                _read = std::max(_read, position);
        }
        return _size > 0 ? std::min(1.0, static_cast<double>(_read) / static_cast<double>(_size)) : 0.0;
    }

private:
    std::string _path;
    unsigned long long _size = 0;
    unsigned long long _read = 0;
};

/** Waits until the child behind `childEnd` (a pidfd, or -1) ends or
 *  `deadline` passes; without a pidfd, a few milliseconds. */
void awaitChild(int childEnd, std::chrono::steady_clock::time_point deadline)
{
    if (childEnd < 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{childEnd, POLLIN, 0};
    ::poll(&watch, 1, static_cast<int>(std::max<long long>(1, std::min<long long>(left.count() + 1, 1000))));
}

} // namespace

void SafeScene::runDeepWatched(const std::function<void()>& work, const std::function<void()>& watch)
{
    if (!watch)
    {
        runDeep(work);
        return;
    }
    std::atomic<bool> done{false};
    std::function<void()> whole = [&]() {
        work();
        done = true;
    };
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0)
    {
        started = pthread_attr_setstacksize(&attributes, DeepStackSize) == 0 &&
                  pthread_create(&thread, &attributes, &runWork, &whole) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started)
    {
        work();
        return;
    }
    while (!done)
    {
        watch();
        std::this_thread::sleep_for(WatchInterval);
    }
    pthread_join(thread, nullptr);
}

void SafeScene::runDeep(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0)
    {
        started = pthread_attr_setstacksize(&attributes, DeepStackSize) == 0 &&
                  pthread_create(&thread, &attributes, &runWork, const_cast<std::function<void()>*>(&work)) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (started)
        pthread_join(thread, nullptr);
    else
        work();
}

std::string SafeScene::_probe;

void SafeScene::setProbe(const std::string& executable)
{
    _probe = executable;
}

osg::ref_ptr<osg::Node> SafeScene::read(const std::string& fileName, const osgDB::Options* options, Report& report)
{
    return read(fileName, options, report, Progress());
}

osg::ref_ptr<osg::Node> SafeScene::read(const std::string& fileName, const osgDB::Options* options, Report& report,
                                        const Progress& progress)
{
    report = Report();
    std::string found = check(fileName, options, report.error);
    if (found.empty())
        return nullptr;
    std::vector<std::string> skip;
    const bool probed = !_probe.empty();
    std::atomic<bool> cancelled{false};
    // each read takes its share of the way: the probe's the first half
    auto share = [&](double from, double width) {
        return progress ? Progress([&, from, width](double fraction) {
            if (!cancelled && !progress(from + width * std::min(1.0, std::max(0.0, fraction))))
                cancelled = true;
            return !cancelled;
        })
                        : Progress();
    };
    if (probed && !probe(found, skip, report.error, share(0.0, 0.5)))
    {
        report.cancelled = cancelled;
        return nullptr;
    }
    osg::ref_ptr<osg::Node> node;
    if (!progress)
        return readHere(found, options, skip, nullptr, report);
    Progress here = share(probed ? 0.5 : 0.0, probed ? 0.5 : 1.0);
    node = readHere(found, options, skip, nullptr, report, &here);
    if (cancelled)
    {
        release(node);
        report = Report();
        report.cancelled = true;
        report.error = "the read was given up";
    }
    return node;
}

std::string SafeScene::check(const std::string& fileName, const osgDB::Options* options, std::string& error)
{
    if (fileName.empty())
    {
        error = "no file name was given";
        return std::string();
    }
    std::string found = osgDB::findDataFile(fileName, options);
    if (found.empty())
    {
        error = "no such file";
        return std::string();
    }
    if (osgDB::fileType(found) == osgDB::DIRECTORY)
    {
        error = "it is a folder, not a file";
        return std::string();
    }
    {
        std::ifstream file(found.c_str(), std::ios::binary);
        if (!file.is_open())
        {
            error = atomicfile::systemError();
            return std::string();
        }
    }
    std::string extension = lowerExtension(found);
    if ((extension == "osgt" || extension == "osgb" || extension == "osgx" || extension == "osg2") &&
        !serializerHeaderKnown(found))
    {
        error = "the file does not begin as an OSG \"." + extension + "\" scene does: it is damaged or not a scene";
        return std::string();
    }
    if ((extension == "osg" || extension == "osgt") && textNesting(found) > MaxTextNesting)
    {
        std::ostringstream text;
        text << "the file is nested deeper than the editor can show (more than " << MaxDepth << " levels)";
        error = text.str();
        return std::string();
    }
    return found;
}

osg::ref_ptr<osg::Node> SafeScene::readHere(const std::string& found, const osgDB::Options* options,
                                             const std::vector<std::string>& skip, std::FILE* trace, Report& report,
                                             const Progress* progress)
{
    // the watch goes with this read's options only: other threads (the
    // database pager) keep reading as they did
    osg::ref_ptr<osgDB::Options> local = options ? options->cloneOptions() : new osgDB::Options;
    osg::ref_ptr<ImageWatch> watch =
        new ImageWatch(options && options->getReadFileCallback() ? options->getReadFileCallback()
                                                                 : osgDB::Registry::instance()->getReadFileCallback(),
                       skip, trace);
    local->setReadFileCallback(watch.get());

    osg::ref_ptr<osg::NotifyHandler> messages = osg::getNotifyHandler();
    osg::ref_ptr<BoundedMessages> bounded = new BoundedMessages(messages.get());
    osg::setNotifyHandler(bounded.get());

    osg::ref_ptr<osg::Node> node;
    FileReadWatch position(found);
    runDeepWatched([&]() {
        try
        {
            osgDB::ReaderWriter::ReadResult result = osgDB::Registry::instance()->readNode(found, local.get());
            node = result.getNode();
            if (!node.valid())
                report.error = describe(result, found);
            else
            {
                std::string problem = checkGraph(node.get());
                if (!problem.empty())
                {
                    report.error = problem;
                    breakLoops(node.get());
                    node = nullptr;
                }
            }
        }
        catch (const std::exception& error)
        {
            report.error = std::string("the reader failed: ") + error.what();
            node = nullptr;
        }
        catch (...)
        {
            report.error = "the reader failed";
            node = nullptr;
        }
    },
                   progress ? std::function<void()>([&]() { (*progress)(position.fraction(::getpid())); })
                            : std::function<void()>());
    if (osg::getNotifyHandler() == bounded.get())
        osg::setNotifyHandler(messages.get());
    if (bounded->leftOut() > 0)
        OSG_WARN << "(" << bounded->leftOut() << " more messages of the reader of " << found << " left out)"
                 << std::endl;
    local->setReadFileCallback(nullptr);
    report.unreadImages = watch->failed();
    return node;
}

bool SafeScene::probe(const std::string& found, std::vector<std::string>& skip, std::string& error,
                      const Progress& progress)
{
    // a broken image costs its image; a reader that crashes anywhere else
    // costs the file. Each round learns one more image to leave out.
    const unsigned int rounds = 16;
    for (unsigned int round = 0; round < rounds; ++round)
    {
        std::string crashedOn;
        switch (probeOnce(found, skip, crashedOn, error, progress))
        {
        case ProbeStopped:
            error = "the read was given up";
            return false;
        case ProbeRead:
        case ProbeFailed: // the probe could not be run: read as if there were none
            error.clear();
            return true;
        case ProbeCrashed:
            if (crashedOn.empty() || std::find(skip.begin(), skip.end(), crashedOn) != skip.end())
                return false;
            skip.push_back(crashedOn);
            break;
        }
    }
    error = "the readers crashed on it again and again: it is damaged";
    return false;
}

int SafeScene::probeMain(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s scene-file [image-to-leave-out ...]\n", argc > 0 ? argv[0] : "zelprobe");
        return ProbeExitUsage;
    }
    // "--summary FILE": the summary of what FILE reads as, for a save to
    // compare with the scene it wrote
    const bool summary = std::strcmp(argv[1], "--summary") == 0;
    if (summary && argc != 3)
        return ProbeExitUsage;
    const char* file = summary ? argv[2] : argv[1];
    std::vector<std::string> skip(argv + (summary ? 3 : 2), argv + argc);
    // the trace goes to descriptor 3, apart from what readers print
    std::FILE* trace = ::fdopen(3, "w");
    Report report;
    osg::ref_ptr<osg::Node> node = readHere(file, osgDB::Registry::instance()->getOptions(), skip, trace, report);
    bool read = node.valid();
    if (read && !summary)
        disableBrokenRigs(node.get());
    if (summary && trace)
    {
        if (read)
            for (const std::string& line : SceneSummary::of(node.get()).lines())
                std::fprintf(trace, "summary %s\n", line.c_str());
        else
            std::fprintf(trace, "error %s\n", report.error.c_str());
        std::fprintf(trace, "end\n");
    }
    // freeing everything lets the heap checks see what a reader overran
    release(node);
    if (trace)
        std::fflush(trace);
    std::_Exit(read ? ProbeExitRead : ProbeExitNotRead);
}

SafeScene::ProbeResult SafeScene::probeOnce(const std::string& found, const std::vector<std::string>& skip,
                                            std::string& crashedOn, std::string& error, const Progress& progress)
{
    std::vector<std::string> arguments{found};
    arguments.insert(arguments.end(), skip.begin(), skip.end());
    FileReadWatch position(found);
    TraceWatch watch;
    if (progress)
        watch = [&](int child, const std::vector<std::string>&) { return progress(position.fraction(child)); };
    ProbeRun run = runProbe(arguments, found, watch);
    if (!run.started)
        return ProbeFailed;
    if (run.stopped)
        return ProbeStopped;
    if (!run.ended)
        error = "reading it did not end";

    // the image the probe was reading when it ended, or else the last one
    // it read: an image reader that overruns the heap is often caught only
    // by a later allocation
    crashedOn.clear();
    for (const std::string& line : run.trace)
        if (line.compare(0, 6, "image ") == 0)
            crashedOn = line.substr(6);

    if (run.ended && WIFEXITED(run.status) &&
        (WEXITSTATUS(run.status) == ProbeExitRead || WEXITSTATUS(run.status) == ProbeExitNotRead))
        return ProbeRead;
    if (run.ended && WIFEXITED(run.status) && WEXITSTATUS(run.status) == ProbeExitUsage)
        return ProbeFailed;
    if (error.empty())
        error = "the reader crashed on it: the file is damaged";
    return ProbeCrashed;
}

SafeScene::ProbeRun SafeScene::runProbe(const std::vector<std::string>& probeArguments, const std::string& found,
                                        const TraceWatch& watch)
{
    ProbeRun run;
    std::string traceName = (std::filesystem::temp_directory_path() / "zelprobe-XXXXXX").string();
    int trace = mkstemp(&traceName[0]);
    if (trace < 0)
        return run;

    std::vector<std::string> arguments{_probe};
    arguments.insert(arguments.end(), probeArguments.begin(), probeArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    // glibc's own heap checks make a reader that writes out of bounds end
    // there and then (a sanitizer does that itself)
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0 && std::strncmp(*entry, "GLIBC_TUNABLES=", 15) != 0)
            environment.push_back(*entry);
#if !ZEL_SANITIZED
    environment.push_back("LD_PRELOAD=libc_malloc_debug.so.0");
    environment.push_back("GLIBC_TUNABLES=glibc.malloc.check=3:glibc.malloc.perturb=165");
#endif
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, trace, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, _probe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(trace);
    if (spawned != 0)
    {
        OSG_INFO << "SafeScene: the probe " << _probe << " cannot be run: " << std::strerror(spawned) << std::endl;
        ::unlink(traceName.c_str());
        return run;
    }
    run.started = true;

    // the trace is read as it grows: whoever watches sees each line once
    int traceIn = ::open(traceName.c_str(), O_RDONLY | O_CLOEXEC);
    ::unlink(traceName.c_str());
    std::string pending;
    auto readTrace = [&]() {
        std::vector<std::string> lines;
        char buffer[4096];
        ssize_t count;
        while (traceIn >= 0 && (count = ::read(traceIn, buffer, sizeof buffer)) > 0)
            pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t start = 0, end;
        while ((end = pending.find('\n', start)) != std::string::npos)
        {
            lines.push_back(pending.substr(start, end - start));
            start = end + 1;
        }
        pending.erase(0, start);
        run.trace.insert(run.trace.end(), lines.begin(), lines.end());
        return lines;
    };

    // a reader that never ends is as bad as one that crashes; a large
    // scene is given time by its size
    std::error_code ignored;
    auto size = std::filesystem::file_size(found, ignored);
    auto limit = std::chrono::seconds(60) + std::chrono::seconds(2 * (ignored ? 0 : size >> 20));
    auto deadline = std::chrono::steady_clock::now() + limit;
    // readable when the child ends: the wait wakes at once rather than at
    // the next look (the probe's end is on the way to the first frame)
    int childEnd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    while (!run.ended)
    {
        pid_t done = ::waitpid(child, &run.status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR))
            run.ended = true;
        else if (std::chrono::steady_clock::now() > deadline || (watch && !watch(child, readTrace())))
        {
            run.stopped = std::chrono::steady_clock::now() <= deadline;
            ::kill(child, SIGKILL);
            ::waitpid(child, &run.status, 0);
            break;
        }
        else
            awaitChild(childEnd, watch ? std::min(deadline, std::chrono::steady_clock::now() + WatchInterval)
                                       : deadline);
    }
    if (childEnd >= 0)
        ::close(childEnd);
    std::vector<std::string> last = readTrace();
    if (watch && run.ended)
        watch(child, last);
    if (!pending.empty())
        run.trace.push_back(pending);
    if (traceIn >= 0)
        ::close(traceIn);
    return run;
}

const char* const SafeScene::CheckGivenUp = "the saving was cancelled";

std::string SafeScene::checkWritten(const osg::Node* scene, const std::string& written)
{
    return checkWritten(scene, written, Progress());
}

std::string SafeScene::checkWritten(const osg::Node* scene, const std::string& written, const Progress& progress)
{
    SceneSummary wanted = SceneSummary::of(scene), found;
    std::string error;
    if (_probe.empty())
    {
        Report report;
        bool givenUp = false;
        Progress watched = [&](double fraction) {
            givenUp = givenUp || !progress(fraction);
            return !givenUp;
        };
        osg::ref_ptr<osg::Node> node = readHere(written, osgDB::Registry::instance()->getOptions(),
                                                std::vector<std::string>(), nullptr, report,
                                                progress ? &watched : nullptr);
        if (givenUp)
        {
            release(node);
            return CheckGivenUp;
        }
        if (!node.valid())
            error = report.error;
        else
            found = SceneSummary::of(node.get());
        release(node);
    }
    else
    {
        FileReadWatch position(written);
        TraceWatch watch;
        if (progress)
            watch = [&](int child, const std::vector<std::string>&) { return progress(position.fraction(child)); };
        ProbeRun run = runProbe({"--summary", written}, written, watch);
        if (run.stopped)
            return CheckGivenUp;
        std::vector<std::string> lines;
        for (const std::string& line : run.trace)
            if (line.compare(0, 8, "summary ") == 0)
                lines.push_back(line.substr(8));
        bool whole = !run.trace.empty() && run.trace.back() == "end";
        if (!run.started)
            error = "the reader's probe cannot be run";
        else if (!run.ended)
            error = "reading it did not end";
        else if (!WIFEXITED(run.status) || (WEXITSTATUS(run.status) != ProbeExitRead &&
                                            WEXITSTATUS(run.status) != ProbeExitNotRead))
            error = "the reader crashed on it";
        else if (WEXITSTATUS(run.status) == ProbeExitNotRead)
        {
            error = "it holds no scene for the reader";
            for (const std::string& line : run.trace)
                if (line.compare(0, 6, "error ") == 0)
                    error = line.substr(6);
        }
        else if (!whole || !SceneSummary::fromLines(lines, found))
            error = "the reader's probe gave no account of it";
    }
    if (!error.empty())
        return "OpenSceneGraph cannot read back the file it wrote (" + error + ")";
    std::string differences = wanted.differences(found);
    if (differences.empty())
        return std::string();
    return "OpenSceneGraph does not read back the scene it wrote: " + differences;
}

std::string SafeScene::checkGraph(const osg::Node* root)
{
    if (!root)
        return std::string();
    struct Step
    {
        const osg::Node* node;
        unsigned int next;
        unsigned int below;
    };
    // depth first without recursion. A node can be met twice (shared), or
    // close a loop, only if it has more than one parent or is the root: a
    // node of one parent is met once per meeting of that parent. Only those
    // nodes are remembered, with the height of each one finished, so a sub
    // graph shared by many parents is walked once; a node without children
    // is never walked into. A million-object scene is mostly nodes of one
    // parent and leaves.
    auto remembered = [root](const osg::Node* node) { return node == root || node->getNumParents() != 1; };
    std::unordered_map<const osg::Node*, unsigned int> height;
    std::unordered_set<const osg::Node*> open{root};
    std::vector<Step> path{{root, 0, 0}};
    auto tooDeep = []() {
        std::ostringstream text;
        text << "the scene is nested deeper than the editor can show (more than " << MaxDepth << " levels)";
        return text.str();
    };
    while (!path.empty())
    {
        Step& step = path.back();
        const osg::Group* group = step.node->asGroup();
        if (group && step.next < group->getNumChildren())
        {
            const osg::Node* child = group->getChild(step.next++);
            if (!child)
                continue;
            const osg::Group* childGroup = child->asGroup();
            if (!childGroup || childGroup->getNumChildren() == 0)
            {
                // a leaf: one level more, no loop through it
                if (path.size() >= MaxDepth)
                    return tooDeep();
                step.below = std::max(step.below, 1u);
                continue;
            }
            const bool remember = remembered(child);
            if (remember)
            {
                if (open.count(child))
                    return "the scene contains itself (a " + std::string(child->className()) + " is its own descendant)";
                auto finished = height.find(child);
                if (finished != height.end())
                {
                    step.below = std::max(step.below, finished->second);
                    if (path.size() + finished->second > MaxDepth)
                        return tooDeep();
                    continue;
                }
                open.insert(child);
            }
            if (path.size() >= MaxDepth)
                return tooDeep();
            path.push_back({child, 0, 0});
            continue;
        }
        unsigned int own = step.below + 1;
        if (remembered(step.node))
        {
            height[step.node] = own;
            open.erase(step.node);
        }
        path.pop_back();
        if (!path.empty())
            path.back().below = std::max(path.back().below, own);
    }
    return std::string();
}

std::vector<std::string> SafeScene::disableBrokenRigs(osg::Node* root)
{
    std::vector<std::string> lines;
    if (!root)
        return lines;
    RigFinder finder;
    root->accept(finder);
    for (osgAnimation::RigGeometry* rig : finder.rigs)
    {
        std::string problem = rigProblem(*rig);
        if (problem.empty())
            continue;
        rig->setUpdateCallback(nullptr);
        // shown as modelled; the writer needs a map, if an empty one
        if (!rig->getInfluenceMap())
            rig->setInfluenceMap(new osgAnimation::VertexInfluenceMap);
        osg::Geometry* source = rig->getSourceGeometry();
        if (source && source->getVertexArray() && !rig->getVertexArray())
        {
            osg::ref_ptr<osg::StateSet> own = rig->getStateSet();
            rig->copyFrom(*source);
            if (own.valid())
                rig->setStateSet(own.get());
        }
        rig->dirtyBound();
        lines.push_back(std::string(rig->className()) + " \"" + rig->getName() + "\": skinning switched off, " +
                        problem);
    }
    return lines;
}

void SafeScene::release(osg::ref_ptr<osg::Node>& node)
{
    runDeep([&node]() {
        if (node.valid())
            breakLoops(node.get());
        node = nullptr;
    });
}

} // namespace zel

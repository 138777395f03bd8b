/*
 * Runs the program under test as a child process in a temporary folder of its own and collects its
 * exit code and output. The constructor makes the folder, the link to the executable and a home;
 * start() forks, prepares the child and executes the link. waitForExit() reaps the child and sets
 * _pid back to 0, which running(), stop() and kill() take to mean that nothing is left to wait for
 * or signal. installReadOnly() takes effect on the starts that follow it.
 */
#include "support/AppProcess.h"

#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace swtest {

AppProcess::AppProcess(const std::string& name) : _name(name), _dir(makeTempDir("sw-app-")), _installDir(_dir)
{
    std::string link = executablePath();
    if (symlink(executable().c_str(), link.c_str()) != 0)
        _dir.clear();
    mkdir(path("home").c_str(), 0700);
}

AppProcess::~AppProcess()
{
    kill();
    // Mode 0555 keeps an ordinary user from removing the link inside, so write permission comes
    // back before removeTree().
    if (_readOnly)
        chmod(_installDir.c_str(), 0700);
    removeTree(_dir);
}

bool AppProcess::installReadOnly()
{
    std::string folder = path("installed");
    if (mkdir(folder.c_str(), 0700) != 0)
        return false;
    std::string link = folder + "/" + _name;
    // executablePath() is built from _installDir, so the rename has to come before _installDir
    // changes.
    if (rename(executablePath().c_str(), link.c_str()) != 0)
        return false;
    _installDir = folder;
    _readOnly = true;
    // Write permission is taken away last because the rename above needs it.
    return chmod(folder.c_str(), 0555) == 0;
}

void AppProcess::writeConfig(const std::string& ini) const
{
    writeFile(path("init.ini"), ini);
}

std::string AppProcess::readConfig() const
{
    return readFile(path("init.ini"));
}

bool AppProcess::start(const std::vector<std::string>& args, const std::string& workingDir,
                       const std::string& homeDir)
{
    _exitCode = -1;
    std::string out = path("stdout.txt"), err = path("stderr.txt");
    std::string home = homeDir.empty() ? path("home") : homeDir;
    std::string cwd = workingDir.empty() ? _dir : workingDir;
    std::string exe = executablePath();
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
    {
        // Opened before any change of user, so the child keeps writing through these descriptors
        // after it has become "nobody".
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        if (_readOnly && geteuid() == 0)
        {
            // root writes into any folder whatever its mode: give the
            // program a view of the install folder as a read-only mount
            const char* folder = _installDir.c_str();
            // The order matters: private propagation first, so the mounts stay in this namespace,
            // then a bind of the folder onto itself, which only the remount turns read-only. It
            // all needs root, so it precedes setuid().
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                _exit(cannotMakeReadOnly);
        }
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GTK_A11Y", "none", 1);
        if (_unprivileged)
        {
            std::string authority = path("xauthority");
            if (fileExists(authority))
                setenv("XAUTHORITY", authority.c_str(), 1);
            const gid_t nobody = 65534;
            // The user goes last: after setuid() the process may no longer change its groups.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(125);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    _pid = pid;
    // True only says that the fork worked; a failed execv() shows later as exit code 127.
    return true;
}

bool AppProcess::startUnprivileged(const std::vector<std::string>& args)
{
    _unprivileged = geteuid() == 0;
    if (_unprivileged)
    {
        chmod(_dir.c_str(), 0777);
        chmod(path("home").c_str(), 0777);
        if (const char* authority = getenv("XAUTHORITY"))
        {
            writeFile(path("xauthority"), readFile(authority));
            chmod(path("xauthority").c_str(), 0644);
        }
    }
    bool started = start(args);
    // The child got its copy of the flag at the fork, so a later plain start() is not affected.
    _unprivileged = false;
    return started;
}

bool AppProcess::waitForExit(int timeoutMs)
{
    if (!_pid)
        return true;
    // A time-out of 0 still polls once, which running() relies on; 100 polls up to six times.
    for (int waited = 0; waited <= timeoutMs; waited += 20)
    {
        int status = 0;
        pid_t r = waitpid(_pid, &status, WNOHANG);
        if (r == _pid)
        {
            // Death by a signal is reported as a shell does: SIGKILL, 9, gives 137.
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            _pid = 0;
            return true;
        }
        pause(20);
    }
    return false;
}

bool AppProcess::running()
{
    return _pid && !waitForExit(0);
}

void AppProcess::stop(int graceMs)
{
    if (!_pid)
        return;
    ::kill(_pid, SIGTERM);
    if (!waitForExit(graceMs))
        kill();
}

void AppProcess::kill()
{
    if (!_pid)
        return;
    ::kill(_pid, SIGKILL);
    waitForExit(5000);
}

std::string AppProcess::output() const
{
    return readFile(path("stdout.txt"));
}

std::string AppProcess::errors() const
{
    return readFile(path("stderr.txt"));
}

} // namespace swtest

#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace swtest {

/** The real program, started from a sandbox folder of its own: the folder
 *  holds a link to the built executable (so "init.ini" and "defaults.zel"
 *  land there) and a private HOME. */
class AppProcess
{
public:
    /** `name` becomes the link's name, and so the program's appName. */
    explicit AppProcess(const std::string& name = "Scenewright");
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    /** The sandbox folder: the executable's link is here unless the copy is
     *  installed read-only (see installReadOnly). */
    const std::string& dir() const { return _dir; }
    std::string path(const std::string& file) const { return _dir + "/" + file; }
    /** The folder of the executable's link. */
    std::string installDir() const { return _installDir; }
    std::string executablePath() const { return _executable.empty() ? _installDir + "/" + _name : _executable; }
    /** Runs `executable` (an installed copy) instead of the sandbox's link. */
    void setExecutable(const std::string& executable) { _executable = executable; }

    /** Moves the executable's link into a folder of its own, "installed",
     *  that the program cannot write, as an installed copy's: read-only by
     *  its mode, and for root, who writes anyway, a read-only mount in the
     *  program's own mount namespace. When that mount cannot be made the
     *  program ends at once with `cannotMakeReadOnly`. */
    bool installReadOnly();
    static constexpr int cannotMakeReadOnly = 125;
    const std::string& appName() const { return _name; }

    void writeConfig(const std::string& ini) const;
    std::string readConfig() const;

    /** Starts the program with `args`, from `workingDir` (the sandbox when
     *  empty), with `home` as HOME (the sandbox's own when empty). */
    bool start(const std::vector<std::string>& args = {}, const std::string& workingDir = std::string(),
               const std::string& home = std::string());
    /** Starts the program as an ordinary user ("nobody") when the tests run
     *  as root, whom file permissions do not stop: the sandbox is opened to
     *  that user and the display's authority handed over. As start()
     *  otherwise. */
    bool startUnprivileged(const std::vector<std::string>& args = {});
    /** Waits for the end of the program; false on time-out. */
    bool waitForExit(int timeoutMs);
    bool running();
    int exitCode() const { return _exitCode; }
    /** Asks the program to end with SIGTERM, then kills it after `graceMs`. */
    void stop(int graceMs = 3000);
    void kill();

    pid_t pid() const { return _pid; }

    std::string output() const;
    std::string errors() const;

private:
    std::string _name;
    std::string _dir;
    std::string _executable;
    std::string _installDir;
    bool _readOnly = false;
    pid_t _pid = 0;
    int _exitCode = -1;
    bool _unprivileged = false;
};

} // namespace swtest

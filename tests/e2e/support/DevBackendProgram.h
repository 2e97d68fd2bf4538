/*
 * Spawns the backend executable from the build tree with both output streams redirected into
 * pipes, then lets a test read its first line, signal it, collect its exit status and drain its
 * error text. The constructor sets up everything the other methods use: the child's pid and the
 * read ends of the two pipes. A pid of -1 stands for no child left to reap, whether the spawn
 * failed or Wait has already collected the status. The destructor kills and reaps a child that is
 * still there, so a test that ends early leaves no process behind.
 */
#pragma once

// The trelvik-devbackend program run as a process of its own, as a
// developer starts it beside the runner.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace trelvik::testing {

namespace fs = std::filesystem;

// The program next to this test program's build: <build>/bin/trelvik-devbackend.
inline fs::path DevBackendProgramPath() {
    // With the error_code overload a failed read gives an empty path instead of an exception.
    std::error_code error;
    const auto self = fs::read_symlink("/proc/self/exe", error);
    // For a test at /b/tests/some_test the two parent steps give /b, so the result is
    // /b/bin/trelvik-devbackend.
    return self.parent_path().parent_path() / "bin" / "trelvik-devbackend";
}

// Binding with port 0 makes the kernel pick an unused port, which getsockname then reads back. The
// socket is closed before returning, so the number is not reserved for the caller.
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// One run of the program with its standard output and error read through pipes.
class DevBackendProgram {
public:
    explicit DevBackendProgram(const std::vector<std::string>& arguments) {
        int out[2];
        int err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Index 1 is the write end of a pipe and index 0 the read end. In the child the write ends
        // become descriptors 1 and 2.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        const std::string program = DevBackendProgramPath().string();
        // The pointers borrow from `program` and `arguments`, which both outlive the spawn call;
        // the list must end with a null pointer.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        // The parent's write ends are closed next, even after a failed spawn. While one stayed
        // open here, a read would not see end of file when the program exits.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        _out = out[0];
        _err = err[0];
    }

    ~DevBackendProgram() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) ::close(_out);
        if (_err >= 0) ::close(_err);
    }

    bool Started() const { return _pid > 0; }

    // The first line of standard output, waiting at most `seconds` of wall time.
    std::optional<std::string> FirstLine(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::string text;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The time left is cut to whole milliseconds, so less than one counts as expired.
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                // A poll that timed out or was interrupted goes back to the deadline check, which
                // decides whether to give up.
                continue;
            }
            char buffer[256];
            const ssize_t n = ::read(_out, buffer, sizeof(buffer));
            // Zero means the program closed its output before it wrote a whole line.
            if (n <= 0) {
                return std::nullopt;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        // Bytes after the newline that came in the same read are dropped, so this is meant for the
        // first line only.
        return text.substr(0, text.find('\n'));
    }

    // Signals the program and waits for its exit status (at most `seconds`).
    std::optional<int> Stop(int signal, double seconds) {
        ::kill(_pid, signal);
        return Wait(seconds);
    }

    // Polls without blocking about every 10 ms. On a time-out the child keeps running and stays
    // with this object, so the destructor still ends it.
    std::optional<int> Wait(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(_pid, &status, WNOHANG);
            if (done == _pid) {
                // The pid is free for reuse once reaped, so it is forgotten here and the
                // destructor will not signal a stranger.
                _pid = -1;
                // An exit code is returned as it is, and a death by signal the way shells show it:
                // SIGKILL, 9, gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::poll(nullptr, 0, 10);
        }
        return std::nullopt;
    }

    // Takes what has been written so far without waiting for the program to end. Non-blocking mode
    // makes the read on an empty pipe fail instead of hang, which ends the loop; text read once is
    // not returned again.
    std::string ErrorText() {
        std::string text;
        char buffer[256];
        ::fcntl(_err, F_SETFL, O_NONBLOCK);
        ssize_t n;
        while ((n = ::read(_err, buffer, sizeof(buffer))) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
};

}  // namespace trelvik::testing

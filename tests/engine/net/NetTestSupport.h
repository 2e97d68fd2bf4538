/*
 * Gives network tests a way to wait on real sockets while the world's time is virtual, and two
 * kinds of loopback server to talk to. LoopbackServer parses requests with httplib, answers fixed
 * routes and keeps a record of most of what it saw. RawServer takes a single connection and keeps
 * the unparsed bytes. Both serve from background threads, so what they record is guarded by a
 * mutex and handed out as copies. Both pick a free port while being constructed, so Url can be
 * used right after.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/World.h"

namespace nettest {

// Runs frames until the condition holds or the wall-clock bound passes; the
// network answers in wall time while the world's clock is virtual.
inline bool RunUntilAnswered(engine::World& world, const std::function<bool()>& done, double wallSeconds = 10) {
    // The steady clock is used because the world's own clock moves by frames and says nothing
    // about how long the network has had.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.RunFrame();
        // Lets the server threads run, as frames alone would keep this thread busy.
        std::this_thread::yield();
    }
    return true;
}

// A port on 127.0.0.1 where nothing listens.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, which getsockname then reads back. The socket is
    // closed without ever listening, so connecting to that port is refused.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// An own copy of the request's parts, since httplib's request object does not outlast the handler.
struct SeenRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;
};

// An HTTP server on 127.0.0.1 and a free port, answering on its own threads.
class LoopbackServer {
public:
    LoopbackServer() {
        auto record = [this](const httplib::Request& request) {
            // Handlers run on the server's threads while the test reads the list through Seen.
            std::lock_guard lock(mutex_);
            seen_.push_back({request.method, request.path, request.headers, request.body});
        };
        auto echo = [record](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_header("X-Method", request.method);
            // Without an X-Test header the value is empty, and the answer header is set all the
            // same.
            response.set_header("X-Echo-Test", request.get_header_value("X-Test"));
            response.set_content(request.body, "application/octet-stream");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Delete("/echo", echo);
        server_.Get("/text", [record](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_content(std::string(2000, 'a'), "text/plain");
        });
        server_.Get("/image", [record](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_header("Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT");
            response.set_content(std::string("\x89PNG\r\n\x1a\n", 8), "image/png");
        });
        server_.Get(R"(/status/(\d+))", [record](const httplib::Request& request, httplib::Response& response) {
            record(request);
            // The pattern lets only digits through, so the conversion always meets a number:
            // /status/404 answers with 404.
            response.status = std::stoi(request.matches[1]);
            response.set_content(R"({"error":"not_supported_country"})", "application/json");
        });
        server_.Get("/slow", [this, record](const httplib::Request& request, httplib::Response& response) {
            // Must come before the lock below, because record takes the same mutex, which is not
            // recursive, and would block on itself.
            record(request);
            std::unique_lock lock(mutex_);
            // Waiting gives the mutex back, so Seen works while a slow request is held. It ends
            // after 10 seconds or as soon as the destructor sets release_.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        // N bytes, announced by Content-Length; N bytes in chunks; chunks without end.
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'b'), "application/octet-stream");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // The provider is called after this handler has returned, so the count lives on the
            // heap and not in the handler's frame.
            auto left = std::make_shared<std::size_t>(std::stoul(request.matches[1]));
            response.set_chunked_content_provider("application/octet-stream",
                                                  [left](std::size_t, httplib::DataSink& sink) {
                                                      // At most 16384 bytes go out per call: 65537 bytes
                                                      // become four full chunks and one of a single byte.
                                                      const std::string chunk(std::min<std::size_t>(*left, 16384), 'c');
                                                      *left -= chunk.size();
                                                      if (!chunk.empty() && !sink.write(chunk.data(), chunk.size()))
                                                          return false;
                                                      // Ends the chunked answer in the same call that
                                                      // sends the last bytes, or at once when zero bytes
                                                      // were asked for.
                                                      if (*left == 0) sink.done();
                                                      return true;
                                                  });
        });
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](std::size_t, httplib::DataSink& sink) {
                                                      const std::string chunk(16384, 'e');
                                                      // Returning false ends the answer, either because
                                                      // the server is being destroyed or because the
                                                      // client has gone and the write fails.
                                                      return !stopping_ && sink.write(chunk.data(), chunk.size());
                                                  });
        });
        // Binding happens before the thread starts, so the port is known by the time the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping a server that has not begun listening would leave it running.
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~LoopbackServer() {
        // Held handlers are let go before the server stops: the flag ends the endless answers and
        // release_ the slow ones. Otherwise the join could wait out the slow route's 10 seconds.
        stopping_ = true;
        {
            // Set under the mutex so that a handler between testing the flag and going to sleep
            // cannot miss the notification.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::vector<SeenRequest> Seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    // Atomic because the endless provider reads it without taking the mutex.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<SeenRequest> seen_;
};

// Accepts one connection on 127.0.0.1, keeps the request's bytes as they
// came, and then either writes the canned answer or just closes.
class RawServer {
public:
    explicit RawServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        // The port comes back in network byte order. Listening starts before the thread does, so a
        // client may connect at once and simply queues until accept.
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 1);
        thread_ = std::thread([this] { Serve(); });
    }

    ~RawServer() {
        ::shutdown(listener_, SHUT_RDWR);
        // The shutdown above wakes an accept that nobody ever connected to. The descriptor is
        // closed only after the join, so Serve never uses a closed one.
        thread_.join();
        ::close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Empty until Serve has read the whole request or the peer has stopped sending.
    std::string Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Serve() {
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::string data;
        char buffer[4096];
        // A request is complete once the blank line is there and as many body bytes follow as
        // Content-Length states; without that header the body counts as empty.
        auto complete = [&data] {
            std::size_t end = data.find("\r\n\r\n");
            if (end == std::string::npos) return false;
            std::string head = data.substr(0, end);
            // Header names ignore case, so a lowered copy is searched while the recorded bytes
            // stay as they came.
            for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t at = head.find("\r\ncontent-length:");
            // 17 is the length of the search text, its line end included; stoul skips the blank
            // before the number. With a length of 5, data must reach 5 bytes past the separator.
            std::size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
            return data.size() >= end + 4 + length;
        };
        while (!complete()) {
            ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
            // A closed or failed connection ends the reading, and what came so far is still kept.
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            // Stored before anything is sent, so a client that has its answer can count on
            // Received holding the request.
            received_ = data;
        }
        // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with
        // SIGPIPE.
        if (!answer_.empty()) ::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string received_;
};

}  // namespace nettest

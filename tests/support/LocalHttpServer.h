/*
 * A small HTTP/1.1 test server on loopback sockets. ListenOnLoopback opens a listening socket on a
 * port the kernel picks, and LocalHttpServer runs an accept thread that starts one thread per
 * connection. Each connection thread reads the request head, parses the method, path and
 * User-Agent, and takes a Reply from the handler registered for that exact path. It then waits out
 * the reply's delay on a condition variable shared with the destructor and writes the status line,
 * headers and body. The destructor sets stopping_ under mutex_, wakes the waiting replies,
 * unblocks accept4, and joins every thread before closing the listener.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Ascii.h"

namespace kiv::testing {

// A listening socket on a loopback address (127.0.0.1 unless told) at a port the system picks as
// free.
inline int ListenOnLoopback(int& port, const std::string& host = "127.0.0.1") {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at zero, so bind lets the kernel choose a free one, and getsockname reads
    // the chosen port back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    socklen_t length = sizeof address;
    // The chain stops at the first call that fails. A backlog of 64 lets a burst of test
    // connections queue while the accept thread is busy.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 64) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on " + host);
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Sends all of `bytes`; false once the other side has gone.
inline bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into a failed send instead of a SIGPIPE that
        // would end the test process.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        // A partial send drops only the bytes that went out, and the loop sends the rest.
        bytes.remove_prefix(sent);
    }
    return true;
}

// A web server on 127.0.0.1 for the network layer's tests. Each path answers through its own
// handler (an unknown path with 404), each connection on a thread of its own, one request per
// connection. A reply can wait before it answers; stopping the server cuts the wait short.
// Servers on different loopback addresses (127.0.0.2, ...) stand for different sites.
class LocalHttpServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string userAgent;
    };
    // Each builder returns a changed copy, so calls chain, as in
    // Reply::Page("x").After(100ms).DeclaringLength(false).
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;
        bool declareLength = true;  // false: the body ends where the connection closes
        bool reset = false;         // true: the connection is cut (TCP reset) in place of an answer
        std::chrono::milliseconds delay{0};

        static Reply Status(int status, std::string body) {
            Reply reply;
            reply.status = status;
            reply.body = std::move(body);
            return reply;
        }
        static Reply Page(std::string body) { return Status(200, std::move(body)); }
        static Reply Reset() {
            Reply reply;
            reply.reset = true;
            return reply;
        }
        static Reply Redirect(int status, std::string location) {
            Reply reply = Status(status, {});
            reply.location = std::move(location);
            return reply;
        }
        Reply After(std::chrono::milliseconds wait) const {
            Reply reply = *this;
            reply.delay = wait;
            return reply;
        }
        Reply DeclaringLength(bool declare) const {
            Reply reply = *this;
            reply.declareLength = declare;
            return reply;
        }
    };
    using Handler = std::function<Reply(const Received&)>;

    // Members are built in declaration order, so port_ is zeroed before ListenOnLoopback writes
    // it, and acceptor_, declared last, starts only once the listener, mutex and map exist.
    explicit LocalHttpServer(std::string host = "127.0.0.1")
        : host_(std::move(host)), listener_(ListenOnLoopback(port_, host_)), acceptor_([this] { Accept(); }) {}
    // The order matters. Setting stopping_ under the mutex makes a Serve thread in wait_for see
    // it, and notify_all ends its delay. shutdown makes the blocked accept4 return. Joining the
    // acceptor first means connections_ no longer grows while it is joined.
    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        for (std::thread& connection : connections_) connection.join();
        close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Registering the same path again replaces its handler. The lock is needed because Find reads
    // the map from connection threads.
    void Handle(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(handler);
    }
    void Handle(const std::string& path, Reply reply) {
        // The reply is captured by value, so every request on that path gets the same answer.
        Handle(path, [reply](const Received&) { return reply; });
    }

    int Port() const { return port_; }
    std::string Url(std::string_view path) const {
        return "http://" + host_ + ":" + std::to_string(port_) + std::string(path);
    }
    // Counts each accepted connection, before its request is read, whether or not it ever gets an
    // answer.
    int Connections() const { return connectionCount_; }
    std::string LastUserAgent() const {
        std::lock_guard lock(mutex_);
        return lastUserAgent_;
    }

private:
    void Accept() {
        for (;;) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // stopping_ is read under the same mutex the destructor sets it with. A connection
            // accepted after stopping is closed unanswered.
            std::lock_guard lock(mutex_);
            if (stopping_) {
                if (client >= 0) close(client);
                return;
            }
            if (client < 0) continue;
            ++connectionCount_;
            // The connection's thread closes its own socket after Serve returns, on every path,
            // including the reset one.
            connections_.emplace_back([this, client] {
                Serve(client);
                close(client);
            });
        }
    }

    void Serve(int client) {
        // After 5 s without data recv fails and Serve returns, so a silent client cannot keep the
        // destructor's join waiting forever.
        const timeval patience{5, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string head;
        char buffer[4096];
        // Reads until the blank line that ends the head; any request body is never read. A closed
        // or timed-out connection gets no answer.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            head.append(buffer, got);
        }
        const Received received = Parse(head);
        // Find hands back a copy of the handler and releases the lock, so the handler runs
        // unlocked.
        const Reply reply = Find(received.path)(received);
        std::unique_lock lock(mutex_);
        lastUserAgent_ = received.userAgent;
        // wait_for returns true as soon as stopping_ is set. With a zero delay the predicate is
        // checked once, so the reply goes out at once unless the server is stopping.
        if (stopped_.wait_for(lock, reply.delay, [this] { return stopping_; })) return;
        lock.unlock();
        if (reply.reset) {
            // A linger of zero seconds makes the close in the connection's thread send a TCP reset
            // instead of a normal close.
            const linger abort{1, 0};
            setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            return;
        }

        std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Type: text/plain\r\n";
        if (!reply.location.empty()) response += "Location: " + reply.location + "\r\n";
        // Without Content-Length, the client learns where the body ends only from the close that
        // Connection: close promises.
        if (reply.declareLength) response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n";
        // A HEAD request gets the headers, with the length of the body it would have had, but no
        // body.
        if (SendAll(client, response) && received.method != "HEAD") SendAll(client, reply.body);
    }

    // For "GET /a HTTP/1.1", methodEnd is 3 and the path runs from 4 up to the space at 6, giving
    // "/a" with any query string kept. The header name is matched on a lowered copy, and the value
    // is cut from the original at the same offset. 14 is the length of "\r\nuser-agent: ".
    static Received Parse(const std::string& head) {
        Received received;
        const std::size_t methodEnd = head.find(' ');
        received.method = head.substr(0, methodEnd);
        received.path = head.substr(methodEnd + 1, head.find(' ', methodEnd + 1) - methodEnd - 1);
        const std::string lower = ToLowerAscii(head);
        const std::size_t agent = lower.find("\r\nuser-agent: ");
        if (agent != std::string::npos) {
            const std::size_t start = agent + 14;
            received.userAgent = head.substr(start, head.find("\r\n", start) - start);
        }
        return received;
    }

    // The path must match exactly, query string included; anything else gets a 404 with the body
    // "not here".
    Handler Find(const std::string& path) {
        std::lock_guard lock(mutex_);
        const auto handler = handlers_.find(path);
        if (handler != handlers_.end()) return handler->second;
        return [](const Received&) { return Reply::Status(404, "not here"); };
    }

    std::string host_;
    int port_ = 0;
    int listener_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::atomic<int> connectionCount_{0};
    std::map<std::string, Handler> handlers_;
    std::string lastUserAgent_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace kiv::testing

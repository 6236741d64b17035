/*
 * An HTTPS test server whose single accept thread serves one connection at a time, with a
 * self-signed P-256 certificate made in memory and valid for an hour. After a completed handshake
 * it counts it, reads once to take up the request and writes a fixed 200 answer whose body is
 * "trusted". A failed handshake just closes the socket. The destructor sets stopping_, shuts the
 * listener down to wake accept4, and joins the thread before freeing the context.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/LocalHttpServer.h"

namespace kiv::testing {

// An https server on 127.0.0.1 with a certificate it signed itself, made fresh for each run:
// a client that verifies certificates must refuse it. One that does not would get a 200.
class LocalTlsServer {
public:
    // Declaration order builds port_, the listener and the context before acceptor_ starts using
    // them.
    LocalTlsServer() : listener_(ListenOnLoopback(port_)), context_(MakeContext()), acceptor_([this] { Accept(); }) {}
    ~LocalTlsServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        close(listener_);
        SSL_CTX_free(context_);
    }
    LocalTlsServer(const LocalTlsServer&) = delete;
    LocalTlsServer& operator=(const LocalTlsServer&) = delete;

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Handshakes() const { return handshakes_; }

private:
    static SSL_CTX* MakeContext() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        // Version numbers count from zero, so 2 makes an X.509 v3 certificate.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Making the issuer the same name as the subject, and signing with the certificate's own
        // key, makes the certificate self-signed.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        // The context keeps its own references to the certificate and key, so the local ones are
        // released here.
        X509_free(certificate);
        EVP_PKEY_free(key);
        return context;
    }

    void Accept() {
        for (;;) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (stopping_) {
                if (client >= 0) close(client);
                return;
            }
            if (client < 0) continue;
            // After 5 s of silence the handshake or read fails, so a client that stalls holds the
            // only thread for a bounded time.
            const timeval patience{5, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            SSL* tls = SSL_new(context_);
            SSL_set_fd(tls, client);
            if (SSL_accept(tls) == 1) {
                // Only completed handshakes count, so a client that rejects the certificate leaves
                // Handshakes() unchanged.
                ++handshakes_;
                char request[4096];
                // One read of at most 4096 bytes; the request is not parsed.
                SSL_read(tls, request, sizeof request);
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\ntrusted";
                SSL_write(tls, answer.data(), int(answer.size()));
            }
            SSL_free(tls);
            close(client);
        }
    }

    int port_ = 0;
    int listener_;
    SSL_CTX* context_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakes_{0};
    std::thread acceptor_;
};

}  // namespace kiv::testing

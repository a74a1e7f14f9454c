#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace kelvray::testing {
namespace {

// Header names are case-insensitive, so they are stored in lower case and have to be looked up
// that way. The lambda takes unsigned char because tolower is undefined for negative values other
// than EOF.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Builds the extension from its text form, with the certificate as both issuer and subject.
// X509_add_ext stores a copy, so this one is freed either way; freeing null after a failed parse
// does nothing.
bool addExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  const bool added = extension && X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A certificate for 127.0.0.1 that is its own authority, valid for a day
// either side of now, and written as PEM to a fresh file at `pemFile`; the
// server made with it answers https that a client trusting the file accepts.
std::unique_ptr<httplib::Server> selfSignedServer(std::string& pemFile) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  // Each step runs only if those before it worked. Version 2 stands for X.509 v3, as the field
  // counts from zero, and extensions need v3.
  bool made = key && certificate && X509_set_version(certificate, 2) == 1 &&
              ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(certificate), -86400) &&
              X509_gmtime_adj(X509_getm_notAfter(certificate), 86400) && X509_set_pubkey(certificate, key) == 1;
  if (made) {
    // Clients match an IP address against the alternative name, not the common name, so the IP
    // entry is needed. Signing comes last because the signature covers everything set before it.
    X509_NAME* name = X509_get_subject_name(certificate);
    made = X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("kelvray loopback test"), -1, -1, 0) == 1 &&
           X509_set_issuer_name(certificate, name) == 1 &&
           addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
           addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1") &&
           X509_sign(certificate, key, EVP_sha256()) > 0;
  }
  // An array, since mkstemps writes the chosen name over the X's in place. The 4 is the length of
  // .pem, which it leaves alone.
  char path[] = "/tmp/kelvray-loopback-XXXXXX.pem";
  const int fd = made ? ::mkstemps(path, 4) : -1;
  FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  made = file && PEM_write_X509(file, certificate) == 1;
  // Closing flushes the text, so the PEM file is written out before its path is handed on.
  if (file) std::fclose(file);
  if (!made) std::abort();
  pemFile = path;
  // The server takes its own references to both.
  auto server = std::make_unique<httplib::SSLServer>(certificate, key);
  X509_free(certificate);
  EVP_PKEY_free(key);
  if (!server->is_valid()) std::abort();
  return server;
}

}  // namespace

// The path is written into certificateFile_ while server_ is being initialised, so that string
// must be declared before server_ in the class; otherwise it would be constructed only afterwards.
// With plain HTTP it stays empty.
LoopbackServer::LoopbackServer(Scheme scheme)
    : scheme_(scheme),
      server_(scheme == Scheme::Https ? selfSignedServer(certificateFile_) : std::make_unique<httplib::Server>()) {
  // One request a connection: nothing lingers in keep-alive when the test ends.
  server_->set_keep_alive_max_count(1);
  server_->set_keep_alive_timeout(1);
  // One pattern takes all paths and answer() does the routing, so routes can be set or changed
  // while the server runs.
  server_->Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
    Request request;
    request.path = in.path;
    for (const auto& [name, value] : in.headers) request.headers[lowered(name)] = value;
    const Reply reply = answer(request);

    if (reply.hang) {
      std::unique_lock lock(mutex_);
      // Keeps the request open until the destructor sets stopping_. The wait releases the mutex,
      // so other requests and the test can go on.
      stopped_.wait(lock, [this] { return stopping_; });
      out.status = 503;
      return;
    }
    if (reply.delay.count() > 0 && !sleepUnlessStopping(reply.delay)) {
      out.status = 503;
      return;
    }
    out.status = reply.status;
    for (const auto& [name, value] : reply.headers) out.set_header(name, value);
    if (reply.unannounced) {
      // The provider runs after this handler has returned, so it captures copies and not reply
      // itself. Chunked transfer announces no length. With chunks of 4, a 10-byte body goes out as
      // 4, 4 and 2, and the call at offset 10 ends it. With chunkBytes 0 the chunk size becomes
      // 11, so all ten bytes go in one write.
      out.set_chunked_content_provider(
          reply.contentType.c_str(),
          [this, body = reply.body, chunk = reply.chunkBytes ? reply.chunkBytes : reply.body.size() + 1,
           pause = reply.chunkDelay](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size()) {
              sink.done();
              return true;
            }
            // Returning false breaks the transfer off, so shutdown need not wait for the remaining
            // pieces.
            if (pause.count() > 0 && !sleepUnlessStopping(pause)) return false;
            return sink.write(body.data() + offset, std::min(chunk, body.size() - offset));
          });
      return;
    }
    if (reply.chunkBytes == 0) {
      out.set_content(reply.body, reply.contentType.c_str());
      return;
    }
    // Here the full size is announced up front, and length is what is still to be sent. The pause
    // comes before each piece, the first included.
    out.set_content_provider(
        reply.body.size(), reply.contentType.c_str(),
        [this, body = reply.body, chunk = reply.chunkBytes, pause = reply.chunkDelay](
            std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          if (!sleepUnlessStopping(pause)) return false;
          return sink.write(body.data() + offset, std::min(chunk, length));
        });
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) std::abort();
  // The socket listens from here on; connections made before the loop runs
  // wait in the backlog.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server whose loop runs; wait for it, so that even a
  // test that ends at once can shut the server down.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) std::abort();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  {
    // Set under the mutex, so a handler cannot test the flag and then miss the notification.
    // Waiters must be woken before join(), which would not return while a reply still hangs.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  thread_.join();
  if (!certificateFile_.empty()) ::unlink(certificateFile_.c_str());
}

void LoopbackServer::on(const std::string& path, Reply reply) {
  // Naming Handler selects the other overload. The lambda holds its own copy of the reply and
  // gives it to each request for the path.
  on(path, Handler([reply](const Request&) { return reply; }));
}

void LoopbackServer::on(const std::string& path, Handler handler) {
  // A second call for the same path replaces the first, from the next request on.
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
}

void LoopbackServer::redirect(const std::string& path, const std::string& location, int status) {
  Reply reply;
  reply.status = status;
  reply.headers.emplace_back("Location", location);
  on(path, reply);
}

std::string LoopbackServer::baseUrl() const {
  return (scheme_ == Scheme::Https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

std::string LoopbackServer::url(const std::string& path) const { return baseUrl() + path; }

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
  // Copied under the lock, as server threads may add requests while the test reads the result.
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackServer::requestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.path == path; }));
}

std::string LoopbackServer::refusedUrl(const std::string& path) {
  // A port the kernel just handed out and that is closed again at once.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port lets the kernel choose one, and getsockname tells which. The socket never
  // listens, so connections are refused. If a step fails, port stays 9.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 9;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

LoopbackServer::Reply LoopbackServer::answer(const Request& request) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so requests that end in 404 are counted too.
    requests_.push_back(request);
    const auto found = routes_.find(request.path);
    if (found == routes_.end()) return Reply{404, "not found"};
    // Copied so that it runs without the lock: a slow handler holds nobody up, and one that calls
    // back into this server does not block itself.
    handler = found->second;
  }
  return handler(request);
}

bool LoopbackServer::sleepUnlessStopping(std::chrono::milliseconds pause) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value, true when stopping. For a pause of 50 ms this gives
  // true after 50, or false after 10 if shutdown comes then.
  return !stopped_.wait_for(lock, pause, [this] { return stopping_; });
}

ThreadedBackgroundDispatcher::ThreadedBackgroundDispatcher(std::shared_ptr<platform::testing::ManualDispatcher> main)
    : main_(std::move(main)) {}

// Destroying a std::thread that is still joinable ends the program, so every thread is joined
// first.
ThreadedBackgroundDispatcher::~ThreadedBackgroundDispatcher() { joinBackground(); }

void ThreadedBackgroundDispatcher::runInBackground(Task task) {
  std::lock_guard lock(mutex_);
  ++started_;
  // Each task gets its own thread at once, so tasks can overlap with one another and with the main
  // queue.
  threads_.emplace_back(std::move(task));
}

void ThreadedBackgroundDispatcher::joinBackground() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that no lock is held while joining; a task calling runInBackground would
    // otherwise wait for the mutex while this method waits for the task.
    running.swap(threads_);
  }
  for (auto& thread : running) thread.join();
}

int ThreadedBackgroundDispatcher::backgroundStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool pumpUntil(platform::testing::ManualDispatcher& dispatcher, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Main-queue tasks run here, on the caller's thread. The condition is tested after each drain
    // and before the deadline, so even a limit of zero gives one full try.
    dispatcher.runUntilIdle();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace kelvray::testing

// MisbehavingServer: a raw HTTP/1.1 server on 127.0.0.1 (ephemeral port, its own thread) that
// answers badly (or in every framing HTTP allows), for tests of how requests end. Every POST gets
// "200 {}" at once, so that a request whose first answer is fine meets the misbehaviour on its
// second download; the first `badGets` GETs get the chosen misbehaviour (all of them by default)
// and later ones "200 {}". Its "200 {}" asks the client to close the connection, so that only a
// misbehaving answer (or one of the sound framings, which keep theirs) leaves one open. What it
// sends is bounded, and it stops with its destructor.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace wk::testing {

class MisbehavingServer {
 public:
  enum class Mode {
    Trickle,              // status and headers, then one body byte every 200 ms
    Silent,               // reads the request and never answers
    Endless,              // a body without a length, sent as fast as it is read (64 MiB at most)
    Huge,                 // a 50 MB body with its length announced
    InvalidUtf8,          // status 200, a JSON-looking body that is not UTF-8
    RedirectToFile,       // status 302 to file:///etc/passwd
    LongHeader,           // status 200, then one header line of 64 MiB, sent as fast as it is read
    ManyHeaders,          // status 200, then 200,000 short header lines
    RedirectToOtherHost,  // status 302 to the same server under the name "localhost"
    RedirectLoop,         // status 302 to "/again", which redirects to itself
    // Sound answers of every framing (the body "Wikipedia" where one is sent):
    Chunked,            // chunked, with chunk extensions and a trailer
    Interim,            // 100 Continue and 103 Early Hints before the answer
    NoContent,          // status 204
    NotModified,        // status 304
    ZeroLength,         // status 200 with a length of 0
    MalformedChunk,     // a chunk size that is no number
    HexChunkSize,       // a chunk size written "0x5"
    TwoLengths,         // two Content-Length headers that disagree
    OverflowingLength,  // a Content-Length beyond 64 bits
    NulInHeader,        // a NUL byte inside a header value
    BareCr,             // header lines ended by CR alone
  };
  static const char* name(Mode mode);

  explicit MisbehavingServer(Mode mode, int badGets = -1);
  ~MisbehavingServer();
  MisbehavingServer(const MisbehavingServer&) = delete;
  MisbehavingServer& operator=(const MisbehavingServer&) = delete;

  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  // Waits until at least n GET requests have arrived; false on time-out.
  bool waitForGets(int n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Connections the client has not closed yet.
  int openConnections() const;
  // Closes every open connection from the server's side.
  void closeConnections();
  // Waits until the client has closed every connection; false on time-out.
  bool waitForNoConnection(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Bytes of filler (bodies without end, endless headers) written so far.
  std::int64_t fillerSent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wk::testing

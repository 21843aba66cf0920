#include "server/http_server.h"

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <thread>
#include <vector>

#include "server/store/json_text.h"

namespace mox::store {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using net::awaitable;
using net::use_awaitable;

constexpr int kCodeTooLarge = 116;
constexpr int kCodeBadRequest = 107;
// Threads that wait for writes (and the tunnelled requests of Parse clients) to be committed, so
// that a connection's thread goes on serving its other connections meanwhile. A batch holds at most
// as many writes as wait here at once.
constexpr std::size_t kWaitingThreads = 128;

std::string_view view(beast::string_view text) {
  return {text.data(), text.size()};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding; in a query '+' is a space too. False for a broken escape.
bool decode(std::string_view text, bool plus_is_space, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return false;
      const int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += plus_is_space && c == '+' ? ' ' : c;
    }
  }
  return true;
}

bool parse_target(std::string_view target, std::string& path,
                  std::vector<std::pair<std::string, std::string>>& params) {
  const std::size_t question = target.find('?');
  if (!decode(target.substr(0, question), false, path)) return false;
  if (question == std::string_view::npos) return true;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    std::string name, value;
    if (!decode(pair.substr(0, equals), true, name)) return false;
    if (equals != std::string_view::npos && !decode(pair.substr(equals + 1), true, value)) return false;
    params.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

std::string forwarded_client(std::string_view forwarded, const std::string& peer) {
  if (forwarded.empty()) return peer;
  std::string_view last = forwarded;
  if (const auto comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
  while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  return last.empty() ? peer : std::string(last);
}

std::string error_body(int code, std::string_view message) {
  std::string body = "{\"code\":" + std::to_string(code) + ",\"error\":";
  append_json_string(body, message);
  return body + "}";
}

}  // namespace

// Each serving thread runs a loop of its own for the connections handed to it, so that no lock is
// shared between threads on the way of a request. Reads are answered on that thread, as they keep
// it busy anyway (SQLite) or briefly (a round trip to PostgreSQL); writes wait on another.
struct HttpServer::Impl {
  using Guard = net::executor_work_guard<net::io_context::executor_type>;

  Impl(Api& api_in, HttpOptions options_in)
      : api(api_in),
        options(std::move(options_in)),
        loops(std::max<std::size_t>(
            1, options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency()))),
        acceptor(loops.front().io),
        waiting(kWaitingThreads) {}

  struct Loop {
    net::io_context io{1};
    Guard guard{io.get_executor()};
  };

  awaitable<void> accept_loop() {
    for (std::size_t next = 0;; next = (next + 1) % loops.size()) {
      beast::error_code ec;
      tcp::socket socket(loops[next].io);
      co_await acceptor.async_accept(socket, net::redirect_error(use_awaitable, ec));
      if (ec) {
        if (!acceptor.is_open()) co_return;
        // Out of descriptors, most likely: the clients already connected are served meanwhile.
        net::steady_timer pause(loops.front().io, std::chrono::milliseconds(10));
        co_await pause.async_wait(net::redirect_error(use_awaitable, ec));
        continue;
      }
      if (open.load() >= options.max_connections) continue;  // the socket closes as it goes
      ++open;
      net::co_spawn(socket.get_executor(), serve(tcp_stream_of(std::move(socket))), net::detached);
    }
  }

  static beast::tcp_stream tcp_stream_of(tcp::socket socket) {
    beast::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    return beast::tcp_stream(std::move(socket));
  }

  awaitable<void> reply(beast::tcp_stream& stream, http::response<http::string_body>& response) {
    beast::error_code ec;
    stream.expires_after(options.body_time);
    co_await http::async_write(stream, response, net::redirect_error(use_awaitable, ec));
  }

  awaitable<void> refuse(beast::tcp_stream& stream, http::status status, int code, std::string_view message) {
    http::response<http::string_body> response{status, 11};
    response.set(http::field::content_type, "application/json; charset=utf-8");
    response.body() = error_body(code, message);
    response.keep_alive(false);
    response.prepare_payload();
    co_await reply(stream, response);
  }

  awaitable<void> serve(beast::tcp_stream stream) {
    struct Count {
      std::atomic<std::size_t>& open;
      ~Count() { --open; }
    } count{open};
    beast::error_code ec;
    const std::string peer = stream.socket().remote_endpoint(ec).address().to_string();
    if (ec) co_return;
    beast::flat_buffer buffer(options.max_header_bytes + options.max_body_bytes);
    std::string path, key, client;
    std::vector<std::pair<std::string, std::string>> params;
    for (;;) {
      http::request_parser<http::string_body> parser;
      parser.header_limit(static_cast<std::uint32_t>(options.max_header_bytes));
      parser.body_limit(options.max_body_bytes);
      stream.expires_after(options.header_time);
      co_await http::async_read_header(stream, buffer, parser, net::redirect_error(use_awaitable, ec));
      if (ec == http::error::header_limit) {
        co_await refuse(
            stream, http::status::request_header_fields_too_large, kCodeBadRequest,
            "the request's headers are larger than " + std::to_string(options.max_header_bytes) + " bytes");
        co_return;
      }
      if (ec == http::error::body_limit) {
        co_await refuse(
            stream, http::status::payload_too_large, kCodeTooLarge,
            "the request body is larger than " + std::to_string(options.max_body_bytes) + " bytes");
        co_return;
      }
      if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::eof ||
          ec == net::error::connection_reset || ec == net::error::operation_aborted) {
        co_return;
      }
      if (ec) {
        co_await refuse(stream, http::status::bad_request, kCodeBadRequest, "malformed HTTP request");
        co_return;
      }
      const auto& head = parser.get();
      if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > options.max_headers) {
        co_await refuse(stream, http::status::request_header_fields_too_large, kCodeBadRequest,
                        "a request may have at most " + std::to_string(options.max_headers) + " headers");
        co_return;
      }
      stream.expires_after(options.body_time);
      co_await http::async_read(stream, buffer, parser, net::redirect_error(use_awaitable, ec));
      if (ec == http::error::body_limit) {
        co_await refuse(
            stream, http::status::payload_too_large, kCodeTooLarge,
            "the request body is larger than " + std::to_string(options.max_body_bytes) + " bytes");
        co_return;
      }
      if (ec) co_return;
      const http::request<http::string_body>& request = parser.get();

      http::response<http::string_body> response{http::status::ok, request.version()};
      response.set(http::field::content_type, "application/json; charset=utf-8");
      path.clear();
      params.clear();
      if (!parse_target(view(request.target()), path, params)) {
        response.result(http::status::bad_request);
        response.body() = error_body(kCodeBadRequest, "a broken percent escape in the request target");
      } else {
        key = view(request["X-MoxQuest-Key"]);
        client =
            options.trust_forwarded_for ? forwarded_client(view(request["X-Forwarded-For"]), peer) : peer;
        const ApiRequest asked{.method = view(request.method_string()),
                               .path = path,
                               .params = params,
                               .key = key,
                               .body = request.body(),
                               .client = client};
        ApiResponse answer;
        if (request.method() == http::verb::get || request.method() == http::verb::head) {
          answer = api.handle(asked);
        } else {
          answer = co_await net::co_spawn(
              waiting, [&]() -> awaitable<ApiResponse> { co_return api.handle(asked); }, use_awaitable);
        }
        response.result(static_cast<unsigned>(answer.status));
        if (!answer.location.empty()) response.set(http::field::location, answer.location);
        if (answer.status == 429) response.set(http::field::retry_after, "1");
        response.body() = std::move(answer.body);
      }
      response.keep_alive(request.keep_alive());
      response.prepare_payload();
      if (request.method() == http::verb::head) {
        const auto length = response.body().size();
        response.body().clear();
        response.content_length(length);
      }
      co_await reply(stream, response);
      if (!response.keep_alive()) {
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        co_return;
      }
    }
  }

  Api& api;
  HttpOptions options;
  // Before the loops, whose connections count themselves out of it as they go.
  std::atomic<std::size_t> open{0};
  std::vector<Loop> loops;
  tcp::acceptor acceptor;
  // After the loops: it is stopped and joined first, while the connections it answers still exist.
  net::thread_pool waiting;
};

HttpServer::HttpServer(Api& api, HttpOptions options)
    : impl_(std::make_unique<Impl>(api, std::move(options))) {}

// Defined here because the header only declares ListeningServer, and unique_ptr needs the complete
// type to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::bind() {
  beast::error_code ec;
  const auto address = net::ip::make_address(impl_->options.host, ec);
  if (ec) return -1;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->options.port));
  tcp::acceptor& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return -1;
  return acceptor.local_endpoint().port();
}

bool HttpServer::run() {
  std::vector<Impl::Loop>& loops = impl_->loops;
  net::co_spawn(loops.front().io, impl_->accept_loop(), net::detached);
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < loops.size(); ++i) threads.emplace_back([&loop = loops[i]] { loop.io.run(); });
  loops.front().io.run();
  for (std::thread& thread : threads) thread.join();
  return true;
}

void HttpServer::stop() {
  net::post(impl_->loops.front().io, [this] {
    beast::error_code ec;
    impl_->acceptor.close(ec);
    for (Impl::Loop& loop : impl_->loops) loop.io.stop();
  });
}

}  // namespace mox::store

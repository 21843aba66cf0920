#include "server/http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <vector>

#include "server/store/json_text.h"

namespace mox::store {
namespace {

constexpr time_t kKeepAliveSeconds = 5;
constexpr time_t kSocketTimeoutSeconds = 5;
// Requests per connection before it is closed; high so that busy clients do not reconnect often.
constexpr std::size_t kKeepAliveRequests = 100000;

std::string forwarded_client(const httplib::Request& request) {
  const std::string forwarded = request.get_header_value("X-Forwarded-For");
  if (forwarded.empty()) return request.remote_addr;
  std::string_view last = forwarded;
  if (const auto comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
  while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  return last.empty() ? request.remote_addr : std::string(last);
}

const char* status_message(int status) {
  switch (status) {
    case 413:
      return "the request body is too large";
    case 414:
      return "the request URI is too long";
    case 404:
      return "no such path";
    case 405:
      return "method not allowed";
    default:
      return status >= 500 ? "internal error" : "malformed HTTP request";
  }
}

}  // namespace

// httplib listens with a backlog of 5, which turns clients away when many connect at once.
class ListeningServer : public httplib::Server {
 public:
  void widen_backlog() { ::listen(svr_sock_, SOMAXCONN); }
};

HttpServer::HttpServer(Api& api, HttpOptions options)
    : api_(api), options_(std::move(options)), server_(std::make_unique<ListeningServer>()) {
  const std::size_t threads = options_.connection_threads;
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_tcp_nodelay(true);
  server_->set_keep_alive_max_count(kKeepAliveRequests);
  server_->set_keep_alive_timeout(kKeepAliveSeconds);
  server_->set_read_timeout(kSocketTimeoutSeconds);
  server_->set_write_timeout(kSocketTimeoutSeconds);
  server_->set_payload_max_length(options_.max_body_bytes);

  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    std::vector<std::pair<std::string, std::string>> params(request.params.begin(), request.params.end());
    const std::string key = request.get_header_value("X-MoxQuest-Key");
    const std::string client = options_.trust_forwarded_for ? forwarded_client(request) : request.remote_addr;
    const ApiResponse reply = api_.handle(ApiRequest{.method = request.method,
                                                     .path = request.path,
                                                     .params = params,
                                                     .key = key,
                                                     .body = request.body,
                                                     .client = client});
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    if (reply.status == 429) response.set_header("Retry-After", "1");
    response.set_content(reply.body, "application/json; charset=utf-8");
  };
  const std::string any = ".*";
  server_->Get(any, handler);
  server_->Post(any, handler);
  server_->Put(any, handler);
  server_->Delete(any, handler);
  server_->Patch(any, handler);
  server_->Options(any, handler);

  // Replies that the HTTP layer makes itself (oversized body, malformed request line) get the same
  // JSON error form as the API's own.
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    std::string body = "{\"code\":" + std::to_string(response.status == 413 ? 116 : 1) + ",\"error\":";
    append_json_string(body, status_message(response.status));
    body += '}';
    response.set_content(body, "application/json; charset=utf-8");
  });
  server_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content("{\"code\":1,\"error\":\"internal error\"}", "application/json; charset=utf-8");
      });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
  const int port = options_.port == 0 ? server_->bind_to_any_port(options_.host)
                   : server_->bind_to_port(options_.host, options_.port) ? options_.port
                                                                         : -1;
  if (port >= 0) server_->widen_backlog();
  return port;
}

bool HttpServer::run() {
  return server_->listen_after_bind();
}

void HttpServer::stop() {
  server_->stop();
}

}  // namespace mox::store

#include "platform/online/online_query.h"

namespace mox {

OnlineQuery& OnlineQuery::WhereEqualTo(std::string field, std::string value) {
  equality_.emplace(std::move(field), std::move(value));
  return *this;
}

OnlineQuery& OnlineQuery::OrderByDescending(std::string field) {
  order_ = std::move(field);
  return *this;
}

OnlineQuery& OnlineQuery::SetLimit(int limit) {
  limit_ = limit;
  return *this;
}

OnlineQuery& OnlineQuery::SetSkip(int64_t skip) {
  skip_ = skip;
  return *this;
}

}  // namespace mox

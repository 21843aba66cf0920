#pragma once
// A query on one online class: at most one equality filter on a text field, at most one descending
// order by a field, a limit and a skip. A find copies the query as it is when the find starts, so
// changing it afterwards affects only later finds. A plain value; any thread, one at a time.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace mox {

class OnlineQuery {
 public:
  // Finds return at most 100 records, the most the store hands out at once.
  static constexpr int kDefaultLimit = 100;

  explicit OnlineQuery(std::string className) : className_(std::move(className)) {}

  // Keeps only records whose FIELD equals VALUE; replaces an earlier filter.
  OnlineQuery& WhereEqualTo(std::string field, std::string value);
  // Largest FIELD first; replaces an earlier order.
  OnlineQuery& OrderByDescending(std::string field);
  OnlineQuery& SetLimit(int limit);
  OnlineQuery& SetSkip(int64_t skip);

  const std::string& ClassName() const { return className_; }
  const std::optional<std::pair<std::string, std::string>>& Equality() const { return equality_; }
  const std::optional<std::string>& Order() const { return order_; }
  int Limit() const { return limit_; }
  int64_t Skip() const { return skip_; }

 private:
  std::string className_;
  std::optional<std::pair<std::string, std::string>> equality_;
  std::optional<std::string> order_;
  int limit_ = kDefaultLimit;
  int64_t skip_ = 0;
};

}  // namespace mox

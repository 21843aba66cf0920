#pragma once
// One field value of an online record: a text, an integer, a float or a date-time, or nothing (a field
// never set, or not in the record). Callers turn it into text or an integer; the conversions never fail.
// A plain value: any thread.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace mox {

// An instant, to the millisecond (UTC underneath; shown in local time).
using OnlineDate = std::chrono::sys_time<std::chrono::milliseconds>;

class OnlineValue {
 public:
  OnlineValue() = default;
  OnlineValue(std::string text) : value_(std::move(text)) {}
  OnlineValue(const char* text) : value_(std::string(text)) {}
  OnlineValue(int integer) : value_(int64_t{integer}) {}
  OnlineValue(int64_t integer) : value_(integer) {}
  // A 32-bit float keeps the digits it shows: 812.3f is stored as 812.3, not 812.2999877929688.
  OnlineValue(float real);
  OnlineValue(double real) : value_(real) {}
  OnlineValue(OnlineDate date) : value_(date) {}

  bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  bool IsInt() const { return std::holds_alternative<int64_t>(value_); }
  bool IsFloat() const { return std::holds_alternative<double>(value_); }
  bool IsDate() const { return std::holds_alternative<OnlineDate>(value_); }

  // Text as stored; an integer in decimal; a float in plain decimal (the shortest digits that read back
  // the same, never an exponent: 812.3, 0, 1500000); a date-time as local "YYYY/MM/DD HH:MM:SS"; nothing
  // as "".
  std::string ToText() const;
  // An integer as is; a float rounded to the nearest (saturating, NaN as 0); a text holding exactly a
  // decimal integer as that number; anything else 0.
  int64_t ToInt() const;
  // Numbers as doubles; anything else 0.
  double ToDouble() const;
  std::optional<OnlineDate> ToDate() const;
  const std::string* Text() const { return std::get_if<std::string>(&value_); }

  friend bool operator==(const OnlineValue&, const OnlineValue&) = default;

 private:
  std::variant<std::monostate, std::string, int64_t, double, OnlineDate> value_;
};

}  // namespace mox

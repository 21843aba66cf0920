#include "platform/online/online_value.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace mox {

OnlineValue::OnlineValue(float real) {
  // Going through the float's shortest text gives the double those same digits.
  char text[32];
  const auto shortest = std::to_chars(text, text + sizeof text, real);
  double widened = real;
  std::from_chars(text, shortest.ptr, widened);
  value_ = widened;
}

std::string OnlineValue::ToText() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  if (const auto* integer = std::get_if<int64_t>(&value_)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&value_)) {
    if (!std::isfinite(*real)) return std::isnan(*real) ? "NaN" : (*real > 0 ? "Infinity" : "-Infinity");
    // Fixed notation of the largest double has 309 digits, of the smallest 327 characters.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, *real, std::chars_format::fixed);
    return std::string(text, written.ptr);
  }
  if (const auto* date = std::get_if<OnlineDate>(&value_)) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(*date).time_since_epoch().count();
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return {};
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text, length);
  }
  return {};
}

int64_t OnlineValue::ToInt() const {
  if (const auto* integer = std::get_if<int64_t>(&value_)) return *integer;
  if (const auto* real = std::get_if<double>(&value_)) {
    if (std::isnan(*real)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (*real >= kLimit) return std::numeric_limits<int64_t>::max();
    if (*real < -kLimit) return std::numeric_limits<int64_t>::min();
    const double rounded = std::round(*real);
    return rounded >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(rounded);
  }
  if (const auto* text = std::get_if<std::string>(&value_)) {
    int64_t parsed = 0;
    const char* end = text->data() + text->size();
    const auto result = std::from_chars(text->data(), end, parsed);
    return result.ec == std::errc() && result.ptr == end ? parsed : 0;
  }
  return 0;
}

double OnlineValue::ToDouble() const {
  if (const auto* integer = std::get_if<int64_t>(&value_)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&value_)) return *real;
  return 0;
}

std::optional<OnlineDate> OnlineValue::ToDate() const {
  if (const auto* date = std::get_if<OnlineDate>(&value_)) return *date;
  return std::nullopt;
}

}  // namespace mox

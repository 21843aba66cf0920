#include "course/id_maker.h"

#include <cstdio>

#include "core/save_keys.h"
#include "platform/engine/engine.h"

std::string UserIdAt(const std::tm& local) {
  const int year = local.tm_year + 1900;
  const int month = local.tm_mon + 1;
  const int a = local.tm_min * 100 + year * 2 - 2100;
  char rest[32];
  std::snprintf(rest, sizeof rest, "-%d%d-%02d%02d", month * 4 + 12, local.tm_hour * 3 + 10,
                local.tm_mday * 3 - 1, local.tm_sec);
  return (a < 1000 ? "0" : "") + std::to_string(a) + rest;
}

void IDmaker::Start() {
  auto& store = GetEngine().Store();
  if (store.GetString(save_keys::kId, save_keys::kIdDefault) != save_keys::kIdDefault) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  store.SetString(save_keys::kId, UserIdAt(local));
}

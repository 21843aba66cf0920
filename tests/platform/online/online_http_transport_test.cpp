// The game's HTTP client is its own, so that the game binary carries no server-side libraries.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mox {
namespace {

TEST(OnlineHttpTransport, TheGameLinksNeitherOpenSslNorLibpq) {
  FILE* pipe = popen("ldd " MOXQUEST_BINARY, "r");
  ASSERT_NE(pipe, nullptr);
  std::string libraries;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) libraries += buffer;
  ASSERT_EQ(pclose(pipe), 0) << libraries;
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* library : {"libssl", "libcrypto", "libpq"})
    EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in:\n" << libraries;
}

}  // namespace
}  // namespace mox

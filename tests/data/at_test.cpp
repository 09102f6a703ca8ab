// Range-tested access: the log line, the close request and what it yields.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "data/at.h"
#include "platform/close_request.h"
#include "platform/log.h"

namespace data {
namespace {

// Checks what an indexed access does when the index lies outside the sequence: a line in the
// report log, one more close request, and then a stand-by element or an exception. The fixture
// opens a log named after the process and resets the close count before each test. ReadLog then
// fetches the text so far, and the tests compare it from its first byte, so they rely on the log
// starting empty.
std::string ReadLog() {
  std::ifstream f(platform::ReportLogPath(), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class AtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = std::filesystem::temp_directory_path() / ("q4_at_test_" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(platform::OpenReportLog(path.string()));
    platform::ResetCloseRequestCount();
  }
};

TEST_F(AtTest, InRangeIsQuiet) {
  std::vector<int32_t> v{1, 2, 3};
  EXPECT_EQ(At(v, 2), 3);
  EXPECT_EQ(platform::CloseRequestCount(), 0);
  EXPECT_EQ(ReadLog(), "");
}

TEST_F(AtTest, OutOfRangeLogsClosesAndYieldsTheFirstElement) {
  struct Case {
    long long index;
    const char* line;
  };
  // After the index come the element count and the element size in bytes: three int32_t values
  // give 3 and 4.
  const Case cases[] = {{3, "err V[3] ( 3 , 4 )"}, {-1, "err V[-1] ( 3 , 4 )"}};
  std::vector<int32_t> v{10, 20, 30};
  int closes = 0;
  std::string expectedLog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    At(v, c.index) = 11;  // writes go to the first element
    EXPECT_EQ(v[0], 11);
    EXPECT_EQ(platform::CloseRequestCount(), ++closes);
    expectedLog += std::string(c.line) + "\n";
    // The lines must pile up in order from the start of the log; text after them is not compared.
    EXPECT_EQ(ReadLog().substr(0, expectedLog.size()), expectedLog);
  }
}

TEST_F(AtTest, EmptySequenceThrows) {
  std::vector<double> v;
  EXPECT_THROW(At(v, 0), std::out_of_range);
  EXPECT_EQ(ReadLog().rfind("err V[0] ( 0 , 8 )", 0), 0u);
  EXPECT_EQ(platform::CloseRequestCount(), 1);
}

TEST_F(AtTest, ListAtYieldsASharedZeroDummy) {
  std::list<int16_t> l{4, 5};
  EXPECT_EQ(ListAt(l, 1), 5);
  int16_t& dummy = ListAt(l, 2);
  EXPECT_EQ(dummy, 0);
  // Comparing addresses shows that both bad indexes reach one object, not two that both hold zero.
  EXPECT_EQ(&ListAt(l, -7), &dummy);
  EXPECT_EQ(ReadLog(), "err L[2] ( 2 , 2 )\nerr L[-7] ( 2 , 2 )\n");
  EXPECT_EQ(platform::CloseRequestCount(), 2);
}

}  // namespace
}  // namespace data

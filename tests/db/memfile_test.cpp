// The memory-variable file holding the colour chart's screen image.
#include "db/memfile.h"

#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::ScratchDir;

std::string header(const std::string& name, uint8_t type, uint16_t len) {
  std::string h(32, '\0');
  h.replace(0, name.size(), name);
  h[11] = static_cast<char>(type);
  h[16] = static_cast<char>(len & 0xFF);
  h[17] = static_cast<char>(len >> 8);
  return h;
}

TEST(MemFile, SavesTheLayoutOtherToolsReadAndRestoresEveryByte) {
  ScratchDir dir;
  std::string image;
  for (int i = 0; i < 532; ++i) image.push_back(static_cast<char>(i % 7 == 0 ? 0 : i));
  ASSERT_TRUE(saveMemChar(dir.file("getcolor.mem"), "kbox", image).ok());
  const std::string b = testing::readFile(dir.file("getcolor.mem"));
  ASSERT_EQ(b.size(), 566u);
  EXPECT_EQ(b.substr(0, 32), header("KBOX", 0xC3, 533));
  EXPECT_EQ(b.substr(32, 532), image);
  EXPECT_EQ(b[564], '\0');
  EXPECT_EQ(b[565], '\x1A');

  std::string back;
  ASSERT_TRUE(restoreMemChar(dir.file("getcolor.mem"), "KBOX", back).ok());
  EXPECT_EQ(back, image);  // NUL bytes inside the value survive
  EXPECT_EQ(restoreMemChar(dir.file("getcolor.mem"), "OTHER", back).code(), Status::Code::NotFound);
  EXPECT_EQ(restoreMemChar(dir.file("absent.mem"), "KBOX", back).code(), Status::Code::NotFound);

  // Saving again replaces the file whole; nothing else is left in the directory.
  ASSERT_TRUE(saveMemChar(dir.file("getcolor.mem"), "KBOX", "x").ok());
  ASSERT_TRUE(restoreMemChar(dir.file("getcolor.mem"), "kbox", back).ok());
  EXPECT_EQ(back, "x");
  EXPECT_EQ(testing::listDir(dir.path()).size(), 1u);
  EXPECT_EQ(saveMemChar(dir.file("x.mem"), "ELEVENCHARS", "x").code(), Status::Code::Invalid);
}

TEST(MemFile, FindsItsVariableAmongOthersAndRefusesDamage) {
  const std::string num = header("N", 0xCE, 0x0A) + std::string(8, '\x01');
  const std::string logical = header("L", 0xCC, 0) + std::string(1, '\1');
  const std::string kbox = header("KBOX", 0xC3, 4) + std::string("abc\0", 4);
  struct Case {
    const char* what;
    std::string bytes;
    Status::Code code;
  } cases[] = {
      {"after other variables", num + logical + kbox + "\x1A", Status::Code::Ok},
      {"reserved bytes hold anything",
       [&] {
         std::string k = kbox;
         k[5] = 'z';
         k[13] = 'q';
         k[20] = '\xff';
         return k + "\x1A";
       }(),
       Status::Code::Ok},
      {"empty file", "", Status::Code::Corruption},
      {"only the end mark", "\x1A", Status::Code::NotFound},
      {"no end mark", kbox, Status::Code::Corruption},
      {"header cut off", kbox.substr(0, 20), Status::Code::Corruption},
      {"length past the end", header("KBOX", 0xC3, 900) + "abc\0\x1A", Status::Code::Corruption},
      {"length zero", header("KBOX", 0xC3, 0) + "\x1A", Status::Code::Corruption},
      {"value not ended by NUL", header("KBOX", 0xC3, 3) + "abc\x1A", Status::Code::Corruption},
      {"wrong type", header("KBOX", 0xCE, 8) + std::string(8, '\0') + "\x1A",
       Status::Code::Corruption},
      {"unknown type", header("KBOX", 0x41, 4) + "abc\0\x1A", Status::Code::Corruption},
      {"name not ended", std::string(11, 'K') + kbox.substr(11) + "\x1A", Status::Code::Corruption},
      {"garbage after a good variable", kbox + "garbage", Status::Code::Corruption},
  };
  for (const Case& c : cases) {
    std::string value = "untouched";
    Status s = parseMemChar(c.bytes, "kbox", value);
    EXPECT_EQ(s.code(), c.code) << c.what << ": " << s.message();
    EXPECT_EQ(value, s.ok() ? "abc" : "untouched") << c.what;
  }
}

}  // namespace
}  // namespace ql::db

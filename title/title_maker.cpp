#include "title/title_maker.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "title/cga_pcx.h"
#include "title/picture_source.h"
#include "title/screen_source.h"

namespace ql::title {

namespace {

namespace fs = std::filesystem;

db::Status readWhole(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return db::Status::NotFound(file.string() + ": cannot be read: " + std::strerror(errno));
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return db::Status::IOError(file.string() + ": read error");
  return db::Status::Ok();
}

db::Status writeWhole(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) return db::Status::IOError(file.string() + ": cannot be written");
  return db::Status::Ok();
}

struct Output {
  fs::path final;
  fs::path temporary;
  const std::string* bytes;
};

// Both files go to temporary names first and take their real names only when both
// are complete, so a failed run leaves the old title files (or none) in place.
db::Status writeBoth(Output (&outputs)[2]) {
  db::Status st;
  for (Output& o : outputs) {
    st = writeWhole(o.temporary, *o.bytes);
    if (!st.ok()) break;
  }
  std::error_code ec;
  if (st.ok()) {
    for (Output& o : outputs) {
      fs::rename(o.temporary, o.final, ec);
      if (ec) {
        st = db::Status::IOError(o.final.string() + ": cannot be written: " + ec.message());
        break;
      }
    }
  }
  for (Output& o : outputs) fs::remove(o.temporary, ec);
  return st;
}

}  // namespace

db::Status writeTitleFiles(const std::string& srcDir, const std::string& outDir) {
  const fs::path src(srcDir);
  std::string picture, screen, colours;
  db::Status st = readWhole(src / kPictureSource, picture);
  if (st.ok()) st = readWhole(src / kScreenSource, screen);
  if (st.ok()) st = readWhole(src / kScreenColourSource, colours);
  if (!st.ok()) return st;

  auto cga = std::make_unique<CgaPicture>();
  st = drawPictureSource(picture, (src / kPictureSource).string(), *cga);
  if (!st.ok()) return st;
  const std::string pcx = encodeCgaPcx(*cga);

  std::string image;
  st = buildScreenImage(screen, (src / kScreenSource).string(), colours,
                        (src / kScreenColourSource).string(), image);
  if (!st.ok()) return st;

  const fs::path out(outDir);
  Output outputs[2] = {
      {out / kGraphicsTitleFile, out / (std::string(kGraphicsTitleFile) + ".tmp"), &pcx},
      {out / kTextTitleFile, out / (std::string(kTextTitleFile) + ".tmp"), &image}};
  return writeBoth(outputs);
}

}  // namespace ql::title

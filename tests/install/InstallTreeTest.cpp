#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/display/Image.h"

namespace fs = std::filesystem;

namespace {

const char* const kAppId = "invalid.zemo.Zemo";

struct Shell {
  int code = -1;
  std::string out;  // standard output and standard error together
};

Shell sh(const std::string& cmd) {
  Shell r;
  FILE* pipe = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The build tree installed into a staging folder with /usr as its prefix, as
// a package build does, then moved as a whole to `<work>/moved`: the game
// must find its data from where its binary now is, not from where it was
// built or installed.
class InstallTree : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    work_ = fs::temp_directory_path() /
            ("zemo-install-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
    const Shell install = sh("DESTDIR=" + q(work_ / "stage") + " " + q(ZEMO_CMAKE) + " --install " +
                             q(ZEMO_BUILD_DIR) + " --prefix /usr");
    ASSERT_EQ(install.code, 0) << install.out;
    fs::rename(work_ / "stage" / "usr", work_ / "moved");
    fs::remove_all(work_ / "stage");
  }
  void TearDown() override { fs::remove_all(work_); }

  fs::path prefix() const { return work_ / "moved"; }
  fs::path bin() const { return prefix() / ZEMO_INSTALL_BIN; }
  fs::path installedBinary() const { return bin() / "zemo"; }

  // Plays the screenshot script with `binary` inside `<work>/<name>`.
  Shell play(const fs::path& binary, const std::string& name,
             const std::string& options = "") const {
    const fs::path dir = work_ / name;
    fs::create_directories(dir);
    return sh("cd " + q(dir) + " && XDG_STATE_HOME=" + q(dir / "state") + " " + q(binary) + " " +
              options + " --headless --seed 1 --script " +
              q(fs::path(ZEMO_SOURCE_DIR) / "packaging" / "screenshots.txt") + " --data-dir " +
              q(dir / "data"));
  }

  fs::path work_;
};

}  // namespace

TEST_F(InstallTree, MovedTreePlaysTitleToCastleAsTheBuildTreeDoes) {
  ASSERT_TRUE(fs::exists(installedBinary()));
  const Shell version = sh(q(installedBinary()) + " --version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "zemo " + Main::vNo + "\n");

  // The castle's footer advert is drawn by the page worker, installed in
  // libexec/zemo and found from where the moved binary is.
  EXPECT_TRUE(fs::exists(prefix() / "libexec" / "zemo" / "zemo-page"));
  // A package's build knows no build tree: its built binary is told where.
  const std::string buildTree = ZEMO_BUILD_TREE_ASSETS ? ""
                                                       : "--assets " + q(ZEMO_SOURCE_ASSETS) +
                                                             " --generated " + q(ZEMO_GEN_ASSETS);
  const Shell built = play(ZEMO_BINARY, "built", buildTree);
  ASSERT_EQ(built.code, 0) << built.out;
  const Shell installed = play(installedBinary(), "installed");
  ASSERT_EQ(installed.code, 0) << installed.out;
  for (const char* shot : {"title.png", "opening.png", "castle.png"}) {
    SCOPED_TRACE(shot);
    const auto a = platform::Image::loadPng(work_ / "built" / shot, "built");
    const auto b = platform::Image::loadPng(work_ / "installed" / shot, "installed");
    ASSERT_EQ(a->width(), 640);
    ASSERT_EQ(b->width(), a->width());
    ASSERT_EQ(b->height(), a->height());
    EXPECT_TRUE(a->rgba() == b->rgba());
  }

  // The application's descriptor, which names the push environment, ships
  // with the data.
  auto text = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(text(prefix() / ZEMO_INSTALL_DATA / "app.xml"),
            text(fs::path(ZEMO_SOURCE_DIR) / "assets" / "app.xml"));
  EXPECT_NE(text(fs::path(ZEMO_SOURCE_DIR) / "assets" / "app.xml"), "");

  // The installed game reads the installed pictures, not the build tree's:
  // with one taken away it stops at start-up and names the moved file.
  const fs::path picture = prefix() / ZEMO_INSTALL_DATA / "art" / "TitleBg.png";
  ASSERT_TRUE(fs::remove(picture));
  const Shell broken = play(installedBinary(), "broken");
  EXPECT_EQ(broken.code, 3) << broken.out;
  EXPECT_NE(broken.out.find(picture.string()), std::string::npos) << broken.out;
}

TEST_F(InstallTree, DesktopEntryIconsMetadataAndManualArePlacedAndValid) {
  const fs::path share = prefix() / "share";
  const fs::path desktop = share / "applications" / (std::string(kAppId) + ".desktop");
  const fs::path metainfo = share / "metainfo" / (std::string(kAppId) + ".metainfo.xml");
  const Shell entry = sh("desktop-file-validate " + q(desktop));
  EXPECT_EQ(entry.code, 0) << entry.out;
  EXPECT_EQ(entry.out, "");
  const Shell page = sh("appstreamcli validate --no-net --pedantic " + q(metainfo));
  EXPECT_EQ(page.code, 0) << page.out;
  // The window's class is the desktop id, which the entry names for the
  // task bar to match them.
  EXPECT_EQ(sh("grep -x 'StartupWMClass=" + std::string(kAppId) + "' " + q(desktop)).code, 0);
  // The window's icon ships with the data, the software centre's pictures too.
  EXPECT_EQ(platform::Image::loadPng(prefix() / ZEMO_INSTALL_DATA / "icon.png", "icon")->width(),
            64);
  for (const char* shot : {"title.png", "opening.png", "castle.png"})
    EXPECT_TRUE(fs::exists(prefix() / ZEMO_INSTALL_DATA / "screenshots" / shot)) << shot;

  // One icon per theme size, each as large as its folder says.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string edge = std::to_string(size);
    const auto icon = platform::Image::loadPng(
        share / "icons" / "hicolor" / (edge + "x" + edge) / "apps" / "zemo.png", "icon");
    EXPECT_EQ(icon->width(), size);
    EXPECT_EQ(icon->height(), size);
  }
  for (const char* page : {"man6/zemo.6.gz", "man1/zemo-balance.1.gz", "man1/zemo-sim.1.gz"}) {
    const Shell man = sh("gzip -dc " + q(share / "man" / page));
    EXPECT_EQ(man.code, 0) << page << ": " << man.out;
    EXPECT_EQ(man.out.rfind(".TH ZEMO", 0), 0u) << page;
  }
  // The tools are installed in bin/ (not games/: they are no games), and only
  // the game is on the menu.
  EXPECT_TRUE(fs::exists(prefix() / "bin" / "zemo-balance"));
  EXPECT_TRUE(fs::exists(prefix() / "bin" / "zemo-sim"));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(share / "applications"))
    entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
  const Shell balance = sh(q(prefix() / "bin" / "zemo-balance") + " --check");
  EXPECT_EQ(balance.code, 0) << balance.out;
}

// The Debian package of this build: its dependencies come from the libraries
// the game links, and lintian finds no error in it.
TEST(InstallPackage, DebianPackageDeclaresItsLibrariesAndPassesLintian) {
  const fs::path out = fs::temp_directory_path() / ("zemo-package-" + std::to_string(::getpid()));
  fs::remove_all(out);
  // gzip rather than xz: the same package, packed in half the time.
  const Shell pack = sh("cd " + q(ZEMO_BUILD_DIR) + " && " + q(ZEMO_CPACK) +
                        " -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B " + q(out));
  ASSERT_EQ(pack.code, 0) << pack.out;
  fs::path deb;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << pack.out;
  EXPECT_EQ(deb.filename().string().rfind("zemo_" + Main::vNo + "_", 0), 0u) << deb;

  const Shell depends = sh("dpkg-deb -f " + q(deb) + " Depends");
  ASSERT_EQ(depends.code, 0) << depends.out;
  for (const char* lib : {"libsdl2-2.0-0", "libvorbisfile3", "libsdl2-ttf-2.0-0",
                          "libsdl2-image-2.0-0", "libfontconfig1", "fonts-ipafont-gothic"}) {
    EXPECT_NE(depends.out.find(lib), std::string::npos) << lib << " in " << depends.out;
  }
  // Debian wants a game in /usr/games, which the package build's layout does;
  // a tree laid out plainly is checked for everything else.
  const std::string suppress =
      ZEMO_GAMES_LAYOUT ? "" : " --suppress-tags package-section-games-but-contains-no-game";
  const Shell lint = sh("lintian --fail-on error" + suppress + " " + q(deb));
  EXPECT_EQ(lint.code, 0) << lint.out;
  fs::remove_all(out);
}

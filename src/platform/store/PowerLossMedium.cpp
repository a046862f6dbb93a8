#include "platform/store/PowerLossMedium.h"

namespace platform {
namespace {

const std::string kJson = ".json";
const std::string kTemporary = ".json.tmp";

// The store's file, or its copy set aside, back to its image's name; empty
// for a temporary file.
std::string imageName(const std::string& file) {
  if (file.find(kTemporary) != std::string::npos) return {};
  const auto json = file.find(kJson);
  if (json == std::string::npos) return {};
  return file.substr(0, json) + file.substr(json + kJson.size());
}

}  // namespace

void PowerLossMedium::rename(const std::string& from, const std::string& to) {
  const auto it = cachedFolder_.find(from);
  if (it == cachedFolder_.end()) return;
  cachedFolder_[to] = it->second;
  cachedFolder_.erase(from);
}

bool PowerLossMedium::write(const std::string& name, const std::string& text) {
  const std::string tmp = name + kTemporary;
  // Created and truncated: the file the folder names is a new, empty one.
  const std::uint64_t id = nextFile_++;
  files_[id] = File{};
  cachedFolder_[tmp] = id;
  step(name, Step::created);
  files_[id].cached = text;
  step(name, Step::written);
  if (protocol_.syncFile) files_[id].synced = text;
  step(name, Step::fileSynced);
  rename(tmp, name + kJson);
  MemoryMedium::write(name, text);
  step(name, Step::renamed);
  if (protocol_.syncFolder) syncedFolder_ = cachedFolder_;
  forgetUnreachable();
  step(name, Step::folderSynced);
  return true;
}

void PowerLossMedium::forgetUnreachable() {
  std::erase_if(files_, [&](const auto& f) {
    auto named = [&](const Folder& folder) {
      for (const auto& [file, id] : folder) {
        if (id == f.first) return true;
      }
      return false;
    };
    return !named(cachedFolder_) && !named(syncedFolder_);
  });
}

void PowerLossMedium::setAside(const std::string& name, const std::string& why) {
  const Images before = images();
  MemoryMedium::setAside(name, why);
  // The image's new name is the one that was not there before.
  for (const auto& [image, text] : images()) {
    if (before.count(image) == 0) {
      const auto cut = image.find(".broken-");
      rename(name + kJson, image.substr(0, cut) + kJson + image.substr(cut));
    }
  }
}

PowerLossMedium::Images PowerLossMedium::afterPowerLoss() const {
  Images left;
  for (const auto& [file, id] : syncedFolder_) {
    const std::string image = imageName(file);
    if (image.empty()) continue;
    const auto it = files_.find(id);
    left[image] = it != files_.end() && it->second.synced ? *it->second.synced : std::string();
  }
  return left;
}

}  // namespace platform

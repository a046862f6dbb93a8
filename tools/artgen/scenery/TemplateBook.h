#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "PixelTemplate.h"

namespace scenery {

// The pixel templates of one recipe file.
//
// Format: `key C colour` lines give the colour of character C for every
// template that follows; a block `template NAME` ... `end` holds the rows,
// where '.' is clear and a `key` line inside the block applies to it alone.
// '#' starts a comment line. Rows of a template must be equally long.
class TemplateBook {
 public:
  // Throws std::runtime_error naming the file, line and template on a bad recipe.
  static TemplateBook load(const std::filesystem::path& file);
  static TemplateBook parse(const std::string& text, const std::string& origin);

  // Throws std::runtime_error naming the template when it is missing.
  const PixelTemplate& get(const std::string& name) const;
  bool has(const std::string& name) const { return templates_.count(name) != 0; }
  size_t size() const { return templates_.size(); }

 private:
  std::map<std::string, PixelTemplate> templates_;
  std::string origin_;
};

}  // namespace scenery
